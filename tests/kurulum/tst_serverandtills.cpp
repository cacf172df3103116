// ctest-label: server
// rozezo-kurulum on a private Firebird server of the test's own, its
// firebird.conf, data folder, password file, info file and the tills' home
// folders all in test folders: the server made (password, network, data
// folder, the demo shop's database), two tills set up (one finding the server
// through the responder, one by its address) with till names no other has,
// both selling on it with rozezo-till; a second run of each changes nothing;
// a port that is taken, a wrong password and a till name in use each fail
// with a Turkish reason and leave everything as it was.

#include "Tools.h"

#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <sys/stat.h>
#include <pwd.h>

using namespace kurulumtest;

namespace {

// The script is called with start in initTestCase and with stop in cleanupTestCase, both times
// with the same folder, by which it knows the server.
QString fbserver()
{
    return sourceDir() + QStringLiteral("/scripts/fbserver");
}

// Gives an empty string if the path cannot be examined, and the bare user number if the system
// knows no name for it. Neither equals the account name the tests expect.
QString ownerOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    const passwd* pw = getpwuid(st.st_uid);
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(st.st_uid);
}

// Keeps the permission bits and drops the file type, so a plain file with 0100600 gives 0600. A
// path that cannot be examined gives -1, which no real mode equals.
int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Binding to port 0 lets the system choose a free one. The socket closes on return, which releases
// the number for the responder to bind.
quint16 freeUdpPort()
{
    QUdpSocket s;
    s.bind(QHostAddress::LocalHost, 0);
    return s.localPort();
}

// readIni fills the fields by position. All four are strings, so a changed order here would still
// compile but mix up the values.
struct Ini {
    QString path, password, till, user;
};

// A missing file or key gives empty strings, so the comparisons in the tests fail rather than this
// function.
Ini readIni(const QString& home)
{
    QSettings s(home + QStringLiteral("/rozezo.ini"), QSettings::IniFormat);
    return {s.value(QStringLiteral("database/path")).toString(), s.value(QStringLiteral("database/password")).toString(),
            s.value(QStringLiteral("program/till")).toString(), s.value(QStringLiteral("database/user")).toString()};
}

} // namespace

// The tests build on each other in the order they are declared, which is the order Qt Test runs
// them in. serverIsMade creates the password, the data folder and the info file,
// twoTillsAreSetUpAndSell adds kasa1 and kasa2, and the last two compare against that state. A
// test picked out alone lacks what the earlier ones leave behind, and a new one that adds a till
// changes the counts expected after it.
class ServerAndTillsTest : public QObject {
    Q_OBJECT

    QString root_;      // the private server's FIREBIRD folder
    // Holds the tills' home folders. The server's files are kept under root_ instead, where its
    // own user can reach them.
    QTemporaryDir work_;
    QString data_, info_;
    // Read from the file the start script leaves in root_; 0 until then.
    int port_ = 0;
    // A member because it keeps running after the test that starts it; cleanupTestCase ends it.
    QProcess responder_;
    quint16 responderPort_ = 0;

    // The first and the second run must get exactly the same arguments, so both take them from
    // here. Each call returns a new list, to which a test can add options without touching the
    // others. In the service command only %1 and %2 are filled in; the braces are passed on as
    // they stand.
    QStringList serverArgs() const
    {
        return {QStringLiteral("sunucu"), QStringLiteral("--demo"),
                QStringLiteral("--firebird-kok"), root_,
                QStringLiteral("--servis"), QStringLiteral("%1/tests/kurulum/fbservice {} %2").arg(sourceDir(), root_),
                QStringLiteral("--dinle"), QStringLiteral("127.0.0.1"),
                QStringLiteral("--veri-klasoru"), data_,
                QStringLiteral("--bilgi-dosyasi"), info_,
                QStringLiteral("--yanit-servisi"), QStringLiteral("yok")};
    }
    QString passwordFile() const { return root_ + QStringLiteral("/SYSDBA.password"); }
    QString dataPath() const { return QStringLiteral("127.0.0.1/%1:%2/Kervana.gdb").arg(port_).arg(data_); }
    QString home(const QString& name) const { return work_.filePath(name); }
    // The number changes when the server is started anew, so comparing it before and after a run
    // shows whether there was a restart.
    QString serverPid() const { return QString::fromUtf8(bytesOf(root_ + QStringLiteral("/pid"))).trimmed(); }

