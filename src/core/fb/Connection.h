#pragma once
// One attachment to a Firebird database (an embedded file or "host/port:path")
// and its single transaction: read committed, record versions, no wait, write.
// The transaction starts with the attachment and lives as long as it;
// commitRetaining() makes writes durable and keeps it and its cursors open.

#include "fb/Error.h"
#include <QString>
#include <functional>
#include <memory>

namespace Firebird {
class IAttachment;
class ITransaction;
class IStatus;
} // namespace Firebird

namespace fb {

struct ConnectParams {
    QString path;              // "/home/shop/Kervana.gdb" or "server/3050:/data/Kervana.gdb"
    QString user = QStringLiteral("SYSDBA");
    QString password;
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Creates a new database file (dialect 1, default character set WIN1254,
    // 8 KiB pages) and stays attached to it.
    void create(const ConnectParams& params, int pageSize = 8192);
    void attach(const ConnectParams& params);
    void detach();
    // Detaches and removes the database file.
    void drop();
    bool isAttached() const;
    const ConnectParams& params() const { return params_; }

    void commitRetaining();
    void rollbackRetaining();

    // Runs one user action as one unit of work: commit retaining when it
    // returns, rollback retaining (and rethrow) when it throws.
    void work(const std::function<void()>& action);

    // Next value of a generator (gen_id(name, step)).
    qint64 nextValue(const QString& generator, int step = 1);
    // Executes a script of statements separated by ';' ("--" comments allowed).
    void executeScript(const QString& script);
    // Forced writes (synchronous page writes) of the attached database.
    void setForcedWrites(bool on);

    Firebird::IAttachment* attachment() const;
    Firebird::ITransaction* transaction() const;
    // Grows with every attach: prepared statements of an earlier attachment prepare again.
    quint64 generation() const { return generation_; }

private:
    void attachWith(const ConnectParams& params, int forcedWrites);
    void startTransaction();
    void dropTransaction();
    quint64 generation_ = 0;
    ConnectParams params_;
    Firebird::IAttachment* att_ = nullptr;
    Firebird::ITransaction* tra_ = nullptr;
};

} // namespace fb
