// ctest-label: db
// The fast-sale screen beside the main one: both screens' receipt numbers
// (never one number for two receipts, however far behind the counter
// stands), its closings' words and cash-book rows continuing whichever screen
// wrote last, its scale labels and repeat rule, its keys and letter
// differences, the markers and "anamenu" rows of F2/F1, and the shared discount.

#include "checkout/FastSaleDesk.h"
#include "checkout/FastSaleScreen.h"
#include "checkout/SalesScreen.h"
#include "Shop.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace shop;
using Row = QHash<QString, fb::Value>;

namespace {

// The main desk and the fast-sale desk on the program folder's database.
struct TwoScreens {
    Shop s{cashier(), Home::HoldsDatabase};
    checkout::FastSaleDesk fast{*s.desk};

    checkout::LineEngine& engine() { return fast.engine(); }
    void scan(const QString& text)
    {
        for (int i = 1; i <= text.size(); ++i)
            engine().barcodeTextChanged(engine().barcode() + text.mid(i - 1, 1));
        engine().enter();
    }
    void counterAt(int n)
    {
        s.conn().work([&] { fb::exec(s.conn(), QStringLiteral("update FIS set FISNO = :n"), {{QStringLiteral("n"), n}}); });
    }
    QList<Row> parked() { return s.rows(QStringLiteral("select * from GCR order by GSC_IDN")); }
    Row lastSatis() { return s.rows(QStringLiteral("select first 1 * from SATIS order by SATIS_ID desc")).value(0); }
    Row lastKasa() { return s.rows(QStringLiteral("select first 1 * from KASA order by KASID desc")).value(0); }
    QList<qint64> receiptNumbers()
    {
        QList<qint64> out;
        for (const Row& r : s.rows(QStringLiteral("select FIS_NO from SATIS order by SATIS_ID")))
            out << r.value(QStringLiteral("FIS_NO")).toInt();
        return out;
    }
};

} // namespace

class TestFastSale : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bothScreensCloseUnderTheirOwnNumbers();
    void closingEndsAboveTheMainNumber();
    void closingWords_data();
    void closingWords();
    void cashBookContinuesWhicheverScreenWroteLast();
    void scaleLabels_data();
    void scaleLabels();
    void repeatAndQuantityFromTwoPlaces();
    void cancelLeavesTheMainReceiptAlone();
    void keysThatDoNothingOrOnlyTell();
    void firstAndLaterReturns();
    void mainDiscountAppliesUntilTheMainStoresALine();
    void gramSaleIgnoresThePriceLevel();
    void otherDataFileIsRefused();
    void bothScreensByTheKeyboard();
};

// Three lines open on the main screen under 21 with the counter at 15: F2
// shows an empty fast-sale receipt 22; a sale there, F1, the main receipt
// closed: both in SATIS, under different numbers.
void TestFastSale::bothScreensCloseUnderTheirOwnNumbers()
{
    TwoScreens t;
    t.counterAt(21);
    t.s.desk->engine().readReceiptNumber();
    for (const QString& b : {kSoda, kBread, kMilk})
        t.s.scan(b);
    QCOMPARE(t.s.desk->engine().receiptNumber(), 21);
    t.counterAt(15);

    t.s.desk->functionKey(2);
    QVERIFY(t.fast.isShown());
    QCOMPARE(t.fast.receiptNumberText(), QStringLiteral("22"));
    QVERIFY(t.fast.lines().isEmpty());
    QCOMPARE(t.s.desk->engine().marker(), QStringLiteral("at"));
    t.s.scan(kEggs); // the main screen does not own the keyboard
    QCOMPARE(t.s.lines().size(), 3);

    t.scan(kEggs);
    QCOMPARE(t.parked().value(0).value(QStringLiteral("GCC_FIS")).toInt(), 22);
    t.fast.functionKey(8);
    QVERIFY(t.parked().isEmpty());
    t.fast.functionKey(1); // nothing parked: hidden again
    QVERIFY(!t.fast.isShown());

    QCOMPARE(t.s.lines().size(), 3);
    for (const Row& l : t.s.lines())
        QCOMPARE(l.value(QStringLiteral("GCC_FIS")).toInt(), 21);
    t.s.desk->functionKey(8);
    QCOMPARE(t.receiptNumbers(), (QList<qint64>{22, 21}));
    QVERIFY(t.s.desk->engine().receiptNumber() > 22);
    QVERIFY(t.s.lines().isEmpty());
}

