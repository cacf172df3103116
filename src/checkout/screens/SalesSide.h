#pragma once
// The main sales screen's side column: the big total on white, the lines and
// VAT totals, the product last looked up with the scale's weight and what it
// costs, and the settings line entry reads (price level, mode, the scale's
// decimals, the change selector, the receipt print switch).

#include <QList>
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
    // The selectors no panel of the back office may cover: the price level,
    // the mode and the scale's decimals, with their captions.
    QList<QWidget*> selectors() const;
    // The settings rows below them (the change selector, the print switch):
    // below these the side column is free.
    QList<QWidget*> lowerSettings() const;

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
    QLabel* priceLevelCaption_ = nullptr;
    QLabel* priceLevel_ = nullptr;   // Label23
    QList<QWidget*> levelKeys_;      // "1", "2"
    QLabel* decimalsCaption_ = nullptr;
    QLabel* modeCaption_ = nullptr;
    QComboBox* mode_ = nullptr;      // ComboBox1
    QToolButton* supervisorPicture_ = nullptr;
    QComboBox* decimals_ = nullptr;  // ComboBox3
    QComboBox* change_ = nullptr;    // ComboBox2: "paraustu hesapla" / "hesaplama"
    QLabel* printSwitch_ = nullptr;  // Label28: "basılsın" / "basılmasın"
    QList<QWidget*> lower_;          // the change selector's and the print switch's rows
};

} // namespace checkout
