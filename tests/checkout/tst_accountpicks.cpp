// ctest-label: db
// The account closings: sale on a customer's account, return from a customer,
// purchase from a supplier. Search as you type, the three ways to pick, the
// typed name, the confirmations, every row written, lines that match no
// product, and a database error half way through a closing.

#include "checkout/AccountPicks.h"
#include "checkout/Closing.h"
#include "Shop.h"
#include "core/Numbers.h"

#include <QDir>
#include <QFile>

using namespace shop;
using checkout::Pick;
using checkout::PickWay;

namespace {

using Row = QHash<QString, fb::Value>;

// Writes a real file, so a path that cannot be opened fails here as it would on disk. The error
// goes back as text, an empty string means success, and only paths that were written enter the
// list.
struct Picture : checkout::ScreenPicture {
    QStringList saved;
    QString save(const QString& path) override
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return f.errorString();
        f.write("BM");
        saved << path;
        return {};
    }
};

// Records, for each receipt printed, the sale row and how many lines it carries.
struct Printer : checkout::ReceiptPrinter {
    QList<QPair<qint64, qint64>> printed;
    void print(const checkout::ReceiptToPrint& r) override { printed << qMakePair(r.saleId, qint64(r.lines.size())); }
};

// Keeps the calls in the order they came, so a test can require suspend before reopen and see that
// neither happened.
struct Scale : serial::ScalePort {
    QStringList calls;
    void suspend() override { calls << QStringLiteral("suspend"); }
    void reopen() override { calls << QStringLiteral("reopen"); }
};

// A shop with customers, suppliers and a cash book, and the account picks
// over the sales desk's line engine.
struct Accounts : Shop {
    // The Shop base is complete before these members, so its database and desk can be used here.
    // closing is a reference to the desk's own object: whatever a test sets on it also holds for
    // receipts entered at the desk.
    Accounts()
        : home(db.folder() + QStringLiteral("/picks-home")),
          closing(desk->closing()),
          picks(closing, home)
    {
        conn().work([&] {
            // In these seed rows BAKIYE is TUTAR plus KALAN, as 40 + 60 = 100 here. Key 4 is left
            // free for the customer that focusRereadsTheLists adds. In name order customer 2 comes
            // before customer 1, so the first row of the list is not the lowest key.
            customer(1, QStringLiteral("AHMET YILMAZ"), 40, 60, 100);
            customer(2, QStringLiteral("AHMET KAYA"), 0, 0, 0);
            customer(3, QStringLiteral("BURCU ŞEN"), 10, 0, 10);
            customer(5, QStringLiteral("İSMAİL ÖZ"), 0, 0, 0);
            supplier(1, QStringLiteral("Anadolu Gıda"), 0, 0, 0);
            supplier(2, QStringLiteral("Bereket Un"), 100, 50, 150);
            supplier(3, QStringLiteral("Çamlıca Su"), 0, 0, 0);
            // The opening row of the cash book. Its balances differ from one another and from
            // zero, so a test can tell which of them a new row carried over and which it changed.
            // The tests leave it out with KASID > 1.
            fb::exec(conn(), QStringLiteral(
                "insert into KASA (KASID, ISLEMTUR, BAKIYE, KBAKIYE, CBAKIYE, EBAKIYE, IBAKIYE, TOPLAM, TAHTOP, "
                "ODTOP, GUNBASI, KAR) values (gen_id(KASA_KASID_GEN1, 1), 'Giris', 100, 20, 5, 1, 2, 125, 7, 8, 50, 3)"));
        });
        closing.setScalePort(scale);
        closing.setPrinter(printer);
        picks.setScreenPicture(picture);
        // Comes after the inserts, so the lists hold the seeded accounts from the start.
        picks.open();
    }

    // Runs a bare insert without a transaction of its own; the callers wrap it, like supplier(),
    // in conn().work().
    void customer(int no, const QString& name, double tutar, double kalan, double bakiye)
    {
        fb::exec(conn(), QStringLiteral(
            "insert into CARILER (MUSNO, MUS_ADI, TUTAR, KALAN, BAKIYE) values (:no, :n, :t, :k, :b)"),
            {{QStringLiteral("no"), no}, {QStringLiteral("n"), name}, {QStringLiteral("t"), tutar},
             {QStringLiteral("k"), kalan}, {QStringLiteral("b"), bakiye}});
    }
    void supplier(int no, const QString& name, double tutar, double kalan, double bakiye)
    {
        fb::exec(conn(), QStringLiteral(
            "insert into FIRMA (FIRMAID, ADI, TUTAR, KALAN, BAKIYE) values (:no, :n, :t, :k, :b)"),
            {{QStringLiteral("no"), no}, {QStringLiteral("n"), name}, {QStringLiteral("t"), tutar},
             {QStringLiteral("k"), kalan}, {QStringLiteral("b"), bakiye}});
    }

    // The key of the highlighted row of a panel's list.
    qint64 highlightedKey(Pick pick)
    {
        // Reads the current record of the list itself, so its answer changes as soon as the
        // dataset is moved, which the loop in pickBy relies on.
        return picks.list(pick).integer(pick == Pick::SupplierPurchase ? QStringLiteral("FIRMAID")
                                                                        : QStringLiteral("MUSNO"));
    }
    // Imitates typing by sending every prefix in turn: "BU" arrives as "B" and then "BU". An empty
    // text sends nothing at all.
    void typeSearch(const QString& text)
    {
        for (int i = 1; i <= text.size(); ++i)
            picks.searchTextChanged(text.left(i));
    }
    // Picks the account with this key by the given way and answers Yes.
    void pickBy(Pick pick, PickWay way, qint64 key, const QString& name)
    {
        // The panel is opened before any searching or moving, as a user would have it. The name
        // matters only for the typed way and the key only for the two list ways, so callers may
        // pass {} as the name with ListEnter.
        picks.start(pick);
        if (way == PickWay::TypedName) {
            typeSearch(name);
        } else {
            core::Dataset& l = picks.list(pick);
            l.first();
            // Moving l also moves what highlightedKey() reads. The loop stops at the end when no
            // row has the key, so a wrong key is not reported here but shows up as a wrong account
            // in the test.
            while (highlightedKey(pick) != key && !l.atEnd())
                l.next();
            // Passes on the position reached, the way a list reports that the user selected a row.
            picks.selectRow(l.position());
        }
        // One Yes is enough: the message naming the account comes first and the confirmation is
        // the question it answers. An invoice number for a purchase is queued by the caller.
        prompter.answerQuestion(true);
        // This call comes last because it runs the closing through to its end, so everything it
        // may ask for has to be queued by now.
        switch (way) {
        case PickWay::TypedName: picks.enterInSearch(); break;
        case PickWay::ListEnter: picks.enterInList(); break;
        case PickWay::DoubleClick: picks.doubleClickInList(); break;
        }
    }
    // Gives an empty Row when the query finds nothing, so the comparisons fail without an access
    // out of range. Further rows are ignored; a test that cares how many there are has to count
    // them.
    Row one(const QString& sql)
    {
        const auto r = rows(sql);
        return r.isEmpty() ? Row() : r.first();
    }
    // Has to be read before the pick, since a closing that succeeds empties GECICI and the sum
    // would then be 0. The same goes for receiptVat().
    double receiptProfit() { return scalar(QStringLiteral("select sum(KAR) from GECICI")).toDouble(); }
    double receiptVat() { return scalar(QStringLiteral("select sum(GCC_KDVS) from GECICI")).toDouble(); }

