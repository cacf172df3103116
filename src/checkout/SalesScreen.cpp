/*
 * Builds the cashier's main sales window in code, turns clicks and keys into calls on the desk and
 * its parts, and shows what their getters return. Keys and the buttons that stand for a key meet
 * in the barcode field, where the event filter makes commands of Enter, star and F2 to F11, while
 * letters reach the desk as text changes. The desk answers with signals, which lead back to
 * redraw(), redrawTotals() and mirrorBarcode(). Commands run inside guarded(), whose counter tells
 * event() and closeEvent() that one is under way. The floating panels belong to no layout:
 * redraw() shows or hides them and placePanels() gives them their places.
 */
#include "checkout/SalesScreen.h"
#include "checkout/FastSaleDesk.h"
#include "checkout/FastSaleScreen.h"
#include "ui/Prompter.h"

#include "ui/DatasetModel.h"
#include "ui/FieldChain.h"
#include "checkout/LineEngine.h"
#include "ui/Look.h"
#include "ui/Windows.h"
#include "checkout/SalesDesk.h"
#include "checkout/DevicePanels.h"
#include "checkout/SerialDevices.h"
#include "checkout/QuickKeysView.h"
#include "checkout/SalesWindow.h"
#include "core/Text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace checkout {

namespace {

// The marker value at which eventFilter() hands Enter and "*" to line entry. At another value both
// keys are swallowed without effect.
const QString kAk = QStringLiteral("ak");

// Lets command() compare captions without their Alt-key marks: "&Müşteriler" and "Müşteriler"
// become the same text. The parameter is a copy, so the button's own caption stays as it is. Other
// characters count, including double and trailing spaces.
QString plain(QString caption)
{
    return caption.remove(u'&');
}

// A value shown on a white field, so it reads as data, not as a caption.
QLabel* value(QWidget* parent, int points = 13, bool bold = true)
{
    auto* l = new QLabel(parent);
    l->setFont(sizedFont(l->font(), points, bold));
    l->setFrameShape(QFrame::StyledPanel);
    // A label does not fill its background by default, so without this the white set in the
    // palette below would not be painted.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    l->setPalette(p);
    l->setMargin(3);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

// A field that shows a value but takes no keys: neither a click nor Tab can move the focus into it
// and away from the barcode field. A width of 0 or less leaves the width to the layout.
QLineEdit* readOnlyField(QWidget* parent, int points, int width)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFont(sizedFont(e->font(), points, true));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}


} // namespace

// The order matters: widgets first, then the panels, then the fast-sale pair, and the desk's
// signals after them, so that redraw() finds all its widgets when a signal arrives. The first
// drawing is made by hand at the end, since what the desk signalled before was not heard here.
SalesScreen::SalesScreen(SalesDesk& desk, ui::Windows* windows, QWidget* parent)
    : QWidget(parent), desk_(desk), windows_(windows)
{
    desk_.setErrorSound(sound_);
    setWindowTitle(desk_.caption());
    setFont(sizedFont(font(), 12));
    ui::markSalesScreen(this);
    resize(kSalesWindowSize);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 8, 10, 8);
    outer->setSpacing(6);
    outer->addWidget(buildTopBar());

    auto* middle = new QHBoxLayout;
    middle->setSpacing(10);
    // The width is shared 5 to 2, but buildSide() keeps its column between 430 and 620 pixels. Of
    // 1400 pixels the side would get 400 and is held at 430; of 2800 it would get 800 and stops at
    // 620, and the entry takes the rest.
    middle->addWidget(buildEntry(), 5);
    middle->addWidget(buildSide(), 2); // grows with a full-screen till
    outer->addLayout(middle, 1);
    outer->addWidget(buildBand());
    outer->addWidget(buildCommands());

    // Built after the laid-out widgets: children created later lie above their older siblings, so
    // an opened panel covers them instead of vanishing behind them.
    buildPanels();
    desk_.picks().setScreenPicture(picture_);
    // These panels are not entered in panels_, so redraw() neither shows nor hides them and
    // command() does not skip their buttons. Here a change of the picks' state just places the
    // panels again.
    for (Pick pick : {Pick::SaleOnAccount, Pick::CustomerReturn, Pick::SupplierPurchase}) {
        auto* panel = new AccountPickPanel(desk_.picks(), pick, this);
        pickPanels_.append(panel);
    }
    connect(&desk_.picks(), &AccountPicks::stateChanged, this, &SalesScreen::placePanels);
    productPanel_ = new ProductPickPanel(desk_.productPick(), desk_.prompter(), this);
    connect(&desk_.productPick(), &ProductPick::stateChanged, this, &SalesScreen::placePanels);

    // Escape anywhere on the screen asks to return to the main menu.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Works wherever the focus is within this window, also in the line editor. The call is guarded
    // because leaving can ask a question, and closing that box must not count as a return from
    // another window (see event()).
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] { guarded([this] { desk_.leave(); }); });

    clock_ = new QTimer(this);
    // Both timers start with the screen object, not with open(), and hiding the window does not
    // stop them. The fast-sale desk is connected to this same clock further down, so the two desks
    // tick together.
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, &desk_, &SalesDesk::tick);
    clock_->start();
    marquee_ = new QTimer(this);
    marquee_->setInterval(250);
    connect(marquee_, &QTimer::timeout, &desk_, &SalesDesk::marqueeTick);
    marquee_->start();

    // The fast-sale desk works on the main desk and its screen on the fast-sale desk, so they can
    // be created in this order only. The error sound is shared with the main desk, and the
    // destructor has to take it away from both.
    fastDesk_ = std::make_unique<FastSaleDesk>(desk_);
    fastDesk_->setErrorSound(sound_);
    fastScreen_ = std::make_unique<FastSaleScreen>(*fastDesk_);
    // The way back from the fast-sale screen. The window is shown and activated before the focus
    // is set, because a field gets the keyboard only once its window is the active one.
    connect(fastDesk_.get(), &FastSaleDesk::mainRequested, this, [this] {
        show();
        raise();
        activateWindow();
        focusBarcode();
    });
    connect(clock_, &QTimer::timeout, fastDesk_.get(), &FastSaleDesk::tick);

    connect(&desk_, &SalesDesk::stateChanged, this, &SalesScreen::redraw);
    // A device change repaints just the four fields of redrawDevices(). redraw() calls the same
    // method, so both paths show the same texts.
    connect(&desk_.devices(), &SerialDevices::changed, this, &SalesScreen::redrawDevices);
    connect(&desk_, &SalesDesk::totalsChanged, this, &SalesScreen::redrawTotals);
    connect(&desk_, &SalesDesk::barcodeChanged, this, &SalesScreen::mirrorBarcode);
    connect(&desk_, &SalesDesk::focusBarcode, this, &SalesScreen::focusBarcode);
    connect(&desk_, &SalesDesk::alarm, this, [this](bool on) { ui::setAlarm(this, on); });
    connect(&desk_, &SalesDesk::captionChanged, this, &QWidget::setWindowTitle);
    connect(&desk_, &SalesDesk::windowSizeChanged, this, &SalesScreen::followWindowSize);
    connect(&desk_, &SalesDesk::leaveToMenu, this, &QWidget::hide);
    connect(&desk_, &SalesDesk::minimiseRequested, this, &QWidget::showMinimized);
    // The banknote keys send F8 to the barcode field: it runs once their click is handled.
    connect(&desk_, &SalesDesk::keyPosted, this, [this](int n) { typeKey(Qt::Key_F1 + (n - 1)); });
    // The three fields are filled here, when the editor opens, and not in redraw(); so what the
    // cashier has typed survives the redraws that other signals cause meanwhile. redraw() is
    // called before the focus is set so that the panel is already up when its quantity field takes
    // the keyboard.
    connect(&desk_.engine(), &LineEngine::lineEditChanged, this, [this](bool visible) {
        if (!visible)
            return;
        // The panel shows the current line's fields; typing starts at "Adedi".
        editQuantity_->setText(desk_.engine().editQuantity());
        editPrice_->setText(desk_.engine().editPrice());
        editName_->setText(desk_.engine().editName());
        redraw();
        editQuantity_->setFocus(Qt::OtherFocusReason);
        editQuantity_->selectAll();
    });

    // Nothing has been drawn so far: the captions and values given while building are start values
    // which these calls replace with the desk's state.
    redraw();
    redrawTotals();
    focusBarcode();
}

SalesScreen::~SalesScreen()
{
    // The desk outlives the screen: it must not keep playing through it.
    static SilentErrorSound silent;
    // The silent sound is a static object because the main desk goes on holding a reference to it
    // after this destructor has ended; a local one would leave that reference dangling. The
    // fast-sale desk is still alive here, since members are destroyed after the body.
    desk_.setErrorSound(silent);
    fastDesk_->setErrorSound(silent);
}

// The window is sized, raised and activated before the database is opened, so that an error shown
// on the way appears over it. The barcode field gets the focus whether opening succeeds or not;
// the result is just passed on to the caller.
bool SalesScreen::open(const QString& dataPath)
{
    followWindowSize(desk_.fullScreen());
    raise();
    activateWindow();
    const bool ok = desk_.open(dataPath);
    focusBarcode();
    return ok;
}

