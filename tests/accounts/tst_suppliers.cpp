// ctest-label: db
// The supplier screen's desk: "Firma &Gir" and its "Yeni Kayıt Girecekmisiniz"
// loop, a purchase and a payment with every row they write, a purchase by
// scanned lines afterwards counting the earlier one once, amounts of 0
// refused, the ODEME right, the last-supplier rule, the payment slip offered
// with the payment's rows, and a database error half way keeping nothing.

#include "Books.h"
#include "accounts/SupplierDesk.h"
#include "books/Accounts.h"
#include "core/Dataset.h"
#include "core/fb/Error.h"

using namespace books_test;
using accounts::SupplierDesk;

namespace {

// Runs the supplier desk without a window: a prompter with queued answers plays the user, and
// Prints records what the desk would have printed. Each test opens a fresh Shop, seeds suppliers
// and sometimes a cash row, starts the desk, queues the answers and then calls a command. Results
// are read back by SQL from FIRMA (the balance), FCARIDETAY (the movements), KASASETAY and KASA
// (the till), so the checks do not rest on the desk's own view alone. Answers must be queued
// before the command, because the desk asks while it runs.
struct Prints : accounts::SupplierPrints {
    QList<QVariantHash> slip;
    QList<qint64> statements;
    void paymentSlip(const QVariantHash& shop, const QVariantHash& movement, const QVariantHash& supplier) override
    {
        slip = {shop, movement, supplier};
    }
    void statement(qint64 supplier) override { statements << supplier; }
};

// Reads the row afresh from the database at each call. If there is no such supplier, value(0)
// gives a default Row instead of reading past the end of the list.
Row supplierRow(Shop& s, int no)
{
    return s.rows(QStringLiteral("select * from FIRMA where FIRMAID = %1").arg(no)).value(0);
}

// The desk asks for the amount first and the invoice number second, so the answers are queued in
// that order. An empty invoice is accepted, as the calls with QString() show.
void purchase(Shop& s, SupplierDesk& desk, const QString& amount, const QString& invoice)
{
    s.till.prompter.answerInput(amount);
    s.till.prompter.answerInput(invoice);
    desk.purchase();
}

// The means are cash, card, note and cheque, in the order the desk asks; an empty string counts as
// 0. The slip answer belongs to the yes/no question that follows the four amounts.
void pay(Shop& s, SupplierDesk& desk, const QStringList& means, bool slip)
{
    for (const QString& m : means)
        s.till.prompter.answerInput(m);
    s.till.prompter.answerQuestion(slip);
    desk.pay();
}

} // namespace

// A slot ending in _data fills a table for the test of the same name, which then runs once per
// row, each time with its own Shop. A row left over from one run therefore cannot reach the next.
class TestSuppliers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void enterAndTheNewRecordLoop();
    void purchaseThenPaymentWithEveryRow();
    void scannedPurchaseAfterwardsCountsOnce();
    void zeroIsRefused_data();
    void zeroIsRefused();
    void paymentNeedsTheRight();
    void lastSupplierStays();
    void errorHalfWayKeepsNothing_data();
    void errorHalfWayKeepsNothing();
};

