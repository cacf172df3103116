// ctest-label: db
// The customer screen and the customer list: "Müşteri GİR" with a stored name
// and with Turkish small letters, storing, the last-customer rule, deleting
// with movements, the searches, and "Toplam Cari".

#include "Books.h"
#include "accounts/CustomerDesk.h"
#include "accounts/CustomerListDesk.h"
#include "core/Dataset.h"

using namespace books_test;
using accounts::CustomerDesk;

// Every test builds its own Shop and puts in the customers it needs, so none leans on rows left by
// another or on the order they run in.
class TestCustomers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void enterWithAStoredNameOpensThatCustomer();
    void enterRaisesOnlyLatinLetters();
    void enterWithNoNameIsRefused();
    void storingKeepsTheBalance();
    void titleAfterAStepAndOnReturn();
    void deleteKeepsMovementsAndNotTheLastCustomer();
    void searches();
    void totalOfAllBalances();
};

// Typing "ahmet" must lead to the stored AHMET: the desk says the record exists and opens it for
// correction with the focus on the name, where a new name would go on to the phone.
void TestCustomers::enterWithAStoredNameOpensThatCustomer()
{
    Shop s;
    customer(s.conn(), 1, QStringLiteral("AHMET"), 10.0);
    customer(s.conn(), 2, QStringLiteral("ZEKİ"));
    CustomerDesk desk(s.till.context);
    desk.start();
    QList<CustomerDesk::Focus> focus;
    connect(&desk, &CustomerDesk::focusRequested, [&](CustomerDesk::Focus f) { focus << f; });

    // The answer is laid ready before the call, since enterCustomer() asks and goes on with the
    // reply before it returns.
    s.till.prompter.answerInput(QStringLiteral("ahmet"));
    desk.enterCustomer();
    // The prompter notes questions and messages in one list, so this checks their order as well as
    // their words.
    QCOMPARE(s.till.prompter.texts(), QStringList({QStringLiteral("MUSTERİ ADI/BARKOD"),
                                                   QStringLiteral("Bu Kayıt Zaten Var Yanlızca Düzeltme Yapabilirsiniz")}));
    QCOMPARE(s.till.prompter.asked().at(0).title, QStringLiteral("MUSTERİ GİR"));
    QVERIFY(desk.isEntering());
    QCOMPARE(focus, QList<CustomerDesk::Focus>{CustomerDesk::Focus::Name});
    QCOMPARE(desk.fieldText(QStringLiteral("MUS_ADI")), QStringLiteral("AHMET"));
    QVERIFY(desk.setField(QStringLiteral("MUS_TEL"), QStringLiteral("555 12 12")));
    QVERIFY(desk.store());
    QVERIFY(!desk.isEntering());
    // One AHMET shows that store() changed the open record and did not insert a second; the next
    // check reads the phone back by customer number.
    QCOMPARE(s.count(QStringLiteral("select count(*) from CARILER where MUS_ADI = 'AHMET'")), 1);
    QCOMPARE(s.rows(QStringLiteral("select MUS_TEL from CARILER where MUSNO = 1")).value(0).value("MUS_TEL").toString(),
             QStringLiteral("555 12 12"));
}

