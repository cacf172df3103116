#pragma once
// One attachment to a Firebird database (an embedded file or "host/port:path")
// and the transactions its statements run in.
//
// The rule (the only place that chooses a transaction):
//   - Inside a unit of work (work(), or a Unit object) every statement runs in
//     the unit's write transaction: read committed, record versions, no wait.
//     It starts with the unit's first statement and ends with the unit: a
//     hard commit when the outermost unit completes, a rollback when it fails.
//     A unit started inside another joins it.
//   - Outside a unit a select runs in the connection's reading transaction:
//     read-only read committed, started at attach and kept for the
//     attachment's life. The engine treats such a transaction as committed
//     from the start, so it holds back the collection of no row version, and
//     a window that stays open over night holds nothing.
//   - Outside a unit any other statement is a unit of its own.
// A statement of a unit that meets a row another transaction holds waits for
// it in the engine (up to a third of lockWait(), whole seconds) and then fails; the unit is rolled back
// and played again whole from its start (work()), with a short random pause,
// for lockWait() in all (about three seconds); only then does the lock
// conflict reach the caller (Error::Kind::LockConflict, a Turkish message).
// A unit never keeps rows while it waits for a row another one holds, and
// every unit takes its row locks in one order (docs/architecture.md, "Row
// locks"), so tills never wait on each other in a circle.
// So no write transaction outlives the action that started it. A cursor that
// a unit opened and that is still open when the unit ends is closed before
// the commit and opened again, outside, at the row it had reached, when it is
// read next.
//
// When the attachment is lost (the server stopped, the network gone) the
// statement fails with Error::Kind::ConnectionLost and nothing of the unit in
// progress is kept; the rest of that unit fails the same way. Its message
// says the last action was not stored, or, for a read outside any unit, that
// it could not be read (what earlier units committed stays). The next
// statement outside it attaches again with the same parameters: prepared
// statements prepare again and cursors open again at their row.

#include "core/fb/Error.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Firebird {
class IAttachment;
class ITransaction;
} // namespace Firebird

