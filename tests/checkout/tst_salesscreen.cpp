// ctest-label: gui
// The real sales screen, offscreen, over a small shop: keys typed into the
// barcode field reach the desk (Enter, "*", the letter commands, capitals),
// buttons that stand for a key go through the barcode field, the focus comes
// back to it, the grid and the total follow the receipt, panels open over the
// screen beside the grid, rights hide what they guard, the layout fits
// 1376 x 768, and what the cashier must not miss (the "giris" band, a pending
// discount, the change) is in sight and every label reads on sky blue and red.
//
// The product list of "L" and the picture keys are driven here through their
// widgets: keys typed into the list's search field, Escape in the panel, a
// touch on a picture key, a picture assigned from the stock panel.
//
// With ROZEZO_GRAB_DIR set, the tests also save what the screen looks like
// (sales.png, sales-panel.png, sales-giris.png, sales-discount.png, ...).

#include "checkout/screens/AccountPickPanel.h"
#include "checkout/screens/ProductPickPanel.h"
#include "checkout/screens/QuickKeysView.h"
#include "FakePort.h"
#include "Shop.h"
#include "checkout/screens/DevicePanels.h"
#include "checkout/SerialDevices.h"
#include "devices/screens/TerminalView.h"

#include "RecordedWindows.h"
#include "ui/screens/Look.h"
#include "ui/Windows.h"
#include "checkout/screens/SalesScreen.h"
#include "ui/screens/DatasetModel.h"
#include "RecordedWindows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include "ui/screens/Navigator.h"

#include <cmath>

using namespace shop;
using checkout::Panel;

namespace {

checkout::SalesDesk& openingThrough(checkout::SalesDesk& desk, ui::Windows* windows)
{
    if (windows)
        desk.setWindows(*windows);
    return desk;
}

// A shop with the screen open on it, shown and active, as the main menu leaves it.
struct Till {
    explicit Till(const session::LoggedInUser& user = cashier(), ui::Windows* windows = nullptr)
        : shop(user), screen(openingThrough(*shop.desk, windows))
    {
        shop.desk->setErrorSound(shop.sound); // record instead of playing
        screen.open(shop.db.path());
        QVERIFY(QTest::qWaitForWindowActive(&screen));
    }

    QLineEdit* field() const { return screen.barcodeField(); }
    // A scanner: characters into the barcode field, then Enter.
    void scan(const QString& barcode)
    {
        QTest::keyClicks(field(), barcode);
        QTest::keyClick(field(), Qt::Key_Return);
    }
    // A button or picture by caption; panel buttons with their panel.
    void click(const QString& caption, QWidget* within = nullptr)
    {
        QAbstractButton* b = screen.command(caption, within);
        QVERIFY2(b, qPrintable(caption));
        QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(caption));
        b->click();
        QCoreApplication::sendPostedEvents(); // the keys a button posted arrive
    }
    QString cell(int row, const QString& field) const
    {
        const ui::DatasetModel* m = screen.receiptModel();
        return m->data(m->index(row, m->columnOf(field))).toString();
    }
    bool focusInBarcode() const
    {
        return QApplication::focusWidget() == field();
    }

    Shop shop;
    checkout::SalesScreen screen;
};

// With ROZEZO_GRAB_DIR set, saves the image there as name.
void keep(const QImage& image, const char* name)
{
    const QString dir = qEnvironmentVariable("ROZEZO_GRAB_DIR");
    if (!dir.isEmpty())
        image.save(dir + u'/' + QString::fromLatin1(name));
}

QRect on(const QWidget* w, const QWidget* screen)
{
    return QRect(w->mapTo(screen, QPoint(0, 0)), w->size());
}

// A picture file of one colour; false when it could not be written.
bool writePicture(const QString& path, QColor colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "BMP");
}

// Quick-key rows: key number, caption, barcode, picture path.
void quickKeyRows(Shop& shop, const QList<std::tuple<int, QString, QString, QString>>& rows)
{
    shop.conn().work([&] {
        for (const auto& [key, caption, barcode, path] : rows)
            fb::exec(shop.conn(), QStringLiteral("update or insert into HTUS (TUSNO, TUSISMI, TBARKOD, VERIYOLU) "
                                                 "values (:k, :c, :b, :p) matching (TUSNO)"),
                     {{QStringLiteral("k"), key}, {QStringLiteral("c"), caption}, {QStringLiteral("b"), barcode},
                      {QStringLiteral("p"), path}});
    });
}

// Contrast of two colours as the web's accessibility guidelines reckon it (1 to 21).
double contrast(QRgb a, QRgb b)
{
    auto luminance = [](QRgb c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How well what is drawn in the rectangle stands out from its background (its
// commonest colour): the contrast of its most distinct pixel.
double inkContrast(const QImage& shot, const QRect& rect)
{
    QHash<QRgb, int> counts;
    const QRect r = rect.intersected(shot.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrast(it.key(), background));
    return best;
}

// The labels with text on the screen whose text does not stand out from what is
// behind it by 4.5 : 1 at least, in the picture of the screen.
QStringList unreadable(const QWidget& screen, const QImage& shot)
{
    QStringList out;
    for (QLabel* l : screen.findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text().isEmpty())
            continue;
        const QRect r(l->mapTo(&screen, l->contentsRect().topLeft()), l->contentsRect().size());
        const double c = inkContrast(shot, r);
        if (c < 4.5)
            out << QStringLiteral("%1 (%2 : 1)").arg(l->text()).arg(c, 0, 'f', 1);
    }
    return out;
}

} // namespace

class TestSalesScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void quantityStarBarcodeEnterStoresALine();
    void letterTypedInLowerCaseStartsItsCommand();
    void keyButtonsGoThroughTheBarcodeField();
    void keypadTypesIntoTheBarcodeField();
    void closingKeysAndBanknotes();
    void printSwitchButtons();
    void gramsButtonStartsTheMixedCollection();
    void accountSaleKeyOpensItsPickPanel();
    void doubleClickPicksASupplier();
    void escapeAsksToLeave();
    void selectAndEditALine();
    void refusedModeChangePutsTheSelectorBack();
    void notFoundTurnsTheScreenRed();
    void rightsAndSupervisorBand();
    void reportsPanelOpensTheJournals();
    void accountsPanelOpensItsWindowsByRight();
    void priceCheckOpensByName();
    void stockPanelOpensTheCountAndThePriceLists();
    void windowSizeAndCaption();
    void layoutFitsTheTill();
    void serialPanels();
    void productListByKeyboard();
    void productListByMouse();
    void pictureKeysSellTheirProducts();
    void pictureAssignedFromTheStockPanel();
    void panelsKeepTheReceiptInSight_data();
    void panelsKeepTheReceiptInSight();
    void modeDiscountAndChangeInSight();
    void labelsReadOnSkyBlueAndRed();
};

void TestSalesScreen::initTestCase()
{
    ui::applyLook(*qApp);
}

