// ctest-label: db
// The Debian package made from the build (scripts/package): its files (every
// program and tool in /usr/bin, nothing else there; the shared files, menu
// entries, icons, the responder's unit), its control fields (the libraries it
// links, gbak, the camera's GStreamer plugins, Qt's translations; the server
// recommended), its menu entries (Turkish names and comments, a program and an icon of the
// package each). Then the package unpacked into a throw-away root (dpkg -x)
// with the system's libraries: every program answers --help in Turkish,
// rozezo-initdb makes a database, and the program started for a user without
// a home folder makes the demo shop there, its sibling programs beside it in
// the unpacked /usr/bin, and a second start leaves it as it is.

#include "Tools.h"

#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <QXmlStreamReader>

using namespace kurulumtest;

namespace {

// These are expected even if the build lacks one of them, so a program that vanishes fails the
// test instead of shortening the list. scale-sim has to be named here, as the search for rozezo-*
// would not find it.
const QStringList kPrograms{QStringLiteral("rozezo"), QStringLiteral("rozezo-initdb"), QStringLiteral("rozezo-till"),
                            QStringLiteral("rozezo-yedek"), QStringLiteral("rozezo-etiket"), QStringLiteral("rozezo-kamera"),
                            QStringLiteral("rozezo-kurulum"), QStringLiteral("scale-sim")};

// The programs the package must hold: the fixed ones and every other
// rozezo-* program the build has (a tool added later, the import tool), the
// benchmark aside.
QStringList expectedPrograms()
{
    QStringList all = kPrograms;
    const QStringList built = QDir(buildDir() + QStringLiteral("/bin")).entryList({QStringLiteral("rozezo-*")}, QDir::Files | QDir::Executable);
    for (const QString& name : built)
        if (name != u"rozezo-bench" && !all.contains(name))
            all << name;
    // Holds no name twice, which matters because the list is later compared entry by entry with
    // the package's /usr/bin.
    return all;
}

// Opens the file by a path without a host and with an empty password, so no server is asked. The
// lock folder has to be set before the attach, and it stays set in this process afterwards. The
// detach ends the test's own connection before the program is started again on the same file.
int countProducts(const QString& file, const QString& lockFolder)
{
    qputenv("FIREBIRD_LOCK", QFile::encodeName(lockFolder));
    fb::Connection c;
    c.attach({file, QStringLiteral("SYSDBA"), QString()});
    const int n = fb::scalar(c, QStringLiteral("select count(*) from STOK")).toInt();
    c.detach();
    return n;
}

} // namespace

// The package is made, listed and unpacked once in initTestCase. The other tests only read the
// results (deb_, files_ and root_), so they do not depend on each other's order. Those that run
// programs take the unpacked copies and give them temporary folders to write in.
class PackageTest : public QObject {
    Q_OBJECT

    QString deb_;
    // Stands in for the file system's root; the folder and the unpacked files go when the test
    // object does.
    QTemporaryDir root_;
    // Absolute paths as they would be on an installed system, not below root_. Folders are in the
    // list too, with a slash at the end.
    QStringList files_;

