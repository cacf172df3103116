#pragma once
// Asks an RTSP camera to describe its stream (DESCRIBE) before the player
// opens it, so that what went wrong is told by the camera's RTSP answer and
// not by the player's own (English) text: nobody on the port, no such host,
// a password wanted or refused, no stream at that path. A camera that wants
// a password gets the address's user and password (rtsp://user:pass@host/...)
// by Basic or Digest authentication, as it asks.
//
//     auto* probe = new RtspProbe(url, this);
//     connect(probe, &RtspProbe::ready, ...);   // 200: play it
//     connect(probe, &RtspProbe::failed, ...);  // a Turkish message
//     probe->start();

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

class QTcpSocket;

namespace kamera {

class RtspProbe : public QObject {
    Q_OBJECT
public:
    explicit RtspProbe(const QUrl& url, QObject* parent = nullptr);
    void start();

Q_SIGNALS:
    void ready();
    void failed(const QString& message);

private:
    void describe(const QByteArray& authorization);
    void answered();
    void finish(const QString& problem);

    QUrl url_;
    QTcpSocket* socket_ = nullptr;
    QByteArray buffer_;
    int sequence_ = 0;
    bool triedPassword_ = false;
    bool done_ = false;
};

// The Authorization header's value answering a WWW-Authenticate challenge
// ("Basic realm=..." or "Digest realm=..., nonce=..., qop=..."), by RFC 2617;
// empty for a scheme it does not know.
QByteArray rtspAuthorization(const QByteArray& challenge, const QString& user, const QString& password,
                             const QByteArray& method, const QByteArray& uri, const QByteArray& cnonce);

} // namespace kamera
