/*
 * Builds every panel of the sales screen in advance, each in a hidden frame from addPanel() that
 * is filed under its Panel value and handed out by panel(). The builders fill the rows below the
 * heading with buttons that call the desk, open a window by name or send a key as if it had been
 * typed. Which commands can be seen is decided later, in redraw(), from what the desk offers. The
 * line editor also works the other way: the engine's signal fills its fields, and saving passes
 * them back.
 */
#include "checkout/screens/SalesPanels.h"

#include "checkout/screens/DevicePanels.h"
#include "checkout/LineEngine.h"
#include "checkout/SalesDesk.h"
#include "checkout/screens/SalesScreenKit.h"
#include "checkout/screens/SalesWindow.h"
#include "ui/screens/FieldChain.h"
#include "ui/Windows.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace checkout {

// All builders run before anything else, because redraw(), focusLineEdit() and the handler below
// use the button and field pointers without testing them for null. The screen is the parent of
// this object and of the frames, so they are deleted with it; desk and kit are only referenced.
SalesPanels::SalesPanels(const SalesScreenKit& kit, QWidget& screen) : QObject(&screen), kit_(kit), screen_(screen)
{
    reports();
    accounts();
    stock();
    sales();
    settings();
    devices();
    keypad();
    lineEdit();
    connect(&kit_.desk.engine(), &LineEngine::lineEditChanged, this, [this](bool visible) {
        if (!visible)
            return;
        // The panel shows the current line's fields; typing starts at "Adedi".
        const LineEngine& e = kit_.desk.engine();
        // The fields are refilled each time the editor is shown, so anything typed earlier and not
        // saved is replaced by the values of the current line.
        editQuantity_->setText(e.editQuantity());
        editPrice_->setText(e.editPrice());
        editName_->setText(e.editName());
    });
}

void SalesPanels::focusLineEdit()
{
    editQuantity_->setFocus(Qt::OtherFocusReason);
    // With the old quantity selected, the first digit typed replaces it instead of being added to
    // it.
    editQuantity_->selectAll();
}

// Gives null for a panel that was never added.
QFrame* SalesPanels::panel(Panel which) const
{
    return panels_.value(int(which));
}

// Shows or hides single commands inside the panels; the frames themselves are not touched. It
// reads everything from the desk again, so it has to run after a change of supervisor mode or of
// the print switch to become visible.
void SalesPanels::redraw()
{
    const Offered& o = kit_.desk.offered();
    passwordChange_->setVisible(o.passwordChange);
    printTools_->setText(kit_.desk.printToolsCaption());
    suppliers_->setVisible(o.suppliers);
    customers_->setVisible(o.customers);
    goodsReceipt_->setVisible(o.stockCommands);
    productMaster_->setVisible(o.stockCommands);
    stocktake_->setVisible(o.stockCommands);
    priceLists_->setVisible(o.stockCommands);
    // The day end has two buttons, one in the reports panel and one in the settings, and they
    // appear and disappear together.
    for (QPushButton* b : std::as_const(dayEnds_))
        b->setVisible(o.dayEnd);
}

