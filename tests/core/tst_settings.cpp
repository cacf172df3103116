// ctest-label: unit
// The home folder, rozezo.ini and the settable clock.

#include "core/Clock.h"
#include "core/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

using core::Clock;
using core::Settings;

namespace {

// The bits that a mode of 0600 sets for the owner. ownerOnly() needs both of them.
constexpr QFileDevice::Permissions kOwnerReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kGroupOrOther = QFileDevice::ReadGroup | QFileDevice::WriteGroup
    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// Masks are used rather than an equality test because on Unix QFile::permissions() also reports
// the current user's rights as separate bits. 0600 passes, 0644 fails on the group's read bit and
// 0700 on the owner's execute bit. A file that does not exist has no bits set, so it fails too.
bool ownerOnly(const QString& path)
{
    const QFileDevice::Permissions p = QFile::permissions(path);
    return (p & kOwnerReadWrite) == kOwnerReadWrite && !(p & kGroupOrOther) && !(p & QFileDevice::ExeOwner);
}

// Sets or unsets an environment variable and puts it back when it goes.
class EnvGuard {
public:
    // Takes the old state before a test changes anything. The name is kept as a pointer, not
    // copied, so it must outlive the guard; the string literals passed here do.
    explicit EnvGuard(const char* name)
        : name_(name)
        , had_(qEnvironmentVariableIsSet(name))
        , old_(qgetenv(name))
    {
    }
    ~EnvGuard()
    {
        // qgetenv() returns an empty array both for an unset variable and for an empty one, so
        // had_ decides whether the variable is put back or removed.
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    // A null string removes the variable, while an empty one that is not null is passed on as an
    // empty value. resolveHome() has a row for each case.
    void set(const QString& value)
    {
        if (value.isNull())
            qunsetenv(name_);
        else
            qputenv(name_, value.toUtf8());
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

} // namespace

// Runs Settings against temporary home folders and checks the values it returns, the files and
// folders it makes and the environment it leaves. The file tests write through one Settings
// object, let it go, and read back through a new one or a bare QSettings, so that the ini on disk
// is what gets tested. Every test that needs a home makes its own QTemporaryDir, and EnvGuard
// restores the variables that belong to the whole process. The last test drives Clock, which is
// also shared by the process and so is reset at its end.
class TestSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An @ in args and env stands for the temporary folder, which is not known until the row runs.
    // "@/env/x" becomes <tmp>/env/x and is expected back as "env/x" under the same folder.
    void resolveHome_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("env");      // ROZEZO_HOME; null: unset
        QTest::addColumn<QString>("expected"); // under the temporary folder

        QTest::newRow("--home beats ROZEZO_HOME")
            << QStringList{"rozezo", "--home", "@/arg/home"} << "@/env" << "arg/home";
        QTest::newRow("--home=DIR") << QStringList{"rozezo", "--home=@/eq"} << "@/env" << "eq";
        QTest::newRow("ROZEZO_HOME beats ~") << QStringList{"rozezo"} << "@/env/x" << "env/x";
        // The empty string here is not null, so the variable is set with no value; the next row
        // passes QString() and has it unset. Both must fall through to the folder under HOME.
        QTest::newRow("empty ROZEZO_HOME is ignored") << QStringList{"rozezo"} << "" << "user/Rozezo";
        QTest::newRow("~/Rozezo") << QStringList{"rozezo"} << QString() << "user/Rozezo";
        // With no argument after --home there is nothing to take, and the search goes on as if the
        // option were absent.
        QTest::newRow("--home without a folder") << QStringList{"rozezo", "--home"} << QString() << "user/Rozezo";
    }

