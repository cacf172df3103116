#pragma once
// "Stok Sayımı": the count's name, group and state at the top; the barcode
// field (a scanner types into it and ends with Enter) and the quantity field
// beside it; what the last scan did, in green (counted) or red; the running
// count; the products not counted yet and the unknown barcodes on the right.
// A closed count shows its difference list instead. Every command is the
// desk's; this window only lays them out, with their keys:
//
//   F2 "Yeni Sayım"   F3 "Sayıma Devam"   F4 the quantity field   F5 "Yenile"
//   F8 "Sayımı Bitir"   F9 "Fark Listesi Yazdır"   F10 "Excel e Aktar"
//   F11 "Beklet"   F12 "Sayımı İptal"   Esc "Kapat"
//
// What the other tills count appears every 10 seconds (and on F5).

#include "stocktake/StocktakeDesk.h"

#include <QKeySequence>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTimer;

namespace ui {
class RowsModel;
}

namespace stocktake {

class StocktakeWindow : public QWidget {
    Q_OBJECT
public:
    explicit StocktakeWindow(StocktakeDesk& desk, QWidget* parent = nullptr);
    ~StocktakeWindow() override;

    StocktakeDesk& desk() { return desk_; }

    // The commands behind the buttons and keys that need a choice first.
    void newCount();    // name and group, then the desk opens it
    void resumeCount(); // a list of the open (and the latest closed) counts
    void printDifferences();

    QLineEdit* barcodeField() const { return barcode_; }
    QLineEdit* quantityField() const { return quantity_; }
    QTableView* countedList() const { return countedView_; }
    QTableView* uncountedList() const { return uncountedView_; }
    QTableView* unknownList() const { return unknownView_; }
    QTableView* differenceList() const { return differenceView_; }
    QLabel* lastScan() const { return last_; }

Q_SIGNALS:
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void redraw();
    void scanTyped();
    QPushButton* command(const QString& caption, const std::function<void()>& run, QKeySequence key);

    StocktakeDesk& desk_;
    QLabel* title_ = nullptr;
    QLabel* details_ = nullptr;
    QLineEdit* barcode_ = nullptr;
    QLineEdit* quantity_ = nullptr;
    QLabel* last_ = nullptr;
    QLabel* countedCaption_ = nullptr;
    QLabel* uncountedCaption_ = nullptr;
    QLabel* unknownCaption_ = nullptr;
    QStackedWidget* middle_ = nullptr;
    QWidget* side_ = nullptr;
    QTableView* countedView_ = nullptr;
    QTableView* differenceView_ = nullptr;
    QTableView* uncountedView_ = nullptr;
    QTableView* unknownView_ = nullptr;
    ui::RowsModel* countedModel_ = nullptr;
    ui::RowsModel* differenceModel_ = nullptr;
    ui::RowsModel* uncountedModel_ = nullptr;
    ui::RowsModel* unknownModel_ = nullptr;
    QList<QPushButton*> countingOnly_;
    QPushButton* print_ = nullptr;
    QPushButton* export_ = nullptr;
    QTimer* refresh_ = nullptr;
    std::unique_ptr<ScanSound> sound_;
};

} // namespace stocktake