void TestSalesScreen::quantityStarBarcodeEnterStoresALine()
{
    Till t;
    QTest::keyClicks(t.field(), QStringLiteral("3"));
    QTest::keyClick(t.field(), '*');
    // "*" is not typed: the 3 went to the quantity field.
    QCOMPARE(t.field()->text(), QString());
    QCOMPARE(t.screen.quantityField()->text(), QStringLiteral("3"));

    t.scan(kSoda);
    QCOMPARE(t.screen.receiptModel()->rowCount(), 1);
    QCOMPARE(t.cell(0, QStringLiteral("GCC_STOKADI")), QStringLiteral("GAZOZ"));
    QCOMPARE(t.cell(0, QStringLiteral("GCC_FIYATI")), QStringLiteral("2,50"));
    QCOMPARE(t.cell(0, QStringLiteral("GCC_ADEDI")), QStringLiteral("3"));
    QCOMPARE(t.cell(0, QStringLiteral("GCC_TUTARI")), QStringLiteral("7,50"));
    const QModelIndex amount = t.screen.receiptModel()->index(0, t.screen.receiptModel()->columnOf(QStringLiteral("GCC_TUTARI")));
    QVERIFY(amount.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    QCOMPARE(t.screen.totalLabel()->text(), QStringLiteral("7,50 TL."));
    QCOMPARE(t.screen.quantityField()->text(), QString());
    QCOMPARE(t.field()->text(), QString());
    QVERIFY(t.focusInBarcode());
    QCOMPARE(t.shop.stock(kSoda), 97.0);

    // A second scan of the same product grows the line (the grid row follows).
    t.scan(kSoda);
    QCOMPARE(t.screen.receiptModel()->rowCount(), 1);
    QCOMPARE(t.cell(0, QStringLiteral("GCC_ADEDI")), QStringLiteral("4"));
    QCOMPARE(t.screen.totalLabel()->text(), QStringLiteral("10,00 TL."));
}

void TestSalesScreen::letterTypedInLowerCaseStartsItsCommand()
{
    Till t;
    t.scan(kSoda);
    t.scan(kEggs);
    QCOMPARE(t.screen.receiptModel()->rowCount(), 2);

    // No Enter needed: "s" is forced to "S" and asks at once.
    t.shop.prompter.answerQuestion(true);
    QTest::keyClicks(t.field(), QStringLiteral("s"));
    QCOMPARE(t.shop.prompter.texts().value(0), QStringLiteral("Son satış Silinecek"));
    QCOMPARE(t.screen.receiptModel()->rowCount(), 1);
    QCOMPARE(t.cell(0, QStringLiteral("GCC_STOKADI")), QStringLiteral("GAZOZ"));
    QCOMPARE(t.screen.totalLabel()->text(), QStringLiteral("2,50 TL."));
    QCOMPARE(t.field()->text(), QString());
    QVERIFY(t.focusInBarcode());

    // Turkish capitals: a typed "i" shows as "İ", not "I".
    QTest::keyClicks(t.field(), QStringLiteral("9i"));
    QCOMPARE(t.field()->text(), QStringLiteral("9İ"));
    QCOMPARE(t.shop.desk->engine().barcode(), QStringLiteral("9İ"));
}

void TestSalesScreen::keyButtonsGoThroughTheBarcodeField()
{
    Till t;
    // "T": the field is cleared first, then the letter arrives there as a key.
    QTest::keyClicks(t.field(), QStringLiteral("123"));
    t.shop.prompter.answerInput(QStringLiteral("7,5"));
    t.click(QStringLiteral("Tanımsız Ürün       (T)"));
    QCOMPARE(t.shop.prompter.asked().value(0).text, QStringLiteral("Lutfen Fiyat Giriniz"));
    QCOMPARE(t.screen.receiptModel()->rowCount(), 1);
    QCOMPARE(t.cell(0, QStringLiteral("GCC_STOKADI")), QStringLiteral("7,5 TL lik ürün"));
    QCOMPARE(t.screen.totalLabel()->text(), QStringLiteral("7,50 TL."));
    QCOMPARE(t.field()->text(), QString());
    QVERIFY(t.focusInBarcode());

    // The sales panel opens over the screen; its "S" button types S and closes it.
    t.click(QStringLiteral("Satış İşlemleri"));
    QFrame* sales = t.screen.panel(Panel::Sales);
    QVERIFY(sales->isVisible());
    QVERIFY(!sales->isWindow());
    QVERIFY(t.screen.rect().contains(sales->geometry()));
    t.shop.prompter.answerQuestion(true);
    t.click(QStringLiteral("Satılan son ürünü sil"), sales);
    QCOMPARE(t.shop.prompter.texts().last(), QStringLiteral("Son satış Silinecek"));
    QCOMPARE(t.screen.receiptModel()->rowCount(), 0);
    QVERIFY(!sales->isVisible());
    QVERIFY(t.focusInBarcode());

    // Every panel has its close command.
    const struct {
        Panel panel;
        const char* open;
        const char* close;
    } panels[] = {{Panel::Reports, "Satışları İncele", "PANELİ KAPAT"},
                  {Panel::Stock, "Stok İşlemleri", "Paneli Kapat"},
                  {Panel::Sales, "Satış İşlemleri", "Paneli Kapat"},
                  {Panel::Accounts, "Çariler Tedarikçiler", "Paneli Kapat"},
                  {Panel::Settings, "Ayarlar", "PANELİ KAPAT"}};
    for (const auto& p : panels) {
        t.click(QString::fromUtf8(p.open));
        QVERIFY2(t.screen.panel(p.panel)->isVisible(), p.open);
        t.click(QString::fromUtf8(p.close), t.screen.panel(p.panel));
        QVERIFY2(!t.screen.panel(p.panel)->isVisible(), p.open);
        QVERIFY(t.focusInBarcode());
    }
}

// "Gramla Ürün Sat (G)" starts the mixed collection as F11 does, not the
// "G" command's sale by grams.
void TestSalesScreen::gramsButtonStartsTheMixedCollection()
{
    Till t;
    t.scan(kSoda);
    t.shop.prompter.clear();
    t.shop.prompter.answerQuestion(false);
    t.click(QStringLiteral("Gramla Ürün Sat (G)"));
    QCOMPARE(t.shop.prompter.asked().size(), 1);
    QCOMPARE(t.shop.prompter.asked().value(0).text, QStringLiteral("Yeni Fis Acilacak Eminmisiniz"));
    QCOMPARE(t.shop.prompter.asked().value(0).title, QStringLiteral("Karisik tahsilat"));
    QCOMPARE(t.screen.receiptModel()->rowCount(), 1);
    QVERIFY(t.focusInBarcode());
}

void TestSalesScreen::closingKeysAndBanknotes()
{
    Till t;
    // A banknote key closes the receipt as cash through the F8 of the barcode field.
    t.scan(kSoda);
    t.click(QStringLiteral("20 tl"));
    QCOMPARE(t.shop.prompter.texts(), QStringList{QStringLiteral("Para Ustu  17,50  TL Dir")});
    QCOMPARE(t.shop.count(QStringLiteral("SATIS")), 1);
    QCOMPARE(t.screen.receiptModel()->rowCount(), 0);
    QCOMPARE(t.shop.desk->tenderedText(), QStringLiteral("0"));
    QVERIFY(t.focusInBarcode());
    // The picture twin of a banknote key does the same as its key.
    t.scan(kSoda);
    t.shop.prompter.clear();
    QAbstractButton* twin = t.screen.findChild<QAbstractButton*>(QStringLiteral("banknote50-picture"));
    QVERIFY(twin && twin->isVisible());
    QCOMPARE(twin->toolTip(), QStringLiteral("50 tl"));
    twin->click();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(t.shop.prompter.texts(), QStringList{QStringLiteral("Para Ustu  47,50  TL Dir")});
    QCOMPARE(t.shop.count(QStringLiteral("SATIS")), 2);
    QCOMPARE(t.shop.desk->tenderedText(), QStringLiteral("0"));
    for (const char* a : {"5", "10", "20", "100", "200"})
        QVERIFY(t.screen.findChild<QAbstractButton*>(QStringLiteral("banknote%1-picture").arg(QLatin1String(a))));
    // F7 pressed in the barcode field.
    t.scan(kSoda);
    t.shop.prompter.answerQuestion(true);
    QTest::keyClick(t.field(), Qt::Key_F7);
    QCOMPARE(t.shop.scalar(QStringLiteral("select count(*) from SATIS where SAT_SEKLI = 'Kredikarti'")).toInt(), 1);
    QCOMPARE(t.field()->text(), QString());
}

// The print switch: the button beside it turns it over and leaves the tools
// panel's caption alone; the tools panel's button warns when it switches
// printing on, and its caption names what its next press does.
void TestSalesScreen::printSwitchButtons()
{
    Till t;
    const QString warning = QStringLiteral("Her satıştan sonra otomatik olarak satış fişi verilecek\r eger yazıcınız bağlı "
                                           "degilse bu tuşu kullanmayın işlemin iptalı için tekrar aynı tuşu tıklayım");
    auto state = [&t] { return t.screen.findChild<QLabel*>(QStringLiteral("Label28"))->text(); };
    auto* beside = t.screen.findChild<QAbstractButton*>(QStringLiteral("printSwitch"));
    auto* tools = t.screen.findChild<QAbstractButton*>(QStringLiteral("printTools"));
    QVERIFY(beside && tools);
    QCOMPARE(beside->text(), QStringLiteral("&Pos yazıcıdan fiş almak için tıklayın"));
    QCOMPARE(beside->toolTip(), QStringLiteral("pos  yazıcıdan mali degeri olmayan bilgi fişi basmak için ÜZERİNE "
                                               "tıklayın basılmasın yazısı basılsın olarak değişecektir"));
    QCOMPARE(state(), QStringLiteral("basılmasın"));
    QCOMPARE(tools->text(), QStringLiteral("Fiş Basılsın"));

    // Alt+P, the button's key: on, without a word; the tools caption stays.
    QTest::keyClick(t.field(), Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(state(), QStringLiteral("basılsın")); // a key's click is animated: it lands a moment later
    QCOMPARE(tools->text(), QStringLiteral("Fiş Basılsın"));
    QVERIFY(t.shop.prompter.texts().isEmpty());
    QVERIFY(t.focusInBarcode());

    // The tools panel's button then warns, leaves printing on and names its next press.
    t.click(QStringLiteral("Ayarlar"));
    t.click(QStringLiteral("Fiş Basılsın"), t.screen.panel(Panel::Settings));
    QCOMPARE(t.shop.prompter.texts(), QStringList{warning});
    QCOMPARE(state(), QStringLiteral("basılsın"));
    QCOMPARE(tools->text(), QStringLiteral("Fiş Basılmasın"));
    t.shop.prompter.clear();
    t.click(QStringLiteral("Fiş Basılmasın"), t.screen.panel(Panel::Settings));
    QVERIFY(t.shop.prompter.texts().isEmpty());
    QCOMPARE(state(), QStringLiteral("basılmasın"));
    QCOMPARE(tools->text(), QStringLiteral("Fiş Basılsın"));
    // The button beside it, pressed twice: on, then off again.
    beside->click();
    QCOMPARE(state(), QStringLiteral("basılsın"));
    beside->click();
    QCOMPARE(state(), QStringLiteral("basılmasın"));
    QVERIFY(t.focusInBarcode());

    QCOMPARE(t.screen.command(QStringLiteral("Hızlısatış Ekranı  (F2)"))->toolTip(),
             QStringLiteral("bu müşterinizi bekletip yeni bir satış ektanı açabilirsiniz"));
}

void TestSalesScreen::accountSaleKeyOpensItsPickPanel()
{
    Till t;
    t.scan(kSoda);
    const auto panels = t.screen.findChildren<checkout::AccountPickPanel*>();
    QCOMPARE(panels.size(), 3);
    for (checkout::AccountPickPanel* p : panels)
        QVERIFY(!p->isVisible());
    QTest::keyClick(t.field(), Qt::Key_F6);
    checkout::AccountPickPanel* shown = nullptr;
    for (checkout::AccountPickPanel* p : panels)
        if (p->isVisible())
            shown = p;
    QVERIFY(shown);
    QCOMPARE(shown->pick(), checkout::Pick::SaleOnAccount);
    // It opens over the receipt grid, inside the screen.
    QVERIFY(t.screen.rect().contains(shown->geometry()));
    QVERIFY(shown->width() >= 400 && shown->height() >= 300);
    QCOMPARE(t.screen.receiptModel()->rowCount(), 1); // nothing closed yet
    const QString grabs = qEnvironmentVariable("ROZEZO_GRAB_DIR");
    if (!grabs.isEmpty())
        t.screen.grab().save(grabs + QStringLiteral("/sales-pick.png"));
}

// A double-click on a supplier's row picks that supplier at once, also when
// the first click activated the window.
void TestSalesScreen::doubleClickPicksASupplier()
{
    Till t;
    t.shop.conn().work([&] {
        fb::exec(t.shop.conn(), QStringLiteral("insert into FIRMA (FIRMAID, ADI) values (1, 'Bereket Un')"));
        fb::exec(t.shop.conn(), QStringLiteral("insert into FIRMA (FIRMAID, ADI) values (2, 'Çamlıca Su')"));
    });
    t.shop.prompter.answerQuestion(true); // a new receipt in the other mode
    t.shop.desk->setMode(QStringLiteral("giris"));
    t.scan(kSoda);
    QTest::keyClick(t.field(), Qt::Key_F10);
    checkout::AccountPickPanel* panel = nullptr;
    for (checkout::AccountPickPanel* p : t.screen.findChildren<checkout::AccountPickPanel*>())
        if (p->isVisible())
            panel = p;
    QVERIFY(panel);
    QCOMPARE(panel->pick(), checkout::Pick::SupplierPurchase);
    QVERIFY(panel->searchField()->hasFocus());
    t.shop.prompter.clear();
    t.shop.prompter.answerQuestion(true);
    t.shop.prompter.answerInput(QStringLiteral("F-7"));
    QTableView* v = panel->list();
    const QPoint at = v->visualRect(v->model()->index(1, 1)).center();
    QTest::mousePress(v->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, at);
    QTest::mousePress(v->viewport(), Qt::LeftButton, {}, at);
    // The click activated the window; under X the activation arrives here,
    // before the double-click: the focus goes to the barcode field and back to
    // the list, and the list is reread each way.
    QEvent activated(QEvent::WindowActivate);
    QApplication::sendEvent(&t.screen, &activated);
    QVERIFY(t.focusInBarcode());
    v->setFocus(Qt::MouseFocusReason);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, at);
    QTest::qWait(20);
    QCOMPARE(t.shop.prompter.texts().value(0), QStringLiteral("Çamlıca Su adlı firma seçildi"));
    QCOMPARE(t.shop.scalar(QStringLiteral("select FATURANO from FCARIDETAY")).toString(), QStringLiteral("F-7"));
    QVERIFY(!panel->isVisible());
    QVERIFY(t.focusInBarcode());
}

void TestSalesScreen::keypadTypesIntoTheBarcodeField()
{
    Till t;
    t.click(QStringLiteral("Tuş Takımı"));
    QFrame* pad = t.screen.panel(Panel::Keypad);
    QVERIFY(pad->isVisible());
    for (const char* key : {"8", "6", "9", "0", "0", "0", "1", "1", "Sil"})
        t.click(QString::fromLatin1(key), pad);
    QCOMPARE(t.field()->text(), kSoda);
    QVERIFY(t.focusInBarcode());
    t.click(QStringLiteral("Enter"), pad);
    QCOMPARE(t.screen.receiptModel()->rowCount(), 1);
    QCOMPARE(t.cell(0, QStringLiteral("GCC_STOKADI")), QStringLiteral("GAZOZ"));

    t.click(QStringLiteral("5"), pad);
    t.click(QStringLiteral(","), pad);
    QCOMPARE(t.field()->text(), QStringLiteral("5,"));
    t.click(QStringLiteral("C"), pad);
    QCOMPARE(t.field()->text(), QString());
    t.click(QStringLiteral("Kapat"), pad);
    QVERIFY(!pad->isVisible());
    QVERIFY(t.focusInBarcode());
}

void TestSalesScreen::escapeAsksToLeave()
{
    Till t;
    t.shop.prompter.answerQuestion(false);
    QTest::keyClick(t.field(), Qt::Key_Escape);
    QCOMPARE(t.shop.prompter.texts(), (QStringList{QStringLiteral("Ana menüye dönmek İstiyormusunuz")}));
    QVERIFY(t.screen.isVisible());
    QVERIFY(t.focusInBarcode());

    // Escape elsewhere on the screen too; Yes goes back to the main menu.
    QSignalSpy left(t.shop.desk.get(), &checkout::SalesDesk::leaveToMenu);
    t.shop.prompter.answerQuestion(true);
    QTest::keyClick(t.screen.command(QStringLiteral("KAPAT  ")), Qt::Key_Escape);
    QCOMPARE(left.size(), 1);
    QVERIFY(!t.screen.isVisible());
}

void TestSalesScreen::selectAndEditALine()
{
    Till t;
    QTest::keyClicks(t.field(), QStringLiteral("3*"));
    t.scan(kSoda);
    t.scan(kEggs);
    QTableView* grid = t.screen.receiptGrid();
    QCOMPARE(grid->currentIndex().row(), 1); // the current line is the last one stored

    // A click selects the first line: its quantity and product show, the keys stay in the barcode field.
    const QRect first = grid->visualRect(t.screen.receiptModel()->index(0, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(grid->currentIndex().row(), 0);
    QCOMPARE(t.screen.findChild<QLineEdit*>(QStringLiteral("edt_adet"))->text(), QStringLiteral("3"));
    QVERIFY(t.focusInBarcode());

    t.click(QStringLiteral("Secili Kaydı Düzenle"));
    QFrame* edit = t.screen.panel(Panel::LineEdit);
    QVERIFY(edit->isVisible());
    const QList<QLineEdit*> fields = edit->findChildren<QLineEdit*>();
    QCOMPARE(fields.size(), 3);
    QCOMPARE(fields[0]->text(), QStringLiteral("3"));
    QCOMPARE(fields[1]->text(), QStringLiteral("2,5"));
    QCOMPARE(fields[2]->text(), QStringLiteral("GAZOZ"));
    QCOMPARE(QApplication::focusWidget(), fields[0]);

    fields[0]->setText(QStringLiteral("4"));
    fields[2]->setText(QStringLiteral("GAZOZ 1L"));
    t.click(QStringLiteral("Kaydı Düzenle"), edit);
    QCOMPARE(t.cell(0, QStringLiteral("GCC_STOKADI")), QStringLiteral("GAZOZ 1L"));
    QCOMPARE(t.cell(0, QStringLiteral("GCC_TUTARI")), QStringLiteral("10,00"));
    QCOMPARE(t.screen.totalLabel()->text(), QStringLiteral("13,00 TL.")); // 10.00 + the eggs' 3.00
    QVERIFY(edit->isVisible()); // open until "Paneli Kapat"

    // By keyboard: Enter walks the fields and, in "Adı", saves and gives the keys back.
    fields[0]->setFocus();
    fields[0]->setText(QStringLiteral("2"));
    QTest::keyClick(fields[0], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), fields[1]);
    fields[1]->setText(QStringLiteral("3"));
    QTest::keyClick(fields[1], Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), fields[2]);
    QCOMPARE(t.cell(0, QStringLiteral("GCC_TUTARI")), QStringLiteral("10,00")); // nothing saved yet
    QTest::keyClick(fields[2], Qt::Key_Return);
    QCOMPARE(t.cell(0, QStringLiteral("GCC_TUTARI")), QStringLiteral("6,00"));
    QCOMPARE(t.screen.totalLabel()->text(), QStringLiteral("9,00 TL."));
    QVERIFY(t.focusInBarcode());
    // A quantity that is not a whole number is refused and leaves the keys in the panel.
    fields[0]->setFocus();
    fields[0]->setText(QStringLiteral("2,5"));
    QTest::keyClick(fields[0], Qt::Key_Return);
    QTest::keyClick(fields[1], Qt::Key_Return);
    QTest::keyClick(fields[2], Qt::Key_Return);
    QCOMPARE(t.cell(0, QStringLiteral("GCC_TUTARI")), QStringLiteral("6,00"));
    QCOMPARE(QApplication::focusWidget(), fields[2]);
    t.click(QStringLiteral("Paneli Kapat"), edit);
    QVERIFY(!edit->isVisible());
    QVERIFY(t.focusInBarcode());
}

void TestSalesScreen::refusedModeChangePutsTheSelectorBack()
{
    Till t;
    auto* mode = t.screen.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    QCOMPARE(mode->currentText(), QStringLiteral("satis"));
    t.scan(kSoda);
    QTest::keyClick(mode, Qt::Key_Up); // the user picks "giris"
    QCOMPARE(t.shop.prompter.texts(), (QStringList{QStringLiteral("Acik Fisi Kapatin islem Gecersiz ")}));
    QCOMPARE(mode->currentText(), QStringLiteral("satis"));
    QCOMPARE(t.shop.desk->mode(), QStringLiteral("satis"));
    QVERIFY(t.focusInBarcode());
}

void TestSalesScreen::notFoundTurnsTheScreenRed()
{
    Till t;
    QList<bool> redWhileUp;
    connect(t.shop.desk.get(), &checkout::SalesDesk::alarm, &t.screen,
            [&](bool) { redWhileUp << t.screen.property("alarm").toBool(); });
    t.scan(QStringLiteral("4006381333931"));
    QCOMPARE(redWhileUp, (QList<bool>{true, false}));
    QCOMPARE(t.shop.prompter.asked().size(), 1);
    QCOMPARE(t.screen.receiptModel()->rowCount(), 0);
    QVERIFY(t.focusInBarcode());
}

// "Satışları İncele": each journal window by its name, the panel staying up.
void TestSalesScreen::reportsPanelOpensTheJournals()
{
    QStringList opened;
    testsupport::RecordedWindows windows(opened);
    Till t(cashier(), &windows);
    QFrame* reports = t.screen.panel(Panel::Reports);
    t.click(QStringLiteral("Satışları İncele"));
    QVERIFY(reports->isVisible());
    t.click(QStringLiteral("Gün gün şatışları    incele"), reports);
    t.click(QStringLiteral("Satılan ürünleri incele"), reports);
    t.click(QStringLiteral("Satışları incele"), reports);
    QCOMPARE(opened, (QStringList{ui::window::DaySales, ui::window::SoldLineRecords, ui::window::ReceiptRecords}));
    QCOMPARE(t.screen.command(QStringLiteral("Satışları incele"), reports)->toolTip(),
             QStringLiteral("tüm işlemleri tek tek görebilirsiniz"));
    QVERIFY(reports->isVisible());

    // "Kasa İşlemleri": an "anamenu" row carrying the balances forward, then the cash book.
    fb::exec(t.shop.db.connection(), QStringLiteral("insert into KASA (KASID, BAKIYE, TOPLAM, TAHTOP) values "
                                                    "(gen_id(KASA_KASID_GEN1, 1), 70, 95, 5)"));
    opened.clear();
    t.click(QStringLiteral("Kasa İşlemleri"));
    t.click(QStringLiteral("Kasa İşlemleri"));
    QCOMPARE(opened, (QStringList{ui::window::CashBook, ui::window::CashBook}));
    fb::Statement rows(t.shop.db.connection(), QStringLiteral(
        "select ISLEMTUR, BAKIYE, TOPLAM, TAHTOP from KASA where ISLEMSEK = 'anamenu' order by KASID"));
    rows.open();
    for (int i = 0; i < 2; ++i) {
        QVERIFY(rows.next());
        QCOMPARE(rows.value(0).toString(), QStringLiteral("anamenu"));
        QCOMPARE((QList<double>{rows.value(1).toDouble(), rows.value(2).toDouble(), rows.value(3).toDouble()}),
                 (QList<double>{70, 70, 5}));
    }
    QVERIFY(!rows.next());

    // The day end: refused while a receipt is open, the panel gone either way.
    opened.clear();
    t.scan(kSoda);
    t.click(QStringLiteral("Satışları İncele"));
    t.click(QStringLiteral("&Gün Sonu  yeni gün başlat"), reports);
    QCOMPARE(t.shop.prompter.texts().last(), QStringLiteral("lütfen önce acık fişi kapatın "));
    QVERIFY(opened.isEmpty());
    QVERIFY(!reports->isVisible());
    QVERIFY(t.focusInBarcode());
    t.screen.barcodeField()->setFocus();
    QTest::keyClick(t.field(), Qt::Key_F8);
    QCOMPARE(t.screen.receiptModel()->rowCount(), 0);
    t.click(QStringLiteral("Satışları İncele"));
    t.click(QStringLiteral("&Gün Sonu  yeni gün başlat"), reports);
    QCOMPARE(opened, QStringList{ui::window::CashBook + u':' + ui::window::DayEnd});
}

void TestSalesScreen::rightsAndSupervisorBand()
{
    Till t(cashier({{QStringLiteral("STOKGIRISI"), QStringLiteral("True")}}));
    auto* mode = t.screen.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    auto* band = t.screen.findChild<QFrame*>(QStringLiteral("totalsBand"));
    QFrame* settings = t.screen.panel(Panel::Settings);
    QVERIFY(!mode->isVisible()); // no ALIS
    QVERIFY(!band->isVisible());

    t.click(QStringLiteral("Ayarlar"));
    QVERIFY(!t.screen.command(QStringLiteral("Yetkili şif değiştir "), settings)->isVisible());
    t.shop.prompter.answerInput(QStringLiteral("gizli"));
    t.click(QStringLiteral("Yetkili girişi bantı aç"), settings);
    QVERIFY(band->isVisible());
    QVERIFY(mode->isVisible());
    QVERIFY(t.screen.command(QStringLiteral("Yetkili şif değiştir "), settings)->isVisible());
    QStringList bandTexts;
    for (QLabel* l : band->findChildren<QLabel*>())
        bandTexts << l->text();
    QCOMPARE(bandTexts, (QStringList{QStringLiteral("Kasa Toplamı"), QStringLiteral("0,00"), QStringLiteral("Kar"),
                                     QStringLiteral("0,00"), QStringLiteral("Tahsilat top"), QStringLiteral("0,00"),
                                     QStringLiteral("Ödeme Topl"), QStringLiteral("0,00")}));

    t.click(QStringLiteral("Yetkili çıkışı bantı kapat"), settings);
    QVERIFY(!band->isVisible());
    QVERIFY(mode->isVisible()); // after supervisor mode the selector follows STOKGIRISI
    QVERIFY(t.focusInBarcode());
}

// "Fiyat Gör" and the picture beside it: the price check, by its name.
void TestSalesScreen::priceCheckOpensByName()
{
    QStringList opened;
    testsupport::RecordedWindows windows(opened);
    Till t(cashier(), &windows);
    t.click(QStringLiteral("Fiyat Gör"));
    auto* picture = t.screen.findChild<QAbstractButton*>(ui::window::PriceCheck + QStringLiteral("-picture"));
    QVERIFY(picture && picture->isVisible());
    QCOMPARE(picture->toolTip(), QStringLiteral("Fiyat Gör"));
    picture->click();
    QCOMPARE(opened, (QStringList{ui::window::PriceCheck, ui::window::PriceCheck}));
}

// The stock panel's "Stok Sayımı" and "Fiyat Listesi Aktar", by their names and behind STOKGIRISI.
void TestSalesScreen::stockPanelOpensTheCountAndThePriceLists()
{
    QStringList opened;
    testsupport::RecordedWindows windows(opened);
    {
        Till t(cashier({{QStringLiteral("STOKGIRISI"), QStringLiteral("True")}}), &windows);
        QFrame* stock = t.screen.panel(Panel::Stock);
        for (const QString& caption : {QStringLiteral("Stok Sayımı"), QStringLiteral("Fiyat Listesi Aktar")}) {
            t.click(QStringLiteral("Stok İşlemleri"));
            t.click(caption, stock);
            QVERIFY(!stock->isVisible());
        }
        QCOMPARE(opened, (QStringList{ui::window::Stocktake, ui::window::PriceLists}));
    }
    Till t(cashier({{QStringLiteral("TAHSILAT"), QStringLiteral("True")}}), &windows);
    t.click(QStringLiteral("Stok İşlemleri"));
    for (const QString& caption : {QStringLiteral("Stok Sayımı"), QStringLiteral("Fiyat Listesi Aktar")})
        QVERIFY(!t.screen.command(caption, t.screen.panel(Panel::Stock))->isVisible());
}

void TestSalesScreen::accountsPanelOpensItsWindowsByRight()
{
    QStringList opened;
    testsupport::RecordedWindows windows(opened);
    {
        Till t(cashier(), &windows);
        QFrame* accounts = t.screen.panel(Panel::Accounts);
        for (const QString& caption : {QStringLiteral("&Firma/Tedarikçiler"), QStringLiteral("&Müşteriler"),
                                       QStringLiteral("Cari liste alacaklarımız")}) {
            t.click(QStringLiteral("Çariler Tedarikçiler"));
            t.click(caption, accounts);
            QVERIFY(!accounts->isVisible());
        }
        QCOMPARE(opened, (QStringList{QStringLiteral("suppliers"), QStringLiteral("customers"),
                                      QStringLiteral("customer-list")}));
    }
    // Without ALIS and TAHSILAT only the customer list is offered.
    Till t(cashier({{QStringLiteral("STOKGIRISI"), QStringLiteral("True")}}), &windows);
    QFrame* accounts = t.screen.panel(Panel::Accounts);
    t.click(QStringLiteral("Çariler Tedarikçiler"));
    QVERIFY(!t.screen.command(QStringLiteral("&Firma/Tedarikçiler"), accounts)->isVisible());
    QVERIFY(!t.screen.command(QStringLiteral("&Müşteriler"), accounts)->isVisible());
    QVERIFY(t.screen.command(QStringLiteral("Cari liste alacaklarımız"), accounts)->isVisible());
}

void TestSalesScreen::windowSizeAndCaption()
{
    Till t;
    QCOMPARE(t.screen.size(), QSize(1376, 768));
    t.click(QStringLiteral("Tamekran"));
    QVERIFY(t.screen.isFullScreen());
    QVERIFY(t.screen.command(QStringLiteral("Kckekran")));
    QVERIFY(t.focusInBarcode());
    t.click(QStringLiteral("Kckekran"));
    QVERIFY(!t.screen.isFullScreen());
    QCOMPARE(t.screen.size(), QSize(1376, 768));
    QVERIFY(t.screen.command(QStringLiteral("Tamekran")));

    const QString start = t.screen.windowTitle();
    QCOMPARE(start, checkout::SalesDesk::shortcutCaption());
    t.shop.desk->marqueeTick();
    QCOMPARE(t.screen.windowTitle(), start.mid(1) + start.left(1));
}

// Every command and caption has the room it asks for at 1376 x 768, with the
// supervisor band shown and a long total; the panels fit over the screen.
void TestSalesScreen::layoutFitsTheTill()
{
    Till t;
    QTest::keyClicks(t.field(), QStringLiteral("3*"));
    t.scan(kSoda);
    t.scan(QStringLiteral("2812345012500")); // a scale barcode: 1250 g of mince
    t.scan(kBread);
    t.scan(kMilk);
    t.shop.prompter.answerInput(QStringLiteral("gizli"));
    t.shop.desk->supervisorOn();
    QCOMPARE(t.screen.size(), QSize(1376, 768));
    QVERIFY(t.screen.minimumSizeHint().width() <= 1376);
    QVERIFY(t.screen.minimumSizeHint().height() <= 768);

    auto roomy = [](QWidget* root) {
        for (QWidget* w : root->findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            if (const auto* button = qobject_cast<QAbstractButton*>(w)) {
                // The caption and a little air on both sides.
                const QString text = QString(button->text()).remove(u'&');
                QVERIFY2(w->width() >= w->fontMetrics().horizontalAdvance(text) + 8, qPrintable(QStringLiteral("cramped: ") + text));
                QVERIFY2(w->height() >= w->fontMetrics().height(), qPrintable(QStringLiteral("cramped: ") + text));
            } else if (const auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap()) {
                QVERIFY2(w->width() >= w->sizeHint().width() && w->height() >= w->sizeHint().height(),
                         qPrintable(QStringLiteral("cramped: ") + label->text()));
            }
        }
    };
    // Picture keys with captions as long as HTUS holds them.
    const QString longest = QStringLiteral("ÇİFTLİK YUMURTASI 30'LU ORGANİK İRİ BOYU");
    QCOMPARE(longest.size(), 40);
    quickKeyRows(t.shop, {{1, longest, kEggs, QString()},
                          {2, QStringLiteral("SÜT"), kMilk, QString()},
                          {18, QStringLiteral("ÇOKUZUNTEKKELİMELİÜRÜNADI"), kMilk, QString()},
                          {35, longest, kEggs, QString()}});
    t.shop.desk->quickKeys().load();
    roomy(&t.screen);
    // Every key large enough to touch, its caption within it.
    for (int k = 1; k <= 35; ++k) {
        const checkout::PictureKey* key = t.screen.quickKeys()->key(k);
        QVERIFY2(key->isVisible() && key->width() >= 40 && key->height() >= 44, qPrintable(QString::number(k)));
        QVERIFY(key->captionLines().size() <= 2);
        for (const QString& line : key->captionLines())
            QVERIFY2(key->fontMetrics().horizontalAdvance(line) <= key->captionWidth(), qPrintable(line));
    }
    QCOMPARE(t.screen.quickKeys()->key(2)->captionLines(), QStringList{QStringLiteral("SÜT")});
    QCOMPARE(t.screen.quickKeys()->key(18)->captionLines().size(), 2);
    // The total stays whole with a five-figure amount.
    t.screen.totalLabel()->setText(QStringLiteral("12.345,67 TL."));
    QVERIFY(t.screen.totalLabel()->width() >= t.screen.totalLabel()->sizeHint().width());
    t.screen.totalLabel()->setText(t.shop.desk->engine().totalText());
    // The grid shows every caption whole.
    QHeaderView* header = t.screen.receiptGrid()->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        const QString text = t.screen.receiptModel()->headerData(c, Qt::Horizontal).toString();
        QVERIFY2(header->sectionSize(c) >= header->fontMetrics().horizontalAdvance(text) + 12, qPrintable(text));
    }

    const QString grabs = qEnvironmentVariable("ROZEZO_GRAB_DIR");
    if (!grabs.isEmpty()) {
        t.screen.grab().save(grabs + QStringLiteral("/sales.png"));
        t.screen.resize(1920, 1080); // a full-screen till
        QCoreApplication::processEvents(); // the picture keys grow with it
        t.screen.grab().save(grabs + QStringLiteral("/sales-1920.png"));
        t.screen.resize(1376, 768);
        QCoreApplication::processEvents();
    }

    // Each panel over the screen, and the line edit with the keypad beside it.
    for (Panel p : {Panel::Reports, Panel::Stock, Panel::Sales, Panel::Accounts, Panel::Settings, Panel::Keypad}) {
        t.shop.desk->showPanel(p);
        QFrame* panel = t.screen.panel(p);
        QVERIFY(panel->isVisible());
        QVERIFY(t.screen.rect().contains(panel->geometry()));
        roomy(panel);
        if (p == Panel::Settings && !grabs.isEmpty())
            t.screen.grab().save(grabs + QStringLiteral("/sales-panel.png"));
        if (p != Panel::Keypad)
            t.shop.desk->hidePanel(p);
    }
    t.click(QStringLiteral("Secili Kaydı Düzenle"));
    QFrame* edit = t.screen.panel(Panel::LineEdit);
    QVERIFY(t.screen.rect().contains(edit->geometry()));
    QVERIFY(!edit->geometry().intersects(t.screen.panel(Panel::Keypad)->geometry()));
    roomy(edit);
    if (!grabs.isEmpty())
        t.screen.grab().save(grabs + QStringLiteral("/sales-edit.png"));
}

