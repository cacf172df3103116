#pragma once
// The window "Gün Gün Satış Degerleri" over a DaySalesDesk: the pickers, the
// commands, the day-summary grid and, beside it, each listed day's cash, card
// and on-account sales as stacked bars.
//
// It is the desk's DaySalesPrintout: "Yazdır" shows the printed layout of the
// day-by-day sales (cash/reports) over the listed rows.
//
// In the grid, Enter (or F2) types the current cell anew through an input
// box and Delete deletes the current row, both through the desk.

#include "cash/DaySalesDesk.h"
#include "cash/screens/JournalWindow.h"

class QChartView;

namespace cash {

class DaySalesWindow : public JournalWindow, public DaySalesPrintout {
    Q_OBJECT
public:
    explicit DaySalesWindow(DaySalesDesk& desk, QWidget* parent = nullptr);
    ~DaySalesWindow() override;

    QChartView* chart() const { return chart_; }

    void preview(core::Dataset& listed) override;

protected:
    void shown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void changeCell();
    DaySalesDesk& desk_;
    ui::Prompter& prompter_;
    QChartView* chart_ = nullptr;
};

} // namespace cash
