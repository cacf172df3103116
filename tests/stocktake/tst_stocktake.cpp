// ctest-label: db
// Stocktakes on one database while the till sells: the stock ends at the
// count less what was sold after the product's first scan (plus what came
// in), one adjustment row per changed product; zeroing the never counted
// stays inside the count's group and away from another open count's
// products; a cancelled count changes nothing; a count left open is resumed
// and joined; unknown barcodes, quantities and rights; the difference list
// printed and exported.

#include "Counter.h"
#include "PdfText.h"
#include "XlsxCells.h"
#include "books/Stock.h"
#include "ui/SpreadsheetProgram.h"
#include "stocktake/screens/DifferenceReport.h"
#include "stocktake/Quantity.h"

using namespace counting;
using books::Stocktakes;
using namespace shop;

namespace {

// Stands in for the spreadsheet program: the file an export wants opened is noted in opened and
// nothing is started. open() answers true, so the export sees the opening succeed.
struct RecordingSpreadsheet : ui::SpreadsheetProgram {
    QStringList opened;
    bool open(const QString& file) override
    {
        opened << file;
        return true;
    }
};

} // namespace

// The slots that touch a database build a fresh Shop, so none depends on what another left behind.
// The stocks they start from are soda 100, bread 50, milk 40 and eggs 30 pieces, and mince 10000
// g. Counter's destructor also fails a slot that queued an answer nobody asked for.
class TestStocktake : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void countWithSalesBetweenScans();
    void zeroTheUncountedOfTheGroupOnly();
    void cancelledCountChangesNothing();
    void leftOpenThenResumedAndJoined();
    void unknownBarcodesCorrectionsAndSounds();
    void aCountClosedElsewhereIsNotClosedTwice();
    void rightsRequired();
    void differencesPrintedAndExported();
    void quantities_data();
    void quantities();
};

