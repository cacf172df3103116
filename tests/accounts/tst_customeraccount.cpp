// ctest-label: db
// The customer's account view: a collection, money handed out, a settlement
// and the dealer's collection and expense with every row they write (the
// movement, the customer's balances, the cash detail and the latest cash-book
// row), a collection of 0 refused, the collection slip offered with its rows,
// a sale on account after money handed out keeping it, a database error half
// way keeping nothing, the dealer's own balance typed, and the statement
// prepared with its progress.

#include "Books.h"
#include "accounts/CustomerAccountDesk.h"
#include "books/Accounts.h"
#include "core/Dataset.h"
#include "core/fb/Error.h"

using namespace books_test;
using accounts::CustomerAccountDesk;

namespace {

// Takes the desk's print calls without a printer: it keeps the rows of a collection slip and
// passes a statement request on to onStatement, so a test can look at the desk while the call is
// still running.
struct Prints : accounts::CustomerPrints {
    QList<QVariantHash> slip;
    // The default does nothing, so a test with no interest in statements need not set it; calling
    // an empty std::function would throw.
    std::function<void(qint64)> onStatement = [](qint64) {};
    void collectionSlip(const QVariantHash& shop, const QVariantHash& movement, const QVariantHash& customer) override
    {
        // The order matters to the tests: index 1 is the movement and index 2 the customer. A new
        // slip replaces the one before, so a size of 3 tells that a slip came, not how many.
        slip = {shop, movement, customer};
    }
    void statement(qint64 customer) override { onStatement(customer); }
};

// Starts each test with two customers, one cash-book row and the desk open on customer 1. The
// helpers below select from the tables again on each call, so they show what was stored and not
// what the desk holds. The desk needs the till of the base, which is built before it and destroyed
// after it.
struct Account : Shop {
    Account(const fb::Value& balance)
    {
        customer(conn(), 1, QStringLiteral("AHMET"), balance);
        customer(conn(), 2, QStringLiteral("BEKİR"), 5.0);
        cashRow(conn()); // BAKIYE 1000, KBAKIYE 500, TOPLAM 1500, ODTOP 10
        // Opened last, because the desk works from the rows it reads on opening.
        desk.open(1);
    }
    // A dealer: CARIBAK 300, YODEME 40.
    void dealer()
    {
        // Changed behind the desk's back, so the account is opened again afterwards; otherwise the
        // desk would go on with the row it read before the update.
        conn().work([&] { fb::exec(conn(), QStringLiteral("update CARILER set CARIBAK = 300, YODEME = 40 where MUSNO = 1")); });
        desk.open(1);
    }
    // With no row found, value(0) gives an empty row, so a missing customer ends in a failed
    // comparison and not in an access past the end of the list.
    Row customerRow() { return rows(QStringLiteral("select * from CARILER where MUSNO = 1")).value(0); }
    Row kasa() { return rows(QStringLiteral("select * from KASA")).value(0); }
    QList<Row> details() { return rows(QStringLiteral("select * from KASASETAY")); }
    // Sorted by CARIID so that a test with two movements can tell them apart by index, as the
    // dealer test does with its collection at 0 and its expense at 1.
    QList<Row> moves() { return rows(QStringLiteral("select * from CARIDETAY order by CARIID")); }

    CustomerAccountDesk desk{till.context};
};

} // namespace

// Every test builds its own Account, so nothing carries over between them. The usual path is to
// queue the prompter's answers in the order the questions will come, call the desk's command,
// which asks and writes within the call, and then read the tables back.
class TestCustomerAccount : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void collection();
    void collectionOfZeroIsRefused();
    void moneyHandedOutStaysAfterASaleOnAccount();
    void settlementOfANegativeBalance();
    void dealerCommandsGoThroughTheTill();
    void afterADateForTheRestOfTheRun();
    void errorHalfWayKeepsNothing_data();
    void errorHalfWayKeepsNothing();
    void dealerBalanceTyped_data();
    void dealerBalanceTyped();
    void preparedStatementReadsTheListAgain();
};

