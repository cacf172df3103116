/*
 * Shows the quick sale window and passes its input to FastSaleDesk and the desk's LineEngine,
 * which hold the sale itself. The barcode field is the main entrance: its text reaches the engine
 * through textChanged, and Enter and F1 to F11 are caught by eventFilter(). Letter commands and
 * picture keys take the same way instead of calling the engine directly. Changes come back as
 * signals to redraw(), which copies the engine's texts into the widgets, and the desk's
 * shownChanged shows or hides the window.
 */
#include "checkout/screens/FastSaleScreen.h"

#include "checkout/FastSaleDesk.h"
#include "checkout/screens/ProductPickPanel.h"
#include "checkout/screens/QuickKeysView.h"
#include "checkout/SalesDesk.h"
#include "checkout/screens/SalesWindow.h"
#include "ui/screens/DatasetModel.h"
#include "ui/screens/GridOrder.h"
#include "ui/screens/Look.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace checkout {

namespace {

// Two columns go in front of the receipt columns shared with the sales desk, so the shared ones
// start at index 2. The constructor stretches that index; another column in front would shift it.
QList<ui::GridColumn> columns()
{
    QList<ui::GridColumn> c{{QStringLiteral("GCC_FIS"), QStringLiteral("Fiş No"), QString(), 0},
                            {QStringLiteral("GCC_TAR"), QStringLiteral("Satış Tarihi"), QStringLiteral("dd.MM.yyyy"), 0}};
    c += SalesDesk::receiptColumns();
    return c;
}

} // namespace