// Follows the soda through scans and sales mixed together. Closing does not write the counted
// figure over the stock: it adds the difference found against the stock at the first scan, so
// whatever moved after that scan survives.
void TestStocktake::countWithSalesBetweenScans()
{
    Shop s;
    Counter c(s.conn(), QStringLiteral("KASA-2"));
    QVERIFY(c.desk->start());
    QVERIFY(c.desk->open(QStringLiteral("Raf 1")));

    c.desk->scan(kSoda); // the soda's count stands for now: stock 100
    s.scan(kSoda);       // sold after it
    s.scan(kSoda);
    // Adds to the first scan, 1 + 4 = 5, but the stock to compare with stays the 100 of the first
    // scan, although two sales have brought the books to 98 by now.
    c.desk->scan(kSoda, QStringLiteral("4"));
    s.scan(kSoda);
    // The books stand at 100 - 3 + 10 = 107 after this; scanning itself has moved nothing.
    s.conn().work([&] { books::Stock(s.conn()).change(1, 10); }); // came in after it
    c.desk->scan(kMince, QStringLiteral("1,5"));
    // A quantity may also stand in front of the barcode, as "5*"; it counts like the second
    // argument does.
    c.desk->scan(QStringLiteral("5*") + kEggs);
    c.desk->scan(kBread, QStringLiteral("50")); // as the books have it
    QVERIFY2(c.prompter.asked().isEmpty(), qPrintable(c.prompter.texts().join(u'|')));
    QCOMPARE(stockOf(s.conn(), kSoda), 107.0);

    QCOMPARE(c.desk->counted().size(), 4);
    // Nine products less the four scanned. The sounds below number five because the soda was
    // scanned twice.
    QCOMPARE(c.desk->uncountedTotal(), 5);
    QCOMPARE(c.desk->lastScan(), QStringLiteral("EKMEK   +50 = 50"));
    QCOMPARE(c.sounds.calls, QStringList(5, QStringLiteral("counted")));
    c.desk->refresh();
    QCOMPARE(c.desk->uncounted().size(), 5);
    // The list does not follow the order of scanning, so the soda is looked up by its product id.
    const auto soda = std::find_if(c.desk->counted().cbegin(), c.desk->counted().cend(),
                                   [](const books::CountedProduct& p) { return p.productId == 1; });
    QCOMPARE(soda->counted, 5.0);
    QCOMPARE(soda->stockAtScan, 100.0);
    QCOMPARE(soda->scans, 2);

    // Answers are used up in the order they were queued: the closing question takes the first and
    // the zeroing question the second, which is therefore asked().at(1).
    c.prompter.answerQuestion(true);  // close it
    c.prompter.answerQuestion(false); // the 5 never counted keep their stock
    QVERIFY(c.desk->finish());
    QCOMPARE(c.prompter.asked().at(1).text, QStringLiteral("Mağazada sayılmayan 5 ürünün stoğu 0 yapılsın mı?"));
    // The value is the sum of the three rows: soda -190,00, mince -127,50 and eggs -50,00 make
    // -367,50. The bread matched its books and is not among the three.
    QCOMPARE(c.prompter.texts().last(),
             QStringLiteral("\"Raf 1\" sayımı kapatıldı.\r3 ürünün stoğu düzeltildi, fark değeri -367,50 TL."));

    // The count less the three sold after the first scan, plus the ten that came in.
    QCOMPARE(stockOf(s.conn(), kSoda), 12.0);
    QCOMPARE(stockOf(s.conn(), kMince), 1500.0);
    QCOMPARE(stockOf(s.conn(), kEggs), 5.0);
    QCOMPARE(stockOf(s.conn(), kBread), 50.0);
    // Never counted, and the zeroing was declined, so the milk keeps its 40.
    QCOMPARE(stockOf(s.conn(), kMilk), 40.0);

    // By product id the rows are soda, mince, eggs.
    const auto rows = s.rows(QStringLiteral("select * from SAYIMFARK order by STK_IDN"));
    QCOMPARE(rows.size(), 3);
    const auto& r = rows[0];
    QCOMPARE(r[u"STK_IDN"_qs].toInt(), 1);
    // ONCEKI is the stock at closing and SAYIMDAKI the stock at the first scan. FARK is 5 - 100 =
    // -95, taken against the latter; SONRAKI is 107 - 95 = 12, built on the former; DEGER is -95
    // at 2,00 = -190.
    QCOMPARE(r[u"ONCEKI"_qs].toDouble(), 107.0);
    QCOMPARE(r[u"SAYILAN"_qs].toDouble(), 5.0);
    QCOMPARE(r[u"SAYIMDAKI"_qs].toDouble(), 100.0);
    QCOMPARE(r[u"FARK"_qs].toDouble(), -95.0);
    QCOMPARE(r[u"SONRAKI"_qs].toDouble(), 12.0);
    QCOMPARE(r[u"DEGER"_qs].toDouble(), -190.0);
    QCOMPARE(r[u"KULLANICI"_qs].toString(), kCashier);
    QCOMPARE(r[u"TARIH"_qs].toDateTime(), QDateTime(QDate(2024, 5, 17), QTime(9, 30)));
    QCOMPARE(rows[1][u"FARK"_qs].toDouble(), -8500.0);   // grams of mince
    QCOMPARE(rows[1][u"DEGER"_qs].toDouble(), -127.5);   // 8,5 kg at 15,00
    // Eggs: 5 - 30 = -25 pieces at 2,00.
    QCOMPARE(rows[2][u"DEGER"_qs].toDouble(), -50.0);
    // Three columns checked as one string: K for closed, 0 for nothing zeroed, then the user who
    // closed it.
    QCOMPARE(s.scalar(QStringLiteral("select DURUM || SIFIRLANDI || KAPATAN from SAYIM")).toString(),
             QStringLiteral("K0") + kCashier);
    QCOMPARE(c.desk->differences().size(), 3);

    // Closed: nothing more counts into it.
    c.prompter.clear();
    c.desk->scan(kSoda);
    QCOMPARE(c.prompter.texts(), QStringList{QStringLiteral("Önce bir sayım açın ya da açık bir sayıma devam edin.")});
    // One row per scan, so the soda has two; the scan refused after the closing added none.
    QCOMPARE(s.count(QStringLiteral("SAYIMSATIR")), qint64(5));
}