    // Members are initialised in declaration order, whatever the constructor's list says, so home
    // and closing must stay above picks, which is built from both.
    core::Settings home;
    Scale scale;
    Printer printer;
    Picture picture;
    checkout::Closing& closing; // the sales desk's own
    checkout::AccountPicks picks;
};

} // namespace

// The data tables carry their values in QVariant, so both enums must be known as metatypes. The
// macro has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(checkout::Pick)
Q_DECLARE_METATYPE(checkout::PickWay)

class TestAccountPicks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs the functions by name: the one ending in _data fills the table, then its
    // partner runs once for each row, here with a new Accounts every time.
    void saleOnAccount_data();
    void saleOnAccount();
    void customerReturnOfThreeLines_data();
    void customerReturnOfThreeLines();
    void purchase_data();
    void purchase();
    void searchAsYouType_data();
    void searchAsYouType();
    void typedName_data();
    void typedName();
    void noAndClose();
    void returnPictureCannotBeWritten();
    void focusRereadsTheLists();
    void linesWithoutAProduct();
    void keysOpenThePanels();
    void balanceChangedByAnotherTill();
    void databaseErrorHalfWay_data();
    void databaseErrorHalfWay();
};

// All three ways must book the same figures; the only difference expected below is in the calls to
// the scale port.
void TestAccountPicks::saleOnAccount_data()
{
    QTest::addColumn<PickWay>("way");
    QTest::newRow("typed name") << PickWay::TypedName;
    QTest::newRow("enter in the list") << PickWay::ListEnter;
    QTest::newRow("double-click") << PickWay::DoubleClick;
}

// TUTAR 40, KALAN 60, BAKIYE 100 buys 25 on account.
void TestAccountPicks::saleOnAccount()
{
    QFETCH(PickWay, way);
    Accounts a;
    // The print switch and the flag are both on, so the recording printer and scale have something
    // to show. Otherwise an empty list of calls would prove nothing about the typed and Enter
    // paths.
    a.closing.setPrintSwitch(true);
    a.closing.setReconnectFlag(QStringLiteral("1"));
    a.scan(kBread);
    a.scan(kMilk);
    // The typed 4 and the star set the quantity of the next scan. The receipt is then bread 5 +
    // milk 10 + soda 4 x 2,50 = 25.
    a.type(QStringLiteral("4"));
    a.desk->engine().star();
    a.scan(kSoda); // 4 x 2,50
    const double profit = a.receiptProfit();
    const double vat = a.receiptVat();
    // Taken after line entry has already lowered the stock, so an equal value at the end means
    // that the closing did not lower it again.
    const double milk = a.stock(kMilk);
    // Forgets what was said during line entry, so that texts() starts with the closing's first
    // message.
    a.prompter.clear();

    a.pickBy(Pick::SaleOnAccount, way, 1, QStringLiteral("AHMET YILMAZ"));

    // The doubled space belongs to the sale's message; the message for a return has a single one.
    QCOMPARE(a.prompter.texts(), (QStringList{QStringLiteral("AHMET YILMAZ  adlı müşteri seçildi"),
                                              QStringLiteral("Borc Olarak Kayit Et")}));
    QCOMPARE(a.prompter.asked().at(1).title, QStringLiteral("Borc Onaylama"));
    QCOMPARE(a.prompter.asked().at(1).icon, ui::Icon::Warning);
    // 40 + 25 = 65 and 100 + 25 = 125, while KALAN does not take part.
    const Row c = a.one(QStringLiteral("select TUTAR, KALAN, BAKIYE from CARILER where MUSNO = 1"));
    QCOMPARE(c[u"TUTAR"_qs].toDouble(), 65.0);
    QCOMPARE(c[u"KALAN"_qs].toDouble(), 60.0);
    QCOMPARE(c[u"BAKIYE"_qs].toDouble(), 125.0);

    const auto moves = a.rows(QStringLiteral("select * from CARIDETAY order by CARIID"));
    // One movement per receipt line, and in CARIID order they follow the order of the scans:
    // bread, milk, soda.
    QCOMPARE(moves.size(), 3);
    QCOMPARE(moves[0][u"ADI"_qs].toString(), QStringLiteral("EKMEK"));
    QCOMPARE(moves[0][u"BARKOD"_qs].toString(), kBread);
    QCOMPARE(moves[2][u"TUTARI"_qs].toDouble(), 10.0);
    QCOMPARE(moves[2][u"FIYATI"_qs].toDouble(), 2.5);
    QCOMPARE(moves[2][u"ADEDI"_qs].toDouble(), 4.0);
    // 41 is the number of the receipt being closed. The desk moves on to 42 only afterwards, as
    // checked at the end.
    QCOMPARE(moves[0][u"SATNO"_qs].toInt(), 41);
    QCOMPARE(moves[0][u"MUSNO"_qs].toInt(), 1);
    QCOMPARE(moves[0][u"KASIYER"_qs].toString(), kCashier);
    // Only the last movement of a receipt carries the customer's new balance. The earlier ones are
    // null rather than an intermediate sum.
    QVERIFY(moves[0][u"KALAN"_qs].isNull());
    QVERIFY(moves[1][u"KALAN"_qs].isNull());
    QCOMPARE(moves[2][u"KALAN"_qs].toDouble(), 125.0);

    const Row k = a.one(QStringLiteral("select * from KASA where KASID > 1"));
    QCOMPARE(k[u"ISLEMTUR"_qs].toString(), QStringLiteral("Cari satıs"));
    QCOMPARE(k[u"ISLEMSEK"_qs].toString(), QStringLiteral("cari"));
    QCOMPARE(k[u"CARI"_qs].toDouble(), 25.0);
    // The sale goes onto the account balance, 5 + 25 = 30, and onto the total, 125 + 25 = 150. No
    // money changed hands, so the next two balances stay at their opening values.
    QCOMPARE(k[u"CBAKIYE"_qs].toDouble(), 30.0);
    QCOMPARE(k[u"BAKIYE"_qs].toDouble(), 100.0);
    QCOMPARE(k[u"KBAKIYE"_qs].toDouble(), 20.0);
    QCOMPARE(k[u"TOPLAM"_qs].toDouble(), 150.0);
    QCOMPARE(k[u"GUNBASI"_qs].toDouble(), 50.0); // carried on every path, the double-click too
    QCOMPARE(k[u"TAHTOP"_qs].toDouble(), 7.0);
    // Profit is a running figure: the receipt's own profit is added to the 3 of the opening row.
    QCOMPARE(k[u"KAR"_qs].toDouble(), 3.0 + profit);
    QCOMPARE(k[u"FISNO"_qs].toInt(), 41);
    // Null and not 0: an account sale leaves the cash column unset.
    QVERIFY(k[u"NAKIT"_qs].isNull());

    const Row sale = a.one(QStringLiteral("select * from SATIS"));
    QCOMPARE(sale[u"SAT_SEKLI"_qs].toString(), QStringLiteral("cari"));
    QCOMPARE(sale[u"KIME"_qs].toString(), QStringLiteral("AHMET YILMAZ"));
    QCOMPARE(sale[u"TUTAR"_qs].toDouble(), 25.0);
    QCOMPARE(sale[u"SATIS_TKDV"_qs].toDouble(), vat);
    // The receipt is printed from this row while its lines are still there.
    QCOMPARE(a.printer.printed, (QList<QPair<qint64, qint64>>{{sale[u"SATIS_ID"_qs].toInt(), 3}}));

    QCOMPARE(a.count(QStringLiteral("GECICI")), 0);
    QCOMPARE(a.stock(kMilk), milk); // the stock was lowered by line entry alone
    QCOMPARE(a.desk->receiptNumberText(), QStringLiteral("42"));
    QVERIFY(!a.picks.visiblePanel());
    // Only the double-click path suspends the scale port around printing.
    QCOMPARE(a.scale.calls, way == PickWay::DoubleClick ? (QStringList{QStringLiteral("suspend"), QStringLiteral("reopen")})
                                                        : QStringList());
}

