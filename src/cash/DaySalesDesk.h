#pragma once
// "Gün Gün Satış Degerleri": the day summaries GUNGUNSATIS (one row per day
// end) of one day (the end date) or a date range, their printout and the
// listed days as a chart (cash, card and on account of each day).
//
// "Yazdır" hands the listed rows to a DaySalesPrintout, which the screen
// implements (the printed layout lives apart from the window).

#include "books/DaySummaries.h"
#include "cash/JournalDesk.h"
#include "core/Dataset.h"
#include "ui/GridColumn.h"

#include <QList>

namespace cash {

// The printout of the day-by-day sales: a preview of the rows listed, ready
// to print. The desk hands it its list (GUNGUNSATIS rows, in the order listed;
// the printout may fetch it to the end and move its cursor).
class DaySalesPrintout {
public:
    virtual ~DaySalesPrintout() = default;
    virtual void preview(core::Dataset& listed) = 0;
};

class DaySalesDesk : public JournalDesk {
    Q_OBJECT
public:
    DaySalesDesk(fb::Connection& connection, ui::Prompter& prompter, QObject* parent = nullptr);
    // On the session's sales connection.
    explicit DaySalesDesk(const session::Context& context, QObject* parent = nullptr)
        : DaySalesDesk(context.sales, context.prompter, parent)
    {
        setExportFolder(exportFolderOf(context));
    }

    static const QString kByDate;  // "Tarihe Göre"
    static const QString kBetween; // "İki Tarih Arası"
    static QList<ui::GridColumn> columns();

    QString mode() const { return mode_; }

    // What "Yazdır" prints through; none: "Yazdır" does nothing.
    void setPrintout(DaySalesPrintout* printout) { printout_ = printout; }

    // The listed rows, as the printout and the chart take them.
    QList<books::DaySummary> rows() const;

    // One bar of the chart: a listed day, its day ends added together.
    struct Day {
        QDate date;
        double cash = 0;
        double card = 0;
        double account = 0;
    };
    QList<Day> days() const;

    // Showing the window: end = today, start = end − 7 days, "&Tarihe Göre".
    void show();
    void byDate();       // "&Tarihe Göre"
    void betweenDates(); // "&İki Tarih Arası"
    // The current list read again, same mode and dates (a day end has
    // appended a row: it is listed when its date lies in the period).
    void refresh();
    void print();        // "Yazdır"
    // "&Excel'e Aktar": the day summaries listed, under the grid's columns
    // (<home>/export/gun-gun-satis-<date>-<time>.xlsx).
    QString exportList();
    bool deleteAll();    // "Kayıtları sil"; then "&Tarihe Göre" again

    // The list's current row is changed or deleted through its dataset, which
    // names it by the engine's row key: two day ends on one date are two rows,
    // and only the one chosen changes. Each is one unit of work; a row another
    // till changed or deleted since it was listed is refused with a message
    // and the list read again.
    // A field of the grid typed anew (money through the locale's numbers,
    // KASIYER as text): false when nothing was written.
    bool changeField(const QString& column, const QString& typed);
    // "Kayıt silinsin mi?" answered Yes: the current row goes.
    bool deleteRow();

Q_SIGNALS:
    void stateChanged();

private:
    void run(const Period& period);
    Period period() const;
    // Writes the list's pending change; on failure the list is read again,
    // or, with the database out of reach, shows the rows as they were before.
    bool write(const core::Dataset::Saved& before);

    QString mode_;
    DaySalesPrintout* printout_ = nullptr;
};

} // namespace cash
