/*
 * Lays out one row along the top of the sales screen, with the date, time, cashier and receipt
 * number on the left and the command buttons on the right. The buttons call the desk or open a
 * window through the kit. The values are empty until redraw() copies them from the desk. No timer
 * or signal here does that, so the owner must call redraw() when the time or another text has
 * changed.
 */
#include "checkout/screens/SalesTopBar.h"

#include "checkout/SalesDesk.h"
#include "checkout/screens/SalesScreenKit.h"
#include "checkout/screens/SalesWindow.h"
#include "ui/Windows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace checkout {

// The kit is kept by reference, the price check's lambda holds it too, and the others hold its
// desk. Both must outlive the bar.
SalesTopBar::SalesTopBar(const SalesScreenKit& kit, QWidget* parent) : QWidget(parent), kit_(kit)
{
    SalesDesk& desk = kit.desk;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    // One height for the labels and the receipt number's line edit, which would otherwise differ
    // as widgets of two kinds.
    const int high = 38;
    row->addWidget(captionLabel(QStringLiteral("İşlem Tarihi"), this));
    date_ = valueLabel(this);
    date_->setObjectName(QStringLiteral("Label8"));
    date_->setMinimumWidth(120);
    date_->setFixedHeight(high);
    row->addWidget(date_);
    time_ = valueLabel(this);
    time_->setObjectName(QStringLiteral("Label7"));
    time_->setMinimumWidth(96);
    time_->setFixedHeight(high);
    row->addWidget(time_);
    row->addSpacing(16);

    row->addWidget(captionLabel(QStringLiteral("Kullanıcı Adı"), this));
    cashier_ = valueLabel(this);
    cashier_->setMinimumWidth(140);
    cashier_->setFixedHeight(high);
    row->addWidget(cashier_);
    row->addSpacing(16);

    row->addWidget(captionLabel(QStringLiteral("Fis Numarasi"), this));
    receiptNo_ = readOnlyField(this, 13, 110);
    receiptNo_->setObjectName(QStringLiteral("Edt_FisNum"));
    receiptNo_->setFixedHeight(high);
    row->addWidget(receiptNo_);
    row->addStretch(1);

    // The price check beside the screen, by name.
    QPushButton* priceCheck = kit.button(this, QStringLiteral("Fiyat Gör"),
                                         [&kit] { kit.open(ui::window::PriceCheck); },
                                         QStringLiteral("Okutulan ürünün fiyatını gösterir"));
    priceCheck->setObjectName(ui::window::PriceCheck);
    // Its picture small, beside it: the bar holds the clock, the cashier and the receipt number too.
    QToolButton* pricePicture = kit.picture(this, QStringLiteral("Fiyat Gör"), QStringLiteral("₺"),
                                            QColor(0x1f, 0x6f, 0x3a), [priceCheck] { priceCheck->click(); });
    // The picture does not open the window itself but clicks the text button, so the command is
    // written once. Its click therefore passes through guarded twice, one call inside the other,
    // and guarded must bear that. The suffix keeps the two object names apart.
    pricePicture->setObjectName(ui::window::PriceCheck + QStringLiteral("-picture"));
    pricePicture->setText(QString()); // the tool tip names it
    // These lines take back what kit.picture() sets for a large tile: the text under the icon, the
    // 40 pixel icon and the width of at least 120.
    pricePicture->setToolButtonStyle(Qt::ToolButtonIconOnly);
    pricePicture->setIconSize(QSize(30, 30));
    pricePicture->setMinimumWidth(0);
    row->addWidget(pricePicture);
    row->addWidget(priceCheck);
    row->addWidget(kit.button(this, QStringLiteral("Yedekle"), [&desk] { desk.backup(); }));
    row->addWidget(kit.button(this, QStringLiteral("Raf etiketi"), [&desk] { desk.shelfLabels(); }));
    windowSize_ = kit.button(this, QStringLiteral("Tamekran"), [&desk] { desk.toggleWindowSize(); });
    // redraw() replaces the caption with the desk's, so a minimum width keeps the bar from
    // shifting between a short and a long one.
    windowSize_->setMinimumWidth(110);
    row->addWidget(windowSize_);
    QPushButton* close = kit.button(this, QStringLiteral("KAPAT  "), [&desk] { desk.leave(); });
    close->setStyleSheet(QStringLiteral("QPushButton { color: white; background-color: #b02020; font-weight: bold; "
                                        "padding: 4px 14px; }"));
    row->addWidget(close);
}

void SalesTopBar::redraw()
{
    const SalesDesk& desk = kit_.desk;
    date_->setText(desk.workingDateText());
    time_->setText(desk.timeText());
    cashier_->setText(desk.cashierText());
    receiptNo_->setText(desk.receiptNumberText());
    windowSize_->setText(desk.windowSizeCaption());
}

} // namespace checkout
