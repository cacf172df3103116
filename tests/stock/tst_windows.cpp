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
#include "stock/ProductMasterWindow.h"
#include "core/Clock.h"
#include <QComboBox>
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
    void aNewProductByKeyboard();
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

// A new product typed field by field with Enter, stored by leaving "Stok Grubu".
void TestStockWindows::aNewProductByKeyboard()
{
    testsupport::TempDatabase db;
    core::Clock::set(QDateTime(QDate(2024, 5, 17), QTime(9, 30, 0)));
    fb::exec(db.connection(), QStringLiteral("insert into GRUB (GRUBIDN, GRUP_ADI) values (gen_id(GRUB_GRUBIDN_GEN, 1), 'GIDA')"));
    ui::ScriptedPrompter prompter;
    stock::ProductMasterWindow window(db.connection(), prompter, nullptr);
    window.resize(1376, 768);
    showActive(window);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("yeniUrun"));
    QCOMPARE(child<QLabel>(window, "urunSayisi")->text(), QStringLiteral("0"));

    prompter.answerInput(QStringLiteral("8691234"));
    command(window, "yeniUrun", Qt::Key_G);
    QCOMPARE(child<QLineEdit>(window, "urunBarkodu")->text(), QStringLiteral("8691234"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("urunAdi"));
    auto type = [&](const QString& text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    type(QStringLiteral("LIMONATA"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("alisFiyati"));
    type(QStringLiteral("6"));
    type(QStringLiteral("7,5"));
    type(QString());                 // no second price
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("satisTuru"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // "ADET"
    type(QString());
    type(QStringLiteral("1x2"));     // digits only: "12"
    QCOMPARE(child<QLineEdit>(window, "minimumStok")->text(), QStringLiteral("12"));
    type(QString());
    type(QString());
    type(QStringLiteral("24"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("kdv"));
    child<QComboBox>(window, "kdv")->lineEdit()->clear();
    type(QString());                 // KDV left empty: 0
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("stokGrubu"));
    keep(window, "productmaster.png");
    prompter.answerQuestion(false);
    type(QString());                 // leaving "Stok Grubu" stores
    QTRY_COMPARE(fb::scalar(db.connection(), QStringLiteral("select count(*) from STOK")).toInt(), 1);
    const auto row = [&](const char* column) {
        return fb::scalar(db.connection(), QStringLiteral("select %1 from STOK").arg(QString::fromLatin1(column)));
    };
    QCOMPARE(row("STK_ADI").toString(), QStringLiteral("LIMONATA"));
    QCOMPARE(row("STK_SATIS").toDouble(), 7.5);
    QCOMPARE(row("SATISTURU").toString(), QStringLiteral("ADET"));
    QCOMPARE(row("MINSTOK").toDouble(), 12.0);
    QCOMPARE(row("STOK_MEVCUTU").toDouble(), 24.0);
    QCOMPARE(row("KDV").toDouble(), 0.0);
    QVERIFY(row("STK_GRUBU").isNull());
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("yeniUrun"));
    QVERIFY(!child<QPushButton>(window, "kaydet")->isVisible());
    QCOMPARE(prompter.remainingAnswers(), 0);
    core::Clock::reset();
}

QTEST_MAIN(TestStockWindows)
#include "tst_windows.moc"
