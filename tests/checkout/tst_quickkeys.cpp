// ctest-label: db
// The picture keys on the desk, over a small shop with a few HTUS rows: what
// opening reads (captions in capitals, the default picture for an empty
// path), a key sells as a scan of its barcode would, a key without a product
// sells nothing, and "Ürün Resmi Yükle" with its refusals and the one row it
// writes.

#include "Shop.h"

#include "checkout/QuickKeys.h"

#include <QTemporaryDir>

using namespace shop;
using checkout::QuickKeys;

namespace {

const QString kScaleBarcode = QStringLiteral("2812345012500"); // 1250 g of DANA KIYMA

// The shop's quick keys: 1 GAZOZ with a picture, 3 SÜT without one, 5 a
// caption without a product, 7 a scale barcode, 42 a key without a button;
// no row for key 12.
struct Keys : Shop {
    Keys()
    {
        conn().work([&] {
            auto key = [&](int no, const QString& caption, const QString& barcode, const QString& path) {
                fb::exec(conn(), QStringLiteral("insert into HTUS (TUSNO, TUSISMI, TBARKOD, VERIYOLU) values (:n, :c, :b, :p)"),
                         {{QStringLiteral("n"), no}, {QStringLiteral("c"), caption}, {QStringLiteral("b"), barcode},
                          {QStringLiteral("p"), path.isNull() ? fb::Value() : fb::Value(path)}});
            };
            key(1, QStringLiteral("gazoz şişe"), kSoda, QStringLiteral("/srv/resim/gazoz.bmp"));
            key(3, QStringLiteral("Süt"), kMilk, QString());
            key(5, QStringLiteral("boş tuş"), QString(), QStringLiteral(""));
            key(7, QStringLiteral("kıyma"), kScaleBarcode, QStringLiteral("  "));
            key(42, QStringLiteral("kırk iki"), kEggs, QString());
        });
        QVERIFY(keys().load());
    }
    QuickKeys& keys() { return desk->quickKeys(); }
    // Every HTUS row as "key|caption|barcode|path".
    QStringList rowsOfHtus()
    {
        QStringList out;
        for (const auto& r : rows(QStringLiteral("select * from HTUS order by TUSNO")))
            out << QStringList{r["TUSNO"].toString(), r["TUSISMI"].toString(), r["TBARKOD"].toString(),
                               r["VERIYOLU"].toString()}
                       .join(u'|');
        return out;
    }
    QString defaultPicture() { return settings().home() + QStringLiteral("/resim/resim.bmp"); }
};

} // namespace

class TestQuickKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openingReadsCaptionsAndPictures();
    void aKeySellsAsItsBarcodeScanned();
    void aKeyWithoutProductSellsNothing_data();
    void aKeyWithoutProductSellsNothing();
    void groups();
    void pictureAssignmentRefused_data();
    void pictureAssignmentRefused();
    void pictureAssignmentStoresThePath_data();
    void pictureAssignmentStoresThePath();
};

void TestQuickKeys::openingReadsCaptionsAndPictures()
{
    Keys s;
    QuickKeys& k = s.keys();
    QCOMPARE(k.caption(1), QStringLiteral("GAZOZ ŞİŞE"));
    QCOMPARE(k.caption(7), QStringLiteral("KIYMA"));
    QCOMPARE(k.caption(12), QString());
    QCOMPARE(k.picturePath(1), QStringLiteral("/srv/resim/gazoz.bmp"));
    for (int key : {3, 5, 7, 12}) // null, empty, blank, no row
        QCOMPARE(k.picturePath(key), s.defaultPicture());
    QVERIFY(k.hasRow(42) && !k.hasRow(12));

    // Changes made elsewhere show the next time the screen opens.
    fb::exec(s.conn(), QStringLiteral("update HTUS set TUSISMI = 'Ekmek' where TUSNO = 3"));
    QCOMPARE(k.caption(3), QStringLiteral("SÜT"));
    s.makeDesk();
    QCOMPARE(s.keys().caption(3), QStringLiteral("EKMEK"));
    // A closed screen's keys sell nothing.
    s.desk->close();
    QCOMPARE(s.keys().barcode(1), QString());
}