// The serial links' panels through their buttons: the scale panel from
// "Ayarlar", connecting, the settings panel with the TAKAS row in its fields,
// the terminal view showing what the scale sends and sending what is typed,
// the cash register's panel; the weight, preview and port status on the
// screen; the keys back in the barcode field after the commands.
void TestSalesScreen::serialPanels()
{
    Till t;
    checkout::SerialDevices& dev = t.shop.desk->devices();
    auto scalePort = std::make_unique<FakePort>();
    auto registerPort = std::make_unique<FakePort>();
    FakePort* scale = scalePort.get();
    FakePort* cashRegister = registerPort.get();
    dev.setPort(checkout::SerialDevices::Link::Scale, std::move(scalePort));
    dev.setPort(checkout::SerialDevices::Link::Register, std::move(registerPort));
    t.shop.desk->setDevices(dev);
    t.shop.conn().work([&] {
        fb::exec(t.shop.conn(), QStringLiteral("insert into TAKAS (ADI, KASIYER, TOPTANCI, GRUBU, BARKODNO) "
                                               "values ('tezgah', '4800', 'COM2', 'TEM', 'W')"));
    });
    dev.settings().reread(); // opened with the screen, before the row was there
    const checkout::SalesScreen& s = t.screen;
    auto label = [&](const char* name) { return s.findChild<QLabel*>(QString::fromLatin1(name))->text(); };
    QCOMPARE(label("Label56"), QStringLiteral("prtkpl"));
    QCOMPARE(label("Label40"), QStringLiteral("0,00"));
    QCOMPARE(label("Label48"), QStringLiteral("Port Kapalı"));
    QCOMPARE(label("Label32"), QStringLiteral("0"));

    t.click(QStringLiteral("Ayarlar"));
    t.click(QStringLiteral("Terazi Ayar Ekranı"), s.panel(Panel::Settings));
    QFrame* scalePanel = s.panel(Panel::Scale);
    QVERIFY(scalePanel->isVisible());
    QVERIFY(t.focusInBarcode());
    QCOMPARE(scalePanel->findChild<QLabel*>(QStringLiteral("scaleType"))->text(), QStringLiteral("TEM"));
    QVERIFY(!scalePanel->geometry().intersects(on(s.receiptGrid(), &s)));
    QVERIFY(!scalePanel->geometry().intersects(on(s.totalLabel()->parentWidget(), &s)));
    QVERIFY(!scalePanel->geometry().intersects(on(s.barcodeField(), &s)));

    // The terminal view: what arrives shows, what is typed is sent.
    t.click(QStringLiteral("Terazi ekranı aç"), scalePanel);
    auto* terminal = scalePanel->findChild<serial::TerminalView*>(QStringLiteral("scaleTerminal"));
    QVERIFY(terminal->isVisible());
    QVERIFY(s.command(QStringLiteral("Terazi ekranı kapat"), scalePanel));

    t.shop.prompter.clear();
    t.click(QStringLiteral("Teraziye Bağlan"), scalePanel);
    QCOMPARE(t.shop.prompter.texts(), (QStringList{QStringLiteral("terazi baudrate4800"), QStringLiteral("terazi port noCOM2")}));
    QVERIFY(!scalePanel->isVisible());
    QVERIFY(t.focusInBarcode());
    QCOMPARE(label("Label48"), QStringLiteral("PORT 2 ACIK"));
    QCOMPARE(label("Label32"), QStringLiteral("1"));

    t.scan(kEggs); // 3,00 in the product panel
    scale->incoming = "ST,GS,+001.250\r\n";
    dev.poll();
    QCOMPARE(label("Label56"), QStringLiteral("001.250"));
    QCOMPARE(label("Label40"), QStringLiteral("3,75"));
    t.shop.desk->scaleScreen();
    QVERIFY(terminal->toPlainText().contains(QStringLiteral("ST,GS,+001.250")));
    keep(t.screen.grab().toImage(), "sales-scale.png");
    terminal->setFocus();
    QTest::keyClicks(terminal, QStringLiteral("Z"));
    QTest::keyClick(terminal, Qt::Key_Return);
    QCOMPARE(scale->written.right(2), QByteArray("Z\r"));
    auto* text = scalePanel->findChild<QLineEdit*>(QStringLiteral("scaleText"));
    text->setText(QStringLiteral("TARE"));
    t.click(QStringLiteral("Edit  Gönder"), scalePanel);
    QCOMPARE(scale->written.right(5), QByteArray("TARE\r"));
    QVERIFY(t.focusInBarcode());

    // The settings panel: the row in its fields; "Düzenle " to the baud rate, "Kaydet" writes.
    t.click(QStringLiteral("Terazi ayarları kaydet"), scalePanel);
    QFrame* settings = s.panel(Panel::ScaleSettings);
    QVERIFY(settings->isVisible());
    QVERIFY(!scalePanel->isVisible());
    auto* baud = settings->findChild<QLineEdit*>(QStringLiteral("KASIYER"));
    QCOMPARE(settings->findChild<QLineEdit*>(QStringLiteral("ADI"))->text(), QStringLiteral("tezgah"));
    QCOMPARE(baud->text(), QStringLiteral("4800"));
    QCOMPARE(settings->findChild<QComboBox*>(QStringLiteral("GRUBU"))->currentText(), QStringLiteral("TEM"));
    QVERIFY(!s.command(QStringLiteral("Kaydet"), settings)->isVisible());
    keep(t.screen.grab().toImage(), "sales-scale-settings.png");
    t.click(QStringLiteral("Düzenle "), settings);
    QCOMPARE(QApplication::focusWidget(), baud);
    baud->selectAll();
    QTest::keyClicks(baud, QStringLiteral("19200"));
    t.click(QStringLiteral("Kaydet"), settings);
    QCOMPARE(t.shop.scalar(QStringLiteral("select KASIYER from TAKAS")).toString(), QStringLiteral("19200"));
    QCOMPARE(QApplication::focusWidget(), baud); // focus unchanged
    // Typing edits the row too; "Paneli Kapat" writes what is pending.
    auto* type = settings->findChild<QComboBox*>(QStringLiteral("GRUBU"));
    type->setCurrentIndex(1);
    Q_EMIT type->activated(1);
    t.click(QStringLiteral("Paneli Kapat"), settings);
    QVERIFY(!settings->isVisible());
    QVERIFY(t.focusInBarcode());
    QCOMPARE(t.shop.scalar(QStringLiteral("select GRUBU from TAKAS")).toString(), QStringLiteral("CAS"));

    // The cash register's panel.
    t.click(QStringLiteral("Yazarkasa Port"), s.panel(Panel::Settings));
    QFrame* registerPanel = s.panel(Panel::CashRegister);
    QVERIFY(registerPanel->isVisible());
    QVERIFY(!registerPanel->geometry().intersects(on(s.receiptGrid(), &s)));
    t.click(QStringLiteral("PORT AÇ"), registerPanel);
    QCOMPARE(label("Label48"), QStringLiteral("PORTACIK"));
    QVERIFY(t.focusInBarcode());
    t.scan(kSoda);
    QCOMPARE(cashRegister->written, QByteArray("8690001\r"));
    keep(t.screen.grab().toImage(), "sales-serial.png");
    t.click(QStringLiteral("PORT KAPAT"), registerPanel);
    QCOMPARE(label("Label48"), QStringLiteral("PORTKAPALI"));
    t.click(QStringLiteral("KAPAT"), registerPanel);
    QVERIFY(!registerPanel->isVisible());
    QVERIFY(t.focusInBarcode());
}

