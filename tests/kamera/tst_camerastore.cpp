// ctest-label: unit
// The camera settings (<home>/kamera.ini) written and read back, the names
// and addresses they refuse, and the names the photos get.

#include "CameraStore.h"
#include "Snapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using kamera::Camera;
using kamera::CameraStore;

namespace {

bool ownerOnly(const QString& path)
{
    return QFile::permissions(path) == (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                        | QFileDevice::WriteUser);
}

QStringList names(const CameraStore& store)
{
    QStringList n;
    for (const Camera& c : store.networkCameras())
        n.append(c.name + u'=' + c.address);
    return n;
}

} // namespace

class TestCameraStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrip()
    {
        QTemporaryDir home;
        {
            CameraStore store(home.path());
            QCOMPARE(store.path(), home.filePath(QStringLiteral("kamera.ini")));
            QVERIFY(ownerOnly(store.path())); // before anything is in it
            QCOMPARE(store.networkCameras().size(), 0);
            QCOMPARE(store.tiles(), QStringList(4, QString()));
            QCOMPARE(store.photoFolder(), home.filePath(QStringLiteral("kamera")));
            QCOMPARE(store.photoFormat(), QStringLiteral("png"));
            QCOMPARE(store.timeoutSeconds(), 10);

            QCOMPARE(store.add(QStringLiteral("Kasa Önü"), QStringLiteral(" rtsp://admin:1234@192.168.1.20:554/stream ")),
                     QString());
            QCOMPARE(store.add(QStringLiteral("Depo"), QStringLiteral("http://192.168.1.21:8080/video")), QString());
            QCOMPARE(store.add(QStringLiteral("Kapı"), QStringLiteral("http://192.168.1.22/mjpg/video.mjpg")), QString());
            store.setTiles({QStringLiteral("ag:Depo"), QStringLiteral("usb:/dev/video0"), QStringLiteral("ag:Kapı"), {}});
            QCOMPARE(store.rename(QStringLiteral("depo"), QStringLiteral("Depo İçi")), QString());
            QCOMPARE(store.changeAddress(QStringLiteral("KAPI"), QStringLiteral("rtsp://192.168.1.22/h264")), QString());
            QCOMPARE(store.remove(QStringLiteral("Kapı")), QString());
            store.setSingle(true);
            store.setChosen(2);
            QVERIFY(store.save());
        }
        QVERIFY(ownerOnly(home.filePath(QStringLiteral("kamera.ini"))));
        const CameraStore again(home.path());
        QCOMPARE(names(again), (QStringList{QStringLiteral("Kasa Önü=rtsp://admin:1234@192.168.1.20:554/stream"),
                                            QStringLiteral("Depo İçi=http://192.168.1.21:8080/video")}));
        // The renamed camera stays in its tile; the removed one leaves its tile empty.
        QCOMPARE(again.tiles(), (QStringList{QStringLiteral("ag:Depo İçi"), QStringLiteral("usb:/dev/video0"), {}, {}}));
        QVERIFY(again.single());
        QCOMPARE(again.chosen(), 2);
        QCOMPARE(again.find(QStringLiteral("depo içi"))->address, QStringLiteral("http://192.168.1.21:8080/video"));
    }

    void refused_data()
    {
        QTest::addColumn<QString>("command"); // add, rename, address, remove
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");   // address, or the new name
        QTest::addColumn<QString>("problem");

        QTest::newRow("empty name") << "add" << "  " << "http://10.0.0.5/" << "Kameranın adı boş olamaz.";
        QTest::newRow("name too long") << "add" << QString(41, u'k') << "http://10.0.0.5/"
                                       << "Kameranın adı en çok 40 harf olabilir.";
        QTest::newRow("same name, Turkish case") << "add" << "İÇ KAPI" << "http://10.0.0.5/"
                                                 << "«iç kapı» adında bir kamera zaten var.";
        QTest::newRow("empty address") << "add" << "Yeni" << " " << "Kamera adresi boş olamaz.";
        QTest::newRow("unknown scheme") << "add" << "Yeni" << "ftp://10.0.0.5/"
                                        << "Kamera adresi http://, https:// ya da rtsp:// ile başlamalı: ftp://10.0.0.5/";
        QTest::newRow("no scheme") << "add" << "Yeni" << "192.168.1.20:554"
                                   << "Kamera adresi http://, https:// ya da rtsp:// ile başlamalı: 192.168.1.20:554";
        QTest::newRow("no host") << "add" << "Yeni" << "http:///video"
                                 << "Kamera adresinde kameranın IP adresi ya da adı yok: http:///video";
        QTest::newRow("space inside") << "add" << "Yeni" << "http://10.0.0.5/canlı görüntü"
                                      << "Kamera adresi yanlış yazılmış: http://10.0.0.5/canlı görüntü";
        QTest::newRow("wrong port") << "add" << "Yeni" << "rtsp://admin:gizli@10.0.0.5:99999/"
                                    << "Kamera adresi yanlış yazılmış: rtsp://admin:gizli@10.0.0.5:99999/";
        QTest::newRow("rename to another's name") << "rename" << "Depo" << "iç kapı"
                                                  << "«iç kapı» adında bir kamera zaten var.";
        QTest::newRow("rename one not there") << "rename" << "Bahçe" << "Ön Bahçe"
                                              << "«Bahçe» adında bir ağ kamerası yok.";
        QTest::newRow("wrong new address") << "address" << "Depo" << "rtsp//10.0.0.7"
                                           << "Kamera adresi http://, https:// ya da rtsp:// ile başlamalı: rtsp//10.0.0.7";
        QTest::newRow("remove one not there") << "remove" << "Bahçe" << "" << "«Bahçe» adında bir ağ kamerası yok.";
    }

    void refused()
    {
        QFETCH(QString, command);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, problem);
        QTemporaryDir home;
        CameraStore store(home.path());
        QCOMPARE(store.add(QStringLiteral("iç kapı"), QStringLiteral("http://10.0.0.1/")), QString());
        QCOMPARE(store.add(QStringLiteral("Depo"), QStringLiteral("http://10.0.0.2/")), QString());
        const QStringList before = names(store);

        QString said;
        if (command == u"add")
            said = store.add(name, value);
        else if (command == u"rename")
            said = store.rename(name, value);
        else if (command == u"address")
            said = store.changeAddress(name, value);
        else
            said = store.remove(name);
        QVERIFY2(said.startsWith(problem), qPrintable(said));
        QCOMPARE(names(store), before);
        QCOMPARE(names(CameraStore(home.path())), before);
    }

    void renamingInOwnCaseIsAllowed()
    {
        QTemporaryDir home;
        CameraStore store(home.path());
        QCOMPARE(store.add(QStringLiteral("kasa"), QStringLiteral("http://10.0.0.1/")), QString());
        QCOMPARE(store.rename(QStringLiteral("kasa"), QStringLiteral("KASA")), QString());
        QCOMPARE(names(store), QStringList{QStringLiteral("KASA=http://10.0.0.1/")});
    }

    void passwordHiddenWhereShown_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown");
        QTest::newRow("user and password") << "rtsp://admin:12 34@192.168.1.20:554/stream"
                                           << "rtsp://admin:***@192.168.1.20:554/stream";
        QTest::newRow("user alone") << "http://admin@192.168.1.20/video" << "http://admin@192.168.1.20/video";
        QTest::newRow("neither") << " http://192.168.1.20/video " << "http://192.168.1.20/video";
    }

    void passwordHiddenWhereShown()
    {
        QFETCH(QString, address);
        QFETCH(QString, shown);
        QCOMPARE(kamera::shownAddress(address), shown);
    }

    void photoNames()
    {
        QTemporaryDir folder;
        const QDateTime time(QDate(2027, 1, 4), QTime(9, 5, 7));
        const QString first = kamera::photoPath(folder.path(), QStringLiteral("Kasa Önü"), time, QStringLiteral("png"));
        QCOMPARE(first, folder.filePath(QStringLiteral("Kasa-Önü_2027-01-04_09-05-07.png")));
        QFile(first).open(QIODevice::WriteOnly);
        QCOMPARE(kamera::photoPath(folder.path(), QStringLiteral("Kasa Önü"), time, QStringLiteral("png")),
                 folder.filePath(QStringLiteral("Kasa-Önü_2027-01-04_09-05-07-2.png")));
        QCOMPARE(kamera::fileNamePart(QStringLiteral("../Arka/Kapı: 2 ")), QStringLiteral("Arka-Kapı-2"));
        QCOMPARE(kamera::fileNamePart(QStringLiteral("http://10.0.0.5/v")), QStringLiteral("http-10.0.0.5-v"));
        QCOMPARE(kamera::fileNamePart(QStringLiteral("//")), QStringLiteral("kamera"));
    }
};

QTEST_GUILESS_MAIN(TestCameraStore)
#include "tst_camerastore.moc"
