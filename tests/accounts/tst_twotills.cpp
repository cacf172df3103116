// ctest-label: server
// Two tills on one database through the server, each with its own
// attachment and desks, their steps interleaved one by one: supplier
// purchases and payments change the balance the other till left, never one
// read earlier, and the cash book by the cash parts of both; a customer's
// record stored at one till keeps the sale on account the other till booked
// meanwhile; a dealer's collections and expenses at both tills add up in the
// cash book, and a dealer balance typed at one till keeps the other till's
// collection; a cash-book row the other till holds is waited for, then the
// payment is refused with nothing of it kept.

#include "Books.h"
#include "PrivateServer.h"
#include "accounts/CustomerAccountDesk.h"
#include "accounts/CustomerDesk.h"
#include "accounts/SupplierDesk.h"
#include "books/Accounts.h"
#include "books/CashBook.h"
#include "core/Dataset.h"
#include "core/Schema.h"

#include <QTemporaryDir>

using namespace books_test;

namespace {

struct Desk {
    Desk(const fb::ConnectParams& params) : till(conn, home.path())
    {
        conn.attach(params);
        suppliers = std::make_unique<accounts::SupplierDesk>(till.context);
        customers = std::make_unique<accounts::CustomerDesk>(till.context);
        account = std::make_unique<accounts::CustomerAccountDesk>(till.context);
        suppliers->start();
        customers->start();
    }
    void purchase(const QString& amount)
    {
        till.prompter.answerInput(amount);
        till.prompter.answerInput(QString());
        suppliers->purchase();
    }
    void pay(const QString& cash, const QString& card = {})
    {
        for (const QString& a : {cash, card, QString(), QString()})
            till.prompter.answerInput(a);
        till.prompter.answerQuestion(false);
        suppliers->pay();
    }

    QTemporaryDir home;
    fb::Connection conn;
    Till till;
    std::unique_ptr<accounts::SupplierDesk> suppliers;
    std::unique_ptr<accounts::CustomerDesk> customers;
    std::unique_ptr<accounts::CustomerAccountDesk> account;
};

} // namespace

class TestTwoTills : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void supplierMovesAddUpAcrossTills();
    void customerRecordKeepsTheOtherTillsSale();
    void customerAccountMovesAddUpAcrossTills();
    void dealerMovesAddUpAcrossTills();
    void heldCashBookRefusesThePaymentWholly();

private:
    fb::ConnectParams params_;
};

void TestTwoTills::init()
{
    QString why;
    params_ = testsupport::sharedServerDatabase(QStringLiteral("accounttills"), &why);
    if (params_.path.isEmpty())
        QFAIL(qPrintable(why));
    core::Clock::set(QDateTime(QDate(2024, 5, 17), QTime(9, 30, 0)));
    core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    fb::Connection c;
    c.create(params_);
    core::createSchema(c);
    supplier(c, 1, QStringLiteral("ÜLKER"));
    customer(c, 1, QStringLiteral("AHMET"), 100.0);
    customer(c, 2, QStringLiteral("BEKİR"));
    cashRow(c);
}

void TestTwoTills::cleanup()
{
    fb::Connection c;
    c.attach(params_);
    c.drop();
    core::Clock::reset();
}

void TestTwoTills::supplierMovesAddUpAcrossTills()
{
    Desk a(params_);
    Desk b(params_); // both lists read before any movement
    a.purchase(QStringLiteral("500"));
    b.pay(QStringLiteral("100"));
    a.pay(QStringLiteral("50"), QStringLiteral("20"));
    b.purchase(QStringLiteral("30"));
    QCOMPARE(b.suppliers->balanceText(), QStringLiteral("360,00"));

    fb::Connection look;
    look.attach(params_);
    const Row f = rows(look, QStringLiteral("select * from FIRMA")).value(0);
    QCOMPARE(f.value("BAKIYE").toDouble(), 360.0);
    QCOMPARE(f.value("KALAN").toDouble(), 360.0);
    const QList<Row> moves = rows(look, QStringLiteral("select ADI, KALAN from FCARIDETAY order by FCARIID"));
    QCOMPARE(moves.size(), 4);
    QCOMPARE(moves[1].value("KALAN").toDouble(), 400.0);
    QCOMPARE(moves[2].value("KALAN").toDouble(), 330.0);
    QCOMPARE(moves[3].value("KALAN").toDouble(), 360.0);
    const QList<Row> kasa = rows(look, QStringLiteral("select * from KASA"));
    QCOMPARE(kasa.size(), 1);
    QCOMPARE(kasa[0].value("BAKIYE").toDouble(), 850.0);
    QCOMPARE(kasa[0].value("TOPLAM").toDouble(), 1350.0);
    QCOMPARE(kasa[0].value("ODTOP").toDouble(), 160.0);
    QCOMPARE(fb::scalar(look, QStringLiteral("select sum(TUTAR) from KASASETAY")).toDouble(), 150.0);
}

