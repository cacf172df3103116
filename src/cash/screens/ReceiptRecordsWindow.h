#pragma once
// The window "İşlem Kayıtları" over a ReceiptRecordsDesk: the pickers, the
// sale-type drop-down, the commands, the receipt grid, "Toplam Satıs" and,
// beside the grid, the listed receipts' amounts per sale type as bars.

#include "cash/screens/JournalWindow.h"
#include "cash/ReceiptRecordsDesk.h"

class QChartView;
class QComboBox;
class QLineEdit;

namespace cash {

class ReceiptRecordsWindow : public JournalWindow {
    Q_OBJECT
public:
    explicit ReceiptRecordsWindow(ReceiptRecordsDesk& desk, QWidget* parent = nullptr);

    QLineEdit* totalField() const { return total_; }
    QComboBox* saleTypeBox() const { return types_; }
    QChartView* chart() const { return chart_; }

protected:
    void shown() override;

private:
    void refresh();
    ReceiptRecordsDesk& desk_;
    QComboBox* types_ = nullptr;
    QLineEdit* total_ = nullptr;
    QChartView* chart_ = nullptr;
};

} // namespace cash
