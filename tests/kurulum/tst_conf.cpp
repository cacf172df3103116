// ctest-label: unit
// The set-up's edits of firebird.conf (a key's active line set or commented
// out, the rest of the file kept), and the responder's answer to a till.

#include "Discovery.h"
#include "FirebirdServer.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The lines of Debian's firebird.conf that the set-up touches, as shipped.
const QString kDebian = QStringLiteral("# Firebird configuration\n"
                                       "#RemoteServicePort = 3050\n"
                                       "#RemoteBindAddress =\n"
                                       "RemoteBindAddress = localhost\n"
                                       "UdfAccess = None\n");

} // namespace

// The functions under test are called directly here, with no server, socket or window. The edits
// run once for each row of edits_data, and the other two tests write their files into a temporary
// folder of their own. No test builds on another's result, so each can be run alone.
class ConfTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void edits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // empty: commented out
        QTest::addColumn<QString>("expected");
        // Each row's expected text is the whole file, so a change to a neighbouring line fails as
        // well. The searched text starts with the line break, so that the replacement meets the
        // active line alone.
        QTest::newRow("the network let in") << kDebian << "RemoteBindAddress" << ""
                                             << QString(kDebian).replace(QStringLiteral("\nRemoteBindAddress = localhost"),
                                                                         QStringLiteral("\n#RemoteBindAddress = localhost"));
        QTest::newRow("one address") << kDebian << "RemoteBindAddress" << "192.168.1.7"
                                     << QString(kDebian).replace(QStringLiteral("= localhost"), QStringLiteral("= 192.168.1.7"));
        // The new line belongs directly below the commented default. At the end of the file it
        // would come after UdfAccess and fail the comparison.
        QTest::newRow("a port after its commented default")
            << kDebian << "RemoteServicePort" << "3060"
            << QString(kDebian).replace(QStringLiteral("#RemoteServicePort = 3050\n"),
                                        QStringLiteral("#RemoteServicePort = 3050\nRemoteServicePort = 3060\n"));
        // The spacing around the equals sign varies on purpose: both forms count as active lines,
        // and the one left is written with a space on each side.
        QTest::newRow("two active lines become one") << "A = 1\nRemoteServicePort=1\nRemoteServicePort = 2\n"
                                                     << "RemoteServicePort" << "3"
                                                     << "A = 1\nRemoteServicePort = 3\n";
        // The text has no final line break. One must be put in before the new line, or the two
        // would run together.
        QTest::newRow("a key nowhere: at the end") << "A = 1" << "RemoteServicePort" << "3050"
                                                   << "A = 1\nRemoteServicePort = 3050\n";
        // The key is matched whatever its case, and the line keeps its own spelling when it is
        // commented out.
        QTest::newRow("letter case of the key") << "remotebindaddress = localhost\n" << "RemoteBindAddress" << ""
                                                << "#remotebindaddress = localhost\n";
    }

    void edits()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        const QString once = value.isEmpty() ? kurulum::conf::withoutValue(text, key) : kurulum::conf::withValue(text, key, value);
        QCOMPARE(once, expected);
        // Starts as true, so the rows with an empty value show that value() itself sets it to
        // false.
        bool found = true;
        QCOMPARE(kurulum::conf::value(once, key, &found), value);
        QCOMPARE(found, !value.isEmpty());
        // Again: nothing more changes.
        QCOMPARE(value.isEmpty() ? kurulum::conf::withoutValue(once, key) : kurulum::conf::withValue(once, key, value), once);
    }

    void responderAnswersOnlyItsQuestion()
    {
        QTemporaryDir dir;
        const QString info = dir.filePath(QStringLiteral("sunucu.ini"));
        QVERIFY(kurulum::answerFor("ROZEZO-SUNUCU?", info).isEmpty()); // no info file yet: silence
        QFile f(info);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[sunucu]\nad=DUKKAN\nport=3060\nyol=/srv/rozezo/Kervana.gdb\n");
        f.close();
        // The question counts with a line break after it too. The answer is a heading line and
        // then the file's lines without the section name.
        QCOMPARE(kurulum::answerFor("ROZEZO-SUNUCU?\n", info),
                 QByteArray("ROZEZO-SUNUCU 1\nad=DUKKAN\nport=3060\nyol=/srv/rozezo/Kervana.gdb\n"));
        // Nothing at all, the mere beginning of the question, another protocol's request and an
        // overlong datagram all get the empty answer.
        for (const QByteArray& other : {QByteArray(), QByteArray("ROZEZO"), QByteArray("GET / HTTP/1.0"), QByteArray(4000, 'x')})
            QVERIFY(kurulum::answerFor(other, info).isEmpty());
    }

    void passwordFileInDebiansForm()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("SYSDBA.password"));
        QFile debian(path);
        QVERIFY(debian.open(QIODevice::WriteOnly));
        debian.write("# Password for firebird SYSDBA user\nISC_USER=sysdba\nISC_PASSWORD=\"debians\"\n");
        debian.close();
        // Starts as true, so the check below proves that reading Debian's file clears it. After
        // writePasswordFile the same flag has to come back as true.
        bool ours = true;
        QCOMPARE(kurulum::readPasswordFile(path, &ours), QStringLiteral("debians"));
        QVERIFY(!ours);
        kurulum::writePasswordFile(path, QStringLiteral("K7X3"));
        QCOMPARE(kurulum::readPasswordFile(path, &ours), QStringLiteral("K7X3"));
        QVERIFY(ours);
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // The mask joins all six group and other bits, so a single one left set fails. The file
        // existed before the write, so overwriting has to end in closed permissions too.
        QVERIFY(!(QFile::permissions(path) & others));
        QVERIFY(QFile::permissions(path) & QFileDevice::ReadOwner);
    }
};

QTEST_GUILESS_MAIN(ConfTest)
#include "tst_conf.moc"