// Shows that store() carries the loop itself: after a Yes it asks for the next name and opens that
// supplier, all before it returns.
void TestSuppliers::enterAndTheNewRecordLoop()
{
    Shop s;
    supplier(s.conn(), 1, QStringLiteral("ÜLKER"));
    SupplierDesk desk(s.till.context);
    desk.start();
    QList<SupplierDesk::Focus> focus;
    connect(&desk, &SupplierDesk::focusRequested, [&](SupplierDesk::Focus f) { focus << f; });

    s.till.prompter.answerInput(QStringLiteral("şeker"));
    desk.enterSupplier();
    QVERIFY(desk.isEntering());
    QCOMPARE(focus, QList<SupplierDesk::Focus>{SupplierDesk::Focus::Phone});
    desk.setField(QStringLiteral("TEL1"), QStringLiteral("0212"));
    // Stored; Yes: the next name is a stored one, opened for correction.
    s.till.prompter.answerQuestion(true);
    // Both answers are used up inside the one store() below: first the Yes, then this name.
    s.till.prompter.answerInput(QStringLiteral("ÜLKER"));
    QVERIFY(desk.store());
    // Capitals are made of the plain letters only: şeker is stored as şEKER, with the ş left
    // small.
    QCOMPARE(s.rows(QStringLiteral("select ADI, TEL1 from FIRMA where FIRMAID <> 1")).value(0).value("ADI").toString(),
             QStringLiteral("şEKER"));
    // Entry 0 is the name prompt of enterSupplier(), so the question is entry 1, and mid(1) below
    // leaves the question, the second name prompt and the notice, in that order.
    QCOMPARE(s.till.prompter.asked().at(1).title, QStringLiteral("DİKKAT"));
    QCOMPARE(s.till.prompter.texts().mid(1), (QStringList{QStringLiteral("Yeni Kayıt Girecekmisiniz"), QStringLiteral("Firma Adi"),
                                                         QStringLiteral("Bu Firma Zaten Kayıtlı yanlızca\rDüzeltme Yapabilirsiniz")}));
    QCOMPARE(desk.fieldText(QStringLiteral("ADI")), QStringLiteral("ÜLKER"));
    QVERIFY(desk.isEntering());
    // No: "Kaydet" goes, the focus to "Firma &Gir"; the stored word is in capitals.
    s.till.prompter.answerQuestion(false);
    QVERIFY(desk.store());
    QVERIFY(!desk.isEntering());
    QCOMPARE(focus.last(), SupplierDesk::Focus::EnterCommand);
    QCOMPARE(desk.balanceWord(), QStringLiteral("HESAP NÖTR"));
    // Two rows, not three: the seeded ÜLKER and the new şEKER. Giving ÜLKER a second time opened
    // the stored row and added none.
    QCOMPARE(s.count(QStringLiteral("select count(*) from FIRMA")), 2);

    s.till.prompter.clear();
    desk.enterSupplier(); // cancelled
    QCOMPARE(s.till.prompter.texts().last(), QStringLiteral("Firma adini bos Gecemezsniz \rislem iptal edilecek"));
}