void TestCustomerAccount::collection()
{
    Account a(100.0);
    // Splits the balance of 100 into KALAN 60 and TUTAR 40. A collection of 50 must then leave
    // KALAN at 50, the whole new balance, and not at 60 - 50 = 10, with TUTAR back at 0.
    a.conn().work([&] { fb::exec(a.conn(), QStringLiteral("update CARILER set KALAN = 60, TUTAR = 40 where MUSNO = 1")); });
    Prints prints;
    a.desk.setPrints(prints);
    // The answers are 30 in cash, 20 by card and yes to the slip.
    a.till.prompter.answerInput(QStringLiteral("30"));
    a.till.prompter.answerInput(QStringLiteral("20"));
    a.till.prompter.answerQuestion(true);
    a.desk.collect();
    QCOMPARE(a.till.prompter.texts(), (QStringList{QStringLiteral("Nakit miktar "), QStringLiteral("kredi kartı ile tahil edilen "),
                                                  QStringLiteral("tahsilat fişi yazdırılsınmı")}));
    const Row c = a.customerRow();
    // 100 - (30 + 20) = 50, and KALAN is brought level with it.
    QCOMPARE(c.value("BAKIYE").toDouble(), 50.0);
    QCOMPARE(c.value("KALAN").toDouble(), 50.0);
    QCOMPARE(c.value("TUTAR").toDouble(), 0.0);
    QCOMPARE(c.value("ODENEN").toDouble(), 50.0);
    // The customer's row keeps the time of day; the cash detail of a dealer's collection is dated
    // at midnight instead.
    QCOMPARE(c.value("TARIH").toDateTime(), QDateTime(QDate(2024, 5, 17), QTime(9, 30)));
    const QList<Row> m = a.moves();
    QCOMPARE(m.size(), 1);
    QCOMPARE(m[0].value("ADI").toString(), QStringLiteral("Tahsil Edilen"));
    // The movement keeps cash and card apart and their sum in GENELTOPLAM, while the cash detail
    // below has only the sum of 50.
    QCOMPARE(m[0].value("TUTAR").toDouble(), 30.0);
    QCOMPARE(m[0].value("KREDIKARTI").toDouble(), 20.0);
    QCOMPARE(m[0].value("GENELTOPLAM").toDouble(), 50.0);
    QCOMPARE(m[0].value("KALAN").toDouble(), 50.0);
    QCOMPARE(m[0].value("KASIYER").toString(), kCashier);
    const QList<Row> d = a.details();
    QCOMPARE(d.size(), 1);
    QCOMPARE(d[0].value("ISLEMSEK").toString(), QStringLiteral("Giris"));
    QCOMPARE(d[0].value("ISLEMTUR").toString(), QStringLiteral("Müsteriden  Tahsilat"));
    QCOMPARE(d[0].value("TUTAR").toDouble(), 50.0);
    QCOMPARE(d[0].value("MUSNO").toInt(), 1);
    QCOMPARE(d[0].value("MUSADI").toString(), QStringLiteral("AHMET"));
    const Row k = a.kasa();
    // Cash and card go to different columns: TOPLAM 1500 + 50, BAKIYE 1000 + 30 for the cash,
    // KBAKIYE 500 + 20 for the card. TAHTOP counts the cash part alone.
    QCOMPARE(k.value("TOPLAM").toDouble(), 1550.0);
    QCOMPARE(k.value("BAKIYE").toDouble(), 1030.0);
    QCOMPARE(k.value("KBAKIYE").toDouble(), 520.0);
    QCOMPARE(k.value("TAHTOP").toDouble(), 30.0);
    QCOMPARE(a.desk.balanceWord(), QStringLiteral("ALACAGIMIZ VAR"));
    QCOMPARE(a.desk.moves().rowCount(), 1);
    QCOMPARE(prints.slip.size(), 3);
    QCOMPARE(prints.slip[1].value("KREDIKARTI").toDouble(), 20.0);
    QCOMPARE(prints.slip[2].value("MUS_ADI").toString(), QStringLiteral("AHMET"));

    // Collecting exactly the rest.
    a.till.prompter.answerInput(QStringLiteral("50"));
    // An empty card amount counts as 0, so 50 in cash against the remaining 50 brings the balance
    // to exactly 0 and changes the word.
    a.till.prompter.answerInput(QString());
    a.till.prompter.answerQuestion(false);
    a.desk.collect();
    QCOMPARE(a.desk.balanceWord(), QStringLiteral("HESAP NÖTR"));
}

