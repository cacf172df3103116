#pragma once
// A fresh embedded database for one test: created from the program's schema
// in a temporary folder that is removed with the object.

#include "core/fb/Connection.h"
#include <QTemporaryDir>

namespace testsupport {

class TempDatabase {
public:
    // withSchema = false gives an empty database (dialect 1, WIN1254);
    // fileName is its name in the temporary folder.
    explicit TempDatabase(bool withSchema = true, const QString& fileName = QStringLiteral("test.gdb"));
    ~TempDatabase();

    fb::Connection& connection() { return conn_; }
    fb::ConnectParams params() const;   // to attach a second connection
    QString path() const { return path_; }
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QString path_;
    fb::Connection conn_;
};

// Sets FIREBIRD_LOCK to a private folder once per process, as the program does.
void prepareEmbeddedEngine();

} // namespace testsupport
