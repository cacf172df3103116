/*
 * Starts an executable as a detached process and, when asked, reports its end. Both starts of
 * DetachedLauncher go through startDetached(), which checks the file and hands back the pid.
 * startWatched() polls that pid with running() from a timer, so the calling thread needs an event
 * loop.
 */
#include "core/ProgramLauncher.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <cerrno>
#include <csignal>

namespace core {

namespace {

// Whether the process is still running: there, and not a zombie that
// nobody has reaped yet.
bool running(qint64 pid)
{
    // Signal 0 only tests that the pid exists; EPERM means it does, under another user.
    if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno != EPERM))
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The name in parentheses may hold ')' itself: in "42 (a) b) Z" the last one is at 8, the
    // state at 10.
    const qsizetype end = line.lastIndexOf(')');
    return end < 0 || end + 2 >= line.size() || line.at(end + 2) != 'Z';
}

} // namespace

bool ProgramLauncher::isThere(const QString& path) const
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && info.isExecutable();
}

bool ProgramLauncher::startWatched(const QString& path, const QStringList& arguments, std::function<void()>)
{
    return start(path, arguments);
}

bool DetachedLauncher::startDetached(const QString& path, const QStringList& arguments, qint64* pid)
{
    if (!isThere(path))
        return false;
    const QFileInfo info(path);
    QProcess process;
    process.setProgram(info.absoluteFilePath());
    process.setArguments(arguments);
    process.setWorkingDirectory(info.absolutePath());
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached(pid);
}

bool DetachedLauncher::start(const QString& path, const QStringList& arguments)
{
    return startDetached(path, arguments, nullptr);
}

bool DetachedLauncher::startWatched(const QString& path, const QStringList& arguments, std::function<void()> ended)
{
    qint64 pid = 0;
    if (!startDetached(path, arguments, &pid))
        return false;
    auto* watch = new QTimer;
    watch->setInterval(500);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, pid, ended = std::move(ended)] {
        if (running(pid))
            return;
        // Stopped first, so an event loop inside ended() cannot bring a second call.
        watch->stop();
        watch->deleteLater();
        if (ended)
            ended();
    });
    watch->start();
    return true;
}

} // namespace core
