// ctest-label: gui
// The customer window offscreen: "Müşteri GİR" puts the focus in the phone
// field, Enter walks the fields, Enter in "ACIKLAMA" stores the customer and
// hides "Kaydet"; typed letters a-z become capitals as they are typed; the
// window fits 1376 x 768. The record navigator stores and discards a typed
// change; the account view's date filter lasts into the next customer's
// statement, its customer navigator steps (and deletes) with the statement
// following, the dealer's "Çari Bakiye" is stored when left and "&Mal Alısları
// raporunu hazırla" moves its bar and previews the statement.
//
// With ROZEZO_GRAB_DIR set, saves customers.png.

#include "Books.h"
#include "Buttons.h"
#include "Previews.h"
#include "accounts/screens/CustomerAccountWindow.h"
#include "accounts/screens/CustomerWindow.h"
#include "core/Dataset.h"
#include "ui/screens/Look.h"
#include "ui/screens/Navigator.h"

#include <QToolButton>

#include <QApplication>
#include <QDateTimeEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace books_test;

// The first three tests put the desks and windows together themselves; the last three use the
// Accounts fixture, whose window is already shown with its account view when the test body begins.
class TestCustomerWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the first test, so the windows built later have the program's
    // look.
    void initTestCase() { ui::applyLook(*qApp); }
    void enterTypeAndStoreByKeyboard();
    void accountViewCollectsForTheCurrentCustomer();
    void navigatorStoresAndDiscards();
    void afterADateLastsIntoAnotherCustomersStatement();
    void accountNavigatorDeletesTheCustomerKeepingItsMovements();
    void dealerBalanceAndPreparedStatement();
};

namespace {

// Two customers, each with a movement of 15 and 17 May; the clock at 17 May 9:30.
struct Accounts : Shop {
    Accounts()
    {
        customer(conn(), 1, QStringLiteral("AHMET"), 120.0);
        customer(conn(), 2, QStringLiteral("BEKİR"), 10.0);
        // CEMAL gets no movement, so his statement is empty; the delete test counts on that.
        customer(conn(), 3, QStringLiteral("CEMAL"), 0.0);
        cashRow(conn());
        conn().work([&] {
            for (const auto& [no, day] : {std::pair{1, 15}, {1, 17}, {2, 15}, {2, 17}})
                fb::exec(conn(), QStringLiteral("insert into CARIDETAY (CARIID, MUSNO, ADI, TARIH) values "
                                                "(gen_id(CARIDETAY_CARIID_GEN, 1), :no, 'EKMEK', :t)"),
                         {{QStringLiteral("no"), no}, {QStringLiteral("t"), QDateTime(QDate(2024, 5, day), QTime(8, 0))}});
        });
        // The account view is handed over before the window is shown; view() then finds it as a
        // child of the window.
        window.setAccountView(account);
        window.resize(1376, 768);
        window.show();
    }
    accounts::CustomerAccountWindow* view() { return window.findChild<accounts::CustomerAccountWindow*>(); }
    // Counts the rows the grid itself shows, not those of the table in the database.
    int listed() { return view()->findChild<QTableView*>(QStringLiteral("moves"))->model()->rowCount(); }
    // Makes the customer current first, because the command opens the account of the current one.
    // The default caption opens the ordinary view, "Bayiler" the dealer's.
    void openAccount(qint64 no, const QString& command = QStringLiteral("Cari İşlemler Tahsilat Yap  işlemleri incele"))
    {
        QVERIFY(desk.customers().locate(QStringLiteral("MUSNO"), no));
        button(window, command)->click();
        QVERIFY(view()->isVisible());
    }

    // The order of these three matters: the window is given the desks by reference, so it is built
    // after them and destroyed before them. The Shop base, which owns the till they use, outlives
    // all three.
    accounts::CustomerDesk desk{till.context};
    accounts::CustomerAccountDesk account{till.context};
    accounts::CustomerWindow window{desk};
};

} // namespace

