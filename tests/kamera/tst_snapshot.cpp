// ctest-label: unit
// rozezo-kamera --snapshot against network cameras served from this test on
// 127.0.0.1: an MJPEG stream (with and without part lengths), a camera's
// single-picture address and an MP4 video made with GStreamer (played by Qt
// Multimedia), and an H.264 RTSP camera (kamera-rtsp-camera, GStreamer's RTSP
// server), open and behind a password; the picture read back and its colour
// bars checked. Wrong addresses, a wrong password, a port nobody listens on
// and a camera that never answers end with a Turkish message, exit status 1
// and no file.

#include "CameraServer.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kameratest;

namespace {

// The path comes from the build folder in the environment, so the test runs the programs just
// built and not installed ones. runProgram() relies on the default name; initTestCase() also asks
// for the RTSP camera.
QString program(const QString& name = QStringLiteral("rozezo-kamera"))
{
    return qEnvironmentVariable("ROZEZO_BUILD_DIR") + QStringLiteral("/bin/") + name;
}

// In a row's address or message, "~" stands for the HTTP camera's
// "http://127.0.0.1:PORT", "^" for the open RTSP camera's "127.0.0.1:PORT",
// "%" for the one behind a password (Basic), "&" for the one asking by Digest.
QString placed(QString text, const QString& http, const QStringList& rtsp)
{
    return text.replace(u'~', http).replace(u'^', rtsp.value(0)).replace(u'%', rtsp.value(1)).replace(u'&', rtsp.value(2));
}

struct Run {
    // Stays -1 when the program had to be killed, so it can't be taken for one of the exit
    // statuses 0, 1 or 2 that the rows expect.
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program while this test's event loop keeps serving the camera.
Run runProgram(const QStringList& args, const QString& home)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Each caller chooses the home, so the settings of the person running the test play no part.
    env.insert(QStringLiteral("ROZEZO_HOME"), home);
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the program needs no display of its own
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("ROZEZO_KAMERA_DEBUG"));
    p.setProcessEnvironment(env);
    // A local event loop is used because QProcess::waitForFinished() would block this thread: the
    // camera would stop answering and the program would wait for it in vain.
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    // A program that can't be started emits errorOccurred but never finished.
    QObject::connect(&p, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    // The loop is the timer's context object, so a timer still pending when this function returns
    // is dropped with it.
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    p.start(program(), args);
    loop.exec();
    Run r;
    // Still running after 120 seconds. The killed run goes back with empty texts and -1, and the
    // caller's comparison of the exit code fails. The longest --timeout in the rows is 20 seconds,
    // far below this limit.
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    // After a crash exitCode() has no meaning, so it is replaced by -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The libraries' own English (Qt, GStreamer, the network) must not reach a script.
const QRegularExpression kEnglish(QStringLiteral("\\b(error|failed|could not|cannot|not found|warning|internal|"
                                                 "resource|refused|timeout|connection)\\b"),
                                  QRegularExpression::CaseInsensitiveOption);

// Addresses in a message are the user's own words.
const QRegularExpression kAddress(QStringLiteral("[a-z]+://\\S*"));

// Makes the video that the /kayit.mp4 route serves: 20 frames at 10 per second, so two seconds of
// colour bars. The 320x240 size is the one pictureOfANetworkCamera() expects back. An empty result
// stands for each kind of failure: no gst-launch-1.0, a pipeline that fails or takes over a
// minute, or an unreadable file.
QByteArray mp4Video(const QString& folder)
{
    const QString gst = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    if (gst.isEmpty())
        return {};
    const QString file = folder + QStringLiteral("/deneme.mp4");
    QProcess p;
    // The arguments go to the program without a shell, so each "!" is an argument of its own and
    // needs no escaping. faststart puts the index of the MP4 at its front, where a player reading
    // over HTTP finds it before the picture data.
    p.start(gst, {QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("num-buffers=20"),
                  QStringLiteral("pattern=smpte"), QStringLiteral("!"),
                  QStringLiteral("video/x-raw,width=320,height=240,framerate=10/1"), QStringLiteral("!"),
                  QStringLiteral("videoconvert"), QStringLiteral("!"), QStringLiteral("openh264enc"),
                  QStringLiteral("!"), QStringLiteral("h264parse"), QStringLiteral("!"),
                  QStringLiteral("mp4mux"), QStringLiteral("faststart=true"), QStringLiteral("!"),
                  QStringLiteral("filesink"), QStringLiteral("location=") + file});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// initTestCase() sets up the cameras once: HTTP routes on camera_, served by this process, and a
// child process for RTSP whose ports go into rtsp_. The rows name addresses with the signs of
// placed(), which are filled in when a row runs. Each test then hands the command line to
// runProgram() and judges exit status, output, messages and files. The HTTP camera answers only
// while an event loop runs here, so a test must not wait for the program in a blocking way.
class TestSnapshot : public QObject {
    Q_OBJECT

    QTemporaryDir tmp_;
    CameraServer camera_;
    QByteArray video_;
    // Runs from initTestCase() to cleanupTestCase(). Its input is kept open meanwhile, since
    // closing it is the signal to end.
    QProcess rtspCamera_;
    QStringList rtsp_; // 127.0.0.1:PORT of the open camera and of those behind a password (Basic, Digest)

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(program()).isExecutable(), qPrintable(program()));
        // Made before the routes, because the /kayit.mp4 route is given these bytes.
        video_ = mp4Video(tmp_.path());
        QVERIFY2(!video_.isEmpty(), "gst-launch-1.0 could not make an MP4 video (gstreamer1.0-tools, -plugins-bad)");

        QVERIFY2(QFileInfo(program(QStringLiteral("kamera-rtsp-camera"))).isExecutable(),
                 "kamera-rtsp-camera was not built (libgstrtspserver-1.0-dev)");
        rtspCamera_.start(program(QStringLiteral("kamera-rtsp-camera")), {});
        QVERIFY(rtspCamera_.waitForStarted());
        // The RTSP camera prints its ports once it has them, so this first output is also the sign
        // that the addresses can be used.
        QVERIFY(rtspCamera_.waitForReadyRead(30000));
        // One line with three ports split by blanks, in the order open, Basic, Digest. placed()
        // picks them by position, so another order would send the password rows to the wrong
        // camera.
        const QList<QByteArray> ports = rtspCamera_.readLine().trimmed().split(' ');
        QCOMPARE(ports.size(), 3);
        for (const QByteArray& port : ports)
            rtsp_.append(QStringLiteral("127.0.0.1:") + QString::fromLatin1(port));

        // Three pictures that differ only where no check looks, so a stream is not one picture repeated.
        QList<QByteArray> parts;
        for (int i = 0; i < 3; ++i) {
            QImage frame = bars();
            frame.setPixelColor(i, frame.height() - 1, Qt::black);
            parts.append(jpeg(frame));
        }
        camera_.route("/video.mjpg", CameraServer::stream(CameraServer::Kind::Stream, parts));
        // The same pictures as /video.mjpg, but with no part lengths, so the reader has to find
        // the end of a part by the next boundary.
        camera_.route("/kare", CameraServer::stream(CameraServer::Kind::BareStream, parts));
        camera_.route("/snapshot.jpg", CameraServer::whole("image/jpeg", parts[0]));
        camera_.route("/kayit.mp4", CameraServer::whole("video/mp4", video_));
        camera_.route("/sessiz", CameraServer::silent());
        camera_.route("/giris", CameraServer::whole("text/html; charset=utf-8", "<html>Giriş</html>"));
        // The multipart framing is right but the part holds 5000 letters x, so the failure comes
        // from decoding the picture and not from reading the stream.
        camera_.route("/bozuk", CameraServer::stream(CameraServer::Kind::Stream, {QByteArray(5000, 'x')}));
    }

    void cleanupTestCase()
    {
        rtspCamera_.closeWriteChannel(); // it ends when its input closes
        // A camera that does not end by itself within ten seconds is killed, so that no process
        // outlives the test.
        if (!rtspCamera_.waitForFinished(10000))
            rtspCamera_.kill();
    }

    void pictureOfANetworkCamera_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("format");
        // The file's ending decides the format: .jpg and .jpeg both have to give JPEG. Each row
        // takes another way through the program, by kind of stream, by player or by kind of
        // password challenge.
        QTest::newRow("MJPEG stream") << "~/video.mjpg" << "kasa.png" << QByteArray("png");
        QTest::newRow("MJPEG stream, parts without lengths") << "~/kare" << "kare.png" << QByteArray("png");
        QTest::newRow("a camera's single picture") << "~/snapshot.jpg" << "tek.jpg" << QByteArray("jpeg");
        QTest::newRow("MP4 video (Qt Multimedia player)") << "~/kayit.mp4" << "video.jpeg" << QByteArray("jpeg");
        QTest::newRow("RTSP, H.264") << "rtsp://^/canli" << "rtsp.png" << QByteArray("png");
        QTest::newRow("RTSP with a password (Basic)") << "rtsp://kasa:1234@%/canli" << "basic.png" << QByteArray("png");
        QTest::newRow("RTSP with a password (Digest)") << "rtsp://kasa:1234@&/canli" << "digest.png" << QByteArray("png");
    }

