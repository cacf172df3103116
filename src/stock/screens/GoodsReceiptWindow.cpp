/*
 * Shows the product a goods receipt desk is working on and passes the user's barcode and button
 * presses to that desk. The window decides nothing about stock itself: an entered barcode or a
 * command goes to the desk, which answers with productChanged(), upon which the labels are filled
 * again, and with focusRequested(), which moves the cursor. The desk is not owned and is used by
 * reference, so it must outlive the window. Its start() runs when the window is shown, not when it
 * is built.
 */
#include "stock/screens/GoodsReceiptWindow.h"

#include "core/Numbers.h"
#include "ui/screens/BlinkingHint.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace stock {

namespace {

// Makes a framed, read-only value box whose text can still be marked with the mouse and copied.
// The parent owns it; the object name makes it findable from outside.
QLabel* shown(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(280);
    l->setMinimumHeight(28);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

GoodsReceiptWindow::GoodsReceiptWindow(GoodsReceiptDesk& desk, QWidget* parent)
    : ui::SmallWindow(parent)
    , desk_(desk)
{
    setWindowTitle(QStringLiteral("STOK MAL GİR  (Kilo ile satılan ürünleri gram olarak girin)"));
    // Comes before the connections and the first redraw(), because both redraw() and focusTo() use
    // widgets that are created in build().
    build();
    connect(&desk_, &GoodsReceiptDesk::productChanged, this, &GoodsReceiptWindow::redraw);
    connect(&desk_, &GoodsReceiptDesk::focusRequested, this, &GoodsReceiptWindow::focusTo);
    redraw();
}

void GoodsReceiptWindow::build()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    root->setSpacing(10);

    auto* fields = new QFrame(this);
    fields->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(fields);
    grid->setHorizontalSpacing(12);
    barcodeShown_ = shown(QStringLiteral("urunBarkodu"), fields);
    name_ = shown(QStringLiteral("urunAdi"), fields);
    stock_ = shown(QStringLiteral("stokMevcutu"), fields);
    buyPrice_ = shown(QStringLiteral("alisFiyati"), fields);
    stock_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    buyPrice_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The place in this list is the grid row: "Stok Mevcutu" has index 2 and lands in row 2,
    // caption in column 0 and value in column 1. A further field needs an entry here and a line in
    // redraw().
    const QList<QPair<QString, QLabel*>> rows = {
        {QStringLiteral("Ürün Barkodu"), barcodeShown_},
        {QStringLiteral("Ürün Adı"), name_},
        {QStringLiteral("Stok Mevcutu"), stock_},
        {QStringLiteral("Alış Fiyatı"), buyPrice_},
    };
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(new QLabel(rows[i].first, fields), i, 0);
        grid->addWidget(rows[i].second, i, 1);
    }
    root->addWidget(fields);

    auto* currentCaption = new QLabel(QStringLiteral("şu an işlem yapılan ürün"), this);
    current_ = shown(QStringLiteral("islemYapilanUrun"), this);
    QFont big = current_->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    current_->setFont(big);
    root->addWidget(currentCaption);
    root->addWidget(current_);

    auto* hint = new ui::BlinkingHint(QStringLiteral("Adet girmek istediginiz malın Barkodunu  Okutunuz"), this);
    hint->setObjectName(QStringLiteral("ipucu"));
    root->addWidget(hint);

    barcode_ = new QLineEdit(this);
    barcode_->setObjectName(QStringLiteral("barkod"));
    barcode_->setMaxLength(GoodsReceiptDesk::kBarcodeWidth);
    barcode_->setMinimumHeight(34);
    QFont f = barcode_->font();
    f.setPointSize(f.pointSize() + 4);
    barcode_->setFont(f);
    root->addWidget(barcode_);
    // Enter hands over the text as it stands and leaves it in the field; it is emptied only when
    // focusTo() is called for the barcode.
    connect(barcode_, &QLineEdit::returnPressed, this, [this] { desk_.barcodeEntered(barcode_->text()); });

