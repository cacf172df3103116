#pragma once
// The fast-sale screen: the window of FastSaleDesk beside the main sales
// screen. Its barcode field is the one way in for keys, as on the main screen:
// Enter goes to line entry, F1..F11 to the desk's keys, every text change to
// the letter check; a button that stands for a key or a letter sends it the
// same way. The window shows and hides as the desk says (F2 on the main
// screen, F1 here), and takes the main screen's size command.
//
// Beside the receipt: its number, the quantity and barcode fields and the
// totals; the product list of "L" (ProductPickPanel) opens over that column.
// Under the commands lie the picture keys 1 to 31 (QuickKeysView); a touch
// adds the key's barcode to the field and Enter arrives there after it.
//
// Closing the window (its close button, Alt+F4) is F1: the keyboard goes back
// to the main screen, a parked receipt keeps the window up behind it.

#include <QWidget>

class QLabel;
class QLineEdit;
class QTableView;

namespace ui {
class DatasetModel;
}

namespace checkout {

class FastSaleDesk;
class ProductPickPanel;
class QuickKeysView;

class FastSaleScreen : public QWidget {
    Q_OBJECT
public:
    explicit FastSaleScreen(FastSaleDesk& desk, QWidget* parent = nullptr);

    FastSaleDesk& desk() const { return desk_; }
    QLineEdit* barcodeField() const { return barcode_; }
    QLineEdit* quantityField() const { return quantity_; }
    QLabel* totalLabel() const { return total_; }
    QLabel* receiptNumberLabel() const { return number_; }
    QTableView* receiptGrid() const { return grid_; }
    QuickKeysView* quickKeys() const { return quickKeys_; }
    ProductPickPanel* productPanel() const { return productPanel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildSide();
    void buildKeys();
    void redraw();
    void letter(const QString& text);
    void placePanel();

    FastSaleDesk& desk_;
    QWidget* side_ = nullptr;
    QLineEdit* barcode_ = nullptr;
    QLineEdit* quantity_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* lines_ = nullptr;
    QLabel* number_ = nullptr;
    QTableView* grid_ = nullptr;
    ui::DatasetModel* model_ = nullptr;
    QuickKeysView* quickKeys_ = nullptr;
    ProductPickPanel* productPanel_ = nullptr;
    bool mirroring_ = false;
};

} // namespace checkout