void TestCustomerAccount::collectionOfZeroIsRefused()
{
    Account a(100.0);
    // No answer is queued, so both amounts come back empty and add up to 0. The refusal has to
    // come before the first write, which the empty tables below confirm.
    a.desk.collect();
    QCOMPARE(a.till.prompter.texts().last(), QStringLiteral("Gecerli bir deger\rgirmediniz islem iptal edilecek"));
    QCOMPARE(a.moves().size(), 0);
    QCOMPARE(a.details().size(), 0);
    QCOMPARE(a.customerRow().value("BAKIYE").toDouble(), 100.0);
}

// "Para Ver" raises KALAN with BAKIYE: a sale on account afterwards
// (BAKIYE := TUTAR + KALAN) keeps the money handed out.
void TestCustomerAccount::moneyHandedOutStaysAfterASaleOnAccount()
{
    // From a balance of 0, the figures on the customer's row afterwards are the money handed out
    // itself.
    Account a(0.0);
    a.till.prompter.answerInput(QStringLiteral("25"));
    a.desk.lend();
    Row c = a.customerRow();
    QCOMPARE(c.value("BAKIYE").toDouble(), 25.0);
    // YODEME goes up with money handed out; an expense takes from the same column, as the dealer
    // test shows.
    QCOMPARE(c.value("YODEME").toDouble(), 25.0);
    QCOMPARE(a.desk.balanceWord(), QStringLiteral("ALACAGIMIZ VAR"));
    const Row m = a.moves().value(0);
    QCOMPARE(m.value("ADI").toString(), QStringLiteral("Borç Verilen"));
    QCOMPARE(m.value("BORCVER").toDouble(), 25.0);
    QCOMPARE(m.value("KALAN").toDouble(), 25.0);
    // Unlike a collection, this movement names no cashier.
    QVERIFY(m.value("KASIYER").isNull());
    const Row d = a.details().value(0);
    QCOMPARE(d.value("ISLEMSEK").toString(), QStringLiteral("Cıkıs"));
    QCOMPARE(d.value("ISLEMTUR").toString(), QStringLiteral("Borc verilen "));
    QCOMPARE(d.value("TUTAR").toDouble(), 25.0);
    // Money going out is added to ODTOP, 10 + 25 = 35, and taken off the cash, 1000 - 25 = 975.
    QCOMPARE(a.kasa().value("ODTOP").toDouble(), 35.0);
    QCOMPARE(a.kasa().value("BAKIYE").toDouble(), 975.0);
    // The sale makes TUTAR 10, so BAKIYE becomes 10 + 25 = 35. Had the desk raised only BAKIYE and
    // left KALAN at 0, the sale would bring it to 10 and the 25 would be lost.
    a.conn().work([&] { books::Accounts(a.conn()).charge(books::Ledger::Customers, 1, 10); });
    QCOMPARE(a.customerRow().value("BAKIYE").toDouble(), 35.0);
}

void TestCustomerAccount::settlementOfANegativeBalance()
{
    Account a(-15.0);
    a.desk.settle();
    // A settlement takes the whole balance, so there is no amount to ask for and no answer is
    // queued.
    QVERIFY(a.till.prompter.asked().isEmpty());
    const Row c = a.customerRow();
    QCOMPARE(c.value("BAKIYE").toDouble(), 0.0);
    QCOMPARE(c.value("KALAN").toDouble(), 0.0);
    // The amount keeps its sign: ODENEN is -15, and -15 - (-15) leaves the balance at 0.
    QCOMPARE(c.value("ODENEN").toDouble(), -15.0);
    const Row m = a.moves().value(0);
    QCOMPARE(m.value("ADI").toString(), QStringLiteral("Hesap Kapama"));
    QCOMPARE(m.value("GENELTOPLAM").toDouble(), -15.0);
    QCOMPARE(m.value("KALAN").toDouble(), 0.0);
    const Row d = a.details().value(0);
    QCOMPARE(d.value("ISLEMTUR").toString(), QStringLiteral("Hesap Kapama"));
    QCOMPARE(d.value("TUTAR").toDouble(), -15.0);
    const Row k = a.kasa();
    // The negative amount is added like any collection: 1000 - 15 = 985 and 1500 - 15 = 1485, with
    // TAHTOP at -15.
    QCOMPARE(k.value("BAKIYE").toDouble(), 985.0);
    QCOMPARE(k.value("TOPLAM").toDouble(), 1485.0);
    QCOMPARE(k.value("TAHTOP").toDouble(), -15.0);
    QCOMPARE(a.desk.balanceWord(), QStringLiteral("HESAP NÖTR"));
}

