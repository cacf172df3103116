#pragma once
// A network camera for the tests, on 127.0.0.1: a small HTTP server that
// answers each path with what a camera (or a wrong address) would send.
//
//   Whole        a body with its Content-Length (a picture, a video file, a page)
//   Stream       an MJPEG stream: multipart/x-mixed-replace, one JPEG part
//                every 100 ms, round and round, with Content-Length headers
//   BareStream   the same without Content-Length (parts end at the boundary),
//                the boundary declared quoted and with its leading "--"
//   Silent       takes the connection and never answers
//
// A path with no route gets "404 Not Found". The test pattern is seven
// vertical bars of known colours (bars()), as GStreamer's "smpte" pattern
// has them in its upper two thirds; hasBars() checks a picture for them.

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace kameratest {

inline const QList<QColor>& barColours()
{
    static const QList<QColor> colours{Qt::white, QColor(255, 255, 0), QColor(0, 255, 255), QColor(0, 255, 0),
                                       QColor(255, 0, 255), QColor(255, 0, 0), QColor(0, 0, 255)};
    return colours;
}

inline QImage bars(int width = 320, int height = 240)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    const QList<QColor>& colours = barColours();
    for (int i = 0; i < colours.size(); ++i) {
        const int x0 = i * width / int(colours.size());
        const int x1 = (i + 1) * width / int(colours.size());
        p.fillRect(x0, 0, x1 - x0, height, colours[i]);
    }
    return image;
}

inline QByteArray jpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// True when each bar's middle, a third of the way down, has its colour
// (within what JPEG and video coding change); *why says which bar does not.
inline bool hasBars(const QImage& image, QString* why)
{
    const QList<QColor>& colours = barColours();
    for (int i = 0; i < colours.size(); ++i) {
        const int x = int((i + 0.5) * image.width() / colours.size());
        const QColor seen = image.pixelColor(x, image.height() / 3);
        const QColor want = colours[i];
        if (std::abs(seen.red() - want.red()) > 48 || std::abs(seen.green() - want.green()) > 48
            || std::abs(seen.blue() - want.blue()) > 48) {
            *why = QStringLiteral("bar %1 at x=%2 is %3, not %4").arg(i).arg(x).arg(seen.name(), want.name());
            return false;
        }
    }
    return true;
}

class CameraServer : public QObject {
public:
    enum class Kind { Whole, Stream, BareStream, Silent };
    struct Route {
        Kind kind = Kind::Whole;
        QByteArray contentType;
        QByteArray body;          // Whole
        QList<QByteArray> parts;  // Stream, BareStream
        int status = 200;
    };
    static Route whole(const QByteArray& contentType, const QByteArray& body)
    {
        Route r;
        r.contentType = contentType;
        r.body = body;
        return r;
    }
    static Route stream(Kind kind, const QList<QByteArray>& parts)
    {
        Route r;
        r.kind = kind;
        r.parts = parts;
        return r;
    }
    static Route silent()
    {
        Route r;
        r.kind = Kind::Silent;
        return r;
    }

    CameraServer()
    {
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                    pending_.remove(socket);
                    socket->deleteLater();
                });
            }
        });
        server_.listen(QHostAddress::LocalHost);
    }

    ~CameraServer() override
    {
        // The connections go with the server, after this object's members.
        for (QTcpSocket* socket : server_.findChildren<QTcpSocket*>())
            socket->disconnect(this);
    }

    void route(const QByteArray& path, const Route& route) { routes_.insert(path, route); }
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    quint16 port() const { return server_.serverPort(); }
    int requests() const { return requests_; }

    // A port on 127.0.0.1 that nobody listens on (it was free a moment ago).
    static quint16 closedPort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        return port;
    }

private:
    void answer(QTcpSocket* socket)
    {
        QByteArray& request = pending_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        ++requests_;
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        pending_.remove(socket);
        disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
        const QByteArray path = words.value(1);
        if (!routes_.contains(path)) {
            socket->write("HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\nContent-Length: 9\r\n\r\nNot Found");
            socket->disconnectFromHost();
            return;
        }
        const Route r = routes_.value(path);
        switch (r.kind) {
        case Kind::Silent:
            return; // holds the connection, says nothing
        case Kind::Whole:
            socket->write(QByteArray("HTTP/1.0 ") + QByteArray::number(r.status) + " OK\r\nContent-Type: "
                          + r.contentType + "\r\nContent-Length: " + QByteArray::number(r.body.size())
                          + "\r\n\r\n" + r.body);
            socket->disconnectFromHost();
            return;
        case Kind::Stream:
        case Kind::BareStream:
            stream(socket, r);
            return;
        }
    }

    void stream(QTcpSocket* socket, const Route& r)
    {
        const bool bare = r.kind == Kind::BareStream;
        socket->write(bare ? "HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=\"--kare\"\r\n\r\n"
                           : "HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace;boundary=frame\r\n\r\n");
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<int>(0);
        QPointer<QTcpSocket> guard(socket);
        auto send = [guard, r, bare, sent] {
            if (!guard || guard->state() != QAbstractSocket::ConnectedState || *sent >= 600) {
                if (guard)
                    guard->disconnectFromHost();
                return;
            }
            const QByteArray& part = r.parts[*sent % r.parts.size()];
            ++*sent;
            if (bare)
                guard->write("----kare\r\nContent-Type: image/jpeg\r\n\r\n" + part + "\r\n");
            else
                guard->write("--frame\r\nContent-Type: image/jpeg\r\nContent-Length: " + QByteArray::number(part.size())
                             + "\r\n\r\n" + part + "\r\n");
        };
        connect(timer, &QTimer::timeout, socket, send);
        send();
        timer->start(100);
    }

    QTcpServer server_;
    QHash<QByteArray, Route> routes_;
    QHash<QTcpSocket*, QByteArray> pending_;
    int requests_ = 0;
};

} // namespace kameratest
