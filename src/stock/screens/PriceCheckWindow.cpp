/*
 * Passes a barcode from the entry field to the desk and shows the name and price the desk then
 * holds. The window looks up nothing itself: Enter calls barcodeEntered(), the desk's changed
 * signal leads to redraw(), and its focusBarcode signal empties the field for the next code.
 * Showing the window starts the desk, so its signals are connected in the constructor, before that
 * can happen.
 */
#include "stock/screens/PriceCheckWindow.h"

#include "ui/screens/BlinkingHint.h"
#include "stock/screens/PictureButton.h"
#include "ui/screens/Look.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace stock {

PriceCheckWindow::PriceCheckWindow(PriceCheckDesk& desk, QWidget* parent)
    : ui::SmallWindow(parent)
    , desk_(desk)
{
    setWindowTitle(QStringLiteral("Fiyat Sor"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(18, 14, 18, 14);
    root->setSpacing(10);

    // What was scanned, readable from a step away.
    auto* shown = new QGridLayout;
    shown->setHorizontalSpacing(14);
    shown->setVerticalSpacing(10);
    // Adds one caption and value pair to the grid. The type size also sets the height, so 28
    // points gives a panel at least 56 pixels high.
    auto display = [&](const QString& caption, const char* name, int row, int size) {
        auto* c = new QLabel(caption, this);
        c->setProperty("role", QStringLiteral("caption"));
        auto* v = new QLabel(this);
        v->setObjectName(QString::fromLatin1(name));
        v->setFrameShape(QFrame::StyledPanel);
        v->setMinimumHeight(size * 2);
        QFont f = v->font();
        f.setPointSize(size);
        f.setBold(true);
        v->setFont(f);
        shown->addWidget(c, row, 0);
        shown->addWidget(v, row, 1);
        return v;
    };
    name_ = display(QStringLiteral("Ürün Adı"), "urunAdi", 0, 18);
    price_ = display(QStringLiteral("Satış Fiyatı"), "satisFiyati", 1, 28);
    price_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown->setColumnStretch(1, 1);
    root->addLayout(shown);

    root->addWidget(new ui::BlinkingHint(QStringLiteral("Barkodu Okutunuz"), this));
    auto* entry = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Barkodu"), this);
    barcode_ = new QLineEdit(this);
    barcode_->setObjectName(QStringLiteral("barkodu"));
    barcode_->setMaxLength(PriceCheckDesk::kBarcodeWidth);
    barcode_->setMinimumHeight(36);
    QFont f = barcode_->font();
    f.setPointSize(f.pointSize() + 4);
    barcode_->setFont(f);
    caption->setBuddy(barcode_);
    entry->addWidget(caption);
    entry->addWidget(barcode_, 1);
    root->addLayout(entry);
    // A scanner that ends its code with Enter takes the same path as a typed code. The text is
    // passed on as it stands and may be empty.
    connect(barcode_, &QLineEdit::returnPressed, this, [this] { desk_.barcodeEntered(barcode_->text()); });

    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    QToolButton* picture = closePicture(this);
    auto* close = new QPushButton(QStringLiteral("&Kapat"), this);
    close->setObjectName(QStringLiteral("kapat"));
    close->setMinimumHeight(36);
    close->setAutoDefault(true);
    commands->addWidget(picture);
    commands->addWidget(close);
    root->addLayout(commands);
    connect(picture, &QToolButton::clicked, this, &QWidget::close);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    connect(&desk_, &PriceCheckDesk::changed, this, &PriceCheckWindow::redraw);
    connect(&desk_, &PriceCheckDesk::focusBarcode, this, &PriceCheckWindow::focusBarcode);
    resize(640, 320);
}

// Both texts come from the desk each time, so no value of an earlier product stays beside a new
// one.
void PriceCheckWindow::redraw()
{
    name_->setText(desk_.name());
    price_->setText(desk_.price());
}

void PriceCheckWindow::focusBarcode()
{
    // Without this the next scan would be added to the old text, two 13-digit codes running
    // together into one.
    barcode_->clear();
    barcode_->setFocus(Qt::OtherFocusReason);
}

void PriceCheckWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only a show made by the program starts the desk; a restore by the window system keeps what
    // is displayed.
    if (!event->spontaneous())
        desk_.start();
}

} // namespace stock
