// ctest-label: db
// The fast-sale screen beside the main one: both screens' receipt numbers
// (never one number for two receipts, however far behind the counter
// stands), its closings' words and cash-book rows continuing whichever screen
// wrote last, its scale labels and repeat rule, its keys and letter
// differences, the markers and "anamenu" rows of F2/F1, the shared discount,
// its product list and picture keys, the leaving redirect and the size command.

#include "checkout/FastSaleDesk.h"
#include "checkout/screens/FastSaleScreen.h"
#include "checkout/screens/ProductPickPanel.h"
#include "checkout/screens/QuickKeysView.h"
#include "checkout/screens/SalesScreen.h"
#include "ui/screens/Look.h"
#include "Shop.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace shop;
using Row = QHash<QString, fb::Value>;

namespace {

// A quick key's HTUS row.
void quickKey(Shop& s, int no, const QString& caption, const QString& barcode)
{
    s.conn().work([&] {
        fb::exec(s.conn(), QStringLiteral("update or insert into HTUS (TUSNO, TUSISMI, TBARKOD) values (:n, :c, :b) "
                                          "matching (TUSNO)"),
                 {{QStringLiteral("n"), no}, {QStringLiteral("c"), caption}, {QStringLiteral("b"), barcode}});
    });
}

// With ROZEZO_GRAB_DIR set, saves the window's image there as name.
void keep(QWidget& window, const char* name)
{
    const QString dir = qEnvironmentVariable("ROZEZO_GRAB_DIR");
    QCoreApplication::sendPostedEvents(); // the layout settled first
    if (!dir.isEmpty())
        window.grab().save(dir + u'/' + QString::fromLatin1(name));
}

// Both windows on the program folder's database, the main one shown and active.
struct Windows {
    Shop s{cashier(), Home::HoldsDatabase};
    checkout::SalesScreen main{*s.desk};
    checkout::FastSaleScreen* fast = main.fastSaleScreen();