// Two counts are open at once, one over the whole shop and one over GIDA, to show what zeroing
// must leave alone: another group's product, and a product already scanned in the other open
// count.
void TestStocktake::zeroTheUncountedOfTheGroupOnly()
{
    Shop s;
    s.conn().work([&] {
        fb::exec(s.conn(), QStringLiteral("insert into GRUB (GRUBIDN, GRUP_ADI) values (1, 'GIDA')"));
        // The soap has a stock of 7 in a different group, so a zeroing that strayed outside GIDA
        // would show as 0 here.
        fb::exec(s.conn(), QStringLiteral("insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, STK_GRUBU, KDV, STK_ALIS, "
                                          "STK_SATIS, SATISTURU, STOK_MEVCUTU) values (10, '777', 'SABUN', 'TEMİZLİK', "
                                          "20, 10, 15, 'ADET', 7)"));
    });
    Counter food(s.conn(), QStringLiteral("KASA-1"));
    Counter store(s.conn(), QStringLiteral("KASA-2"));
    QVERIFY(store.desk->open(QStringLiteral("Depo"))); // every product, left open
    store.desk->scan(kEggs);
    QVERIFY(food.desk->open(QStringLiteral("Gıda"), QStringLiteral("GIDA")));
    // There are ten products now, but the soap is not in GIDA.
    QCOMPARE(food.desk->uncountedTotal(), 9);
    food.desk->scan(kSoda, QStringLiteral("100"));
    // The eggs are being counted in the other open count.
    food.desk->scan(kEggs);
    QCOMPARE(food.prompter.texts(),
             QStringList{QStringLiteral("YUMURTA açık olan \"Depo\" sayımında sayılıyor; bir ürün aynı anda iki sayımda "
                                        "sayılamaz.")});
    QCOMPARE(food.sounds.calls, (QStringList{QStringLiteral("counted"), QStringLiteral("unknown")}));
    // Nine less the soda. The refused eggs still belong to the uncounted here, so the question
    // below speaks of 8 although seven products end up zeroed.
    QCOMPARE(food.desk->uncountedTotal(), 8);

    food.prompter.answerQuestion(true);
    food.prompter.answerQuestion(true); // zero the never counted
    QVERIFY(food.desk->finish());
    // Messages are recorded among the questions: the eggs' refusal is entry 0 and the closing
    // question entry 1.
    QCOMPARE(food.prompter.asked().at(2).text, QStringLiteral("GIDA grubunda sayılmayan 8 ürünün stoğu 0 yapılsın mı?"));
    QCOMPARE(stockOf(s.conn(), kSoda), 100.0);
    QCOMPARE(stockOf(s.conn(), kEggs), 30.0);                  // the other count's
    QCOMPARE(stockOf(s.conn(), QStringLiteral("777")), 7.0);   // another group's
    for (const QString& b : {kBread, kMilk, kMince, kCheese, kOlives, kTwentySix, kBeef})
        QVERIFY2(stockOf(s.conn(), b) == 0, qPrintable(b));
    // Seven rows: the eggs are passed over, and the soda, counted at 100 against a stock of 100,
    // has no difference to record.
    QCOMPARE(s.scalar(QStringLiteral("select count(*) from SAYIMFARK where SAYILAN = 0 and SONRAKI = 0")).toInt(),
             qint64(7));
    // A product zeroed without a scan loses its whole stock and is valued like any other: the
    // mince gives up 10000 g, the bread 50 pieces at 3,00 = 150.
    QCOMPARE(s.scalar(QStringLiteral("select -FARK from SAYIMFARK where STK_IDN = 4")).toDouble(), 10000.0);
    QCOMPARE(s.scalar(QStringLiteral("select DEGER from SAYIMFARK where STK_IDN = 2")).toDouble(), -150.0);
    QCOMPARE(s.scalar(QStringLiteral("select SIFIRLANDI from SAYIM where ADI = 'Gıda'")).toInt(), qint64(1));
    QCOMPARE(s.scalar(QStringLiteral("select DURUM from SAYIM where ADI = 'Depo'")).toString(), QStringLiteral("A"));
}

