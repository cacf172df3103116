#pragma once
// A Firebird server of the test's own on 127.0.0.1 (scripts/fbserver), for
// the tests that stop and start the server under a running program. It
// lives in <build>/<name>, apart from the server that ctest shares among the
// `server` tests, and stops with the object.

#include "core/fb/Connection.h"

#include <QString>

namespace testsupport {

// A new database file's parameters on the server that ctest shares among the
// `server` tests (<build>/fbserver, started by the fbserver_start fixture);
// empty path, with *why set, when that server is not running.
fb::ConnectParams sharedServerDatabase(const QString& prefix, QString* why);

class PrivateServer {
public:
    // firstPort: the start of the range its port is picked from, apart from
    // the shared server's (3057 on) and from every other such test's. The
    // search starts at a random port of the range's first 100, so that the
    // same test run at once from another checkout on this machine seldom
    // takes the port while this one's server is stopped (its restart then
    // finds the port in use).
    PrivateServer(const QString& name, int firstPort);
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    // False (with why()) when the server did not come up.
    bool isUp() const { return up_; }
    QString why() const { return why_; }

    // A database file on this server: "localhost/PORT:DIR/db/FILE", user SYSDBA.
    fb::ConnectParams database(const QString& file) const;
    QString password() const { return password_; }

    // scripts/fbserver stop / restart: gone, then back on the same port with
    // the same password and databases. False (with why()) on failure.
    bool stop();
    bool restart();

private:
    bool run(const QStringList& args);

    int firstPort_;
    QString dir_;
    QString port_;
    QString password_;
    QString why_;
    bool up_ = false;
};

} // namespace testsupport
