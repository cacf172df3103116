// ctest-label: gui
// The stock windows offscreen, driven by the keyboard: the goods receipt's
// barcode field and Alt letters, the group editor's name field in capitals
// stored when it is left, the price check's scans, the stock list's searches
// and its print, the product master's list commands and pictures, Escape
// closing each and handing the focus back.
// With ROZEZO_GRAB_DIR set, the tests also save what the windows look like.

#include "PdfText.h"
#include "RecordedWindows.h"
#include "TempDatabase.h"
#include "Widgets.h"
#include "stock/screens/PriceCheckWindow.h"
#include "stock/screens/StockListWindow.h"
#include "ui/screens/BlinkingHint.h"
#include "ui/keyboard/CapsLock.h"
#include "ui/screens/WindowPrint.h"
#include <QPrinter>
#include <QToolButton>
#include "core/Dataset.h"
#include "core/Numbers.h"
#include "core/fb/Statement.h"
#include "stock/screens/GoodsReceiptWindow.h"
#include "stock/screens/GroupWindow.h"
#include "stock/screens/ProductMasterWindow.h"
#include "core/Clock.h"
#include <QComboBox>
#include "ui/screens/Look.h"
#include "ui/screens/QtPrompter.h"
#include "ui/ScriptedPrompter.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>
#include <memory>

// Each test sets up a temporary database, a desk working on it and the window over that desk, then
// sends key presses and compares labels, focus and stored rows with fixed values. Questions go to
// a scripted prompter whose answers are queued before the key that raises them; one test uses the
// real message boxes instead and lets a timer answer them. The helpers in the unnamed namespaces
// show a window as the active one, press a button by its Alt letter and fill the product table.
// initTestCase runs first and sets the look and the number format for the whole run, which the
// expected texts such as "2,00" depend on.
class TestStockWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void goodsReceiptByKeyboard();
    void goodsReceiptKeepsTheKeyboardAfterItsBoxes();
    void groupNamesByKeyboard();
    void aNewProductByKeyboard();
    void priceCheckByKeyboard();
    void stockListByKeyboard();
    void productMasterOpensTheLists();
};

namespace {

// Does nothing unless the variable names a directory. The result of save is not looked at, so a
// picture that cannot be written does not fail a test.
void keep(QWidget& w, const char* name)
{
    const QString dir = qEnvironmentVariable("ROZEZO_GRAB_DIR");
    if (!dir.isEmpty())
        w.grab().save(dir + u'/' + QString::fromLatin1(name));
}

// Alt+key on the window; a button's mnemonic releases it a moment later.
void command(QWidget& w, const char* button, Qt::Key key)
{
    // The spy is connected before the key is sent, so a click that comes at once is counted too.
    // It is also connected after the window's own direct slots, and Qt calls slots in the order of
    // connection: once the spy has counted, those slots have returned, with any box they opened.
    // That is why callers can compare the result on the next line.
    QSignalSpy clicked(child<QPushButton>(w, button), &QPushButton::clicked);
    QTest::keyClick(&w, key, Qt::AltModifier);
    // The count is checked first because wait() looks for a further click, and would time out if
    // the only one had already come.
    QVERIFY(clicked.count() == 1 || clicked.wait());
}

// The focus checks and the shortcuts need an active window: QApplication::focusWidget() gives a
// widget of the active window only. The wait keeps keys from being sent before the activation has
// arrived.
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
    // Turkish numbers have a decimal comma, so a price of 2 is expected as "2,00" and the typed
    // "7,5" is stored as 7.5.
    core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
}