// The two ways book the same amounts but leave different traces: the wording in SATIS, the cashier
// on the account movements, and whether a picture of the screen is saved.
void TestAccountPicks::customerReturnOfThreeLines_data()
{
    QTest::addColumn<PickWay>("way");
    QTest::addColumn<QString>("manner");
    QTest::addColumn<QString>("moveCashier");
    QTest::addColumn<bool>("picture");
    QTest::newRow("typed name") << PickWay::TypedName << QStringLiteral("Müşteriden İade") << kCashier << true;
    QTest::newRow("picked in the list") << PickWay::ListEnter << QStringLiteral("musteriden iade") << QString() << false;
}

void TestAccountPicks::customerReturnOfThreeLines()
{
    QFETCH(PickWay, way);
    QFETCH(QString, manner);
    QFETCH(QString, moveCashier);
    QFETCH(bool, picture);
    Accounts a;
    // The rows checked below are indexed by this order: 0 is soda at 2,50, 1 is bread at 5, 2 is
    // milk at 10, together 17,50.
    a.scan(kSoda);
    a.scan(kBread);
    a.scan(kMilk);
    const double profit = a.receiptProfit();
    // Counted after the scans, so the difference checked later is what the closing alone adds.
    const qint64 journal = a.count(QStringLiteral("GUNLUKSATIS"));
    a.prompter.clear();

    // The typed name is in small letters on purpose, since a return searches without regard to
    // case. The list way goes by key 1 and ignores it.
    a.pickBy(Pick::CustomerReturn, way, 1, QStringLiteral("ahmet yılmaz"));

    QCOMPARE(a.prompter.texts(), (QStringList{QStringLiteral("AHMET YILMAZ adlı müşteri seçildi"),
                                              QStringLiteral("İade  olarak Kayit Et")}));
    QCOMPARE(a.prompter.asked().at(1).title, QStringLiteral("İade Onaylama"));
    // Each product's stock is one line's quantity above its level before the lines.
    QCOMPARE(a.stock(kSoda), 101.0);
    // Bread starts at 50 and the scan takes it to 49. The closing adds 2, one to undo the line
    // entry and one for the goods that came back, which gives 51.
    QCOMPARE(a.stock(kBread), 51.0);
    QCOMPARE(a.stock(kMilk), 41.0);

    // The return lowers the debt: 40 - 17,50 = 22,50 and 100 - 17,50 = 82,50.
    const Row c = a.one(QStringLiteral("select TUTAR, KALAN, BAKIYE from CARILER where MUSNO = 1"));
    QCOMPARE(c[u"TUTAR"_qs].toDouble(), 40.0 - 17.5);
    QCOMPARE(c[u"KALAN"_qs].toDouble(), 60.0);
    QCOMPARE(c[u"BAKIYE"_qs].toDouble(), 82.5);

    const auto cash = a.rows(QStringLiteral("select * from KASA where KASID > 1 order by KASID"));
    // One cash row per receipt line, yet each holds the whole receipt's 17,50 and not the share of
    // its line.
    QCOMPARE(cash.size(), 3);
    for (Row r : cash) {
        QCOMPARE(r[u"ISLEMTUR"_qs].toString(), QStringLiteral("cıkıs"));
        QCOMPARE(r[u"ISLEMSEK"_qs].toString(), QStringLiteral("musteriden iade"));
        QCOMPARE(r[u"NAKIT"_qs].toDouble(), 17.5);
        QCOMPARE(r[u"BAKIYE"_qs].toDouble(), 100.0);
        QCOMPARE(r[u"CBAKIYE"_qs].toDouble(), 5.0);
        QCOMPARE(r[u"TOPLAM"_qs].toDouble(), 100.0);
        // Each row takes the profit off the opening 3 once. The second and third do not build on
        // the row before them, or they would hold 3 less two or three times the profit.
        QCOMPARE(r[u"KAR"_qs].toDouble(), 3.0 - profit);
        QCOMPARE(r[u"GUNBASI"_qs].toDouble(), 50.0);
        // The key is the one column that may differ. r and first are copies, so the rows in cash
        // stay whole for the next round.
        r.remove(u"KASID"_qs);
        Row first = cash[0];
        first.remove(u"KASID"_qs);
        QCOMPARE(r, first);
    }

    // The leading space in ' M.İade' is part of the stored value. Without it the query finds no
    // rows.
    const auto journalRows = a.rows(QStringLiteral("select * from GUNLUKSATIS where KASIYER = ' M.İade' order by KAY_IDN"));
    QCOMPARE(journalRows.size(), 3);
    QCOMPARE(a.count(QStringLiteral("GUNLUKSATIS")), journal + 3);
    // The journal joins the name and the suffix without a space, unlike the account movement,
    // which reads "EKMEK İade".
    QCOMPARE(journalRows[0][u"ADI"_qs].toString(), QStringLiteral("GAZOZMüşteriden İade"));
    QCOMPARE(journalRows[0][u"BARKODNO"_qs].toString(), kSoda);
    // The level written is the one after the goods are back, the same 101 as the product's stock.
    QCOMPARE(journalRows[0][u"STOKMEVCUTU"_qs].toDouble(), 101.0);
    QCOMPARE(journalRows[1][u"SATIS_FIYATI"_qs].toDouble(), 5.0);
    QCOMPARE(journalRows[2][u"SATISTUTARI"_qs].toDouble(), 10.0);

    const auto moves = a.rows(QStringLiteral("select * from CARIDETAY order by CARIID"));
    QCOMPARE(moves.size(), 3);
    QCOMPARE(moves[1][u"ADI"_qs].toString(), QStringLiteral("EKMEK İade"));
    QCOMPARE(moves[1][u"TUTARI"_qs].toDouble(), 5.0);
    // On the list way the expected cashier is an empty text, which is also what a null column
    // gives through toString().
    QCOMPARE(moves[1][u"KASIYER"_qs].toString(), moveCashier);
    QVERIFY(moves[1][u"KALAN"_qs].isNull());
    QCOMPARE(moves[2][u"KALAN"_qs].toDouble(), 82.5);

    const Row sale = a.one(QStringLiteral("select * from SATIS"));
    QCOMPARE(sale[u"SAT_SEKLI"_qs].toString(), manner);
    QCOMPARE(sale[u"TUTAR"_qs].toDouble(), 17.5);
    // The VAT of the goods taken back, inside their amounts, goes out: on the
    // journal's rows, the account movements and, less, on the receipt.
    QCOMPARE(journalRows[2][u"KDV"_qs].toDouble(), 0.74); // 10,00 at 8 %
    // The tax is contained in the price: 10,00 x 8 / 108 = 0,7407, rounded to 0,74, and 10,00 -
    // 0,74 = 9,26 is left as the net amount.
    QCOMPARE(journalRows[2][u"NETF"_qs].toDouble(), 9.26);
    QCOMPARE(moves[2][u"KDV"_qs].toDouble(), 0.74);
    double vat = 0;
    for (const Row& r : journalRows)
        vat += r[u"KDV"_qs].toDouble();
    // The receipt's figure is the sum of the rows' rounded amounts with its sign turned. Rounding
    // again removes what adding doubles leaves behind.
    QCOMPARE(sale[u"SATIS_TKDV"_qs].toDouble(), -core::Numbers::roundMoney(vat));
    QCOMPARE(a.count(QStringLiteral("GECICI")), 0);
    QCOMPARE(a.picture.saved, picture ? QStringList{a.home.homeFile(QStringLiteral("image/im.bmp"))} : QStringList());
}

