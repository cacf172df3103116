/*
 * Hands tests connection parameters for a Firebird server that scripts/fbserver runs outside the
 * test process. The script and this code meet in the server's folder: port and password are read
 * from two files there, and databases are addressed under its db subfolder. A PrivateServer passes
 * each start, stop and restart through run(), which leaves the reason for a failure in why_. Check
 * isUp() before database(), since port and password stay empty until the start succeeds.
 */
#include "PrivateServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QUuid>

namespace testsupport {

namespace {

QString script()
{
    return qEnvironmentVariable("ROZEZO_SOURCE_DIR") + QStringLiteral("/scripts/fbserver");
}

QString readTrimmed(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).trimmed();
}

} // namespace

fb::ConnectParams sharedServerDatabase(const QString& prefix, QString* why)
{
    const QString build = qEnvironmentVariable("ROZEZO_BUILD_DIR");
    const QString dir = QDir(build).filePath(QStringLiteral("fbserver"));
    const QString port = readTrimmed(dir + QStringLiteral("/port"));
    const QString password = readTrimmed(dir + QStringLiteral("/password"));
    // An unset build folder would turn dir into the relative path "fbserver", so it is refused
    // even if both files were found there.
    if (build.isEmpty() || port.isEmpty() || password.isEmpty()) {
        *why = QStringLiteral("no shared Firebird server in %1: ctest starts it with the fbserver_start test; "
                              "by hand: scripts/fbserver start %1").arg(dir);
        return {};
    }
    fb::ConnectParams p;
    p.path = QStringLiteral("localhost/%1:%2/db/%3-%4.fdb")
                 .arg(port, dir, prefix, QUuid::createUuid().toString(QUuid::WithoutBraces));
    p.user = QStringLiteral("SYSDBA");
    p.password = password;
    return p;
}

PrivateServer::PrivateServer(const QString& name, int firstPort)
    : firstPort_(firstPort + int(QRandomGenerator::global()->bounded(100)))
{
    const QString build = qEnvironmentVariable("ROZEZO_BUILD_DIR");
    if (build.isEmpty() || qEnvironmentVariableIsEmpty("ROZEZO_SOURCE_DIR")) {
        why_ = QStringLiteral("ROZEZO_BUILD_DIR and ROZEZO_SOURCE_DIR are not set: run this test through ctest");
        return;
    }
    // Set before the start, so that the destructor also runs stop after a start that failed
    // halfway; left empty, it tells the destructor there is nothing to stop.
    dir_ = QDir(build).filePath(name);
    if (!run({QStringLiteral("start"), dir_}))
        return;
    port_ = readTrimmed(dir_ + QStringLiteral("/port"));
    password_ = readTrimmed(dir_ + QStringLiteral("/password"));
    up_ = !port_.isEmpty() && !password_.isEmpty();
    if (!up_)
        why_ = QStringLiteral("the server in %1 wrote no port or password").arg(dir_);
}

PrivateServer::~PrivateServer()
{
    if (!dir_.isEmpty())
        run({QStringLiteral("stop"), dir_});
}

fb::ConnectParams PrivateServer::database(const QString& file) const
{
    fb::ConnectParams p;
    p.path = QStringLiteral("localhost/%1:%2/db/%3").arg(port_, dir_, file);
    p.user = QStringLiteral("SYSDBA");
    p.password = password_;
    return p;
}

bool PrivateServer::stop()
{
    return run({QStringLiteral("stop"), dir_});
}

bool PrivateServer::restart()
{
    return run({QStringLiteral("restart"), dir_});
}

bool PrivateServer::run(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ROZEZO_FBSERVER_PORT"));
    // The same number on every run: with 3200 given and 42 drawn in the constructor, start and
    // restart both get 3242.
    env.insert(QStringLiteral("ROZEZO_FBSERVER_FIRST_PORT"), QString::number(firstPort_));
    p.setProcessEnvironment(env);
    p.start(script(), args);
    // False from waitForFinished covers a script that could not be started as well as one still
    // running after 60 s.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        why_ = QStringLiteral("scripts/fbserver %1: %2").arg(args.join(u' '), QString::fromUtf8(p.readAll()));
        return false;
    }
    return true;
}

} // namespace testsupport
