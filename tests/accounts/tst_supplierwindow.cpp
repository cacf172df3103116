// ctest-label: gui
// The supplier window offscreen: "Firma &Gir" puts the focus in "FİRMA TEL",
// Enter walks to "FİRMAFAX" and stores once (the "Yeni Kayıt Girecekmisiniz"
// question asked once); the ODEME right shows "&Ödeme Yap"; the two
// presentations switch the movement columns; the window fits 1376 x 768; the
// supplier navigator's insert asks for the name as "Firma &Gir" does, its
// discard drops the open supplier, its store writes without a question; the movement navigator deletes a movement
// and leaves the balance.
//
// With ROZEZO_GRAB_DIR set, saves suppliers.png.

#include "Books.h"
#include "Buttons.h"
#include "Previews.h"
#include "accounts/screens/SupplierWindow.h"
#include "core/Dataset.h"
#include "ui/screens/Navigator.h"

#include <QToolButton>
#include "ui/screens/DatasetModel.h"
#include "ui/screens/Look.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace books_test;

// Drives the supplier window by buttons, Enter and navigators, and compares what it shows with the
// rows in the database. Each case builds a fresh Shop with supplier 1, then a desk on the till's
// context, then the window. Prompts are answered from the till's scripted prompter, so answers are
// queued in the order they will be asked and before the click that asks for them. The desk's
// datasets, the window's widgets and direct queries are then read side by side, which shows
// whether a step changed the screen, the table or both.
class TestSupplierWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { ui::applyLook(*qApp); }
    void enterAndStoreByKeyboard();
    void paymentNeedsTheRightAndPresentationsSwitch();
    void reportPreviewsTheStatement();
    void navigatorsInsertByNameAndDeleteAMovementOnly();
};

// Enters a second supplier from the name prompt to the last Enter on FAX. The first supplier's
// balance of 120 gives "Borcumuz Var" at the start, so the later "HESAP NÖTR" proves that the
// window has moved to the new record.
void TestSupplierWindow::enterAndStoreByKeyboard()
{
    Shop s;
    supplier(s.conn(), 1, QStringLiteral("ÜLKER"), 120);
    accounts::SupplierDesk desk(s.till.context);
    accounts::SupplierWindow window(desk);
    window.resize(1376, 768);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("ÜLKER ADLI FİRMA NIN CARİ HAREKETLERİ"));
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("balanceWord"))->text(), QStringLiteral("Borcumuz Var"));

    // Queued before the click because the handler asks for the name while click() is still
    // running. The answer is typed in small letters and the row is expected to hold "ETI".
    s.till.prompter.answerInput(QStringLiteral("eti"));
    button(window, QStringLiteral("Firma &Gir"))->click();
    auto* phone = window.findChild<QLineEdit*>(QStringLiteral("TEL1"));
    QCOMPARE(QApplication::focusWidget(), phone);
    QVERIFY(button(window, QStringLiteral("Kaydet"))->isVisible());
    QTest::keyClicks(phone, QStringLiteral("0212 444"));
    auto* fax = window.findChild<QLineEdit*>(QStringLiteral("FAX"));
    // Walks by Enter from TEL1, however many fields lie between, and ends only when FAX has the
    // focus.
    while (QApplication::focusWidget() != fax)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(fax, QStringLiteral("0212 445"));
    // Answers no to entering another supplier, so the window leaves the edit, hides "Kaydet" and
    // gives the focus back to "Firma &Gir".
    s.till.prompter.answerQuestion(false);
    QTest::keyClick(fax, Qt::Key_Return);
    QCOMPARE(s.till.prompter.texts().count(QStringLiteral("Yeni Kayıt Girecekmisiniz")), 1);
    QVERIFY(!button(window, QStringLiteral("Kaydet"))->isVisible());
    QCOMPARE(QApplication::focusWidget(), button(window, QStringLiteral("Firma &Gir")));
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("balanceWord"))->text(), QStringLiteral("HESAP NÖTR"));
    // The new FIRMAID is not known here, so the row is found as the one that is not supplier 1.
    const Row r = s.rows(QStringLiteral("select * from FIRMA where FIRMAID <> 1")).value(0);
    QCOMPARE(r.value("ADI").toString(), QStringLiteral("ETI"));
    QCOMPARE(r.value("TEL1").toString(), QStringLiteral("0212 444"));
    QCOMPARE(r.value("FAX").toString(), QStringLiteral("0212 445"));
}

// Runs once without and once with the right, each on its own Shop. The first pass checks only that
// the payment button is hidden; the second goes on to a purchase and the switch of columns.
void TestSupplierWindow::paymentNeedsTheRightAndPresentationsSwitch()
{
    for (bool right : {false, true}) {
        Shop s(user(right));
        supplier(s.conn(), 1, QStringLiteral("ÜLKER"), 120);
        accounts::SupplierDesk desk(s.till.context);
        accounts::SupplierWindow window(desk);
        window.resize(1376, 768);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(button(window, QStringLiteral("&Ödeme Yap"))->isVisible(), right);
        if (!right)
            continue;
        // The purchase asks for the amount first and the invoice number second; "A-17" must then
        // turn up in column 6, "Fatura no".
        s.till.prompter.answerInput(QStringLiteral("500"));
        s.till.prompter.answerInput(QStringLiteral("A-17"));
        button(window, QStringLiteral("&Mal Alıs"))->click();
        auto* grid = window.findChild<QTableView*>(QStringLiteral("moves"));
        // The cast is unchecked and holds only while the grid has the DatasetModel set on it
        // directly, with no proxy model between.
        auto* model = static_cast<ui::DatasetModel*>(grid->model());
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Fatura no"));
        QCOMPARE(model->data(model->index(0, 6)).toString(), QStringLiteral("A-17"));
        button(window, QStringLiteral("Ödeme Detayı"))->click();
        // The same model object now answers with other headers, so the pointer taken before the
        // switch is still good.
        QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Nakit"));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("movesHeading"))->text(), QStringLiteral("Ödeme Detayı"));
        QCOMPARE(QApplication::focusWidget(), button(window, QStringLiteral("Mal Alışlar")));
        const QString dir = qEnvironmentVariable("ROZEZO_GRAB_DIR");
        if (!dir.isEmpty())
            window.grab().save(dir + QStringLiteral("/suppliers.png"));
    }
}

