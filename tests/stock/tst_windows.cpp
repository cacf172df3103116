// ctest-label: gui
// The stock windows offscreen, driven by the keyboard: the goods receipt's
// barcode field and Alt letters, the group editor's name field in capitals
// stored when it is left, Escape closing each and handing the focus back.
// With ROZEZO_GRAB_DIR set, the tests also save what the windows look like.

#include "TempDatabase.h"
#include "core/Dataset.h"
#include "core/Numbers.h"
#include "core/fb/Statement.h"
#include "stock/GoodsReceiptWindow.h"
#include "stock/GroupWindow.h"
#include "ui/Look.h"
#include "ui/ScriptedPrompter.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

class TestStockWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void goodsReceiptByKeyboard();
    void groupNamesByKeyboard();
};

namespace {

void keep(QWidget& w, const char* name)
{
    const QString dir = qEnvironmentVariable("ROZEZO_GRAB_DIR");
    if (!dir.isEmpty())
        w.grab().save(dir + u'/' + QString::fromLatin1(name));
}

template <typename T>
T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no %s", name);
    return c;
}

// Alt+key on the window; a button's mnemonic releases it a moment later.
void command(QWidget& w, const char* button, Qt::Key key)
{
    QSignalSpy clicked(child<QPushButton>(w, button), &QPushButton::clicked);
    QTest::keyClick(&w, key, Qt::AltModifier);
    QVERIFY(clicked.count() == 1 || clicked.wait());
}

void showActive(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

} // namespace

void TestStockWindows::initTestCase()
{
    ui::applyLook(*qApp);
    core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
}

void TestStockWindows::goodsReceiptByKeyboard()
{
    testsupport::TempDatabase db;
    fb::exec(db.connection(), QStringLiteral(
        "insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS, SATISTURU, STOK_MEVCUTU) "
        "values (1, '8690001', 'GAZOZ', 8, 2, 2.5, 'ADET', 10)"));
    ui::ScriptedPrompter prompter;
    stock::GoodsReceiptWindow window(db.connection(), prompter);
    window.resize(1376 * 2 / 3, 560);
    QSignalSpy lost(&window, &stock::GoodsReceiptWindow::focusLost);
    showActive(window);

    auto* barcode = child<QLineEdit>(window, "barkod");
    QCOMPARE(QApplication::focusWidget(), barcode);
    QTest::keyClicks(barcode, QStringLiteral("8690001"));
    QTest::keyClick(barcode, Qt::Key_Return);
    QCOMPARE(child<QLabel>(window, "urunAdi")->text(), QStringLiteral("GAZOZ"));
    QCOMPARE(child<QLabel>(window, "stokMevcutu")->text(), QStringLiteral("10"));
    QCOMPARE(child<QLabel>(window, "alisFiyati")->text(), QStringLiteral("2,00"));
    QVERIFY(barcode->text().isEmpty());

    prompter.answerInput(QStringLiteral("25"));
    command(window, "adetGramGir", Qt::Key_G);
    QCOMPARE(child<QLabel>(window, "stokMevcutu")->text(), QStringLiteral("35"));
    prompter.answerInput(QStringLiteral("5"));
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier); // "Fire Gir": a shortcut of its own, at once
    QCOMPARE(child<QLabel>(window, "stokMevcutu")->text(), QStringLiteral("30"));
    QCOMPARE(QApplication::focusWidget(), barcode);
    keep(window, "goodsreceipt.png");

    QTest::keyClicks(barcode, QStringLiteral("404"));
    QTest::keyClick(barcode, Qt::Key_Return);
    QCOMPARE(prompter.asked().last().text, QStringLiteral("STOK BULUNAMADi"));
    QCOMPARE(child<QLabel>(window, "urunAdi")->text(), QStringLiteral("GAZOZ"));

    QTest::keyClick(barcode, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QVERIFY(!lost.isEmpty());
    QCOMPARE(prompter.remainingAnswers(), 0);
}

void TestStockWindows::groupNamesByKeyboard()
{
    testsupport::TempDatabase db;
    fb::exec(db.connection(), QStringLiteral("insert into GRUB (GRUBIDN, GRUP_ADI) values (gen_id(GRUB_GRUBIDN_GEN, 1), 'GIDA')"));
    ui::ScriptedPrompter prompter;
    stock::GroupWindow window(db.connection(), prompter);
    QSignalSpy lost(&window, &stock::GroupWindow::focusLost);
    showActive(window);

    auto* list = child<QTableView>(window, "gruplar");
    auto* name = child<QLineEdit>(window, "grupAdi");
    QCOMPARE(list->model()->rowCount(), 1);
    QCOMPARE(name->text(), QStringLiteral("GIDA"));

    prompter.answerInput(QStringLiteral("MEYVE"));
    command(window, "grupGir", Qt::Key_G);
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(name->text(), QStringLiteral("MEYVE"));

    // Typed letters become capitals; Enter moves on and so stores the name.
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("kuru gida")); // the Turkish capital of i is İ
    QCOMPARE(name->text(), QStringLiteral("KURU GİDA"));
    QTest::keyClick(name, Qt::Key_Return);
    QTRY_COMPARE(fb::scalar(db.connection(), QStringLiteral("select GRUP_ADI from GRUB where GRUBIDN = 2")).toString(),
                 QStringLiteral("KURU GİDA"));
    QCOMPARE(list->model()->index(1, 0).data().toString(), QStringLiteral("KURU GİDA"));
    keep(window, "groups.png");

    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QVERIFY(!lost.isEmpty());
    QCOMPARE(prompter.remainingAnswers(), 0);
}

QTEST_MAIN(TestStockWindows)
#include "tst_windows.moc"