// One product goes through a receipt and a shrinkage, 10 + 25 = 35 and 35 - 5 = 30, read back from
// the label each time. The barcode field must have the focus again after both, as the next scan
// goes there.
void TestStockWindows::goodsReceiptByKeyboard()
{
    testsupport::TempDatabase db;
    fb::exec(db.connection(), QStringLiteral(
        "insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS, SATISTURU, STOK_MEVCUTU) "
        "values (1, '8690001', 'GAZOZ', 8, 2, 2.5, 'ADET', 10)"));
    ui::ScriptedPrompter prompter;
    stock::GoodsReceiptDesk desk(db.connection(), prompter);
    stock::GoodsReceiptWindow window(desk);
    window.resize(1376 * 2 / 3, 560);
    QSignalSpy lost(&window, &stock::GoodsReceiptWindow::keyboardReturned);
    showActive(window);

    auto* barcode = child<QLineEdit>(window, "barkod");
    QCOMPARE(QApplication::focusWidget(), barcode);
    QTest::keyClicks(barcode, QStringLiteral("8690001"));
    QTest::keyClick(barcode, Qt::Key_Return);
    QCOMPARE(child<QLabel>(window, "urunAdi")->text(), QStringLiteral("GAZOZ"));
    QCOMPARE(child<QLabel>(window, "stokMevcutu")->text(), QStringLiteral("10"));
    QCOMPARE(child<QLabel>(window, "alisFiyati")->text(), QStringLiteral("2,00"));
    // Enter takes the barcode and empties the field; otherwise the digits of the next scan would
    // be added to this one.
    QVERIFY(barcode->text().isEmpty());

    // The answer is queued before the command, because the desk asks for it while the command
    // runs.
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
    // The text is compared letter for letter: this message ends in a small i, the one of the price
    // check in a capital I.
    QCOMPARE(prompter.asked().last().text, QStringLiteral("STOK BULUNAMADi"));
    // A barcode that is not found leaves the product read before on show; the price check, by
    // contrast, empties its labels.
    QCOMPARE(child<QLabel>(window, "urunAdi")->text(), QStringLiteral("GAZOZ"));

    QTest::keyClick(barcode, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    // The signal must come with the closing, since it is what lets the screen behind take the
    // keyboard back.
    QVERIFY(!lost.isEmpty());
    // Nothing left over means both queued answers, 25 and 5, were asked for.
    QCOMPARE(prompter.remainingAnswers(), 0);
}

namespace {

// Answers the boxes of the real prompter as a cashier would, one after the
// other as each comes up: types the text into an input box and presses
// Enter, or presses Enter on a message (an empty text).
void answerBoxes(const QStringList& answers)
{
    // A timer is needed because a modal box keeps the calling code waiting until it is closed. The
    // box runs its own event loop meanwhile, and the timer fires inside that. So answerBoxes has
    // to be called before the key that opens the box.
    auto* timer = new QTimer(qApp);
    // The list and the noted box are shared pointers because the lambda goes on using them after
    // this function has returned.
    auto left = std::make_shared<QStringList>(answers);
    // A QPointer turns null when its box is destroyed, so a later box that happens to get the same
    // address is still taken for a new one.
    auto answered = std::make_shared<QPointer<QWidget>>();
    QObject::connect(timer, &QTimer::timeout, [timer, left, answered] {
        // A tick with no box, with one not yet visible or with the one already answered changes
        // nothing and leaves the next answer for a later tick.
        QWidget* box = QApplication::activeModalWidget();
        if (!box || box == answered->data() || !box->isVisible())
            return;
        *answered = box;
        // Each box uses up one answer, a message too, though its text is not typed. That is why a
        // message needs an empty string in the list.
        const QString text = left->takeFirst();
        if (auto* input = qobject_cast<QInputDialog*>(box)) {
            auto* edit = input->findChild<QLineEdit*>();
            QTest::keyClicks(edit, text);
            QTest::keyClick(edit, Qt::Key_Return);
        } else {
            // Enter presses the default button of a message box.
            QTest::keyClick(box, Qt::Key_Return);
        }
        // After the last answer the timer goes away, so takeFirst is not reached with an empty
        // list. deleteLater is used because the timer is still running its own slot here.
        if (left->isEmpty())
            timer->deleteLater();
    });
    timer->start(10);
}

} // namespace

// Over the sales screen, with the real boxes: after each box of its own
// closes, the goods receipt window holds the keyboard again, so the next
// scan is received, not sold.
void TestStockWindows::goodsReceiptKeepsTheKeyboardAfterItsBoxes()
{
    testsupport::TempDatabase db;
    fb::exec(db.connection(), QStringLiteral(
        "insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS, SATISTURU, STOK_MEVCUTU) "
        "values (1, '8690001', 'GAZOZ', 8, 2, 2.5, 'ADET', 10)"));
    // Declared before the two windows and so destroyed after them: the slots connected below use
    // this widget and its field.
    QWidget sales; // the sales screen behind, which takes the keyboard back when the window loses it
    auto* salesBarcode = new QLineEdit(&sales);
    sales.resize(1376, 768);
    showActive(sales);
    ui::QtPrompter boxes(nullptr); // as the program makes them
    stock::GoodsReceiptDesk desk(db.connection(), boxes);
    stock::GoodsReceiptWindow window(desk, &sales);
    // Does what a sales screen would do on the signal. Were the signal sent when one of the
    // window's own boxes takes the activation, the sales field would get the focus and the checks
    // below would fail.
    connect(&window, &stock::GoodsReceiptWindow::keyboardReturned, &sales, [&] {
        sales.activateWindow();
        salesBarcode->setFocus();
    });
    showActive(window);
    auto* barcode = child<QLineEdit>(window, "barkod");
    QTest::keyClicks(barcode, QStringLiteral("8690001"));
    QTest::keyClick(barcode, Qt::Key_Return);

    // Keys are sent to whichever widget has the focus, not straight to the barcode field, so a
    // scan that strays into the sales field is noticed. No Enter follows, and the field is
    // cleared, so the product and the stock stay as they were for the next step. The argument
    // names the step in the failure message.
    const auto keysGoToTheReceipt = [&](const char* after) {
        QVERIFY2(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }), after);
        QVERIFY2(QApplication::focusWidget() == barcode, after);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("8690001"));
        QVERIFY2(barcode->text() == u"8690001" && salesBarcode->text().isEmpty(), after);
        barcode->clear();
    };
    answerBoxes({QStringLiteral("25")});
    command(window, "adetGramGir", Qt::Key_G);
    QCOMPARE(child<QLabel>(window, "stokMevcutu")->text(), QStringLiteral("35"));
    keysGoToTheReceipt("Adet gram Gir");
    answerBoxes({QStringLiteral("5")});
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    QCOMPARE(child<QLabel>(window, "stokMevcutu")->text(), QStringLiteral("30"));
    keysGoToTheReceipt("Fire Gir");
    // Two boxes follow one another from a single command, so both answers are given beforehand, in
    // the order the boxes appear.
    answerBoxes({QStringLiteral("404"), QString()}); // the barcode, then "Stok Bulunamadı"
    command(window, "urunAra", Qt::Key_A);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    keysGoToTheReceipt("ÜrünAra and its message");
    window.close();
    QTRY_VERIFY(QApplication::activeWindow() == &sales); // closed, it hands the keyboard back

    // The price check over the same screen, after its "not found".
    stock::PriceCheckDesk checkDesk(db.connection(), boxes);
    stock::PriceCheckWindow check(checkDesk, &sales);
    connect(&check, &stock::PriceCheckWindow::keyboardReturned, &sales, [&] {
        sales.activateWindow();
        salesBarcode->setFocus();
    });
    showActive(check);
    auto* checkBarcode = child<QLineEdit>(check, "barkodu");
    // The only box here is the "not found" message, so one empty answer is enough. It is set up
    // before the typing, because Enter opens the box.
    answerBoxes({QString()});
    QTest::keyClicks(checkBarcode, QStringLiteral("404"));
    QTest::keyClick(checkBarcode, Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QTRY_VERIFY(QApplication::activeWindow() == &check);
    QCOMPARE(QApplication::focusWidget(), checkBarcode);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("8690001"));
    QCOMPARE(child<QLabel>(check, "urunAdi")->text(), QString()); // not yet entered
    QCOMPARE(salesBarcode->text(), QString());
}