void TestCustomerWindow::enterTypeAndStoreByKeyboard()
{
    Shop s;
    customer(s.conn(), 1, QStringLiteral("AHMET"), 120.0);
    accounts::CustomerDesk desk(s.till.context);
    accounts::CustomerWindow window(desk);
    window.resize(1376, 768);
    window.show();
    // Qt reports a focus widget only in an active window, so the focus checks below need this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("AHMET ADLI MÜSTERİNİN CARİ HESAP HAREKETLERİ"));
    QPushButton* save = button(window, QStringLiteral("Kaydet"));
    QVERIFY(!save->isVisible());

    // The expected "VELI" has a plain I: raising takes a-z to A-Z and does not make the Turkish İ.
    s.till.prompter.answerInput(QStringLiteral("veli"));
    button(window, QStringLiteral("Müşteri GİR"))->click();
    auto* phone = window.findChild<QLineEdit*>(QStringLiteral("MUS_TEL"));
    QCOMPARE(QApplication::focusWidget(), phone);
    QVERIFY(save->isVisible());
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("MUS_ADI"))->text(), QStringLiteral("VELI"));
    // Typed key by key, so the capitals must appear while typing and not only on storing.
    QTest::keyClicks(phone, QStringLiteral("555 ab"));
    QCOMPARE(phone->text(), QStringLiteral("555 AB"));
    // Every Return goes to the field that has the focus at that moment; seven of them walk from
    // the phone to the note.
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    auto* note = window.findChild<QLineEdit*>(QStringLiteral("ACIKLAMA"));
    QCOMPARE(QApplication::focusWidget(), note);
    QTest::keyClicks(note, QStringLiteral("cuma"));
    const QString dir = qEnvironmentVariable("ROZEZO_GRAB_DIR");
    // Taken before the last Return, so the picture shows the filled form with "Kaydet" still
    // visible.
    if (!dir.isEmpty())
        window.grab().save(dir + QStringLiteral("/customers.png"));
    // Return in the last field stores the customer without a click; "Kaydet" hides and the focus
    // is back on the enter button, ready for the next one.
    QTest::keyClick(note, Qt::Key_Return);
    QVERIFY(!save->isVisible());
    QCOMPARE(QApplication::focusWidget(), button(window, QStringLiteral("Müşteri GİR")));
    const Row r = s.rows(QStringLiteral("select * from CARILER where MUSNO <> 1")).value(0);
    QCOMPARE(r.value("MUS_ADI").toString(), QStringLiteral("VELI"));
    QCOMPARE(r.value("MUS_TEL").toString(), QStringLiteral("555 AB"));
    QCOMPARE(r.value("ACIKLAMA").toString(), QStringLiteral("cuma"));
}

// Follows one collection through both windows: the account view, the customer window behind it and
// the payment list must all show it.
void TestCustomerWindow::accountViewCollectsForTheCurrentCustomer()
{
    Shop s;
    customer(s.conn(), 1, QStringLiteral("AHMET"), 120.0);
    customer(s.conn(), 2, QStringLiteral("BEKİR"), 10.0);
    cashRow(s.conn());
    accounts::CustomerDesk desk(s.till.context);
    accounts::CustomerAccountDesk account(s.till.context);
    accounts::CustomerWindow window(desk);
    window.setAccountView(account);
    window.resize(1376, 768);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(desk.customers().locate(QStringLiteral("MUSNO"), 1));
    button(window, QStringLiteral("Cari İşlemler Tahsilat Yap  işlemleri incele"))->click();
    auto* view = window.findChild<accounts::CustomerAccountWindow*>();
    QVERIFY(view && view->isVisible());
    // The dealer's button exists in the ordinary view as well but is hidden, so the test asks for
    // its visibility and not for a null pointer.
    QVERIFY(!button(*view, QStringLiteral("Para Ver"))->isVisible()); // the dealer mode's
    QCOMPARE(view->findChild<QLabel*>(QStringLiteral("BAKIYE"))->text(), QStringLiteral("120,00"));
    // The answers are laid ready before the click, since the whole collection runs inside it: 20
    // and an empty text for the input boxes, no for the question. 120 less 20 leaves the 100,00
    // expected below.
    s.till.prompter.answerInput(QStringLiteral("20"));
    s.till.prompter.answerInput(QString());
    s.till.prompter.answerQuestion(false);
    button(*view, QStringLiteral("&Tahsilat"))->click();
    QCOMPARE(view->findChild<QLabel*>(QStringLiteral("BAKIYE"))->text(), QStringLiteral("100,00"));
    QCOMPARE(view->findChild<QLabel*>(QStringLiteral("balanceWord"))->text(), QStringLiteral("ALACAGIMIZ VAR"));
    // This label belongs to the customer window and is named in small letters; "BAKIYE" is the
    // account view's.
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("bakiye"))->text(), QStringLiteral("100,00"));
    // Showing the new balance must not move the list to another customer.
    QCOMPARE(desk.customers().integer(QStringLiteral("MUSNO")), 1);
    button(*view, QStringLiteral("Ödeme Detayı"))->click();
    auto* grid = view->findChild<QTableView*>(QStringLiteral("moves"));
    const QAbstractItemModel* model = grid->model();
    // The payment list replaces the model's columns, so the heading of column 3 is checked before
    // its value is read.
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Nakit"));
    QCOMPARE(model->data(model->index(0, 3)).toString(), QStringLiteral("20,00"));
    QCOMPARE(view->findChild<QLabel*>(QStringLiteral("movesHeading"))->text(), QStringLiteral("Ödeme Detayı"));
    view->close();
    // The same view object opens again, now in dealer mode, so the pointer found earlier is still
    // good and "Para Ver" has become visible.
    button(window, QStringLiteral("Bayiler"))->click();
    QVERIFY(view->isVisible());
    QVERIFY(button(*view, QStringLiteral("Para Ver"))->isVisible());
    const QString dir = qEnvironmentVariable("ROZEZO_GRAB_DIR");
    if (!dir.isEmpty())
        view->grab().save(dir + QStringLiteral("/customer-account.png"));
}