namespace fb {

namespace detail {
class Cursor;
}

struct ConnectParams {
    QString path;              // "/home/shop/Kervana.gdb" or "server/3050:/data/Kervana.gdb"
    QString user = QStringLiteral("SYSDBA");
    QString password;
};

// True for a database on a server, "host/port:/path" or "host:/path"; false for
// a local file ("C:\\..." is a drive, not a host of one letter).
bool isServerPath(const QString& path);

// The statements of a script, split at ';' outside strings and comments
// ("--" and "/* */", which are dropped); "SET TERM ^ ;" makes '^' the end of
// a statement until "SET TERM ; ^", as in isql, for trigger bodies.
QStringList splitScript(const QString& script);

class Statement;

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Creates a new database file (dialect 1, default character set WIN1254,
    // 8 KiB pages) and stays attached to it.
    void create(const ConnectParams& params, int pageSize = 8192);
    // A server that cannot be reached fails with Error::Kind::ConnectionLost
    // and a Turkish message ("Veritabanına bağlanılamıyor ...").
    void attach(const ConnectParams& params);
    // Rolls back a unit still in progress and detaches. Also forgets a lost
    // attachment, so that nothing attaches again by itself.
    void detach();
    // Detaches and removes the database file.
    void drop();
    // Attached, or lost and to be attached again by the next statement.
    bool isAttached() const;
    // The attachment was lost and has not been made again yet.
    bool isLost() const { return lost_; }
    const ConnectParams& params() const { return params_; }

    // Runs one user action as one unit of work: committed when it returns,
    // rolled back (and the exception passed on) when it throws. Inside another
    // unit it joins that one. A lock conflict rolls it back and plays the
    // action again (see above): the action must start from the same memory
    // each time. `again`, when given, runs before each replay to put back
    // what an attempt changed in memory (a number taken, a row cache).
    void work(const std::function<void()>& action, const std::function<void()>& again = {});
    bool inUnit() const { return depth_ > 0; }

    // Next value of a generator (gen_id(name, step)); generators stand outside
    // transactions, so the value is used up even when the unit is undone.
    qint64 nextValue(const QString& generator, int step = 1);
    // Executes a script of statements separated by ';' ("--" comments allowed),
    // each statement a unit of its own (tables exist before their indexes).
    void executeScript(const QString& script);
    // Forced writes (synchronous page writes) of the attached database.
    void setForcedWrites(bool on);

    // How long a unit is played again while it meets rows held by another
    // transaction before the conflict reaches the caller (default 3000 ms;
    // 0: no wait and no replay, the first conflict fails). Takes effect with
    // the next unit.
    void setLockWait(int milliseconds) { lockWaitMs_ = milliseconds; }
    int lockWait() const { return lockWaitMs_; }
    // How many times units of this connection were played again after a lock conflict.
    quint64 replays() const { return replays_; }
    // The message of a lock conflict that waiting did not resolve.
    static const QString kBusy;

    // A prepared statement kept with the connection, one per SQL text, for the
    // statements a till runs again and again: prepared once (and again by
    // itself after a re-attach), its bindings cleared each time it is asked
    // for. For statements that are run, or read to their end, before the same
    // text is asked for again. The one statement cache of the program.
    Statement& statement(const QString& sql);

    // Grows with every attach (and with a lost attachment): prepared
    // statements of an earlier attachment prepare again.
    quint64 generation() const { return generation_; }

    // The program's user in this process (the logged-in user's name): every
    // attachment names it to the engine, before its next statement and again
    // after an attach, as the context variable USER_SESSION ROZEZO_KULLANICI,
    // which the triggers (the price history) record as who made a change.
    // Also put into the environment as ROZEZO_KULLANICI, so that a sibling
    // program started from here names the same user; a process started with
    // it set begins with it. Empty: no user is named.
    static void setSessionUser(const QString& name);
    static QString sessionUser();

private:
    friend class Unit;
    friend class Statement;

    // The attachment, attached again first when it was lost (outside a unit,
    // or before the unit's first statement).
    Firebird::IAttachment* attachment();
    // The rule above: the transaction a statement runs in now.
    Firebird::ITransaction* transactionFor(bool writes);

    void attachWith(const ConnectParams& params, int forcedWrites);
    void open(const ConnectParams& params, int forcedWrites);
    void startReading();
    void beginUnit();
    void commitUnit();
    void endUnit(bool failed) noexcept;
    void endCursors(bool unitOnly) noexcept;
    void rollbackUnit() noexcept;
    void releaseAll() noexcept;
    // A statement failed with error e: when it says the attachment is gone,
    // the handles go and the error becomes ConnectionLost. Returns the error to throw.
    Error failed(const Error& e);
    void addCursor(detail::Cursor* cursor);
    void removeCursor(detail::Cursor* cursor);
    // Names sessionUser() to the engine when this attachment has not yet.
    void nameSessionUser();

    quint64 generation_ = 0;
    ConnectParams params_;
    Firebird::IAttachment* att_ = nullptr;
    Firebird::ITransaction* reading_ = nullptr;
    Firebird::ITransaction* writing_ = nullptr;
    bool lost_ = false;
    int depth_ = 0;          // units open, the outermost counted too
    bool unitFailed_ = false; // an inner unit failed, or the attachment was lost: the unit cannot commit
    std::vector<detail::Cursor*> cursors_;
    std::map<QString, std::unique_ptr<Statement>> statements_;
    int lockWaitMs_ = 3000;
    quint64 replays_ = 0;
    quint64 namedGeneration_ = 0; // the attachment the user below was named on
    QString namedUser_;
};

// A unit of work as an object: begins (or joins) in the constructor; commit()
// ends it; destroyed without commit() it rolls back (the outermost) or marks
// the unit it joined as failed (an inner one), so that unit cannot commit.
//
//     fb::Unit unit(connection);
//     ...statements...
//     unit.commit();
class Unit {
public:
    explicit Unit(Connection& connection);
    ~Unit();
    Unit(const Unit&) = delete;
    Unit& operator=(const Unit&) = delete;
    void commit();

private:
    Connection& c_;
    bool done_ = false;
};

} // namespace fb