// Raising works on a-z alone and not by Turkish rules: "şeker" is stored as "şEKER", not "ŞEKER".
// The name is new, so the focus goes to the phone.
void TestCustomers::enterRaisesOnlyLatinLetters()
{
    Shop s;
    customer(s.conn(), 1, QStringLiteral("AHMET"));
    CustomerDesk desk(s.till.context);
    desk.start();
    QList<CustomerDesk::Focus> focus;
    connect(&desk, &CustomerDesk::focusRequested, [&](CustomerDesk::Focus f) { focus << f; });

    s.till.prompter.answerInput(QStringLiteral("şeker"));
    desk.enterCustomer();
    QCOMPARE(focus, QList<CustomerDesk::Focus>{CustomerDesk::Focus::Phone});
    QVERIFY(desk.isEntering());
    // Typed into the first six fields, a-z become capitals too; the others stay as typed.
    desk.setField(QStringLiteral("MUS_ADRES"), QStringLiteral("çarşı sk. 5"));
    // The decimal comma is read as such: "250,5" must come back from the database as 250.5.
    desk.setField(QStringLiteral("LIMIT"), QStringLiteral("250,5"));
    // This field is outside the raised ones, so its small letters must come back unchanged.
    desk.setField(QStringLiteral("ACIKLAMA"), QStringLiteral("pazartesi öder"));
    // If the store is refused, the failure prints what the desk told the user.
    QVERIFY2(desk.store(), qPrintable(s.till.prompter.texts().join(u'|')));
    // The test does not know the number the desk gave the new customer, so it takes the one row
    // that is not customer 1.
    const Row r = s.rows(QStringLiteral("select * from CARILER where MUSNO <> 1")).value(0);
    QCOMPARE(r.value("MUS_ADI").toString(), QStringLiteral("şEKER"));
    QCOMPARE(r.value("MUS_ADRES").toString(), QStringLiteral("çARşı SK. 5"));
    QCOMPARE(r.value("LIMIT").toDouble(), 250.5);
    QCOMPARE(r.value("ACIKLAMA").toString(), QStringLiteral("pazartesi öder"));
    // A new customer starts with the balances empty.
    QVERIFY(r.value("BAKIYE").isNull());
    QVERIFY(r.value("TUTAR").isNull());
    QVERIFY(r.value("KALAN").isNull());
    // After storing, the focus is back on the command that enters the next customer.
    QCOMPARE(focus.last(), CustomerDesk::Focus::EnterCommand);
}

void TestCustomers::enterWithNoNameIsRefused()
{
    Shop s;
    customer(s.conn(), 1, QStringLiteral("AHMET"));
    CustomerDesk desk(s.till.context);
    desk.start();
    desk.enterCustomer(); // the input box cancelled: its empty default
    QCOMPARE(s.till.prompter.texts().last(), QStringLiteral("Musteri adını bos\r Gecemezsiniz islem iptal edilecek"));
    QVERIFY(!desk.isEntering());
    // The refusal must leave no half-made row behind: AHMET is still the only customer.
    QCOMPARE(s.count(QStringLiteral("select count(*) from CARILER")), 1);
}

// A step titles the window in capitals; coming back to it (from the account
// view) gives the activation form and the account command the focus, unless
// a customer is open for entering.
void TestCustomers::titleAfterAStepAndOnReturn()
{
    Shop s;
    customer(s.conn(), 1, QStringLiteral("AHMET"));
    customer(s.conn(), 2, QStringLiteral("BEKİR"));
    CustomerDesk desk(s.till.context);
    QList<CustomerDesk::Focus> focus;
    // Connected before start(), unlike in the other tests, so the exact list compared further down
    // also proves that start() and moved() ask for no focus here.
    connect(&desk, &CustomerDesk::focusRequested, &desk, [&](CustomerDesk::Focus f) { focus << f; });
    desk.start();
    QVERIFY(desk.customers().locate(QStringLiteral("MUSNO"), 1));
    // The test moves the dataset itself, so it has to tell the desk, as it does again after
    // next(); the title is compared after that call.
    desk.moved();
    QCOMPARE(desk.title(), QStringLiteral("AHMET ADLI MÜSTERİNİN CARİ HESAP HAREKETLERİ"));
    desk.activated();
    // The two forms differ in one word: "MÜSTERİNİN" after a step, "Müsterinin" after an
    // activation.
    QCOMPARE(desk.title(), QStringLiteral("AHMET ADLI Müsterinin CARİ HESAP HAREKETLERİ"));
    QCOMPARE(focus, QList<CustomerDesk::Focus>{CustomerDesk::Focus::AccountCommand});
    desk.customers().next();
    desk.moved();
    QCOMPARE(desk.title(), QStringLiteral("BEKİR ADLI MÜSTERİNİN CARİ HESAP HAREKETLERİ"));
    desk.editCurrent();
    // Opening the record may ask for a focus of its own; clearing leaves only what activated()
    // asks for.
    focus.clear();
    desk.activated();
    // Checks just that the account command is not asked for; another focus request would be
    // allowed.
    QVERIFY(!focus.contains(CustomerDesk::Focus::AccountCommand));
}