// "L" opens the list beside the receipt with the keys in its search field;
// typing, the down arrow and Enter sell a product; Enter on a name sells that
// one; Escape closes the panel (and does not ask to leave); the keys go back
// to the barcode field.
void TestSalesScreen::productListByKeyboard()
{
    Till t;
    checkout::ProductPickPanel* panel = t.screen.productPanel();
    QVERIFY(!panel->isVisible());
    t.scan(kEggs);
    QTest::keyClicks(t.field(), QStringLiteral("l"));
    QVERIFY(panel->isVisible());
    QCOMPARE(t.field()->text(), QString());
    QCOMPARE(QApplication::focusWidget(), panel->searchField());
    QStringList labels;
    for (QLabel* l : panel->findChildren<QLabel*>())
        labels << l->text();
    QCOMPARE(labels, (QStringList{QStringLiteral("Urun Sec"), QStringLiteral("Ürün Adını Girin")}));
    QCOMPARE(panel->list()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Adı"));
    QCOMPARE(panel->list()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Fiyatı"));
    const checkout::SalesScreen& s = t.screen;
    for (const QRect& kept : {on(s.receiptGrid(), &s), on(s.totalLabel()->parentWidget(), &s), on(s.barcodeField(), &s)})
        QVERIFY(!panel->geometry().intersects(kept));
    QVERIFY(s.rect().contains(panel->geometry()));

    QTest::keyClicks(panel->searchField(), QStringLiteral("GAZ"));
    const QModelIndex current = panel->list()->currentIndex();
    QCOMPARE(current.siblingAtColumn(0).data().toString(), QStringLiteral("GAZOZ"));
    QCOMPARE(current.siblingAtColumn(1).data().toString(), QStringLiteral("2,50"));
    keep(t.screen.grab().toImage(), "sales-list.png");
    QTest::keyClick(panel->searchField(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), panel->list());
    QTest::keyClick(panel->list(), Qt::Key_Down); // PEYNİR: weighed
    QTest::keyClick(panel->list(), Qt::Key_Up);
    QTest::keyClick(panel->list(), Qt::Key_Return);
    QCOMPARE(t.screen.receiptModel()->rowCount(), 2);
    QCOMPARE(t.cell(1, QStringLiteral("GCC_STOKADI")), QStringLiteral("GAZOZ"));
    QCOMPARE(t.screen.totalLabel()->text(), QStringLiteral("5,50 TL."));
    QVERIFY(!panel->isVisible());
    QVERIFY(t.focusInBarcode());

    // A name typed in lower case: the highlight stays, Enter sells that product.
    QTest::keyClicks(t.field(), QStringLiteral("L"));
    QCOMPARE(panel->searchField()->text(), QString());
    QTest::keyClicks(panel->searchField(), QStringLiteral("yumurta"));
    QTest::keyClick(panel->searchField(), Qt::Key_Return);
    QCOMPARE(t.cell(2, QStringLiteral("GCC_STOKADI")), QStringLiteral("YUMURTA"));
    QVERIFY(t.focusInBarcode());

    // Escape in the panel is its "Kapat".
    QTest::keyClicks(t.field(), QStringLiteral("L"));
    QTest::keyClicks(panel->searchField(), QStringLiteral("EK"));
    QTest::keyClick(panel->searchField(), Qt::Key_Escape);
    QVERIFY(!panel->isVisible());
    QVERIFY(t.screen.isVisible());
    QCOMPARE(t.shop.prompter.texts(), QStringList());
    QVERIFY(t.focusInBarcode());
    QCOMPARE(t.screen.receiptModel()->rowCount(), 3);
}

// The navigator's buttons and a double-click in the list.
void TestSalesScreen::productListByMouse()
{
    Till t;
    checkout::ProductPickPanel* panel = t.screen.productPanel();
    QTest::keyClicks(t.field(), QStringLiteral("L"));
    QTableView* v = panel->list();
    panel->navigator()->button(ui::Navigator::Last)->click(); // Turkish order: ÇAY first, ZEYTİN last
    QCOMPARE(v->currentIndex().siblingAtColumn(0).data().toString(), QStringLiteral("ZEYTİN"));
    QCOMPARE(panel->searchField()->text(), QStringLiteral("KİLO")); // its sale type
    panel->navigator()->button(ui::Navigator::First)->click();
    panel->navigator()->button(ui::Navigator::Next)->click();
    QCOMPARE(v->currentIndex().siblingAtColumn(0).data().toString(), QStringLiteral("DANA KARKAS"));
    QCOMPARE(panel->searchField()->text(), QStringLiteral("KİLO"));

    const QPoint at = v->visualRect(v->model()->index(3, 0)).center(); // EKMEK
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(t.screen.receiptModel()->rowCount(), 1);
    QCOMPARE(t.cell(0, QStringLiteral("GCC_STOKADI")), QStringLiteral("EKMEK"));
    QVERIFY(!panel->isVisible());
    QVERIFY(t.focusInBarcode());

    QTest::keyClicks(t.field(), QStringLiteral("L"));
    t.click(QStringLiteral("Kapat"), panel);
    QVERIFY(!panel->isVisible());
    QVERIFY(t.focusInBarcode());
}

// The forty keys with their pictures and captions; a touch sells the key's
// product once the touch has been handled; "ürünler 3" and "ürünler 2" switch
// the group of keys 36 to 40 with the group of 22 to 35.
void TestSalesScreen::pictureKeysSellTheirProducts()
{
    Till t;
    QTemporaryDir pictures(QDir::tempPath() + QStringLiteral("/qk-XXXXXX")); // short paths: VERIYOLU holds 50
    const QString soda = pictures.filePath(QStringLiteral("gazoz.bmp"));
    QVERIFY(writePicture(soda, QColor(0x2a, 0x8f, 0xd4)));
    QVERIFY(writePicture(t.shop.settings().homeFile(QStringLiteral("resim/resim.bmp")), Qt::lightGray));
    quickKeyRows(t.shop, {{1, QStringLiteral("gazoz"), kSoda, soda},
                          {2, QStringLiteral("ekmek"), kBread, QString()},
                          {3, QStringLiteral("tam buğday köy ekmeği 500 gr"), kBread, pictures.filePath(QStringLiteral("yok.bmp"))},
                          {4, QStringLiteral("salatalık"), kBread, QString()},
                          {36, QStringLiteral("yumurta"), kEggs, soda}});
    t.shop.desk->quickKeys().load(); // as opening the screen reads them
    checkout::QuickKeysView* keys = t.screen.quickKeys();
    for (int k = 1; k <= 40; ++k)
        QVERIFY(t.screen.findChild<checkout::PictureKey*>(QStringLiteral("quickKey%1").arg(k)));
    QCOMPARE(keys->key(1)->captionLines(), QStringList{QStringLiteral("GAZOZ")});
    QCOMPARE(keys->key(1)->picture().toImage().pixelColor(8, 8), QColor(0x2a, 0x8f, 0xd4));
    QVERIFY(keys->key(2)->hasPicture()); // an empty path: resim.bmp
    QVERIFY(!keys->key(3)->hasPicture()); // no such file
    QCOMPARE(keys->key(3)->toolTip(), QStringLiteral("TAM BUĞDAY KÖY EKMEĞİ 500 GR"));
    const QStringList lines = keys->key(3)->captionLines();
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].startsWith(QStringLiteral("TAM")));
    QVERIFY(lines[1].endsWith(u'…'));
    // A word longer than the key breaks between its syllables.
    const QStringList word = keys->key(4)->captionLines();
    QCOMPARE(word.size(), 2);
    QCOMPARE(QString(word.join(QString())).remove(u'-'), QStringLiteral("SALATALIK"));
    QVERIFY2(QStringList({QStringLiteral("SA"), QStringLiteral("SALA"), QStringLiteral("SALATA")})
                 .contains(QString(word[0]).remove(u'-')),
             qPrintable(word.join(u'|')));

    QVERIFY(keys->group(checkout::QuickKeys::Group::Second)->isVisible());
    QVERIFY(!keys->key(36)->isVisible());
    keep(t.screen.grab().toImage(), "sales-keys.png");

    keys->key(1)->click();
    QCOMPARE(t.screen.receiptModel()->rowCount(), 0); // Enter is still on its way
    QCOMPARE(t.field()->text(), kSoda);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(t.screen.receiptModel()->rowCount(), 1);
    QCOMPARE(t.cell(0, QStringLiteral("GCC_STOKADI")), QStringLiteral("GAZOZ"));
    QCOMPARE(t.field()->text(), QString());
    QVERIFY(t.focusInBarcode());

    t.click(QStringLiteral("ürünler 3"));
    QVERIFY(keys->key(36)->isVisible());
    QVERIFY(!keys->key(22)->isVisible());
    QVERIFY(keys->groupButton(checkout::QuickKeys::Group::Third)->isChecked());
    keys->key(36)->click();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(t.cell(1, QStringLiteral("GCC_STOKADI")), QStringLiteral("YUMURTA"));
    t.click(QStringLiteral("ürünler 2"));
    QVERIFY(keys->key(22)->isVisible());
    QVERIFY(!keys->key(36)->isVisible());
    QVERIFY(t.focusInBarcode());
}