// "&Rapor Al" previews the supplier statement over its movements; the
// preview is modal, so a timer reads it and closes it.
void TestSupplierWindow::reportPreviewsTheStatement()
{
    Shop s;
    supplier(s.conn(), 1, QStringLiteral("ÜLKER"), 120);
    accounts::SupplierDesk desk(s.till.context);
    accounts::SupplierWindow window(desk);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Must exist before the click, which returns only once the modal preview has been closed.
    PreviewWatch preview;
    button(window, QStringLiteral("&Rapor Al"))->click();
    QVERIFY2(!preview.title.isEmpty(), "no preview was shown");
    QVERIFY(preview.pages >= 1);
}

// Follows one supplier through a cancelled insert, a stored phone change and a deleted movement.
// The balance starts at 0 and the purchase makes it 500, the figure that has to survive the last
// two steps.
void TestSupplierWindow::navigatorsInsertByNameAndDeleteAMovementOnly()
{
    Shop s;
    supplier(s.conn(), 1, QStringLiteral("ÜLKER"), 0);
    accounts::SupplierDesk desk(s.till.context);
    accounts::SupplierWindow window(desk);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    s.till.prompter.answerInput(QStringLiteral("500"));
    s.till.prompter.answerInput(QStringLiteral("F-1"));
    button(window, QStringLiteral("&Mal Alıs"))->click();

    auto* suppliers = window.findChild<ui::Navigator*>(QStringLiteral("navigator"));
    // Nothing is being edited yet, so there is nothing to post.
    QVERIFY(!suppliers->button(ui::Navigator::Post)->isEnabled());
    s.till.prompter.answerInput(QStringLiteral("eti"));
    suppliers->button(ui::Navigator::Insert)->click();
    QCOMPARE(s.till.prompter.texts().last(), QStringLiteral("Firma Adi"));
    QVERIFY(button(window, QStringLiteral("Kaydet"))->isVisible());
    QVERIFY(suppliers->button(ui::Navigator::Cancel)->isEnabled());
    suppliers->button(ui::Navigator::Cancel)->click();
    QVERIFY(!button(window, QStringLiteral("Kaydet"))->isVisible());
    // The cancelled insert left no row behind, and the dataset stands on ÜLKER again, not on a
    // blank record.
    QCOMPARE(s.count(QStringLiteral("select count(*) from FIRMA")), 1);
    QCOMPARE(desk.suppliers().text(QStringLiteral("ADI")), QStringLiteral("ÜLKER"));

    // A typed change stored by the navigator: written at once, nothing asked.
    auto* phone = window.findChild<QLineEdit*>(QStringLiteral("TEL1"));
    phone->setFocus();
    QTest::keyClicks(phone, QStringLiteral("1"));
    // Taken just before the store, so an equal count afterwards proves that posting asked nothing,
    // whatever was asked earlier.
    const int asked = s.till.prompter.asked().size();
    suppliers->button(ui::Navigator::Post)->click();
    QCOMPARE(s.till.prompter.asked().size(), asked);
    // The typed 1 lands after the phone already there, "0212 555", giving "0212 5551".
    QCOMPARE(fb::scalar(s.conn(), QStringLiteral("select TEL1 from FIRMA")).toString(), QStringLiteral("0212 5551"));
    // Storing the phone must not write back a balance from before the purchase: 0 + 500 is still
    // 500.
    QCOMPARE(fb::scalar(s.conn(), QStringLiteral("select BAKIYE from FIRMA")).toDouble(), 500.0);

    auto* moves = window.findChild<ui::Navigator*>(QStringLiteral("movesNavigator"));
    QCOMPARE(desk.moves().rowCount(), 1);
    // Refused first and accepted second, so the count going 1, 1, 0 shows that the answer decides
    // and not the click.
    s.till.prompter.answerQuestion(false);
    moves->button(ui::Navigator::Delete)->click();
    QCOMPARE(s.till.prompter.texts().last(), ui::Navigator::kDeleteQuestion);
    QCOMPARE(s.count(QStringLiteral("select count(*) from FCARIDETAY")), 1);
    s.till.prompter.answerQuestion(true);
    moves->button(ui::Navigator::Delete)->click();
    QCOMPARE(s.count(QStringLiteral("select count(*) from FCARIDETAY")), 0);
    // The movement of 500 is gone but the balance is not recalculated from the movements left.
    QCOMPARE(fb::scalar(s.conn(), QStringLiteral("select BAKIYE from FIRMA")).toDouble(), 500.0);
    QCOMPARE(desk.moves().rowCount(), 0);
}

QTEST_MAIN(TestSupplierWindow)
#include "tst_supplierwindow.moc"