// --- layout

QWidget* SalesScreen::buildTopBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    const int high = 38;
    row->addWidget(captionLabel(QStringLiteral("İşlem Tarihi"), bar));
    date_ = value(bar);
    // Object names such as this one let findChild() reach a widget whose text changes. redraw()
    // depends on such names for the two day-end buttons.
    date_->setObjectName(QStringLiteral("Label8"));
    date_->setMinimumWidth(120);
    date_->setFixedHeight(high);
    row->addWidget(date_);
    time_ = value(bar);
    time_->setObjectName(QStringLiteral("Label7"));
    time_->setMinimumWidth(96);
    time_->setFixedHeight(high);
    row->addWidget(time_);
    row->addSpacing(16);

    row->addWidget(captionLabel(QStringLiteral("Kullanıcı Adı"), bar));
    cashier_ = value(bar);
    cashier_->setMinimumWidth(140);
    cashier_->setFixedHeight(high);
    row->addWidget(cashier_);
    row->addSpacing(16);

    row->addWidget(captionLabel(QStringLiteral("Fis Numarasi"), bar));
    receiptNo_ = readOnlyField(bar, 13, 110);
    receiptNo_->setObjectName(QStringLiteral("Edt_FisNum"));
    receiptNo_->setFixedHeight(high);
    row->addWidget(receiptNo_);
    row->addStretch(1);

    // The price check beside the screen, by name.
    QPushButton* priceCheck = addButton(bar, QStringLiteral("Fiyat Gör"), [this] {
        if (windows_)
            windows_->open(ui::window::PriceCheck);
    }, QStringLiteral("Okutulan ürünün fiyatını gösterir"));
    // The button carries the name of the window it opens. Its picture, made next, gets the same
    // name with a suffix, so that a search by the window's name finds this button and not the
    // picture.
    priceCheck->setObjectName(ui::window::PriceCheck);
    // Its picture small, beside it: the bar holds the clock, the cashier and the receipt number too.
    QToolButton* pricePicture = addPicture(bar, QStringLiteral("Fiyat Gör"), QStringLiteral("₺"),
                                           QColor(0x1f, 0x6f, 0x3a), [priceCheck] { priceCheck->click(); });
    // A touch on the picture clicks the button beside it, so one guarded command runs inside
    // another: the busy counter goes 0, 1, 2 and back to 0. A plain flag would be cleared by the
    // inner command while the outer one still ran.
    pricePicture->setObjectName(ui::window::PriceCheck + QStringLiteral("-picture"));
    // With an empty text the picture is also passed over by command(), which then finds the
    // captioned button.
    pricePicture->setText(QString()); // the tool tip names it
    // Undoes what addPicture() set for the large pictures: text under the icon, 40-pixel icons and
    // a minimum width of 120.
    pricePicture->setToolButtonStyle(Qt::ToolButtonIconOnly);
    pricePicture->setIconSize(QSize(30, 30));
    pricePicture->setMinimumWidth(0);
    row->addWidget(pricePicture);
    row->addWidget(priceCheck);
    row->addWidget(addButton(bar, QStringLiteral("Yedekle"), [this] { desk_.backup(); }));
    row->addWidget(addButton(bar, QStringLiteral("Raf etiketi"), [this] { desk_.shelfLabels(); }));
    windowSize_ = addButton(bar, QStringLiteral("Tamekran"), [this] { desk_.toggleWindowSize(); });
    // redraw() swaps the caption between the two window sizes; the minimum width keeps the buttons
    // of the bar from shifting when it does.
    windowSize_->setMinimumWidth(110);
    row->addWidget(windowSize_);
    // The two trailing blanks are part of the caption, and command() compares them too: a search
    // for "KAPAT" without them does not find this button.
    QPushButton* close = addButton(bar, QStringLiteral("KAPAT  "), [this] { desk_.leave(); });
    close->setStyleSheet(QStringLiteral("QPushButton { color: white; background-color: #b02020; font-weight: bold; "
                                        "padding: 4px 14px; }"));
    row->addWidget(close);
    return bar;
}

