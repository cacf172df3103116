/*
 * Builds the column in which a sale is entered and keeps it in step with the desk. Input goes
 * outward: typing, clicks and touches call the desk, its line engine or its picture keys. State
 * comes back through redraw(), which reads the texts from the desk again and copies them into the
 * widgets. The barcode field takes part in both directions, so the mirroring_ flag keeps a text
 * set by redraw() from being reported as typing. The change label floats over the grid outside any
 * layout and is placed by hand.
 */
#include "checkout/screens/SalesEntry.h"

#include "checkout/LineEngine.h"
#include "checkout/screens/QuickKeysView.h"
#include "checkout/SalesDesk.h"
#include "checkout/screens/SalesScreenKit.h"
#include "checkout/screens/SalesWindow.h"
#include "checkout/SerialDevices.h"
#include "ui/screens/DatasetModel.h"
#include "ui/screens/GridOrder.h"
#include "ui/screens/Look.h"
#include "ui/Prompter.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace checkout {

SalesEntry::SalesEntry(const SalesScreenKit& kit, QWidget* parent) : QWidget(parent), kit_(kit)
{
    // The handlers below capture this reference and run long after the constructor, so the desk
    // must outlive the widget.
    SalesDesk& desk = kit.desk;
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);

    // "giris" books every line at the buying price: a band above the barcode field says so.
    modeBanner_ = new QLabel(this);
    modeBanner_->setObjectName(QStringLiteral("modeBanner"));
    modeBanner_->setProperty("role", QStringLiteral("warning"));
    modeBanner_->setFont(sizedFont(modeBanner_->font(), 13, true));
    modeBanner_->setAlignment(Qt::AlignCenter);
    // A hidden widget takes no height in the layout, so the column closes up until redraw() has a
    // text for the banner.
    modeBanner_->hide();
    col->addWidget(modeBanner_);
    serverBanner_ = new QLabel(this);
    serverBanner_->setObjectName(QStringLiteral("serverBanner"));
    serverBanner_->setProperty("role", QStringLiteral("warning"));
    serverBanner_->setFont(sizedFont(serverBanner_->font(), 13, true));
    serverBanner_->setAlignment(Qt::AlignCenter);
    serverBanner_->setWordWrap(true);
    serverBanner_->hide();
    col->addWidget(serverBanner_);

    // The barcode field, always ready, and the quantity for the next line.
    auto* entry = new QGridLayout;
    entry->setHorizontalSpacing(10);
    entry->setVerticalSpacing(2);
    entry->addWidget(captionLabel(QStringLiteral("Barkod Num"), this), 0, 0);
    entry->addWidget(captionLabel(QStringLiteral("Adedi"), this), 0, 1);
    barcode_ = new QLineEdit(this);
    barcode_->setObjectName(QStringLiteral("Edt_Barkod"));
    barcode_->setFont(sizedFont(barcode_->font(), 22, true));
    barcode_->setValidator(new CapitalLetters(barcode_));
    barcode_->setMinimumHeight(48);
    // textChanged also fires when the program sets the text, not just when someone types. The flag
    // therefore has to be tested here, or each mirrorBarcode() would send the desk's own text back
    // to it.
    connect(barcode_, &QLineEdit::textChanged, this, [this, &desk](const QString& text) {
        if (!mirroring_)
            kit_.guarded([&] { desk.engine().barcodeTextChanged(text); });
    });
    entry->addWidget(barcode_, 1, 0);
    quantity_ = readOnlyField(this, 22, 130);
    quantity_->setObjectName(QStringLiteral("Edt_Adedi"));
    quantity_->setMinimumHeight(48);
    entry->addWidget(quantity_, 1, 1);
    // A pending discount, beside the quantity that the next line takes as well.
    discountCaption_ = captionLabel(QStringLiteral("İskonto"), this);
    entry->addWidget(discountCaption_, 0, 2);
    discount_ = new QLabel(this);
    discount_->setObjectName(QStringLiteral("discount"));
    discount_->setProperty("role", QStringLiteral("pending"));
    discount_->setFont(sizedFont(discount_->font(), 22, true));
    discount_->setAlignment(Qt::AlignCenter);
    discount_->setMinimumSize(110, 48);
    entry->addWidget(discount_, 1, 2);
    discountCaption_->hide();
    discount_->hide();
    // The barcode column takes the spare width; the quantity and discount columns keep to the size
    // they need.
    entry->setColumnStretch(0, 1);
    col->addLayout(entry);

    // The receipt.
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("receiptGrid"));
    grid_->setFont(sizedFont(grid_->font(), 14));
    grid_->horizontalHeader()->setFont(sizedFont(grid_->font(), 12, true));
    grid_->setFocusPolicy(Qt::NoFocus); // a click selects a line; the keys stay in the barcode field
    ui::setupGrid(grid_);
    ui::keepWrittenOrder(grid_);
    // The model works on the desk's own line dataset, the same one that bindCurrentRow() gets
    // below. The grid is its parent and deletes it.
    model_ = new ui::DatasetModel(desk.lines(), SalesDesk::receiptColumns(), grid_);
    // The model must be set before the header is adjusted: the header has sections only once a
    // model supplies columns, and the calls for column 0 and its neighbours need them to exist.
    grid_->setModel(model_);
    QHeaderView* header = grid_->horizontalHeader();
    header->setMinimumSectionSize(90);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    // Entry 0 is a placeholder, since column 0 stretches. The loop stops at whichever ends first,
    // the columns or the five entries: with three columns only 1 and 2 are sized, both to 130.
    const int widths[] = {0, 130, 130, 100, 140};
    for (int c = 1; c < model_->columnCount() && c < 5; ++c)
        header->resizeSection(c, widths[c]);
    ui::bindCurrentRow(grid_, desk.lines());
    connect(model_, &ui::DatasetModel::failed, this,
            [&desk](const QString& message) { desk.prompter().message(message, {}, ui::Icon::Error); });
    // The clicked row goes to the engine as a zero-based index. The focus then returns to the
    // barcode field, so that the next scan or key lands there.
    connect(grid_, &QTableView::clicked, this, [this, &desk](const QModelIndex& index) {
        kit_.guarded([&] { desk.engine().selectLine(index.row()); });
        kit_.focusBarcode();
    });
    col->addWidget(grid_, 1);
    // The change of the last cash closing, large on the emptied receipt until the next entry.
    changeShown_ = new QLabel(grid_->viewport());
    changeShown_->setObjectName(QStringLiteral("change"));
    changeShown_->setProperty("role", QStringLiteral("change"));
    changeShown_->setAlignment(Qt::AlignCenter);
    changeShown_->setAttribute(Qt::WA_TransparentForMouseEvents);
    changeShown_->hide();

    // The line corrections on the selected line, and its quantity.
    auto* fixes = new QHBoxLayout;
    fixes->setSpacing(8);
    // The first three corrections call the engine directly. The fourth types the letter Y instead,
    // so cancelling takes the same way as the key on the keyboard.
    fixes->addWidget(kit.picture(this, QStringLiteral("Secili Kaydı Siler"), QStringLiteral("✕"),
                                 QColor(0xb0, 0x20, 0x20), [&desk] { desk.engine().removeSelectedLine(); }));
    fixes->addWidget(kit.picture(this, QStringLiteral("Secili Kaydı Düzenle"), QStringLiteral("✎"),
                                 QColor(0x1f, 0x5f, 0xa8), [&desk] { desk.engine().showLineEdit(); }));
    fixes->addWidget(kit.picture(this, QStringLiteral("Adet Artır Ürünü Sat"), QStringLiteral("+1"),
                                 QColor(0x1f, 0x8a, 0x3c), [&desk] { desk.engine().sellSelectedAgain(); }));
    fixes->addWidget(kit.picture(this, QStringLiteral("Satısı iptal eder"), QStringLiteral("⌫"),
                                 QColor(0x8a, 0x1f, 0x5c), [&kit] { kit.typeKey(Qt::Key_Y, QStringLiteral("Y")); }));
    fixes->addSpacing(12);
    auto* selectedBox = new QVBoxLayout;
    selectedBox->setSpacing(2);
    selectedBox->addWidget(captionLabel(QStringLiteral("Seçili satırın adedi"), this));
    // This is the quantity of the line already on the receipt, not the one waiting for the next
    // line; redraw() fills the two from different engine values.
    selected_ = readOnlyField(this, 16, 130);
    selected_->setObjectName(QStringLiteral("edt_adet"));
    selectedBox->addWidget(selected_);
    // One status line for both serial ports, and the scale's reconnect flag.
    selectedBox->addWidget(captionLabel(QStringLiteral("Port durumu"), this));
    auto* portRow = new QHBoxLayout;
    portRow->setSpacing(4);
    portStatus_ = valueLabel(this, 10);
    portStatus_->setObjectName(QStringLiteral("Label48"));
    portRow->addWidget(portStatus_, 1);
    reconnect_ = valueLabel(this, 10);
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
    // Each key has a picture twin, in the colour of its banknote, showing its
    // amount: a row of them above the keys, in the keys' order.
    struct Note {
        // The bare digits serve three purposes: the argument of banknote(), part of both object
        // names, and the text drawn on the picture.
        const char* amount;
        QColor colour;
    };
    const Note notes[] = {{"5", QColor(0x7a, 0x4b, 0x8c)},   {"10", QColor(0xb0, 0x2a, 0x2a)},
                          {"20", QColor(0x2e, 0x7d, 0x32)},  {"50", QColor(0xc8, 0x6a, 0x00)},
                          {"100", QColor(0x1f, 0x5f, 0xa8)}, {"200", QColor(0x9c, 0x3d, 0x7a)}};
    auto* twins = new QHBoxLayout;
    twins->setSpacing(2);
    int i = 0;
    for (const Note& note : notes) {
        const QString a = QString::fromLatin1(note.amount);
        // The amount is captured by value, because the string belongs to one pass of the loop.
        QPushButton* b = kit.button(this, a + QStringLiteral(" tl"), [&desk, a] { desk.banknote(a); });
        b->setObjectName(QStringLiteral("banknote") + a);
        // The lower limit follows the key's own text, the upper one the widest text, "200 tl", so
        // all six share the same maximum width.
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 14);
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("200 tl")) + 20);
        b->setMinimumHeight(34); // with the twins above, in the height of the corrections beside them
        // Three keys to a row, starting at row 1 because row 0 belongs to the pictures. "50" has i
        // = 3, which gives row 1 + 3 / 3 = 2 and column 3 % 3 = 0.
        money->addWidget(b, 1 + i / 3, i % 3);
        // The picture clicks the key instead of calling the desk, so both take one path, and a
        // disabled key would silence its picture too.
        QToolButton* twin = kit.picture(this, b->text(), a, note.colour, [b] { b->click(); });
        twin->setObjectName(QStringLiteral("banknote") + a + QStringLiteral("-picture"));
        twin->setText(QString()); // the tool tip names it
        twin->setToolButtonStyle(Qt::ToolButtonIconOnly);
        twin->setIconSize(QSize(22, 22));
        twin->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; margin: 0px; }"));
        twin->setMinimumWidth(0);
        twins->addWidget(twin);
        ++i;
    }
    twins->addStretch(1);
    // The pictures span all three key columns, so their widths do not have to match the keys
    // below.
    money->addLayout(twins, 0, 0, 1, 3);
    fixes->addLayout(money);
    col->addLayout(fixes);

    // The picture keys: a touch puts the key's barcode into the barcode field,
    // then Enter arrives there once the touch has been handled.
    QuickKeys& keys = desk.quickKeys();
    quickKeys_ = new QuickKeysView(keys, this);
    // The view only reports which key was touched; the desk's QuickKeys acts on it and answers
    // through the two signals connected further down.
    connect(quickKeys_, &QuickKeysView::pressed, this,
            [this, &desk](int k) { kit_.guarded([&] { desk.quickKeys().press(k); }); });
    // Any group other than Second leads to the third one, so a new value in the enumeration would
    // need its own branch here.
    connect(quickKeys_, &QuickKeysView::groupChosen, this, [this, &desk](QuickKeys::Group g) {
        kit_.guarded([&] {
            if (g == QuickKeys::Group::Second)
                desk.quickKeys().showSecondGroup();
            else
                desk.quickKeys().showThirdGroup();
        });
    });
    connect(&keys, &QuickKeys::enterPosted, this, [this] {
        // Posting puts the Enter in the event queue, so it is handled after the current handler
        // has returned; sending it would run it in the middle of the key press. The event goes
        // straight to the field, whichever widget has the focus. The queue takes ownership, so it
        // must be created with new.
        QCoreApplication::postEvent(barcode_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    });
    // refreshKey() returns false when the assigned file gives no usable picture, and the message
    // then names the path.
    connect(&keys, &QuickKeys::pictureAssigned, this, [this, &desk](int k) {
        if (!quickKeys_->refreshKey(k))
            desk.prompter().message(QStringLiteral("Seçilen dosya okunabilen bir resim değil: ")
                                        + desk.quickKeys().picturePath(k),
                                    {}, ui::Icon::Error);
    });
    col->addWidget(quickKeys_);
}

