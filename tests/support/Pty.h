#pragma once
// Serial devices for the device tests: socat's pair of pseudo-terminals (one
// end for the program under test, one for the test), the test's end opened raw
// and non-blocking, and child processes killed when the test ends, passed or not.

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace pty {

// A child process that is killed when the test ends, passed or not.
class Child {
public:
    Child(const QString& program, const QStringList& arguments)
    {
        process.start(program, arguments);
        process.waitForStarted(5000);
    }
    ~Child() { stop(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    void stop()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    // The next line of standard output starting with prefix, without it; the
    // lines before it are dropped. Nothing when none comes within ms.
    std::optional<QByteArray> line(QByteArrayView prefix, int ms = 5000)
    {
        QDeadlineTimer deadline(ms);
        for (;;) {
            while (process.canReadLine()) {
                const QByteArray l = process.readLine().chopped(1);
                if (l.startsWith(prefix))
                    return l.sliced(prefix.size());
            }
            if (deadline.hasExpired() || !process.waitForReadyRead(int(deadline.remainingTime())))
                return std::nullopt;
        }
    }

    QProcess process;
};

// socat's pair of pseudo-terminals: the simulator opens one end, the test the other.
class PtyPair {
public:
    PtyPair()
        : socat_(QStringLiteral("socat"), {QStringLiteral("-d"), QStringLiteral("-d"),
                                           QStringLiteral("pty,raw,echo=0"), QStringLiteral("pty,raw,echo=0")})
    {
        socat_.process.setReadChannel(QProcess::StandardError);
        QStringList paths;
        QDeadlineTimer deadline(5000);
        bool running = false;
        while (!running && socat_.process.waitForReadyRead(int(deadline.remainingTime()))) {
            while (socat_.process.canReadLine()) {
                const QString l = QString::fromLocal8Bit(socat_.process.readLine());
                const qsizetype at = l.indexOf(u"PTY is ");
                if (at >= 0)
                    paths.append(l.mid(at + 7).trimmed());
                running = running || l.contains(u"starting data transfer loop");
            }
        }
        if (running && paths.size() == 2) {
            simEnd = paths[0];
            testEnd = paths[1];
        }
    }
    bool ready() const { return !testEnd.isEmpty(); }
    void close() { socat_.stop(); }

    QString simEnd;
    QString testEnd;

private:
    Child socat_;
};

// The test's end of the pair, opened raw and non-blocking.
class Line {
public:
    explicit Line(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK))
    {
        termios t;
        if (fd_ >= 0 && ::tcgetattr(fd_, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(fd_, TCSANOW, &t);
        }
    }
    ~Line()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    bool isOpen() const { return fd_ >= 0; }

    bool write(QByteArrayView bytes) { return ::write(fd_, bytes.data(), size_t(bytes.size())) == bytes.size(); }

    // What arrives within ms, or until `enough` bytes have come.
    QByteArray read(int ms, qsizetype enough = -1)
    {
        QByteArray got;
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired() && (enough < 0 || got.size() < enough)) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, int(qMax<qint64>(1, deadline.remainingTime()))) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n > 0)
                got.append(buffer, n);
            else if (n == 0 || errno != EAGAIN)
                break;
        }
        return got;
    }

private:
    int fd_;
};

} // namespace pty