// Stacks the mode band, the entry row, the receipt grid, the line corrections with the banknotes,
// and the picture keys. The barcode field is the one widget here meant for typing; the fields, the
// grid and the buttons beside it refuse the focus.
QWidget* SalesScreen::buildEntry()
{
    auto* box = new QWidget(this);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);

    // "giris" books every line at the buying price: a band above the barcode field says so.
    modeBanner_ = new QLabel(box);
    modeBanner_->setObjectName(QStringLiteral("modeBanner"));
    modeBanner_->setProperty("role", QStringLiteral("warning"));
    modeBanner_->setFont(sizedFont(modeBanner_->font(), 13, true));
    modeBanner_->setAlignment(Qt::AlignCenter);
    modeBanner_->hide();
    col->addWidget(modeBanner_);

    // The barcode field, always ready, and the quantity for the next line.
    auto* entry = new QGridLayout;
    entry->setHorizontalSpacing(10);
    entry->setVerticalSpacing(2);
    entry->addWidget(captionLabel(QStringLiteral("Barkod Num"), box), 0, 0);
    entry->addWidget(captionLabel(QStringLiteral("Adedi"), box), 0, 1);
    barcode_ = new QLineEdit(box);
    barcode_->setObjectName(QStringLiteral("Edt_Barkod"));
    barcode_->setFont(sizedFont(barcode_->font(), 22, true));
    barcode_->setValidator(new CapitalLetters(barcode_));
    barcode_->setMinimumHeight(48);
    // The filter sees a key press before the line edit does. That is how Enter, "*" and the
    // function keys can be taken out and run as commands instead of being handled by the field.
    barcode_->installEventFilter(this);
    // Reports changes made by typing and by clear(), but not those written by mirrorBarcode(),
    // which raises mirroring_ around its setText(). Without the flag a text set by the desk would
    // come back to it as a new entry.
    connect(barcode_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!mirroring_)
            guarded([&] { desk_.engine().barcodeTextChanged(text); });
    });
    entry->addWidget(barcode_, 1, 0);
    quantity_ = readOnlyField(box, 22, 130);
    quantity_->setObjectName(QStringLiteral("Edt_Adedi"));
    quantity_->setMinimumHeight(48);
    entry->addWidget(quantity_, 1, 1);
    // A pending discount, beside the quantity that the next line takes as well.
    discountCaption_ = captionLabel(QStringLiteral("İskonto"), box);
    entry->addWidget(discountCaption_, 0, 2);
    discount_ = new QLabel(box);
    discount_->setObjectName(QStringLiteral("discount"));
    discount_->setProperty("role", QStringLiteral("pending"));
    discount_->setFont(sizedFont(discount_->font(), 22, true));
    discount_->setAlignment(Qt::AlignCenter);
    discount_->setMinimumSize(110, 48);
    entry->addWidget(discount_, 1, 2);
    // Hidden widgets take no room in the grid layout, so the barcode field, in the stretching
    // column, uses this space until redraw() finds a pending discount.
    discountCaption_->hide();
    discount_->hide();
    entry->setColumnStretch(0, 1);
    col->addLayout(entry);

    // The receipt.
    grid_ = new QTableView(box);
    grid_->setObjectName(QStringLiteral("receiptGrid"));
    grid_->setFont(sizedFont(grid_->font(), 14));
    grid_->horizontalHeader()->setFont(sizedFont(grid_->font(), 12, true));
    grid_->setFocusPolicy(Qt::NoFocus); // a click selects a line; the keys stay in the barcode field
    ui::setupGrid(grid_);
    model_ = new ui::DatasetModel(desk_.lines(), SalesDesk::receiptColumns(), grid_);
    grid_->setModel(model_);
    // The header is set up after setModel() because a resize mode for a single column needs that
    // column to exist. Columns 1 to 4 take 130 + 130 + 100 + 140 = 500 pixels and column 0, the
    // product name, takes what is left. The first entry of the width table is not read.
    QHeaderView* header = grid_->horizontalHeader();
    header->setMinimumSectionSize(90);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    const int widths[] = {0, 130, 130, 100, 140};
    // Both bounds are needed: the first keeps to the columns the model has, the second to the five
    // entries of the width table.
    for (int c = 1; c < model_->columnCount() && c < 5; ++c)
        header->resizeSection(c, widths[c]);
    ui::bindCurrentRow(grid_, desk_.lines());
    connect(model_, &ui::DatasetModel::failed, this,
            [this](const QString& message) { desk_.prompter().message(message, {}, ui::Icon::Error); });
    // The grid itself takes no focus, but the keyboard may be in the line editor when a row is
    // clicked. Giving it back to the barcode field makes the next scan land there.
    connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        guarded([&] { desk_.engine().selectLine(index.row()); });
        focusBarcode();
    });
    col->addWidget(grid_, 1);
    grid_->installEventFilter(this); // the panels follow it (placePanels)
    // The change of the last cash closing, large on the emptied receipt until the next entry.
    changeShown_ = new QLabel(grid_->viewport());
    changeShown_->setObjectName(QStringLiteral("change"));
    changeShown_->setProperty("role", QStringLiteral("change"));
    changeShown_->setAlignment(Qt::AlignCenter);
    // Lets clicks through to the rows beneath, so that a line can be selected while the change is
    // still shown.
    changeShown_->setAttribute(Qt::WA_TransparentForMouseEvents);
    changeShown_->hide();

    // The line corrections on the selected line, and its quantity.
    auto* fixes = new QHBoxLayout;
    fixes->setSpacing(8);
    fixes->addWidget(addPicture(box, QStringLiteral("Secili Kaydı Siler"), QStringLiteral("✕"), QColor(0xb0, 0x20, 0x20),
                                [this] { desk_.engine().removeSelectedLine(); }));
    fixes->addWidget(addPicture(box, QStringLiteral("Secili Kaydı Düzenle"), QStringLiteral("✎"),
                                QColor(0x1f, 0x5f, 0xa8), [this] { desk_.engine().showLineEdit(); }));
    fixes->addWidget(addPicture(box, QStringLiteral("Adet Artır Ürünü Sat"), QStringLiteral("+1"),
                                QColor(0x1f, 0x8a, 0x3c), [this] { desk_.engine().sellSelectedAgain(); }));
    // Cancelling goes through the barcode field as the typed letter "Y", unlike its three
    // neighbours, which call the line engine directly. typeKey() empties the field first, so the
    // engine sees exactly "Y" and not a half-typed barcode ending in it.
    fixes->addWidget(addPicture(box, QStringLiteral("Satısı iptal eder"), QStringLiteral("⌫"), QColor(0x8a, 0x1f, 0x5c),
                                [this] { typeKey(Qt::Key_Y, QStringLiteral("Y")); }));
    fixes->addSpacing(12);
    auto* selectedBox = new QVBoxLayout;
    selectedBox->setSpacing(2);
    selectedBox->addWidget(captionLabel(QStringLiteral("Seçili satırın adedi"), box));
    selected_ = readOnlyField(box, 16, 130);
    selected_->setObjectName(QStringLiteral("edt_adet"));
    selectedBox->addWidget(selected_);
    // One status line for both serial ports, and the scale's reconnect flag.
    selectedBox->addWidget(captionLabel(QStringLiteral("Port durumu"), box));
    auto* portRow = new QHBoxLayout;
    portRow->setSpacing(4);
    portStatus_ = value(box, 10);
    portStatus_->setObjectName(QStringLiteral("Label48"));
    portRow->addWidget(portStatus_, 1);
    reconnect_ = value(box, 10);
    reconnect_->setObjectName(QStringLiteral("Label32"));
    reconnect_->setToolTip(QStringLiteral("1: fiş basıldıktan sonra teraziye yeniden bağlanılır"));
    reconnect_->setFixedWidth(24);
    reconnect_->setAlignment(Qt::AlignCenter);
    portRow->addWidget(reconnect_);
    selectedBox->addLayout(portRow);
    selectedBox->addStretch(1);
    fixes->addLayout(selectedBox);
    fixes->addStretch(1);

    // Tendered money: each banknote key records its amount and closes the
    // receipt as a cash sale through the F8 of the barcode field.
    auto* money = new QGridLayout;
    money->setHorizontalSpacing(2);
    money->setVerticalSpacing(4);
    int i = 0;
    for (const char* amount : {"5", "10", "20", "50", "100", "200"}) {
        // The amount is captured by value, as the loop's copy is gone when the key is pressed. The
        // keys fill rows of three: "50" has index 3 and goes to row 1, column 0; "200" has index 5
        // and goes to row 1, column 2.
        const QString a = QString::fromLatin1(amount);
        QPushButton* b = addButton(box, a + QStringLiteral(" tl"), [this, a] { desk_.banknote(a); });
        b->setObjectName(QStringLiteral("banknote") + a);
        // The minimum fits the key's own caption and the maximum is taken from the longest one,
        // "200 tl", so the keys stay narrow without cutting their text.
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 14);
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("200 tl")) + 20);
        money->addWidget(b, i / 3, i % 3);
        ++i;
    }
    fixes->addLayout(money);
    col->addLayout(fixes);

    // The picture keys: a touch puts the key's barcode into the barcode field,
    // then Enter arrives there once the touch has been handled.
    QuickKeys& keys = desk_.quickKeys();
    quickKeys_ = new QuickKeysView(keys, box);
    connect(quickKeys_, &QuickKeysView::pressed, this, [this](int k) { guarded([&] { desk_.quickKeys().press(k); }); });
    // There are two outcomes: the second group, and the third for whatever else the view reports.
    // A further group would need its own case here.
    connect(quickKeys_, &QuickKeysView::groupChosen, this, [this](QuickKeys::Group g) {
        guarded([&] {
            if (g == QuickKeys::Group::Second)
                desk_.quickKeys().showSecondGroup();
            else
                desk_.quickKeys().showThirdGroup();
        });
    });
    connect(&keys, &QuickKeys::enterPosted, this, [this] {
        // Posted, not sent, and therefore created with new: the event queue takes ownership and
        // deletes it after delivery. It passes through eventFilter() like a real Enter, so it has
        // no effect unless the marker is "ak".
        QCoreApplication::postEvent(barcode_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    });
    // Reached after the picture has been assigned. When the view cannot refresh the key, the
    // message names the chosen path; the assignment is not taken back here.
    connect(&keys, &QuickKeys::pictureAssigned, this, [this](int k) {
        if (!quickKeys_->refreshKey(k))
            desk_.prompter().message(QStringLiteral("Seçilen dosya okunabilen bir resim değil: ") + desk_.quickKeys().picturePath(k),
                                     {}, ui::Icon::Error);
    });
    col->addWidget(quickKeys_);
    return box;
}