    // Joins the two as they are, so path must begin with a slash: "/usr/bin/rozezo" becomes that
    // same path below the throw-away root.
    QString unpacked(const QString& path) const { return root_.path() + path; }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(root_.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ROZEZO_PACKAGE_NO_BUILD"), QStringLiteral("1"));
        const Ran made = runProgram(sourceDir() + QStringLiteral("/scripts/package"), {}, env);
        QVERIFY2(made.code == 0, qPrintable(made.all()));
        // The script's last line of output is taken as the package's path. Without trimming first,
        // the final line break would make the last piece empty. The next check stops the test if
        // that line is something else, before dpkg-deb is given it.
        deb_ = made.out.trimmed().split(u'\n').last();
        QVERIFY2(QFileInfo(deb_).fileName().startsWith(QStringLiteral("rozezo_")) && deb_.endsWith(QStringLiteral("_amd64.deb")),
                 qPrintable(deb_));
        const Ran list = runProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb_});
        QCOMPARE(list.code, 0);
        // The path is the last field of a listing line, and mid(1) drops the leading dot. This
        // holds as long as no path in the package contains a space.
        for (const QString& line : list.out.split(u'\n', Qt::SkipEmptyParts))
            files_ << line.section(u' ', -1).mid(1); // "./usr/bin/rozezo" -> "/usr/bin/rozezo"
        const Ran x = runProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb_, root_.path()});
        QVERIFY2(x.code == 0, qPrintable(x.all()));
    }

    void holdsEveryProgramAndTheSharedFiles()
    {
        QStringList inBin;
        // "/usr/bin/" has 9 characters: the size check skips the entry of the folder itself, and
        // mid(9) leaves the bare program name.
        for (const QString& f : files_)
            if (f.startsWith(QStringLiteral("/usr/bin/")) && f.size() > 9)
                inBin << f.mid(9);
        QStringList expected = expectedPrograms();
        // The archive and expectedPrograms() have different orders. Once both are sorted, the
        // comparison fails for a missing program as well as for one too many.
        inBin.sort();
        expected.sort();
        QCOMPARE(inBin, expected); // no test or benchmark beside them
        for (const char* f : {"/usr/share/applications/rozezo.desktop", "/usr/share/applications/rozezo-etiket.desktop",
                              "/usr/share/applications/rozezo-kamera.desktop", "/usr/share/applications/rozezo-yedek.desktop",
                              "/usr/share/applications/rozezo-kurulum.desktop",
                              "/usr/share/icons/hicolor/scalable/apps/rozezo.svg", "/usr/share/rozezo/ev/hata.wav",
                              "/usr/share/rozezo/ev/resim/resim.bmp", "/usr/share/rozezo/doc/kurulum.md",
                              "/usr/share/rozezo/doc/kasiyer.md", "/usr/lib/systemd/system/rozezo-yanit.service"})
            QVERIFY2(files_.contains(QLatin1String(f)), f);
        // The demo home's files are those a new home folder gets.
        QCOMPARE(QFileInfo(unpacked(QStringLiteral("/usr/share/rozezo/ev/hata.wav"))).size(), 13276);
    }

    void controlFields_data()
    {
        // Most of the rows look into the same field, but as rows of their own each missing package
        // is reported by name. The text is searched as a part of the field, so "libzint" matches
        // whatever library number follows it.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("holds");
        QTest::newRow("name") << "Package" << "rozezo";
        QTest::newRow("architecture") << "Architecture" << "amd64";
        QTest::newRow("client library") << "Depends" << "libfbclient2";
        QTest::newRow("gbak") << "Depends" << "firebird3.0-utils";
        QTest::newRow("Qt widgets") << "Depends" << "libqt6widgets6";
        QTest::newRow("Qt multimedia") << "Depends" << "libqt6multimedia6";
        QTest::newRow("Qt serial port") << "Depends" << "libqt6serialport6";
        QTest::newRow("Qt charts") << "Depends" << "libqt6charts6";
        QTest::newRow("libsodium") << "Depends" << "libsodium23";
        QTest::newRow("libxlsxwriter") << "Depends" << "libxlsxwriter";
        QTest::newRow("libzint") << "Depends" << "libzint";
        QTest::newRow("camera: http, rtsp, jpeg") << "Depends" << "gstreamer1.0-plugins-good";
        QTest::newRow("camera: h.264 parsing") << "Depends" << "gstreamer1.0-plugins-bad";
        QTest::newRow("camera: h.264 decoding") << "Depends" << "gstreamer1.0-libav";
        QTest::newRow("the look's font") << "Depends" << "fonts-dejavu-core";
        QTest::newRow("Qt's dialogs in Turkish") << "Depends" << "qt6-translations-l10n";
        QTest::newRow("the server") << "Recommends" << "firebird3.0-server";
    }

    void controlFields()
    {
        QFETCH(QString, field);
        QFETCH(QString, holds);
        const Ran f = runProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb_, field});
        QCOMPARE(f.code, 0);
        QVERIFY2(f.out.contains(holds), qPrintable(field + QStringLiteral(": ") + f.out));
        // Repeated for each Depends row. As a search for a part of the text it also rules out
        // packages whose names merely begin like this, such as firebird3.0-server-core.
        QVERIFY2(field != u"Depends" || !f.out.contains(QStringLiteral("firebird3.0-server")), "the server is only recommended");
    }

    void menuEntries()
    {
        const QString folder = unpacked(QStringLiteral("/usr/share/applications"));
        const QStringList entries = QDir(folder).entryList({QStringLiteral("*.desktop")}, QDir::Files);
        // Without this an empty or misplaced folder would pass, since the loop below would have
        // nothing to check.
        QVERIFY(entries.size() >= 5);
        // Empty where the tool is not installed; the entries are then checked by the test's own
        // rules alone.
        const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        for (const QString& name : entries) {
            const QString path = QDir(folder).filePath(name);
            QSettings e(path, QSettings::IniFormat);
            e.beginGroup(QStringLiteral("Desktop Entry"));
            QCOMPARE(e.value(QStringLiteral("Type")).toString(), QStringLiteral("Application"));
            // Takes what follows the key up to the end of its line, from the file's text read as
            // UTF-8. The line break before the key makes sure it starts a line. If the key is
            // absent the result is empty and the length check fails.
            const QString comment = QString::fromUtf8(bytesOf(path)).section(QStringLiteral("\nComment[tr]="), 1).section(u'\n', 0, 0);
            QVERIFY2(comment.size() > 20, qPrintable(name));
            QVERIFY2(!QString::fromUtf8(bytesOf(path)).section(QStringLiteral("\nName[tr]="), 1).section(u'\n', 0, 0).isEmpty(),
                     qPrintable(name));
            // Only the first word counts, so "rozezo %f" would give "rozezo". It has to be a bare
            // program name, because the folder is put in front of it for the lookup.
            const QString exec = e.value(QStringLiteral("Exec")).toString().section(u' ', 0, 0);
            QVERIFY2(files_.contains(QStringLiteral("/usr/bin/") + exec), qPrintable(name + u' ' + exec));
            // Icon is expected to be a name without folder or ending: "rozezo" leads to rozezo.svg
            // in the scalable icons.
            const QString icon = unpacked(QStringLiteral("/usr/share/icons/hicolor/scalable/apps/%1.svg")
                                              .arg(e.value(QStringLiteral("Icon")).toString()));
            QFile svg(icon);
            QVERIFY2(svg.open(QIODevice::ReadOnly), qPrintable(icon));
            QXmlStreamReader xml(&svg);
            QVERIFY(xml.readNextStartElement());
            QCOMPARE(xml.name().toString(), QStringLiteral("svg"));
            // The reader notices broken XML only when it gets there. A file cut off after a good
            // first element would pass without reading to the end.
            while (!xml.atEnd())
                xml.readNext();
            QVERIFY2(!xml.hasError(), qPrintable(icon + u' ' + xml.errorString()));
            if (!validate.isEmpty()) {
                const Ran v = runProgram(validate, {path});
                // Output counts as a failure too, because the validator can print warnings and
                // hints and still exit with 0.
                QVERIFY2(v.code == 0 && v.all().trimmed().isEmpty(), qPrintable(v.all()));
            }
        }
    }

    void unpackedProgramsAnswerInTurkish()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment(); // LD_LIBRARY_PATH as it is
        // Lets the programs with windows start on a machine without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const QString& p : expectedPrograms()) {
            const Ran h = runProgram(unpacked(QStringLiteral("/usr/bin/") + p), {QStringLiteral("--help")}, env, 60000);
            QVERIFY2(h.code == 0, qPrintable(p + u' ' + h.all()));
            // The search minds upper and lower case, so the word is accepted both at the start of
            // a sentence and within one.
            QVERIFY2(h.out.contains(QStringLiteral("Kullanım")) || h.out.contains(QStringLiteral("kullanım")),
                     qPrintable(p + u' ' + h.out));
        }
        QTemporaryDir home;
        // The home, the lock folder and the new database all lie in the temporary folder, so the
        // run needs none of the user's own files.
        env.insert(QStringLiteral("FIREBIRD_LOCK"), home.filePath(QStringLiteral("lock")));
        const Ran made = runProgram(unpacked(QStringLiteral("/usr/bin/rozezo-initdb")),
                                    {QStringLiteral("--home"), home.path(), home.filePath(QStringLiteral("yeni.gdb"))}, env);
        QVERIFY2(made.code == 0, qPrintable(made.all()));
        QVERIFY(QFileInfo(home.filePath(QStringLiteral("yeni.gdb"))).size() > 0);
    }

    // Both starts share one temporary HOME, so the second finds what the first made. env is a copy
    // taken at the beginning: the lock folder that countProducts sets for this process does not
    // reach the second start.
    void firstStartMakesTheDemoHome()
    {
        QTemporaryDir user;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), user.path());
        // An inherited ROZEZO_HOME could lead the program to an existing home folder. Without it
        // the new one is expected at Rozezo below HOME.
        env.remove(QStringLiteral("ROZEZO_HOME"));
        env.remove(QStringLiteral("FIREBIRD_LOCK"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ROZEZO_ECHO_MESSAGES"), QStringLiteral("dismiss"));
        // A fresh name for each run keeps this program apart from a Rozezo already running and
        // from other runs of the test, whose guard files lie in the same temporary folder.
        env.insert(QStringLiteral("ROZEZO_INSTANCE_NAME"), QStringLiteral("RozezoPaket-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        const QString home = user.filePath(QStringLiteral("Rozezo"));

        const QString instance = env.value(QStringLiteral("ROZEZO_INSTANCE_NAME"));
        const QString guard = QDir(QDir::tempPath()).filePath(instance + QStringLiteral(".lock"));
        // Runs the program until its single-copy guard is held (the login comes
        // next) and a moment more, then ends it; *out gets what it said.
        auto start = [&](QString* out) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(unpacked(QStringLiteral("/usr/bin/rozezo")), {});
            QVERIFY(p.waitForStarted(30000));
            // The file's mere existence is not enough: the first start is killed and may leave its
            // guard behind with the old process number. Waiting for this process's own number
            // tells the two apart. A program that has ended stops the wait early instead of using
            // up the two minutes.
            QTRY_VERIFY_WITH_TIMEOUT(bytesOf(guard).trimmed() == QByteArray::number(p.processId())
                                         || p.state() == QProcess::NotRunning,
                                     120000);
            QTest::qWait(1000);
            // Noted before the kill, since afterwards the program is down in any case. It is
            // checked only after the output has been collected, so that a failure shows what the
            // program said.
            const bool running = p.state() == QProcess::Running;
            p.kill();
            // Waits for the process to be gone, so that two starts never overlap on the same home
            // folder.
            p.waitForFinished(30000);
            *out = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
            QVERIFY2(running, qPrintable(*out));
        };
        QString first;
        start(&first);
        QVERIFY2(first.contains(QStringLiteral("Rozezo ilk kez açılıyor")), qPrintable(first));
        QVERIFY2(first.contains(QStringLiteral("Yönetici şifresi: ")), qPrintable(first));
        QVERIFY(QFileInfo::exists(home + QStringLiteral("/hata.wav")));
        QVERIFY(QFileInfo::exists(home + QStringLiteral("/resim/resim.bmp")));
        const int products = countProducts(home + QStringLiteral("/Kervana.gdb"), user.filePath(QStringLiteral("lock")));
        // More than a handful of products shows that the demo goods are there, not just empty
        // tables.
        QVERIFY(products > 10);
        // The sibling programs beside the running one, in the package's /usr/bin.
        QSettings ini(home + QStringLiteral("/rozezo.ini"), QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("programs/backup")).toString(), unpacked(QStringLiteral("/usr/bin/rozezo-yedek")));

        QString second;
        start(&second);
        // The greeting must be missing now, and the equal product count below shows that the demo
        // goods were not put in a second time.
        QVERIFY2(!second.contains(QStringLiteral("ilk kez")), qPrintable(second));
        QCOMPARE(countProducts(home + QStringLiteral("/Kervana.gdb"), user.filePath(QStringLiteral("lock"))), products);
    }
};

// The test itself needs no windows; the programs that have some run as processes of their own.
QTEST_GUILESS_MAIN(PackageTest)
#include "tst_package.moc"