// The fast-sale receipt 8 (above the main screen's 7) closes while the main
// screen holds 9: the fast-sale number becomes 10 even with the counter moved
// back behind both.
void TestFastSale::closingEndsAboveTheMainNumber()
{
    TwoScreens t;
    t.counterAt(7);
    t.s.desk->engine().readReceiptNumber();
    t.s.desk->functionKey(2);
    t.scan(kSoda);
    QCOMPARE(t.fast.receiptNumberText(), QStringLiteral("8"));
    t.fast.functionKey(1); // parked: stays shown behind the main screen
    QVERIFY(t.fast.isShown());
    t.counterAt(9);
    t.s.scan(kBread);
    QCOMPARE(t.s.desk->engine().receiptNumber(), 9);
    t.s.desk->functionKey(2);
    t.counterAt(5);
    t.fast.functionKey(8);
    QCOMPARE(t.fast.receiptNumberText(), QStringLiteral("10"));
    t.scan(kSoda);
    QCOMPARE(t.parked().value(0).value(QStringLiteral("GCC_FIS")).toInt(), 10);
}

void TestFastSale::closingWords_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("question");
    QTest::addColumn<QString>("manner");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("cashier");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cashManner");
    QTest::addColumn<double>("vat");
    QTest::addColumn<QList<double>>("balances"); // BAKIYE KBAKIYE EBAKIYE IBAKIYE TOPLAM KAR
    const QString me = kCashier;
    // Two sodas: 5,00, VAT 0,40, profit 1,00.
    QTest::newRow("cash F8") << 8 << false << "Pesin" << "Perakende Müşteri2" << me << "Giris" << "Pesinsatis" << 0.4
                             << QList<double>{105, 20, 1, 2, 130, 4};
    QTest::newRow("card F7") << 7 << true << "Kredikarti" << "Parekende Müşteri2kk" << me << "Giris" << "Kredikarti"
                             << 0.4 << QList<double>{100, 25, 1, 2, 130, 4};
    QTest::newRow("return F4") << 4 << true << "iade" << " " << QString() << "cikis" << "iade" << -0.4
                               << QList<double>{95, 20, 1, 7, 120, 2};
    QTest::newRow("own use F5") << 5 << true << "EveGiden" << " " << QString() << "Notr" << "EveGiden" << -0.4
                                << QList<double>{100, 20, 6, 2, 125, 3};
}

void TestFastSale::closingWords()
{
    QFETCH(int, key);
    QFETCH(bool, question);
    TwoScreens t;
    previousCashRow(t.s);
    t.s.desk->functionKey(2);
    t.scan(kSoda);
    t.scan(kSoda);
    if (question)
        t.s.prompter.answerQuestion(true);
    t.s.prompter.clear();
    t.fast.functionKey(key);
    QCOMPARE(t.s.prompter.asked().size(), question ? 1 : 0);

    const Row sale = t.lastSatis();
    QTEST(sale.value(QStringLiteral("SAT_SEKLI")).toString(), "manner");
    QTEST(sale.value(QStringLiteral("KIME")).toString(), "to");
    QTEST(sale.value(QStringLiteral("KASIYER")).toString(), "cashier");
    QCOMPARE(sale.value(QStringLiteral("TUTAR")).toDouble(), 5.0);
    QTEST(sale.value(QStringLiteral("SATIS_TKDV")).toDouble(), "vat");
    const Row cash = t.lastKasa();
    QTEST(cash.value(QStringLiteral("ISLEMTUR")).toString(), "kind");
    QTEST(cash.value(QStringLiteral("ISLEMSEK")).toString(), "cashManner");
    QFETCH(QList<double>, balances);
    const QStringList cols{"BAKIYE", "KBAKIYE", "EBAKIYE", "IBAKIYE", "TOPLAM", "KAR"};
    for (int i = 0; i < cols.size(); ++i)
        QVERIFY2(qAbs(cash.value(cols[i]).toDouble() - balances[i]) < 1e-9, qPrintable(cols[i]));
    QVERIFY(t.parked().isEmpty());
    QCOMPARE(t.s.count(QStringLiteral("GECICI")), 0);
}