QWidget* SalesScreen::buildSide()
{
    auto* side = new QWidget(this);
    side->setMinimumWidth(430);
    side->setMaximumWidth(620);
    auto* col = new QVBoxLayout(side);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);

    // The total, big and bold, on white: what the customer pays.
    auto* totalBox = totalBox_ = new QFrame(side);
    totalBox->setObjectName(QStringLiteral("totalBox"));
    // The style names the frame by its object name. A label is a QFrame too, so a rule for QFrame
    // alone would also draw this border around the caption and the total inside. The totals band
    // and the floating panels do the same.
    totalBox->setStyleSheet(QStringLiteral("QFrame#totalBox { background-color: white; border: 2px solid #123a63; "
                                           "border-radius: 6px; }"));
    auto* totalCol = new QVBoxLayout(totalBox);
    totalCol->setContentsMargins(12, 6, 12, 6);
    totalCol->setSpacing(0);
    totalCol->addWidget(captionLabel(QStringLiteral("TOPLAM TUTAR"), totalBox));
    total_ = new QLabel(totalBox);
    total_->setProperty("role", QStringLiteral("total"));
    total_->setObjectName(QStringLiteral("total"));
    total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total_->setStyleSheet(QStringLiteral("color: #0b2a4a;"));
    totalCol->addWidget(total_);
    col->addWidget(totalBox);

    auto* sums = new QGridLayout;
    sums->setHorizontalSpacing(8);
    sums->setVerticalSpacing(4);
    sums->addWidget(captionLabel(QStringLiteral("Malzeme :"), side), 0, 0);
    lines_ = value(side, 12);
    lines_->setWordWrap(true);
    sums->addWidget(lines_, 0, 1);
    sums->addWidget(captionLabel(QStringLiteral("Toplam Kdv"), side), 1, 0);
    vat_ = value(side, 12);
    vat_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sums->addWidget(vat_, 1, 1);
    sums->setColumnStretch(1, 1);
    col->addLayout(sums);

    // The product last looked up.
    auto* product = new QFrame(side);
    product->setFrameShape(QFrame::StyledPanel);
    auto* pg = new QGridLayout(product);
    pg->setContentsMargins(8, 6, 8, 6);
    pg->setHorizontalSpacing(8);
    pg->setVerticalSpacing(3);
    // Takes the member pointer by reference and fills it, so one call both creates the value label
    // and makes it reachable for redraw().
    auto addRow = [&](const QString& text, QLabel*& field, int row) {
        pg->addWidget(captionLabel(text, product), row, 0);
        field = value(product, 12);
        pg->addWidget(field, row, 1);
    };
    addRow(QStringLiteral("Urun Adi"), productName_, 0);
    addRow(QStringLiteral("Ürün Barkodu"), productBarcode_, 1);
    addRow(QStringLiteral("Kalan Ürün Adedi"), productStock_, 2);
    addRow(QStringLiteral("Fiyat"), productPrice_, 3);
    productStock_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    productPrice_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Beside the price: the scale's weight and what it costs at that price.
    {
        auto* priceRow = new QHBoxLayout;
        priceRow->setSpacing(6);
        // The price label was put into cell (3, 1) by addRow(). It has to leave the grid before it
        // joins the row layout that takes over that cell; removeWidget() only ends the layout's
        // hold and does not delete the label.
        pg->removeWidget(productPrice_);
        priceRow->addWidget(productPrice_, 1);
        weight_ = value(product, 12);
        weight_->setObjectName(QStringLiteral("Label56"));
        weight_->setToolTip(QStringLiteral("Teraziden okunan ağırlık"));
        weight_->setMinimumWidth(80);
        weight_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        priceRow->addWidget(weight_);
        preview_ = value(product, 12);
        preview_->setObjectName(QStringLiteral("Label40"));
        preview_->setToolTip(QStringLiteral("Ağırlık × fiyat"));
        preview_->setMinimumWidth(72);
        preview_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        priceRow->addWidget(preview_);
        pg->addLayout(priceRow, 3, 1);
    }
    pg->setColumnStretch(1, 1);
    col->addWidget(product);

    // The settings that line entry reads.
    auto* settings = new QGridLayout;
    settings->setHorizontalSpacing(6);
    settings->setVerticalSpacing(4);
    settings->addWidget(captionLabel(QStringLiteral("Geçerli Fiyat"), side), 0, 0);
    priceLevel_ = value(side, 14);
    priceLevel_->setObjectName(QStringLiteral("Label23"));
    priceLevel_->setAlignment(Qt::AlignCenter);
    priceLevel_->setFixedWidth(44);
    auto* levels = new QHBoxLayout;
    levels->setSpacing(6);
    levels->addWidget(priceLevel_);
    for (const QString& level : {QStringLiteral("1"), QStringLiteral("2")}) {
        QPushButton* b = addButton(side, level, [this, level] { desk_.setPriceLevel(level); });
        b->setObjectName(QStringLiteral("priceLevel") + level);
        b->setFixedWidth(52);
        levels->addWidget(b);
    }
    levels->addStretch(1);
    settings->addLayout(levels, 0, 1);

    modeCaption_ = captionLabel(QStringLiteral("İşlem Şeklini  Degiştirin"), side);
    settings->addWidget(modeCaption_, 1, 0);
    auto* modeRow = new QHBoxLayout;
    modeRow->setSpacing(6);
    mode_ = new QComboBox(side);
    mode_->setObjectName(QStringLiteral("ComboBox1"));
    // The item texts must be spelt just as the desk returns them: redraw() chooses by text, and a
    // text missing from the list leaves the selection unchanged. The same holds for the two
    // selectors below.
    mode_->addItems({QStringLiteral("giris"), QStringLiteral("satis")});
    mode_->setFocusPolicy(Qt::NoFocus);
    mode_->setMinimumWidth(110);
    // textActivated comes from the cashier's choice and not from setCurrentText(). So redraw() can
    // write the desk's mode into the box without calling setMode() again; a signal for any change
    // of text would close that loop.
    connect(mode_, &QComboBox::textActivated, this, [this](const QString& m) { guarded([&] { desk_.setMode(m); }); });
    modeRow->addWidget(mode_);
    supervisorPicture_ = new QToolButton(side);
    supervisorPicture_->setIcon(ui::tileIcon(QStringLiteral("★"), QColor(0xb3, 0x6b, 0x00), 64));
    supervisorPicture_->setIconSize(QSize(28, 28));
    supervisorPicture_->setToolTip(QStringLiteral("karınızı tahsilat toplamını görünür yapar"));
    supervisorPicture_->setFocusPolicy(Qt::NoFocus);
    connect(supervisorPicture_, &QToolButton::clicked, this, [this] { guarded([this] { desk_.supervisorOn(); }); });
    modeRow->addWidget(supervisorPicture_);
    modeRow->addStretch(1);
    settings->addLayout(modeRow, 1, 1);

    settings->addWidget(captionLabel(QStringLiteral("Terazi nokta yeri"), side), 2, 0);
    decimals_ = new QComboBox(side);
    decimals_->setObjectName(QStringLiteral("ComboBox3"));
    decimals_->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    decimals_->setFocusPolicy(Qt::NoFocus);
    decimals_->setFixedWidth(60);
    connect(decimals_, &QComboBox::textActivated, this, [this](const QString& d) { guarded([&] { desk_.setScaleDecimals(d); }); });
    auto* decimalsRow = new QHBoxLayout;
    decimalsRow->setSpacing(6);
    decimalsRow->addWidget(decimals_);
    decimalsRow->addStretch(1);
    settings->addLayout(decimalsRow, 2, 1);

    // Whether a cash closing asks for the money handed over.
    change_ = new QComboBox(side);
    change_->setObjectName(QStringLiteral("ComboBox2"));
    change_->addItems({QStringLiteral("paraustu hesapla"), QStringLiteral("hesaplama")});
    change_->setFocusPolicy(Qt::NoFocus);
    connect(change_, &QComboBox::textActivated, this,
            [this](const QString& c) { guarded([&] { desk_.setChangeSelector(c); }); });
    auto* changeRow = new QHBoxLayout;
    changeRow->setSpacing(6);
    changeRow->addWidget(change_);
    changeRow->addWidget(addButton(side, QStringLiteral(" Alınanan Parayı Girin"), [this] { desk_.freeAmount(); }));
    changeRow->addStretch(1);
    settings->addLayout(changeRow, 3, 0, 1, 2);

    // The receipt print switch and its two buttons.
    auto* printRow = new QHBoxLayout;
    printRow->setSpacing(6);
    printSwitch_ = value(side, 12);
    printSwitch_->setObjectName(QStringLiteral("Label28"));
    printSwitch_->setMinimumWidth(96);
    printRow->addWidget(printSwitch_);
    // Each of the two buttons asks for a fixed state instead of turning the switch over, so a
    // second press changes nothing.
    printRow->addWidget(addButton(side, QStringLiteral("Fiş Basılsın"), [this] { desk_.setPrintSwitch(true); }));
    printRow->addWidget(addButton(side, QStringLiteral("Fiş Basılmasın"), [this] { desk_.setPrintSwitch(false); }));
    printRow->addStretch(1);
    settings->addLayout(printRow, 4, 0, 1, 2);

    settings->setColumnStretch(1, 1);
    col->addLayout(settings);
    col->addStretch(1);
    return side;
}

QWidget* SalesScreen::buildBand()
{
    // The supervisor's totals band: the current cash-book row.
    band_ = new QFrame(this);
    band_->setObjectName(QStringLiteral("totalsBand"));
    band_->setStyleSheet(QStringLiteral("QFrame#totalsBand { background-color: #fff6d5; border: 1px solid #b36b00; "
                                        "border-radius: 4px; }"));
    auto* row = new QHBoxLayout(band_);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(8);
    // Adds a caption and its value to the band and stores the label in the member passed by
    // reference. The texts stay empty until redraw() fills them, which it does just while the band
    // is offered.
    auto add = [&](const QString& text, QLabel*& field) {
        row->addWidget(captionLabel(text, band_));
        field = value(band_, 13);
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        field->setMinimumWidth(130);
        row->addWidget(field);
        row->addSpacing(14);
    };
    add(QStringLiteral("Kasa Toplamı"), bandTotal_);
    add(QStringLiteral("Kar"), bandProfit_);
    add(QStringLiteral("Tahsilat top"), bandCollections_);
    add(QStringLiteral("Ödeme Topl"), bandPayments_);
    row->addStretch(1);
    // Hidden from the start, so the totals cannot be seen before redraw() has asked the desk
    // whether the band is offered.
    band_->hide();
    return band_;
}