    // Takes the password from the file the server's set-up wrote, so it can only succeed after
    // serverIsMade. The options in more decide how the server is found and what the till is
    // called.
    Ran tillSetUp(const QString& name, QStringList more)
    {
        return kurulum(QStringList{QStringLiteral("kasa"), QStringLiteral("--home"), home(name),
                                   QStringLiteral("--sifre-dosyasi"), passwordFile()}
                       + more);
    }
    // Names the address, port and path outright, so these runs need no responder.
    QStringList byAddress() const
    {
        return {QStringLiteral("--sunucu"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QString::number(port_),
                QStringLiteral("--yol"), data_ + QStringLiteral("/Kervana.gdb")};
    }

    // The password is what stands between the quotes after ISC_PASSWORD=, so ISC_PASSWORD="K7X3"
    // gives K7X3. The file is read anew at each call, and the result is therefore always the
    // password now in the file. Before serverIsMade there is none and the password is empty.
    fb::ConnectParams shop() const
    {
        return {dataPath(), QStringLiteral("SYSDBA"), QString::fromUtf8(bytesOf(passwordFile()))
                                                          .section(QStringLiteral("ISC_PASSWORD=\""), 1)
                                                          .section(u'"', 0, 0)};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(work_.isValid());
        // Folders the server's user reaches, in the build folder like the other private servers.
        root_ = buildDir() + QStringLiteral("/fbserver-kurulum");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Starts the search somewhere from 3750 to 3849, so that test runs side by side seldom
        // want the same port. The port really used is read back from the script's file below.
        env.insert(QStringLiteral("ROZEZO_FBSERVER_FIRST_PORT"),
                   QString::number(3750 + QRandomGenerator::global()->bounded(100)));
        const Ran started = runProgram(fbserver(), {QStringLiteral("start"), root_}, env);
        QVERIFY2(started.code == 0, qPrintable(started.all()));
        port_ = QString::fromUtf8(bytesOf(root_ + QStringLiteral("/port"))).trimmed().toInt();
        QVERIFY(port_ > 0);
        // The folder lies in the build folder and outlasts a run. A password file, database or
        // info file left from the last one would make the set-up find its work done, and
        // serverIsMade expects to see it being done.
        QFile::remove(passwordFile());
        data_ = root_ + QStringLiteral("/shop");
        info_ = root_ + QStringLiteral("/sunucu.ini");
        QDir(data_).removeRecursively();
        QFile::remove(info_);
    }

    void cleanupTestCase()
    {
        // Runs after failed tests too, so neither the responder nor the private server is left
        // behind.
        if (responder_.state() != QProcess::NotRunning) {
            responder_.kill();
            responder_.waitForFinished(5000);
        }
        runProgram(fbserver(), {QStringLiteral("stop"), root_});
    }

    void serverIsMade()
    {
        // The private server listens on the loopback from the start, and its file already has the
        // line asked for. The run must recognise this and leave the file the same byte for byte.
        const QByteArray confBefore = bytesOf(root_ + QStringLiteral("/firebird.conf"));
        const Ran r = kurulum(serverArgs());
        QVERIFY2(r.code == 0, qPrintable(r.all()));
        // The password: generated, in the file only its owner reads, shown once.
        QCOMPARE(modeOf(passwordFile()), 0600);
        const QString password = shop().password;
        QCOMPARE(password.size(), 15);
        QVERIFY2(r.out.contains(QStringLiteral("SYSDBA şifresi: ") + password), qPrintable(r.out));
        // Exactly once: a second mention anywhere in the output would fail.
        QCOMPARE(r.out.count(password), 1);
        // The network line as asked, the rest of firebird.conf as it was.
        const QString conf = QString::fromUtf8(bytesOf(root_ + QStringLiteral("/firebird.conf")));
        QVERIFY(conf.contains(QStringLiteral("RemoteBindAddress = 127.0.0.1")));
        QCOMPARE(bytesOf(root_ + QStringLiteral("/firebird.conf")), confBefore);
        // The data folder is the server's user's.
        QCOMPARE(ownerOf(data_), QStringLiteral("firebird"));
        // The server works on the database files itself, so the folder must belong to its user;
        // everyone outside the owner and group gets nothing.
        QCOMPARE(modeOf(data_), 0770);
        // The demo shop's database, through the server, with the path the tills use as its data path.
        fb::Connection c;
        // Goes through the server's port with the generated password, so it also proves that the
        // server has taken the password over and not merely that the file holds it.
        c.attach(shop());
        QVERIFY(fb::scalar(c, QStringLiteral("select count(*) from STOK")).toInt() > 10);
        QCOMPARE(fb::scalar(c, QStringLiteral("select first 1 YOL from VERI")).toString(), dataPath());
        QCOMPARE(ownerOf(data_ + QStringLiteral("/Kervana.gdb")), QStringLiteral("firebird"));
        // What the responder will tell the tills.
        QSettings info(info_, QSettings::IniFormat);
        // Port and path are stored apart and without a host. A till that asks adds the address
        // itself, and the next test checks that it arrives at dataPath().
        QCOMPARE(info.value(QStringLiteral("sunucu/port")).toInt(), port_);
        QCOMPARE(info.value(QStringLiteral("sunucu/yol")).toString(), data_ + QStringLiteral("/Kervana.gdb"));
        QVERIFY2(r.out.contains(dataPath()), qPrintable(r.out));
    }

    void twoTillsAreSetUpAndSell()
    {
        responderPort_ = freeUdpPort();
        responder_.start(program(QStringLiteral("rozezo-kurulum")),
                         {QStringLiteral("yanitla"), QStringLiteral("--bilgi-dosyasi"), info_, QStringLiteral("--port"),
                          QString::number(responderPort_), QStringLiteral("--dinle"), QStringLiteral("127.0.0.1")});
        QVERIFY(responder_.waitForStarted(10000));
        // A question sent before the responder listens would be lost, as UDP does not keep it for
        // later. Its first output is the sign that the search can begin.
        QVERIFY(responder_.waitForReadyRead(10000)); // its first line: listening

        // Till 1 finds the server (asking the loopback only), till 2 is given its address.
        const Ran one = tillSetUp(QStringLiteral("kasa1"), {QStringLiteral("--ara"), QStringLiteral("127.0.0.1"),
                                                             QStringLiteral("--arama-portu"), QString::number(responderPort_)});
        QVERIFY2(one.code == 0, qPrintable(one.all()));
        QVERIFY2(one.out.contains(QStringLiteral("bulundu: 127.0.0.1")), qPrintable(one.out));
        const Ran two = tillSetUp(QStringLiteral("kasa2"), byAddress());
        QVERIFY2(two.code == 0, qPrintable(two.all()));

        const Ini a = readIni(home(QStringLiteral("kasa1")));
        const Ini b = readIni(home(QStringLiteral("kasa2")));
        // The till that searched and the one given the address must end up with the same path,
        // letter for letter.
        QCOMPARE(a.path, dataPath());
        QCOMPARE(b.path, dataPath());
        QCOMPARE(a.password, shop().password);
        QCOMPARE(a.user, QStringLiteral("SYSDBA"));
        QCOMPARE(a.till, QStringLiteral("KASA-1"));
        // The second home folder is as new as the first, so its number can only come from the
        // names already known to the server.
        QCOMPARE(b.till, QStringLiteral("KASA-2"));
        // The file contains the SYSDBA password, so only its owner may read it.
        QCOMPARE(modeOf(home(QStringLiteral("kasa1")) + QStringLiteral("/rozezo.ini")), 0600);

        // Both sell on the server with what their rozezo.ini says.
        fb::Connection c;
        c.attach(shop());
        // Leaves out goods sold by weight, so that one barcode is enough for a sale. The coalesce
        // keeps products with no sale type: compared with null the condition would not be true and
        // they would drop out. The order makes the choice the same each time.
        const QString barcode = fb::scalar(c, QStringLiteral("select first 1 STOK_BARKOD from STOK where "
                                                             "coalesce(SATISTURU, '') <> 'KİLO' order by STK_IDN"))
                                    .toString();
        QVERIFY(!barcode.isEmpty());
        const int receiptsBefore = fb::scalar(c, QStringLiteral("select count(*) from SATIS")).toInt();
        c.detach();
        for (const Ini& till : {a, b}) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // User and password are handed over in the environment, path and till name as
            // arguments. All four come from the till's own rozezo.ini, so a wrong entry there
            // makes the sale fail.
            env.insert(QStringLiteral("ROZEZO_TILL_PASSWORD"), till.password);
            env.insert(QStringLiteral("ROZEZO_TILL_DBUSER"), till.user);
            const Ran sold = runProgram(program(QStringLiteral("rozezo-till")),
                                        {QStringLiteral("--path"), till.path, QStringLiteral("--user"),
                                         QStringLiteral("YÖNETİCİ"), QStringLiteral("--till"), till.till},
                                        env, 120000, (barcode + QStringLiteral("\nF8\n")).toUtf8());
            QVERIFY2(sold.code == 0, qPrintable(sold.all()));
            QVERIFY2(sold.out.contains(QStringLiteral("closed")), qPrintable(sold.out));
        }
        c.attach(shop());
        // One receipt from each till. KASALAR must have two rows as well, so selling has not
        // entered a till a second time.
        QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from SATIS")).toInt(), receiptsBefore + 2);
        QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from KASALAR")).toInt(), 2);
    }

