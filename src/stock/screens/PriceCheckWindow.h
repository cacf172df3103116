#pragma once
// "Fiyat Sor": the name and selling price of the product scanned into
// "Barkodu", the blinking hint "Barkodu Okutunuz" above the entry, "Kapat"
// (also Escape, and the picture beside it). Opened beside the sales screen,
// a small window: when it closes or lets go of the keyboard the screen's
// barcode field takes it back.

#include "stock/PriceCheckDesk.h"

#include "ui/screens/SmallWindow.h"

class QLabel;
class QLineEdit;

namespace stock {

class PriceCheckWindow : public ui::SmallWindow {
    Q_OBJECT
public:
    explicit PriceCheckWindow(PriceCheckDesk& desk, QWidget* parent = nullptr);

    PriceCheckDesk& desk() { return desk_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void redraw();
    void focusBarcode();

    PriceCheckDesk& desk_;
    QLabel* name_ = nullptr;
    QLabel* price_ = nullptr;
    QLineEdit* barcode_ = nullptr;
};

} // namespace stock
