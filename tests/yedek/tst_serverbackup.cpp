// ctest-label: server
// rozezo-yedek on a database of the server while a till stays attached: the
// backup is read through the server into the local folder, the password
// reaches gbak in a private file that is gone afterwards, never on its
// command line, and the backup restores to the same rows.

#include "Backup.h"
#include "BackupFixture.h"
#include "PrivateServer.h"
#include "TempDatabase.h"

#include "core/Schema.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace yedektest;

class TestServerBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void backupThroughTheServer()
    {
        testsupport::prepareEmbeddedEngine(); // the proving restore is local
        QString why;
        const fb::ConnectParams params = testsupport::sharedServerDatabase(QStringLiteral("yedek"), &why);
        if (params.path.isEmpty())
            QFAIL(qPrintable(why));
        fb::Connection till;
        till.create(params);
        core::createSchema(till);
        addProducts(till, 25);
        const QStringList before = products(till);

        // gbak itself, behind a script that writes down the arguments it got
        // and what the password file held while it ran.
        QTemporaryDir tools;
        const QString log = tools.filePath(QStringLiteral("args.log"));
        const QString wrapper = tools.filePath(QStringLiteral("gbak"));
        QVERIFY(writeScript(wrapper, QStringLiteral("printf '%s\\n' \"$@\" >> '%1'\n"
                                                    "prev=; for a; do [ \"$prev\" = -fetch_password ] && "
                                                    "cp \"$a\" '%1.fetched'; prev=$a; done\n"
                                                    "exec '%2' \"$@\"\n")
                                         .arg(log, yedek::findGbak())
                                         .toUtf8()));

        QTemporaryDir home;
        yedek::BackupOptions options;
        options.database = params;
        options.folder = home.filePath(QStringLiteral("yedek"));
        options.gbak = wrapper;
        const yedek::BackupResult r = yedek::Backup(options).run();
        QVERIFY2(r.ok, qPrintable(r.message));
        QVERIFY(QFileInfo(r.file).isFile());
        QCOMPARE(QFileInfo(r.file).absolutePath(), options.folder);
        QCOMPARE(r.counts.first(), (QPair<QString, qint64>(QStringLiteral("STOK"), 25)));

        QFile args(log);
        QVERIFY(args.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(args.readAll()).split(u'\n');
        QVERIFY2(!lines.contains(params.password), "the password was on gbak's command line");
        QVERIFY(lines.contains(params.path));
        const int fetch = lines.indexOf(QStringLiteral("-fetch_password"));
        QVERIFY(fetch >= 0);
        QFile fetched(log + QStringLiteral(".fetched"));
        QVERIFY(fetched.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(fetched.readAll()), params.password);
        QVERIFY2(!QFileInfo::exists(lines.at(fetch + 1)), "the password file was left behind");

        QString restoreFailed;
        const QStringList restored = productsRestoredByHand(r.file, &restoreFailed);
        QVERIFY2(restoreFailed.isEmpty(), qPrintable(restoreFailed));
        QCOMPARE(restored, before);
        till.drop();
    }

    // A wrong password is refused by the server: reported, nothing kept.
    void wrongPassword()
    {
        QString why;
        fb::ConnectParams params = testsupport::sharedServerDatabase(QStringLiteral("yedek"), &why);
        if (params.path.isEmpty())
            QFAIL(qPrintable(why));
        fb::Connection till;
        till.create(params);
        QTemporaryDir home;
        yedek::BackupOptions options;
        options.database = params;
        options.database.password = QStringLiteral("yanlış");
        options.folder = home.filePath(QStringLiteral("yedek"));
        const yedek::BackupResult r = yedek::Backup(options).run();
        QVERIFY(!r.ok);
        QVERIFY2(r.message.startsWith(QStringLiteral("Yedek alınamadı!\nVeritabanının yedeği alınamadı.")),
                 qPrintable(r.message));
        QVERIFY(entries(options.folder).isEmpty());
        till.drop();
    }
};

QTEST_GUILESS_MAIN(TestServerBackup)
#include "tst_serverbackup.moc"