void TestTwoTills::customerRecordKeepsTheOtherTillsSale()
{
    Desk a(params_);
    Desk b(params_);
    QVERIFY(a.customers->customers().locate(QStringLiteral("MUSNO"), 1));
    a.customers->editCurrent();
    a.customers->setField(QStringLiteral("MUS_CEP"), QStringLiteral("0532"));
    // B sells 40 on the account while A has the record open.
    b.conn.work([&] { books::Accounts(b.conn).charge(books::Ledger::Customers, 1, 40); });
    QVERIFY(a.customers->store());
    QCOMPARE(a.customers->balanceWord(), QStringLiteral("ALACAGIMIZ VAR"));
    fb::Connection look;
    look.attach(params_);
    const Row r = rows(look, QStringLiteral("select * from CARILER where MUSNO = 1")).value(0);
    QCOMPARE(r.value("MUS_CEP").toString(), QStringLiteral("0532"));
    QCOMPARE(r.value("BAKIYE").toDouble(), 140.0);
    QCOMPARE(r.value("TUTAR").toDouble(), 40.0);
}

void TestTwoTills::customerAccountMovesAddUpAcrossTills()
{
    Desk a(params_);
    Desk b(params_);
    a.account->open(1);
    b.account->open(1); // both read the balance of 100
    a.till.prompter.answerInput(QStringLiteral("30"));
    a.till.prompter.answerInput(QString());
    a.till.prompter.answerQuestion(false);
    a.account->collect();
    b.till.prompter.answerInput(QStringLiteral("20"));
    b.account->lend();
    a.account->settle(); // the 90 that stands now
    fb::Connection look;
    look.attach(params_);
    QCOMPARE(fb::scalar(look, QStringLiteral("select BAKIYE from CARILER where MUSNO = 1")).toDouble(), 0.0);
    QCOMPARE(fb::scalar(look, QStringLiteral("select GENELTOPLAM from CARIDETAY where ADI = 'Hesap Kapama'")).toDouble(),
             90.0);
    const Row kasa = rows(look, QStringLiteral("select * from KASA")).value(0);
    QCOMPARE(kasa.value("BAKIYE").toDouble(), 1100.0);
    QCOMPARE(kasa.value("TAHTOP").toDouble(), 120.0);
    QCOMPARE(kasa.value("ODTOP").toDouble(), 30.0);
    QCOMPARE(fb::scalar(look, QStringLiteral("select count(*) from KASASETAY")).toInt(), 3);
}

void TestTwoTills::dealerMovesAddUpAcrossTills()
{
    Desk a(params_);
    Desk b(params_);
    a.account->open(1);
    b.account->open(1); // both show CARIBAK empty
    auto collect = [](Desk& d, const QString& amount) {
        d.till.prompter.answerInput(amount);
        d.account->collectFromDealer();
    };
    auto expense = [](Desk& d, const QString& amount) {
        d.till.prompter.answerInput(amount);
        d.till.prompter.answerInput(QStringLiteral("yol"));
        d.account->expense();
    };
    collect(a, QStringLiteral("50"));
    expense(b, QStringLiteral("20"));
    expense(a, QStringLiteral("5"));
    collect(b, QStringLiteral("10"));
    // A shows -50 and types 100: B's 10 stays taken off.
    QCOMPARE(a.account->customerRow().value(QStringLiteral("CARIBAK")).toDouble(), -50.0);
    QVERIFY(a.account->setDealerBalance(QStringLiteral("100")));
    fb::Connection look;
    look.attach(params_);
    const Row c = rows(look, QStringLiteral("select * from CARILER where MUSNO = 1")).value(0);
    QCOMPARE(c.value("CARIBAK").toDouble(), 90.0);
    QCOMPARE(c.value("YODEME").toDouble(), -25.0);
    QCOMPARE(c.value("BAKIYE").toDouble(), 100.0);
    const Row kasa = rows(look, QStringLiteral("select * from KASA")).value(0);
    QCOMPARE(kasa.value("BAKIYE").toDouble(), 1035.0);
    QCOMPARE(kasa.value("TOPLAM").toDouble(), 1535.0);
    QCOMPARE(kasa.value("TAHTOP").toDouble(), 60.0);
    QCOMPARE(kasa.value("ODTOP").toDouble(), 35.0);
    QCOMPARE(fb::scalar(look, QStringLiteral("select count(*) from KASASETAY")).toInt(), 4);
    QCOMPARE(fb::scalar(look, QStringLiteral("select count(*) from CARIDETAY")).toInt(), 4);
}

void TestTwoTills::heldCashBookRefusesThePaymentWholly()
{
    Desk a(params_);
    Desk b(params_);
    a.conn.setLockWait(500);
    {
        fb::Unit holding(b.conn);
        books::CashBook(b.conn).latest(); // B's closing holds the cash book
        for (const QString& x : {QStringLiteral("200"), QString(), QString(), QString()})
            a.till.prompter.answerInput(x);
        a.suppliers->pay();
        QCOMPARE(a.till.prompter.texts().last(), books::CashBook::kLockMessage);
    }
    fb::Connection look;
    look.attach(params_);
    QCOMPARE(fb::scalar(look, QStringLiteral("select count(*) from FCARIDETAY")).toInt(), 0);
    QCOMPARE(fb::scalar(look, QStringLiteral("select count(*) from KASASETAY")).toInt(), 0);
    QCOMPARE(fb::scalar(look, QStringLiteral("select BAKIYE from FIRMA")).toDouble(), 0.0);
    QCOMPARE(fb::scalar(look, QStringLiteral("select BAKIYE from KASA")).toDouble(), 1000.0);
    // Once B lets go, A's payment goes through.
    a.pay(QStringLiteral("200"));
    QCOMPARE(fb::scalar(look, QStringLiteral("select BAKIYE from KASA")).toDouble(), 800.0);
}

QTEST_GUILESS_MAIN(TestTwoTills)
#include "tst_twotills.moc"