QWidget* SalesScreen::buildCommands()
{
    auto* box = new QWidget(this);
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(5);

    // Quantity for the next line.
    auto* quantities = new QHBoxLayout;
    quantities->setSpacing(4);
    // Fourteen keys, 2 to 15, which give their number straight to the line engine without touching
    // the barcode field. Each has one part of the row's width, next to three for the free quantity
    // and two for the plus key: 19 parts in all.
    for (int n = 2; n <= 15; ++n) {
        QPushButton* b = addButton(box, QString::number(n), [this, n] { desk_.engine().quantityKey(n); });
        b->setObjectName(QStringLiteral("quantity") + QString::number(n));
        b->setMinimumWidth(46);
        b->setFont(sizedFont(b->font(), 13, true));
        quantities->addWidget(b, 1);
    }
    quantities->addWidget(addButton(box, QStringLiteral(" Tıklayın Adet Girin"), [this] { desk_.engine().askQuantity(); }), 3);
    quantities->addWidget(addButton(box, QStringLiteral("+&Adedi"), [this] { desk_.engine().plusQuantity(); }), 2);
    rows->addLayout(quantities);

    // The keys of a receipt: each closing button puts its key into the barcode field.
    auto* keys = new QGridLayout;
    keys->setHorizontalSpacing(5);
    keys->setVerticalSpacing(5);
    // Makes a key button that also puts the sales panel away. The key is only queued at that
    // moment, so the panel is already told to go when the closing begins.
    auto closing = [&](const QString& text, int key, int row, int column) {
        QPushButton* b = addKeyButton(box, text, key, QString(), [this] { desk_.hidePanel(Panel::Sales); });
        keys->addWidget(b, row, column);
    };
    closing(QStringLiteral("Peşin Satış     (F8)"), Qt::Key_F8, 0, 0);
    closing(QStringLiteral("Kredi Kartlı Satış (F7)"), Qt::Key_F7, 0, 1);
    closing(QStringLiteral("Veresiye Satis   (F6)"), Qt::Key_F6, 0, 2);
    closing(QStringLiteral("Hızlısatış Ekranı  (F2)"), Qt::Key_F2, 0, 3);
    closing(QStringLiteral("Karısık Tahsilat"), Qt::Key_F11, 0, 4);
    closing(QStringLiteral("Gramla Ürün Sat (G)"), Qt::Key_F11, 1, 0);
    // Qt::Key_F and Qt::Key_T are letters, not function keys. The event filter lets them pass, the
    // line edit inserts the text given beside the code, and the engine learns of it as a text
    // change. Without that text nothing would be inserted.
    keys->addWidget(addKeyButton(box, QStringLiteral("Tanımsız Ürün       (T)"), Qt::Key_T, QStringLiteral("T")), 1, 1);
    keys->addWidget(addKeyButton(box, QStringLiteral("Fiyatla Ürün Sat (F)"), Qt::Key_F, QStringLiteral("F")), 1, 2);
    keys->addWidget(addButton(box, QStringLiteral("iskonto Yap"), [this] { desk_.askDiscount(); }), 1, 3);
    keys->addWidget(addButton(box, QStringLiteral("Depozito Al"), [this] { desk_.depositRefund(); },
                              QStringLiteral("Depozitolu ürünlere ödenen parayı  kasadan düşer")),
                    1, 4);
    for (int c = 0; c < 5; ++c)
        keys->setColumnStretch(c, 1);
    rows->addLayout(keys);

    // The panels.
    auto* panels = new QHBoxLayout;
    panels->setSpacing(5);
    auto open = [&](const QString& text, Panel p, const QString& hint = {}) {
        panels->addWidget(addButton(box, text, [this, p] { desk_.showPanel(p); }, hint), 1);
    };
    open(QStringLiteral("Satışları İncele"), Panel::Reports);
    {
        // carryCashForward() stands first in the condition, so its row is written even when the
        // screen has no windows to open; when it answers false the cash book stays closed.
        QPushButton* cash = addButton(box, QStringLiteral("Kasa İşlemleri"), [this] {
            if (desk_.carryCashForward() && windows_)
                windows_->open(ui::window::CashBook);
        }, QStringLiteral("Nakit durumunuzu görün , masraflarınızı gelen ödemelerinizi işleyin"));
        cash->setObjectName(ui::window::CashBook);
        panels->addWidget(cash, 1);
    }
    open(QStringLiteral("Stok İşlemleri"), Panel::Stock);
    open(QStringLiteral("Satış İşlemleri"), Panel::Sales);
    open(QStringLiteral("Çariler Tedarikçiler"), Panel::Accounts);
    open(QStringLiteral("Ayarlar"), Panel::Settings);
    open(QStringLiteral("Tuş Takımı"), Panel::Keypad, QStringLiteral("Ekrandan barkod girmek için tuş takımını açar"));
    rows->addLayout(panels);
    return box;
}

// Makes an empty, hidden frame whose grid has the heading and the close button in row 0, across
// all columns; the caller fills in from row 1. An empty close function means plain hiding through
// the desk. A panel that has more to do on closing, such as the scale settings, passes its own.
QFrame* SalesScreen::addPanel(Panel which, const QString& title, const QString& closeCaption, int columns,
                              const std::function<void()>& close)
{
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("panel"));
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
    QPushButton* shut = addButton(frame, closeCaption, close ? close : [this, which] { desk_.hidePanel(which); });
    shut->setStyleSheet(QStringLiteral("QPushButton { font-weight: bold; padding: 0 12px; }"));
    top->addWidget(shut);
    grid->addLayout(top, 0, 0, 1, columns);
    // Hidden explicitly, or the frame would appear together with the window. From here on the
    // desk's panelVisible() decides, and redraw() carries it out.
    frame->hide();
    // redraw() turns this number back into a Panel, and panel() finds the frame by it. A second
    // frame for the same panel would replace the first in the map while remaining a child of the
    // screen.
    panels_.insert(int(which), frame);
    return frame;
}

// Shared by the day-end buttons of the reports and the settings panel. The desk is asked first,
// even without windows, as its check has effects of its own. The barcode field is emptied and
// focused afterwards whether the day end was allowed or refused.
void SalesScreen::endDay()
{
    if (desk_.mayEndDay() && windows_)
        windows_->open(ui::window::CashBook, ui::window::DayEnd);
    takeFocusBack();
}

