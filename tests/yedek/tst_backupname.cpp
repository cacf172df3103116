// ctest-label: unit
// Backup file names: the date and time in the name, a number for a second
// backup within one second, and the order the newest 30 are chosen by.

#include "Backup.h"

#include <QTemporaryDir>
#include <QTest>

using yedek::BackupName;

// Works without a database: names() checks parse() and forTime() on strings alone, once for each
// row of names_data(), and listedOldestFirst() needs only empty files in a temporary folder.
class TestBackupName : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isBackup");
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<int>("sequence");
        // Hour, minute and second are single digits so that the padding is tested too: 9:05:07 has
        // to appear as 09-05-07.
        const QDateTime t(QDate(2026, 12, 21), QTime(9, 5, 7));
        QTest::newRow("first of a second") << "yedek-2026-12-21_09-05-07.fbk" << true << t << 1;
        QTest::newRow("second of a second") << "yedek-2026-12-21_09-05-07-2.fbk" << true << t << 2;
        // The first backup of a second carries no number, so "-1" is refused; otherwise two names
        // would stand for the same time and sequence.
        QTest::newRow("first numbered") << "yedek-2026-12-21_09-05-07-1.fbk" << false << QDateTime() << 0;
        QTest::newRow("no such month") << "yedek-2026-13-21_09-05-07.fbk" << false << QDateTime() << 0;
        QTest::newRow("another extension") << "yedek-2026-12-21_09-05-07.fbk.part" << false << QDateTime() << 0;
        QTest::newRow("hidden part") << ".yedek-2026-12-21_09-05-07.fbk.part" << false << QDateTime() << 0;
        QTest::newRow("a shop's own copy") << "yedek-eski.fbk" << false << QDateTime() << 0;
        QTest::newRow("other case") << "YEDEK-2026-12-21_09-05-07.FBK" << false << QDateTime() << 0;
    }

    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, isBackup);
        QFETCH(QDateTime, time);
        QFETCH(int, sequence);
        QDateTime gotTime;
        int gotSequence = 0;
        QCOMPARE(BackupName::parse(name, &gotTime, &gotSequence), isBackup);
        // For a refused name only the return value counts; the time and sequence in those rows are
        // fillers.
        if (!isBackup)
            return;
        QCOMPARE(gotTime, time);
        QCOMPARE(gotSequence, sequence);
        // The way back: the time and number read from a name must build exactly that name again.
        QCOMPARE(BackupName::forTime(time, sequence), name);
    }

    // By time, then by number: "…07-2.fbk" sorts before "…07.fbk" as text but is the later one.
    void listedOldestFirst()
    {
        QTemporaryDir dir;
        // Out of order on purpose. The pair 2 and 10 needs the number compared as a number, since
        // "-10" sorts before "-2" as text.
        const QStringList names{"yedek-2026-12-21_09-05-07-2.fbk", "yedek-2025-01-31_23-59-59.fbk",
                                "yedek-2026-12-21_09-05-07-10.fbk", "yedek-2026-12-21_09-05-07.fbk", "notlar.txt"};
        for (const QString& n : names) {
            QFile f(dir.filePath(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(BackupName::listed(dir.path()),
                 (QStringList{"yedek-2025-01-31_23-59-59.fbk", "yedek-2026-12-21_09-05-07.fbk",
                              "yedek-2026-12-21_09-05-07-2.fbk", "yedek-2026-12-21_09-05-07-10.fbk"}));
    }
};

QTEST_GUILESS_MAIN(TestBackupName)
#include "tst_backupname.moc"
