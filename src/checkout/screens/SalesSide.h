#pragma once
// The main sales screen's side column: the big total on white, the lines and
// VAT totals, the product last looked up with the scale's weight and what it
// costs, and the settings line entry reads (price level, mode, the scale's
// decimals, the change selector, the receipt print switch).

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QToolButton;

namespace checkout {

struct SalesScreenKit;

class SalesSide : public QWidget {
    Q_OBJECT
public:
    SalesSide(const SalesScreenKit& kit, QWidget* parent);

    QLabel* total() const { return total_; }
    QFrame* totalBox() const { return totalBox_; }

    void redraw();
    void redrawTotals();
    void redrawDevices();

private:
    const SalesScreenKit& kit_;
    QFrame* totalBox_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* lines_ = nullptr;
    QLabel* vat_ = nullptr;
    QLabel* productName_ = nullptr;
    QLabel* productBarcode_ = nullptr;
    QLabel* productStock_ = nullptr;
    QLabel* productPrice_ = nullptr;
    QLabel* weight_ = nullptr;       // Label56: the scale's weight, "prtkpl"
    QLabel* preview_ = nullptr;      // Label40: weight × unit price
    QLabel* priceLevel_ = nullptr;   // Label23
    QLabel* modeCaption_ = nullptr;
    QComboBox* mode_ = nullptr;      // ComboBox1
    QToolButton* supervisorPicture_ = nullptr;
    QComboBox* decimals_ = nullptr;  // ComboBox3
    QComboBox* change_ = nullptr;    // ComboBox2: "paraustu hesapla" / "hesaplama"
    QLabel* printSwitch_ = nullptr;  // Label28: "basılsın" / "basılmasın"
};

} // namespace checkout
