#pragma once
// "KAYIT": the sold-line journal GUNLUKSATIS for one day ("tarihe göre", the
// end date) or a date range ("iki tarih arası"), and three totals over the
// same period: amount per product, quantity per product (one day: per
// direction as well, so "cikis" and "giris" stand on rows of their own), VAT.
// Exactly one grid is shown: the lines, the first total grid (amount) or the
// second (quantity, VAT); a total command keeps the mode.

#include "cash/JournalDesk.h"
#include "ui/GridColumn.h"

#include <QList>

namespace cash {

class SoldLineRecordsDesk : public JournalDesk {
    Q_OBJECT
public:
    SoldLineRecordsDesk(fb::Connection& connection, ui::Prompter& prompter, QObject* parent = nullptr);
    // On the session's sales connection.
    explicit SoldLineRecordsDesk(const session::Context& context, QObject* parent = nullptr)
        : SoldLineRecordsDesk(context.sales, context.prompter, parent)
    {
        setExportFolder(exportFolderOf(context));
    }

    static const QString kByDate;  // "tarihe göre"
    static const QString kBetween; // "iki tarih arası"

    enum class Grid { Lines, FirstTotal, SecondTotal };

    static QList<ui::GridColumn> lineColumns();
    // The columns of the grid shown: the line columns, or (totals) every
    // column of the query under its own name, sums of money in "0.00".
    QList<ui::GridColumn> columns() const;

    QString mode() const { return mode_; }
    Grid grid() const { return grid_; }
    QString firstDateText() const { return firstDate_; }
    QString secondDateText() const { return secondDate_; }

    // Showing the window: end = now, start = end − 7 days, "Tarihe &Göre".
    void show();
    void byDate();        // "Tarihe &Göre"
    void betweenDates();  // "İki Tarih Arası"
    void totalAmount();   // "Toplam &Tutar"
    void totalQuantity(); // "Toplam& Miktar"
    void totalVat();      // "Toplam Kdv"
    bool deleteAll();     // "Tüm Kayıtları Sil"
    // "&Excel'e Aktar": the grid shown (the lines or a total), under its
    // columns (<home>/export/satilan-urunler-<date>-<time>.xlsx).
    QString exportList();

Q_SIGNALS:
    void stateChanged();

private:
    Period period() const;
    // Lines of a period up to which they are read by the date index and sorted.
    static constexpr int kSortedRows = kLastRowReach;
    // perProduct: a total grouped by product (ADI). table: what the select
    // reads; filter: its period's where clause (kPeriodWhere on TARIH).
    void run(Grid grid, const QString& select, bool atLast, bool perProduct = false,
             const QString& table = QStringLiteral("GUNLUKSATIS"), const QString& filter = kPeriodWhere);

    QString mode_;
    Grid grid_ = Grid::Lines;
    QString firstDate_;
    QString secondDate_;
};

} // namespace cash