// Stock moves at closing and not at scanning, so a cancel has nothing to put back; it ends the
// count for both tills.
void TestStocktake::cancelledCountChangesNothing()
{
    Shop s;
    Counter a(s.conn(), QStringLiteral("KASA-1"));
    Counter b(s.conn(), QStringLiteral("KASA-2"));
    QVERIFY(a.desk->open(QStringLiteral("Raf 2")));
    a.desk->scan(kSoda, QStringLiteral("3"));
    QVERIFY(b.desk->open(QStringLiteral("RAF 2"))); // joins it
    // The names differ in case alone, so open() finds the running count instead of starting a
    // second one.
    QCOMPARE(b.desk->current()->id, a.desk->current()->id);
    b.desk->scan(kMilk);

    // Answering no makes cancel() return false and leaves the count running, which is why it can
    // be cancelled again right after.
    a.prompter.answerQuestion(false);
    QVERIFY(!a.desk->cancel());
    a.prompter.answerQuestion(true);
    QVERIFY(a.desk->cancel());
    QCOMPARE(a.desk->current()->state, books::Stocktake::kCancelled);
    QCOMPARE(stockOf(s.conn(), kSoda), 100.0);
    QCOMPARE(stockOf(s.conn(), kMilk), 40.0);
    QCOMPARE(s.count(QStringLiteral("SAYIMFARK")), qint64(0));
    QCOMPARE(s.scalar(QStringLiteral("select DURUM from SAYIM")).toString(), QStringLiteral("I"));

    // The other till scans on, and is told; its scan is not kept.
    b.desk->scan(kMilk);
    QCOMPARE(b.prompter.texts(), QStringList{QStringLiteral("\"Raf 2\" sayımı kapatılmış; okutulan sayılmadı.")});
    QVERIFY(!b.desk->counting());
    // The two scans made before the cancel stay stored; B's later one was refused. B's till row is
    // shut as well, although A did the cancelling.
    QCOMPARE(s.count(QStringLiteral("SAYIMSATIR")), qint64(2));
    QCOMPARE(s.scalar(QStringLiteral("select count(*) from SAYIMKASA where ACIK = 0")).toInt(), qint64(2));
}

void TestStocktake::leftOpenThenResumedAndJoined()
{
    Shop s;
    qint64 id = 0;
    {
        // The first desk lives in a block of its own, so it is destroyed before the same till
        // comes back. Only the id is carried over; the count itself must come from the database.
        Counter first(s.conn(), QStringLiteral("KASA-1"));
        QVERIFY(first.desk->open(QStringLiteral("Reyon 5")));
        id = first.desk->current()->id;
        first.desk->scan(kSoda);
        first.desk->leave();
        QVERIFY(!first.desk->current());
        QCOMPARE(first.desk->openCounts().size(), 1);
    } // the window is gone, the count stays open

    Counter later(s.conn(), QStringLiteral("KASA-1"));
    QVERIFY(later.desk->resume(id));
    QCOMPARE(later.desk->counted().size(), 1);
    QCOMPARE(later.desk->counted().first().counted, 1.0);
    later.desk->scan(kSoda);
    Counter other(s.conn(), QStringLiteral("KASA-3"));
    QVERIFY(other.desk->open(QStringLiteral("reyon 5"))); // Turkish case aside, the same count
    QCOMPARE(other.desk->current()->id, id);
    other.desk->scan(kSoda);
    // 1 from the first sitting, 1 from the second and 1 of its own. This desk sees the total right
    // after its own scan, while the other one is asked to refresh() before it is checked.
    QCOMPARE(other.desk->counted().first().counted, 3.0);
    later.desk->refresh();
    QCOMPARE(later.desk->counted().first().counted, 3.0);
    QCOMPARE(later.desk->counted().first().scans, 3);
    QCOMPARE(s.scalar(QStringLiteral("select count(*) from SAYIM")).toInt(), qint64(1));
    // Three desks but two tills: KASA-1 came back under its own name, and its scans from both
    // sittings add up in one row.
    QCOMPARE(s.scalar(QStringLiteral("select KASALAR from SAYIM")).toInt(), qint64(2));
    QCOMPARE(s.scalar(QStringLiteral("select OKUTMA from SAYIMKASA where TERMINAL = 'KASA-1'")).toInt(), qint64(2));
}

