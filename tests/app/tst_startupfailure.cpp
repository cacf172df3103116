// ctest-label: server
// The program as a process (offscreen, its messages echoed to stderr and
// dismissed) on a database it cannot attach: the installer message, and
// below it why in Turkish (the password refused by the private server, that
// server stopped, the file missing or no database file, no database engine).
// The installer (a stand-in) is started only where no engine is there; a
// missing installer is said with its path.

#include "core/Settings.h"
#include "StandIn.h"
#include "PrivateServer.h"
#include "TempDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <memory>

namespace {

constexpr int kPatience = 60000; // ms the program may take to end on a loaded machine

// As echoed: the "\r" of the message is a line break.
const QString kNoDatabase = QStringLiteral("BİLGİSAYARINIZA ÖNCE FİREBİRD VERİ TABANI KURULACAK !!\n"
                                           "VERİTABANI KURULDUKTAN SONRA ROZEZO PROGRAMINI TEKRAR ÇALIŞTIRIN !!");

QString binary(const QString& name)
{
    const QString build = qEnvironmentVariable("ROZEZO_BUILD_DIR");
    const QString bin = build.isEmpty() ? QCoreApplication::applicationDirPath() : build + QStringLiteral("/bin");
    return QDir(bin).filePath(name);
}

// A Firebird folder whose firebird.conf offers only the given providers: a
// computer without the engine that opens local files.
QString engineless(const QString& folder, const QString& providers)
{
    QDir().mkpath(folder);
    QFile conf(QDir(folder).filePath(QStringLiteral("firebird.conf")));
    if (conf.open(QIODevice::WriteOnly))
        conf.write(QStringLiteral("Providers = %1\n").arg(providers).toUtf8());
    return folder;
}

struct Run {
    int exitCode = -1;
    QString errors;
};

// Starts the program on home (its rozezo.ini written before) and waits for its end.
Run runProgram(const QString& home, const QString& firebird = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ROZEZO_ECHO_MESSAGES"), QStringLiteral("dismiss"));
    env.insert(QStringLiteral("ROZEZO_INSTANCE_NAME"),
               QStringLiteral("RozezoTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    env.remove(QStringLiteral("ROZEZO_HOME"));
    env.remove(QStringLiteral("FIREBIRD_LOCK"));
    if (!firebird.isEmpty())
        env.insert(QStringLiteral("FIREBIRD"), firebird);
    process.setProcessEnvironment(env);
    process.start(binary(QStringLiteral("rozezo")), {QStringLiteral("--home"), home});
    Run r;
    if (!process.waitForFinished(kPatience)) {
        process.kill();
        process.waitForFinished(kPatience);
        r.errors = QStringLiteral("the program did not end");
        return r;
    }
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.errors = QString::fromUtf8(process.readAllStandardError());
    return r;
}

} // namespace

class StartupFailureTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        server_ = std::make_unique<testsupport::PrivateServer>(QStringLiteral("fbserver-startupfailure"), 3900);
        QVERIFY2(server_->isUp(), qPrintable(server_->why()));
        // A database of the server that the refused and the stopped cases point at.
        served_ = server_->database(
            QStringLiteral("rozezo-%1.fdb").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        fb::Connection c;
        c.create(served_);
        c.detach();
    }
    void cleanupTestCase()
    {
        if (server_ && server_->isUp()) {
            try {
                fb::Connection c;
                c.attach(served_);
                c.drop();
            } catch (const fb::Error&) {
                // The server's folder is the test's own; a file left there is no harm.
            }
        }
        server_.reset();
    }

    void reasonBelowTheMessage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("installerRuns");
        QTest::newRow("password refused") << QStringLiteral("wrong password")
                                          << QStringLiteral("Sebep: veritabanı kullanıcı adını ya da parolasını kabul "
                                                            "etmedi (kullanıcı SYSDBA).")
                                          << false;
        QTest::newRow("server stopped") << QStringLiteral("stopped server")
                                        << QStringLiteral("Sebep: %1 adresindeki veritabanı sunucusu cevap vermiyor.")
                                        << false;
        QTest::newRow("file missing") << QStringLiteral("missing file")
                                      << QStringLiteral("Sebep: veritabanı dosyası bulunamadı: %1") << false;
        QTest::newRow("no database file") << QStringLiteral("junk file")
                                          << QStringLiteral("Sebep: dosya okunamıyor, bir veritabanı dosyası değil ya "
                                                            "da bozuk: %1")
                                          << false;
        QTest::newRow("no engine") << QStringLiteral("no engine")
                                   << QStringLiteral("Sebep: bu bilgisayarda veritabanı motoru (Firebird) yok.") << true;
        QTest::newRow("no engine, only the loopback to a server") << QStringLiteral("no engine, loopback")
                                   << QStringLiteral("Sebep: bu bilgisayarda veritabanı motoru (Firebird) yok.") << true;
    }

