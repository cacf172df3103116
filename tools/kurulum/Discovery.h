#pragma once
// How a till finds the shop's server on the network: it sends one UDP
// datagram "ROZEZO-SUNUCU?" to the network's broadcast addresses (port
// 3051), and the responder on the server (rozezo-kurulum yanitla, a systemd
// service the server's set-up starts) answers with what its info file says:
//
//   ROZEZO-SUNUCU 1
//   ad=DUKKAN-PC
//   port=3050
//   yol=/srv/rozezo/Kervana.gdb
//
// The answer's sender is the server's address. No password travels.

#include <QHostAddress>
#include <QList>
#include <QString>

namespace kurulum {

inline constexpr quint16 kDiscoveryPort = 3051;

struct FoundServer {
    QString address;  // the answer's sender
    QString name;     // the server PC's host name
    int port = 3050;
    QString path;     // the database file on the server
};

// The broadcast address of every network of this PC (the loopback aside).
QList<QHostAddress> broadcastAddresses();

// Asks `to` (default: broadcastAddresses()) and collects the answers for waitMs.
QList<FoundServer> findServers(const QList<QHostAddress>& to, quint16 port, int waitMs);

// The answer to a question, from the info file's text; empty for anything else.
QByteArray answerFor(const QByteArray& question, const QString& infoFile);

// Answers until the process ends (rozezo-kurulum yanitla). False, with *why,
// when the port cannot be had.
bool respond(const QHostAddress& bind, quint16 port, const QString& infoFile, QString* why);

} // namespace kurulum