void TestFastSale::cashBookContinuesWhicheverScreenWroteLast()
{
    TwoScreens t;
    t.s.scan(kSoda);          // main: 2,50
    t.s.desk->functionKey(2); // the main receipt waits
    t.scan(kBread);           // fast: 5,00
    t.fast.functionKey(8);
    t.fast.functionKey(1);
    t.s.desk->functionKey(8);
    t.s.desk->functionKey(2);
    t.scan(kEggs);            // fast: 3,00
    t.fast.functionKey(8);
    QList<double> cash;
    for (const Row& r : t.s.rows(QStringLiteral("select BAKIYE, ISLEMSEK from KASA order by KASID")))
        if (r.value(QStringLiteral("ISLEMSEK")).toString() == u"Pesinsatis")
            cash << r.value(QStringLiteral("BAKIYE")).toDouble();
    QCOMPARE(cash, (QList<double>{5.0, 7.5, 10.5}));
}

void TestFastSale::scaleLabels_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("grams");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("vat");
    QTest::addColumn<double>("carcass"); // what the beef carcass lost
    QTest::addColumn<QString>("kind");   // KAYSE
    // DANA KIYMA, 20,00 a kilo, VAT 8, bought at 15,00.
    QTest::newRow("27: VAT on top, no carcass") << "2712345015001" << 1500.0 << 30.0 << 2.4 << 0.0 << "satis";
    QTest::newRow("28: VAT inside, carcass") << "2812345015001" << 1500.0 << 30.0 << 30.0 - 30.0 / 1.08 << 1500.0
                                             << "satis";
    QTest::newRow("25: grams at STK_SATIS") << "2512345015000" << 1500.0 << 30.0 << 2.4 << 0.0 << "satis";
    QTest::newRow("28 of 7 characters: 0 g") << "2812345" << 0.0 << 0.0 << 0.0 << 0.0 << "satis";
}

void TestFastSale::scaleLabels()
{
    QFETCH(QString, label);
    QFETCH(double, grams);
    QFETCH(double, amount);
    QFETCH(double, vat);
    TwoScreens t;
    t.s.desk->functionKey(2);
    t.scan(label);
    const QList<Row> lines = t.parked();
    QCOMPARE(lines.size(), 1);
    const Row& l = lines[0];
    QCOMPARE(l.value(QStringLiteral("GCC_ADEDI")).toDouble(), grams);
    QCOMPARE(l.value(QStringLiteral("GCC_TUTARI")).toDouble(), amount);
    QVERIFY(qAbs(l.value(QStringLiteral("GCC_KDVS")).toDouble() - vat) < 1e-9);
    QVERIFY(qAbs(l.value(QStringLiteral("GCC_NETF")).toDouble() - (amount - vat)) < 1e-9);
    QCOMPARE(t.s.stock(kMince), 10000 - grams);
    QTEST(100000 - t.s.stock(kBeef), "carcass");
    const Row j = t.s.journal().value(0);
    QTEST(j.value(QStringLiteral("KAYSE")).toString(), "kind");
    QCOMPARE(j.value(QStringLiteral("GRUBU")).toString(), kCashier);
    QCOMPARE(t.s.count(QStringLiteral("GECICI")), 0);
}