// "caridentah" takes cash into the till, "masraf" pays it out: each has its
// cash detail and changes the latest cash-book row, like a collection and
// money handed out.
void TestCustomerAccount::dealerCommandsGoThroughTheTill()
{
    Account a(100.0);
    a.dealer();
    a.till.prompter.answerInput(QStringLiteral("120"));
    a.desk.collectFromDealer();
    // The cash amount is the last thing asked: no card amount and no slip follow, unlike a
    // customer's collection.
    QCOMPARE(a.till.prompter.texts().last(), QStringLiteral("Nakit miktar "));
    a.till.prompter.answerInput(QStringLiteral("15"));
    // The reason is asked after the amount, so it is queued second.
    a.till.prompter.answerInput(QStringLiteral("nakliye"));
    a.desk.expense();
    const Row c = a.customerRow();
    // The collection lowers CARIBAK, 300 - 120 = 180, and the expense lowers YODEME, 40 - 15 = 25.
    // BAKIYE, the customer's own account, must not move.
    QCOMPARE(c.value("CARIBAK").toDouble(), 180.0);
    QCOMPARE(c.value("YODEME").toDouble(), 25.0);
    QCOMPARE(c.value("BAKIYE").toDouble(), 100.0);
    const QList<Row> m = a.moves();
    QCOMPARE(m.size(), 2);
    QCOMPARE(m[0].value("ADI").toString(), QStringLiteral("Cariden Tahsil Edilen"));
    QCOMPARE(m[0].value("CARITAH").toDouble(), 120.0);
    // A dealer's collection leaves KALAN empty, as it does not touch the customer's remainder. The
    // expense has no ADI either and is known by HMIKTAR and HARCAMASEB.
    QVERIFY(m[0].value("KALAN").isNull());
    QVERIFY(m[1].value("ADI").isNull());
    QCOMPARE(m[1].value("HMIKTAR").toDouble(), 15.0);
    QCOMPARE(m[1].value("HARCAMASEB").toString(), QStringLiteral("nakliye"));
    const QList<Row> d = a.details();
    QCOMPARE(d.size(), 2);
    QCOMPARE(d[0].value("ISLEMSEK").toString(), QStringLiteral("Giris"));
    QCOMPARE(d[0].value("ISLEMTUR").toString(), QStringLiteral("Cariden Tahsilat"));
    QCOMPARE(d[0].value("TUTAR").toDouble(), 120.0);
    QCOMPARE(d[0].value("MUSADI").toString(), QStringLiteral("AHMET"));
    QCOMPARE(d[0].value("TARIH").toDateTime(), QDateTime(QDate(2024, 5, 17), QTime(0, 0)));
    QCOMPARE(d[1].value("ISLEMSEK").toString(), QStringLiteral("Cıkıs"));
    QCOMPARE(d[1].value("ISLEMTUR").toString(), QStringLiteral("Masraf"));
    QCOMPARE(d[1].value("TUTAR").toDouble(), 15.0);
    QCOMPARE(d[1].value("MUSNO").toInt(), 1);
    const Row k = a.kasa();
    // Both commands add up in the one row: 1500 + 120 - 15 = 1605 and 1000 + 120 - 15 = 1105.
    // KBAKIYE stays, since no card is involved, and ODTOP goes from 10 to 25.
    QCOMPARE(k.value("TOPLAM").toDouble(), 1605.0);
    QCOMPARE(k.value("BAKIYE").toDouble(), 1105.0);
    QCOMPARE(k.value("KBAKIYE").toDouble(), 500.0);
    QCOMPARE(k.value("TAHTOP").toDouble(), 120.0);
    QCOMPARE(k.value("ODTOP").toDouble(), 25.0);
    QCOMPARE(a.desk.moves().rowCount(), 2);
}

