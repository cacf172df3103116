/*
 * Holds both ends of the UDP search for the shop's server: findServers asks and gathers, respond
 * listens and replies with what answerFor builds. The two ends share the question, the header line
 * and the keys ad=, port= and yol=, so a change to one of these must be made on both sides.
 * findServers blocks its thread for the whole wait, while respond runs the application's event
 * loop and so needs a QCoreApplication.
 */
#include "Discovery.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QSettings>
#include <QUdpSocket>

namespace kurulum {

namespace {
const QByteArray kQuestion = "ROZEZO-SUNUCU?";
// The newline belongs to the match: without it a header such as "ROZEZO-SUNUCU 10" would pass too.
const QByteArray kAnswer = "ROZEZO-SUNUCU 1\n";
} // namespace

QList<QHostAddress> broadcastAddresses()
{
    QList<QHostAddress> out;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& i : interfaces) {
        const auto f = i.flags();
        if (!(f & QNetworkInterface::IsUp) || (f & QNetworkInterface::IsLoopBack) || !(f & QNetworkInterface::CanBroadcast))
            continue;
        // Two interfaces on one network share a broadcast address, which is kept once so that the
        // network is asked once.
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol && !e.broadcast().isNull() && !out.contains(e.broadcast()))
                out << e.broadcast();
    }
    return out;
}

QByteArray answerFor(const QByteArray& question, const QString& infoFile)
{
    if (question.trimmed() != kQuestion)
        return {};
    QSettings info(infoFile, QSettings::IniFormat);
    // A missing info file is no error to QSettings; it shows as an empty path, and then no answer
    // is given.
    const QString path = info.value(QStringLiteral("sunucu/yol")).toString();
    if (info.status() != QSettings::NoError || path.isEmpty())
        return {};
    return kAnswer
           + QStringLiteral("ad=%1\nport=%2\nyol=%3\n")
                 .arg(info.value(QStringLiteral("sunucu/ad")).toString())
                 .arg(info.value(QStringLiteral("sunucu/port"), 3050).toInt())
                 .arg(path)
                 .toUtf8();
}

QList<FoundServer> findServers(const QList<QHostAddress>& given, quint16 port, int waitMs)
{
    const QList<QHostAddress> to = given.isEmpty() ? broadcastAddresses() : given;
    QList<FoundServer> found;
    QUdpSocket socket;
    if (!socket.bind(QHostAddress::AnyIPv4, 0))
        return found;
    for (const QHostAddress& a : to)
        socket.writeDatagram(kQuestion, a, port);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < waitMs) {
        // Time may run out between the loop's test and this call. The minimum of 1 ms keeps the
        // timeout from reaching -1, which Qt takes as waiting without limit.
        if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(int(qMax<qint64>(1, waitMs - t.elapsed()))))
            continue;
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram d = socket.receiveDatagram();
            const QByteArray data = d.data();
            if (!data.startsWith(kAnswer))
                continue;
            FoundServer s;
            QHostAddress sender = d.senderAddress();
            bool ok = false;
            const QHostAddress v4(sender.toIPv4Address(&ok));
            s.address = ok ? v4.toString() : sender.toString();
            for (const QByteArray& line : data.split('\n')) {
                const QString l = QString::fromUtf8(line);
                if (l.startsWith(QStringLiteral("ad=")))
                    s.name = l.mid(3);
                else if (l.startsWith(QStringLiteral("port=")))
                    s.port = l.mid(5).toInt();
                else if (l.startsWith(QStringLiteral("yol=")))
                    s.path = l.mid(4);
            }
            // A server heard twice is listed once. A port that is not a number becomes 0 and drops
            // the answer.
            bool seen = false;
            for (const FoundServer& f : found)
                seen = seen || (f.address == s.address && f.port == s.port && f.path == s.path);
            if (!seen && !s.path.isEmpty() && s.port > 0)
                found << s;
        }
    }
    return found;
}

bool respond(const QHostAddress& bind, quint16 port, const QString& infoFile, QString* why)
{
    QUdpSocket socket;
    if (!socket.bind(bind, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        if (why)
            *why = socket.errorString();
        return false;
    }
    QObject::connect(&socket, &QUdpSocket::readyRead, &socket, [&] {
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram d = socket.receiveDatagram(512);
            const QByteArray answer = answerFor(d.data(), infoFile);
            if (!answer.isEmpty())
                socket.writeDatagram(answer, d.senderAddress(), quint16(d.senderPort()));
        }
    });
    QCoreApplication::exec();
    return true;
}

} // namespace kurulum