    // kasa1 found the server by searching the first time and is given the address now. Its file
    // must still come out the same, so the way to the server leaves no trace in it.
    void aSecondRunChangesNothing()
    {
        const QStringList files{root_ + QStringLiteral("/firebird.conf"), passwordFile(), info_,
                                home(QStringLiteral("kasa1")) + QStringLiteral("/rozezo.ini"),
                                home(QStringLiteral("kasa2")) + QStringLiteral("/rozezo.ini")};
        QList<QByteArray> before;
        for (const QString& f : files)
            before << bytesOf(f);
        const QString pid = serverPid();

        const Ran server = kurulum(serverArgs());
        QVERIFY2(server.code == 0, qPrintable(server.all()));
        // The set-up's word for a step it has carried out; on a finished server there must be
        // none. The password must not be shown again either.
        QVERIFY2(!server.out.contains(QStringLiteral("tamam:")), qPrintable(server.out));
        QVERIFY(!server.out.contains(shop().password));
        const Ran one = tillSetUp(QStringLiteral("kasa1"), byAddress());
        QVERIFY2(one.code == 0, qPrintable(one.all()));
        QVERIFY2(one.out.contains(QStringLiteral("KASA-1, zaten bu kasanın adı")), qPrintable(one.out));
        const Ran two = tillSetUp(QStringLiteral("kasa2"), byAddress());
        QVERIFY2(two.code == 0, qPrintable(two.all()));

        for (int i = 0; i < files.size(); ++i)
            QVERIFY2(bytesOf(files[i]) == before[i], qPrintable(files[i]));
        QCOMPARE(serverPid(), pid); // not restarted
        fb::Connection c;
        c.attach(shop());
        QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from KASALAR")).toInt(), 2);
    }

