// ctest-label: gui
// "Fiyat Listesi Aktar" offscreen: a list loaded shows its counts and rows, a
// column chosen in its box changes the preview, the kind filter, F9 applies
// after the question. ROZEZO_SCREENSHOTS=DIR saves the window at 1376 x 768
// and 1920 x 1080 there.

#include "Shop.h"
#include "pricelist/screens/PriceListWindow.h"
#include "session/Context.h"
#include "ui/screens/Look.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTableView>

using namespace shop;

// Drives one price list from file to database through a real window and the desk behind it, with a
// scripted prompter standing in for the person who answers. The single test is one long sequence
// over shared state: the column chosen midway decides the counts, the question's wording and the
// price finally read from STOK. Steps can therefore not be reordered or dropped without changing
// the later expectations. The supplier mapping is exercised last, on the same desk and loaded
// list.
class TestWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ui::applyLook(*qApp); }
    void listPreviewedAndApplied();
};

void TestWindow::listPreviewedAndApplied()
{
    Shop s;
    // Values drawn from the generator now start above 100, clear of the low key STK_IDN = 1 that
    // is read back at the end.
    fb::exec(s.conn(), QStringLiteral("set generator STOK_STK_IDN_GEN to 100"));
    fb::exec(s.conn(), QStringLiteral("insert into FIRMA (FIRMAID, ADI) values (1, 'ÜLKER')"));
    ui::ScriptedPrompter prompter;
    ui::NoWindows windows;
    const session::Context context{s.settings(), cashier(), prompter, s.conn(), s.conn(), windows};
    pricelist::PriceListDesk desk(context);
    // Locals are destroyed in reverse order, so the window goes before the desk it was given, and
    // the desk before its context.
    pricelist::PriceListWindow w(desk);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ulker.csv"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Barkod;Ürün Adı;Alış Fiyatı;Satış Fiyatı;KDV;Fiyat 2\n"
            "8690001;GAZOZ;2,00;2,50;8;3,00\n"
            "8690002;EKMEK;3,25;5,75;8;6,00\n"
            "8699999000011;Çikolatalı Gofret;4,10;6,50;10;7,00\n"
            "8690003;SÜT;abc;10;8;11\n");
    // Closing flushes the buffered text; the desk opens the same path by itself in the next step.
    f.close();
    QVERIFY(desk.load(path));
    QCOMPARE(w.summary()->text(), QStringLiteral("Yeni: 1     Değişen: 1     Aynı: 1     Hatalı: 1"));
    QCOMPARE(w.rows()->model()->rowCount(), 4);
    QCOMPARE(w.rows()->model()->index(1, 5).data().toString(), QStringLiteral("5,00 → 5,75"));
    QCOMPARE(w.rows()->model()->index(3, 8).data().toString(), QStringLiteral("Alış Fiyatı okunamadı: \"abc\""));
    QCOMPARE(w.columnChoice(pricelist::Field::SellPrice)->currentText(), QStringLiteral("Satış Fiyatı"));
    // The header has no column for the group, so its box stays on the first entry.
    QCOMPARE(w.columnChoice(pricelist::Field::Group)->currentIndex(), 0);

    // The second price column chosen as the selling price.
    QComboBox* sell = w.columnChoice(pricelist::Field::SellPrice);
    sell->setCurrentIndex(sell->findText(QStringLiteral("Fiyat 2")));
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is sent
    // by hand.
    Q_EMIT sell->activated(sell->currentIndex());
    QCOMPARE(desk.mapping().value(pricelist::Field::SellPrice), QStringLiteral("Fiyat 2"));
    // GAZOZ goes from 2,50 to 3,00 and so moves from the unchanged to the changed; the SÜT row
    // still fails on its purchase price.
    QCOMPARE(w.summary()->text(), QStringLiteral("Yeni: 1     Değişen: 2     Aynı: 0     Hatalı: 1"));
    w.kindFilter()->setCurrentIndex(4);
    QCOMPARE(w.rows()->model()->rowCount(), 1);
    w.kindFilter()->setCurrentIndex(0);
    for (const QSize size : {QSize(1376, 768), QSize(1920, 1080)}) {
        // With the variable unset or empty the loop ends on its first pass and the window keeps
        // its size.
        if (qEnvironmentVariableIsEmpty("ROZEZO_SCREENSHOTS"))
            break;
        w.resize(size);
        // Lets the pending layout and paint events of the new size run before the window is
        // grabbed.
        QApplication::processEvents();
        QVERIFY(w.grab().save(QStringLiteral("%1/fiyatlistesi-%2x%3.png")
                                  .arg(qEnvironmentVariable("ROZEZO_SCREENSHOTS"))
                                  .arg(size.width())
                                  .arg(size.height())));
    }

    // The answer must be queued first, because the question is asked while keyClick is still
    // running.
    prompter.answerQuestion(true);
    QTest::keyClick(&w, Qt::Key_F9);
    QCOMPARE(prompter.texts(), (QStringList{QStringLiteral("1 yeni ürün eklenecek, 2 ürünün fiyatı değişecek. Hatalı 1 "
                                                           "satır atlanacak.\rUygulansın mı?"),
                                            QStringLiteral("Fiyat listesi uygulandı: 1 yeni ürün, 2 fiyat değişikliği.")}));
    QVERIFY(w.summary()->text().startsWith(QStringLiteral("Uygulandı.")));
    QCOMPARE(s.scalar(QStringLiteral("select STK_SATIS from STOK where STK_IDN = 1")).toDouble(), 3.0);
    // Turkish upper-casing: i becomes İ and ı becomes I, which a locale-neutral conversion would
    // get wrong.
    QCOMPARE(s.scalar(QStringLiteral("select STK_ADI from STOK where STOK_BARKOD = '8699999000011'")).toString(),
             QStringLiteral("ÇİKOLATALI GOFRET"));

    // The mapping kept for the supplier, and found again by its name.
    desk.setSupplier(QStringLiteral("ülker"));
    QVERIFY(!desk.mappingKept());
    desk.setColumn(pricelist::Field::SellPrice, QStringLiteral("Fiyat 2"));
    desk.keepMapping();
    QVERIFY(desk.mappingKept());
    desk.setSupplier(QString());
    // Without a supplier the choice falls back to the column whose heading matches, not to the one
    // just kept.
    QCOMPARE(desk.mapping().value(pricelist::Field::SellPrice), QStringLiteral("Satış Fiyatı"));
    desk.setSupplier(QStringLiteral("ÜLKER"));
    QVERIFY(desk.mappingKept());
    QCOMPARE(desk.mapping().value(pricelist::Field::SellPrice), QStringLiteral("Fiyat 2"));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("eslesme"))->text(), QStringLiteral("Tedarikçinin kayıtlı eşleşmesi"));
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