void TestCustomerWindow::navigatorStoresAndDiscards()
{
    Shop s;
    customer(s.conn(), 1, QStringLiteral("AHMET"), 120.0, QStringLiteral("0212"));
    accounts::CustomerDesk desk(s.till.context);
    accounts::CustomerWindow window(desk);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* nav = window.findChild<ui::Navigator*>(QStringLiteral("navigator"));
    QToolButton* post = nav->button(ui::Navigator::Post);
    QToolButton* cancel = nav->button(ui::Navigator::Cancel);
    // Nothing has been changed yet, so there is nothing to store or discard.
    QVERIFY(!post->isEnabled() && !cancel->isEnabled());
    auto* phone = window.findChild<QLineEdit*>(QStringLiteral("MUS_TEL"));
    phone->setFocus();
    QTest::keyClicks(phone, QStringLiteral(" 9"));
    QVERIFY(post->isEnabled() && cancel->isEnabled());
    // Cancel brings back the stored "0212" and drops the typed " 9"; the post button goes grey
    // again.
    cancel->click();
    QCOMPARE(phone->text(), QStringLiteral("0212"));
    QVERIFY(!post->isEnabled());
    // The change is typed afresh after the cancel, so the stored value must be "0212 7" with no
    // trace of the 9.
    phone->setFocus();
    QTest::keyClicks(phone, QStringLiteral(" 7"));
    post->click();
    // There is only one customer, so the queries need no condition.
    QCOMPARE(fb::scalar(s.conn(), QStringLiteral("select MUS_TEL from CARILER")).toString(), QStringLiteral("0212 7"));
    // Posting the phone must leave the balance as it was.
    QCOMPARE(fb::scalar(s.conn(), QStringLiteral("select BAKIYE from CARILER")).toDouble(), 120.0);
    QVERIFY(!post->isEnabled());
    // The edit button opens the record before anything is typed: the dataset goes into its edit
    // state and the name gets the focus.
    nav->button(ui::Navigator::Edit)->click();
    QCOMPARE(desk.customers().state(), core::Dataset::State::Edit);
    QCOMPARE(QApplication::focusWidget(), window.findChild<QLineEdit*>(QStringLiteral("MUS_ADI")));
}

// "Tarihten sonra" with yesterday's date: the statement of the next customer
// opened in the run lists only that customer's rows after that moment, from
// the customer window and from the account view's own navigator alike.
void TestCustomerWindow::afterADateLastsIntoAnotherCustomersStatement()
{
    Accounts s;
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    s.openAccount(1);
    // Without a date both of customer 1's movements are listed, which gives the later count of 1
    // its meaning.
    QCOMPARE(s.listed(), 2);
    // Lies between the movements of 15 and 17 May, both at 8:00, so just the later one is after it
    // and the list goes from 2 rows to 1.
    s.view()->findChild<QDateTimeEdit*>(QStringLiteral("tarih"))->setDateTime(QDateTime(QDate(2024, 5, 16), QTime(9, 30)));
    button(*s.view(), QStringLiteral("Tarihten sonra"))->click();
    QCOMPARE(s.listed(), 1);
    s.view()->close();

    // Steps in the customer window while the view is closed, so the date has to outlast both the
    // closing and the change of customer.
    button(s.window, QStringLiteral("SONRAKİ"))->click();
    QCOMPARE(s.desk.customers().integer(QStringLiteral("MUSNO")), 2);
    button(s.window, QStringLiteral("Cari İşlemler Tahsilat Yap  işlemleri incele"))->click();
    QCOMPARE(s.account.customer(), 2);
    // A lost date would list 2 rows here, and a lost customer condition would let in rows of
    // customer 1.
    QCOMPARE(s.listed(), 1);
    QCOMPARE(s.account.moves().dateTime(QStringLiteral("TARIH")).date(), QDate(2024, 5, 17));

    auto* customers = s.view()->findChild<ui::Navigator*>(QStringLiteral("customerNavigator"));
    // Steps back inside the open view: title, balance and rows must all follow, with the date
    // still in force.
    customers->button(ui::Navigator::Prior)->click();
    QCOMPARE(s.account.customer(), 1);
    QCOMPARE(s.view()->windowTitle(), QStringLiteral("AHMET ADLI MÜSTERİNİN CARİ HESAP HAREKETLERİ"));
    QCOMPARE(s.view()->findChild<QLabel*>(QStringLiteral("BAKIYE"))->text(), QStringLiteral("120,00"));
    QCOMPARE(s.listed(), 1);
    QCOMPARE(s.desk.customers().integer(QStringLiteral("MUSNO")), 1); // the customer window follows
}