// Storing a record writes its own columns only: a sale on the account in the
// meantime (here straight in the database, as another till's would) stays.
void TestCustomers::storingKeepsTheBalance()
{
    Shop s;
    customer(s.conn(), 1, QStringLiteral("AHMET"), 100.0);
    customer(s.conn(), 2, QStringLiteral("BEKİR"));
    CustomerDesk desk(s.till.context);
    desk.start();
    QVERIFY(desk.customers().locate(QStringLiteral("MUSNO"), 1));
    // A balance above zero, here 100, reads as money owed to the shop.
    QCOMPARE(desk.balanceWord(), QStringLiteral("ALACAGIMIZ VAR"));
    desk.editCurrent();
    desk.setField(QStringLiteral("MUS_CEP"), QStringLiteral("0532"));
    // Placed between editCurrent() and store(), so the desk holds the record as it was with 100
    // while the database says 140. A store() that wrote every column would put 100 back and wipe
    // TUTAR and TARIH.
    s.conn().work([&] {
        fb::exec(s.conn(), QStringLiteral("update CARILER set TUTAR = 40, BAKIYE = 140, TARIH = '2024-05-17' where MUSNO = 1"));
    });
    QVERIFY(desk.store());
    const Row r = s.rows(QStringLiteral("select * from CARILER where MUSNO = 1")).value(0);
    QCOMPARE(r.value("MUS_CEP").toString(), QStringLiteral("0532"));
    QCOMPARE(r.value("BAKIYE").toDouble(), 140.0);
    QCOMPARE(r.value("TUTAR").toDouble(), 40.0);
    QVERIFY(!r.value("TARIH").isNull());
}

void TestCustomers::deleteKeepsMovementsAndNotTheLastCustomer()
{
    Shop s;
    customer(s.conn(), 1, QStringLiteral("AHMET"), 30.0);
    customer(s.conn(), 2, QStringLiteral("BEKİR"));
    // Two movements for customer 1, so the count after the delete can show that they outlive him.
    s.conn().work([&] {
        for (int i = 0; i < 2; ++i)
            fb::exec(s.conn(), QStringLiteral("insert into CARIDETAY (CARIID, MUSNO, ADI, TUTARI) "
                                              "values (gen_id(CARIDETAY_CARIID_GEN, 1), 1, 'EKMEK', 15)"));
    });
    CustomerDesk desk(s.till.context);
    int changed = 0;
    connect(&desk, &CustomerDesk::customersChanged, [&] { ++changed; });
    desk.start();
    QVERIFY(desk.customers().locate(QStringLiteral("MUSNO"), 1));

    // First round, answered no: the question and the cancel message appear and both customers
    // stay.
    s.till.prompter.answerQuestion(false);
    desk.removeCustomer();
    QCOMPARE(s.till.prompter.texts(), QStringList({QStringLiteral("kayıt silinsinmi"),
                                                   QStringLiteral("kaydın silinmesi iptal edildi")}));
    QCOMPARE(s.till.prompter.asked().at(0).title, QStringLiteral("kayıt sil"));
    QCOMPARE(s.till.prompter.asked().at(0).icon, ui::Icon::Error);
    QCOMPARE(s.count(QStringLiteral("select count(*) from CARILER")), 2);

    // Clearing starts the notes afresh, so the refused round's messages cannot be mistaken for
    // those of the round answered yes.
    s.till.prompter.clear();
    s.till.prompter.answerQuestion(true);
    desk.removeCustomer();
    QCOMPARE(s.till.prompter.texts().last(), QStringLiteral("Kayıt Silindi"));
    QCOMPARE(s.count(QStringLiteral("select count(*) from CARILER")), 1);
    QCOMPARE(s.count(QStringLiteral("select count(*) from CARIDETAY where MUSNO = 1")), 2);
    // One signal for two tries: the refused delete must not announce a change.
    QCOMPARE(changed, 1);

    // The last one stays.
    QList<CustomerDesk::Focus> focus;
    // Connected only now, so the list holds the focus requests of the last try alone.
    connect(&desk, &CustomerDesk::focusRequested, [&](CustomerDesk::Focus f) { focus << f; });
    s.till.prompter.clear();
    desk.removeCustomer();
    // The refusal is the only text, so with one customer left the desk does not even ask the
    // question; that is why no answer was laid ready.
    QCOMPARE(s.till.prompter.texts(), QStringList{QStringLiteral("Son Kaydı Silemezsiniz")});
    QCOMPARE(focus, QList<CustomerDesk::Focus>{CustomerDesk::Focus::Close});
    QCOMPARE(s.count(QStringLiteral("select count(*) from CARILER")), 1);
}

