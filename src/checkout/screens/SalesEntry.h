#pragma once
// The main sales screen's entry column: the "giris" band, the barcode field
// with the quantity for the next line and a pending discount, the receipt
// grid (with the change of the last cash closing over the emptied grid), the
// line corrections with the selected line's quantity and the serial ports'
// status, the banknote keys, and the picture keys under them.

#include <QWidget>

class QLabel;
class QLineEdit;
class QTableView;

namespace ui {
class DatasetModel;
}

namespace checkout {

class QuickKeysView;
struct SalesScreenKit;

class SalesEntry : public QWidget {
    Q_OBJECT
public:
    SalesEntry(const SalesScreenKit& kit, QWidget* parent);

    QLineEdit* barcode() const { return barcode_; }
    QLineEdit* quantity() const { return quantity_; }
    QTableView* grid() const { return grid_; }
    ui::DatasetModel* model() const { return model_; }
    QuickKeysView* quickKeys() const { return quickKeys_; }

    void redraw();
    void redrawDevices();
    // The barcode field shows the desk's text, without its change going back to the desk.
    void mirrorBarcode(const QString& text);
    // The change in the middle of the (empty) receipt grid.
    void placeChange();

private:
    const SalesScreenKit& kit_;
    QLineEdit* barcode_ = nullptr;   // Edt_Barkod, "Barkod Num"
    QLineEdit* quantity_ = nullptr;  // Edt_Adedi, "Adedi"
    QLabel* serverBanner_ = nullptr;
    QLabel* modeBanner_ = nullptr;      // "giris": lines at the buying price
    QLabel* discountCaption_ = nullptr; // "İskonto"
    QLabel* discount_ = nullptr;        // the pending discount: "%10"
    QLabel* changeShown_ = nullptr;     // the change of the last cash closing, over the emptied grid
    QLineEdit* selected_ = nullptr;  // edt_adet
    QLabel* portStatus_ = nullptr;   // Label48: "Port Kapalı", "PORTACIK", ...
    QLabel* reconnect_ = nullptr;    // Label32: "0" / "1"
    QTableView* grid_ = nullptr;
    ui::DatasetModel* model_ = nullptr;
    QuickKeysView* quickKeys_ = nullptr;
    bool mirroring_ = false;
};

} // namespace checkout
