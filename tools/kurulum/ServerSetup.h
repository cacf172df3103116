#pragma once
// "Bu bilgisayar dükkânın sunucusu olsun": the system's Firebird 3 server
// made the shop's server, step by step:
//
//   1. the server program (installed with apt when allowed and missing);
//   2. its SYSDBA password: generated once, set in the security database
//      through the embedded engine while the server is stopped, written to
//      the password file (Debian's SYSDBA.password, owner-only) and shown once;
//      a password file of this set-up that the server takes is kept;
//   3. firebird.conf: RemoteBindAddress (the shop's network let in; the line
//      commented out, or the address given) and RemoteServicePort, a port
//      that is taken refused before anything changes; the server restarted,
//      and the old file put back (and the server started on it) when the new
//      one does not come up;
//   4. the data folder, owned by the server's user;
//   5. the shop's database through the server (empty, or the demo shop), as
//      the tills will reach it; one that is there is kept;
//   6. what the responder tells tills that look for the server (info file),
//      and its service started.
// Every system path is an option, so that a test runs it on a private
// server and folders. Run again, it changes nothing that is right.

#include "Log.h"

#include <QString>
#include <QStringList>

namespace kurulum {

struct ServerOptions {
    QString firebirdRoot = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0"); // FIREBIRD: firebird.conf
    QString serverProgram = QStringLiteral("/usr/sbin/firebird");
    QStringList service;          // "{}" takes start, stop or restart; empty: systemctl, else /etc/init.d
    QString serverUser = QStringLiteral("firebird");
    QString passwordFile;         // empty: SYSDBA.password beside firebird.conf's real file
    QString dataFolder = QStringLiteral("/srv/rozezo");
    QString databaseName = QStringLiteral("Kervana.gdb");
    int port = 0;                 // 0: firebird.conf's, else 3050
    QString listen;               // RemoteBindAddress; empty: every address of this PC
    QString address;              // how the tills reach this PC; empty: its LAN address
    bool demo = false;            // the demo shop in a new database
    bool allowInstall = false;    // apt-get install firebird3.0-server when it is missing
    QString infoFile = QStringLiteral("/etc/rozezo/sunucu.ini");
    QStringList responderService; // run once the info file is written; empty: none
};

struct ServerResult {
    bool ok = false;
    QString address;
    int port = 0;
    QString databaseFile;         // on the server
    QString dataPath;             // ADDRESS/PORT:FILE, what a till's rozezo.ini names
    QString password;             // the SYSDBA password (shown once when it was set now)
    bool passwordSet = false;
    QString adminPassword;        // of a new database's first user, shown once
    QString supervisorPassword;
};

// The defaults of this PC filled in (service command, password file, address).
ServerOptions completed(ServerOptions options);

ServerResult setUpServer(const ServerOptions& options, const Log& log);

// This PC's first IPv4 address on a network (not the loopback); empty when none.
QString lanAddress();

} // namespace kurulum
