#pragma once
// "Bu bilgisayar bir kasa olsun": this PC's rozezo.ini pointed at the shop's
// server, step by step:
//
//   1. the server: the address given, or the one that answers on the
//      network (Discovery.h);
//   2. the connection: the shop's database attached with the password given
//      (a wrong password, no server or no such database said in Turkish);
//   3. the till's name: one no other till has. The tills are kept in KASALAR
//      (made here when missing), with the names that open receipts carry
//      (GECICI, GCR); a name this PC's rozezo.ini already has on the same
//      database is kept;
//   4. rozezo.ini: [database] user, password, path and [program] till,
//      readable by its owner only.
// Nothing is written before the connection worked; run again, it changes
// nothing that is right.

#include "Log.h"

#include <QHostAddress>
#include <QList>
#include <QString>

namespace fb {
class Connection;
}

namespace kurulum {

struct TillOptions {
    QString home;                   // the folder of rozezo.ini (Settings::resolveHome)
    QString server;                 // the server's address; empty: found on the network
    int port = 0;                   // 0: what the server said, else 3050
    QString path;                   // the database file on the server; empty: found, else /srv/rozezo/Kervana.gdb
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString till;                   // a name wanted; empty: this PC's, else the first free KASA-N
    QList<QHostAddress> askAt;      // where to look for the server (empty: the networks' broadcast addresses)
    quint16 discoveryPort = 0;      // 0: kDiscoveryPort
    int discoveryWaitMs = 2000;
};

struct TillResult {
    bool ok = false;
    QString dataPath;
    QString till;
};

TillResult setUpTill(const TillOptions& options, const Log& log);

// The till names in use on the database: KASALAR's and those of open receipts.
QStringList tillNames(fb::Connection& connection);
// KASALAR, made when it is missing.
void ensureTillTable(fb::Connection& connection);

} // namespace kurulum