void SalesScreen::buildPanels()
{
    {
        // The journals' windows, each opened by name; the day end comes with the cash book.
        QFrame* f = addPanel(Panel::Reports, QStringLiteral("Satışları İncele"), QStringLiteral("PANELİ KAPAT"), 3);
        auto* g = static_cast<QGridLayout*>(f->layout());
        const struct {
            const char* caption;
            const QString& window;
            const char* hint;
        } commands[] = {
            {"Gün gün şatışları    incele", ui::window::DaySales, "gün gün satışları görebilirsiniz"},
            {"Satılan ürünleri incele", ui::window::SoldLineRecords, ""},
            {"Satışları incele", ui::window::ReceiptRecords, "tüm işlemleri tek tek görebilirsiniz"},
        };
        // The day end stands in the heading row, beside the title.
        QPushButton* dayEnd = addButton(f, QStringLiteral("&Gün Sonu  yeni gün başlat"), [this] { endDay(); },
                                        QStringLiteral("günü kapatır "));
        // There is no member for this button: redraw() finds it by this name to show or hide it,
        // so the name must stay the same in both places.
        dayEnd->setObjectName(ui::window::DayEnd);
        // Relies on addPanel() having put the heading row into cell (0, 0) with the title at index
        // 0 and the stretch after it. Index 1 places the button right beside the title.
        static_cast<QHBoxLayout*>(g->itemAtPosition(0, 0)->layout())->insertWidget(1, dayEnd);
        int column = 0;
        for (const auto& c : commands) {
            // A copy, because the table holds references in a local array that is gone when the
            // button is pressed.
            const QString window = c.window;
            QPushButton* b = addButton(f, QString::fromUtf8(c.caption), [this, window] {
                if (windows_)
                    windows_->open(window);
            }, QString::fromUtf8(c.hint));
            b->setObjectName(window);
            // Low buttons in one row: the panel fits below "Satış İşlemleri".
            b->setMinimumHeight(0);
            b->setFixedHeight(24);
            b->setFont(sizedFont(b->font(), 10, false));
            g->addWidget(b, 1, column++);
        }
        g->setVerticalSpacing(2);
        g->setContentsMargins(10, 2, 10, 2);
        f->adjustSize();
    }
    {
        // The account windows, opened by name over the screen.
        QFrame* f = addPanel(Panel::Accounts, QStringLiteral("Çariler Tedarikçiler"), QStringLiteral("Paneli Kapat"), 3);
        auto* g = static_cast<QGridLayout*>(f->layout());
        // Makes the action for one account window: the panel is put away before the window opens.
        // The name is captured by value, so the action does not depend on the argument's lifetime.
        auto window = [this](const QString& name) {
            return [this, name] {
                desk_.hidePanel(Panel::Accounts);
                if (windows_)
                    windows_->open(name);
            };
        };
        suppliers_ = addButton(f, QStringLiteral("&Firma/Tedarikçiler"), window(ui::window::Suppliers));
        customers_ = addButton(f, QStringLiteral("&Müşteriler"), window(ui::window::Customers));
        g->addWidget(suppliers_, 1, 0);
        g->addWidget(customers_, 1, 1);
        g->addWidget(addButton(f, QStringLiteral("Cari liste alacaklarımız"), window(ui::window::CustomerList)), 1, 2);
        // Compact, to stay in the foot column under the line editor.
        g->setVerticalSpacing(4);
        g->setHorizontalSpacing(2);
        // The third button has no member, since redraw() does not hide it, and is fetched from its
        // grid cell. The cell must therefore match the placement just above.
        for (QWidget* b : {static_cast<QWidget*>(suppliers_), static_cast<QWidget*>(customers_), g->itemAtPosition(1, 2)->widget()}) {
            b->setStyleSheet(QStringLiteral("QPushButton { padding: 2px 5px; }"));
            b->setFont(sizedFont(b->font(), b->font().pointSize() - 1, false));
        }
        f->adjustSize();
    }
    {
        QFrame* f = addPanel(Panel::Stock, QStringLiteral("Stok İşlemleri"), QStringLiteral("Paneli Kapat"), 2);
        auto* g = static_cast<QGridLayout*>(f->layout());
        g->addWidget(addKeyButton(f, QStringLiteral("Faturasız mal girişiF9"), Qt::Key_F9, QString()), 1, 0);
        g->addWidget(addKeyButton(f, QStringLiteral("Faturalı mal Mal alış F10"), Qt::Key_F10, QString()), 1, 1);
        g->addWidget(addButton(f, QStringLiteral("Ürün Resmi Yükle"), [this] { desk_.productPicture(); },
                               QStringLiteral("Hızlı satış tuşuna resim dosyası seçer")),
                     2, 0);
        // This button and the product master's are kept in members because redraw() shows them
        // only while the stock commands are offered.
        goodsReceipt_ = addButton(f, QStringLiteral("Ürün adetlerini degiştir"),
                                  [this] { openStockWindow(ui::window::GoodsReceipt); },
                                  QStringLiteral("Mal girişi, fire ve stok sıfırlama"));
        g->addWidget(goodsReceipt_, 2, 1);
        g->addWidget(addButton(f, QStringLiteral("Ürün Grupu Gir"), [this] { openStockWindow(ui::window::Groups); },
                               QStringLiteral("Ürün gruplarını düzenler")),
                     3, 0);
        productMaster_ = addButton(f, QStringLiteral("&Stok ürün gir"), [this] {
            if (desk_.productMasterAllowed() && windows_)
                windows_->open(ui::window::ProductMaster);
        }, QStringLiteral("Ürün kartları: yeni ürün, düzeltme, silme (Alt+S)"));
        g->addWidget(productMaster_, 3, 1);
        // Four rows of commands: lower buttons, so that the panel keeps its place beside the receipt.
        for (QPushButton* b : f->findChildren<QPushButton*>())
            b->setMinimumHeight(30);
        f->adjustSize();
    }
    {
        QFrame* f = addPanel(Panel::Sales, QStringLiteral("Satış İşlemleri"), QStringLiteral("Paneli Kapat"), 3);
        auto* g = static_cast<QGridLayout*>(f->layout());
        // Handed to the key buttons as their follow-up: it runs right after the key has been
        // queued, so the panel is told to go before the key takes effect.
        auto hide = [this] { desk_.hidePanel(Panel::Sales); };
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
        // Fills rows of three from row 1 on, as row 0 holds the heading: "Satışı  iptal et" has
        // index 7 and goes to row 3, column 1. In the table the letter keys carry a text to
        // insert; the function keys carry none.
        int i = 0;
        for (const auto& c : commands) {
            g->addWidget(addKeyButton(f, QString::fromUtf8(c.caption), c.key, QString::fromLatin1(c.text), hide),
                         1 + i / 3, i % 3);
            ++i;
        }
        f->adjustSize();
    }
    {
        QFrame* f = addPanel(Panel::Settings, QStringLiteral("Ayarlar"), QStringLiteral("PANELİ KAPAT"), 2);
        auto* g = static_cast<QGridLayout*>(f->layout());
        g->addWidget(addButton(f, QStringLiteral("Yetkili girişi bantı aç"), [this] { desk_.supervisorOn(); },
                               QStringLiteral("karınızı tahsilat toplamını görünür yapar")),
                     1, 0);
        g->addWidget(addButton(f, QStringLiteral("Yetkili çıkışı bantı kapat"), [this] { desk_.supervisorOff(); },
                               QStringLiteral("karınız ve tahsilat toplamını göstermez")),
                     1, 1);
        passwordChange_ = addButton(f, QStringLiteral("Yetkili şif değiştir "), [this] { openPasswordWindow(); },
                                    QStringLiteral("m. irişindeki şifreyi degiştirmek için"));
        g->addWidget(addButton(f, QStringLiteral("Takvim Alarm Saat"), [this] { desk_.assistant(); }), 2, 1);
        // The serial links.
        g->addWidget(addButton(f, QStringLiteral("Yazarkasa Port"), [this] { desk_.showPanel(Panel::CashRegister); },
                               QStringLiteral("Yazarkasayı bağladıgınız rs 232 portu ile ilgili işlemler")),
                     2, 0);
        g->addWidget(addButton(f, QStringLiteral("Terazi Ayar Ekranı"), [this] { desk_.scaleScreen(); },
                               QStringLiteral("Terazi bağladığınız rs 232 portu ile ilgili işlemler")),
                     3, 0);
        g->addWidget(addButton(f, QStringLiteral("Teraziye Bağlan"), [this] { desk_.connectScale(); }), 3, 1);
        QPushButton* dayEnd = addButton(f, QStringLiteral("Gün Sonu Yap Yeni Gün Başlat"), [this] {
            desk_.hidePanel(Panel::Settings);
            endDay();
        });
        // The suffix keeps this name apart from the reports panel's day-end button. redraw() looks
        // for both names.
        dayEnd->setObjectName(ui::window::DayEnd + QStringLiteral("-tools"));
        g->addWidget(dayEnd, 4, 1);
        g->addWidget(passwordChange_, 4, 0); // supervisor mode only
        g->setVerticalSpacing(4);
        // Lower buttons than elsewhere: with the supervisor's fifth row the
        // panel, the stock commands and the keypad share the side column.
        for (QPushButton* b : f->findChildren<QPushButton*>())
            b->setMinimumHeight(34);
        f->adjustSize();
    }
    {
        // The device panels fill frames made here, so these open, close and stack like the others
        // through panels_. When their content changes its size they ask for a new placement,
        // because no layout would do it.
        devicePanels_ = new DevicePanels(desk_, desk_.prompter(), this);
        connect(devicePanels_, &DevicePanels::focusBarcode, this, &SalesScreen::focusBarcode);
        connect(devicePanels_, &DevicePanels::sizeChanged, this, &SalesScreen::placePanels);
        devicePanels_->buildScale(addPanel(Panel::Scale, QStringLiteral("Terazi"), QStringLiteral("Paneli Kapat"), 2));
        // Closing goes through the desk's own command instead of plain hiding, so that the
        // settings are written before the panel goes.
        devicePanels_->buildSettings(addPanel(Panel::ScaleSettings, QStringLiteral("Terazi ayarları"),
                                              QStringLiteral("Paneli Kapat"), 2,
                                              [this] { desk_.closeScaleSettings(); }));
        devicePanels_->buildRegister(
            addPanel(Panel::CashRegister, QStringLiteral("Yazarkasa"), QStringLiteral("KAPAT"), 3));
    }
    {
        // The keypad: characters and the editing keys go to the barcode field as keys.
        QFrame* f = addPanel(Panel::Keypad, QStringLiteral("Tuş Takımı"), QStringLiteral("Kapat"), 4,
                             [this] { desk_.keypad(QStringLiteral("Kapat")); });
        auto* g = static_cast<QGridLayout*>(f->layout());
        g->setHorizontalSpacing(6);
        g->setVerticalSpacing(6);
        auto place = [&](QPushButton* b, int row, int column, int span) {
            b->setMinimumSize(72, 40);
            b->setFont(sizedFont(b->font(), 16, true));
            g->addWidget(b, row, column, 1, span);
        };
        // Queues a key without emptying the field first, unlike typeKey(), so that digits add up
        // to a barcode. The events pass through eventFilter() as if typed on the keyboard.
        auto key = [&](const QString& text, int code, const QString& typed, int row, int column, int span = 1) {
            place(addButton(f, text, [this, code, typed] {
                      QCoreApplication::postEvent(barcode_, new QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier, typed));
                      focusBarcode();
                  }),
                  row, column, span);
        };
        const char* const digits = "789456123";
        for (int i = 0; i < 9; ++i) {
            // The digits stand as on a number pad: index 4 is "5", placed in row 2, column 1, and
            // its key code is Qt::Key_0 + 5. The text goes along because the line edit inserts the
            // text, not the code.
            const QString d = QString(QLatin1Char(digits[i]));
            key(d, Qt::Key_0 + (digits[i] - '0'), d, 1 + i / 3, i % 3);
        }
        // Backspace and Return carry no text: the line edit acts on the code of the first, and the
        // event filter catches the second. "C" is not a key at all and goes to the desk as a
        // command.
        key(QStringLiteral("Sil"), Qt::Key_Backspace, QString(), 1, 3);
        place(addButton(f, QStringLiteral("C"), [this] { desk_.keypad(QStringLiteral("C")); }), 2, 3, 1);
        key(QStringLiteral(","), Qt::Key_Comma, QStringLiteral(","), 3, 3);
        key(QStringLiteral("0"), Qt::Key_0, QStringLiteral("0"), 4, 0, 2);
        key(QStringLiteral("Enter"), Qt::Key_Return, QString(), 4, 2, 2);
        f->adjustSize();
    }
    {
        QFrame* f = addPanel(Panel::LineEdit, QStringLiteral("Secili Kaydı Düzenle"), QStringLiteral("Paneli Kapat"), 4);
        auto* g = static_cast<QGridLayout*>(f->layout());
        // Puts the caption into the given column and the field into the next one; the name's span
        // of 3 covers columns 1 to 3. Unlike the read-only fields elsewhere, these take the
        // keyboard.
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
        editQuantity_->setMaximumWidth(110);
        editPrice_->setMaximumWidth(110);
        g->addWidget(addButton(f, QStringLiteral("Kaydı Düzenle"), [this] {
                         desk_.engine().saveLineEdit(editQuantity_->text(), editPrice_->text(), editName_->text());
                     }),
                     3, 0, 1, 4);
        // Enter walks "Adedi", "Fiyatı", "Adı"; in "Adı" it saves the line and,
        // once saved, gives the barcode field its keys back.
        auto* chain = new ui::FieldChain(f);
        chain->setFields({editQuantity_, editPrice_, editName_});
        // The focus moves only when saving succeeded. After a refused entry it stays in the
        // editor, so that the values can be corrected where they stand.
        connect(chain, &ui::FieldChain::lastFieldEntered, this, [this] {
            guarded([this] {
                if (desk_.engine().saveLineEdit(editQuantity_->text(), editPrice_->text(), editName_->text()))
                    focusBarcode();
            });
        });
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
        f->adjustSize();
    }
}