    void pictureOfANetworkCamera()
    {
        QFETCH(QString, address);
        QFETCH(QString, file);
        QFETCH(QByteArray, format);
        const QString target = tmp_.filePath(QStringLiteral("resimler/") + file); // the folder is made
        // camera_.url({}) is the address without a path, which is what "~" stands for; the row
        // adds the path itself.
        const Run r = runProgram({QStringLiteral("--snapshot"), placed(address, camera_.url({}), rtsp_), target,
                                  QStringLiteral("--timeout"), QStringLiteral("20")},
                                 tmp_.filePath(QStringLiteral("home")));
        // A successful run has to be silent on stderr, library warnings included.
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.startsWith(QStringLiteral("Fotoğraf kaydedildi: ") + target), qPrintable(r.out));
        QVERIFY2(r.out.contains(QStringLiteral("(320 × 240)")), qPrintable(r.out));

        QImageReader reader(target);
        // Without a format set, QImageReader goes by what the file holds, so a PNG written under
        // the name tek.jpg would be found out here.
        QCOMPARE(reader.format(), format);
        const QImage picture = reader.read();
        QCOMPARE(picture.size(), QSize(320, 240));
        QString why;
        // The size alone would also fit a blank frame; the colour bars show that a real picture
        // was decoded.
        QVERIFY2(hasBars(picture, &why), qPrintable(why));
        // Nothing but the picture: no temporary file left beside it.
        QCOMPARE(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{file});
        // The rows share the folder, and each expects its own file to be the only one there.
        QFile::remove(target);
    }

    // A network camera kept in <home>/kamera.ini is named by its name, in
    // any letter case by Turkish rules.
    void cameraOfTheSettingsByName()
    {
        const QString home = tmp_.filePath(QStringLiteral("ayarli"));
        QVERIFY(QDir().mkpath(home));
        {
            QSettings ini(home + QStringLiteral("/kamera.ini"), QSettings::IniFormat);
            ini.beginWriteArray(QStringLiteral("kameralar"), 1);
            ini.setArrayIndex(0);
            ini.setValue(QStringLiteral("ad"), QStringLiteral("Depo İçi"));
            ini.setValue(QStringLiteral("adres"), camera_.url(QStringLiteral("/video.mjpg")));
            ini.endArray();
        }
        const QString target = tmp_.filePath(QStringLiteral("depo.png"));
        // The small i of "Depo İçi" has to match the İ of "DEPO İÇİ". Ordinary case rules pair i
        // with I, so a plain comparison ignoring case would not find this camera.
        const Run r = runProgram({QStringLiteral("--snapshot"), QStringLiteral("DEPO İÇİ"), target}, home);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QString why;
        QVERIFY2(hasBars(QImage(target), &why), qPrintable(why));

        const Run list = runProgram({QStringLiteral("--list")}, home);
        QCOMPARE(list.exitCode, 0);
        // One line per camera with tabs between kind, name and address, compared whole because
        // scripts may split it. This also means that the run must list no camera besides the one
        // in the settings.
        QCOMPARE(list.out, QStringLiteral("Ağ\tDepo İçi\t%1\n").arg(camera_.url(QStringLiteral("/video.mjpg"))));
    }

    void noPicture_data()
    {
        QTest::addColumn<QString>("address"); // "~", "^": see placed()
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message"); // what stderr says after "rozezo-kamera: "
        // --timeout: what the row waits for, else long enough for a busy machine
        QTest::addColumn<QString>("timeout");

        // One port for all rows that need a refused connection. The number goes straight into the
        // texts, as placed() has no sign for it.
        const QString closed = QStringLiteral("127.0.0.1:%1").arg(CameraServer::closedPort());
        QTest::newRow("page that is not there") << "~/yok" << "a.png"
                                                << "Kamera bu adreste görüntü vermiyor (böyle bir sayfa yok): ~/yok" << "20";
        QTest::newRow("nobody listens (http)")
            << "http://" + closed + "/video" << "a.png"
            << "Kameraya bağlanılamadı: http://" + closed + "/video adresinde yanıt veren yok" << "20";
        QTest::newRow("nobody listens (rtsp)")
            << "rtsp://" + closed + "/canli" << "a.png"
            << "Kameraya bağlanılamadı: rtsp://" + closed + "/canli adresinde yanıt veren yok" << "20";
        // The timeout of 1 comes back in the message as "1 saniyede", so the two have to be
        // changed together.
        QTest::newRow("camera that never answers") << "~/sessiz" << "a.png"
                                                   << "Kamera 1 saniyede yanıt vermedi: ~/sessiz" << "1";
        QTest::newRow("a web page") << "~/giris" << "a.png" << "Bu adres bir web sayfası, görüntü değil: ~/giris" << "20";
        // The wait is cut to 3 seconds here; the row is about a camera that keeps to the protocol
        // but sends nothing that can be decoded.
        QTest::newRow("not pictures") << "~/bozuk" << "a.png"
                                      << "Kameranın gönderdiği görüntü okunamadı: ~/bozuk" << "3";
        QTest::newRow("unknown scheme") << "ftp://127.0.0.1/kamera" << "a.png"
                                        << "Kamera adresi http://, https:// ya da rtsp:// ile başlamalı" << "20";
        QTest::newRow("no host") << "rtsp:///canli" << "a.png" << "Kamera adresinde kameranın IP adresi ya da adı yok" << "20";
        QTest::newRow("RTSP path that is not there") << "rtsp://^/yok" << "a.png"
                                                     << "Kamera bu adreste görüntü vermiyor (böyle bir yayın yok): rtsp://^/yok" << "20";
        QTest::newRow("RTSP without the password")
            << "rtsp://%/canli" << "a.png"
            << "Kamera kullanıcı adı ve parola istiyor ya da verilenleri kabul etmedi: rtsp://%/canli" << "20";
        // The address is repeated in the message with *** for the password, while the user name
        // stays readable. The row below asks the same of the Digest camera.
        QTest::newRow("RTSP, wrong password")
            << "rtsp://kasa:yanlis@%/canli" << "a.png"
            << "Kamera kullanıcı adı ve parola istiyor ya da verilenleri kabul etmedi: rtsp://kasa:***@%/canli" << "20";
        QTest::newRow("RTSP, wrong password (Digest)")
            << "rtsp://kasa:yanlis@&/canli" << "a.png"
            << "Kamera kullanıcı adı ve parola istiyor ya da verilenleri kabul etmedi: rtsp://kasa:***@&/canli" << "20";
        QTest::newRow("HTTP server on an RTSP address") << "rtsp://127.0.0.1:" + QString::number(camera_.port()) + "/x" << "a.png"
                                                        << "Bu adreste RTSP kamera yok" << "20";
        // The password must be hidden when the connection fails too, not just when the camera
        // turns it down.
        QTest::newRow("password hidden") << "rtsp://admin:gizli@" + closed + "/canli" << "a.png"
                                         << "Kameraya bağlanılamadı: rtsp://admin:***@" + closed + "/canli" << "20";
        // A word that is neither an address nor a device is looked up as a camera's name, and the
        // home used here has no such camera.
        QTest::newRow("no such camera") << "Arka Kapı" << "a.png" << "Böyle bir kamera yok: Arka Kapı" << "20";
        QTest::newRow("no USB camera") << "/dev/video9" << "a.png" << "Böyle bir USB kamera takılı değil: /dev/video9" << "20";
        // The address itself works, so the file's ending is the only reason left for this run to
        // fail.
        QTest::newRow("file type") << "~/video.mjpg" << "a.gif" << "Fotoğrafın dosya adı .png, .jpg ya da .jpeg ile bitmeli" << "20";
    }

    void noPicture()
    {
        QFETCH(QString, address);
        QFETCH(QString, file);
        QFETCH(QString, message);
        QFETCH(QString, timeout);
        // Address and message are filled in alike, so a row can quote its own address in the text
        // it expects.
        address = placed(address, camera_.url({}), rtsp_);
        message = placed(message, camera_.url({}), rtsp_);
        // The folder "yok" does not exist beforehand, which lets the last check see whether a
        // failed run left something behind.
        const QString target = tmp_.filePath(QStringLiteral("yok/") + file);
        const Run r = runProgram({QStringLiteral("--snapshot"), address, target, QStringLiteral("--timeout"), timeout},
                                 tmp_.filePath(QStringLiteral("home")));
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QString());
        // Only the beginning is compared; the program may add advice after the message.
        QVERIFY2(r.err.startsWith(QStringLiteral("rozezo-kamera: ") + message), qPrintable(r.err));
        // remove() changes the string it is called on, so it works on a copy and r.err stays whole
        // for the failure text.
        QVERIFY2(!kEnglish.match(QString(r.err).remove(kAddress)).hasMatch(), qPrintable(r.err));
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(!QFileInfo::exists(tmp_.filePath(QStringLiteral("yok"))) || QDir(tmp_.filePath(QStringLiteral("yok"))).isEmpty());
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // The exit statuses differ by cause: 2 for a command line that can't be understood, 1 for
        // a sound one that finds no camera, 0 for help. Help goes to stdout, complaints to stderr.
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "Kullanım:\n  rozezo-kamera [--home KLASÖR]\n" << "";
        QTest::newRow("unknown option") << QStringList{"--foto"} << 2 << ""
                                        << "rozezo-kamera: Bilinmeyen seçenek: --foto\n\nKullanım:";
        QTest::newRow("snapshot without a file") << QStringList{"--snapshot", "http://127.0.0.1/"} << 2 << ""
                                                 << "rozezo-kamera: --snapshot seçeneğinden sonra kameranın adresi";
        // The range is written with a decimal comma, the Turkish way. "beş" is a word for a number
        // and still has to be refused.
        QTest::newRow("timeout not a number")
            << QStringList{"--snapshot", "http://127.0.0.1/", "a.png", "--timeout", "beş"} << 2 << ""
            << "rozezo-kamera: Bekleme süresi 0,1 ile 600 saniye arasında bir sayı olmalı: beş";
        QTest::newRow("no camera to list") << QStringList{"--list"} << 1 << "" << "rozezo-kamera: Hiç kamera yok";
    }

    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run r = runProgram(args, tmp_.filePath(QStringLiteral("bos")));
        QCOMPARE(r.exitCode, exitCode);
        // An empty expectation means that nothing may be printed at all; otherwise the text is a
        // beginning to match. A plain startsWith() would accept anything for an empty one.
        QVERIFY2(out.isEmpty() ? r.out.isEmpty() : r.out.startsWith(out), qPrintable(r.out));
        QVERIFY2(err.isEmpty() ? r.err.isEmpty() : r.err.startsWith(err), qPrintable(r.err));
        // The options keep their names (--timeout); every other word is Turkish.
        const QString words = QString(r.out + r.err).remove(QRegularExpression(QStringLiteral("--[a-z]+"))).remove(kAddress);
        QVERIFY2(!kEnglish.match(words).hasMatch(), qPrintable(r.out + r.err));
    }
};

// No display is needed, but a core application is: QProcess signals, timers and the camera's
// sockets depend on its event handling.
QTEST_GUILESS_MAIN(TestSnapshot)
#include "tst_snapshot.moc"
