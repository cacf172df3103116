#pragma once
// "STOK MAL GİR  (Kilo ile satılan ürünleri gram olarak girin)": the current
// product's barcode, name, stock and buying price, the barcode field with the
// blinking hint above it, and the commands "Adet gram &Gir", "Fire Gir",
// "Stok &Sıfırla", "Ürün&Ara" and "Kapat" (also Escape). Opened beside the
// sales screen, a small window: when it closes or lets go of the keyboard the
// screen's barcode field takes it back.

#include "stock/GoodsReceiptDesk.h"

#include "ui/screens/SmallWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace stock {

class GoodsReceiptWindow : public ui::SmallWindow {
    Q_OBJECT
public:
    explicit GoodsReceiptWindow(GoodsReceiptDesk& desk, QWidget* parent = nullptr);

    GoodsReceiptDesk& desk() { return desk_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void redraw();
    void focusTo(GoodsReceiptDesk::Focus where);

    GoodsReceiptDesk& desk_;
    QLabel* barcodeShown_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* stock_ = nullptr;
    QLabel* buyPrice_ = nullptr;
    QLabel* current_ = nullptr;
    QLineEdit* barcode_ = nullptr;
    QPushButton* receive_ = nullptr;
    QPushButton* shrink_ = nullptr;
    QPushButton* zero_ = nullptr;
    QPushButton* search_ = nullptr;
    QPushButton* close_ = nullptr;
};

} // namespace stock