// Follows a group from being added to being renamed, and compares the field, the list and the
// stored row, so that a name shown but not stored is noticed.
void TestStockWindows::groupNamesByKeyboard()
{
    testsupport::TempDatabase db;
    // The id is drawn from the generator, not written as 1, so that the generator has moved on and
    // a later draw gives another id. The group added below is then looked up as GRUBIDN 2.
    fb::exec(db.connection(), QStringLiteral("insert into GRUB (GRUBIDN, GRUP_ADI) values (gen_id(GRUB_GRUBIDN_GEN, 1), 'GIDA')"));
    ui::ScriptedPrompter prompter;
    stock::GroupDesk desk(db.connection(), prompter);
    stock::GroupWindow window(desk);
    QSignalSpy lost(&window, &stock::GroupWindow::keyboardReturned);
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
    // With the old name selected, the typed letters replace MEYVE instead of being added to it.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("kuru gida")); // the Turkish capital of i is İ
    QCOMPARE(name->text(), QStringLiteral("KURU GİDA"));
    QTest::keyClick(name, Qt::Key_Return);
    // Read from the database and retried for a while, as the name is stored by leaving the field
    // and not by the key itself.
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
    // The clock is held at a fixed moment while the product is entered; the reset at the end of
    // the test belongs to it.
    core::Clock::set(QDateTime(QDate(2024, 5, 17), QTime(9, 30, 0)));
    fb::exec(db.connection(), QStringLiteral("insert into GRUB (GRUBIDN, GRUP_ADI) values (gen_id(GRUB_GRUBIDN_GEN, 1), 'GIDA')"));
    ui::ScriptedPrompter prompter;
    stock::ProductMasterDesk desk(db.connection(), prompter);
    stock::ProductMasterWindow window(desk);
    window.resize(1376, 768);
    showActive(window);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("yeniUrun"));
    QCOMPARE(child<QLabel>(window, "urunSayisi")->text(), QStringLiteral("0"));

    prompter.answerInput(QStringLiteral("8691234"));
    command(window, "yeniUrun", Qt::Key_G);
    QCOMPARE(child<QLineEdit>(window, "urunBarkodu")->text(), QStringLiteral("8691234"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("urunAdi"));
    // The focused widget is looked up again for Enter and again at the next call, so the text
    // follows the window's own field order. An empty text only presses Enter and passes the field
    // by. Processing the events lets queued work be done before the focus is compared.
    auto type = [&](const QString& text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    type(QStringLiteral("LIMONATA"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("alisFiyati"));
    // The purchase price, then the first sale price, which is checked below as STK_SATIS 7.5.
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
    // The stock on hand, after two fields passed by empty; it is checked below as STOK_MEVCUTU 24.
    type(QStringLiteral("24"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("kdv"));
    child<QComboBox>(window, "kdv")->lineEdit()->clear();
    type(QString());                 // KDV left empty: 0
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("stokGrubu"));
    keep(window, "productmaster.png");
    // Leaving the last field raises a question, so its answer has to be queued before that Enter.
    prompter.answerQuestion(false);
    type(QString());                 // leaving "Stok Grubu" stores
    QTRY_COMPARE(fb::scalar(db.connection(), QStringLiteral("select count(*) from STOK")).toInt(), 1);
    // The query needs no condition because the table holds just the one product. The column is put
    // into the text, since SQL parameters can stand for values but not for names.
    const auto row = [&](const char* column) {
        return fb::scalar(db.connection(), QStringLiteral("select %1 from STOK").arg(QString::fromLatin1(column)));
    };
    QCOMPARE(row("STK_ADI").toString(), QStringLiteral("LIMONATA"));
    QCOMPARE(row("STK_SATIS").toDouble(), 7.5);
    QCOMPARE(row("SATISTURU").toString(), QStringLiteral("ADET"));
    QCOMPARE(row("MINSTOK").toDouble(), 12.0);
    QCOMPARE(row("STOK_MEVCUTU").toDouble(), 24.0);
    QCOMPARE(row("KDV").toDouble(), 0.0);
    // A group exists, but the field was left without choosing one: the product must get NULL, not
    // the first group of the list.
    QVERIFY(row("STK_GRUBU").isNull());
    // Once the product is stored, the focus is back on the button for a new one and the save
    // button is hidden, ready for the next product.
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("yeniUrun"));
    QVERIFY(!child<QPushButton>(window, "kaydet")->isVisible());
    QCOMPARE(prompter.remainingAnswers(), 0);
    core::Clock::reset();
}

namespace {

// Replaces the real key state, so the test does not depend on the keyboard of the machine it runs
// on. It starts switched on, and a test can change the field while the window is open.
struct FakeCapsLock : ui::CapsLock {
    bool on = true;
    bool isOn() const override { return on; }
    void switchOn() override { on = true; }
};

// Varies only what the tests look at; tax, purchase price, unit, group and date are the same for
// each product. Values are bound by name, so Turkish letters and quotes need no escaping. The
// caller chooses the id and keeps it distinct within a test.
void addProduct(fb::Connection& c, int id, const QString& barcode, const QString& name, double price, double stock)
{
    fb::exec(c, QStringLiteral("insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS, "
                               "SATISTURU, STOK_MEVCUTU, STK_GRUBU, SONGIRISTAR) "
                               "values (:id, :b, :n, 8, 1.5, :p, 'ADET', :s, 'GIDA', '2024-05-17')"),
             {{QStringLiteral("id"), id}, {QStringLiteral("b"), barcode}, {QStringLiteral("n"), name},
              {QStringLiteral("p"), price}, {QStringLiteral("s"), stock}});
}

} // namespace

// The product is stored as ABC123 and scanned as abc123, so the scan must be found whatever the
// case of its letters.
void TestStockWindows::priceCheckByKeyboard()
{
    testsupport::TempDatabase db;
    addProduct(db.connection(), 1, QStringLiteral("ABC123"), QStringLiteral("GAZOZ"), 2.5, 10);
    ui::ScriptedPrompter prompter;
    stock::PriceCheckDesk desk(db.connection(), prompter);
    stock::PriceCheckWindow window(desk);
    QSignalSpy lost(&window, &stock::PriceCheckWindow::keyboardReturned);
    showActive(window);
    auto* barcode = child<QLineEdit>(window, "barkodu");
    QCOMPARE(QApplication::focusWidget(), barcode);
    QVERIFY(child<QLabel>(window, "urunAdi")->text().isEmpty());

    // The hint blinks: shown, then not, every half second.
    auto* hint = window.findChild<ui::BlinkingHint*>();
    QVERIFY(hint && hint->text() == QStringLiteral("Barkodu Okutunuz"));
    // The phase of the blinking is not known here, so the test waits for a change from whatever is
    // shown now. Two intervals leave room for a late timer.
    const bool first = hint->textShown();
    QTRY_VERIFY_WITH_TIMEOUT(hint->textShown() != first, 2 * ui::BlinkingHint::kInterval);

    QTest::keyClicks(barcode, QStringLiteral("abc123"));
    QTest::keyClick(barcode, Qt::Key_Return);
    QCOMPARE(child<QLabel>(window, "urunAdi")->text(), QStringLiteral("GAZOZ"));
    QCOMPARE(child<QLabel>(window, "satisFiyati")->text(), QStringLiteral("2,50"));
    QVERIFY(barcode->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), barcode);
    keep(window, "pricecheck.png");

    QTest::keyClicks(barcode, QStringLiteral("404"));
    QTest::keyClick(barcode, Qt::Key_Return);
    QCOMPARE(prompter.asked().last().text, QStringLiteral("STOK BULUNAMADI"));
    // After a failed scan the labels must be empty, or the customer would be told the price of the
    // product scanned before.
    QVERIFY(child<QLabel>(window, "urunAdi")->text().isEmpty());
    QVERIFY(child<QLabel>(window, "satisFiyati")->text().isEmpty());

    QTest::keyClick(barcode, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QVERIFY(!lost.isEmpty());
}

// The list is long enough that the grid holds only a part of it, so row numbers count from the top
// of that part and not from the first product. The steps build on one another: each search or key
// starts from the place where the one before left the list.
void TestStockWindows::stockListByKeyboard()
{
    testsupport::TempDatabase db;
    fb::Connection& c = db.connection();
    c.work([&] {
        addProduct(c, 1, QStringLiteral("8690001"), QStringLiteral("EBRU"), 3, 4);
        addProduct(c, 2, QStringLiteral("8690002"), QStringLiteral("EKMEK"), 5, 50);
        addProduct(c, 3, QStringLiteral("abc77"), QStringLiteral("ARMUT"), 12.5, 7);
        // Makes 400 products after the three named ones. For i = 399 the id is 409, the barcode
        // 7700399, the name ÜRÜN 399 and the stock 399; the leading zeros keep the order by text
        // the same as the order by number.
        for (int i = 0; i < 400; ++i)
            addProduct(c, 10 + i, QStringLiteral("77%1").arg(i, 5, 10, QLatin1Char('0')),
                       QStringLiteral("ÜRÜN %1").arg(i, 3, 10, QLatin1Char('0')), 1, i);
    });
    ui::ScriptedPrompter prompter;
    FakeCapsLock caps;
    stock::StockListDesk desk(db.connection(), prompter, caps);
    stock::StockListWindow window(desk);
    window.resize(1376, 768);
    showActive(window);
    auto* name = child<QLineEdit>(window, "adaGoreAra");
    auto* barcode = child<QLineEdit>(window, "barkodaGoreAra");
    QCOMPARE(QApplication::focusWidget(), name);
    QCOMPARE(window.grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Adı"));
    // By name the order is ARMUT, EBRU, EKMEK and then the ÜRÜN products, so the list opens on
    // ARMUT although it was added third.
    QCOMPARE(child<QLabel>(window, "urunAdi")->text(), QStringLiteral("ARMUT"));
    QCOMPARE(child<QLabel>(window, "barkodNo")->text(), QStringLiteral("ABC77")); // in capitals

    // Typed letters become capitals; E then EK.
    QTest::keyClicks(name, QStringLiteral("e"));
    QCOMPARE(name->text(), QStringLiteral("E"));
    QCOMPARE(child<QLabel>(window, "urunAdi")->text(), QStringLiteral("EBRU"));
    QTest::keyClicks(name, QStringLiteral("k"));
    QCOMPARE(child<QLabel>(window, "urunAdi")->text(), QStringLiteral("EKMEK"));
    QCOMPARE(child<QLabel>(window, "mevcutu")->text(), QStringLiteral("50"));
    // Counted from 0: ARMUT, EBRU, EKMEK. The search moves the current row and does not filter the
    // list, or EKMEK would be at row 0.
    QCOMPARE(window.grid()->currentIndex().row(), 2);
    keep(window, "stocklist.png");

    // A barcode in the name field, Enter: its product, far down the list: the
    // grid shows the list from the products just above it on.
    name->clear();
    QTest::keyClicks(name, QStringLiteral("7700399"));
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(child<QLabel>(window, "urunAdi")->text(), QStringLiteral("ÜRÜN 399"));
    // The product found stands below this many others. Row 0 is ÜRÜN 359 below, so the number
    // comes to 399 - 359 = 40.
    const int at = stock::StockListDesk::kRowsAbove;
    QCOMPARE(window.grid()->currentIndex().row(), at);
    QCOMPARE(window.grid()->model()->index(at - 1, 0).data().toString(), QStringLiteral("ÜRÜN 398"));
    // Up at the part's top reads the rows above it; Ctrl+Home and Ctrl+End the list's ends.
    window.grid()->setFocus();
    window.grid()->setCurrentIndex(window.grid()->model()->index(0, 0));
    QCOMPARE(child<QLabel>(window, "urunAdi")->text(), QStringLiteral("ÜRÜN 359"));
    // Up from row 0 loads a part that again begins 40 rows above the old top: ÜRÜN 319 is then row
    // 0, ÜRÜN 359 row 40, and the current row, ÜRÜN 358, is row 39, which is at - 1.
    QTest::keyClick(window.grid(), Qt::Key_Up);
    QCOMPARE(child<QLabel>(window, "urunAdi")->text(), QStringLiteral("ÜRÜN 358"));
    QCOMPARE(window.grid()->currentIndex().row(), at - 1);
    QTest::keyClick(window.grid(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(child<QLabel>(window, "urunAdi")->text(), QStringLiteral("ARMUT"));
    QCOMPARE(window.grid()->currentIndex().row(), 0);
    QTest::keyClick(window.grid(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(child<QLabel>(window, "urunAdi")->text(), QStringLiteral("ÜRÜN 399"));
    name->setFocus();
    QVERIFY(name->text().isEmpty());

    // Alt+B: the barcode field; a prefix moves the list.
    QTest::keyClick(&window, Qt::Key_B, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), barcode);
    QTest::keyClicks(barcode, QStringLiteral("869"));
    // 8690001 is the lowest barcode that begins with 869, and it belongs to EBRU.
    QCOMPARE(child<QLabel>(window, "urunAdi")->text(), QStringLiteral("EBRU"));
    QTest::keyClick(barcode, Qt::Key_Return);
    QVERIFY(barcode->text().isEmpty());

    // Caps Lock off: told once, the field emptied and still focused.
    caps.on = false;
    QTest::keyClicks(barcode, QStringLiteral("8"));
    QVERIFY(barcode->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), barcode);
    // One message in the whole test: the searches before, with Caps Lock on, asked nothing.
    QCOMPARE(prompter.asked().size(), 1);
    QCOMPARE(prompter.asked().last().text,
             QStringLiteral("Arama büyük harfe duyarlıdır caps lock u etkim hale getirin"));

    // "Yazdır": the window as shown, on one page of the program's printer.
    const QString pdf = db.folder() + QStringLiteral("/liste.pdf");
    // The print command uses this same printer, so setting it to write a PDF keeps the page from
    // going to a real one.
    ui::programPrinter().setOutputFormat(QPrinter::PdfFormat);
    ui::programPrinter().setOutputFileName(pdf);
    command(window, "yazdir", Qt::Key_Y);
    // A new QFileInfo is made at each try, because one object keeps the size it has read.
    QTRY_VERIFY(QFileInfo(pdf).size() > 0);
    const auto printed = testsupport::PdfText::read(pdf);
    QVERIFY2(printed.ok(), qPrintable(printed.error()));
    QCOMPARE(printed.pageCount(), 1);

    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

// "Stok &Listesi", "Stok İncele", "Stok Sayımı" and "Fiyat Listesi Aktar" open
// their windows by name; the pictures repeat commands.
void TestStockWindows::productMasterOpensTheLists()
{
    testsupport::TempDatabase db;
    addProduct(db.connection(), 1, QStringLiteral("8690001"), QStringLiteral("GAZOZ"), 2.5, 10);
    ui::ScriptedPrompter prompter;
    QStringList opened;
    testsupport::RecordedWindows windows(opened);
    stock::ProductMasterDesk desk(db.connection(), prompter);
    stock::ProductMasterWindow window(desk);
    // Has to come before the commands: from here on the desk opens windows through the recorder,
    // which notes the names in the list.
    window.desk().setWindows(windows);
    window.resize(1376, 768);
    showActive(window);
    command(window, "stokListesi", Qt::Key_L);
    command(window, "stokIncele", Qt::Key_N);
    command(window, "stokSayimi", Qt::Key_Y);
    command(window, "fiyatListesi", Qt::Key_A);
    // The order counts as well as the names. The extra parentheses keep the commas inside the
    // braces from being taken as separators of the macro's arguments.
    QCOMPARE(opened, (QStringList{QStringLiteral("stock-list"), QStringLiteral("product-lists"),
                                  QStringLiteral("stocktake"), QStringLiteral("price-lists")}));

    auto* savePicture = child<QToolButton>(window, "kaydetResim");
    // There is nothing to save before a product is open; the picture appears and disappears
    // together with the save button.
    QVERIFY(!savePicture->isVisible());
    prompter.answerInput(QStringLiteral("8690001"));
    // click() acts at once, so no spy and no waiting are needed, unlike a button pressed by its
    // Alt letter.
    child<QToolButton>(window, "yeniUrunResim")->click(); // as "Yeni Ürün &Girisi ve ürün Düzenleme"
    QCOMPARE(prompter.asked().size(), 2); // the barcode, then "Bu ürün kayıtlı ..."
    QVERIFY(savePicture->isVisible() && child<QPushButton>(window, "kaydet")->isVisible());
    keep(window, "productmaster-edit.png");
    // Saving asks a question, here answered with no; the save picture disappears all the same.
    prompter.answerQuestion(false);
    savePicture->click(); // as "Kaydet"
    QVERIFY(!savePicture->isVisible());
    QCOMPARE(prompter.remainingAnswers(), 0);
}

// Makes the QApplication the widgets need and runs the private slots in the order they are
// declared, after initTestCase. The moc file is included below because the class with Q_OBJECT is
// declared in this source and not in a header.
QTEST_MAIN(TestStockWindows)
#include "tst_windows.moc"
