// ctest-label: gui
// The customer window offscreen: "Müşteri GİR" puts the focus in the phone
// field, Enter walks the fields, Enter in "ACIKLAMA" stores the customer and
// hides "Kaydet"; typed letters a-z become capitals as they are typed; the
// window fits 1376 x 768.
//
// With ROZEZO_GRAB_DIR set, saves customers.png.

#include "Books.h"
#include "Buttons.h"
#include "accounts/CustomerAccountWindow.h"
#include "accounts/CustomerWindow.h"
#include "core/Dataset.h"
#include "ui/Look.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace books_test;

class TestCustomerWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { ui::applyLook(*qApp); }
    void enterTypeAndStoreByKeyboard();
    void accountViewCollectsForTheCurrentCustomer();
};

void TestCustomerWindow::enterTypeAndStoreByKeyboard()
{
    Shop s;
    customer(s.conn(), 1, QStringLiteral("AHMET"), 120.0);
    accounts::CustomerDesk desk(s.till.context);
    accounts::CustomerWindow window(desk);
    window.resize(1376, 768);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("AHMET ADLI MÜSTERİNİN CARİ HESAP HAREKETLERİ"));
    QPushButton* save = button(window, QStringLiteral("Kaydet"));
    QVERIFY(!save->isVisible());

    s.till.prompter.answerInput(QStringLiteral("veli"));
    button(window, QStringLiteral("Müşteri GİR"))->click();
    auto* phone = window.findChild<QLineEdit*>(QStringLiteral("MUS_TEL"));
    QCOMPARE(QApplication::focusWidget(), phone);
    QVERIFY(save->isVisible());
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("MUS_ADI"))->text(), QStringLiteral("VELI"));
    QTest::keyClicks(phone, QStringLiteral("555 ab"));
    QCOMPARE(phone->text(), QStringLiteral("555 AB"));
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    auto* note = window.findChild<QLineEdit*>(QStringLiteral("ACIKLAMA"));
    QCOMPARE(QApplication::focusWidget(), note);
    QTest::keyClicks(note, QStringLiteral("cuma"));
    const QString dir = qEnvironmentVariable("ROZEZO_GRAB_DIR");
    if (!dir.isEmpty())
        window.grab().save(dir + QStringLiteral("/customers.png"));
    QTest::keyClick(note, Qt::Key_Return);
    QVERIFY(!save->isVisible());
    QCOMPARE(QApplication::focusWidget(), button(window, QStringLiteral("Müşteri GİR")));
    const Row r = s.rows(QStringLiteral("select * from CARILER where MUSNO <> 1")).value(0);
    QCOMPARE(r.value("MUS_ADI").toString(), QStringLiteral("VELI"));
    QCOMPARE(r.value("MUS_TEL").toString(), QStringLiteral("555 AB"));
    QCOMPARE(r.value("ACIKLAMA").toString(), QStringLiteral("cuma"));
}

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
    QCOMPARE(view->findChild<QLabel*>(QStringLiteral("BAKIYE"))->text(), QStringLiteral("120,00"));
    s.till.prompter.answerInput(QStringLiteral("20"));
    s.till.prompter.answerInput(QString());
    s.till.prompter.answerQuestion(false);
    button(*view, QStringLiteral("&Tahsilat"))->click();
    QCOMPARE(view->findChild<QLabel*>(QStringLiteral("BAKIYE"))->text(), QStringLiteral("100,00"));
    QCOMPARE(view->findChild<QLabel*>(QStringLiteral("balanceWord"))->text(), QStringLiteral("ALACAGIMIZ VAR"));
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("bakiye"))->text(), QStringLiteral("100,00"));
    QCOMPARE(desk.customers().integer(QStringLiteral("MUSNO")), 1);
    const QString dir = qEnvironmentVariable("ROZEZO_GRAB_DIR");
    if (!dir.isEmpty())
        view->grab().save(dir + QStringLiteral("/customer-account.png"));
}

QTEST_MAIN(TestCustomerWindow)
#include "tst_customerwindow.moc"