    bool open()
    {
        main.open(s.db.path());
        return QTest::qWaitForWindowActive(&main);
    }
};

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
    void key(int no, const QString& caption, const QString& barcode) { quickKey(s, no, caption, barcode); }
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
    void initTestCase() { ui::applyLook(*qApp); }
    void bothScreensCloseUnderTheirOwnNumbers();
    void closingEndsAboveTheMainNumber_data();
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
    void emptyReceiptTexts_data();
    void emptyReceiptTexts();
    void weighedRepeatAsksTheWeightAgain();
    void returnBooksEachLineBack();
    void leavingWithAParkedReceiptGoesThere();
    void productList();
    void pictureKeys();
    void bothScreensByTheKeyboard();
    void listAndKeysOnTheScreen();
    void followsTheMainScreensSize();
    void closingTheWindowIsF1();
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

// A fast-sale receipt closes while the main screen holds 9: the fast-sale
// number goes past it to 10 from 8 (one step) and from 7 (two steps), even
// with the counter moved back behind both.
void TestFastSale::closingEndsAboveTheMainNumber_data()
{
    QTest::addColumn<int>("counter"); // when F2 is pressed first
    QTest::addColumn<int>("fast");
    QTest::newRow("fast 8, main 9") << 7 << 8;
    QTest::newRow("fast 7, main 9") << 6 << 7;
}

void TestFastSale::closingEndsAboveTheMainNumber()
{
    QFETCH(int, counter);
    TwoScreens t;
    t.counterAt(counter);
    t.s.desk->engine().readReceiptNumber();
    t.s.desk->functionKey(2);
    t.scan(kSoda);
    QTEST(t.fast.receiptNumberText().toInt(), "fast");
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
    // Two sodas: 5,00, VAT inside 0,37, profit 1,00.
    QTest::newRow("cash F8") << 8 << false << "Pesin" << "Perakende Müşteri2" << me << "Giris" << "Pesinsatis" << 0.37
                             << QList<double>{105, 20, 1, 2, 130, 4};
    QTest::newRow("card F7") << 7 << true << "Kredikarti" << "Parekende Müşteri2kk" << me << "Giris" << "Kredikarti"
                             << 0.37 << QList<double>{100, 25, 1, 2, 130, 4};
    QTest::newRow("return F4") << 4 << true << "iade" << " " << QString() << "cikis" << "iade" << -0.37
                               << QList<double>{95, 20, 1, 7, 120, 2};
    QTest::newRow("own use F5") << 5 << true << "EveGiden" << " " << QString() << "Notr" << "EveGiden" << -0.37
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
    // DANA KIYMA, 20,00 a kilo, VAT 8 inside every amount, bought at 15,00.
    QTest::newRow("27: no carcass") << "2712345015001" << 1500.0 << 30.0 << 2.22 << 0.0 << "satis";
    QTest::newRow("28: carcass") << "2812345015001" << 1500.0 << 30.0 << 2.22 << 1500.0 << "satis";
    QTest::newRow("25: grams at STK_SATIS") << "2512345015000" << 1500.0 << 30.0 << 2.22 << 0.0 << "satis";
    // The missing digits of a short label weigh nothing: no line can weigh 0 g.
    QTest::newRow("28 of 7 characters: refused") << "2812345" << 0.0 << 0.0 << 0.0 << 0.0 << "satis";
    // Characters 8 to 12 of 2512345001500 are "00150".
    QTest::newRow("25: 2512345001500 is 150 g") << "2512345001500" << 150.0 << 3.0 << 0.22 << 0.0 << "satis";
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
    if (grams == 0) {
        QCOMPARE(t.s.prompter.texts().last(), checkout::LineEngine::kBadWeight);
        QCOMPARE(lines.size(), 0);
        QCOMPARE(t.s.stock(kMince), 10000.0);
        return;
    }
    QCOMPARE(lines.size(), 1);
    const Row& l = lines[0];
    QCOMPARE(l.value(QStringLiteral("GCC_ADEDI")).toDouble(), grams);
    QCOMPARE(l.value(QStringLiteral("GCC_TUTARI")).toDouble(), amount);
    QCOMPARE(l.value(QStringLiteral("GCC_KDVS")).toDouble(), vat);
    QCOMPARE(l.value(QStringLiteral("GCC_NETF")).toDouble(), core::Numbers::roundMoney(amount - vat));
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

// What an empty fast-sale receipt says: the plain-i "not found", and the
// corrections' "nothing to remove"; the window stays its colour.
void TestFastSale::emptyReceiptTexts_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    QTest::newRow("not found") << "999" << "Stok Bulunamadi";
    QTest::newRow("S") << "S" << "Silinecek Kayıt YOK ";
    QTest::newRow("Y") << "Y" << "Silinecek Kayıt YOK ";
}

void TestFastSale::emptyReceiptTexts()
{
    QFETCH(QString, entry);
    TwoScreens t;
    t.s.desk->functionKey(2);
    QSignalSpy alarm(&t.engine(), &checkout::LineEngine::alarm);
    t.s.prompter.clear();
    t.scan(entry);
    QTEST(t.s.prompter.texts().value(0), "text");
    QCOMPARE(t.s.prompter.texts().size(), 1);
    QVERIFY(alarm.isEmpty() || !alarm.last().value(0).toBool());
    QCOMPARE(t.engine().barcode(), QString());
    QVERIFY(t.parked().isEmpty());
    QCOMPARE(t.s.count(QStringLiteral("SATIS")), 0);
}

// A weighed product scanned by its barcode twice: the weight asked each time,
// a new line each time, the first kept; only the first is marked "satis".
void TestFastSale::weighedRepeatAsksTheWeightAgain()
{
    TwoScreens t;
    t.s.desk->functionKey(2);
    t.s.prompter.answerInput(QStringLiteral("500"));
    t.s.prompter.answerInput(QStringLiteral("250"));
    t.s.prompter.answerInput(QString()); // cancelled: no line
    t.scan(kMince);
    t.scan(kMince);
    t.scan(kMince);
    for (const auto& a : t.s.prompter.asked()) {
        QCOMPARE(a.title, QStringLiteral("Agirlik girisi "));
        QCOMPARE(a.text, QStringLiteral("Gram Olarak Agirlik "));
    }
    QCOMPARE(t.s.prompter.asked().size(), 3);
    QList<double> grams, amounts;
    for (const Row& l : t.parked()) {
        grams << l.value(QStringLiteral("GCC_ADEDI")).toDouble();
        amounts << l.value(QStringLiteral("GCC_TUTARI")).toDouble();
    }
    QCOMPARE(grams, (QList<double>{500, 250}));
    QCOMPARE(amounts, (QList<double>{10.0, 5.0}));
    QCOMPARE(t.s.stock(kMince), 10000.0 - 750);
    QStringList kinds;
    for (const Row& j : t.s.journal())
        kinds << j.value(QStringLiteral("KAYSE")).toString();
    QCOMPARE(kinds, (QStringList{QStringLiteral("satis"), QString()}));
}

// F4 here: each line booked back as on the main screen (journal " Giris",
// "CIKIS" / "MAL İADE", the stock its quantity above where it was before the
// sale), GCR emptied, the main screen's lines left alone.
void TestFastSale::returnBooksEachLineBack()
{
    TwoScreens t;
    t.s.scan(kMilk);
    t.s.desk->functionKey(2);
    t.scan(kSoda);
    t.scan(kSoda); // the repeat: one line of 2
    t.scan(kBread);
    const qint64 journal = t.s.count(QStringLiteral("GUNLUKSATIS"));
    t.s.prompter.answerQuestion(true);
    t.fast.functionKey(4);
    QCOMPARE(t.s.prompter.asked().last().text, QStringLiteral("Yeni Fis Acılacak, Eminmisiniz"));
    QCOMPARE(t.s.prompter.asked().last().title, QStringLiteral("İade"));

    QCOMPARE(t.s.stock(kSoda), 102.0);
    QCOMPARE(t.s.stock(kBread), 51.0);
    QCOMPARE(t.s.stock(kMilk), 39.0);
    const auto back = t.s.rows(QStringLiteral("select ADI, SATIS_ADEDI, KASIYER from GUNLUKSATIS order by KAY_IDN")).mid(int(journal));
    QCOMPARE(back.size(), 2);
    QCOMPARE(back[0].value(QStringLiteral("ADI")).toString(), QStringLiteral("GAZOZ İade"));
    QCOMPARE(back[0].value(QStringLiteral("SATIS_ADEDI")).toDouble(), 2.0);
    QCOMPARE(back[1].value(QStringLiteral("ADI")).toString(), QStringLiteral("EKMEK İade"));
    for (const Row& r : back)
        QCOMPARE(r.value(QStringLiteral("KASIYER")).toString(), QStringLiteral(" Giris"));
    const auto moves = t.s.rows(QStringLiteral("select ISLEMSEK, ISLEMTUR, TUTAR from KASASETAY order by 1"));
    QCOMPARE(moves.size(), 2);
    for (const Row& m : moves) {
        QCOMPARE(m.value(QStringLiteral("ISLEMSEK")).toString(), QStringLiteral("CIKIS"));
        QCOMPARE(m.value(QStringLiteral("ISLEMTUR")).toString(), QStringLiteral("MAL İADE"));
    }
    QVERIFY(t.parked().isEmpty());
    QCOMPARE(t.s.lines().size(), 1);
    QCOMPARE(t.lastSatis().value(QStringLiteral("SAT_SEKLI")).toString(), QStringLiteral("iade"));
    QCOMPARE(t.lastSatis().value(QStringLiteral("TUTAR")).toDouble(), 10.0);
}

// Leaving the main screen while the fast-sale screen holds a receipt: the
// message, and the fast-sale screen takes the keyboard as F2 gives it;
// nothing is stored and no question asked. With it closed, leaving goes on
// and closes the fast-sale screen.
void TestFastSale::leavingWithAParkedReceiptGoesThere()
{
    TwoScreens t;
    t.s.desk->functionKey(2);
    t.scan(kSoda);
    t.fast.functionKey(1);
    QCOMPARE(t.s.desk->engine().marker(), QStringLiteral("ak"));
    const qint64 cashRows = t.s.count(QStringLiteral("KASA"));
    const QDateTime stored = t.s.scalar(QStringLiteral("select TARIH from FIS")).toDateTime();
    QSignalSpy left(t.s.desk.get(), &checkout::SalesDesk::leaveToMenu);
    t.s.prompter.clear();

    QVERIFY(!t.s.desk->leave());
    QCOMPARE(t.s.prompter.texts(), QStringList{QStringLiteral(
        "hızlı satış ekranına yönlendiriliyorsunuz AÇIK SATIŞ İŞLEMİNİ KAPATIN VEYA İPTAL EDİN ")});
    QCOMPARE(t.fast.marker(), QStringLiteral("as"));
    QCOMPARE(t.s.desk->engine().marker(), QStringLiteral("at"));
    QVERIFY(t.fast.isShown());
    QCOMPARE(t.parked().size(), 1);
    QVERIFY(left.isEmpty());
    QCOMPARE(t.s.scalar(QStringLiteral("select TARIH from FIS")).toDateTime(), stored);
    QCOMPARE(t.s.count(QStringLiteral("KASA")), cashRows);

    t.fast.functionKey(8);
    t.fast.functionKey(1);
    t.s.prompter.answerQuestion(true);
    QVERIFY(t.s.desk->leave());
    QCOMPARE(left.size(), 1);
    QVERIFY(!t.fast.isShown());
}

// "L" on the fast-sale screen: the list of the main screen, selling into GCR.
// Typing moves the highlight by a same-case prefix but the product panel only
// to a name equal to the text (case ignored); Enter sells the quantity.
void TestFastSale::productList()
{
    TwoScreens t;
    checkout::ProductPick& pick = t.fast.productPick();
    t.scan(QStringLiteral("L")); // the keyboard is the main screen's
    QVERIFY(!pick.isVisible());
    t.s.desk->functionKey(2);
    t.scan(QStringLiteral("L"));
    QVERIFY(pick.isVisible());
    QVERIFY(!t.s.desk->productPick().isVisible());

    pick.searchTextChanged(QStringLiteral("GAZ"));
    QCOMPARE(pick.list().text(QStringLiteral("STK_ADI")), QStringLiteral("GAZOZ"));
    QCOMPARE(t.engine().productPanel().name, QString()); // "GAZ" names no product
    pick.searchTextChanged(QStringLiteral("gazoz"));
    QCOMPARE(t.engine().productPanel().name, QStringLiteral("GAZOZ"));

    t.engine().quantityKey(3);
    pick.enterInSearch();
    QVERIFY(!pick.isVisible());
    const QList<Row> lines = t.parked();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].value(QStringLiteral("GCC_ADEDI")).toDouble(), 3.0);
    QCOMPARE(lines[0].value(QStringLiteral("GCC_TUTARI")).toDouble(), 7.5);
    QCOMPARE(lines[0].value(QStringLiteral("GCC_FIS")).toInt(), t.fast.receiptNumberText().toInt());
    QCOMPARE(t.s.stock(kSoda), 97.0);
    QCOMPARE(t.s.journal().size(), 1);
    QCOMPARE(t.s.count(QStringLiteral("GECICI")), 0);

    // A name that is no product's: refused, nothing sold.
    t.scan(QStringLiteral("L"));
    pick.searchTextChanged(QStringLiteral("GAZO"));
    t.s.prompter.clear();
    pick.enterInSearch();
    QCOMPARE(t.s.prompter.texts(), QStringList{checkout::ProductPick::kNoSuchName});
    QCOMPARE(t.parked().size(), 1);
}