FastSaleScreen::FastSaleScreen(FastSaleDesk& desk, QWidget* parent) : QWidget(parent), desk_(desk)
{
    setObjectName(QStringLiteral("TAnaform1"));
    setWindowTitle(QStringLiteral("Hızlı Satış Ekranı - ana ekrana dönmek için F1"));
    ui::markSalesScreen(this);
    resize(kSalesWindowSize);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 8, 10, 8);
    outer->setSpacing(6);

    auto* top = new QHBoxLayout;
    auto* heading = new QLabel(QStringLiteral("HIZLI SATIŞ EKRANI"), this);
    heading->setFont(sizedFont(heading->font(), 18, true));
    heading->setProperty("role", QStringLiteral("caption"));
    top->addWidget(heading);
    auto* back = new QPushButton(
        QStringLiteral("HIZLI SATIŞ EKRANINDASINIZ ANA EKRANA DÖNMEK  İÇİN F1 BASIN VEYA TIKLAYIN"), this);
    back->setObjectName(QStringLiteral("returnPrompt"));
    back->setFlat(true);
    back->setFocusPolicy(Qt::NoFocus);
    back->setFont(sizedFont(back->font(), 10, true));
    connect(back, &QPushButton::clicked, this, [this] { desk_.functionKey(1); });
    top->addStretch(1);
    top->addWidget(back);
    outer->addLayout(top);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(10);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("receiptGrid"));
    grid_->setFont(sizedFont(grid_->font(), 13));
    grid_->setFocusPolicy(Qt::NoFocus); // the keys stay in the barcode field
    ui::setupGrid(grid_);
    ui::keepWrittenOrder(grid_);
    model_ = new ui::DatasetModel(desk_.lines(), columns(), grid_);
    grid_->setModel(model_);
    // The call without an index sets every column and would undo the stretch if it came second.
    // Both need the model in place, since the header has no sections before that.
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    middle->addWidget(grid_, 5);
    middle->addWidget(buildSide(), 2);
    outer->addLayout(middle, 1);

    auto* commands = new QGridLayout;
    commands->setSpacing(4);
    int at = 0;
    // Adds a command button, seven to a row. The eighth, "Fiyatla  ürün sat" (at = 7), gets 7 / 7
    // = 1 and 7 % 7 = 0 and so opens the second row.
    auto command = [&](const QString& caption, std::function<void()> act) {
        auto* b = new QPushButton(caption, this);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(34);
        connect(b, &QPushButton::clicked, this, std::move(act));
        commands->addWidget(b, at / 7, at % 7);
        ++at;
    };
    command(QStringLiteral("Peşin Satış yap  F8"), [this] { desk_.functionKey(8); });
    command(QStringLiteral("Kredi Kartı ile satış F7"), [this] { desk_.functionKey(7); });
    command(QStringLiteral("İade ürün al"), [this] { desk_.functionKey(4); });
    command(QStringLiteral("ANA EKRANA DÖN F1"), [this] { desk_.functionKey(1); });
    command(QStringLiteral("Satışı komple iptal et"), [this] { letter(QStringLiteral("Y")); });
    command(QStringLiteral("Satılan son ürünü sil"), [this] { letter(QStringLiteral("S")); });
    command(QStringLiteral("Tanımsız ürün sat"), [this] { letter(QStringLiteral("T")); });
    command(QStringLiteral("Fiyatla  ürün sat"), [this] { letter(QStringLiteral("F")); });
    command(QStringLiteral("Gramla ürün sat"), [this] { letter(QStringLiteral("G")); });
    command(QStringLiteral("Ürün Listeni aç"), [this] { letter(QStringLiteral("L")); });
    command(QStringLiteral("Enter"), [this] {
        // The Enter key in the field calls enter() in any case; this button does so only while the
        // desk's marker is "as", and otherwise just moves the focus.
        barcode_->setFocus();
        if (desk_.marker() == u"as")
            desk_.engine().enter();
    });
    command(QStringLiteral("+&Adedi"), [this] { desk_.engine().plusQuantity(); });
    command(QStringLiteral("&Kısayol Tuşları"), [this] { desk_.showShortcuts(); });
    outer->addLayout(commands);

    // Creates quickKeys_, so it must run before the widget is added to the layout.
    buildKeys();
    outer->addWidget(quickKeys_);
    auto* notice = captionLabel(QStringLiteral("HIZLI SATIŞ EKRANINDASINIZ ANA EKRANA DÖNMEK  \n"
                                          "F1 TUŞUNA VEYA  ANA EKRANA DÖN  TUŞUNA BASIN"),
                           this);
    notice->setAlignment(Qt::AlignCenter);
    outer->addWidget(notice);

    // "L": the product list over the column beside the receipt.
    productPanel_ = new ProductPickPanel(desk_.productPick(), desk_.mainDesk().prompter(), this);
    connect(&desk_.productPick(), &ProductPick::stateChanged, this, &FastSaleScreen::placePanel);

    barcode_->installEventFilter(this);
    // textChanged is used here so that text set by letter() reaches the engine like typed text.
    // mirroring_ keeps out what redraw() copies from the engine.
    connect(barcode_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!mirroring_)
            desk_.engine().barcodeTextChanged(text);
    });
    // textEdited ignores setText(), so the quantity needs no such flag when redraw() writes it.
    connect(quantity_, &QLineEdit::textEdited, this, [this](const QString& text) { desk_.engine().setQuantity(text); });
    connect(&desk_, &FastSaleDesk::stateChanged, this, &FastSaleScreen::redraw);
    connect(&desk_.engine(), &LineEngine::totalsChanged, this, &FastSaleScreen::redraw);
    connect(&desk_, &FastSaleDesk::focusBarcode, this, [this] { barcode_->setFocus(Qt::OtherFocusReason); });
    connect(&desk_, &FastSaleDesk::shownChanged, this, [this](bool shown) {
        if (shown) {
            followWindowSize(*this, desk_.mainDesk().fullScreen());
            raise();
            activateWindow();
        } else {
            hide();
        }
    });
    // The main screen's size command sizes this screen too; a hidden one takes it when shown.
    connect(&desk_.mainDesk(), &SalesDesk::windowSizeChanged, this, [this](bool fullScreen) {
        if (isVisible())
            followWindowSize(*this, fullScreen);
    });
    redraw();
}