// The common way to make a command: no focus, a tool tip only when there is a hint, and the action
// run through guarded(). The action is copied into the connection, so the caller's function may go
// out of scope. The minimum height of 40 is a start value, which crowded panels lower after
// building.
QPushButton* SalesScreen::addButton(QWidget* parent, const QString& text, const std::function<void()>& run,
                                    const QString& hint)
{
    auto* b = new QPushButton(text, parent);
    b->setFocusPolicy(Qt::NoFocus); // the keys stay in the barcode field
    b->setMinimumHeight(40);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    connect(b, &QPushButton::clicked, this, [this, run] { guarded(run); });
    return b;
}

// The counterpart of addButton() for touch pictures: the glyph is drawn as the icon, and the text
// serves as both caption and tool tip. The click runs through guarded() here too.
QToolButton* SalesScreen::addPicture(QWidget* parent, const QString& text, const QString& glyph, const QColor& colour,
                                     const std::function<void()>& run)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(text);
    b->setIcon(ui::tileIcon(glyph, colour, 64));
    b->setIconSize(QSize(40, 40));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFont(sizedFont(b->font(), 10));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    b->setMinimumWidth(120);
    connect(b, &QToolButton::clicked, this, [this, run] { guarded(run); });
    return b;
}

// runAfter runs before the key takes effect: typeKey() only queues the event, and it is delivered
// once this click has been handled. So runAfter may tidy up, such as hiding a panel, but must not
// count on the key's result.
QPushButton* SalesScreen::addKeyButton(QWidget* parent, const QString& text, int key, const QString& typed,
                                       const std::function<void()>& runAfter)
{
    return addButton(parent, text, [this, key, typed, runAfter] {
        typeKey(key, typed);
        if (runAfter)
            runAfter();
    });
}

// Finds a button by caption, ignoring the "&". Without a widget to search in, buttons inside the
// floating panels are passed over, because captions such as the close commands repeat there;
// command("Müşteriler", panel(Panel::Accounts)) finds "&Müşteriler". Hidden buttons count as well.
// The first match is returned, or null when there is none.
QAbstractButton* SalesScreen::command(const QString& caption, QWidget* within) const
{
    const QString wanted = plain(caption);
    const QList<QFrame*> panels = panels_.values();
    // The const_cast gives both branches of the choice the same pointer type; the search itself
    // changes nothing.
    for (QAbstractButton* b : (within ? within : const_cast<SalesScreen*>(this))->findChildren<QAbstractButton*>()) {
        if (plain(b->text()) != wanted)
            continue;
        if (!within && std::any_of(panels.cbegin(), panels.cend(), [b](QFrame* f) { return f->isAncestorOf(b); }))
            continue;
        return b;
    }
    return nullptr;
}

// Counts the commands under way while run() works. It is a counter because commands can nest, and
// the lowering sits in a destructor so that it also happens when run() throws; otherwise the
// screen would stay busy and ignore closing and activation from then on.
void SalesScreen::guarded(const std::function<void()>& run)
{
    struct Busy {
        int& n;
        explicit Busy(int& c) : n(c) { ++n; }
        ~Busy() { --n; }
    } busy(busy_);
    run();
}

// Gives null for a panel that was not built. placePanels() uses the result without a check, so
// each panel it names must be created in buildPanels().
QFrame* SalesScreen::panel(Panel which) const
{
    return panels_.value(int(which));
}

// --- keys

