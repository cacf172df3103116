// ctest-label: db
// rozezo-yedek on an embedded database file: a backup taken, proven and
// restored by hand; the newest 30 kept; every failure reported in Turkish
// with nothing half written left behind; its steps said on the progress,
// "İptal" stopping gbak and leaving nothing, a second start refused.

#include "Backup.h"
#include "BackupFixture.h"
#include "TempDatabase.h"

#include "core/Clock.h"
#include "core/Settings.h"
#include "ui/RecordedProgress.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace yedektest;

namespace {

QString program()
{
    return qEnvironmentVariable("ROZEZO_BUILD_DIR") + QStringLiteral("/bin/rozezo-yedek");
}

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run runProgram(const QStringList& args)
{
    QProcess p;
    p.start(program(), args);
    Run r;
    if (!p.waitForFinished(180000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

void touch(const QString& path, const QByteArray& bytes = "x")
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

// isql attached to the database for the given seconds, as a program still
// ending holds it; returns once it is attached.
void holdFor(QProcess& holder, testsupport::TempDatabase& db, int seconds)
{
    holder.setProcessChannelMode(QProcess::MergedChannels);
    holder.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), QStringLiteral("SYSDBA"), db.path()});
    QVERIFY(holder.waitForStarted());
    const QString attached = db.folder() + QStringLiteral("/tutuyor");
    QFile::remove(attached);
    holder.write(QStringLiteral("select 1 from rdb$database;\nshell touch '%1';\nshell sleep %2;\nquit;\n")
                     .arg(attached)
                     .arg(seconds)
                     .toUtf8());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(attached), 30000);
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        testsupport::prepareEmbeddedEngine();
        QVERIFY2(QFileInfo(program()).isExecutable(), qPrintable(program()));
        QVERIFY2(!yedek::findGbak().isEmpty(), "gbak (firebird3.0-utils) is not installed");
    }

    void cleanup() { core::Clock::reset(); }

    // The program on the settings' database: one backup in <home>/yedek,
    // nothing else left there, and gbak -c of it gives back every row.
    void backupTakenProvenAndRestoredByHand()
    {
        testsupport::TempDatabase db;
        addProducts(db.connection(), 40);
        const QStringList before = products(db.connection());
        db.connection().detach();

        QTemporaryDir home;
        {
            core::Settings settings(home.path());
            settings.setDefaultDatabasePath(db.path());
        }
        const Run run = runProgram({QStringLiteral("--quiet"), QStringLiteral("--home"), home.path()});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(run.err, QString());

        const QString folder = home.filePath(QStringLiteral("yedek"));
        const QStringList names = entries(folder);
        QCOMPARE(names.size(), 1); // no part file, no restored copy left
        QVERIFY2(yedek::BackupName::parse(names[0]), qPrintable(names[0]));
        const QString backup = folder + u'/' + names[0];
        QCOMPARE(QFileInfo(backup).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY2(run.out.startsWith(QStringLiteral("Yedek alındı:\n") + backup + u'\n'), qPrintable(run.out));
        QVERIFY2(run.out.contains(QStringLiteral("STOK: 40")), qPrintable(run.out));

        QString why;
        const QStringList restored = productsRestoredByHand(backup, &why);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QCOMPARE(restored, before);
    }

    // The backup program starts while the program that started it is still
    // ending and holds the file (here isql, for two seconds): it waits for
    // the file instead of failing. A file held for longer is reported as open
    // in another program.
    void waitsForTheProgramToLetGo()
    {
        testsupport::TempDatabase db;
        addProducts(db.connection(), 3);
        db.connection().detach();
        QProcess holder;
        holdFor(holder, db, 2);

        QTemporaryDir home;
        const Run run = runProgram({QStringLiteral("--quiet"), QStringLiteral("--home"), home.path(),
                                    QStringLiteral("--database"), db.path()});
        QVERIFY(holder.waitForFinished());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(yedek::BackupName::listed(home.filePath(QStringLiteral("yedek"))).size(), 1);

        QProcess longer;
        holdFor(longer, db, 5);
        yedek::BackupOptions options;
        options.database.path = db.path();
        options.folder = home.filePath(QStringLiteral("yedek"));
        options.lockWaitSeconds = 1;
        const yedek::BackupResult r = yedek::Backup(options).run();
        QVERIFY(!r.ok);
        QVERIFY2(r.message.contains(QStringLiteral("Veritabanı başka bir programda açık: Rozezo'yu kapatıp yedeği "
                                                   "yeniden alın.")),
                 qPrintable(r.message));
        QCOMPARE(yedek::BackupName::listed(options.folder).size(), 1);
        longer.kill();
        longer.waitForFinished();
    }

    // With 30 backups there, a new one deletes the oldest; files that are
    // not backups of this program stay; a second backup within the same
    // second gets a name of its own.
    void thirtyFirstBackupDeletesTheOldest()
    {
        testsupport::TempDatabase db;
        addProducts(db.connection(), 2);
        db.connection().detach();
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral("yedek"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/eski")));
        QStringList old;
        for (int day = 1; day <= 30; ++day)
            old << yedek::BackupName::forTime(QDateTime(QDate(2025, 1, day), QTime(22, 0)));
        for (const QString& n : old)
            touch(folder + u'/' + n);
        const QStringList others{QStringLiteral("eski"), QStringLiteral("notlar.txt"), QStringLiteral("yedek-elle.fbk"),
                                 QStringLiteral("yedek-2024-02-30_10-00-00.fbk")};
        for (const QString& n : others.mid(1))
            touch(folder + u'/' + n);

        core::Clock::set(QDateTime(QDate(2026, 12, 21), QTime(11, 23, 45)));
        yedek::BackupOptions options;
        options.database.path = db.path();
        options.folder = folder;
        const yedek::BackupResult first = yedek::Backup(options).run();
        QVERIFY2(first.ok, qPrintable(first.message));
        QCOMPARE(first.file, folder + QStringLiteral("/yedek-2026-12-21_11-23-45.fbk"));
        QCOMPARE(first.removed, QStringList{old[0]});

        const yedek::BackupResult second = yedek::Backup(options).run();
        QVERIFY2(second.ok, qPrintable(second.message));
        QCOMPARE(second.file, folder + QStringLiteral("/yedek-2026-12-21_11-23-45-2.fbk"));
        QCOMPARE(second.removed, QStringList{old[1]});

        QStringList kept = old.mid(2);
        kept << QStringLiteral("yedek-2026-12-21_11-23-45.fbk") << QStringLiteral("yedek-2026-12-21_11-23-45-2.fbk");
        QCOMPARE(yedek::BackupName::listed(folder), kept);
        QStringList all = kept + others;
        all.sort();
        QCOMPARE(entries(folder), all);
    }

    // Whatever step fails, the message says so in Turkish, no backup or part
    // of one is left, and the backups already there are all kept.
    void failureLeavesNoBackup_data()
    {
        QTest::addColumn<QString>("database"); // "missing", "junk" or "good"
        QTest::addColumn<QByteArray>("gbak");  // a stand-in's script, empty for gbak itself
        QTest::addColumn<QString>("says");
        QTest::newRow("missing database") << "missing" << QByteArray() << "Yedeklenecek veritabanı bulunamadı";
        QTest::newRow("not a database") << "junk" << QByteArray() << "Veritabanının yedeği alınamadı.";
        QTest::newRow("gbak stops halfway")
            << "good"
            << QByteArray("for last; do :; done\necho half > \"$last\"\necho 'gbak: ERROR:Unexpected end of file'\nexit 1\n")
            << "Veritabanının yedeği alınamadı.";
        QTest::newRow("backup does not restore")
            << "good"
            << QByteArray("for last; do :; done\nif [ \"$1\" = -b ]; then echo junk > \"$last\"; exit 0; fi\n"
                          "echo 'gbak: ERROR:expected backup description record'\nexit 1\n")
            << "Alınan yedek geri yüklenemedi, yedek bozuk.";
        QTest::newRow("restored copy does not open")
            << "good"
            << QByteArray("for last; do :; done\necho junk > \"$last\"\nexit 0\n")
            << "Geri yüklenen yedek açılamadı, yedek bozuk.";
        QTest::newRow("no gbak") << "good" << QByteArray("-") << "gbak bulunamadı";
    }

    void failureLeavesNoBackup()
    {
        QFETCH(QString, database);
        QFETCH(QByteArray, gbak);
        QFETCH(QString, says);
        testsupport::TempDatabase db;
        db.connection().detach();
        QTemporaryDir home;
        QTemporaryDir tools;
        const QString folder = home.filePath(QStringLiteral("yedek"));
        QVERIFY(QDir().mkpath(folder));
        const QStringList there{QStringLiteral("notlar.txt"),
                                yedek::BackupName::forTime(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)))};
        for (const QString& n : there)
            touch(folder + u'/' + n);

        yedek::BackupOptions options;
        options.folder = folder;
        options.lockWaitSeconds = 0;
        options.database.path = database == u"missing" ? home.filePath(QStringLiteral("yok.gdb")) : db.path();
        if (database == u"junk")
            touch(db.path(), QByteArray(16384, 'z'));
        if (gbak == "-") {
            options.gbak = tools.filePath(QStringLiteral("yok/gbak"));
        } else if (!gbak.isEmpty()) {
            options.gbak = tools.filePath(QStringLiteral("gbak"));
            QVERIFY(writeScript(options.gbak, gbak));
        }

        const yedek::BackupResult r = yedek::Backup(options).run();
        QVERIFY(!r.ok);
        QVERIFY2(r.message.startsWith(QStringLiteral("Yedek alınamadı!\n")), qPrintable(r.message));
        QVERIFY2(r.message.contains(says), qPrintable(r.message));
        QCOMPARE(r.file, QString());
        QCOMPARE(entries(folder), there);
    }

    // Each step is said in Turkish, in order, with "İptal" offered; a backup
    // started while one runs is refused without touching anything.
    void stepsSaid()
    {
        testsupport::TempDatabase db;
        addProducts(db.connection(), 5);
        db.connection().detach();
        QTemporaryDir home;
        yedek::BackupOptions options;
        options.database.path = db.path();
        options.folder = home.filePath(QStringLiteral("yedek"));
        ui::RecordedProgress progress;
        yedek::BackupResult second;
        progress.duringAction([&] { second = yedek::Backup(options).run(progress); });
        const yedek::BackupResult r = yedek::Backup(options).run(progress);
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(progress.texts(), (QStringList{"Veritabanının yedeği alınıyor", "Yedek deneniyor: geri yükleniyor",
                                                "Yedek deneniyor: tablolar sayılıyor", "Eski yedekler siliniyor"}));
        QCOMPARE(progress.reports().first().cancel, ui::Cancel::Allowed);
        QCOMPARE(progress.reports().first().maximum, 4);
        QCOMPARE(progress.values(QStringLiteral("Eski yedekler siliniyor")).first(), 3);
        QCOMPARE(progress.reports().last().kind, ui::RecordedProgress::Report::End);
        QCOMPARE(progress.refused(), 1);
        QVERIFY(!second.ok);
        QVERIFY(second.cancelled);
        QCOMPARE(second.message, QStringLiteral("Bir yedekleme sürüyor: ikincisi başlatılmadı."));
        QCOMPARE(yedek::BackupName::listed(options.folder), QStringList{QFileInfo(r.file).fileName()});
    }

    // "İptal" while gbak writes (a stand-in that takes its time) or while the
    // backup is tried: gbak is stopped, nothing of the backup is left, the
    // backups there stay.
    void stoppedLeavesNothing_data()
    {
        QTest::addColumn<QByteArray>("gbak");
        QTest::newRow("while it writes")
            << QByteArray("for last; do :; done\necho half > \"$last\"\necho $$ > \"$GBAK_PID.t\"\nmv \"$GBAK_PID.t\" \"$GBAK_PID\"\nexec sleep 60\n");
        QTest::newRow("while it restores")
            << QByteArray("for last; do :; done\nif [ \"$1\" = -b ]; then exec gbak \"$@\"; fi\n"
                          "echo half > \"$last\"\necho $$ > \"$GBAK_PID.t\"\nmv \"$GBAK_PID.t\" \"$GBAK_PID\"\nexec sleep 60\n");
    }
    void stoppedLeavesNothing()
    {
        QFETCH(QByteArray, gbak);
        testsupport::TempDatabase db;
        addProducts(db.connection(), 3);
        db.connection().detach();
        QTemporaryDir home;
        QTemporaryDir tools;
        const QString folder = home.filePath(QStringLiteral("yedek"));
        QVERIFY(QDir().mkpath(folder));
        const QStringList there{yedek::BackupName::forTime(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)))};
        touch(folder + u'/' + there[0]);
        const QString pidFile = tools.filePath(QStringLiteral("pid"));
        qputenv("GBAK_PID", QFile::encodeName(pidFile));
        yedek::BackupOptions options;
        options.database.path = db.path();
        options.folder = folder;
        options.gbak = tools.filePath(QStringLiteral("gbak"));
        QVERIFY(writeScript(options.gbak, gbak));

        // "İptal" at the first step after the stand-in is at work.
        struct Canceller : ui::RecordedProgress {
            QString pidFile;
            bool update(const QString& text, int value, int maximum) override
            {
                return ui::RecordedProgress::update(text, value, maximum) && !QFileInfo::exists(pidFile);
            }
        } canceller;
        canceller.pidFile = pidFile;
        const yedek::BackupResult r = yedek::Backup(options).run(canceller);
        qunsetenv("GBAK_PID");
        QVERIFY(!r.ok);
        QVERIFY(r.cancelled);
        QCOMPARE(r.message, QStringLiteral("Yedekleme iptal edildi: yedek alınmadı."));
        QCOMPARE(entries(folder), there); // no part, no restored copy
        QFile f(pidFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray standIn = f.readAll().trimmed();
        QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/") + QString::fromLatin1(standIn))); // gbak stopped
    }

    // For scripts: a failure is exit code 1 with the Turkish message on
    // stderr; a wrong option is exit code 2.
    void programExitCodes()
    {
        QTemporaryDir home;
        const Run missing = runProgram({QStringLiteral("--quiet"), QStringLiteral("--home"), home.path(),
                                        QStringLiteral("--database"), home.filePath(QStringLiteral("yok.gdb"))});
        QCOMPARE(missing.exitCode, 1);
        QCOMPARE(missing.out, QString());
        QVERIFY2(missing.err.startsWith(QStringLiteral("Yedek alınamadı!\nYedeklenecek veritabanı bulunamadı:")),
                 qPrintable(missing.err));
        QVERIFY(entries(home.filePath(QStringLiteral("yedek"))).isEmpty());

        QCOMPARE(runProgram({QStringLiteral("--quiet"), QStringLiteral("--sil")}).exitCode, 2);
    }
};

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
