/*
 * Builds the side column once and afterwards only refills it. The constructor lays out the total,
 * the sums, the product and the settings, and ties the controls to commands of the desk. The
 * redraw methods then copy the desk's texts into the widgets. redraw() ends with redrawDevices()
 * but leaves the totals alone, so a caller that wants the whole column fresh must call
 * redrawTotals() as well. The column keeps no values of its own; the desk holds them.
 */
#include "checkout/screens/SalesSide.h"

#include "checkout/LineEngine.h"
#include "checkout/SalesDesk.h"
#include "checkout/screens/SalesScreenKit.h"
#include "checkout/screens/SalesWindow.h"
#include "checkout/SerialDevices.h"
#include "ui/screens/Look.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace checkout {

// The kit is kept by reference and the lambdas hold its desk by reference, so both must outlive
// this widget. The value labels are still empty when the constructor ends.
SalesSide::SalesSide(const SalesScreenKit& kit, QWidget* parent) : QWidget(parent), kit_(kit)
{
    SalesDesk& desk = kit.desk;
    auto* side = this;
    side->setMinimumWidth(430);
    side->setMaximumWidth(620);
    auto* col = new QVBoxLayout(side);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);

    // The total, big and bold, on white: what the customer pays.
    auto* totalBox = totalBox_ = new QFrame(side);
    totalBox->setObjectName(QStringLiteral("totalBox"));
    // The rule names the frame by its object name because QLabel is itself a QFrame: a plain
    // QFrame rule would draw the border round the caption and the total as well. The name set
    // above and the one in the rule must stay the same.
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
    lines_ = valueLabel(side, 12);
    // A long text then grows downwards and does not push the column wider.
    lines_->setWordWrap(true);
    sums->addWidget(lines_, 0, 1);
    sums->addWidget(captionLabel(QStringLiteral("Toplam Kdv"), side), 1, 0);
    vat_ = valueLabel(side, 12);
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
    // Takes the label pointer by reference and sets the member named in the call, so productName_
    // and the three after it are made here: caption in column 0, value in column 1.
    auto addRow = [&](const QString& text, QLabel*& field, int row) {
        pg->addWidget(captionLabel(text, product), row, 0);
        field = valueLabel(product, 12);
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
        // addRow() has put the price alone in row 3, column 1. It leaves the grid here and comes
        // back to the same cell inside priceRow, together with the weight and the preview.
        // removeWidget() only ends the layout's hold on it; the label stays a child of product.
        pg->removeWidget(productPrice_);
        // Only the price has a stretch, so it takes the spare width, while the weight and the
        // preview keep their minimum of 80 and 72 pixels.
        priceRow->addWidget(productPrice_, 1);
        weight_ = valueLabel(product, 12);
        weight_->setObjectName(QStringLiteral("Label56"));
        weight_->setToolTip(QStringLiteral("Teraziden okunan ağırlık"));
        weight_->setMinimumWidth(80);
        weight_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        priceRow->addWidget(weight_);
        preview_ = valueLabel(product, 12);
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
    priceLevelCaption_ = captionLabel(QStringLiteral("Geçerli Fiyat"), side);
    settings->addWidget(priceLevelCaption_, 0, 0);
    priceLevel_ = valueLabel(side, 14);
    priceLevel_->setObjectName(QStringLiteral("Label23"));
    priceLevel_->setAlignment(Qt::AlignCenter);
    priceLevel_->setFixedWidth(44);
    auto* levels = new QHBoxLayout;
    levels->setSpacing(6);
    levels->addWidget(priceLevel_);
    for (const QString& level : {QStringLiteral("1"), QStringLiteral("2")}) {
        // level is captured by value, as the loop's variable is gone by the time of a click. For
        // "2" the button calls setPriceLevel("2") and is named "priceLevel2".
        QPushButton* b = kit.button(side, level, [&desk, level] { desk.setPriceLevel(level); });
        b->setObjectName(QStringLiteral("priceLevel") + level);
        b->setFixedWidth(52);
        levels->addWidget(b);
        levelKeys_ << b;
    }
    levels->addStretch(1);
    settings->addLayout(levels, 0, 1);

    modeCaption_ = captionLabel(QStringLiteral("İşlem Şeklini  Degiştirin"), side);
    settings->addWidget(modeCaption_, 1, 0);
    auto* modeRow = new QHBoxLayout;
    modeRow->setSpacing(6);
    mode_ = new QComboBox(side);
    mode_->setObjectName(QStringLiteral("ComboBox1"));
    mode_->addItems({QStringLiteral("giris"), QStringLiteral("satis")});
    mode_->setFocusPolicy(Qt::NoFocus);
    mode_->setMinimumWidth(110);
    // textActivated comes only from a choice of the user, so setCurrentText() in redraw() does not
    // return here as a command. The inner lambda holds m by reference, so guarded has to run it
    // before returning and must not put it off.
    connect(mode_, &QComboBox::textActivated, this, [this, &desk](const QString& m) { kit_.guarded([&] { desk.setMode(m); }); });
    modeRow->addWidget(mode_);
    supervisorPicture_ = new QToolButton(side);
    supervisorPicture_->setIcon(ui::tileIcon(QStringLiteral("★"), QColor(0xb3, 0x6b, 0x00), 64));
    supervisorPicture_->setIconSize(QSize(28, 28));
    supervisorPicture_->setToolTip(QStringLiteral("karınızı tahsilat toplamını görünür yapar"));
    supervisorPicture_->setFocusPolicy(Qt::NoFocus);
    // This button is not made by the kit, so the focus policy and the guard that kit.picture()
    // would give are set by hand.
    connect(supervisorPicture_, &QToolButton::clicked, this, [this, &desk] { kit_.guarded([&desk] { desk.supervisorOn(); }); });
    modeRow->addWidget(supervisorPicture_);
    modeRow->addStretch(1);
    settings->addLayout(modeRow, 1, 1);

    decimalsCaption_ = captionLabel(QStringLiteral("Terazi nokta yeri"), side);
    settings->addWidget(decimalsCaption_, 2, 0);
    decimals_ = new QComboBox(side);
    decimals_->setObjectName(QStringLiteral("ComboBox3"));
    decimals_->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    decimals_->setFocusPolicy(Qt::NoFocus);
    decimals_->setFixedWidth(60);
    connect(decimals_, &QComboBox::textActivated, this,
            [this, &desk](const QString& d) { kit_.guarded([&] { desk.setScaleDecimals(d); }); });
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
            [this, &desk](const QString& c) { kit_.guarded([&] { desk.setChangeSelector(c); }); });
    auto* changeRow = new QHBoxLayout;
    changeRow->setSpacing(6);
    changeRow->addWidget(change_);
    // The new button is appended after change_, and the next line finds it again as lower_.last().
    // Nothing else may be appended between the two, or the row would get another widget.
    lower_ << change_ << kit.button(side, QStringLiteral(" Alınanan Parayı Girin"), [&desk] { desk.freeAmount(); });
    changeRow->addWidget(lower_.last());
    changeRow->addStretch(1);
    // One row high and two columns wide, so that the box and its button are not squeezed into the
    // column of values.
    settings->addLayout(changeRow, 3, 0, 1, 2);

    // The receipt print switch and the button that turns it over.
    auto* printRow = new QHBoxLayout;
    printRow->setSpacing(6);
    printSwitch_ = valueLabel(side, 12);
    printSwitch_->setObjectName(QStringLiteral("Label28"));
    printSwitch_->setMinimumWidth(96);
    printRow->addWidget(printSwitch_);
    QPushButton* print = kit.button(side, QStringLiteral("&Pos yazıcıdan fiş almak için tıklayın"),
                                    [&desk] { desk.printButton(); },
                                    QStringLiteral("pos  yazıcıdan mali degeri olmayan bilgi fişi basmak için ÜZERİNE "
                                                   "tıklayın basılmasın yazısı basılsın olarak değişecektir"));
    print->setObjectName(QStringLiteral("printSwitch"));
    // With these two, lowerSettings() hands out four widgets: the change selector, its button, the
    // print label and the print button.
    lower_ << printSwitch_ << print;
    printRow->addWidget(print);
    printRow->addStretch(1);
    settings->addLayout(printRow, 4, 0, 1, 2);

    settings->setColumnStretch(1, 1);
    col->addLayout(settings);
    // Takes up the spare height, so the rows above stay together at the top.
    col->addStretch(1);
}