void TestCustomerAccount::afterADateForTheRestOfTheRun()
{
    Account a(100.0);
    a.conn().work([&] {
        // Each customer gets one movement before and one after the date used below. Only the first
        // pair names its type; the rest of the list takes it from there.
        for (const auto& [no, day] : {std::pair{1, 15}, {1, 17}, {2, 15}, {2, 17}})
            fb::exec(a.conn(), QStringLiteral("insert into CARIDETAY (CARIID, MUSNO, ADI, TARIH) values "
                                              "(gen_id(CARIDETAY_CARIID_GEN, 1), :no, 'EKMEK', :t)"),
                     {{QStringLiteral("no"), no}, {QStringLiteral("t"), QDateTime(QDate(2024, 5, day), QTime(8, 0))}});
    });
    a.desk.open(1);
    QCOMPARE(a.desk.moves().rowCount(), 2);
    a.desk.after(QDateTime(QDate(2024, 5, 16), QTime(9, 30)));
    QCOMPARE(a.desk.moves().rowCount(), 1);
    // The date is kept by the desk and not by the open account: without it customer 2 would list
    // both movements, as customer 1 did at first.
    a.desk.open(2); // another customer, later in the run
    QCOMPARE(a.desk.moves().rowCount(), 1);
    QCOMPARE(a.desk.moves().dateTime(QStringLiteral("TARIH")).date(), QDate(2024, 5, 17));
}

// The numbers pick the branch in the test. A new row needs its own branch there, because any
// number above 3 runs the expense.
void TestCustomerAccount::errorHalfWayKeepsNothing_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("collection") << 0;
    QTest::newRow("money handed out") << 1;
    QTest::newRow("settlement") << 2;
    QTest::newRow("dealer collection") << 3;
    QTest::newRow("expense") << 4;
}

void TestCustomerAccount::errorHalfWayKeepsNothing()
{
    QFETCH(int, command);
    Account a(100.0);
    a.dealer();
    // Makes the command fail with a database error after it has begun writing. The desk must catch
    // it, undo the whole command and show the message.
    a.desk.setAfterDetailHook([] { throw fb::Error(QStringLiteral("disk dolu")); });
    if (command == 0) {
        // The card amount is left to the empty default, so this is a plain cash collection of 30.
        a.till.prompter.answerInput(QStringLiteral("30"));
        a.desk.collect();
    } else if (command == 1) {
        a.till.prompter.answerInput(QStringLiteral("30"));
        a.desk.lend();
    } else if (command == 2) {
        a.desk.settle();
    } else if (command == 3) {
        a.till.prompter.answerInput(QStringLiteral("30"));
        a.desk.collectFromDealer();
    } else {
        a.till.prompter.answerInput(QStringLiteral("30"));
        a.till.prompter.answerInput(QStringLiteral("yol"));
        a.desk.expense();
    }
    QCOMPARE(a.till.prompter.texts().last(), QStringLiteral("disk dolu"));
    // All columns are compared for all commands, so a command that left a change in another's
    // column would be noticed too.
    QCOMPARE(a.customerRow().value("BAKIYE").toDouble(), 100.0);
    QCOMPARE(a.customerRow().value("CARIBAK").toDouble(), 300.0);
    QCOMPARE(a.customerRow().value("YODEME").toDouble(), 40.0);
    QCOMPARE(a.moves().size(), 0);
    QCOMPARE(a.details().size(), 0);
    QCOMPARE(a.kasa().value("BAKIYE").toDouble(), 1000.0);
    QCOMPARE(a.kasa().value("TOPLAM").toDouble(), 1500.0);
}