    void resolveHome()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, env);
        QFETCH(QString, expected);

        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        for (QString& a : args)
            a.replace(u'@', tmp.path());
        // The guards are declared after tmp, so they go first: the variables are restored before
        // the folder they point into is deleted.
        EnvGuard rozezoHome("ROZEZO_HOME");
        EnvGuard home("HOME");
        rozezoHome.set(env.isNull() ? env : QString(env).replace(u'@', tmp.path()));
        // HOME is moved into the temporary folder as well, or the rows that fall back to ~ would
        // create Rozezo in the real home of whoever runs the test.
        home.set(tmp.filePath("user"));

        const QString resolved = Settings::resolveHome(args);
        QCOMPARE(resolved, tmp.filePath(expected));
        // The test creates none of these folders, so this shows that resolveHome() makes the one
        // it returns, with its parents, as in arg/home.
        QVERIFY(QFileInfo(resolved).isDir());
    }

    void defaultsInAFreshHome()
    {
        QTemporaryDir tmp;
        const QString home = tmp.filePath("home"); // missing: created
        {
            Settings s(home);
            QCOMPARE(s.home(), home);
            QCOMPARE(s.iniPath(), home + "/rozezo.ini");
            QCOMPARE(s.dbUser(), QStringLiteral("SYSDBA"));
            QCOMPARE(s.dbPassword(), QString());
            QCOMPARE(s.defaultDatabasePath(), home + "/Kervana.gdb");
            QCOMPARE(s.locale(), QLocale(QLocale::Turkish, QLocale::Turkey));
            // The till is known by its host name until it is given a name of its own.
            QCOMPARE(s.till(), QSysInfo::machineHostName().isEmpty() ? QStringLiteral("KASA")
                                                                     : QSysInfo::machineHostName().left(40));
            QCOMPARE(s.homeFile("resim/resim.bmp"), home + "/resim/resim.bmp");
            QCOMPARE(s.pictureFolder(), home + "/resim");
            QCOMPARE(s.programPath("backup"), QCoreApplication::applicationDirPath() + "/rozezo-yedek");
            QCOMPARE(s.programPath("labels"), QCoreApplication::applicationDirPath() + "/rozezo-etiket");
            QCOMPARE(s.programPath("camera"), QCoreApplication::applicationDirPath() + "/rozezo-kamera");
            QCOMPARE(s.programPath("serverInstaller"), home + "/fbcl");
            // A name without a default of its own falls back to bin/<name> under the home folder.
            QCOMPARE(s.programPath("other"), home + "/bin/other");
        }
        // Every key is in the new file, the password empty, for an installer to fill in.
        QVERIFY(ownerOnly(home + "/rozezo.ini"));
        // Read with a bare QSettings, so that defaults supplied by Settings cannot hide a key
        // missing from the file.
        QSettings ini(home + "/rozezo.ini", QSettings::IniFormat);
        QCOMPARE(ini.value("database/user").toString(), QStringLiteral("SYSDBA"));
        // contains() is needed besides the comparison below, because a missing key also reads as
        // an empty string.
        QVERIFY(ini.contains("database/password"));
        QCOMPARE(ini.value("database/password").toString(), QString());
        QCOMPARE(ini.value("database/path").toString(), home + "/Kervana.gdb");
        QCOMPARE(ini.value("program/locale").toString(), QStringLiteral("tr_TR"));
        QVERIFY(ini.contains("program/till"));
        // The file keeps the till empty although till() returned a name above: that default is
        // worked out on reading and not written down.
        QCOMPARE(ini.value("program/till").toString(), QString());
        QCOMPARE(ini.value("program/pictures").toString(), home + "/resim");
        for (const char* name : {"assistant", "serverInstaller"}) {
            const QString path = ini.value(QStringLiteral("programs/") + name).toString();
            // The slash keeps a neighbour such as <home>2 from passing as a path inside the home
            // folder.
            QVERIFY2(path.startsWith(home + "/"), name);
        }
        QCOMPARE(ini.value("programs/backup").toString(), QCoreApplication::applicationDirPath() + "/rozezo-yedek");
        QCOMPARE(ini.value("programs/labels").toString(), QCoreApplication::applicationDirPath() + "/rozezo-etiket");
        QCOMPARE(ini.value("programs/camera").toString(), QCoreApplication::applicationDirPath() + "/rozezo-kamera");
    }

    // The set-up and camera programs read the locale of a home that may not be there yet.
    void localeOfAMissingHome()
    {
        QTemporaryDir tmp;
        const QString home = tmp.filePath("home");
        QCOMPARE(Settings::localeIn(home), QLocale(QLocale::Turkish, QLocale::Turkey));
        // Asking for the locale must not create the home folder, unlike constructing a Settings on
        // it.
        QVERIFY(!QFileInfo::exists(home));
    }

    void valuesReadBackAfterWriting()
    {
        QTemporaryDir tmp;
        // Characters that mean something in an ini file: a semicolon starts a comment, a comma
        // splits a list, and quotes and the equals sign belong to the syntax.
        const QString password = QStringLiteral("gü;z=li, \"parola\" #1");
        {
            Settings s(tmp.path());
            s.setDbUser("KASA");
            s.setDbPassword(password);
            s.setDefaultDatabasePath("192.168.1.7/3050:/srv/market/kervana.gdb");
            s.setLocale(QLocale::c());
            s.setTill(QStringLiteral("KASA-2 (kasap)"));
            s.setProgramPath("labels", "/opt/etiket/etiket");
            s.setPictureFolder(QStringLiteral("/media/usb/resimler"));
            s.sync();
            // Checked after sync() has written the values, so the narrow mode has to survive a
            // rewrite and not just the creation of the file.
            QVERIFY(ownerOnly(s.iniPath()));
        }
        const Settings again(tmp.path());
        QCOMPARE(again.dbUser(), QStringLiteral("KASA"));
        QCOMPARE(again.dbPassword(), password);
        QCOMPARE(again.defaultDatabasePath(), QStringLiteral("192.168.1.7/3050:/srv/market/kervana.gdb"));
        QCOMPARE(again.locale(), QLocale::c());
        QCOMPARE(again.till(), QStringLiteral("KASA-2 (kasap)"));
        QCOMPARE(again.programPath("labels"), QStringLiteral("/opt/etiket/etiket"));
        QCOMPARE(again.pictureFolder(), QStringLiteral("/media/usb/resimler"));
        // A key that was not set keeps its default when others in the same group change.
        QCOMPARE(again.programPath("camera"), QCoreApplication::applicationDirPath() + "/rozezo-kamera");
    }

    // A file an installer or a person wrote, with too open a mode and unquoted values.
    void handWrittenFile()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath("rozezo.ini");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[database]\nuser=\npassword=gizli,parola\npath=/data/dükkan.gdb\n"
                    "[program]\nlocale=C\n[programs]\nbackup=/usr/bin/yedekle\n");
        }
        QVERIFY(QFile::setPermissions(path, kOwnerReadWrite | QFileDevice::ReadGroup | QFileDevice::ReadOther));

        Settings s(tmp.path());
        // Nothing has been set yet, so opening the Settings is enough to turn the 0644 given above
        // into 0600.
        QVERIFY(ownerOnly(path));
        QCOMPARE(s.dbUser(), QStringLiteral("SYSDBA")); // empty counts as the default
        // QSettings splits an unquoted value at its comma into the list "gizli", "parola".
        // dbPassword() has to give it back as one text with the comma in place.
        QCOMPARE(s.dbPassword(), QStringLiteral("gizli,parola"));
        QCOMPARE(s.defaultDatabasePath(), QStringLiteral("/data/dükkan.gdb"));
        QCOMPARE(s.locale(), QLocale::c());
        QCOMPARE(Settings::localeIn(tmp.path()), QLocale::c()); // as the set-up and camera programs read it
        QCOMPARE(s.programPath("backup"), QStringLiteral("/usr/bin/yedekle"));
        QCOMPARE(s.programPath("assistant"), tmp.path() + "/zerbin/Asistan/asistan");
    }

    // An ini written when the backup, label and camera programs defaulted to a place
    // under the home folder starts the program beside this one, unless the shop
    // put a program there; another program of the shop's is kept.
    void programOfAnEarlierIni_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("earlier"); // under the home folder
        QTest::addColumn<QString>("beside");
        QTest::newRow("backup") << "backup" << "otoyedek/otoyedek" << "rozezo-yedek";
        QTest::newRow("labels") << "labels" << "Barkod/tarvo/barkod1" << "rozezo-etiket";
        QTest::newRow("camera") << "camera" << "kameraky/kamera" << "rozezo-kamera";
    }

    // Three states of one key: the earlier default with no file there gives the program beside
    // this one, the same path with a file gives that path, and any other path is returned whether
    // a file exists or not.
    void programOfAnEarlierIni()
    {
        QFETCH(QString, name);
        QFETCH(QString, earlier);
        QFETCH(QString, beside);
        QTemporaryDir tmp;
        const QString earlierPath = tmp.filePath(earlier);
        {
            Settings s(tmp.path());
            s.setProgramPath(name, earlierPath);
        }
        QCOMPARE(Settings(tmp.path()).programPath(name), QCoreApplication::applicationDirPath() + u'/' + beside);

        // QFile::open() does not create missing folders, so the parent is made first.
        QVERIFY(QDir().mkpath(QFileInfo(earlierPath).absolutePath()));
        QFile own(earlierPath);
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.close();
        // The file is empty and was not made executable, so its existence alone decides.
        QCOMPARE(Settings(tmp.path()).programPath(name), earlierPath);

        // A program of the shop's own elsewhere, installed or not, is its choice.
        const QString elsewhere = tmp.filePath("dukkan/") + name;
        Settings(tmp.path()).setProgramPath(name, elsewhere);
        QCOMPARE(Settings(tmp.path()).programPath(name), elsewhere);
    }

    void firebirdLockOnlyWhenUnset()
    {
        QTemporaryDir tmp;
        // Also clears up after prepareEmbeddedEngine(), which sets the variable itself; otherwise
        // it would go on naming a folder deleted with tmp.
        EnvGuard lock("FIREBIRD_LOCK");
        const Settings s(tmp.path());

        lock.set("/somewhere/else");
        s.prepareEmbeddedEngine();
        QCOMPARE(qEnvironmentVariable("FIREBIRD_LOCK"), QStringLiteral("/somewhere/else"));
        // Neither the constructor nor the call may create the lock folder while the variable names
        // another place.
        QVERIFY(!QFileInfo::exists(tmp.filePath("firebird-lock")));

        lock.set(QString());
        s.prepareEmbeddedEngine();
        QCOMPARE(qEnvironmentVariable("FIREBIRD_LOCK"), tmp.filePath("firebird-lock"));
        QVERIFY(QFileInfo(tmp.filePath("firebird-lock")).isDir());
    }

    void clockCanBeSetAndAdvanced()
    {
        const QDateTime at(QDate(2001, 12, 31), QTime(23, 59, 30));
        Clock::set(at);
        // The exact comparison relies on a set clock standing still between calls.
        QCOMPARE(Clock::now(), at);
        // The step is in milliseconds: 23:59:30 plus 45 s is 00:00:15 on the next day, which also
        // carries today() into the new year.
        Clock::advance(45'000);
        QCOMPARE(Clock::now(), at.addSecs(45));
        QCOMPARE(Clock::today(), QDate(2002, 1, 1));

        // Taken before reset(), so a clock still standing in 2001 would fail the last check.
        const QDateTime before = QDateTime::currentDateTime();
        Clock::reset();
        QVERIFY(!Clock::isSet());
        QVERIFY(Clock::now() >= before); // the system's clock again
    }
};

// Creates the QCoreApplication that applicationDirPath() depends on.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