// Key 7 holds a labelling scale's barcode: the key gives the line a scan of
// it gives, the scale barcode's weight and carcass included.
void TestQuickKeys::aKeySellsAsItsBarcodeScanned()
{
    Keys s;
    QSignalSpy enter(&s.keys(), &QuickKeys::enterPosted);
    QSignalSpy focus(&s.desk->engine(), &checkout::LineEngine::focusBarcode);
    s.desk->engine().barcodeTextChanged(QStringLiteral("99"));
    s.keys().press(7);
    QCOMPARE(s.desk->engine().barcode(), kScaleBarcode); // the field emptied first
    QCOMPARE(enter.size(), 1);
    QVERIFY(!focus.isEmpty());
    QCOMPARE(s.count(QStringLiteral("GECICI")), 0); // the key writes nothing itself
    s.desk->engine().enter();                       // the Enter it posted arrives
    s.scan(kScaleBarcode);
    const auto lines = s.lines();
    QCOMPARE(lines.size(), 2);
    for (const QString& column : lines[0].keys())
        if (column != u"GSC_IDN")
            QVERIFY2(lines[0][column].toString() == lines[1][column].toString(), qPrintable(column));
    QCOMPARE(lines[0]["GCC_TUTARI"].toDouble(), 25.0);
    QCOMPARE(s.stock(kMince), 10000.0 - 2 * 1250);
    QCOMPARE(s.stock(kBeef), 100000.0 - 2 * 1250);
}

void TestQuickKeys::aKeyWithoutProductSellsNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("no row") << 12;
    QTest::newRow("no barcode") << 5;
    QTest::newRow("no button") << 42;
}

void TestQuickKeys::aKeyWithoutProductSellsNothing()
{
    QFETCH(int, key);
    Keys s;
    QSignalSpy enter(&s.keys(), &QuickKeys::enterPosted);
    s.desk->engine().barcodeTextChanged(QStringLiteral("99"));
    s.keys().press(key);
    QCOMPARE(s.desk->engine().barcode(), QString());
    QCOMPARE(enter.size(), 0);
    QCOMPARE(s.prompter.texts(), QStringList());
}

void TestQuickKeys::groups()
{
    Keys s;
    QuickKeys& k = s.keys();
    QCOMPARE(k.shownGroup(), QuickKeys::Group::Second);
    k.showSecondGroup(); // already shown: stays
    QCOMPARE(k.shownGroup(), QuickKeys::Group::Second);
    k.showThirdGroup();
    QCOMPARE(k.shownGroup(), QuickKeys::Group::Third);
    k.showSecondGroup();
    QCOMPARE(k.shownGroup(), QuickKeys::Group::Second);
    k.showThirdGroup();
    k.load(); // the screen opened again: 36 to 40 hidden
    QCOMPARE(k.shownGroup(), QuickKeys::Group::Second);
}

void TestQuickKeys::pictureAssignmentRefused_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("messages");
    const QString range = QStringLiteral(" hızlısatış tuşlarına ait  barkodlar 1 ile 43 arasıdır kullanamazsınız!");
    const QString longPath = QStringLiteral("/srv/") + QStringLiteral("r").repeated(42) + QStringLiteral(".bmp");
    QTest::newRow("empty") << QString() << QString() << QStringList{QStringLiteral("tuş noyu boş geçemezsiniz")};
    QTest::newRow("0") << QStringLiteral("0") << QString() << QStringList{range};
    QTest::newRow("44") << QStringLiteral("44") << QString() << QStringList{range};
    QTest::newRow("-3") << QStringLiteral("-3") << QString() << QStringList{range};
    QTest::newRow("not a number") << QStringLiteral("beş") << QString() << QStringList{range};
    QTest::newRow("no file") << QStringLiteral("5") << QString()
                             << QStringList{QStringLiteral("Geçerli bir resim dosyası seçmediniz. işlem iptal edilecek")};
    QTest::newRow("path too long for VERIYOLU")
        << QStringLiteral("5") << longPath
        << QStringList{longPath, QStringLiteral("Resim dosyasının yolu 50 karakterden uzun, kaydedilmedi. "
                                                "Resmi daha kısa yollu bir klasöre koyup yeniden seçin.")};
    QTest::newRow("letter outside the code page")
        << QStringLiteral("5") << QStringLiteral("/srv/хлеб.bmp")
        << QStringList{QStringLiteral("/srv/хлеб.bmp"),
                       QStringLiteral("Resim dosyasının yolunda veritabanının yazamadığı bir harf var, kaydedilmedi.")};
}