// "Ürün Resmi Yükle" on the stock panel: the panel goes, the key's picture
// shows at once; a file that holds no picture is stored and then said.
void TestSalesScreen::pictureAssignedFromTheStockPanel()
{
    Till t;
    QTemporaryDir pictures(QDir::tempPath() + QStringLiteral("/qk-XXXXXX"));
    const QString good = pictures.filePath(QStringLiteral("ekmek.bmp"));
    QVERIFY(writePicture(good, Qt::darkGreen));
    const QString bad = pictures.filePath(QStringLiteral("bozuk.bmp"));
    {
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    checkout::PictureKey* key = t.screen.quickKeys()->key(4);
    QVERIFY(!key->hasPicture()); // no resim.bmp in this home

    t.click(QStringLiteral("Stok İşlemleri"));
    t.shop.prompter.answerInput(QStringLiteral("4"));
    t.shop.prompter.answerFile(good);
    t.click(QStringLiteral("Ürün Resmi Yükle"), t.screen.panel(Panel::Stock));
    QVERIFY(!t.screen.panel(Panel::Stock)->isVisible());
    QVERIFY(key->hasPicture());
    QCOMPARE(t.shop.scalar(QStringLiteral("select VERIYOLU from HTUS where TUSNO = 4")).toString(), good);
    QCOMPARE(t.shop.prompter.texts().last(), good);
    QVERIFY(t.focusInBarcode());

    t.shop.prompter.clear();
    t.click(QStringLiteral("Stok İşlemleri"));
    t.shop.prompter.answerInput(QStringLiteral("4"));
    t.shop.prompter.answerFile(bad);
    t.click(QStringLiteral("Ürün Resmi Yükle"), t.screen.panel(Panel::Stock));
    QCOMPARE(t.shop.scalar(QStringLiteral("select VERIYOLU from HTUS where TUSNO = 4")).toString(), bad);
    // The key number, the file, the path; once it is stored, that it is no picture.
    const auto& asked = t.shop.prompter.asked();
    QCOMPARE(asked.size(), 4);
    QCOMPARE(asked[2].text, bad);
    QCOMPARE(asked[3].text, QStringLiteral("Seçilen dosya okunabilen bir resim değil: ") + bad);
    QCOMPARE(asked[3].icon, ui::Icon::Error);
    QVERIFY(!key->hasPicture());
    QVERIFY(t.focusInBarcode());
}

void TestSalesScreen::panelsKeepTheReceiptInSight_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QSize>("size");
    QTest::newRow("selling") << QStringLiteral("satis") << QSize(1376, 768);
    QTest::newRow("supervisor band") << QStringLiteral("supervisor") << QSize(1376, 768);
    QTest::newRow("giris band") << QStringLiteral("giris") << QSize(1376, 768);
    QTest::newRow("full screen") << QStringLiteral("satis") << QSize(1920, 1080);
}

