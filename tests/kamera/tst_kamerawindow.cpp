// ctest-label: gui
// The camera viewer's window offscreen on cameras served from this test:
// four tiles with their pictures (and a Turkish message where a camera does
// not answer), a tile full screen and back by keys and by double click, one
// camera at a time, "Fotoğraf" into <home>/kamera, and network cameras added,
// renamed and removed from the keyboard. ROZEZO_KAMERA_GRABS=DIR saves
// pictures of the window at 1376 × 768 and 1920 × 1080 there.

#include "CameraServer.h"
#include "CameraStore.h"
#include "KameraDesk.h"
#include "KameraWindow.h"
#include "Sources.h"

#include "core/Clock.h"
#include "ui/screens/Look.h"
#include "ui/ScriptedPrompter.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kameratest;
using kamera::KameraDesk;
using kamera::KameraWindow;

namespace {

QImage solid(const QColor& colour)
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40
        && std::abs(a.blue() - b.blue()) < 40;
}

// A window on four cameras of a home of its own: bars, green, a still
// picture (orange), and a port nobody listens on.
struct Viewer {
    QTemporaryDir home;
    CameraServer server;
    ui::ScriptedPrompter prompter;
    kamera::CameraStore store{home.path()};
    kamera::LiveSources sources;
    std::unique_ptr<KameraDesk> desk;
    std::unique_ptr<KameraWindow> window;
    QString closedAddress = QStringLiteral("http://127.0.0.1:%1/video").arg(CameraServer::closedPort());

    explicit Viewer(bool withCameras = true)
    {
        if (withCameras) {
            server.route("/on.mjpg", CameraServer::stream(CameraServer::Kind::Stream, {jpeg(bars())}));
            server.route("/depo.mjpg", CameraServer::stream(CameraServer::Kind::Stream, {jpeg(solid(Qt::green))}));
            server.route("/kasa.jpg", CameraServer::whole("image/jpeg", jpeg(solid(QColor(255, 140, 0)))));
            store.add(QStringLiteral("Ön Kapı"), server.url(QStringLiteral("/on.mjpg")));
            store.add(QStringLiteral("Depo"), server.url(QStringLiteral("/depo.mjpg")));
            store.add(QStringLiteral("Kasa"), server.url(QStringLiteral("/kasa.jpg")));
            store.add(QStringLiteral("Bahçe"), closedAddress);
            // Tiles as the shop left them, whatever USB cameras this machine has.
            store.setTiles({QStringLiteral("ag:Ön Kapı"), QStringLiteral("ag:Depo"), QStringLiteral("ag:Kasa"),
                            QStringLiteral("ag:Bahçe")});
            store.save();
        }
        desk = std::make_unique<KameraDesk>(store, sources, prompter);
        window = std::make_unique<KameraWindow>(*desk);
        desk->refresh();
        window->resize(1376, 768);
        window->show();
    }

    kamera::TileView* tile(int i) const { return window->tileView(i); }
    QList<int> visibleTiles() const
    {
        QList<int> shown;
        for (int i = 0; i < KameraDesk::kTiles; ++i)
            if (tile(i)->isVisible())
                shown.append(i);
        return shown;
    }
    void key(int k) { QTest::keyClick(window.get(), Qt::Key(k)); }
    void waitForPictures()
    {
        for (int i = 0; i < 3; ++i)
            QTRY_VERIFY_WITH_TIMEOUT(tile(i)->hasPicture(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!tile(3)->message().startsWith(QStringLiteral("Bağlanıyor")), 20000);
    }
    QLabel* noCameraLabel() const
    {
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->text().startsWith(QStringLiteral("Hiç kamera yok")))
                return l;
        return nullptr;
    }
};