    auto* commands = new QHBoxLayout;
    receive_ = new QPushButton(QStringLiteral("Adet gram &Gir"), this);
    receive_->setObjectName(QStringLiteral("adetGramGir"));
    shrink_ = new QPushButton(QStringLiteral("Fire Gir"), this);
    shrink_->setObjectName(QStringLiteral("fireGir"));
    zero_ = new QPushButton(QStringLiteral("Stok &Sıfırla"), this);
    zero_->setObjectName(QStringLiteral("stokSifirla"));
    search_ = new QPushButton(QStringLiteral("Ürün&Ara"), this);
    search_->setObjectName(QStringLiteral("urunAra"));
    close_ = new QPushButton(QStringLiteral("Kapat"), this);
    close_->setObjectName(QStringLiteral("kapat"));
    // With autoDefault a focused button is pressed by Enter too, not only by the space bar, so the
    // window can be worked without a mouse.
    for (QPushButton* b : {receive_, shrink_, zero_, search_, close_}) {
        b->setAutoDefault(true);
        b->setMinimumHeight(36);
    }
    for (QPushButton* b : {receive_, shrink_, zero_, search_})
        commands->addWidget(b);
    commands->addStretch();
    commands->addWidget(close_);
    root->addLayout(commands);
    // The four commands go straight to the desk without passing anything along; they act on what
    // the desk itself holds, not on the text in the barcode field.
    connect(receive_, &QPushButton::clicked, &desk_, &GoodsReceiptDesk::receive);
    connect(shrink_, &QPushButton::clicked, &desk_, &GoodsReceiptDesk::shrink);
    connect(zero_, &QPushButton::clicked, &desk_, &GoodsReceiptDesk::zero);
    connect(search_, &QPushButton::clicked, &desk_, &GoodsReceiptDesk::search);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    // Escape takes the same way out as "Kapat", through close(), so a close event handler sees
    // both.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    // "Fire Gir" has no letter of its own: F from anywhere in the window.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F), this), &QShortcut::activated, shrink_, &QPushButton::click);
    // The tooltip names the key because the caption has no underlined letter to show it.
    shrink_->setToolTip(QStringLiteral("Alt+F"));

    resize(620, 460);
}

// Without a product the boxes are emptied, so that no value of an earlier one stays visible. The
// name is written twice, into the field list and into the large line below it.
void GoodsReceiptWindow::redraw()
{
    const auto& p = desk_.product();
    const core::Numbers& n = core::Numbers::instance();
    barcodeShown_->setText(p ? p->barcode : QString());
    name_->setText(p ? p->name : QString());
    current_->setText(p ? p->name : QString());
    // Written without the kind of sale, so a weighed product shows its grams as a bare number, in
    // line with the window title asking for grams.
    stock_->setText(p ? n.general(p->stock) : QString());
    buyPrice_->setText(p ? n.money(p->buyPrice) : QString());
}

void GoodsReceiptWindow::focusTo(GoodsReceiptDesk::Focus where)
{
    switch (where) {
    case GoodsReceiptDesk::Focus::Barcode:
        // The old code is removed together with the focus change; otherwise the next scan would be
        // appended to it. The search case leaves the text alone.
        barcode_->clear();
        barcode_->setFocus(Qt::OtherFocusReason);
        break;
    case GoodsReceiptDesk::Focus::Search: search_->setFocus(Qt::OtherFocusReason); break;
    }
}

void GoodsReceiptWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show event comes from the window system, for example when a minimised window
    // is restored. It is skipped so that the desk is not started again and a half-typed barcode is
    // not lost.
    if (!event->spontaneous()) {
        desk_.start();
        // Follows start() so that the window opens with an empty barcode field holding the cursor,
        // wherever the focus was before.
        focusTo(GoodsReceiptDesk::Focus::Barcode);
    }
}

} // namespace stock
