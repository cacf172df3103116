#pragma once
// A small program standing in for a sibling program (labels, backup, camera,
// installer): a shell script that, each time it runs, writes the arguments it
// was started with, one a line, into <path>.ran. A test starts it for real
// and reads back how it was started. Given a command, it then runs that
// command with those arguments after it, its output and exit status in
// <path>.out (the real program behind a stand-in that adds what a script needs).

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTest>

namespace testsupport {

class StandIn {
public:
    // Writes the script at path (its folder made) and makes it executable.
    explicit StandIn(const QString& path, const QString& thenRun = {}) : path_(path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            QByteArray script = "#!/bin/sh\n"
                                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"\n";
            if (!thenRun.isEmpty())
                script += thenRun.toUtf8() + " \"$@\" > \"$0.out\" 2>&1\n"
                                               "echo \"status $?\" >> \"$0.out\"\n";
            script += "mv \"$0.tmp\" \"$0.ran\"\n";
            f.write(script);
            f.close();
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        }
    }

    QString path() const { return path_; }
    bool ran() const { return QFile::exists(path_ + QStringLiteral(".ran")); }

    // Waits (up to ms) for the program to have run: it was started detached.
    bool waitUntilRan(int ms = 30000) const
    {
        QDeadlineTimer patience(ms);
        while (!ran() && !patience.hasExpired())
            QTest::qWait(20);
        return ran();
    }

    // What the command run after it said, and its exit status ("status 0" last).
    QString output() const
    {
        QFile f(path_ + QStringLiteral(".out"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The arguments of its last run.
    QStringList arguments() const
    {
        QFile f(path_ + QStringLiteral(".ran"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QString path_;
};

} // namespace testsupport