// Follows one supplier from 0 to 500 by a purchase, to 150 by a mixed payment and to 0 by a last
// one, checking after the first two steps which tables were written and which were left alone.
void TestSuppliers::purchaseThenPaymentWithEveryRow()
{
    Shop s;
    supplier(s.conn(), 1, QStringLiteral("ÜLKER"));
    supplier(s.conn(), 2, QStringLiteral("ETİ"), 40);
    cashRow(s.conn());
    SupplierDesk desk(s.till.context);
    Prints prints;
    desk.setPrints(prints);
    desk.start();
    // Two suppliers are stored and the commands act on the current one, so supplier 1 is chosen
    // explicitly before anything is booked.
    QVERIFY(desk.suppliers().locate(QStringLiteral("FIRMAID"), 1));
    desk.moved();

    purchase(s, desk, QStringLiteral("500"), QStringLiteral("A-17"));
    QCOMPARE(s.till.prompter.asked().at(0).title, QStringLiteral("Mal Alıs"));
    QCOMPARE(s.till.prompter.asked().at(0).text, QStringLiteral("Alınan Mal Tutarı"));
    Row f = supplierRow(s, 1);
    QCOMPARE(f.value("BAKIYE").toDouble(), 500.0);
    QCOMPARE(f.value("KALAN").toDouble(), 500.0);
    QCOMPARE(f.value("TUTAR").toDouble(), 0.0);
    QCOMPARE(f.value("TARIH").toDateTime(), QDateTime(QDate(2024, 5, 17), QTime(9, 30)));
    QList<Row> m = s.rows(QStringLiteral("select * from FCARIDETAY order by FCARIID"));
    QCOMPARE(m.size(), 1);
    QCOMPARE(m[0].value("ADI").toString(), QStringLiteral("mal alıs"));
    QCOMPARE(m[0].value("FIRMAID").toInt(), 1);
    QCOMPARE(m[0].value("TUTARI").toDouble(), 500.0);
    QCOMPARE(m[0].value("GENELTOPLAM").toDouble(), 500.0);
    QCOMPARE(m[0].value("FATURANO").toString(), QStringLiteral("A-17"));
    QCOMPARE(m[0].value("KALAN").toDouble(), 500.0);
    QCOMPARE(m[0].value("KASIYER").toString(), kCashier);
    QCOMPARE(desk.balanceWord(), QStringLiteral("Borcumuz Var"));
    QCOMPARE(desk.moves().rowCount(), 1);
    // A purchase is on account: it raises the debt to the supplier but moves no cash, so there is
    // no till row and KASA stays at 1000.
    QCOMPARE(s.count(QStringLiteral("select count(*) from KASASETAY")), 0);
    QCOMPARE(s.rows(QStringLiteral("select BAKIYE from KASA")).value(0).value("BAKIYE").toDouble(), 1000.0);

    s.till.prompter.clear();
    // 200 in cash, 100 by card, nothing by note and 50 by cheque make 350, which takes the balance
    // from 500 to 150.
    pay(s, desk, {QStringLiteral("200"), QStringLiteral("100"), QString(), QStringLiteral("50")}, true);
    QCOMPARE(s.till.prompter.texts(), (QStringList{QStringLiteral("Nakit miktar "), QStringLiteral("kredi kartı ile Ödenen "),
                                                  QStringLiteral("Senet ile Ödenen  "), QStringLiteral("Cek ile Ödenen"),
                                                  QStringLiteral("ödeme fişi kesilsinmi")}));
    f = supplierRow(s, 1);
    QCOMPARE(f.value("BAKIYE").toDouble(), 150.0);
    QCOMPARE(f.value("KALAN").toDouble(), 150.0);
    QCOMPARE(f.value("TUTAR").toDouble(), 0.0);
    m = s.rows(QStringLiteral("select * from FCARIDETAY order by FCARIID"));
    QCOMPARE(m.size(), 2);
    QCOMPARE(m[1].value("ADI").toString(), QStringLiteral("Ödeme"));
    // The four answers land in columns whose names do not match the prompts: cash in TUTAR, card
    // in KREDIKARTI, the note amount in SODEX and the cheque amount in MULTINET. GENELTOPLAM holds
    // their sum, and KALAN the balance after this movement.
    QCOMPARE(m[1].value("TUTAR").toDouble(), 200.0);
    QCOMPARE(m[1].value("KREDIKARTI").toDouble(), 100.0);
    QCOMPARE(m[1].value("SODEX").toDouble(), 0.0);
    QCOMPARE(m[1].value("MULTINET").toDouble(), 50.0);
    QCOMPARE(m[1].value("GENELTOPLAM").toDouble(), 350.0);
    QCOMPARE(m[1].value("KALAN").toDouble(), 150.0);
    // The till's book: the cash that left it, beside the supplier.
    const QList<Row> detail = s.rows(QStringLiteral("select * from KASASETAY"));
    // Only the cash part reaches the till's book. The 150 paid by card and cheque is in FCARIDETAY
    // alone, so the detail row says 200 and not 350.
    QCOMPARE(detail.size(), 1);
    QCOMPARE(detail[0].value("ISLEMSEK").toString(), QStringLiteral("Cıkıs"));
    QCOMPARE(detail[0].value("ISLEMTUR").toString(), QStringLiteral("Ödeme"));
    QCOMPARE(detail[0].value("TUTAR").toDouble(), 200.0);
    QCOMPARE(detail[0].value("FIRMAID").toInt(), 1);
    QCOMPARE(detail[0].value("FIRADI").toString(), QStringLiteral("ÜLKER"));
    QCOMPARE(detail[0].value("KASIYER").toString(), kCashier);
    QCOMPARE(detail[0].value("TARIH").toDateTime().date(), QDate(2024, 5, 17));
    const QList<Row> kasa = s.rows(QStringLiteral("select * from KASA"));
    QCOMPARE(kasa.size(), 1);
    // The 200 in cash is taken from BAKIYE (1000 to 800) and added to ODTOP (10 to 210).
    QCOMPARE(kasa[0].value("BAKIYE").toDouble(), 800.0);
    QCOMPARE(kasa[0].value("TOPLAM").toDouble(), 1300.0);
    QCOMPARE(kasa[0].value("ODTOP").toDouble(), 210.0);
    QCOMPARE(kasa[0].value("KBAKIYE").toDouble(), 500.0);
    // The slip: the payment just written, its supplier.
    QCOMPARE(s.till.prompter.asked().last().title, QStringLiteral("ödeme fişi kes"));
    // The list keeps the order of paymentSlip's arguments: shop, movement, supplier. Index 1 must
    // be the payment, since the earlier purchase has a GENELTOPLAM of 500.
    QCOMPARE(prints.slip.size(), 3);
    QCOMPARE(prints.slip[1].value("GENELTOPLAM").toDouble(), 350.0);
    QCOMPARE(prints.slip[1].value("MULTINET").toDouble(), 50.0);
    QCOMPARE(prints.slip[2].value("ADI").toString(), QStringLiteral("ÜLKER"));
    QCOMPARE(prints.slip[2].value("YETKILICEP").toString(), QStringLiteral("0532 111"));
    QCOMPARE(desk.balanceWord(), QStringLiteral("Borcumuz Var"));
    QCOMPARE(desk.moves().rowCount(), 2);
    QCOMPARE(desk.moves().position(), 1);

    // Paying exactly the balance; no slip.
    prints.slip.clear();
    pay(s, desk, {QStringLiteral("150"), QString(), QString(), QString()}, false);
    // 150 - 150 leaves 0. A supplier paid off reads "Hesap Sıfır", while one just entered reads
    // "HESAP NÖTR", so the word depends on more than the balance being 0.
    QCOMPARE(desk.balanceWord(), QStringLiteral("Hesap Sıfır"));
    // The list was emptied before this payment, so a slip found here could only come from a
    // payment whose slip question was answered No.
    QVERIFY(prints.slip.isEmpty());
    // The other supplier is untouched.
    QCOMPARE(supplierRow(s, 2).value("BAKIYE").toDouble(), 40.0);

    desk.report();
    QCOMPARE(prints.statements, QList<qint64>{1});
}

