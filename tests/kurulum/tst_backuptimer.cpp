// ctest-label: db
// "Her gece yedek alınsın" (rozezo-kurulum yedek) in test folders: the
// systemd user timer and its service as written (the hour, rozezo-yedek with
// the home and the USB folder), systemctl asked to load and enable them; a
// second run changes nothing; a missing folder, a wrong hour and a systemctl
// that fails leave the units as they were; the crontab line where there is no
// systemd, the user's other lines kept. Then the command the timer runs:
// rozezo-yedek --klasor takes a proven backup into that folder, and with the
// folder missing (the USB disk not plugged in) writes nothing anywhere.

#include "Tools.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace kurulumtest;

namespace {

// A stand-in for systemctl or crontab: logs its arguments, keeps crontab's
// table in a file, fails when told to.
QString writeStandIn(const QTemporaryDir& dir, const QString& name, bool fails)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // %1 is the folder, %2 the script's name and %3 the failing line or nothing. The call is
    // logged before the failure, so even a refused call leaves a trace. The -l and - cases matter
    // to crontab alone; systemctl's words match neither and end with status 0. With no table yet,
    // -l fails with a message, the way crontab does for a user who has none.
    f.write(QStringLiteral("#!/bin/sh\n"
                           "echo \"$*\" >> '%1/%2.calls'\n"
                           "%3"
                           "case \"$1\" in\n"
                           "  -l) cat '%1/crontab.table' 2>/dev/null || { echo 'no crontab for user' >&2; exit 1; } ;;\n"
                           "  -) cat > '%1/crontab.table' ;;\n"
                           "esac\n")
                .arg(dir.path(), name, fails ? QStringLiteral("echo 'Failed to connect to bus' >&2; exit 1\n") : QString())
                .toUtf8());
    // Closing writes the buffered text out; only then is the script complete and ready to be made
    // executable.
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return path;
}

} // namespace

class BackupTimerTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString usb_, units_, home_;

    QStringList args(const QString& time, const QString& systemctl) const
    {
        // Tests that need another value look up the option and replace the entry after it, so each
        // option has to be followed directly by its value.
        return {QStringLiteral("yedek"), QStringLiteral("--home"), home_, QStringLiteral("--saat"), time,
                QStringLiteral("--klasor"), usb_, QStringLiteral("--zamanlayici-klasoru"), units_,
                QStringLiteral("--systemctl"), systemctl};
    }
    QString timer() const { return units_ + QStringLiteral("/rozezo-yedek.timer"); }
    QString service() const { return units_ + QStringLiteral("/rozezo-yedek.service"); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        usb_ = dir_.filePath(QStringLiteral("USB disk/yedek")); // a blank in the path, as mounts have
        QVERIFY(QDir().mkpath(usb_));
        // These two are only names; the test makes neither folder. The timer can be found in
        // units_ later only if rozezo-kurulum creates it.
        units_ = dir_.filePath(QStringLiteral("units"));
        home_ = dir_.filePath(QStringLiteral("Rozezo"));
    }

    void timerIsWrittenAndEnabled()
    {
        const QString systemctl = writeStandIn(dir_, QStringLiteral("systemctl"), false);
        const Ran r = kurulum(args(QStringLiteral("23:30"), systemctl));
        QVERIFY2(r.code == 0, qPrintable(r.all()));
        const QString t = QString::fromUtf8(bytesOf(timer()));
        // The leading line breaks make sure that each setting starts a line of its own. The
        // calendar entry means every day at 23:30:00, and Persistent has systemd catch up on a run
        // missed while the computer was off.
        QVERIFY2(t.contains(QStringLiteral("\nOnCalendar=*-*-* 23:30:00\n")) && t.contains(QStringLiteral("\nPersistent=true\n"))
                     && t.contains(QStringLiteral("\nWantedBy=timers.target")),
                 qPrintable(t));
        const QString s = QString::fromUtf8(bytesOf(service()));
        // The quotes are needed: systemd splits ExecStart at blanks, and the USB folder's path
        // contains one.
        QVERIFY2(s.contains(QStringLiteral("ExecStart=\"%1\" --quiet --home \"%2\" --klasor \"%3\"\n")
                                .arg(program(QStringLiteral("rozezo-yedek")), home_, usb_)),
                 qPrintable(s));
        // The whole log is compared, so the order counts: systemd must reload its units before it
        // can enable the new timer. It also shows that no other call was made.
        QCOMPARE(QString::fromUtf8(bytesOf(dir_.filePath(QStringLiteral("systemctl.calls")))),
                 QStringLiteral("daemon-reload\nenable --now rozezo-yedek.timer\n"));

        // Again with the same hour and folder: the same files.
        const QDateTime written = QFileInfo(timer()).lastModified();
        const Ran again = kurulum(args(QStringLiteral("23:30"), systemctl));
        QVERIFY2(again.code == 0 && again.out.contains(QStringLiteral("zaten doğru")), qPrintable(again.all()));
        // The time stamp would give away a rewrite even if the bytes were the same.
        QCOMPARE(QFileInfo(timer()).lastModified(), written);
    }

    void failuresLeaveTheTimerAsItWas_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("systemctlFails");
        QTest::addColumn<QString>("why");
        // An empty folder in a row keeps usb_, which exists, so that each row fails for one reason
        // only.
        QTest::newRow("the USB disk not there") << "03:00" << "/media/yok/yedek" << false << "Yedek klasörü yok: /media/yok/yedek";
        QTest::newRow("not an hour") << "25:00" << "" << false << "Saat SS:DD biçiminde olmalı";
        QTest::newRow("systemctl fails") << "03:00" << "" << true << "Zamanlayıcı kurulamadı";
    }

    void failuresLeaveTheTimerAsItWas()
    {
        QFETCH(QString, time);
        QFETCH(QString, folder);
        QFETCH(bool, systemctlFails);
        QFETCH(QString, why);
        // Read before the run, as there is no fixed text to compare with. If no units had been
        // written, both readings would give the marker of bytesOf().
        const QByteArray timerBefore = bytesOf(timer());
        const QByteArray serviceBefore = bytesOf(service());
        QStringList a = args(time, writeStandIn(dir_, QStringLiteral("systemctl-bad"), systemctlFails));
        if (!folder.isEmpty())
            a[a.indexOf(QStringLiteral("--klasor")) + 1] = folder;
        const Ran r = kurulum(a);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("HATA: ") + why), qPrintable(r.all()));
        QCOMPARE(bytesOf(timer()), timerBefore);
        QCOMPARE(bytesOf(service()), serviceBefore);
    }

    void crontabWithoutSystemd()
    {
        // A new folder gives this test an empty call log, which the count at the end depends on.
        QTemporaryDir dir;
        QFile table(dir.filePath(QStringLiteral("crontab.table")));
        QVERIFY(table.open(QIODevice::WriteOnly));
        // Two lines of the user's own, a setting and a weekly job, which have to come through
        // unchanged.
        table.write("MAILTO=\"\"\n0 8 * * 1 /usr/bin/aptitude-robot\n");
        table.close();
        const QString crontab = writeStandIn(dir, QStringLiteral("crontab"), false);
        QStringList a{QStringLiteral("yedek"), QStringLiteral("--cron"), QStringLiteral("--home"), home_,
                      QStringLiteral("--saat"), QStringLiteral("2:05"), QStringLiteral("--klasor"), usb_};
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), dir.path() + u':' + env.value(QStringLiteral("PATH")));
        const Ran r = kurulum(a, env);
        QVERIFY2(r.code == 0, qPrintable(r.all()));
        // Cron wants the minute first: 2:05 becomes "5 2", without leading zeros. A shell runs the
        // line, so the paths are in single quotes for the blank in them, and the mark at the end
        // is a comment to the shell by which the line can be told from the user's.
        const QString line = QStringLiteral("5 2 * * * '%1' --quiet --home '%2' --klasor '%3' # rozezo-yedek")
                                 .arg(program(QStringLiteral("rozezo-yedek")), home_, usb_);
        QCOMPARE(QString::fromUtf8(bytesOf(table.fileName())),
                 QStringLiteral("MAILTO=\"\"\n0 8 * * 1 /usr/bin/aptitude-robot\n") + line + u'\n');
        // Another hour replaces the line; the same hour again writes nothing.
        a[a.indexOf(QStringLiteral("--saat")) + 1] = QStringLiteral("23:45");
        QCOMPARE(kurulum(a, env).code, 0);
        const QString moved = QString::fromUtf8(bytesOf(table.fileName()));
        // Still one marked line, so the new hour took the place of the old one instead of being
        // added below it.
        QCOMPARE(moved.count(QStringLiteral("# rozezo-yedek")), 1);
        QVERIFY(moved.contains(QStringLiteral("\n45 23 * * * ")));
        const Ran same = kurulum(a, env);
        QVERIFY2(same.code == 0 && same.out.contains(QStringLiteral("zaten doğru")), qPrintable(same.all()));
        // A write logs "-" and a read logs "-l", so "-\n" counts writes alone. Three runs make two
        // writes: the first line and the changed hour, but not the repeated one.
        QCOMPARE(QString::fromUtf8(bytesOf(dir.filePath(QStringLiteral("crontab.calls")))).count(QStringLiteral("-\n")), 2);
    }

    void theTimersCommandBacksUpIntoTheFolder()
    {
        QTemporaryDir shop;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Keeps Firebird's lock files inside the test folder, away from those of other databases
        // on the machine.
        env.insert(QStringLiteral("FIREBIRD_LOCK"), shop.filePath(QStringLiteral("lock")));
        const Ran made = runProgram(program(QStringLiteral("rozezo-initdb")),
                                    {QStringLiteral("--home"), shop.path(), shop.filePath(QStringLiteral("Kervana.gdb"))}, env);
        QVERIFY2(made.code == 0, qPrintable(made.all()));
        // Ends with --klasor on purpose; each run below adds its own folder as the value.
        const QStringList yedek{QStringLiteral("--quiet"), QStringLiteral("--home"), shop.path(), QStringLiteral("--klasor")};

        // Comes before the folder is made. Neither USB nor USB/yok exists, so the checks after it
        // notice a parent folder created on the way as well as a backup put into the home instead.
        const Ran missing = runProgram(program(QStringLiteral("rozezo-yedek")), yedek + QStringList{shop.filePath(QStringLiteral("USB/yok"))}, env);
        QCOMPARE(missing.code, 1);
        QVERIFY2(missing.err.contains(QStringLiteral("Yedek klasörü yok")), qPrintable(missing.all()));
        QVERIFY(!QFileInfo::exists(shop.filePath(QStringLiteral("USB"))));
        QVERIFY(!QFileInfo::exists(shop.filePath(QStringLiteral("yedek"))));

        const QString usb = shop.filePath(QStringLiteral("USB"));
        QVERIFY(QDir().mkpath(usb));
        const Ran taken = runProgram(program(QStringLiteral("rozezo-yedek")), yedek + QStringList{usb}, env);
        QVERIFY2(taken.code == 0, qPrintable(taken.all()));
        // Exactly one backup by name, and the check below confirms that no second copy went into
        // the home.
        const QStringList backups = QDir(usb).entryList({QStringLiteral("yedek-*.fbk")}, QDir::Files);
        QCOMPARE(backups.size(), 1);
        QVERIFY(!QFileInfo::exists(shop.filePath(QStringLiteral("yedek"))));
    }
};

// A core application without a display is enough for running programs and reading files.
QTEST_GUILESS_MAIN(BackupTimerTest)
#include "tst_backuptimer.moc"