    void reasonBelowTheMessage()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QFETCH(bool, installerRuns);
        QTemporaryDir home;
        testsupport::TempDatabase local; // a real database file, for the engineless cases
        const testsupport::StandIn installer(QDir(home.path()).filePath(QStringLiteral("kurulum/fbcl")));
        QString path;
        QString firebird;
        {
            core::Settings settings(home.path());
            settings.setProgramPath(QStringLiteral("serverInstaller"), installer.path());
            settings.setDbPassword(server_->password());
            if (kind == u"wrong password") {
                path = served_.path;
                settings.setDbPassword(server_->password() + QStringLiteral("-yanlış"));
            } else if (kind == u"stopped server") {
                path = served_.path;
                QVERIFY2(server_->stop(), qPrintable(server_->why()));
                reason = reason.arg(path.left(path.indexOf(u':')));
            } else if (kind == u"missing file") {
                path = QDir(home.path()).filePath(QStringLiteral("yok/Kervana.gdb"));
            } else if (kind == u"junk file") {
                path = QDir(home.path()).filePath(QStringLiteral("Kervana.gdb"));
                QFile junk(path);
                QVERIFY(junk.open(QIODevice::WriteOnly));
                junk.write(QByteArray(64 * 1024, 'x'));
            } else {
                path = local.path();
                firebird = engineless(QDir(home.path()).filePath(QStringLiteral("firebird")),
                                      kind.contains(u"loopback") ? QStringLiteral("Remote, Loopback")
                                                                 : QStringLiteral("Remote"));
            }
            if (reason.contains(u"%1"))
                reason = reason.arg(QDir::toNativeSeparators(path));
            settings.setDefaultDatabasePath(path);
        }
        const Run run = runProgram(home.path(), firebird);
        if (kind == u"stopped server")
            QVERIFY2(server_->restart(), qPrintable(server_->why()));

        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(QStringLiteral("rozezo: ") + kNoDatabase + QStringLiteral("\n\n") + reason),
                 qPrintable(run.errors));
        if (installerRuns)
            QVERIFY(installer.waitUntilRan()); // started detached: it may run a moment later
        else
            QVERIFY(!installer.ran());
        QVERIFY2(!run.errors.contains(QStringLiteral("bulunamadı, açılamadı")), qPrintable(run.errors));
    }

    // No engine and no installer at its path: said, with where it was looked for.
    void missingInstallerIsSaid()
    {
        QTemporaryDir home;
        testsupport::TempDatabase local;
        const QString installer = QDir(home.path()).filePath(QStringLiteral("kurulum/fbcl"));
        {
            core::Settings settings(home.path());
            settings.setProgramPath(QStringLiteral("serverInstaller"), installer);
            settings.setDefaultDatabasePath(local.path());
        }
        const Run run = runProgram(home.path(), engineless(QDir(home.path()).filePath(QStringLiteral("firebird")),
                                                           QStringLiteral("Remote")));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(QStringLiteral("motoru (Firebird) yok.\n\n"
                                                    "Firebird veritabanı kurulum programı bulunamadı, açılamadı.\n"
                                                    "Aranan yer: ") + installer),
                 qPrintable(run.errors));
    }

private:
    std::unique_ptr<testsupport::PrivateServer> server_;
    fb::ConnectParams served_;
};

QTEST_MAIN(StartupFailureTest)
#include "tst_startupfailure.moc"
