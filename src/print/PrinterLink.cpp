/*
 * Delivers a block of bytes to a printer over TCP or through a device path, blocking the caller
 * until it is done or has failed. sendToPrinter first tries to read the device as an endpoint and
 * treats whatever does not parse as a path. Both ways report alike: an empty text for success, or
 * a message built by unreachable before any byte is written and by notWritten afterwards. The path
 * way has one version for Unix, with poll and termios, and a plain QFile one for other systems.
 */
#include "print/PrinterLink.h"

#include "devices/SerialPort.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTcpSocket>

#include <optional>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace printing {

namespace {

constexpr int kConnectMs = 2000;
constexpr int kWriteMs = 5000;

QString unreachable(const QString& device, const QString& reason)
{
    return QStringLiteral("Fiş yazıcısına ulaşılamadı: ") + device + QStringLiteral("\r") + reason;
}

QString notWritten(const QString& device, const QString& reason)
{
    return QStringLiteral("Fiş yazıcısına yazılamadı: ") + device + QStringLiteral("\r") + reason;
}

struct Endpoint {
    QString host;
    quint16 port = 0;
};

// "host:port" with a port 1..65535, the host without '/' (so no path reads as
// one); an IPv6 address in brackets.
std::optional<Endpoint> endpointOf(const QString& device)
{
    // A host without brackets may not contain a colon, so "[::1]:9100" is an endpoint while
    // "::1:9100" is not and ends up as a path.
    static const QRegularExpression re(QStringLiteral("^(\\[[0-9A-Fa-f:.]+\\]|[^/\\\\\\s:\\[\\]]+):([0-9]{1,5})$"));
    const QRegularExpressionMatch m = re.match(device.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const uint port = m.captured(2).toUInt();
    // Five digits reach 99999, so the range needs its own test; "printer:70000" is no endpoint.
    if (port == 0 || port > 65535)
        return std::nullopt;
    QString host = m.captured(1);
    // The brackets only set the address apart from the port; connectToHost wants it bare, "::1"
    // from "[::1]".
    if (host.startsWith(u'['))
        host = host.mid(1, host.size() - 2);
    return Endpoint{host, quint16(port)};
}

QString sendTcp(const QString& device, const Endpoint& e, const QByteArray& bytes)
{
    QTcpSocket socket;
    socket.connectToHost(e.host, e.port);
    if (!socket.waitForConnected(kConnectMs))
        return unreachable(device, socket.errorString());
    // Started after the connection stands, so connecting does not use up writing time.
    QDeadlineTimer deadline(kWriteMs);
    if (socket.write(bytes) != bytes.size())
        return notWritten(device, socket.errorString());
    // write() only fills the socket's buffer, so the loop waits for it to empty. All rounds share
    // one deadline, so a printer that takes a few bytes at a time cannot stretch the limit.
    while (socket.bytesToWrite() > 0) {
        if (deadline.hasExpired() || !socket.waitForBytesWritten(int(deadline.remainingTime())))
            return notWritten(device, socket.errorString());
    }
    socket.disconnectFromHost();
    // With nothing left to send the socket may already be closed, and then there is nothing to
    // wait for. The result is not checked, as the buffer is empty by now.
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(int(qMax<qint64>(1, deadline.remainingTime())));
    return {};
}

#ifdef Q_OS_UNIX

// A speed not listed here falls back to 9600.
speed_t speedOf(qint32 baud)
{
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B9600;
    }
}

QString systemReason()
{
    // Reads errno, so call it straight after the failing call, before another one can change it.
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Raw, 8N1, no flow control, the receiver on, modem lines ignored.
bool makeRaw(int fd, qint32 baud)
{
    termios t{};
    if (::tcgetattr(fd, &t) != 0)
        return false;
    ::cfmakeraw(&t);
    // CSIZE is a field of several bits and has to be cleared before CS8 is set in it. Clearing
    // CSTOPB and PARENB gives one stop bit and no parity.
    t.c_cflag &= ~tcflag_t(CSTOPB | PARENB | CRTSCTS | CSIZE);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    t.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
    ::cfsetispeed(&t, speedOf(baud));
    ::cfsetospeed(&t, speedOf(baud));
    return ::tcsetattr(fd, TCSANOW, &t) == 0;
}

QString sendPath(const QString& device, const QByteArray& bytes, qint32 baud)
{
    const QByteArray path = QFile::encodeName(serial::systemPortName(device));
    // O_NONBLOCK keeps open from waiting for a modem line and makes a full device answer EAGAIN,
    // which the deadline below depends on. O_NOCTTY keeps a serial port from becoming the
    // program's controlling terminal.
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return unreachable(device, systemReason());
    const bool tty = ::isatty(fd);
    if (tty && !makeRaw(fd, baud)) {
        // Kept before close, which may overwrite errno.
        const QString reason = systemReason();
        ::close(fd);
        return unreachable(device, reason);
    }
    QDeadlineTimer deadline(kWriteMs);
    qsizetype done = 0;
    QString error;
    while (done < bytes.size() && error.isEmpty()) {
        // A write may take only part of the bytes, so the next one goes on from done. An
        // interrupted write is simply repeated, and a full device leads to the poll below.
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno != EAGAIN) {
            error = notWritten(device, systemReason());
        } else {
            pollfd p{fd, POLLOUT, 0};
            // An expired deadline counts as a poll that timed out. An interrupted poll sets no
            // error, and the loop tries again with the time that is left.
            const int ready = deadline.hasExpired() ? 0 : ::poll(&p, 1, int(deadline.remainingTime()));
            if (ready == 0)
                error = notWritten(device, QStringLiteral("zaman aşımı"));
            else if (ready < 0 && errno != EINTR)
                error = notWritten(device, systemReason());
        }
    }
    // Waits until the serial port has sent what it still holds. After an error this is skipped, as
    // a stalled printer could hold it up.
    if (error.isEmpty() && tty)
        ::tcdrain(fd);
    ::close(fd);
    return error;
}

#else

QString sendPath(const QString& device, const QByteArray& bytes, qint32)
{
    QFile f(serial::systemPortName(device));
    // ExistingOnly keeps a mistyped name from creating a file, and Unbuffered lets the result of
    // write show what the system took.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return unreachable(device, f.errorString());
    if (f.write(bytes) != bytes.size())
        return notWritten(device, f.errorString());
    return {};
}

#endif

} // namespace

QString sendToPrinter(const QString& device, const QByteArray& bytes, qint32 baud)
{
    if (device.trimmed().isEmpty())
        return unreachable(device, QStringLiteral("yazıcı ayarlanmamış"));
    // The endpoint is tried first; a path such as "/dev/usb/lp0" cannot match, since the host part
    // allows no slash.
    if (const auto e = endpointOf(device))
        return sendTcp(device, *e, bytes);
    return sendPath(device.trimmed(), bytes, baud);
}

} // namespace printing
