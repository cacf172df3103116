#pragma once
// "Fiyat Sor": the name and selling price of the product scanned into
// "Barkodu", the blinking hint "Barkodu Okutunuz" above the entry, "Kapat"
// (also Escape, and the picture beside it). Opened beside the sales screen;
// focusLost() when it closes or lets go of the focus, so the screen's barcode
// field takes it back.

#include "stock/PriceCheckDesk.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace stock {

class PriceCheckWindow : public QWidget {
    Q_OBJECT
public:
    PriceCheckWindow(fb::Connection& connection, ui::Prompter& prompter, QWidget* parent = nullptr);

    PriceCheckDesk& desk() { return desk_; }

Q_SIGNALS:
    void focusLost();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void redraw();
    void focusBarcode();

    PriceCheckDesk desk_;
    QLabel* name_ = nullptr;
    QLabel* price_ = nullptr;
    QLineEdit* barcode_ = nullptr;
};

} // namespace stock
