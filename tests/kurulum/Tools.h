/*
 * Finds the built programs through environment variables, runs them and gathers what they did into
 * a Ran. kurulum() is the short way to rozezo-kurulum; other programs go through program() and
 * runProgram(). The calls block until the child ends, so a test can't serve it from its own event
 * loop meanwhile.
 */
#pragma once
// The programs of the build (or of an unpacked package) run as a person or a
// script would run them, their output and exit code read back.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QtTest>

namespace kurulumtest {

inline QString buildDir()
{
    return qEnvironmentVariable("ROZEZO_BUILD_DIR");
}

inline QString sourceDir()
{
    return qEnvironmentVariable("ROZEZO_SOURCE_DIR");
}

inline QString program(const QString& name)
{
    return buildDir() + QStringLiteral("/bin/") + name;
}

struct Ran {
    // -1 means not started, crashed or killed at the time limit.
    int code = -1;
    QString out;
    QString err;
    QString all() const { return out + err; }
};

inline Ran runProgram(const QString& path, const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                      int timeoutMs = 300000, const QByteArray& input = {})
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(path, args);
    Ran r;
    if (!p.waitForStarted(30000)) {
        r.err = p.errorString();
        return r;
    }
    if (!input.isEmpty())
        p.write(input);
    // Lets a child that reads its input see the end instead of waiting.
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(5000);
    }
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

inline Ran kurulum(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    return runProgram(program(QStringLiteral("rozezo-kurulum")), args, env);
}

inline QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    // A marker, so that a missing file differs from an empty one in comparisons.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace kurulumtest