// The invoice numbers cover an empty one, one of 30 characters that is longer than what gets
// stored, and a short one. The double-click also has its own wording in SATIS, "alış" where the
// others have "alımı".
void TestAccountPicks::purchase_data()
{
    QTest::addColumn<PickWay>("way");
    QTest::addColumn<QString>("invoice");
    QTest::addColumn<QString>("manner");
    QTest::newRow("double-click, empty invoice number")
        << PickWay::DoubleClick << QString() << QStringLiteral("Barkod okutarak mal alış");
    QTest::newRow("enter in the list") << PickWay::ListEnter << QStringLiteral("A-1234567890123456789012345678")
                                       << QStringLiteral("Barkod okutarak mal alımı");
    QTest::newRow("typed name") << PickWay::TypedName << QStringLiteral("F7") << QStringLiteral("Barkod okutarak mal alımı");
}

void TestAccountPicks::purchase()
{
    QFETCH(PickWay, way);
    QFETCH(QString, invoice);
    QFETCH(QString, manner);
    Accounts a;
    // The mode must be set before the scans, because line entry in "giris" raises the stock where
    // a sale would lower it.
    a.desk->setMode(QStringLiteral("giris"));
    a.scan(kSoda);
    a.scan(kBread);
    const double vat = a.receiptVat();
    // Taken from the lines themselves, so the test does not depend on what the goods cost in this
    // mode.
    const double total = a.scalar(QStringLiteral("select sum(GCC_TUTARI) from GECICI")).toDouble();
    // With a total of 0 the balance checks below would pass even if nothing had been booked.
    QVERIFY(total > 0);
    const double soda = a.stock(kSoda);
    QCOMPARE(soda, 101.0); // raised by line entry in "giris"
    a.prompter.answerInput(invoice);
    // clear() forgets the recorded texts but leaves queued answers alone, so the invoice number
    // given just above is still waiting.
    a.prompter.clear();

    a.pickBy(Pick::SupplierPurchase, way, 2, QStringLiteral("Bereket Un"));

    // The order counts: the supplier is named, then the booking is confirmed, and only then is the
    // invoice number asked for.
    QCOMPARE(a.prompter.texts(), (QStringList{QStringLiteral("Bereket Un adlı firma seçildi"),
                                              QStringLiteral("Borc Olarak Kayit Et"), QStringLiteral("Faturano giriniz")}));
    QCOMPARE(a.prompter.asked().at(2).title, QStringLiteral("Fatura no"));
    const Row f = a.one(QStringLiteral("select TUTAR, KALAN, BAKIYE from FIRMA where FIRMAID = 2"));
    QCOMPARE(f[u"TUTAR"_qs].toDouble(), 100 + total);
    QCOMPARE(f[u"KALAN"_qs].toDouble(), 50.0);
    QCOMPARE(f[u"BAKIYE"_qs].toDouble(), 150 + total);
    const auto moves = a.rows(QStringLiteral("select * from FCARIDETAY order by FCARIID"));
    QCOMPARE(moves.size(), 2);
    for (const Row& m : moves) {
        QVERIFY(!m[u"FATURANO"_qs].isNull()); // an empty invoice number is written empty
        // Only the first 25 characters are kept: the 30 of "A-1234567890123456789012345678" end as
        // "A-12345678901234567890123".
        QCOMPARE(m[u"FATURANO"_qs].toString(), invoice.left(25));
        QCOMPARE(m[u"FIRMAID"_qs].toInt(), 2);
        // The receipt number again, in a column spelled SAATNO here and SATNO in CARIDETAY.
        QCOMPARE(m[u"SAATNO"_qs].toInt(), 41);
    }
    QCOMPARE(moves[0][u"ADI"_qs].toString(), QStringLiteral("GAZOZ"));
    QCOMPARE(moves[1][u"BARKOD"_qs].toString(), kBread);
    QVERIFY(moves[0][u"KALAN"_qs].isNull());
    // As with customers, only the last movement carries the new balance.
    QCOMPARE(moves[1][u"KALAN"_qs].toDouble(), 150 + total);
    const Row sale = a.one(QStringLiteral("select * from SATIS"));
    QCOMPARE(sale[u"SAT_SEKLI"_qs].toString(), manner);
    QCOMPARE(sale[u"KIME"_qs].toString(), QStringLiteral("Bereket Un"));
    QCOMPARE(sale[u"TUTAR"_qs].toDouble(), total);
    // The tax on goods bought counts against the tax on goods sold, so the receipt holds it as a
    // negative amount, as a return does.
    QCOMPARE(sale[u"SATIS_TKDV"_qs].toDouble(), -vat);
    // Only the opening row is there: a purchase on account writes nothing to the cash book.
    QCOMPARE(a.count(QStringLiteral("KASA")), 1);
    QCOMPARE(a.stock(kSoda), soda);
    QCOMPARE(a.count(QStringLiteral("GECICI")), 0);
}