void TestStocktake::unknownBarcodesCorrectionsAndSounds()
{
    Shop s;
    Counter c(s.conn(), QStringLiteral("KASA-1"));
    QVERIFY(c.desk->open(QStringLiteral("Raf 9")));
    c.desk->scan(QStringLiteral("4006381333931"));
    c.desk->scan(QStringLiteral("3*4006381333931"));
    c.desk->scan(kSoda);
    QVERIFY(c.prompter.asked().isEmpty());
    QCOMPARE(c.sounds.calls, (QStringList{QStringLiteral("unknown"), QStringLiteral("unknown"), QStringLiteral("counted")}));
    QCOMPARE(c.desk->unknown().size(), 1);
    // Both scans of the barcode gather in one entry, 1 + 3 = 4. No question interrupts the
    // counting; the sound tells the user.
    QCOMPARE(c.desk->unknown().first().quantity, 4.0);
    QCOMPARE(c.desk->unknown().first().scans, 2);
    QCOMPARE(c.desk->counted().size(), 1);

    // A weighed product without a quantity: its weight is asked.
    c.prompter.answerInput(QStringLiteral("750"));
    c.desk->scan(kCheese);
    QCOMPARE(c.prompter.asked().last().text, QStringLiteral("PEYNİR ağırlığı (gram, ya da kg: 1,5 kg)"));
    c.prompter.answerInput(QString()); // no answer: nothing counted
    c.desk->scan(kCheese);
    c.desk->scan(kCheese, QStringLiteral("0,25 kg"));
    // 750 g typed at the prompt plus 0,25 kg make 1000 g; the scan left unanswered in between
    // added nothing. Product 5 is the cheese.
    QCOMPARE(Stocktakes(s.conn()).countedOf(c.desk->current()->id, 5), 1000.0);
    QCOMPARE(c.desk->lastScan(), QStringLiteral("PEYNİR   +250 g = 1,000 kg"));

    // Pieces: no fractions; a miscount taken back, never below nothing.
    c.prompter.clear();
    c.desk->scan(kSoda, QStringLiteral("1,5"));
    // One soda is counted so far. Taking back 2 would leave -1 and is refused whole; taking back 1
    // leaves 0 and is accepted, so three scans give two messages.
    c.desk->scan(kSoda, QStringLiteral("-2"));
    c.desk->scan(kSoda, QStringLiteral("-1"));
    QCOMPARE(c.prompter.texts(), (QStringList{QStringLiteral("Adet tam sayı olmalı: \"1,5\""),
                                              QStringLiteral("GAZOZ için sayılandan fazlası geri alınamaz.")}));
    QCOMPARE(Stocktakes(s.conn()).countedOf(c.desk->current()->id, 1), 0.0);
    QCOMPARE(c.desk->lastScan(), QStringLiteral("GAZOZ   -1 = 0"));
}

void TestStocktake::aCountClosedElsewhereIsNotClosedTwice()
{
    Shop s;
    Counter a(s.conn(), QStringLiteral("KASA-1"));
    Counter b(s.conn(), QStringLiteral("KASA-2"));
    QVERIFY(a.desk->open(QStringLiteral("Raf 3")));
    QVERIFY(b.desk->open(QStringLiteral("Raf 3")));
    a.desk->scan(kSoda, QStringLiteral("90"));
    a.prompter.answerQuestion(true);
    a.prompter.answerQuestion(false);
    QVERIFY(a.desk->finish());
    // Both answers must be used up, or Counter's destructor fails the test: the desk learns of the
    // other till's closing only after both questions, when it tries to close.
    b.prompter.answerQuestion(true);
    b.prompter.answerQuestion(false);
    QVERIFY(!b.desk->finish());
    QCOMPARE(b.prompter.texts().last(), QStringLiteral("\"Raf 3\" sayımı başka bir kasada kapatılmış ya da iptal edilmiş."));
    // A's closing took the stock from 100 to 90. Applying the same -10 again would leave 80 and a
    // second row.
    QCOMPARE(stockOf(s.conn(), kSoda), 90.0);
    QCOMPARE(s.count(QStringLiteral("SAYIMFARK")), qint64(1));
    // B now shows the count as it was closed, with its differences.
    QCOMPARE(b.desk->current()->state, books::Stocktake::kClosed);
    QCOMPARE(b.desk->differences().size(), 1);
}