void TestFastSale::repeatAndQuantityFromTwoPlaces()
{
    TwoScreens t;
    t.s.desk->functionKey(2);
    t.scan(kSoda);
    t.scan(kSoda);
    QList<Row> lines = t.parked();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].value(QStringLiteral("GCC_ADEDI")).toDouble(), 2.0);
    QCOMPARE(t.s.stock(kSoda), 98.0);
    QCOMPARE(t.engine().selectedQuantity(), QStringLiteral("2"));
    QCOMPARE(t.s.count(QStringLiteral("GUNLUKSATIS")), 1);

    t.engine().quantityKey(3);
    t.s.prompter.clear();
    t.scan(kSoda);
    QCOMPARE(t.s.prompter.texts(), QStringList{QStringLiteral("iki yerden adet girisi yapılamaz")});
    QCOMPARE(t.parked(), lines);
    QCOMPARE(t.s.stock(kSoda), 98.0);
    QCOMPARE(t.engine().quantity(), QString());
    QCOMPARE(t.engine().barcode(), QString());

    t.scan(kBread); // another product: the repeat counter starts again
    QCOMPARE(t.engine().selectedQuantity(), QString());
    t.fast.setErrorSound(t.s.sound);
    t.s.prompter.clear();
    t.scan(QStringLiteral("999"));
    QCOMPARE(t.s.prompter.texts(), QStringList{QStringLiteral("Stok Bulunamadı")});
    // Every Enter beeps; a barcode not found beeps once more before the error sound.
    QCOMPARE(t.s.sound.calls.mid(0, 2), (QStringList{QStringLiteral("beep"), QStringLiteral("beep")}));
    QVERIFY(t.s.sound.calls.value(2).startsWith(QStringLiteral("play ")));
}

// "Y" here cancels the fast-sale receipt only, with the total it had.
void TestFastSale::cancelLeavesTheMainReceiptAlone()
{
    TwoScreens t;
    t.s.scan(kMilk);
    t.s.desk->functionKey(2);
    t.scan(kSoda);
    t.scan(kBread);
    t.s.prompter.answerQuestion(true);
    t.s.prompter.clear();
    t.scan(QStringLiteral("Y"));
    QCOMPARE(t.s.prompter.asked().value(0).text, QStringLiteral("Satıs iptal Edilecek"));
    QCOMPARE(t.s.prompter.asked().value(0).title, QStringLiteral("Satis Silme"));
    QVERIFY(t.parked().isEmpty());
    QCOMPARE(t.s.lines().size(), 1);
    QCOMPARE(t.s.stock(kSoda), 100.0);
    QCOMPARE(t.s.stock(kMilk), 39.0);
    const Row sale = t.lastSatis();
    QCOMPARE(sale.value(QStringLiteral("SAT_SEKLI")).toString(), QStringLiteral("iptal"));
    QCOMPARE(sale.value(QStringLiteral("TUTAR")).toDouble(), 7.5);
    QCOMPARE(sale.value(QStringLiteral("KIME")).toString(), QStringLiteral(" "));
    QCOMPARE(sale.value(QStringLiteral("KASIYER")).toString(), QString());

    t.s.prompter.clear();
    t.scan(QStringLiteral("T"));
    t.s.prompter.answerInput(QStringLiteral("0"));
    t.scan(QStringLiteral("T"));
    QCOMPARE(t.s.prompter.texts().filter(QStringLiteral("sıfır tl lik ürün satamazsınız")).size(), 2);
    QVERIFY(t.parked().isEmpty());
}

void TestFastSale::keysThatDoNothingOrOnlyTell()
{
    TwoScreens t;
    t.s.desk->functionKey(2);
    t.fast.functionKey(6); // no line: nothing
    t.scan(kSoda);
    const qint64 sales = t.s.count(QStringLiteral("SATIS"));
    t.s.prompter.clear();
    for (int key : {2, 3, 10, 11})
        t.fast.functionKey(key);
    QVERIFY(t.s.prompter.asked().isEmpty());
    t.fast.functionKey(6);
    t.fast.functionKey(9);
    QCOMPARE(t.s.prompter.texts(), (QStringList{checkout::FastSaleDesk::kNoAccountSale, checkout::FastSaleDesk::kNotHere}));
    QCOMPARE(checkout::FastSaleDesk::kNotHere, QStringLiteral("HIZLISATIS EKRANINDA BU FONKSİYONU \rKULLANAMAZSINIZ"));
    QCOMPARE(t.s.count(QStringLiteral("SATIS")), sales);
    QCOMPARE(t.parked().size(), 1);
    QCOMPARE(t.fast.marker(), QStringLiteral("as"));
}