void TestQuickKeys::pictureAssignmentRefused()
{
    QFETCH(QString, key);
    QFETCH(QString, file);
    QFETCH(QStringList, messages);
    Keys s;
    const QStringList before = s.rowsOfHtus();
    QSignalSpy assigned(&s.keys(), &QuickKeys::pictureAssigned);
    s.prompter.answerInput(key);
    if (key.toInt() == 5)
        s.prompter.answerFile(file);
    s.keys().assignPicture();
    QStringList shown;
    for (const auto& a : s.prompter.asked())
        if (a.kind == ui::ScriptedPrompter::Asked::Message)
            shown << a.text;
    QCOMPARE(shown, messages);
    QCOMPARE(s.rowsOfHtus(), before);
    QCOMPARE(assigned.size(), 0);
}

void TestQuickKeys::pictureAssignmentStoresThePath_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("button");
    QTest::newRow("key 3") << 3 << true;
    QTest::newRow("key 42, no button") << 42 << false;
    QTest::newRow("key 12, no row yet") << 12 << true;
}

// The path goes into the key's row and no other; the file dialog opens in the
// pictures folder of the settings.
void TestQuickKeys::pictureAssignmentStoresThePath()
{
    QFETCH(int, key);
    QFETCH(bool, button);
    Keys s;
    s.settings().setPictureFolder(QStringLiteral("/media/usb/resim"));
    QStringList expected = s.rowsOfHtus();
    const QString path = QStringLiteral("/media/usb/resim/ürün-%1.bmp").arg(key);
    QSignalSpy assigned(&s.keys(), &QuickKeys::pictureAssigned);
    s.prompter.answerInput(QString::number(key));
    s.prompter.answerFile(path);
    s.keys().assignPicture();

    const auto& asked = s.prompter.asked();
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked[0].title, QStringLiteral("hızlı satış tuşu no gir"));
    QCOMPARE(asked[0].text, QStringLiteral("tuş no"));
    QCOMPARE(asked[1].kind, ui::ScriptedPrompter::Asked::File);
    QCOMPARE(asked[1].title, QStringLiteral("Resim seç"));
    QCOMPARE(asked[1].text, QStringLiteral("Bmp resim|*.bmp"));
    QCOMPARE(asked[1].defaultValue, QStringLiteral("/media/usb/resim"));
    QCOMPARE(asked[2].text, path); // the path chosen is shown

    bool found = false;
    for (QString& row : expected) {
        QStringList f = row.split(u'|');
        if (f[0].toInt() == key) {
            f[3] = path;
            row = f.join(u'|');
            found = true;
        }
    }
    if (!found)
        expected << QStringLiteral("%1|||%2").arg(key).arg(path);
    expected.sort();
    QStringList now = s.rowsOfHtus();
    now.sort();
    QCOMPARE(now, expected);
    QCOMPARE(s.keys().picturePath(key), path);
    QCOMPARE(assigned.size(), button ? 1 : 0);
    if (button)
        QCOMPARE(assigned[0][0].toInt(), key);
}

QTEST_MAIN(TestQuickKeys)
#include "tst_quickkeys.moc"