// Kept apart from redraw() so that a change at the ports can be shown without rereading the whole
// sale.
void SalesEntry::redrawDevices()
{
    const SerialDevices& d = kit_.desk.devices();
    portStatus_->setText(d.portStatus());
    reconnect_->setText(d.reconnectFlag());
}

// Takes each value from the desk or its engine anew, so it can be called after any change, and
// repeatedly. The barcode goes through mirrorBarcode() and not through a plain setText(), which
// would report it back to the engine.
void SalesEntry::redraw()
{
    const SalesDesk& desk = kit_.desk;
    quantity_->setText(desk.engine().quantity());
    selected_->setText(desk.engine().selectedQuantity());
    mirrorBarcode(desk.engine().barcode());

    // What must not be missed: the "giris" mode, a pending discount, the change to hand back.
    const QString banner = desk.modeBannerText();
    // The banners and the discount follow one rule: an empty text from the desk means hidden. The
    // discount's caption goes with its value, or it would stand alone.
    modeBanner_->setText(banner);
    modeBanner_->setVisible(!banner.isEmpty());
    const QString away = desk.serverBannerText();
    serverBanner_->setText(away);
    serverBanner_->setVisible(!away.isEmpty());
    const QString discount = desk.discountText();
    discount_->setText(discount);
    discount_->setVisible(!discount.isEmpty());
    discountCaption_->setVisible(!discount.isEmpty());
    const QString change = desk.changeText();
    if (change.isEmpty()) {
        changeShown_->hide();
    } else if (changeShown_->isHidden() || !changeShown_->text().endsWith(change)) {
        changeShown_->setText(QStringLiteral("PARA ÜSTÜ\n") + change);
        // Placed after the text is set, because the size is measured from it, and before the label
        // is shown, so that it does not appear in its old position.
        placeChange();
        changeShown_->show();
    }
    redrawDevices();
}

void SalesEntry::mirrorBarcode(const QString& text)
{
    // setText() would move the cursor to the end and drop the selection even for an equal text.
    // Leaving early keeps both when redraw() runs while someone is editing.
    if (barcode_->text() == text)
        return;
    // setText() emits textChanged before it returns, so the flag needs to be up only around this
    // one call.
    mirroring_ = true;
    barcode_->setText(text);
    mirroring_ = false;
}

// Fits the label to its text, but never larger than the viewport, and centres it. In a viewport of
// 700 by 300 a label of 200 by 100 lands at x = 250, y = 100; one 900 wide is cut to 700. Since no
// layout holds the label, it has to be placed again whenever the grid changes its size.
void SalesEntry::placeChange()
{
    changeShown_->adjustSize();
    const QRect area = grid_->viewport()->rect();
    QRect r(QPoint(0, 0), changeShown_->size().boundedTo(area.size()));
    r.moveCenter(area.center());
    changeShown_->setGeometry(r);
}

} // namespace checkout