// Makes the common frame of a panel. The heading occupies row 0 across all the given columns, so
// builders start at row 1, and they cast the frame's layout to QGridLayout, which holds only as
// long as a grid is created here. An empty close function means that the close button simply hides
// the panel through the desk; a panel with more to do on closing passes its own.
QFrame* SalesPanels::addPanel(Panel which, const QString& title, const QString& closeCaption, int columns,
                              const std::function<void()>& close)
{
    auto* frame = new QFrame(&screen_);
    frame->setObjectName(QStringLiteral("panel"));
    // The style is tied to the object name because QLabel is a QFrame as well: a plain QFrame rule
    // would draw the border around every label inside.
    frame->setStyleSheet(QStringLiteral("QFrame#panel { background-color: #f3f7fb; border: 3px solid #123a63; "
                                        "border-radius: 8px; }"));
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(10, 6, 10, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    // The heading, and the close command at its right: the panel's builder adds
    // its commands in the rows below.
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    auto* heading = new QLabel(title, frame);
    heading->setFont(sizedFont(heading->font(), 15, true));
    heading->setStyleSheet(QStringLiteral("color: #123a63;"));
    top->addWidget(heading);
    top->addStretch(1);
    // The panel value is captured by copy, so each close button remembers its own panel.
    QPushButton* shut = kit_.button(frame, closeCaption, close ? close : [this, which] { kit_.desk.hidePanel(which); });
    shut->setStyleSheet(QStringLiteral("QPushButton { font-weight: bold; padding: 0 12px; }"));
    top->addWidget(shut);
    grid->addLayout(top, 0, 0, 1, columns);
    // The frame stays hidden until it is shown from outside this class; the entry in the map is
    // how it can be found.
    frame->hide();
    panels_.insert(int(which), frame);
    return frame;
}

// The desk decides first whether the day may end, and only then is the cash book opened with the
// day end as its second argument. The keyboard is taken back in either case, so a refusal does not
// leave the keys elsewhere.
void SalesPanels::endDay()
{
    if (kit_.desk.mayEndDay())
        kit_.open(ui::window::CashBook, ui::window::DayEnd);
    kit_.takeKeyboardBack();
}

void SalesPanels::openStockWindow(const QString& name)
{
    // The panel is put away before the window is opened, so it is not left standing over the
    // receipt.
    kit_.desk.hidePanel(Panel::Stock);
    kit_.open(name);
}

void SalesPanels::reports()
{
    // The journals' windows, each opened by name; the day end comes with the cash book.
    QFrame* f = addPanel(Panel::Reports, QStringLiteral("Satışları İncele"), QStringLiteral("PANELİ KAPAT"), 3);
    auto* g = static_cast<QGridLayout*>(f->layout());
    const struct {
        const char* caption;
        // A reference to the name held in ui::window, so the table makes no copies. The loop below
        // copies each name for its button, since the table ends with this function.
        const QString& window;
        const char* hint;
    } commands[] = {
        {"Gün gün şatışları    incele", ui::window::DaySales, "gün gün satışları görebilirsiniz"},
        {"Satılan ürünleri incele", ui::window::SoldLineRecords, ""},
        {"Satışları incele", ui::window::ReceiptRecords, "tüm işlemleri tek tek görebilirsiniz"},
    };
    // The day end stands in the heading row, beside the title.
    QPushButton* dayEnd = kit_.button(f, QStringLiteral("&Gün Sonu  yeni gün başlat"), [this] { endDay(); },
                                    QStringLiteral("günü kapatır "));
    // This button carries the plain day end name; its counterpart in the settings adds "-tools",
    // so the two can be told apart by name.
    dayEnd->setObjectName(ui::window::DayEnd);
    dayEnds_ << dayEnd;
    // Cell (0, 0) holds the heading row made by addPanel(). Its item 0 is the title and item 1 the
    // stretch, so inserting at 1 puts the button right after the title and leaves the close button
    // at the far right.
    static_cast<QHBoxLayout*>(g->itemAtPosition(0, 0)->layout())->insertWidget(1, dayEnd);
    int column = 0;
    for (const auto& c : commands) {
        // Copied for the lambda, which runs long after the table is gone.
        const QString window = c.window;
        QPushButton* b = kit_.button(f, QString::fromUtf8(c.caption), [this, window] { kit_.open(window); },
                                     QString::fromUtf8(c.hint));
        b->setObjectName(window);
        // Low buttons in one row: the panel fits below "Satış İşlemleri".
        b->setMinimumHeight(0);
        b->setFixedHeight(24);
        b->setFont(sizedFont(b->font(), 10, false));
        g->addWidget(b, 1, column++);
    }
    g->setVerticalSpacing(2);
    g->setContentsMargins(10, 2, 10, 2);
    // Comes last, so that the frame takes its size from the finished contents and the reduced
    // margins.
    f->adjustSize();
}

void SalesPanels::accounts()
{
    // The account windows, opened by name over the screen.
    QFrame* f = addPanel(Panel::Accounts, QStringLiteral("Çariler Tedarikçiler"), QStringLiteral("Paneli Kapat"), 3);
    auto* g = static_cast<QGridLayout*>(f->layout());
    // Returns the action for one window: hide this panel, then open the window. The name is copied
    // into the returned function, so it does not depend on the argument's lifetime.
    auto window = [this](const QString& name) {
        return [this, name] {
            kit_.desk.hidePanel(Panel::Accounts);
            kit_.open(name);
        };
    };
    // These two are kept as members because redraw() hides them when the desk does not offer them.
    // The customer list beside them has no such condition and is later fetched from its grid cell.
    suppliers_ = kit_.button(f, QStringLiteral("&Firma/Tedarikçiler"), window(ui::window::Suppliers));
    customers_ = kit_.button(f, QStringLiteral("&Müşteriler"), window(ui::window::Customers));
    g->addWidget(suppliers_, 1, 0);
    g->addWidget(customers_, 1, 1);
    g->addWidget(kit_.button(f, QStringLiteral("Cari liste alacaklarımız"), window(ui::window::CustomerList)), 1, 2);
    // Compact, to stay in the foot column under the line editor.
    g->setVerticalSpacing(3);
    g->setHorizontalSpacing(2);
    // The casts give the list a single element type, which the braces need in order to be deduced.
    for (QWidget* b : {static_cast<QWidget*>(suppliers_), static_cast<QWidget*>(customers_), g->itemAtPosition(1, 2)->widget()}) {
        b->setStyleSheet(QStringLiteral("QPushButton { padding: 2px 5px; }"));
        b->setFont(sizedFont(b->font(), b->font().pointSize() - 1, false));
    }
    f->adjustSize();
}

void SalesPanels::stock()
{
    QFrame* f = addPanel(Panel::Stock, QStringLiteral("Stok İşlemleri"), QStringLiteral("Paneli Kapat"), 2);
    auto* g = static_cast<QGridLayout*>(f->layout());
    // The two goods-in commands only send F9 and F10, without any text, so they do the same as the
    // keys on the keyboard.
    g->addWidget(kit_.keyButton(f, QStringLiteral("Faturasız mal girişiF9"), Qt::Key_F9, QString()), 1, 0);
    g->addWidget(kit_.keyButton(f, QStringLiteral("Faturalı mal Mal alış F10"), Qt::Key_F10, QString()), 1, 1);
    g->addWidget(kit_.button(f, QStringLiteral("Ürün Resmi Yükle"), [this] { kit_.desk.productPicture(); },
                           QStringLiteral("Hızlı satış tuşuna resim dosyası seçer")),
                 2, 0);
    // Four commands of this panel are stored in members, because they depend on stockCommands in
    // redraw(); the others stay visible whenever the panel is open.
    goodsReceipt_ = kit_.button(f, QStringLiteral("Ürün adetlerini degiştir"),
                              [this] { openStockWindow(ui::window::GoodsReceipt); },
                              QStringLiteral("Mal girişi, fire ve stok sıfırlama"));
    g->addWidget(goodsReceipt_, 2, 1);
    g->addWidget(kit_.button(f, QStringLiteral("Ürün Grupu Gir"), [this] { openStockWindow(ui::window::Groups); },
                           QStringLiteral("Ürün gruplarını düzenler")),
                 3, 0);
    // Unlike its neighbours this command does not go through openStockWindow(): the desk is asked
    // first, and a refusal opens nothing.
    productMaster_ = kit_.button(f, QStringLiteral("&Stok ürün gir"), [this] {
            if (kit_.desk.productMasterAllowed())
                kit_.open(ui::window::ProductMaster);
        }, QStringLiteral("Ürün kartları: yeni ürün, düzeltme, silme (Alt+S)"));
    g->addWidget(productMaster_, 3, 1);
    stocktake_ = kit_.button(f, QStringLiteral("Stok Sayımı"), [this] { openStockWindow(ui::window::Stocktake); },
                             QStringLiteral("Rafları okutarak sayım: bir veya birkaç kasadan"));
    g->addWidget(stocktake_, 4, 0);
    priceLists_ = kit_.button(f, QStringLiteral("Fiyat Listesi Aktar"),
                              [this] { openStockWindow(ui::window::PriceLists); },
                              QStringLiteral("Tedarikçinin fiyat listesini (.xlsx, .csv) okur"));
    g->addWidget(priceLists_, 4, 1);
    // Four rows of commands: low buttons close together, so that the panel
    // keeps its place beside the receipt.
    g->setVerticalSpacing(3);
    // findChildren() searches the whole frame, so the close button in the heading gets the lower
    // height too.
    for (QPushButton* b : f->findChildren<QPushButton*>())
        b->setMinimumHeight(26);
    f->adjustSize();
}

// Each command here is a key press with a caption. The function keys are sent with an empty text,
// while Y and S carry their letter, as a typed letter would.
void SalesPanels::sales()
{
    QFrame* f = addPanel(Panel::Sales, QStringLiteral("Satış İşlemleri"), QStringLiteral("Paneli Kapat"), 3);
    auto* g = static_cast<QGridLayout*>(f->layout());
    // Handed to every button below, so that choosing a command also puts this panel away.
    auto hide = [this] { kit_.desk.hidePanel(Panel::Sales); };
    const struct {
        const char* caption;
        int key;
        const char* text;
    } commands[] = {
        {"Çari Müşteriden İade (F3)", Qt::Key_F3, ""}, {"İade Ürün Al (F4)", Qt::Key_F4, ""},
        {"Kendi Tüketimim (F5)", Qt::Key_F5, ""},       {"Veresiye Satış (F6)", Qt::Key_F6, ""},
        {"Kredi Kartı ile Satış (F7)", Qt::Key_F7, ""}, {"Peşin Satış (F8)", Qt::Key_F8, ""},
        {"Karışık Tahsilat", Qt::Key_F11, ""},          {"Satışı  iptal et", Qt::Key_Y, "Y"},
        {"Satılan son ürünü sil", Qt::Key_S, "S"},
    };
    int i = 0;
    for (const auto& c : commands) {
        // Filled in rows of three from row 1: the eighth command, Y, has i = 7 and lands in row 1
        // + 7 / 3 = 3, column 7 % 3 = 1.
        g->addWidget(kit_.keyButton(f, QString::fromUtf8(c.caption), c.key, QString::fromLatin1(c.text), hide),
                     1 + i / 3, i % 3);
        ++i;
    }
    f->adjustSize();
}

void SalesPanels::settings()
{
    QFrame* f = addPanel(Panel::Settings, QStringLiteral("Ayarlar"), QStringLiteral("PANELİ KAPAT"), 2);
    auto* g = static_cast<QGridLayout*>(f->layout());
    g->addWidget(kit_.button(f, QStringLiteral("Yetkili girişi bantı aç"), [this] { kit_.desk.supervisorOn(); },
                           QStringLiteral("karınızı tahsilat toplamını görünür yapar")),
                 1, 0);
    g->addWidget(kit_.button(f, QStringLiteral("Yetkili çıkışı bantı kapat"), [this] { kit_.desk.supervisorOff(); },
                           QStringLiteral("karınız ve tahsilat toplamını göstermez")),
                 1, 1);
    // Created here but placed in the last row, so that hiding it outside supervisor mode leaves no
    // gap between the other commands.
    passwordChange_ = kit_.button(f, QStringLiteral("Yetkili şif değiştir "),
                                      [this] { kit_.open(ui::window::SupervisorPassword); },
                                QStringLiteral("m. irişindeki şifreyi degiştirmek için"));
    g->addWidget(kit_.button(f, QStringLiteral("Takvim Alarm Saat"), [this] { kit_.desk.assistant(); }), 2, 1);
    // The serial links.
    g->addWidget(kit_.button(f, QStringLiteral("Yazarkasa Port"), [this] { kit_.desk.showPanel(Panel::CashRegister); },
                           QStringLiteral("Yazarkasayı bağladıgınız rs 232 portu ile ilgili işlemler")),
                 2, 0);
    g->addWidget(kit_.button(f, QStringLiteral("Terazi Ayar Ekranı"), [this] { kit_.desk.scaleScreen(); },
                           QStringLiteral("Terazi bağladığınız rs 232 portu ile ilgili işlemler")),
                 3, 0);
    g->addWidget(kit_.button(f, QStringLiteral("Teraziye Bağlan"), [this] { kit_.desk.connectScale(); }), 3, 1);
    // Hides the settings before the day end starts; the button in the reports panel calls endDay()
    // directly.
    QPushButton* dayEnd = kit_.button(f, QStringLiteral("Gün Sonu Yap Yeni Gün Başlat"), [this] {
        kit_.desk.hidePanel(Panel::Settings);
        endDay();
    });
    dayEnd->setObjectName(ui::window::DayEnd + QStringLiteral("-tools"));
    dayEnds_ << dayEnd;
    g->addWidget(dayEnd, 4, 1);
    // The receipt print switch; its caption names what the next press does.
    printTools_ = kit_.button(f, kit_.desk.printToolsCaption(), [this] { kit_.desk.printToolsButton(); });
    printTools_->setObjectName(QStringLiteral("printTools"));
    g->addWidget(printTools_, 4, 0);
    g->addWidget(passwordChange_, 5, 0); // supervisor mode only
    g->setVerticalSpacing(3);
    // Lower buttons than elsewhere: with the supervisor's fifth row the
    // panel, the stock commands and the keypad share the side column.
    for (QPushButton* b : f->findChildren<QPushButton*>())
        b->setMinimumHeight(34);
    f->adjustSize();
}

void SalesPanels::devices()
{
    // The contents of the three serial panels are built by DevicePanels, while their frames come
    // from addPanel() like the rest, so panel() finds them in the same way. Its two signals are
    // passed on: one returns the focus to the barcode field, the other is emitted again as this
    // class's own sizeChanged.
    devices_ = new DevicePanels(kit_.desk, kit_.desk.prompter(), &screen_);
    connect(devices_, &DevicePanels::focusBarcode, this, [this] { kit_.focusBarcode(); });
    connect(devices_, &DevicePanels::sizeChanged, this, &SalesPanels::sizeChanged);
    devices_->buildScale(addPanel(Panel::Scale, QStringLiteral("Terazi"), QStringLiteral("Paneli Kapat"), 2));
    // Closing the scale settings is left to the desk's closeScaleSettings() instead of the plain
    // hiding that the other two panels use.
    devices_->buildSettings(addPanel(Panel::ScaleSettings, QStringLiteral("Terazi ayarları"),
                                          QStringLiteral("Paneli Kapat"), 2,
                                          [this] { kit_.desk.closeScaleSettings(); }));
    devices_->buildRegister(
        addPanel(Panel::CashRegister, QStringLiteral("Yazarkasa"), QStringLiteral("KAPAT"), 3));
}

// The close button and "C" are commands to the desk and go to its keypad() by name. The remaining
// keys are posted through the kit, with a text for characters and an empty one for Backspace and
// Enter.
void SalesPanels::keypad()
{
    // The keypad: characters and the editing keys go to the barcode field as keys.
    QFrame* f = addPanel(Panel::Keypad, QStringLiteral("Tuş Takımı"), QStringLiteral("Kapat"), 4,
                         [this] { kit_.desk.keypad(QStringLiteral("Kapat")); });
    auto* g = static_cast<QGridLayout*>(f->layout());
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(6);
    auto place = [&](QPushButton* b, int row, int column, int span) {
        b->setMinimumSize(72, 40);
        b->setFont(sizedFont(b->font(), 16, true));
        g->addWidget(b, row, column, 1, span);
    };
    // The key code and text are captured by value, because the strings made in the loop below do
    // not last until the press.
    auto key = [&](const QString& text, int code, const QString& typed, int row, int column, int span = 1) {
        place(kit_.button(f, text, [this, code, typed] { kit_.postKey(code, typed); }), row, column, span);
    };
    const char* const digits = "789456123";
    for (int i = 0; i < 9; ++i) {
        const QString d = QString(QLatin1Char(digits[i]));
        // Qt numbers the digit keys in sequence, so the digit's value is added to Key_0. For i = 3
        // the digit is '4': the code is Key_4, the row 1 + 3 / 3 = 2 and the column 0, as on a
        // telephone turned upside down.
        key(d, Qt::Key_0 + (digits[i] - '0'), d, 1 + i / 3, i % 3);
    }
    key(QStringLiteral("Sil"), Qt::Key_Backspace, QString(), 1, 3);
    place(kit_.button(f, QStringLiteral("C"), [this] { kit_.desk.keypad(QStringLiteral("C")); }), 2, 3, 1);
    key(QStringLiteral(","), Qt::Key_Comma, QStringLiteral(","), 3, 3);
    // The bottom row has two double keys: "0" covers columns 0 and 1, Enter columns 2 and 3.
    key(QStringLiteral("0"), Qt::Key_0, QStringLiteral("0"), 4, 0, 2);
    key(QStringLiteral("Enter"), Qt::Key_Return, QString(), 4, 2, 2);
    f->adjustSize();
}

void SalesPanels::lineEdit()
{
    QFrame* f = addPanel(Panel::LineEdit, QStringLiteral("Secili Kaydı Düzenle"), QStringLiteral("Paneli Kapat"), 4);
    auto* g = static_cast<QGridLayout*>(f->layout());
    // The caption goes into the given column and the edit into the next; the span counts the edit
    // alone. "Adı" at column 0 with span 3 therefore fills columns 1 to 3, below both number
    // fields.
    auto field = [&](const QString& text, QLineEdit*& edit, int row, int column, int span, int width) {
        g->addWidget(captionLabel(text, f), row, column);
        edit = new QLineEdit(f);
        edit->setFont(sizedFont(edit->font(), 14));
        edit->setMinimumWidth(width);
        g->addWidget(edit, row, column + 1, 1, span);
    };
    field(QStringLiteral("Adedi"), editQuantity_, 1, 0, 1, 110);
    field(QStringLiteral("Fiyatı"), editPrice_, 1, 2, 1, 110);
    field(QStringLiteral("Adı"), editName_, 2, 0, 3, 0);
    // Equal to the minimum given above, which fixes both number fields at 110 even though their
    // columns stretch.
    editQuantity_->setMaximumWidth(110);
    editPrice_->setMaximumWidth(110);
    g->addWidget(kit_.button(f, QStringLiteral("Kaydı Düzenle"), [this] {
                     // The texts are read when the button is pressed, so the engine receives what
                     // is in the fields at that moment.
                     kit_.desk.engine().saveLineEdit(editQuantity_->text(), editPrice_->text(), editName_->text());
                 }),
                 3, 0, 1, 4);
    // Enter walks "Adedi", "Fiyatı", "Adı"; in "Adı" it saves the line and,
    // once saved, gives the barcode field its keys back.
    auto* chain = new ui::FieldChain(f);
    chain->setFields({editQuantity_, editPrice_, editName_});
    connect(chain, &ui::FieldChain::lastFieldEntered, this, [this] {
        kit_.guarded([this] {
            // The focus moves only after a successful save. If the engine returns false it stays
            // in the editor, where the values can be corrected and entered again.
            if (kit_.desk.engine().saveLineEdit(editQuantity_->text(), editPrice_->text(), editName_->text()))
                kit_.focusBarcode();
        });
    });
    // Both edit columns share the spare width, so it goes to "Adı", which spans them, and the
    // captions stay narrow.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    f->adjustSize();
}

} // namespace checkout