// Keys 1 to 31 on the fast-sale screen: captions in small letters, a touch
// adds the key's barcode to what the field holds, keys from 32 have no
// button; read again each time the screen is shown.
void TestFastSale::pictureKeys()
{
    TwoScreens t;
    t.key(1, QStringLiteral("GAZOZ ŞİŞE"), kSoda);
    t.key(31, QStringLiteral("Ekmek"), kBread);
    t.key(32, QStringLiteral("SÜT"), kMilk);
    checkout::QuickKeys& keys = t.fast.quickKeys();
    QSignalSpy enter(&keys, &checkout::QuickKeys::enterPosted);
    t.s.desk->functionKey(2);
    QCOMPARE(keys.caption(1), QStringLiteral("gazoz şişe"));
    QCOMPARE(keys.caption(31), QStringLiteral("ekmek"));

    keys.press(1);
    QCOMPARE(t.engine().barcode(), kSoda);
    QCOMPARE(enter.size(), 1);
    t.engine().enter(); // the Enter it posted
    QCOMPARE(t.parked().size(), 1);

    t.engine().barcodeTextChanged(QStringLiteral("99"));
    keys.press(31);
    QCOMPARE(t.engine().barcode(), QStringLiteral("99") + kBread);
    QCOMPARE(enter.size(), 2);
    t.engine().setBarcode(QString());
    for (int k : {32, 12}) { // no button here; no row
        keys.press(k);
        QCOMPARE(t.engine().barcode(), QString());
    }
    QCOMPARE(enter.size(), 2);

    t.fast.functionKey(8);
    t.fast.functionKey(1); // nothing parked: hidden
    t.key(1, QStringLiteral("Gazoz"), kSoda);
    QCOMPARE(keys.caption(1), QStringLiteral("gazoz şişe"));
    t.s.desk->functionKey(2);
    QCOMPARE(keys.caption(1), QStringLiteral("gazoz"));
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

// The fast-sale window's list and keys, offscreen: "l" typed into its barcode
// field (a capital there) opens the list over the window, a name and Enter
// sell; a picture key clicked sells once its posted Enter arrives.
void TestFastSale::listAndKeysOnTheScreen()
{
    Windows w;
    Shop& s = w.s;
    checkout::FastSaleScreen* fast = w.fast;
    quickKey(s, 1, QStringLiteral("GAZOZ"), kSoda);
    quickKey(s, 31, QStringLiteral("EKMEK"), kBread);
    QVERIFY(w.open());
    QTest::keyClick(w.main.barcodeField(), Qt::Key_F2);
    QVERIFY(QTest::qWaitForWindowActive(fast));
    checkout::QuickKeysView* keys = fast->quickKeys();
    QVERIFY(keys->key(31) && !keys->key(32));
    QCOMPARE(keys->key(1)->caption(), QStringLiteral("gazoz"));
    QVERIFY(!keys->groupButton(checkout::QuickKeys::Group::Second));

    QTest::keyClicks(fast->barcodeField(), QStringLiteral("l"));
    checkout::ProductPickPanel* panel = fast->productPanel();
    QVERIFY(panel->isVisible());
    QTRY_VERIFY(panel->searchField()->hasFocus());
    QTest::keyClicks(panel->searchField(), QStringLiteral("yumurta"));
    QVERIFY(fast->rect().contains(QRect(panel->pos(), panel->size())));
    keep(*fast, "fastsale-list.png");
    QTest::keyClick(panel->searchField(), Qt::Key_Return);
    QVERIFY(!panel->isVisible());
    QTRY_VERIFY(fast->barcodeField()->hasFocus());

    QTest::mouseClick(keys->key(31), Qt::LeftButton);
    QTRY_COMPARE(fast->receiptGrid()->model()->rowCount(), 2);
    keep(*fast, "fastsale.png");
    QStringList names;
    for (const Row& l : s.rows(QStringLiteral("select GCC_STOKADI from GCR order by GSC_IDN")))
        names << l.value(QStringLiteral("GCC_STOKADI")).toString();
    QCOMPARE(names, (QStringList{QStringLiteral("YUMURTA"), QStringLiteral("EKMEK")}));
    QCOMPARE(s.count(QStringLiteral("GECICI")), 0);
}

// The main screen's size command sizes the fast-sale window too: at once
// while it is up, when it is shown next while it is hidden.
void TestFastSale::followsTheMainScreensSize()
{
    Windows w;
    QVERIFY(w.open());
    w.s.desk->toggleWindowSize(); // full screen, the fast-sale window hidden
    QVERIFY(!w.fast->isVisible());
    QTest::keyClick(w.main.barcodeField(), Qt::Key_F2);
    QVERIFY(w.fast->isVisible());
    QVERIFY(w.fast->isFullScreen());
    w.s.desk->toggleWindowSize(); // back, while it is up
    QVERIFY(!w.fast->isFullScreen());
    QCOMPARE(w.fast->size(), QSize(1376, 768));
    QCOMPARE(w.fast->size(), w.main.size());
}

// Closed by the window system, the fast-sale window gives the keyboard back to
// the main screen as F1 does; with a receipt parked it stays up behind it.
void TestFastSale::closingTheWindowIsF1()
{
    Windows w;
    QVERIFY(w.open());
    QTest::keyClick(w.main.barcodeField(), Qt::Key_F2);
    QTest::keyClicks(w.fast->barcodeField(), kSoda);
    QTest::keyClick(w.fast->barcodeField(), Qt::Key_Return);
    QVERIFY(!w.fast->close());
    QVERIFY(w.fast->isVisible());
    QCOMPARE(w.s.desk->engine().marker(), QStringLiteral("ak"));
    QTRY_VERIFY(w.main.barcodeField()->hasFocus());
    QVERIFY(!w.fast->close()); // the keyboard is the main screen's: nothing more
    QCOMPARE(w.s.count(QStringLiteral("GCR")), 1);
    QCOMPARE(w.s.count(QStringLiteral("KASA")), 0);
}

QTEST_MAIN(TestFastSale)
#include "tst_fastsale.moc"
