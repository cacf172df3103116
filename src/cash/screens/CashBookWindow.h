#pragma once
// The window "Kasa İşlemleri" over a CashBookDesk: the pickers, the list
// commands and cash entries, the movement grid, and beside it the totals of
// the latest KASA row with the printing commands. It is the desk's
// CashBookPrintouts: the Z report, the cash statement and the cash detail
// list are previews of their printed layouts (cash/reports).

#include "cash/CashBookDesk.h"
#include "cash/screens/JournalWindow.h"
#include "cash/reports/Document.h"

#include <QMap>

class QLabel;
class QLineEdit;

namespace cash {

class CashBookWindow : public JournalWindow, public CashBookPrintouts {
    Q_OBJECT
public:
    explicit CashBookWindow(CashBookDesk& desk, QWidget* parent = nullptr);
    // How the window registry opens it; with ui::window::DayEnd it runs its day end at once.
    void showOn(const QVariant& argument);
    ~CashBookWindow() override;

    // The figure shown under a caption ("Nakit", "Toplam", ..., the field "Kar").
    QString figure(const QString& caption) const;

    void zReport(const DayReport& day) override;
    // The Z report the day end previews for the day.
    static reports::Document zReportDocument(const DayReport& day);
    void statement(const CashBookDesk& desk) override;
    void detail(const CashBookDesk& desk) override;

protected:
    void shown() override;

private:
    void refresh();
    CashBookDesk& desk_;
    QMap<QString, QLabel*> figures_;
    QLineEdit* profit_ = nullptr;
};

} // namespace cash