void TestCustomerWindow::accountNavigatorDeletesTheCustomerKeepingItsMovements()
{
    Accounts s;
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    // Listens from before the account is opened, so the single signal expected at the end also
    // shows that opening and the refused delete announce nothing.
    QSignalSpy picks(&s.desk, &accounts::CustomerDesk::customersChanged);
    s.openAccount(2);
    auto* customers = s.view()->findChild<ui::Navigator*>(QStringLiteral("customerNavigator"));
    // The first click is answered no and must leave all three customers; the second is answered
    // yes.
    s.till.prompter.answerQuestion(false);
    customers->button(ui::Navigator::Delete)->click();
    QCOMPARE(s.count(QStringLiteral("select count(*) from CARILER")), 3);
    s.till.prompter.answerQuestion(true);
    customers->button(ui::Navigator::Delete)->click();
    // The notes are not cleared between the clicks, so the question stands there twice and nothing
    // else was said.
    QCOMPARE(s.till.prompter.texts(), (QStringList{ui::Navigator::kDeleteQuestion, ui::Navigator::kDeleteQuestion}));
    QCOMPARE(s.count(QStringLiteral("select count(*) from CARILER where MUSNO = 2")), 0);
    // Both movements of the deleted customer stay in the table.
    QCOMPARE(s.count(QStringLiteral("select count(*) from CARIDETAY where MUSNO = 2")), 2);
    QCOMPARE(picks.size(), 1);
    // The statement is the new current customer's.
    const qint64 now = s.desk.customers().integer(QStringLiteral("MUSNO"));
    // Either neighbour may become current after the delete; customer 1 has two movements and
    // customer 3 none, which the expected row count allows for.
    QVERIFY(now == 1 || now == 3);
    QCOMPARE(s.account.customer(), now);
    QCOMPARE(s.listed(), now == 1 ? 2 : 0);
}

void TestCustomerWindow::dealerBalanceAndPreparedStatement()
{
    Accounts s;
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    s.openAccount(1, QStringLiteral("Bayiler"));
    auto* dealer = s.view()->findChild<QLineEdit*>(QStringLiteral("CARIBAK"));
    QVERIFY(dealer->isVisible());
    dealer->setFocus();
    // Selects the old amount so that the typing replaces it and is not added to it.
    dealer->selectAll();
    QTest::keyClicks(dealer, QStringLiteral("75,5"));
    // Return stores the amount; the field then shows it with two places, "75,5" becoming "75,50".
    QTest::keyClick(dealer, Qt::Key_Return);
    QCOMPARE(fb::scalar(s.conn(), QStringLiteral("select CARIBAK from CARILER where MUSNO = 1")).toDouble(), 75.5);
    QCOMPARE(dealer->text(), QStringLiteral("75,50"));

    auto* bar = s.view()->findChild<QProgressBar*>(QStringLiteral("progress"));
    QCOMPARE(bar->value(), 0);
    // Has to exist before the click: the preview is modal, and the click returns only once the
    // watch's timer has noted and closed it.
    PreviewWatch preview;
    button(*s.view(), QStringLiteral("&Mal Alısları raporunu hazırla"))->click();
    // Exactly one preview, counted by the watch before it closed it.
    QCOMPARE(preview.shown, 1);
    QVERIFY(preview.pages >= 1);
    // The bar stands at 5 when the report is done and is not set back to 0.
    QCOMPARE(bar->value(), 5);
    const QString dir = qEnvironmentVariable("ROZEZO_GRAB_DIR");
    if (!dir.isEmpty())
        s.view()->grab().save(dir + QStringLiteral("/customer-account-dealer.png"));
}

// Starts a full QApplication, which the widgets, the focus and the key events here need.
QTEST_MAIN(TestCustomerWindow)
#include "tst_customerwindow.moc"