void grab(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("ROZEZO_KAMERA_GRABS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QCoreApplication::processEvents();
    window->grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

} // namespace

class TestKameraWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ui::applyLook(*qApp);
        core::Clock::set(QDateTime(QDate(2027, 1, 4), QTime(14, 30, 5)));
    }
    void cleanupTestCase() { core::Clock::reset(); }

    void fourTilesWithTheirCameras()
    {
        Viewer v;
        QVERIFY(QTest::qWaitForWindowExposed(v.window.get()));
        QCOMPARE(v.visibleTiles(), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(v.tile(0)->caption(), QStringLiteral("1  Ön Kapı"));
        QCOMPARE(v.tile(3)->caption(), QStringLiteral("4  Bahçe"));
        QVERIFY(v.tile(0)->isChosen());
        v.waitForPictures();

        QString why;
        QVERIFY2(hasBars(v.tile(0)->picture(), &why), qPrintable(why));
        QVERIFY(near(v.tile(1)->picture().pixelColor(160, 120), Qt::green));
        QVERIFY(near(v.tile(2)->picture().pixelColor(160, 120), QColor(255, 140, 0)));
        QVERIFY(!v.tile(3)->hasPicture());
        QVERIFY2(v.tile(3)->message().startsWith(QStringLiteral("Kameraya bağlanılamadı: ") + v.closedAddress
                                                 + QStringLiteral(" adresinde yanıt veren yok")),
                 qPrintable(v.tile(3)->message()));
        QVERIFY(v.tile(3)->message().endsWith(QStringLiteral("Yeniden deneniyor...")));
        // The list shows every camera and the tile it is in.
        QCOMPARE(v.window->cameraList()->count(), 4);
        QCOMPARE(v.window->cameraList()->item(0)->text(), QStringLiteral("Ağ  Ön Kapı   [1]"));
        QVERIFY(v.noCameraLabel() == nullptr || !v.noCameraLabel()->isVisible());

        grab(v.window.get(), QStringLiteral("kamera-1376x768"));
        v.window->resize(1920, 1080);
        QTRY_COMPARE(v.window->size(), QSize(1920, 1080));
        grab(v.window.get(), QStringLiteral("kamera-1920x1080"));
    }

    void fullScreenAndBack()
    {
        Viewer v;
        QVERIFY(QTest::qWaitForWindowExposed(v.window.get()));
        v.key(Qt::Key_2);
        QCOMPARE(v.desk->chosen(), 1);
        QVERIFY(v.tile(1)->isChosen() && !v.tile(0)->isChosen());

        v.key(Qt::Key_Return);
        QVERIFY(v.desk->fullScreen());
        QTRY_VERIFY(v.window->isFullScreen());
        QCOMPARE(v.visibleTiles(), QList<int>{1});
        QVERIFY(!v.window->button(QStringLiteral("Fotoğraf (F5)"))->isVisible());
        QTRY_COMPARE(v.tile(1)->size(), v.window->size()); // the whole screen
        v.waitForPictures();
        grab(v.window.get(), QStringLiteral("kamera-tam-ekran"));

        v.key(Qt::Key_Escape);
        QVERIFY(!v.desk->fullScreen());
        QTRY_VERIFY(!v.window->isFullScreen());
        QCOMPARE(v.visibleTiles(), (QList<int>{0, 1, 2, 3}));
        QVERIFY(v.window->button(QStringLiteral("Fotoğraf (F5)"))->isVisible());

        // A double click shows that tile full screen; another one goes back.
        QTest::mouseDClick(v.tile(2), Qt::LeftButton);
        QVERIFY(v.desk->fullScreen());
        QCOMPARE(v.desk->chosen(), 2);
        QCOMPARE(v.visibleTiles(), QList<int>{2});
        QTest::mouseDClick(v.tile(2), Qt::LeftButton);
        QVERIFY(!v.desk->fullScreen());
        QCOMPARE(v.visibleTiles(), (QList<int>{0, 1, 2, 3}));

        // One camera at a time, in the window; Esc back to four.
        v.key(Qt::Key_F6);
        QCOMPARE(v.visibleTiles(), QList<int>{2});
        QVERIFY(!v.window->isFullScreen());
        grab(v.window.get(), QStringLiteral("kamera-tekli"));
        QVERIFY(v.window->button(QStringLiteral("Dörtlü Görünüm (F6)")));
        v.key(Qt::Key_F11); // full screen from the one-camera view returns to it
        QVERIFY(v.desk->fullScreen());
        v.key(Qt::Key_Escape);
        QCOMPARE(v.visibleTiles(), QList<int>{2});
        v.key(Qt::Key_Escape);
        QCOMPARE(v.visibleTiles(), (QList<int>{0, 1, 2, 3}));
        QVERIFY(!kamera::CameraStore(v.home.path()).single());
    }

    void photoOfTheChosenCamera()
    {
        Viewer v;
        QVERIFY(QTest::qWaitForWindowExposed(v.window.get()));
        v.waitForPictures();
        v.key(Qt::Key_F5);
        const QString photo = v.home.filePath(QStringLiteral("kamera/Ön-Kapı_2027-01-04_14-30-05.png"));
        QCOMPARE(v.window->statusLine()->text(), QStringLiteral("Fotoğraf kaydedildi: ") + photo);
        const QImage picture(photo);
        QCOMPARE(picture.size(), QSize(320, 240));
        QString why;
        QVERIFY2(hasBars(picture, &why), qPrintable(why));

        v.key(Qt::Key_4); // the camera that does not answer
        v.key(Qt::Key_F5);
        QCOMPARE(v.window->statusLine()->text(),
                 QStringLiteral("«Bahçe» kamerasından henüz görüntü gelmedi; fotoğraf çekilemedi."));
        QCOMPARE(v.window->statusLine()->property("role").toString(), QStringLiteral("warning"));
        QCOMPARE(QDir(v.home.filePath(QStringLiteral("kamera"))).entryList(QDir::Files),
                 QStringList{QFileInfo(photo).fileName()});
    }

    void networkCamerasFromTheKeyboard()
    {
        Viewer v;
        QVERIFY(QTest::qWaitForWindowExposed(v.window.get()));
        v.key(Qt::Key_3);

        // Ins: name and address asked; every tile is taken, so the chosen one shows it.
        v.prompter.answerInput(QStringLiteral("Arka Kapı"));
        v.prompter.answerInput(v.server.url(QStringLiteral("/on.mjpg")));
        v.key(Qt::Key_Insert);
        QCOMPARE(v.prompter.remainingAnswers(), 0);
        QCOMPARE(v.tile(2)->caption(), QStringLiteral("3  Arka Kapı"));
        QTRY_VERIFY_WITH_TIMEOUT(v.tile(2)->hasPicture(), 20000);
        QCOMPARE(v.window->statusLine()->text(), QStringLiteral("Kamera eklendi: Arka Kapı"));

        // A wrong address is refused with the reason; nothing is added.
        v.prompter.clear();
        v.prompter.answerInput(QStringLiteral("Yan Kapı"));
        v.prompter.answerInput(QStringLiteral("192.168.1.30"));
        v.key(Qt::Key_Insert);
        QCOMPARE(v.prompter.asked().last().kind, ui::ScriptedPrompter::Asked::Message);
        QVERIFY(v.prompter.asked().last().text.startsWith(
            QStringLiteral("Kamera adresi http://, https:// ya da rtsp:// ile başlamalı: 192.168.1.30")));
        QCOMPARE(v.desk->cameras().size(), 5);

        // F2 renames the chosen tile's camera; it stays in its tile.
        v.prompter.answerInput(QStringLiteral("Arka Bahçe Kapısı"));
        v.key(Qt::Key_F2);
        QCOMPARE(v.tile(2)->caption(), QStringLiteral("3  Arka Bahçe Kapısı"));

        // PgDn: the chosen tile shows the next camera of the list.
        v.key(Qt::Key_PageDown);
        QCOMPARE(v.tile(2)->caption(), QStringLiteral("3  Ön Kapı"));
        v.key(Qt::Key_PageUp);
        QCOMPARE(v.tile(2)->caption(), QStringLiteral("3  Arka Bahçe Kapısı"));

        // Del asks first; its tile is left empty.
        v.prompter.clear();
        v.prompter.answerQuestion(true);
        v.key(Qt::Key_Delete);
        QCOMPARE(v.prompter.asked().first().text,
                 QStringLiteral("«Arka Bahçe Kapısı» kamerası silinsin mi?\r") + v.server.url(QStringLiteral("/on.mjpg")));
        QCOMPARE(v.tile(2)->caption(), QStringLiteral("3"));
        QVERIFY(v.tile(2)->message().startsWith(QStringLiteral("Kamera seçilmedi")));

        const kamera::CameraStore saved(v.home.path());
        QStringList names;
        for (const kamera::Camera& c : saved.networkCameras())
            names.append(c.name);
        QCOMPARE(names, (QStringList{QStringLiteral("Ön Kapı"), QStringLiteral("Depo"), QStringLiteral("Kasa"),
                                     QStringLiteral("Bahçe")}));
        QCOMPARE(saved.tiles(), (QStringList{QStringLiteral("ag:Ön Kapı"), QStringLiteral("ag:Depo"), QString(),
                                             QStringLiteral("ag:Bahçe")}));
        QCOMPARE(saved.chosen(), 2);
    }

    void noCameraAtAll()
    {
        Viewer v(false);
        QVERIFY(QTest::qWaitForWindowExposed(v.window.get()));
        if (!v.desk->cameras().isEmpty())
            QSKIP("this machine has a USB camera");
        QVERIFY(v.noCameraLabel() && v.noCameraLabel()->isVisible());
        QCOMPARE(v.noCameraLabel()->text(),
                 QStringLiteral("Hiç kamera yok.\nUSB kamerayı takıp \"Yeniden Bağlan (F9)\" düğmesine basın\n"
                                "ya da bir ağ kamerası ekleyin: \"Kamera Ekle (Ins)\"."));
        v.key(Qt::Key_F5);
        QCOMPARE(v.window->statusLine()->text(), QStringLiteral("Seçili bölmede (1) kamera yok; fotoğraf çekilemedi."));
        v.key(Qt::Key_F9);
        QCOMPARE(v.window->statusLine()->text(), QStringLiteral("Hiç kamera bulunamadı."));
        grab(v.window.get(), QStringLiteral("kamera-bos"));
    }
};

QTEST_MAIN(TestKameraWindow)
#include "tst_kamerawindow.moc"