void TestAccountPicks::searchAsYouType_data()
{
    QTest::addColumn<Pick>("pick");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<qint64>>("keys"); // highlighted key after each keystroke
    // Customers in name order: AHMET KAYA (2), AHMET YILMAZ (1), BURCU ŞEN (3).
    QTest::newRow("sale: narrows to the name") << Pick::SaleOnAccount << QStringLiteral("AHMET Y")
                                               << QList<qint64>{2, 2, 2, 2, 2, 2, 1};
    // "B" moves to customer 3. From "Ba" on nothing fits, and a search without a match leaves the
    // highlight where it was.
    QTest::newRow("sale: same case required") << Pick::SaleOnAccount << QStringLiteral("Bahmet y")
                                              << QList<qint64>{3, 3, 3, 3, 3, 3, 3, 3};
    // The same steps as in the sale's first row, typed in small letters: six keys fit customer 2
    // and the seventh fits only customer 1.
    QTest::newRow("return: case ignored") << Pick::CustomerReturn << QStringLiteral("ahmet y")
                                          << QList<qint64>{2, 2, 2, 2, 2, 2, 1};
    QTest::newRow("return: Turkish letters") << Pick::CustomerReturn << QStringLiteral("burcu ş")
                                             << QList<qint64>{3, 3, 3, 3, 3, 3, 3};
    // In Turkish the capital of i is İ, so the first key already finds customer 5.
    QTest::newRow("return: i and İ") << Pick::CustomerReturn << QStringLiteral("isma")
                                     << QList<qint64>{5, 5, 5, 5};
    // Suppliers: Anadolu Gıda (1), Bereket Un (2), Çamlıca Su (3).
    QTest::newRow("purchase: same case prefix") << Pick::SupplierPurchase << QStringLiteral("Bxanadolu gıda")
                                                << QList<qint64>{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    // The small b begins no supplier's name in the same case, so the first row stays highlighted
    // for nine keys. At the tenth the whole text equals a name apart from case, and supplier 2 is
    // found.
    QTest::newRow("purchase: equal ignoring case") << Pick::SupplierPurchase << QStringLiteral("bereket un")
                                                   << QList<qint64>{1, 1, 1, 1, 1, 1, 1, 1, 1, 2};
}

void TestAccountPicks::searchAsYouType()
{
    QFETCH(Pick, pick);
    QFETCH(QString, typed);
    QFETCH(QList<qint64>, keys);
    Accounts a;
    a.picks.start(pick);
    QList<qint64> seen;
    // One keystroke at a time, noting the key after each, so a wrong jump in the middle is caught
    // even when the last highlight is right.
    for (int i = 1; i <= typed.size(); ++i) {
        a.picks.searchTextChanged(typed.left(i));
        seen << a.highlightedKey(pick);
    }
    QCOMPARE(seen, keys);
    // The highlight is the pick and survives hiding and showing the panel.
    const qint64 last = seen.last();
    a.picks.closePanel();
    a.picks.start(pick);
    QCOMPARE(a.highlightedKey(pick), last);
    // Only the highlight is kept; the text that led to it is gone when the panel opens again.
    QCOMPARE(a.picks.searchText(), QString());
}

void TestAccountPicks::typedName_data()
{
    QTest::addColumn<Pick>("pick");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // shown first
    QTest::addColumn<qint64>("account");  // the account charged; 0: nothing written
    QTest::addColumn<bool>("stays");      // the panel stays open
    QTest::newRow("sale, other case") << Pick::SaleOnAccount << QStringLiteral("ahmet yılmaz")
                                      << QStringLiteral("AHMET YILMAZ  adlı müşteri seçildi") << qint64(1) << false;
    QTest::newRow("return, other case") << Pick::CustomerReturn << QStringLiteral("Ahmet Yılmaz")
                                        << QStringLiteral("AHMET YILMAZ adlı müşteri seçildi") << qint64(1) << false;
    // Turkish case: the small of I is ı, so "yilmaz" is another name.
    QTest::newRow("return, dotted i for I") << Pick::CustomerReturn << QStringLiteral("ahmet yilmaz")
                                            << QStringLiteral("müşteri bulunamadı") << qint64(0) << true;
    QTest::newRow("return, Turkish letters") << Pick::CustomerReturn << QStringLiteral("burcu şen")
                                             << QStringLiteral("BURCU ŞEN adlı müşteri seçildi") << qint64(3) << false;
    QTest::newRow("return, dotted and dotless i") << Pick::CustomerReturn << QStringLiteral("ismail öz")
                                                  << QStringLiteral("İSMAİL ÖZ adlı müşteri seçildi") << qint64(5) << false;
    QTest::newRow("purchase, other case") << Pick::SupplierPurchase << QStringLiteral("BEREKET UN")
                                          << QStringLiteral("Bereket Un adlı firma seçildi") << qint64(2) << false;
    // Search as you type highlights a customer for "AHMET", but Enter wants the whole name, so the
    // highlight alone does not make a pick.
    QTest::newRow("sale, prefix only") << Pick::SaleOnAccount << QStringLiteral("AHMET")
                                       << QStringLiteral("müşteri bulunamadı") << qint64(0) << true;
    QTest::newRow("return, unknown") << Pick::CustomerReturn << QStringLiteral("CEMAL")
                                     << QStringLiteral("müşteri bulunamadı") << qint64(0) << true;
    QTest::newRow("purchase, unknown") << Pick::SupplierPurchase << QStringLiteral("Bereket")
                                       << QStringLiteral("firma bulunamadı") << qint64(0) << true;
    // An empty name is told apart from an unknown one: it has its own message, and the panel
    // closes instead of staying open for another try.
    QTest::newRow("sale, empty") << Pick::SaleOnAccount << QString()
                                 << QStringLiteral(" müsteri ismini bos gecemezsiniz") << qint64(0) << false;
}

// A typed name is compared without regard to case, and the account charged is
// the one of that name even where search as you type (same case) left the
// highlight on another row.
void TestAccountPicks::typedName()
{
    QFETCH(Pick, pick);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(qint64, account);
    QFETCH(bool, stays);
    Accounts a;
    const bool supplier = pick == Pick::SupplierPurchase;
    // Without this mode a confirmed purchase writes nothing, as noAndClose shows.
    if (supplier)
        a.desk->setMode(QStringLiteral("giris"));
    a.scan(kBread);
    const double total = a.scalar(QStringLiteral("select sum(GCC_TUTARI) from GECICI")).toDouble();
    // Both queries name the key column k so that one loop serves either table. Firebird turns an
    // unquoted alias into capitals, hence the lookup under "K" below.
    const QString balances = supplier ? QStringLiteral("select FIRMAID k, TUTAR from FIRMA order by FIRMAID")
                                      : QStringLiteral("select MUSNO k, TUTAR from CARILER order by MUSNO");
    // Starts from every account as it stands and changes only the one to be charged, so the
    // comparison also proves that no other account was touched. With account 0 no key fits and the
    // rows must come back unchanged.
    auto expected = a.rows(balances);
    for (Row& r : expected)
        if (r[u"K"_qs].toInt() == account)
            r[u"TUTAR"_qs] = r[u"TUTAR"_qs].toDouble() + (pick == Pick::CustomerReturn ? -total : total);
    a.prompter.clear();
    a.picks.start(pick);
    a.typeSearch(typed);
    // Where no account is found nothing gets as far as the confirmation, so no answer is queued.
    if (account)
        a.prompter.answerQuestion(true);
    a.picks.enterInSearch();

    QCOMPARE(a.prompter.texts().value(0), message);
    QCOMPARE(a.picks.visiblePanel().has_value(), stays);
    QCOMPARE(a.rows(balances), expected);
    // A successful closing empties the receipt; otherwise the single bread line is still open.
    QCOMPARE(a.count(QStringLiteral("GECICI")), account ? 0 : 1);
    QCOMPARE(a.count(QStringLiteral("SATIS")), account ? 1 : 0);
}

void TestAccountPicks::noAndClose()
{
    Accounts a;
    a.closing.setPrintSwitch(true);
    a.closing.setReconnectFlag(QStringLiteral("1"));
    a.scan(kBread);
    // A half-typed barcode, there to show that leaving the panel clears the field.
    a.desk->engine().barcodeTextChanged(QStringLiteral("86"));
    QSignalSpy focus(&a.desk->engine(), &checkout::LineEngine::focusBarcode);
    a.picks.start(Pick::SaleOnAccount);
    // Refuses the confirmation, so the pick is made but the closing must not start.
    a.prompter.answerQuestion(false);
    a.picks.doubleClickInList();
    QVERIFY(!a.picks.visiblePanel());
    QCOMPARE(a.desk->engine().barcode(), QString());
    QCOMPARE(focus.count(), 1);
    QCOMPARE(a.scale.calls, QStringList()); // No after a double-click leaves the scale port as it was
    QCOMPARE(a.count(QStringLiteral("GECICI")), 1);
    QCOMPARE(a.count(QStringLiteral("SATIS")), 0);
    // The one row is the opening row of the fixture.
    QCOMPARE(a.count(QStringLiteral("KASA")), 1);

    a.picks.start(Pick::SupplierPurchase);
    a.picks.closePanel();
    QVERIFY(!a.picks.visiblePanel());
    // Closing a panel without a pick also sends the focus back to the barcode field, the second
    // time in this test.
    QCOMPARE(focus.count(), 2);

    // A purchase confirmed while the screen sells writes nothing and keeps the lines.
    a.picks.start(Pick::SupplierPurchase);
    a.prompter.answerQuestion(true);
    a.picks.enterInList();
    QVERIFY(!a.picks.visiblePanel());
    QCOMPARE(a.count(QStringLiteral("GECICI")), 1);
    QCOMPARE(a.count(QStringLiteral("SATIS")), 0);
    QCOMPARE(a.count(QStringLiteral("FCARIDETAY")), 0);
}

void TestAccountPicks::returnPictureCannotBeWritten()
{
    Accounts a;
    a.scan(kBread);
    // With a plain file of that name in the way, nothing can be saved as image/im.bmp below it,
    // and the typed-name return is the way that saves a picture.
    QFile blocker(a.home.homeFile(QStringLiteral("image")));
    QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    a.prompter.clear();
    a.pickBy(Pick::CustomerReturn, PickWay::TypedName, 1, QStringLiteral("AHMET YILMAZ"));
    // The account is named, the booking is confirmed, and the third text is the failure. The
    // picture is therefore tried only after the Yes.
    QCOMPARE(a.prompter.texts().size(), 3);
    QCOMPARE(a.prompter.asked().at(2).icon, ui::Icon::Error);
    // A picture that cannot be saved stops the whole closing: no sale, no movement, the balance
    // still 40, and the line still open for another attempt.
    QCOMPARE(a.count(QStringLiteral("SATIS")), 0);
    QCOMPARE(a.count(QStringLiteral("CARIDETAY")), 0);
    QCOMPARE(a.count(QStringLiteral("GECICI")), 1);
    QCOMPARE(a.scalar(QStringLiteral("select TUTAR from CARILER where MUSNO = 1")).toDouble(), 40.0);
}

// Focus entering the sale or purchase panel shows other tills' new accounts;
// leaving them clears and focuses the barcode field. The return panel ignores both.
void TestAccountPicks::focusRereadsTheLists()
{
    Accounts a;
    QSignalSpy focus(&a.desk->engine(), &checkout::LineEngine::focusBarcode);
    // Added after the lists were opened, the way another till's new accounts would appear in the
    // database.
    a.conn().work([&] {
        a.customer(4, QStringLiteral("AAA YENİ"), 0, 0, 0);
        a.supplier(4, QStringLiteral("AAA Yeni"), 0, 0, 0);
    });
    a.picks.start(Pick::CustomerReturn);
    a.picks.panelFocusIn();
    a.picks.panelFocusOut();
    // Still the four customers of the fixture, because the return panel does not read its list
    // again on focus.
    QCOMPARE(a.picks.customers().rowCount(), 4);
    QCOMPARE(focus.count(), 0);
    for (Pick p : {Pick::SaleOnAccount, Pick::SupplierPurchase}) {
        a.picks.start(p);
        a.picks.panelFocusIn();
        // Three suppliers and one new make 4, four customers and one new make 5.
        QCOMPARE(a.picks.list(p).rowCount(), p == Pick::SupplierPurchase ? 4 : 5);
        a.desk->engine().barcodeTextChanged(QStringLiteral("86"));
        a.picks.panelFocusOut();
        QCOMPARE(a.desk->engine().barcode(), QString());
    }
    // One signal for each of the two panels in the loop; the return panel before them gave none.
    QCOMPARE(focus.count(), 2);
    // The new rows come first in name order; the search finds them by an indexed query.
    a.picks.start(Pick::SaleOnAccount);
    a.typeSearch(QStringLiteral("BU"));
    QCOMPARE(a.picks.highlighted(Pick::SaleOnAccount), 3);
}

// A line sold with the undefined-product command, and a line whose product
// was removed after it was entered: both are written from the line itself,
// no stock changes, and nothing is written against another product (the
// undefined line carries the previous product's stock number).
void TestAccountPicks::linesWithoutAProduct()
{
    Accounts a;
    a.scan(kSoda);
    // The 7 is the amount the undefined-product command asks for, and it comes back as the line's
    // price below.
    a.prompter.answerInput(QStringLiteral("7"));
    a.desk->engine().undefinedProduct();
    a.scan(kEggs);
    // The eggs are removed only after they were scanned, so the receipt line outlives its product.
    a.conn().work([&] { fb::exec(a.conn(), QStringLiteral("delete from STOK where STOK_BARKOD = '54321'")); });
    QCOMPARE(a.count(QStringLiteral("GECICI")), 3);
    const double soda = a.stock(kSoda);
    // Summed after the delete, so the missing product's stock does not disturb the comparison.
    const double stockSum = a.scalar(QStringLiteral("select sum(STOK_MEVCUTU) from STOK")).toDouble();

    a.pickBy(Pick::CustomerReturn, PickWay::ListEnter, 1, {});

    // One unit undoes the sale entered by the scan and one is the unit returned, so the level
    // rises by 2.
    QCOMPARE(a.stock(kSoda), soda + 2); // only the soda line moves stock
    QCOMPARE(a.scalar(QStringLiteral("select sum(STOK_MEVCUTU) from STOK")).toDouble(), stockSum + 2);
    const auto moves = a.rows(QStringLiteral("select ADI, BARKOD, TUTARI from CARIDETAY order by CARIID"));
    QCOMPARE(moves.size(), 3);
    QCOMPARE(moves[1][u"ADI"_qs].toString(), QStringLiteral("Tanımlanmamış İade"));
    // An undefined product has no barcode to write, while the removed one, checked below, keeps
    // the barcode its line recorded.
    QVERIFY(moves[1][u"BARKOD"_qs].isNull());
    QCOMPARE(moves[1][u"TUTARI"_qs].toDouble(), 7.0);
    QCOMPARE(moves[2][u"ADI"_qs].toString(), QStringLiteral("YUMURTA İade"));
    QCOMPARE(moves[2][u"BARKOD"_qs].toString(), kEggs);
    const auto journal = a.rows(QStringLiteral(
        "select ADI, BARKODNO, STOKMEVCUTU, SATIS_FIYATI from GUNLUKSATIS where KASIYER = ' M.İade' order by KAY_IDN"));
    QCOMPARE(journal.size(), 3);
    QCOMPARE(journal[1][u"ADI"_qs].toString(), QStringLiteral("TanımlanmamışMüşteriden İade"));
    QVERIFY(journal[1][u"BARKODNO"_qs].isNull());
    // There is no product whose level could be noted, so the column is null and not 0. The same
    // holds for the removed product further down.
    QVERIFY(journal[1][u"STOKMEVCUTU"_qs].isNull());
    QCOMPARE(journal[1][u"SATIS_FIYATI"_qs].toDouble(), 7.0);
    QCOMPARE(journal[2][u"BARKODNO"_qs].toString(), kEggs);
    QVERIFY(journal[2][u"STOKMEVCUTU"_qs].isNull());

    // The sale on account writes the undefined line as "Tanımlanmamış" without a barcode.
    a.scan(kSoda);
    a.prompter.answerInput(QStringLiteral("4"));
    a.desk->engine().undefinedProduct();
    a.pickBy(Pick::SaleOnAccount, PickWay::ListEnter, 1, {});
    // Its VAT stays empty, as on the receipt line; the soda's is carried.
    const auto sold = a.rows(QStringLiteral("select first 2 ADI, BARKOD, KDV from CARIDETAY order by CARIID desc"));
    // The query runs backwards from the newest movement, past which the rows of the earlier return
    // lie. So sold[0] is the undefined line, scanned last, and sold[1] is the soda.
    QCOMPARE(sold[0][u"ADI"_qs].toString(), QStringLiteral("Tanımlanmamış"));
    QVERIFY(sold[0][u"BARKOD"_qs].isNull());
    QVERIFY(sold[0][u"KDV"_qs].isNull());
    QCOMPARE(sold[1][u"BARKOD"_qs].toString(), kSoda);
    QVERIFY(sold[1][u"KDV"_qs].toDouble() > 0);
}

// Wired as the sales screen wires it: F6 shows the sale panel, the pick closes
// the receipt through the desk's closing.
void TestAccountPicks::keysOpenThePanels()
{
    Accounts a;
    // The desk knows nothing of the panels: it only emits a signal, and this connection is what
    // makes the key open one.
    QObject::connect(a.desk.get(), &checkout::SalesDesk::accountSalePickRequested, &a.picks,
                     &checkout::AccountPicks::startSaleOnAccount);
    a.scan(kSoda);
    a.desk->functionKey(6);
    QCOMPARE(a.picks.visiblePanel(), std::optional<Pick>(Pick::SaleOnAccount));
    a.prompter.answerQuestion(true);
    // Nothing was searched or moved, so Enter takes the row highlighted at the start, which is
    // customer 2, the first in name order.
    a.picks.enterInList();
    QCOMPARE(a.scalar(QStringLiteral("select KIME from SATIS")).toString(), QStringLiteral("AHMET KAYA"));
    QCOMPARE(a.desk->receiptNumberText(), QStringLiteral("42"));
    // The line engine itself has to be empty as well, not just the table behind it, or the next
    // customer would start with old totals.
    QCOMPARE(a.desk->engine().totals().lines, 0);
}

// Another till books on the same customer after the list was read: the
// closing adds to the balance as it stands in the database.
void TestAccountPicks::balanceChangedByAnotherTill()
{
    Accounts a;
    a.scan(kBread);
    a.picks.start(Pick::SaleOnAccount);
    // The right customer is highlighted from a list read before the other till writes, so the
    // balance in that list is out of date by the time of the pick.
    a.typeSearch(QStringLiteral("AHMET YILMAZ"));
    fb::Connection other;
    other.attach(a.db.params());
    other.work([&] {
        fb::exec(other, QStringLiteral("update CARILER set TUTAR = TUTAR + 10, BAKIYE = BAKIYE + 10 where MUSNO = 1"));
    });
    a.prompter.answerQuestion(true);
    a.picks.enterInSearch();
    other.detach();
    const Row c = a.one(QStringLiteral("select TUTAR, BAKIYE from CARILER where MUSNO = 1"));
    // 40 + 10 from the other till + 5 for the bread = 55. Working from the balance in the list
    // would give 45 and lose the other booking.
    QCOMPARE(c[u"TUTAR"_qs].toDouble(), 55.0);
    QCOMPARE(c[u"BAKIYE"_qs].toDouble(), 115.0);
    // The movement's balance follows the database too: 100 + 10 + 5.
    QCOMPARE(a.scalar(QStringLiteral("select KALAN from CARIDETAY")).toDouble(), 115.0);
}

void TestAccountPicks::databaseErrorHalfWay_data()
{
    QTest::addColumn<Pick>("pick");
    QTest::newRow("sale on account") << Pick::SaleOnAccount;
    QTest::newRow("return from a customer") << Pick::CustomerReturn;
    QTest::newRow("purchase") << Pick::SupplierPurchase;
}

// The SATIS row is written, then the database fails: nothing of the closing
// remains, the lines are still open, the receipt number stays, and it is said.
void TestAccountPicks::databaseErrorHalfWay()
{
    QFETCH(Pick, pick);
    Accounts a;
    if (pick == Pick::SupplierPurchase)
        a.desk->setMode(QStringLiteral("giris"));
    a.scan(kSoda);
    a.scan(kBread);
    // A copy of the open lines, to show later that the failed closing changed none of them.
    const auto linesBefore = a.lines();
    // RDB$DATABASE is Firebird's system table with a single row, so the query returns one row with
    // four figures that a half-written closing would disturb.
    const auto before = a.rows(QStringLiteral(
        "select (select sum(STOK_MEVCUTU) from STOK) s, (select count(*) from GUNLUKSATIS) j, "
        "(select sum(TUTAR) from CARILER) c, (select sum(BAKIYE) from FIRMA) f from RDB$DATABASE"));
    // The hook is called once the SATIS row is written, and the exception plays the part of the
    // failing database at that point.
    a.closing.setAfterSaleRowHook([] { throw fb::Error(QStringLiteral("disk dolu")); });
    a.prompter.clear();

    a.pickBy(pick, PickWay::ListEnter, pick == Pick::SupplierPurchase ? 2 : 1, {});

    // The messages of the pick come first, so the error is looked for as the last text.
    QCOMPARE(a.prompter.texts().last(), QStringLiteral("disk dolu"));
    QCOMPARE(a.lines(), linesBefore);
    QCOMPARE(a.rows(QStringLiteral(
                 "select (select sum(STOK_MEVCUTU) from STOK) s, (select count(*) from GUNLUKSATIS) j, "
                 "(select sum(TUTAR) from CARILER) c, (select sum(BAKIYE) from FIRMA) f from RDB$DATABASE")),
             before);
    for (const QString& t : {QStringLiteral("SATIS"), QStringLiteral("CARIDETAY"), QStringLiteral("FCARIDETAY")})
        QCOMPARE(a.count(t), 0);
    // Again only the opening row, so no cash booking survived.
    QCOMPARE(a.count(QStringLiteral("KASA")), 1);
    // The number is not used up by the failed attempt, and the next closing gets 41.
    QCOMPARE(a.desk->receiptNumberText(), QStringLiteral("41"));

    // The same closing goes through once the database works again.
    a.closing.setAfterSaleRowHook({});
    if (pick == Pick::SupplierPurchase)
        a.prompter.answerInput(QString()); // the invoice number
    a.pickBy(pick, PickWay::ListEnter, pick == Pick::SupplierPurchase ? 2 : 1, {});
    QCOMPARE(a.count(QStringLiteral("GECICI")), 0);
    // Exactly one sale: the second attempt wrote its row and the first left none behind.
    QCOMPARE(a.count(QStringLiteral("SATIS")), 1);
}

// No widget is created here, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestAccountPicks)
#include "tst_accountpicks.moc"