void TestFastSale::firstAndLaterReturns()
{
    TwoScreens t;
    previousCashRow(t.s);
    QCOMPARE(t.fast.fastMarker(), QStringLiteral("BO"));
    QCOMPARE(t.fast.firstSwitchMarker(), QStringLiteral("ade"));
    QCOMPARE(t.s.desk->engine().marker(), QStringLiteral("ak"));
    const qint64 rows = t.s.count(QStringLiteral("KASA"));

    struct Step { std::function<void()> act; QString fast, mine, main, first; bool shown; qint64 cashRows; };
    const QList<Step> run{
        {[&] { t.s.desk->functionKey(2); }, "BO", "as", "at", "ase", true, rows},
        {[&] { t.fast.functionKey(1); }, "DO", "AL", "ak", "ase", false, rows},
        {[&] { t.s.desk->functionKey(2); }, "DO", "as", "at", "ase", true, rows},
        {[&] { t.fast.functionKey(1); }, "DO", "ay", "ak", "ase", true, rows + 1},
        {[&] { t.s.desk->functionKey(2); }, "DO", "as", "at", "ase", true, rows + 1},
        {[&] { t.fast.functionKey(1); }, "DO", "ay", "ak", "ase", true, rows + 2},
    };
    for (int i = 0; i < run.size(); ++i) {
        const Step& st = run[i];
        st.act();
        const QByteArray at = QByteArray::number(i);
        QVERIFY2(t.fast.fastMarker() == st.fast, at);
        QVERIFY2(t.fast.marker() == st.mine, at);
        QVERIFY2(t.s.desk->engine().marker() == st.main, at);
        QVERIFY2(t.fast.firstSwitchMarker() == st.first, at);
        QVERIFY2(t.fast.isShown() == st.shown, at);
        QVERIFY2(t.s.count(QStringLiteral("KASA")) == st.cashRows, at);
    }
    const Row last = t.lastKasa();
    QCOMPARE(last.value(QStringLiteral("ISLEMSEK")).toString(), QStringLiteral("anamenu"));
    QCOMPARE(last.value(QStringLiteral("FISNO")).toInt(), t.fast.receiptNumberText().toInt());
    QCOMPARE(last.value(QStringLiteral("BAKIYE")).toDouble(), 100.0);
    QCOMPARE(last.value(QStringLiteral("TOPLAM")).toDouble(), 100.0);
}

// A discount of 10 percent set on the main screen: every fast-sale line by
// barcode takes it ("25" labels excepted) until the main screen stores a line.
void TestFastSale::mainDiscountAppliesUntilTheMainStoresALine()
{
    TwoScreens t;
    t.s.prompter.answerInput(QStringLiteral("10"));
    t.s.desk->askDiscount();
    t.s.desk->functionKey(2);
    t.scan(kBread);
    t.scan(kEggs);
    t.scan(QStringLiteral("2512345015000"));
    t.fast.functionKey(1);
    t.s.scan(kSoda);
    t.s.desk->functionKey(2);
    t.scan(kMilk);
    QList<double> prices;
    for (const Row& l : t.parked())
        prices << l.value(QStringLiteral("GCC_FIYATI")).toDouble();
    QCOMPARE(prices, (QList<double>{4.5, 2.7, 20.0, 10.0}));
    QCOMPARE(t.s.lines().value(0).value(QStringLiteral("GCC_FIYATI")).toDouble(), 2.25);
}