void TestCustomerAccount::dealerBalanceTyped_data()
{
    QTest::addColumn<QString>("typed");
    // Zero means no other till came in between.
    QTest::addColumn<double>("meanwhile"); // what another till's "caridentah" took off after the view read 300
    QTest::addColumn<double>("stored");
    QTest::addColumn<bool>("refused");
    // The decimal sign is a comma: "250,5" is stored as 250.5.
    QTest::newRow("a new balance") << QStringLiteral("250,5") << 0.0 << 250.5 << false;
    // What is written is the change against the balance the view read: 250 - 300 = -50, applied to
    // the 280 now stored, gives 230. Writing 250 outright would undo the other till's collection.
    QTest::newRow("another till's collection kept") << QStringLiteral("250") << 20.0 << 230.0 << false;
    QTest::newRow("empty is 0") << QString() << 0.0 << 0.0 << false;
    // "300,00" equals the 300 that was read, so there is no change and the 280 left by the other
    // till stays.
    QTest::newRow("unchanged writes nothing") << QStringLiteral("300,00") << 20.0 << 280.0 << false;
    QTest::newRow("no number") << QStringLiteral("12a") << 0.0 << 300.0 << true;
}

void TestCustomerAccount::dealerBalanceTyped()
{
    QFETCH(QString, typed);
    QFETCH(double, meanwhile);
    QFETCH(double, stored);
    QFETCH(bool, refused);
    Account a(100.0);
    a.dealer();
    // Must run after dealer() has opened the account, so that the desk still holds 300 while the
    // table has 280.
    if (meanwhile != 0)
        a.conn().work([&] { books::Accounts(a.conn()).dealerCollection(1, meanwhile, core::Clock::now()); });
    QCOMPARE(a.desk.setDealerBalance(typed), !refused);
    QCOMPARE(a.customerRow().value("CARIBAK").toDouble(), stored);
    // A message appears only for refused text; an accepted balance is stored silently.
    QCOMPARE(a.till.prompter.texts().isEmpty(), !refused);
    QCOMPARE(a.desk.customerRow().value("CARIBAK").toDouble(), stored); // shown as stored
    QCOMPARE(a.customerRow().value("BAKIYE").toDouble(), 100.0);
    // Typing a balance is a correction and no money through the till, so no cash detail is
    // written.
    QCOMPARE(a.details().size(), 0);
}

// "&Mal Alısları raporunu hazırla": the bar moves on by 5 each time and
// stays at its end; the statement shows the rows written since the view opened.
void TestCustomerAccount::preparedStatementReadsTheListAgain()
{
    Account a(100.0);
    Prints prints;
    // Stays -1 if the statement is never asked for, which a count of 0 would not tell.
    int listed = -1;
    qint64 printed = 0;
    // The rows are counted inside the print call, so a count of 1 shows that the list was read
    // again before printing and not after it.
    prints.onStatement = [&](qint64 customer) {
        printed = customer;
        listed = a.desk.moves().rowCount();
    };
    a.desk.setPrints(prints);
    QSignalSpy progress(&a.desk, &CustomerAccountDesk::progressChanged);
    a.conn().work([&] {
        fb::exec(a.conn(), QStringLiteral("insert into CARIDETAY (CARIID, MUSNO, ADI, TARIH) values "
                                          "(gen_id(CARIDETAY_CARIID_GEN, 1), 1, 'EKMEK', 'now')"));
    });
    // The new row is in the table, but the desk still has the list from its opening.
    QCOMPARE(a.desk.moves().rowCount(), 0);
    a.desk.prepareReport();
    QCOMPARE(printed, 1);
    QCOMPARE(listed, 1);
    QCOMPARE(a.desk.progress(), 5);
    // 21 calls in all: the 20th reaches 100 and the 21st stays there instead of going to 105. The
    // signal is still sent each time, hence 21 entries in the spy.
    for (int i = 0; i < 20; ++i)
        a.desk.prepareReport();
    QCOMPARE(a.desk.progress(), 100);
    QCOMPARE(progress.size(), 21);
    QCOMPARE(progress.last().value(0).toInt(), 100);
}

// The desk works without widgets, so no display is needed. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestCustomerAccount)
#include "tst_customeraccount.moc"