// Every panel open at once: none covers the receipt grid, the total, the
// barcode field or another panel, and each lies inside the screen.
void TestSalesScreen::panelsKeepTheReceiptInSight()
{
    QFETCH(QString, state);
    QFETCH(QSize, size);
    Till t;
    if (state == u"giris")
        t.shop.desk->setMode(state);
    if (state == u"supervisor") {
        t.shop.prompter.answerInput(QStringLiteral("gizli"));
        t.shop.desk->supervisorOn();
    }
    t.screen.resize(size);
    QCoreApplication::processEvents();
    t.scan(kSoda);
    t.scan(kEggs);
    for (Panel p : {Panel::Reports, Panel::Stock, Panel::Sales, Panel::Accounts, Panel::Settings, Panel::Keypad})
        t.shop.desk->showPanel(p);
    t.click(QStringLiteral("Secili Kaydı Düzenle"));
    QCoreApplication::processEvents();

    const checkout::SalesScreen& s = t.screen;
    // What no panel covers: the grid, the total, the barcode field and the
    // closing keys; what the back office's panels leave free besides: the
    // quantity keys and the price-level, mode and scale selectors.
    QList<QRect> inSight;
    QList<QRect> keys;
    bool missing = false;
    auto widgetRect = [&](QWidget* w) {
        missing = missing || !w;
        return w ? on(w, &s) : QRect();
    };
    const QList<Panel> backOffice{Panel::Reports, Panel::Accounts, Panel::Stock, Panel::Settings, Panel::ScaleSettings};
    // A full-screen till has a place of its own for each of the back
    // office's panels and the sales panel; the keypad and the line's panel
    // may share one there, and all of them at 1376 x 768.
    const QList<Panel> apart = size == QSize(1920, 1080)
        ? QList<Panel>{Panel::Reports, Panel::Stock, Panel::Sales, Panel::Accounts, Panel::Settings}
        : QList<Panel>{};
    auto checkPanels = [&](const QList<Panel>& shown) {
        inSight = {on(s.receiptGrid(), &s), on(s.totalLabel()->parentWidget(), &s), on(s.barcodeField(), &s)};
        for (const char* closing : {"Peşin Satış     (F8)", "Kredi Kartlı Satış (F7)", "Veresiye Satis   (F6)",
                                    "Hızlısatış Ekranı  (F2)", "Karısık Tahsilat"})
            inSight << widgetRect(s.command(QString::fromUtf8(closing)));
        keys.clear();
        for (int n = 2; n <= 15; ++n)
            keys << widgetRect(s.findChild<QWidget*>(QStringLiteral("quantity") + QString::number(n)));
        keys << widgetRect(s.command(QStringLiteral(" Tıklayın Adet Girin"))) << widgetRect(s.command(QStringLiteral("+Adedi")));
        for (const char* selector : {"Label23", "priceLevel1", "priceLevel2", "ComboBox1", "ComboBox3"})
            keys << widgetRect(s.findChild<QWidget*>(QString::fromLatin1(selector)));
        QVERIFY(!missing);
        QList<QRect> placed;
        for (Panel p : shown) {
            QFrame* panel = s.panel(p);
            QVERIFY(panel->isVisible());
            const QRect r = panel->geometry();
            const QString name = panel->findChild<QLabel*>()->text();
            QVERIFY2(s.rect().contains(r), qPrintable(name));
            for (const QRect& kept : inSight)
                QVERIFY2(!r.intersects(kept), qPrintable(name));
            if (backOffice.contains(p))
                for (const QRect& key : keys)
                    QVERIFY2(!r.intersects(key), qPrintable(name));
            QVERIFY2(r.height() >= panel->sizeHint().height(), qPrintable(name)); // never cut
            if (apart.contains(p)) {
                for (const QRect& other : placed)
                    QVERIFY2(!r.intersects(other), qPrintable(name));
                placed << r;
            }
        }
    };
    const QList<Panel> all{Panel::Reports, Panel::Stock,  Panel::Sales,   Panel::Accounts,
                           Panel::Settings, Panel::Keypad, Panel::LineEdit};
    auto check = [&] { checkPanels(all); };
    if (size == QSize(1376, 768) && state == u"satis")
        keep(t.screen.grab().toImage(), "sales-panels.png");
    if (size == QSize(1920, 1080))
        keep(t.screen.grab().toImage(), "sales-panels-1920.png");
    check();
    if (QTest::currentTestFailed())
        return;
    if (state == u"supervisor") {
        keep(t.screen.grab().toImage(), "sales-panels-band.png");
        // The band goes and the grid grows back under the open panels: they make room.
        t.click(QStringLiteral("Yetkili çıkışı bantı kapat"), s.panel(Panel::Settings));
        QCoreApplication::processEvents();
        check();
        if (QTest::currentTestFailed())
            return;
    } else if (size.width() == 1376 && state == u"satis") {
        keep(t.screen.grab().toImage(), "sales-panels.png");
    }

    // The scale's settings, over the side column's panels, leave the keys and the selectors free too.
    t.shop.desk->scaleSettingsPanel();
    QCoreApplication::processEvents();
    checkPanels({Panel::ScaleSettings});
    if (QTest::currentTestFailed())
        return;
    t.shop.desk->hidePanel(Panel::ScaleSettings);

    // A pick panel (F6) keeps the receipt in sight as well.
    if (state != u"giris") {
        QTest::keyClick(t.field(), Qt::Key_F6);
        checkout::AccountPickPanel* pick = nullptr;
        for (auto* p : s.findChildren<checkout::AccountPickPanel*>())
            if (p->isVisible())
                pick = p;
        QVERIFY(pick);
        QVERIFY(s.rect().contains(pick->geometry()));
        for (const QRect& kept : inSight)
            QVERIFY(!pick->geometry().intersects(kept));
        pick->closeButton()->click();
    }
    // So does the product list ("L").
    QTest::keyClicks(t.field(), QStringLiteral("L"));
    const QRect list = s.productPanel()->geometry();
    QVERIFY(s.productPanel()->isVisible());
    QVERIFY(s.rect().contains(list));
    for (const QRect& kept : inSight)
        QVERIFY(!list.intersects(kept));
    QVERIFY(list.height() >= 300);
}