// The user is given a single right, not the one for stocktakes. start() and open() each check for
// themselves, hence the same message twice, and no count is created.
void TestStocktake::rightsRequired()
{
    Shop s;
    Counter c(s.conn(), QStringLiteral("KASA-1"), cashier({{QStringLiteral("NAKITGIRIS"), QStringLiteral("True")}}));
    QVERIFY(!c.desk->start());
    QVERIFY(!c.desk->open(QStringLiteral("Raf 1")));
    QCOMPARE(c.prompter.texts(), QStringList(2, QStringLiteral("Stok sayımı için yetkiniz yok.")));
    QCOMPARE(s.count(QStringLiteral("SAYIM")), qint64(0));
}

// Both outputs show the same differences: soda 98 - 100 = -2 at 2,00 is -4,00; mince 9250 - 10000
// = -750 g, shown as -0,750 kg, at 15,00 a kilo is -11,25; together -15,25.
void TestStocktake::differencesPrintedAndExported()
{
    Shop s;
    Counter c(s.conn(), QStringLiteral("KASA-1"));
    RecordingSpreadsheet spreadsheet;
    c.desk->setSpreadsheetProgram(spreadsheet);
    c.desk->setExportFolder(c.home.filePath(QStringLiteral("export")));
    QVERIFY(c.desk->open(QStringLiteral("Şarküteri")));
    c.desk->scan(kSoda, QStringLiteral("98"));
    c.desk->scan(kMince, QStringLiteral("9250"));
    c.prompter.answerQuestion(true);
    c.prompter.answerQuestion(false);
    QVERIFY(c.desk->finish());

    const QString pdf = c.home.filePath(QStringLiteral("farklar.pdf"));
    QVERIFY(stocktake::writeDifferencesPdf(*c.desk->current(), c.desk->differences(), pdf));
    // The PDF lies in the Counter's temporary folder and goes with it, so a copy is made when the
    // variable names a folder. QFile::copy does not overwrite: an older copy there stays.
    if (const QString keep = qEnvironmentVariable("ROZEZO_SCREENSHOTS"); !keep.isEmpty())
        QFile::copy(pdf, keep + QStringLiteral("/sayim-farklar.pdf"));
    const testsupport::PdfText text = testsupport::PdfText::read(pdf);
    QVERIFY2(text.ok(), qPrintable(text.error()));
    QCOMPARE(text.pageCount(), 1);
    for (const QString& phrase : {QStringLiteral("Stok Sayımı Fark Listesi"), QStringLiteral("Şarküteri"),
                                  QStringLiteral("DANA KIYMA"), QStringLiteral("-0,750 kg"), QStringLiteral("-11,25"),
                                  QStringLiteral("GAZOZ"), QStringLiteral("-4,00"), QStringLiteral("-15,25")})
        QVERIFY2(text.find(phrase), qPrintable(phrase + QStringLiteral(" not in: ") + text.text(1)));

    const QString path = c.desk->exportDifferences();
    QVERIFY(!path.isEmpty());
    QCOMPARE(spreadsheet.opened, QStringList{path});
    const xlsx::Sheet sheet = xlsx::read(path);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    // Rows and columns are numbered from 1: row 3 is the header, column 7 the difference and
    // column 10 its value.
    QCOMPARE(sheet.texts(3, 10),
             (QStringList{QStringLiteral("Barkod"), QStringLiteral("Ürün Adı"), QStringLiteral("Birim"),
                          QStringLiteral("Önceki Stok"), QStringLiteral("Sayılan"), QStringLiteral("Sayımdaki Stok"),
                          QStringLiteral("Fark"), QStringLiteral("Sonraki Stok"), QStringLiteral("Alış Fiyatı"),
                          QStringLiteral("Fark Değeri")}));
    // In name order: the mince (in kg), then the soda.
    QCOMPARE(sheet.texts(4, 3), (QStringList{kMince, QStringLiteral("DANA KIYMA"), QStringLiteral("KG")}));
    QCOMPARE(sheet.frozenRows, 3); // the count's line and the header stay in view
    QVERIFY(sheet.rows[3][1].bold);
    // Weighed goods are exported in kilograms with three decimals, pieces as whole numbers. Row 6
    // holds the total.
    QCOMPARE(sheet.rows[4][7].text.toDouble(), -0.75);
    QCOMPARE(sheet.rows[4][7].format, QStringLiteral("0.000"));
    QCOMPARE(sheet.rows[4][10].format, QStringLiteral("#,##0.00"));
    QCOMPARE(sheet.rows[5][7].format, QStringLiteral("0"));
    QCOMPARE(sheet.rows[4][10].text.toDouble(), -11.25);
    QCOMPARE(sheet.rows[5][7].text.toDouble(), -2.0);
    QCOMPARE(sheet.rows[6][10].text.toDouble(), -15.25);
}

