#pragma once
// "Stok Listesi": the current product ("BARKOD NO", "ÜRÜN ADI", "MEVCUTU"),
// the two search fields "Ada Göre Ara" and "Bakoda Göre Ara" (a click on a
// caption puts the focus in its field; the name field in capitals), the
// record navigator, the grid of every product in name order fetched in
// pages, "Yazdır" (an image of the window on the printer) and "Kapat" (also
// Escape, and the picture beside it). Opened beside the product master; the
// name field has the focus when it opens.

#include "stock/StockListDesk.h"

#include "ui/screens/SmallWindow.h"

class QLabel;
class QLineEdit;
class QTableView;

namespace stock {

class StockListWindow : public ui::SmallWindow {
    Q_OBJECT
public:
    explicit StockListWindow(StockListDesk& desk, QWidget* parent = nullptr);
    ~StockListWindow() override;

    StockListDesk& desk() { return desk_; }
    QTableView* grid() const { return grid_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* search(StockListDesk::Search field) const;
    void redraw();

    StockListDesk& desk_;
    ui::Prompter& prompter_;
    QLabel* barcode_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* stock_ = nullptr;
    QLabel* nameCaption_ = nullptr;
    QLabel* barcodeCaption_ = nullptr;
    QLineEdit* nameSearch_ = nullptr;
    QLineEdit* barcodeSearch_ = nullptr;
    QTableView* grid_ = nullptr;
};

} // namespace stock