void SalesScreen::typeKey(int key, const QString& text)
{
    // Emptied first so that the key acts on a clean field; if there was text, the engine is told
    // of the change. The event is then queued, so the click that caused it ends before the key
    // runs, and it takes the same path through eventFilter() as a key from the keyboard.
    barcode_->clear();
    QCoreApplication::postEvent(barcode_, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    focusBarcode();
}

bool SalesScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The grid grows and shrinks with the bands above and below it.
    if (watched == grid_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placePanels();
    // Typed keys and those queued by buttons both arrive here, so a button and its key cannot
    // behave differently. Returning true takes the key away from the line edit.
    if (watched == barcode_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (desk_.engine().marker() == kAk)
                guarded([this] { desk_.engine().enter(); });
            // Consumed whatever the marker says, so that Enter does not reach the line edit even
            // while line entry is not listening.
            return true;
        case Qt::Key_Asterisk:
            if (desk_.engine().marker() == kAk)
                guarded([this] { desk_.engine().star(); });
            return true; // the "*" itself is never typed
        default:
            if (key->key() >= Qt::Key_F2 && key->key() <= Qt::Key_F11) {
                // F8 gives 8, the reverse of how the constructor turns a posted number into a key
                // code. F1 and F12 are outside the range and go on to the field.
                const int n = key->key() - Qt::Key_F1 + 1;
                guarded([this, n] { desk_.functionKey(n); });
                return true;
            }
            break; // letters reach the desk as text changes
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Activation counts when the cashier comes back from another window, not
// when one of the screen's own message or input boxes closes.
bool SalesScreen::event(QEvent* event)
{
    // Tells the screen's own boxes from other windows. A question asked by a command deactivates
    // the window while busy_ is 1, so ownDialog_ becomes true and the activation after the answer
    // is passed over. When the cashier switches away with no command running it stays false, and
    // coming back calls activate(). Without this, each message box would clear the product shown.
    if (event->type() == QEvent::WindowDeactivate) {
        ownDialog_ = busy_ > 0 || QApplication::activeModalWidget() != nullptr;
    } else if (event->type() == QEvent::WindowActivate) {
        if (!ownDialog_ && busy_ == 0)
            guarded([this] { desk_.activate(); });
        // Used up by one activation, so the next return from another window is judged afresh.
        ownDialog_ = false;
    }
    return QWidget::event(event);
}

void SalesScreen::closeEvent(QCloseEvent* event)
{
    // Closing the window is leaving the screen: the desk hides it when it may.
    event->ignore();
    // A close request during a running command, for example while a question is up, is dropped;
    // otherwise leave() would start inside that command.
    if (busy_ == 0)
        guarded([this] { desk_.leave(); });
}

void SalesScreen::resizeEvent(QResizeEvent* event)
{
    // The panels are in no layout, so they do not follow the window by themselves and have to be
    // placed again for the new size.
    QWidget::resizeEvent(event);
    placePanels();
}

// --- redraw

void SalesScreen::redrawDevices()
{
    const SerialDevices& d = desk_.devices();
    weight_->setText(d.weightText());
    preview_->setText(d.previewText());
    portStatus_->setText(d.portStatus());
    reconnect_->setText(d.reconnectFlag());
}

// Writes the whole shown state each time instead of tracking what changed, so it may run at any
// moment after building. It leaves out the receipt's sums, which redrawTotals() writes, and the
// line editor's fields, which are filled when the editor opens.
void SalesScreen::redraw()
{
    date_->setText(desk_.workingDateText());
    time_->setText(desk_.timeText());
    cashier_->setText(desk_.cashierText());
    receiptNo_->setText(desk_.receiptNumberText());
    quantity_->setText(desk_.engine().quantity());
    selected_->setText(desk_.engine().selectedQuantity());
    // Goes through mirrorBarcode() and not setText(), so that a redraw neither reports the text to
    // the engine nor disturbs the cursor while the cashier types.
    mirrorBarcode(desk_.engine().barcode());
    priceLevel_->setText(desk_.priceLevel());
    mode_->setCurrentText(desk_.mode());
    decimals_->setCurrentText(desk_.scaleDecimals());
    change_->setCurrentText(desk_.changeSelector());
    printSwitch_->setText(desk_.printSwitchText());
    windowSize_->setText(desk_.windowSizeCaption());

    // What must not be missed: the "giris" mode, a pending discount, the change to hand back.
    const QString banner = desk_.modeBannerText();
    modeBanner_->setText(banner);
    modeBanner_->setVisible(!banner.isEmpty());
    const QString discount = desk_.discountText();
    discount_->setText(discount);
    discount_->setVisible(!discount.isEmpty());
    discountCaption_->setVisible(!discount.isEmpty());
    const QString change = desk_.changeText();
    if (change.isEmpty()) {
        changeShown_->hide();
    } else if (changeShown_->isHidden() || !changeShown_->text().endsWith(change)) {
        changeShown_->setText(QStringLiteral("PARA ÜSTÜ\n") + change);
        // Placed before it is shown, as the new text changes its size and with it the centred
        // position.
        placeChange();
        changeShown_->show();
    }

    redrawDevices();

    const ProductPanel& p = desk_.engine().productPanel();
    productName_->setText(p.name);
    productBarcode_->setText(p.barcode);
    productStock_->setText(p.stock);
    productPrice_->setText(p.price);

    // What is not offered is hidden, not greyed out. A hidden button does not answer to its Alt
    // key either, so the command cannot be reached that way.
    const Offered& o = desk_.offered();
    mode_->setVisible(o.modeSelector);
    modeCaption_->setVisible(o.modeSelector);
    supervisorPicture_->setVisible(o.modeSelector);
    passwordChange_->setVisible(o.passwordChange);
    suppliers_->setVisible(o.suppliers);
    customers_->setVisible(o.customers);
    goodsReceipt_->setVisible(o.stockCommands);
    productMaster_->setVisible(o.stockCommands);
    for (const QString& name : {ui::window::DayEnd, ui::window::DayEnd + QStringLiteral("-tools")})
        if (auto* b = findChild<QPushButton*>(name))
            b->setVisible(o.dayEnd);
    band_->setVisible(o.totalsBand);
    if (o.totalsBand) {
        bandTotal_->setText(desk_.bandTotalText());
        bandProfit_->setText(desk_.bandProfitText());
        bandCollections_->setText(desk_.bandCollectionsText());
        bandPayments_->setText(desk_.bandPaymentsText());
    }

    // Newly opened panels are collected, placed together and then shown, so that none flashes up
    // in an old position. A panel already visible is not raised in this loop, which keeps the
    // order in which panels were opened.
    QList<QFrame*> opened;
    for (auto it = panels_.cbegin(); it != panels_.cend(); ++it) {
        const bool visible = desk_.panelVisible(Panel(it.key()));
        if (visible && !it.value()->isVisible())
            opened << it.value();
        else if (!visible)
            it.value()->hide();
    }
    if (!opened.isEmpty())
        placePanels();
    for (QFrame* f : opened) {
        f->show();
        f->raise(); // the panel opened last lies on top
    }
}

// redraw() does not touch these three labels, so they change only when the desk emits
// totalsChanged, apart from the first call in the constructor.
void SalesScreen::redrawTotals()
{
    total_->setText(desk_.engine().totalText());
    lines_->setText(desk_.engine().linesText());
    vat_->setText(desk_.engine().vatText());
}

void SalesScreen::mirrorBarcode(const QString& text)
{
    // An equal text is left alone: setText() would move the cursor to the end and drop the
    // selection. It also makes echoing a typed text back harmless.
    if (barcode_->text() == text)
        return;
    // While this is set, the textChanged handler keeps quiet, as the text comes from the desk and
    // is not an entry.
    mirroring_ = true;
    barcode_->setText(text);
    mirroring_ = false;
}

void SalesScreen::focusBarcode()
{
    barcode_->setFocus(Qt::OtherFocusReason);
}

// The panels open beside the receipt grid, never over it, over the total or
// over the barcode field, each in a place of its own, so that panels open at
// the same time never cover each other: below the grid the line edit (above
// "Çariler Tedarikçiler") and the sales commands (above "Satışları
// İncele"); in the side column below the total the settings, the stock
// commands (below "Çariler Tedarikçiler" when the side column is short of
// room) and, at its foot, the keypad under the cashier's right hand.
void SalesScreen::placePanels()
{
    // The grid's event filter is installed in buildEntry(), before the total box and the panels
    // exist, so a call can arrive this early.
    if (!grid_ || !totalBox_ || panels_.isEmpty()) // still being built
        return;
    const int gap = 6;
    const QMargins margins = layout()->contentsMargins();
    // QRect counts its last pixel: a grid at x = 10 with a width of 900 has right() = 909. Hence
    // the "+ 1" below: the side column starts at 909 + 1 + 6 = 916, which leaves six pixels free.
    // In the same way a place ends at bottom - 1, the last pixel inside the margin.
    const QRect grid(grid_->mapTo(this, QPoint(0, 0)), grid_->size());
    const QRect total(totalBox_->mapTo(this, QPoint(0, 0)), totalBox_->size());
    const int right = width() - margins.right();
    const int bottom = height() - margins.bottom();
    const QRect foot(QPoint(grid.left(), grid.bottom() + 1 + gap), QPoint(grid.right(), bottom - 1));
    const QRect side(QPoint(grid.right() + 1 + gap, total.bottom() + 1 + gap), QPoint(right - 1, bottom - 1));

    // Gives a panel the asked width and its natural height, then moves it left or up until it fits
    // the window: in a window 768 high, a panel 200 high asked for at y = 600 goes to 568. The
    // std::max keeps the upper limit from falling below 0, which std::clamp does not allow. The
    // geometry returned is the one really used, so that stacking continues from it.
    auto put = [this](Panel which, QPoint at, int width) {
        QFrame* f = panel(which);
        const QSize s = QSize(width, f->sizeHint().height()).boundedTo(size());
        at.setX(std::clamp(at.x(), 0, std::max(0, this->width() - s.width())));
        at.setY(std::clamp(at.y(), 0, std::max(0, height() - s.height())));
        f->setGeometry(QRect(at, s));
        return f->geometry();
    };
    // Panels one below the other from the top left of a place, as wide as the
    // widest of them (at least `width`); returns that width.
    auto column = [&](QPoint at, std::initializer_list<Panel> which, int width = 0) {
        // The widest panel is found before any is placed, so that the stack has even edges: with
        // natural widths of 300 and 420 both become 420. Each next panel starts six pixels below
        // the one before.
        for (Panel p : which)
            width = std::max(width, panel(p)->sizeHint().width());
        for (Panel p : which)
            at.setY(put(p, at, width).bottom() + 1 + gap);
        return width;
    };
    // The stock commands go below the settings while both leave the keypad its
    // room (the supervisor's longer settings panel may not), else below the accounts.
    const int keypadTop = side.bottom() + 1 - panel(Panel::Keypad)->sizeHint().height();
    // Compares natural heights, whether or not the panels are open, so opening one does not move
    // another. With side.top() 150, settings 250 and stock 180 high, the sum is 150 + 250 + 6 +
    // 180 + 6 = 592; if the keypad starts at 500, that is too low and the stock commands go below
    // the accounts.
    const bool stockInSide = side.top() + panel(Panel::Settings)->sizeHint().height() + gap
                                 + panel(Panel::Stock)->sizeHint().height() + gap
                             <= keypadTop;
    // The returned width sets where the second stack under the grid begins: from 10 with a width
    // of 420, the sales commands start at 436. The room is kept even while the first stack is
    // closed.
    const int lineEdit = stockInSide ? column(foot.topLeft(), {Panel::LineEdit, Panel::Accounts})
                                     : column(foot.topLeft(), {Panel::LineEdit, Panel::Accounts, Panel::Stock});
    column(QPoint(foot.left() + lineEdit + gap, foot.top()), {Panel::Sales, Panel::Reports});
    if (stockInSide)
        column(side.topLeft(), {Panel::Settings, Panel::Stock}, side.width());
    else
        column(side.topLeft(), {Panel::Settings}, side.width());
    put(Panel::Keypad, QPoint(side.left(), keypadTop), std::max(side.width(), panel(Panel::Keypad)->sizeHint().width()));

    // The serial links' panels take the side column too, over the panels
    // there: the scale's (or its settings) at the top, the cash register's at
    // the foot.
    {
        // These panels keep to the side column even when their content is taller, so they cannot
        // cover the total. The cash register's is aligned by its lower edge. Raising has to be
        // repeated here, because the panels beneath share the same area.
        const int w = side.width();
        auto over = [&](Panel which, bool top) {
            QFrame* f = panel(which);
            const QSize s(w, std::min(f->sizeHint().height(), side.height()));
            f->setGeometry(QRect(top ? side.topLeft() : QPoint(side.left(), side.bottom() + 1 - s.height()), s));
            f->raise();
        };
        over(Panel::Scale, true);
        over(Panel::ScaleSettings, true);
        over(Panel::CashRegister, false);
    }
    // The pick panels (F6, F3, F10: a step of a closing under way; "L": the
    // product list) take the side column below the total, over the panels
    // there while they are up.
    QList<QFrame*> picks(pickPanels_.cbegin(), pickPanels_.cend());
    picks << productPanel_;
    for (QFrame* p : picks) {
        // First enlarged to the column's width and a height of 420, then cut to the column. The
        // cut comes last so that it wins: a hint of 400 x 300 in a column of 430 x 600 becomes 430
        // x 420, and in one of 430 x 380 it becomes 430 x 380.
        const QSize s = p->sizeHint().expandedTo(QSize(side.width(), 420)).boundedTo(side.size());
        p->setGeometry(QRect(side.topLeft(), s));
        p->raise();
    }
    // The grid may have changed its size as well, and the change label is centred in it.
    placeChange();
}

// The change in the middle of the (empty) receipt grid.
void SalesScreen::placeChange()
{
    // Sized to its text, but no larger than the visible rows. The viewport's rectangle starts at
    // (0, 0), which suits the label as a child of the viewport.
    changeShown_->adjustSize();
    const QRect area = grid_->viewport()->rect();
    QRect r(QPoint(0, 0), changeShown_->size().boundedTo(area.size()));
    r.moveCenter(area.center());
    changeShown_->setGeometry(r);
}

void SalesScreen::followWindowSize(bool fullScreen)
{
    // The namespace is needed: without it the name would mean this member, which hides the free
    // function.
    checkout::followWindowSize(*this, fullScreen);
}

void SalesScreen::openPasswordWindow()
{
    if (windows_)
        windows_->open(ui::window::SupervisorPassword);
}

// The stock panel is put away first, also when the screen has no windows to open, so that it is
// not in the way when the cashier comes back.
void SalesScreen::openStockWindow(const QString& name)
{
    desk_.hidePanel(Panel::Stock);
    if (windows_)
        windows_->open(name);
}

void SalesScreen::takeFocusBack()
{
    // clear() is reported to the engine as a text change, unlike mirrorBarcode(), so the desk also
    // drops what was typed.
    barcode_->clear();
    focusBarcode();
}

} // namespace checkout