// "G" sells at STK_SATIS here whatever the price level; the main screen takes STKSATIS2.
void TestFastSale::gramSaleIgnoresThePriceLevel()
{
    TwoScreens t;
    t.s.conn().work([&] { fb::exec(t.s.conn(), QStringLiteral("update STOK set STKSATIS2 = 18 where STK_IDN = 4")); });
    t.s.desk->saleSettings().priceLevel = QStringLiteral("2");
    for (int i = 0; i < 2; ++i) {
        t.s.prompter.answerInput(kMince);
        t.s.prompter.answerInput(QStringLiteral("500"));
    }
    t.s.type(QStringLiteral("G"));
    t.s.desk->functionKey(2);
    t.scan(QStringLiteral("G"));
    QCOMPARE(t.parked().value(0).value(QStringLiteral("GCC_FIYATI")).toDouble(), 20.0);
    QCOMPARE(t.parked().value(0).value(QStringLiteral("GCC_TUTARI")).toDouble(), 10.0);
    QCOMPARE(t.s.lines().value(0).value(QStringLiteral("GCC_FIYATI")).toDouble(), 18.0);
}

// The main screen on another data file: the fast-sale screen does not open.
void TestFastSale::otherDataFileIsRefused()
{
    Shop s; // home apart from the database
    checkout::FastSaleDesk fast(*s.desk);
    s.desk->functionKey(2);
    QVERIFY(!fast.isShown());
    QCOMPARE(s.prompter.texts(), QStringList{checkout::FastSaleDesk::kOtherDatabase});
    QVERIFY(fast.marker() != u"as");
    QCOMPARE(s.desk->engine().marker(), QStringLiteral("ak"));
}

// Both windows offscreen, driven by keys: lines on the main screen, F2, a
// sale on the fast-sale screen, F1, the main receipt closed.
void TestFastSale::bothScreensByTheKeyboard()
{
    Shop s(cashier(), Home::HoldsDatabase);
    s.desk->setErrorSound(s.sound);
    checkout::SalesScreen main(*s.desk);
    main.open(s.db.path());
    QVERIFY(QTest::qWaitForWindowActive(&main));
    auto scan = [](QLineEdit* field, const QString& barcode) {
        QTest::keyClicks(field, barcode);
        QTest::keyClick(field, Qt::Key_Return);
    };
    scan(main.barcodeField(), kSoda);
    scan(main.barcodeField(), kBread);
    QTest::keyClick(main.barcodeField(), Qt::Key_F2);

    checkout::FastSaleScreen* fast = main.fastSaleScreen();
    QVERIFY(fast->isVisible());
    scan(fast->barcodeField(), kEggs);
    scan(fast->barcodeField(), kMilk);
    QCOMPARE(fast->totalLabel()->text(), QStringLiteral("13,00 TL."));
    QCOMPARE(fast->receiptGrid()->model()->rowCount(), 2);
    const QString fastNumber = fast->receiptNumberLabel()->text();
    QTest::keyClick(fast->barcodeField(), Qt::Key_F8);
    QCOMPARE(fast->totalLabel()->text(), QStringLiteral("0,00 TL."));
    QTest::keyClick(fast->barcodeField(), Qt::Key_F1);
    QVERIFY(!fast->isVisible());

    QCOMPARE(s.desk->engine().totalText(), QStringLiteral("7,50 TL."));
    QTest::keyClick(main.barcodeField(), Qt::Key_F8);
    const auto sales = s.rows(QStringLiteral("select FIS_NO, TUTAR from SATIS order by SATIS_ID"));
    QCOMPARE(sales.size(), 2);
    QCOMPARE(QString::number(sales[0].value(QStringLiteral("FIS_NO")).toInt()), fastNumber);
    QCOMPARE(sales[0].value(QStringLiteral("TUTAR")).toDouble(), 13.0);
    QCOMPARE(sales[1].value(QStringLiteral("FIS_NO")).toInt(), 41);
    QCOMPARE(sales[1].value(QStringLiteral("TUTAR")).toDouble(), 7.5);
    QVERIFY(fastNumber != u"41");
}

QTEST_MAIN(TestFastSale)
#include "tst_fastsale.moc"
