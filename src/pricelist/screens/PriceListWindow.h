#pragma once
// "Fiyat Listesi Aktar": the file (F2 "Dosya Seç") and the supplier at the
// top, each field's column beside it ("Eşleşmeyi Kaydet", F6), the preview's
// counts and its rows (row number, what becomes of it, the barcode and name,
// the buying and selling price before and after, VAT, case quantity, and why
// a row is in error), shown all or by kind (F3), "Önizle" (F5), "Uygula" (F9),
// "Kapat" (Esc). Every command is the desk's.

#include "pricelist/PriceListDesk.h"

#include <QHash>
#include <QKeySequence>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace ui {
class RowsModel;
}

namespace pricelist {

class PriceListWindow : public QWidget {
    Q_OBJECT
public:
    explicit PriceListWindow(PriceListDesk& desk, QWidget* parent = nullptr);
    ~PriceListWindow() override;

    PriceListDesk& desk() { return desk_; }
    QTableView* rows() const { return view_; }
    QLabel* summary() const { return summary_; }
    QComboBox* columnChoice(Field f) const { return columns_.value(f); }
    QComboBox* kindFilter() const { return filter_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void redraw();
    void refilter();
    QPushButton* command(const QString& caption, const std::function<void()>& run, QKeySequence key);

    PriceListDesk& desk_;
    QLabel* file_ = nullptr;
    QComboBox* supplier_ = nullptr;
    QLabel* mappingState_ = nullptr;
    QHash<Field, QComboBox*> columns_;
    QLabel* summary_ = nullptr;
    QComboBox* filter_ = nullptr;
    QTableView* view_ = nullptr;
    ui::RowsModel* model_ = nullptr;
    QList<int> shown_; // rows of the preview shown, by the filter
    bool drawing_ = false;
};

} // namespace pricelist