QWidget* FastSaleScreen::buildSide()
{
    side_ = new QWidget(this);
    auto* col = new QVBoxLayout(side_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    // Stacks a caption and its widget and returns the widget with its own type, so labels and line
    // edits can be assigned to their members without a cast.
    auto field = [&](const QString& text, auto* widget) {
        col->addWidget(captionLabel(text, side_));
        col->addWidget(widget);
        col->addSpacing(6);
        return widget;
    };
    number_ = field(QStringLiteral("Fiş Numarası"), new QLabel(side_));
    number_->setObjectName(QStringLiteral("Edt_FisNum"));
    number_->setFont(sizedFont(number_->font(), 14, true));
    quantity_ = field(QStringLiteral("Adedi"), new QLineEdit(side_));
    quantity_->setObjectName(QStringLiteral("Edt_Adedi"));
    quantity_->setFont(sizedFont(quantity_->font(), 18, true));
    barcode_ = field(QStringLiteral("Barkod Num"), new QLineEdit(side_));
    barcode_->setObjectName(QStringLiteral("Edt_Barkod"));
    barcode_->setValidator(new CapitalLetters(barcode_));
    barcode_->setFont(sizedFont(barcode_->font(), 20, true));
    barcode_->setMinimumHeight(44);
    total_ = field(QStringLiteral("TOPLAM TUTAR "), new QLabel(side_));
    total_->setObjectName(QStringLiteral("total"));
    total_->setProperty("role", QStringLiteral("total"));
    total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lines_ = field(QStringLiteral("Malzeme :"), new QLabel(side_));
    lines_->setFont(sizedFont(lines_->font(), 12, true));
    col->addStretch(1);
    return side_;
}

// The picture keys: a touch adds the key's barcode to the field, then Enter
// arrives there once the touch has been handled.
void FastSaleScreen::buildKeys()
{
    QuickKeys& keys = desk_.quickKeys();
    quickKeys_ = new QuickKeysView(keys, this);
    connect(quickKeys_, &QuickKeysView::pressed, this, [this](int k) { desk_.quickKeys().press(k); });
    // postEvent() only queues the key press and returns; Qt then owns the event and deletes it. It
    // arrives at the barcode field and is handled in eventFilter() like a Return from the
    // keyboard.
    connect(&keys, &QuickKeys::enterPosted, this, [this] {
        QCoreApplication::postEvent(barcode_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    });
}

// The panel gets exactly the width of the side column and at least 420 pixels of height, but never
// reaches below the window. With the column at top 60 and a size hint 250 high, a window 700 high
// gives 420, and one 400 high gives 340.
void FastSaleScreen::placePanel()
{
    const QRect column = side_->geometry();
    const QSize s = productPanel_->sizeHint().expandedTo(QSize(column.width(), 420)).boundedTo(
        QSize(column.width(), height() - column.top()));
    productPanel_->setGeometry(QRect(column.topLeft(), s));
    productPanel_->raise();
}

void FastSaleScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The side column's geometry follows the window, so the panel over it has to be placed again.
    // Qt holds back the resize event of a widget not yet shown, so the resize() in the constructor
    // does not lead here before the panel exists.
    placePanel();
}

void FastSaleScreen::closeEvent(QCloseEvent* event)
{
    // Hidden by the window system, the screen would keep the keyboard from both screens.
    event->ignore();
    // Closing is treated as F1, so the desk learns of it; the window itself disappears only
    // through shownChanged.
    desk_.functionKey(1);
}

// Gives a letter command as if it were typed. The field is cleared first because setting the text
// it already holds emits no textChanged, and a repeated letter would not reach the engine.
void FastSaleScreen::letter(const QString& text)
{
    barcode_->clear();
    barcode_->setFocus();
    barcode_->setText(text);
}

void FastSaleScreen::redraw()
{
    const LineEngine& e = desk_.engine();
    number_->setText(desk_.receiptNumberText());
    total_->setText(e.totalText());
    lines_->setText(e.linesText());
    // Only a differing text is written, which keeps the cursor in place while the user types a
    // quantity.
    if (quantity_->text() != e.quantity())
        quantity_->setText(e.quantity());
    if (barcode_->text() != e.barcode()) {
        // setText() emits textChanged at once, inside the call, so the flag has to be set just
        // around it. Otherwise the engine would get its own text back as new input.
        mirroring_ = true;
        barcode_->setText(e.barcode());
        mirroring_ = false;
    }
}

bool FastSaleScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == barcode_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true ends the handling here, so the line edit does not see the key as well.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            desk_.engine().enter();
            return true;
        }
        // Qt numbers the function keys consecutively, so F8 gives Key_F8 - Key_F1 + 1 = 8. F12 is
        // outside the range and goes on to the field.
        if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F11) {
            desk_.functionKey(key->key() - Qt::Key_F1 + 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace checkout