// The "giris" band, a pending discount and the change of a cash closing, each
// shown from the desk's state and gone again when it ends.
void TestSalesScreen::modeDiscountAndChangeInSight()
{
    Till t;
    auto* banner = t.screen.findChild<QLabel*>(QStringLiteral("modeBanner"));
    auto* discount = t.screen.findChild<QLabel*>(QStringLiteral("discount"));
    auto* change = t.screen.findChild<QLabel*>(QStringLiteral("change"));
    QVERIFY(!banner->isVisible() && !discount->isVisible() && !change->isVisible());

    auto* mode = t.screen.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    QTest::keyClick(mode, Qt::Key_Up); // "giris"
    QVERIFY(banner->isVisible());
    QCOMPARE(banner->text(), t.shop.desk->modeBannerText());
    QVERIFY(banner->width() >= banner->sizeHint().width());
    t.scan(kSoda);
    QImage shot = t.screen.grab().toImage();
    QCOMPARE(unreadable(t.screen, shot), QStringList());
    keep(shot, "sales-giris.png");
    t.shop.prompter.answerQuestion(true);
    QTest::keyClicks(t.field(), QStringLiteral("Y"));
    QTest::keyClick(mode, Qt::Key_Down); // "satis"
    QVERIFY(!banner->isVisible());

    t.shop.prompter.answerInput(QStringLiteral("10"));
    t.click(QStringLiteral("iskonto Yap"));
    QVERIFY(discount->isVisible());
    QCOMPARE(discount->text(), QStringLiteral("%10"));
    t.scan(kBread);
    QVERIFY(!discount->isVisible());
    QCOMPARE(t.cell(0, QStringLiteral("GCC_FIYATI")), QStringLiteral("4,50"));
    t.shop.prompter.answerInput(QStringLiteral("10"));
    t.click(QStringLiteral("iskonto Yap"));
    shot = t.screen.grab().toImage();
    QCOMPARE(unreadable(t.screen, shot), QStringList());
    keep(shot, "sales-discount.png");

    // A cash closing that computes the change: large on the emptied grid until the next entry.
    auto* selector = t.screen.findChild<QComboBox*>(QStringLiteral("ComboBox2"));
    QTest::keyClick(selector, Qt::Key_Up); // "paraustu hesapla"
    t.shop.prompter.answerInput(QStringLiteral("20"));
    t.click(QStringLiteral("Peşin Satış     (F8)"));
    QCOMPARE(t.shop.prompter.texts().last(), QStringLiteral("Para Ustu  15,50  TL Dir"));
    QCOMPARE(t.screen.receiptModel()->rowCount(), 0);
    QVERIFY(change->isVisible());
    QVERIFY(change->text().contains(QStringLiteral("15,50 TL.")));
    QVERIFY(t.screen.receiptGrid()->viewport()->rect().contains(change->geometry()));
    QVERIFY(change->width() >= change->sizeHint().width());
    shot = t.screen.grab().toImage();
    QCOMPARE(unreadable(t.screen, shot), QStringList());
    keep(shot, "sales-change.png");
    QTest::keyClicks(t.field(), QStringLiteral("8"));
    QVERIFY(!change->isVisible());
    QVERIFY(discount->isVisible()); // the discount still waits for a line
}

