#include "RtspProbe.h"

#include "Messages.h"

#include <QCryptographicHash>
#include <QList>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpSocket>

namespace kamera {

namespace {

QByteArray md5(const QByteArray& text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
}

QMap<QByteArray, QByteArray> challengeParameters(const QByteArray& text)
{
    static const QRegularExpression parameter(QStringLiteral("(\\w+)\\s*=\\s*(?:\"([^\"]*)\"|([^,\\s]*))"));
    QMap<QByteArray, QByteArray> values;
    auto it = parameter.globalMatch(QString::fromLatin1(text));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        values.insert(m.captured(1).toLower().toLatin1(),
                      (m.capturedStart(2) >= 0 ? m.captured(2) : m.captured(3)).toLatin1());
    }
    return values;
}

} // namespace

QByteArray rtspAuthorization(const QByteArray& challenge, const QString& user, const QString& password,
                             const QByteArray& method, const QByteArray& uri, const QByteArray& cnonce)
{
    const QByteArray trimmed = challenge.trimmed();
    const QByteArray scheme = trimmed.left(trimmed.indexOf(' ')).toLower();
    if (scheme == "basic")
        return "Basic " + (user + u':' + password).toUtf8().toBase64();
    if (scheme != "digest")
        return {};
    const QMap<QByteArray, QByteArray> p = challengeParameters(trimmed.mid(6));
    const QByteArray realm = p.value("realm");
    const QByteArray nonce = p.value("nonce");
    const QByteArray ha1 = md5(user.toUtf8() + ':' + realm + ':' + password.toUtf8());
    const QByteArray ha2 = md5(method + ':' + uri);
    const bool qopAuth = p.value("qop").split(',').contains("auth");
    const QByteArray nc = "00000001";
    const QByteArray response = qopAuth ? md5(ha1 + ':' + nonce + ':' + nc + ':' + cnonce + ":auth:" + ha2)
                                        : md5(ha1 + ':' + nonce + ':' + ha2);
    QByteArray header = "Digest username=\"" + user.toUtf8() + "\", realm=\"" + realm + "\", nonce=\"" + nonce
        + "\", uri=\"" + uri + "\", response=\"" + response + '"';
    if (p.contains("opaque"))
        header += ", opaque=\"" + p.value("opaque") + '"';
    if (qopAuth)
        header += ", qop=auth, nc=" + nc + ", cnonce=\"" + cnonce + '"';
    return header;
}

RtspProbe::RtspProbe(const QUrl& url, QObject* parent)
    : QObject(parent)
    , url_(url)
{
}

void RtspProbe::start()
{
    socket_ = new QTcpSocket(this);
    connect(socket_, &QTcpSocket::connected, this, [this] { describe({}); });
    connect(socket_, &QTcpSocket::readyRead, this, &RtspProbe::answered);
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        switch (error) {
        case QAbstractSocket::ConnectionRefusedError:
            finish(says::refused(url_));
            return;
        case QAbstractSocket::HostNotFoundError:
            finish(says::hostNotFound(url_));
            return;
        case QAbstractSocket::RemoteHostClosedError:
            finish(says::closedByCamera(url_));
            return;
        default:
            finish(says::unreachable(url_));
            return;
        }
    });
    const int defaultPort = url_.scheme().toLower() == u"rtsps" ? 322 : 554;
    socket_->connectToHost(url_.host(), quint16(url_.port(defaultPort)));
}

void RtspProbe::describe(const QByteArray& authorization)
{
    const QByteArray uri = url_.adjusted(QUrl::RemoveUserInfo).toEncoded();
    QByteArray request = "DESCRIBE " + uri + " RTSP/1.0\r\nCSeq: " + QByteArray::number(++sequence_)
        + "\r\nAccept: application/sdp\r\nUser-Agent: Rozezo-Kamera\r\n";
    if (!authorization.isEmpty())
        request += "Authorization: " + authorization + "\r\n";
    socket_->write(request + "\r\n");
}

void RtspProbe::answered()
{
    buffer_ += socket_->readAll();
    const qsizetype end = buffer_.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> lines = buffer_.left(end).split('\n');
    qsizetype length = 0;
    QList<QByteArray> challenges;
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = line.left(colon).trimmed().toLower();
        if (name == "content-length")
            length = line.mid(colon + 1).trimmed().toLongLong();
        else if (name == "www-authenticate")
            challenges.append(line.mid(colon + 1).trimmed());
    }
    if (buffer_.size() < end + 4 + length)
        return; // the rest of the body is on its way
    buffer_.remove(0, end + 4 + length);

    const QList<QByteArray> status = lines.value(0).trimmed().split(' ');
    if (!status.value(0).startsWith("RTSP/")) {
        finish(says::notRtsp(url_));
        return;
    }
    const int code = status.value(1).toInt();
    if (code == 200) {
        finish({});
        return;
    }
    if (code == 401 && !triedPassword_ && !url_.userName().isEmpty() && !challenges.isEmpty()) {
        // Digest when the camera offers it, else what it asks for first.
        QByteArray challenge = challenges.first();
        for (const QByteArray& c : challenges)
            if (c.toLower().startsWith("digest"))
                challenge = c;
        const QByteArray cnonce = QByteArray::number(QRandomGenerator::global()->generate64(), 16);
        const QByteArray authorization = rtspAuthorization(challenge, url_.userName(), url_.password(), "DESCRIBE",
                                                           url_.adjusted(QUrl::RemoveUserInfo).toEncoded(), cnonce);
        if (!authorization.isEmpty()) {
            triedPassword_ = true;
            describe(authorization);
            return;
        }
    }
    if (code == 401 || code == 403)
        finish(says::authentication(url_));
    else if (code == 404)
        finish(says::noStream(url_));
    else
        finish(says::refusedStatus(url_, code));
}

void RtspProbe::finish(const QString& problem)
{
    if (done_)
        return;
    done_ = true;
    socket_->disconnect(this);
    socket_->abort();
    if (problem.isEmpty())
        Q_EMIT ready();
    else
        Q_EMIT failed(problem);
}

} // namespace kamera