void TestCustomers::searches()
{
    Shop s;
    // The phone holds small letters and is searched further down in capitals, which must still
    // find it.
    customer(s.conn(), 1, QStringLiteral("AHMET"), {}, QStringLiteral("555 ab"));
    customer(s.conn(), 2, QStringLiteral("AHU"));
    customer(s.conn(), 3, QStringLiteral("BAHAR"));
    customer(s.conn(), 4, QStringLiteral("ZEKİ"));
    CustomerDesk desk(s.till.context);
    desk.start();
    QCOMPARE(desk.customers().integer(QStringLiteral("MUSNO")), 4); // opens on the last

    // The search is fed as if typed letter by letter. "AH" fits both AHMET and AHU and stops at
    // the first; BAHAR holds the letters too, but not at its start.
    desk.nameSearchChanged(QStringLiteral("A"));
    desk.nameSearchChanged(QStringLiteral("AH"));
    QCOMPARE(desk.customers().text(QStringLiteral("MUS_ADI")), QStringLiteral("AHMET"));
    desk.nameSearchChanged(QStringLiteral("AHU"));
    QCOMPARE(desk.customers().text(QStringLiteral("MUS_ADI")), QStringLiteral("AHU"));
    desk.nameSearchChanged(QStringLiteral("AHX")); // none: the list stays
    QCOMPARE(desk.customers().text(QStringLiteral("MUS_ADI")), QStringLiteral("AHU"));
    desk.nameSearchChanged(QStringLiteral("ah")); // the prefix is compared case-sensitively
    QCOMPARE(desk.customers().text(QStringLiteral("MUS_ADI")), QStringLiteral("AHU"));

    desk.phoneSearch(QStringLiteral("555 AB"));
    QCOMPARE(desk.customers().integer(QStringLiteral("MUSNO")), 1);
    // A search that finds its phone says nothing.
    QVERIFY(s.till.prompter.texts().isEmpty());
    // Moves off customer 1, so the last check can tell that a failed search leaves the current row
    // alone.
    desk.customers().last();
    desk.phoneSearch(QStringLiteral("999"));
    QCOMPARE(s.till.prompter.texts(), QStringList{QStringLiteral("Müşteri Bulunamadı")});
    QCOMPARE(desk.customers().integer(QStringLiteral("MUSNO")), 4);
}

// 120 and -20 make 100, shown with a decimal comma and two places; CEM is made without a balance
// and must not upset the sum.
void TestCustomers::totalOfAllBalances()
{
    Shop s;
    customer(s.conn(), 1, QStringLiteral("AHMET"), 120.0);
    customer(s.conn(), 2, QStringLiteral("BEKİR"), -20.0);
    customer(s.conn(), 3, QStringLiteral("CEM"));
    accounts::CustomerListDesk list(s.till.context);
    list.start();
    QCOMPARE(list.customers().columnCount(), 6);
    list.total();
    QCOMPARE(list.totalText(), QStringLiteral("100,00"));
}

// Runs without a GUI application, so the desks tested here have to work with no widgets at all.
QTEST_GUILESS_MAIN(TestCustomers)
#include "tst_customers.moc"