void TestSalesScreen::labelsReadOnSkyBlueAndRed()
{
    Till t;
    t.scan(kSoda);
    t.shop.prompter.answerInput(QStringLiteral("gizli"));
    t.shop.desk->supervisorOn(); // the band's captions too
    QImage blue = t.screen.grab().toImage();
    QCOMPARE(unreadable(t.screen, blue), QStringList());

    QImage red;
    QStringList unreadableOnRed;
    connect(t.shop.desk.get(), &checkout::SalesDesk::alarm, &t.screen, [&](bool on) {
        if (on) {
            red = t.screen.grab().toImage();
            unreadableOnRed = unreadable(t.screen, red);
        }
    });
    t.scan(QStringLiteral("4006381333931"));
    QVERIFY(!red.isNull());
    QCOMPARE(unreadableOnRed, QStringList());
    keep(red, "sales-red.png");

    // A drop-down opens with every item readable (tested in the look's own test), here in place.
    auto* selector = t.screen.findChild<QComboBox*>(QStringLiteral("ComboBox2"));
    selector->showPopup();
    QWidget* popup = selector->view()->window();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QImage shot = t.screen.grab().toImage();
    {
        QPainter p(&shot);
        p.drawImage(t.screen.mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab().toImage());
    }
    keep(shot, "sales-dropdown.png");
    selector->hidePopup();
}

QTEST_MAIN(TestSalesScreen)
#include "tst_salesscreen.moc"