// An accepted text has an empty error; a refused one has value 0 and its message. That works
// because 0 is never an accepted quantity.
void TestStocktake::quantities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("weighed");
    QTest::addColumn<double>("value"); // 0: refused
    QTest::addColumn<QString>("error");
    // A blank field means one piece, but for a weighed product it is refused, as there is no
    // weight to assume.
    QTest::newRow("one piece") << "" << false << 1.0 << "";
    QTest::newRow("pieces") << " 12 " << false << 12.0 << "";
    QTest::newRow("taken back") << "-2" << false << -2.0 << "";
    QTest::newRow("piece fraction") << "1,5" << false << 0.0 << "Adet tam sayı olmalı: \"1,5\"";
    QTest::newRow("piece in kg") << "2 kg" << false << 0.0 << "Adetle satılan ürün için gram ya da kg yazılmaz";
    QTest::newRow("no pieces") << "0" << false << 0.0 << "Adet 1 ile 99999 arasında olmalı";
    QTest::newRow("too many") << "100000" << false << 0.0 << "Adet 1 ile 99999 arasında olmalı";
    QTest::newRow("grams") << "750" << true << 750.0 << "";
    QTest::newRow("grams unit") << "750 g" << true << 750.0 << "";
    QTest::newRow("gr") << "750gr" << true << 750.0 << "";
    // Without a unit, a whole number is grams and a fraction is kilograms: "750" is 750 g, "1,5"
    // is 1500 g. A written unit overrides this, so "1,5 g" below is refused as a fraction of a
    // gram.
    QTest::newRow("kg comma") << "1,5" << true << 1500.0 << "";
    QTest::newRow("kg dot") << "1.25" << true << 1250.0 << "";
    QTest::newRow("kg unit") << "2 KG" << true << 2000.0 << "";
    QTest::newRow("grams fraction") << "1,5 g" << true << 0.0 << "Gram tam sayı olmalı: \"1,5 g\"";
    QTest::newRow("a ton") << "1000 kg" << true << 0.0 << "Ağırlık 1 g ile 999 kg arasında olmalı";
    QTest::newRow("weight missing") << "" << true << 0.0 << "Tartılan ürünün ağırlığını girin (gram ya da kg)";
    QTest::newRow("words") << "beş" << false << 0.0 << "Miktar okunamadı: \"beş\"";
    // A general number parser would take this for 1000; the field must not.
    QTest::newRow("exponent") << "1e3" << true << 0.0 << "Miktar okunamadı: \"1e3\"";
}

void TestStocktake::quantities()
{
    QFETCH(QString, text);
    QFETCH(bool, weighed);
    QFETCH(double, value);
    QFETCH(QString, error);
    const stocktake::Quantity q = stocktake::readQuantity(text, weighed);
    QCOMPARE(q.ok, value != 0);
    // QCOMPARE is fuzzy for doubles, but relative to their size, so against 0 nothing except 0
    // passes: a refusal must leave no half-read value behind.
    QCOMPARE(q.value, value);
    QCOMPARE(q.error, error);
}

// Unlike QTEST_GUILESS_MAIN, this creates a GUI application object when Qt Gui is linked in, which
// text drawn through Qt's fonts needs.
QTEST_MAIN(TestStocktake)
#include "tst_stocktake.moc"