QList<QWidget*> SalesSide::selectors() const
{
    // With the two level buttons added below, the list has nine widgets. Three of them, the mode
    // box, its caption and the star picture, are also shown and hidden by redraw(), so a caller
    // that changes their visibility has it set again there.
    QList<QWidget*> out{priceLevelCaption_, priceLevel_, modeCaption_, mode_, supervisorPicture_, decimalsCaption_, decimals_};
    out += levelKeys_;
    return out;
}

QList<QWidget*> SalesSide::lowerSettings() const
{
    return lower_;
}

void SalesSide::redraw()
{
    const SalesDesk& desk = kit_.desk;
    priceLevel_->setText(desk.priceLevel());
    // On a box that cannot be edited, setCurrentText() picks the item with that text and changes
    // nothing when there is none. The desk's texts for the mode, the decimals and the change
    // selector must therefore match the items added in the constructor.
    mode_->setCurrentText(desk.mode());
    decimals_->setCurrentText(desk.scaleDecimals());
    change_->setCurrentText(desk.changeSelector());
    printSwitch_->setText(desk.printSwitchText());
    const ProductPanel& p = desk.engine().productPanel();
    productName_->setText(p.name);
    productBarcode_->setText(p.barcode);
    productStock_->setText(p.stock);
    productPrice_->setText(p.price);
    const Offered& o = desk.offered();
    // These three follow one flag and must change together; otherwise a caption or the star would
    // stand there without its box.
    mode_->setVisible(o.modeSelector);
    modeCaption_->setVisible(o.modeSelector);
    supervisorPicture_->setVisible(o.modeSelector);
    redrawDevices();
}

// Reads only the line engine, so it can run after a change of the lines without touching the
// selectors or the product.
void SalesSide::redrawTotals()
{
    const LineEngine& e = kit_.desk.engine();
    total_->setText(e.totalText());
    lines_->setText(e.linesText());
    vat_->setText(e.vatText());
}

// Reads only the serial devices, so a new weight needs no more than this call. It fills two labels
// in the product's price row.
void SalesSide::redrawDevices()
{
    const SerialDevices& d = kit_.desk.devices();
    weight_->setText(d.weightText());
    preview_->setText(d.previewText());
}

} // namespace checkout