// The purchase leaves TUTAR 0 and the balance in KALAN, so the scanned
// purchase (F10: BAKIYE := TUTAR + T + KALAN) adds its own amount only.
void TestSuppliers::scannedPurchaseAfterwardsCountsOnce()
{
    Shop s;
    supplier(s.conn(), 1, QStringLiteral("ÜLKER"), 250);
    SupplierDesk desk(s.till.context);
    desk.start();
    purchase(s, desk, QStringLiteral("500"), QString());
    QCOMPARE(supplierRow(s, 1).value("BAKIYE").toDouble(), 750.0);
    // The sum is TUTAR 0 + 120 + KALAN 750 = 870. Had the purchase also left its 500 in TUTAR, the
    // result would be 1370, with that purchase counted twice.
    s.conn().work([&] { books::Accounts(s.conn()).charge(books::Ledger::Suppliers, 1, 120); });
    QCOMPARE(supplierRow(s, 1).value("BAKIYE").toDouble(), 870.0);
}

// Covers a plain 0, text that is no number, no answers at all, and amounts that cancel out. In the
// last row 50 - 50 + 0 + 0 = 0, so the refusal must look at the total and not only at each amount.
void TestSuppliers::zeroIsRefused_data()
{
    QTest::addColumn<bool>("payment");
    QTest::addColumn<QStringList>("answers");
    QTest::newRow("purchase 0") << false << QStringList{QStringLiteral("0")};
    QTest::newRow("purchase no number") << false << QStringList{QStringLiteral("abc")};
    QTest::newRow("payment nothing") << true << QStringList{};
    QTest::newRow("payment that adds to 0") << true
                                            << QStringList{QStringLiteral("50"), QStringLiteral("-50"), QString(), QString()};
}

void TestSuppliers::zeroIsRefused()
{
    QFETCH(bool, payment);
    QFETCH(QStringList, answers);
    Shop s;
    supplier(s.conn(), 1, QStringLiteral("ÜLKER"), 250);
    cashRow(s.conn());
    SupplierDesk desk(s.till.context);
    desk.start();
    QList<SupplierDesk::Focus> focus;
    // Connected after start(), so the list holds only what the refused command asks for: the focus
    // goes back to the command the user chose.
    connect(&desk, &SupplierDesk::focusRequested, [&](SupplierDesk::Focus f) { focus << f; });
    for (const QString& a : answers)
        s.till.prompter.answerInput(a);
    payment ? desk.pay() : desk.purchase();
    QCOMPARE(s.till.prompter.texts().last(), QStringLiteral("Gecerli bir deger\rgirmediniz islem iptal edilecek"));
    QCOMPARE(focus, QList<SupplierDesk::Focus>{payment ? SupplierDesk::Focus::Payment : SupplierDesk::Focus::Purchase});
    QCOMPARE(s.count(QStringLiteral("select count(*) from FCARIDETAY")), 0);
    QCOMPARE(s.count(QStringLiteral("select count(*) from KASASETAY")), 0);
    QCOMPARE(supplierRow(s, 1).value("BAKIYE").toDouble(), 250.0);
}

