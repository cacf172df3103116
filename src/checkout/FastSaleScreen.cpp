/*
 * Builds the fast-sale window and ties its widgets to the desk and its line engine. Function keys
 * and most buttons end in functionKey(), while the letter buttons write their letter into the
 * barcode field and so run the same way as typing. In the other direction redraw() copies the
 * engine's texts into the widgets whenever stateChanged or totalsChanged arrives. The window shows
 * and hides itself on shownChanged alone.
 */
#include "checkout/FastSaleScreen.h"

#include "checkout/FastSaleDesk.h"
#include "checkout/SalesDesk.h"
#include "ui/DatasetModel.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace checkout {

namespace {

QList<ui::GridColumn> columns()
{
    QList<ui::GridColumn> c{{QStringLiteral("GCC_FIS"), QStringLiteral("Fiş No"), QString(), 0},
                            {QStringLiteral("GCC_TAR"), QStringLiteral("Satış Tarihi"), QStringLiteral("dd.MM.yyyy"), 0}};
    // The rest comes from the main desk's list, so a column changed there changes here too.
    c += SalesDesk::receiptColumns();
    return c;
}

} // namespace

FastSaleScreen::FastSaleScreen(FastSaleDesk& desk, QWidget* parent) : QWidget(parent), desk_(desk)
{
    setWindowTitle(QStringLiteral("Hızlı Satış Ekranı - ana ekrana dönmek için F1"));
    auto* outer = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("HIZLI SATIŞ EKRANI"), this);
    outer->addWidget(heading);
    auto* back = new QPushButton(
        QStringLiteral("HIZLI SATIŞ EKRANINDASINIZ ANA EKRANA DÖNMEK  İÇİN F1 BASIN VEYA TIKLAYIN"), this);
    back->setFlat(true);
    // Goes the way of the F1 key, so a click without the gate marker has no effect.
    connect(back, &QPushButton::clicked, this, [this] { desk_.functionKey(1); });
    outer->addWidget(back);

    grid_ = new QTableView(this);
    // The model stays on this one dataset for the whole run, which works because the engine
    // reopens the same object instead of making a new one.
    model_ = new ui::DatasetModel(desk_.lines(), columns(), grid_);
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    outer->addWidget(grid_, 1);

    auto* fields = new QGridLayout;
    auto field = [&](const QString& caption, auto* widget) {
        // Read once, before the caption is added: the caption makes the grid grow, and a second
        // reading would put the widget one row lower.
        const int row = fields->rowCount();
        fields->addWidget(new QLabel(caption, this), row, 0);
        fields->addWidget(widget, row, 1);
        return widget;
    };
    number_ = field(QStringLiteral("Fiş Numarası"), new QLabel(this));
    quantity_ = field(QStringLiteral("Adedi"), new QLineEdit(this));
    barcode_ = field(QStringLiteral("Barkod Num"), new QLineEdit(this));
    total_ = field(QStringLiteral("TOPLAM TUTAR "), new QLabel(this));
    lines_ = field(QStringLiteral("Malzeme :"), new QLabel(this));
    outer->addLayout(fields);

    auto* commands = new QGridLayout;
    int at = 0;
    auto command = [&](const QString& caption, std::function<void()> act) {
        auto* b = new QPushButton(caption, this);
        // A click must not take the focus from the barcode field, since Enter and the function
        // keys are caught only there.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, std::move(act));
        // Four buttons to a row: the sixth has at = 5 and lands in row 1, column 1.
        commands->addWidget(b, at / 4, at % 4);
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
        // The field gets the focus in any case; the entry is taken only while this screen holds
        // the gate marker.
        barcode_->setFocus();
        if (desk_.marker() == u"as")
            desk_.engine().enter();
    });
    command(QStringLiteral("+&Adedi"), [this] { desk_.engine().plusQuantity(); });
    outer->addLayout(commands);
    outer->addWidget(new QLabel(QStringLiteral("HIZLI SATIŞ EKRANINDASINIZ ANA EKRANA DÖNMEK  \n"
                                               "F1 TUŞUNA VEYA  ANA EKRANA DÖN  TUŞUNA BASIN"),
                                this));

    barcode_->installEventFilter(this);
    // textChanged also reports texts set by code, which letter() relies on; mirroring_ leaves out
    // those that redraw() sets.
    connect(barcode_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!mirroring_)
            desk_.engine().barcodeTextChanged(text);
    });
    // textEdited reports only the user's typing, so the quantity written by redraw() is not sent
    // back to the engine.
    connect(quantity_, &QLineEdit::textEdited, this, [this](const QString& text) { desk_.engine().setQuantity(text); });
    connect(&desk_, &FastSaleDesk::stateChanged, this, &FastSaleScreen::redraw);
    connect(&desk_.engine(), &LineEngine::totalsChanged, this, &FastSaleScreen::redraw);
    connect(&desk_, &FastSaleDesk::focusBarcode, this, [this] { barcode_->setFocus(Qt::OtherFocusReason); });
    connect(&desk_, &FastSaleDesk::shownChanged, this, [this](bool shown) {
        if (shown) {
            // In full-screen mode the present size is kept.
            resize(desk_.mainDesk().fullScreen() ? size() : QSize(1376, 768));
            show();
            raise();
            activateWindow();
        } else {
            hide();
        }
    });
    // Fills the fields once, before the first signal arrives.
    redraw();
}

void FastSaleScreen::letter(const QString& text)
{
    // Clearing first makes the letter a real change for both the field and the engine, each of
    // which ignores a text equal to the one it holds. With "S" still standing there, setting "S"
    // again would do nothing.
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
    // setText() moves the cursor to the end, so an equal text is left alone while the user types
    // in the middle of it.
    if (quantity_->text() != e.quantity())
        quantity_->setText(e.quantity());
    if (barcode_->text() != e.barcode()) {
        // The engine's own text must not come back to it as typing, where its first letter could
        // start a command.
        mirroring_ = true;
        barcode_->setText(e.barcode());
        mirroring_ = false;
    }
}

bool FastSaleScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true swallows the key, so the line edit never sees Enter or F1 to F11; anything
    // else, F12 included, goes on as usual.
    if (watched == barcode_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            desk_.engine().enter();
            return true;
        }
        if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F11) {
            // The Qt codes of the function keys are consecutive: F1 gives 1 and F8 gives 8.
            desk_.functionKey(key->key() - Qt::Key_F1 + 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace checkout