    void aFailedStepLeavesEverythingAsItWas_data()
    {
        QTest::addColumn<QString>("failure");
        // The second column is a short code that picks the branch in the test; the last branch
        // takes every code not named before it.
        QTest::newRow("server: a port that is taken") << "port";
        QTest::newRow("till: a wrong password, new home") << "password-new";
        QTest::newRow("till: a wrong password, a till's home") << "password-till";
        QTest::newRow("till: a name another till has") << "name";
        QTest::newRow("till: nobody at the address") << "nobody";
    }

    void aFailedStepLeavesEverythingAsItWas()
    {
        QFETCH(QString, failure);
        const QStringList files{root_ + QStringLiteral("/firebird.conf"), passwordFile(), info_,
                                home(QStringLiteral("kasa1")) + QStringLiteral("/rozezo.ini")};
        QList<QByteArray> before;
        for (const QString& f : files)
            before << bytesOf(f);
        const QString pid = serverPid();
        QTemporaryFile wrong;
        QVERIFY(wrong.open());
        wrong.write("YANLISSIFRE\n");
        // Puts the line on disk before another process reads the file by its name. The file is
        // removed when the test function ends.
        wrong.flush();

        Ran r;
        QString expected;
        if (failure == u"port") {
            // Has to go on listening while the set-up runs, which is why the call is made inside
            // this block: at its end the port is free again.
            QTcpServer taken;
            QVERIFY(taken.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
            r = kurulum(serverArgs() << QStringLiteral("--port") << QString::number(taken.serverPort()));
            expected = QStringLiteral("Port %1 kullanımda").arg(taken.serverPort());
        } else if (failure == u"password-new" || failure == u"password-till") {
            // kasa3 has no home folder yet and must not get one. kasa1 is a working till, and its
            // good password must not be replaced by the wrong one.
            const QString who = failure == u"password-new" ? QStringLiteral("kasa3") : QStringLiteral("kasa1");
            r = kurulum(QStringList{QStringLiteral("kasa"), QStringLiteral("--home"), home(who),
                                    QStringLiteral("--sifre-dosyasi"), wrong.fileName()}
                        + byAddress());
            expected = QStringLiteral("Şifre yanlış");
        } else if (failure == u"name") {
            // Written in small letters on purpose: it must clash with KASA-2 all the same, and the
            // message repeats the name as it was typed.
            r = tillSetUp(QStringLiteral("kasa3"), byAddress() << QStringLiteral("--kasa-adi") << QStringLiteral("kasa-2"));
            expected = QStringLiteral("Bu kasa adı başka bir kasada kullanılıyor: kasa-2");
        } else {
            // Lets the system pick a port and closes it at once, which gives a number where nobody
            // is listening.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
            const quint16 nobody = probe.serverPort();
            probe.close();
            r = tillSetUp(QStringLiteral("kasa3"), {QStringLiteral("--sunucu"), QStringLiteral("127.0.0.1"),
                                                    QStringLiteral("--port"), QString::number(nobody)});
            expected = QStringLiteral("Sunucuya ulaşılamadı");
        }
        // The code must be exactly 1, so a crash or another exit code does not pass as a refusal.
        // The reason is expected on the error output.
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("HATA: ") + expected), qPrintable(r.all()));

        for (int i = 0; i < files.size(); ++i)
            QVERIFY2(bytesOf(files[i]) == before[i], qPrintable(files[i]));
        // Checked after each row, so a folder made by one failure would also show up in the rows
        // after it.
        QVERIFY2(!QFileInfo::exists(home(QStringLiteral("kasa3"))), "a home folder was made");
        QCOMPARE(serverPid(), pid);
        fb::Connection c;
        c.attach(shop()); // the server still takes its password on its port
        // A till that failed must not have entered its name on the server: still the two from
        // before.
        QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from KASALAR")).toInt(), 2);
    }
};

QTEST_GUILESS_MAIN(ServerAndTillsTest)
#include "tst_serverandtills.moc"
