/*
 * Builds both widgets once, in their constructors; after that only the totals band changes, when
 * redraw() reads the desk again. The command bar keeps no sale state of its own: its buttons call
 * the desk, the desk's line engine or the screen kit at the moment they are pressed. They hold
 * desk and kit by reference, so both must outlive the bar. The rows are built from top to bottom,
 * and the first two also fill the lists of keys that quantityKeys() and closingKeys() hand out.
 */
#include "checkout/screens/SalesCommandBar.h"

#include "checkout/LineEngine.h"
#include "checkout/SalesDesk.h"
#include "checkout/screens/SalesScreenKit.h"
#include "checkout/screens/SalesWindow.h"
#include "ui/Windows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace checkout {

// The band starts hidden and its four value labels get their figures from redraw(), so it stays
// out of sight until a redraw() finds it offered. The kit is kept by reference and read again on
// each redraw().
SalesTotalsBand::SalesTotalsBand(const SalesScreenKit& kit, QWidget* parent) : QFrame(parent), kit_(kit)
{
    // The supervisor's totals band: the current cash-book row.
    setObjectName(QStringLiteral("totalsBand"));
    setStyleSheet(QStringLiteral("QFrame#totalsBand { background-color: #fff6d5; border: 1px solid #b36b00; "
                                        "border-radius: 4px; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(8);
    // The field is a reference to the member pointer, so one call builds a label and also stores
    // it where redraw() finds it.
    auto add = [&](const QString& text, QLabel*& field) {
        row->addWidget(captionLabel(text, this));
        field = valueLabel(this, 13);
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        field->setMinimumWidth(130);
        row->addWidget(field);
        row->addSpacing(14);
    };
    add(QStringLiteral("Kasa Toplamı"), total_);
    add(QStringLiteral("Kar"), profit_);
    add(QStringLiteral("Tahsilat top"), collections_);
    add(QStringLiteral("Ödeme Topl"), payments_);
    row->addStretch(1);
    hide();
}

void SalesTotalsBand::redraw()
{
    const SalesDesk& desk = kit_.desk;
    setVisible(desk.offered().totalsBand);
    // When the band is not offered the figures are not asked for; the hidden labels keep their
    // last texts.
    if (!desk.offered().totalsBand)
        return;
    total_->setText(desk.bandTotalText());
    profit_->setText(desk.bandProfitText());
    collections_->setText(desk.bandCollectionsText());
    payments_->setText(desk.bandPaymentsText());
}

SalesCommandBar::SalesCommandBar(const SalesScreenKit& kit, QWidget* parent) : QWidget(parent)
{
    SalesDesk& desk = kit.desk;
    auto* box = this;
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(5);

    // Quantity for the next line.
    auto* quantities = new QHBoxLayout;
    quantities->setSpacing(4);
    for (int n = 2; n <= 15; ++n) {
        // n is captured by value, because the loop variable is gone by the time the key is
        // pressed. The desk is captured through a reference, which stays bound to the desk itself
        // after the constructor returns.
        QPushButton* b = kit.button(box, QString::number(n), [&desk, n] { desk.engine().quantityKey(n); });
        b->setObjectName(QStringLiteral("quantity") + QString::number(n));
        b->setMinimumWidth(46);
        b->setFont(sizedFont(b->font(), 13, true));
        quantities->addWidget(b, 1);
        quantityKeys_ << b;
    }
    // The two wide keys join the same list behind the fourteen number keys, 16 entries in all.
    // Spare width is shared by stretch: 1 part for each number, 3 for this key and 2 for the next.
    quantityKeys_ << kit.button(box, QStringLiteral(" Tıklayın Adet Girin"), [&desk] { desk.engine().askQuantity(); });
    quantities->addWidget(quantityKeys_.last(), 3);
    quantityKeys_ << kit.button(box, QStringLiteral("+&Adedi"), [&desk] { desk.engine().plusQuantity(); });
    quantities->addWidget(quantityKeys_.last(), 2);
    rows->addLayout(quantities);

    // The keys of a receipt: each closing button puts its key into the barcode field.
    auto* keys = new QGridLayout;
    keys->setHorizontalSpacing(5);
    keys->setVerticalSpacing(5);
    auto closing = [&](const QString& text, int key, int row, int column) {
        QPushButton* b = kit.keyButton(box, text, key, QString(), [&desk] { desk.hidePanel(Panel::Sales); });
        keys->addWidget(b, row, column);
        // Only the top row counts as closing keys that must stay uncovered; a button placed in row
        // 1 by this helper is left out of the list.
        if (row == 0)
            closingKeys_ << b;
        return b;
    };
    closing(QStringLiteral("Peşin Satış     (F8)"), Qt::Key_F8, 0, 0);
    closing(QStringLiteral("Kredi Kartlı Satış (F7)"), Qt::Key_F7, 0, 1);
    closing(QStringLiteral("Veresiye Satis   (F6)"), Qt::Key_F6, 0, 2);
    closing(QStringLiteral("Hızlısatış Ekranı  (F2)"), Qt::Key_F2, 0, 3)
        ->setToolTip(QStringLiteral("bu müşterinizi bekletip yeni bir satış ektanı açabilirsiniz"));
    closing(QStringLiteral("Karısık Tahsilat"), Qt::Key_F11, 0, 4);
    closing(QStringLiteral("Gramla Ürün Sat (G)"), Qt::Key_F11, 1, 0);
    // These two send their letter along with the key code, and pass no action that hides the sales
    // panel.
    keys->addWidget(kit.keyButton(box, QStringLiteral("Tanımsız Ürün       (T)"), Qt::Key_T, QStringLiteral("T")), 1, 1);
    keys->addWidget(kit.keyButton(box, QStringLiteral("Fiyatla Ürün Sat (F)"), Qt::Key_F, QStringLiteral("F")), 1, 2);
    keys->addWidget(kit.button(box, QStringLiteral("iskonto Yap"), [&desk] { desk.askDiscount(); }), 1, 3);
    keys->addWidget(kit.button(box, QStringLiteral("Depozito Al"), [&desk] { desk.depositRefund(); },
                              QStringLiteral("Depozitolu ürünlere ödenen parayı  kasadan düşer")),
                    1, 4);
    for (int c = 0; c < 5; ++c)
        keys->setColumnStretch(c, 1);
    rows->addLayout(keys);

    // The panels.
    auto* panels = new QHBoxLayout;
    panels->setSpacing(5);
    // The panel is captured by value, so each button keeps its own target after this helper is
    // gone.
    auto open = [&](const QString& text, Panel p, const QString& hint = {}) {
        panels->addWidget(kit.button(box, text, [&desk, p] { desk.showPanel(p); }, hint), 1);
    };
    open(QStringLiteral("Satışları İncele"), Panel::Reports);
    {
        QPushButton* cash = kit.button(box, QStringLiteral("Kasa İşlemleri"), [&desk, &kit] {
            // The cash book opens only if the carry-forward returns true; otherwise the press ends
            // here.
            if (desk.carryCashForward())
                kit.open(ui::window::CashBook);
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
}

} // namespace checkout