void TestSuppliers::paymentNeedsTheRight()
{
    Shop s(user(false));
    supplier(s.conn(), 1, QStringLiteral("ÜLKER"), 250);
    SupplierDesk desk(s.till.context);
    desk.start();
    QVERIFY(!desk.canPay());
    // Called although canPay() is false, to show that the desk holds the rule itself and does not
    // rely on a hidden button. It returns without a prompt or a message.
    desk.pay();
    QVERIFY(s.till.prompter.asked().isEmpty());
}

// Removes one of two suppliers, then tries the same with the only one left.
void TestSuppliers::lastSupplierStays()
{
    Shop s;
    supplier(s.conn(), 1, QStringLiteral("ÜLKER"));
    supplier(s.conn(), 2, QStringLiteral("ETİ"));
    SupplierDesk desk(s.till.context);
    desk.start();
    QVERIFY(desk.suppliers().locate(QStringLiteral("FIRMAID"), 2));
    // Gives ETİ a movement, so that the removal below has a dependent row to leave or take.
    purchase(s, desk, QStringLiteral("10"), QString());
    s.till.prompter.clear();
    s.till.prompter.answerQuestion(true);
    desk.removeSupplier();
    QCOMPARE(s.till.prompter.asked().at(0).title, QStringLiteral("kayıt sil"));
    QCOMPARE(s.count(QStringLiteral("select count(*) from FIRMA")), 1);
    // Removing a supplier keeps its movements: the row for FIRMAID 2 outlives the FIRMA row it
    // points to.
    QCOMPARE(s.count(QStringLiteral("select count(*) from FCARIDETAY where FIRMAID = 2")), 1);

    s.till.prompter.clear();
    desk.removeSupplier();
    // The whole list is compared, so the refusal comes without the delete question being asked
    // first.
    QCOMPARE(s.till.prompter.texts(), QStringList{QStringLiteral("Son Kaydı Silemezsiniz")});
    QCOMPARE(s.count(QStringLiteral("select count(*) from FIRMA")), 1);
}

void TestSuppliers::errorHalfWayKeepsNothing_data()
{
    QTest::addColumn<bool>("payment");
    QTest::newRow("purchase") << false;
    QTest::newRow("payment") << true;
}

void TestSuppliers::errorHalfWayKeepsNothing()
{
    QFETCH(bool, payment);
    Shop s;
    supplier(s.conn(), 1, QStringLiteral("ÜLKER"), 250);
    cashRow(s.conn());
    SupplierDesk desk(s.till.context);
    desk.start();
    // The hook throws in the middle of the command, as a database failure would. The desk is
    // expected to catch the error and show its text, not to let it out of pay() or purchase().
    desk.setAfterMoveHook([&] { throw fb::Error(QStringLiteral("disk dolu")); });
    if (payment)
        for (const QString& a : {QStringLiteral("200"), QStringLiteral("100"), QString(), QString()})
            s.till.prompter.answerInput(a);
    else
        for (const QString& a : {QStringLiteral("500"), QStringLiteral("A-1")})
            s.till.prompter.answerInput(a);
    payment ? desk.pay() : desk.purchase();
    QCOMPARE(s.till.prompter.texts().last(), QStringLiteral("disk dolu"));
    // The movement, the supplier's balance and the till stand or fall together, so each is
    // compared with its seeded value. TARIH was empty before and must be empty again.
    const Row f = supplierRow(s, 1);
    QCOMPARE(f.value("BAKIYE").toDouble(), 250.0);
    QCOMPARE(f.value("TUTAR").toDouble(), 0.0);
    QVERIFY(f.value("TARIH").isNull());
    QCOMPARE(s.count(QStringLiteral("select count(*) from FCARIDETAY")), 0);
    QCOMPARE(s.count(QStringLiteral("select count(*) from KASASETAY")), 0);
    const Row kasa = s.rows(QStringLiteral("select * from KASA")).value(0);
    QCOMPARE(kasa.value("BAKIYE").toDouble(), 1000.0);
    QCOMPARE(kasa.value("ODTOP").toDouble(), 10.0);
    // The next command works.
    desk.setAfterMoveHook({});
    s.till.prompter.clear();
    purchase(s, desk, QStringLiteral("5"), QString());
    // 250 + 5 = 255. A result of 755 would mean that the failed purchase of 500 had stayed in the
    // desk's memory although the database had dropped it.
    QCOMPARE(supplierRow(s, 1).value("BAKIYE").toDouble(), 255.0);
}

// The desk needs no widgets, so a core application without a display is enough here.
QTEST_GUILESS_MAIN(TestSuppliers)
#include "tst_suppliers.moc"
