#pragma once
// What the journal windows share (the receipt records, the sold-line records,
// the day-by-day sales): a start and an end date, the list of the last query
// as a read-only dataset, and the supervisor's "delete all".
//
// A day is the half-open range [day, next day): rows written with a time of
// day (a return, say) belong to their day like rows written at midnight. A
// range from start to end takes both days whole. An end before the start
// lists nothing.
//
// The list is read in the connection's reading transaction. It is written
// through only where its desk gives it a key (the day summaries: the
// engine's row key); without one a change or delete through it fails
// instead of touching other rows. Whenever a query makes a new list,
// listChanged() is emitted and dataset() is the new one.
//
// A list of a long period (more than Period::kSortedDays) says on the desk's
// progress that it is being read ("Liste okunuyor"); "İptal" leaves it at
// its first row, read no further. The export writes the shown list, its
// select run again over the same period and filter, into a workbook under
// the grid's columns (ui/Export.h), a step per row ("Excel dosyası
// yazılıyor"); "İptal" leaves no file.

#include "core/fb/Value.h"
#include "session/Context.h"
#include "ui/GridColumn.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace core {
class Dataset;
}
namespace fb {
class Connection;
class Statement;
} // namespace fb
namespace ui {
class Exports;
class Progress;
class Prompter;
class QuietProgress;
class SpreadsheetProgram;
} // namespace ui

namespace cash {

struct Period {
    QDate first; // first day listed
    QDate last;  // last day listed (the same for one day)

    static Period day(const QDate& d) { return {d, d}; }
    // "17.05.2024", or "01.05.2024 - 17.05.2024".
    QString text() const;
    // Binds ":bas" (first day, 00:00) and ":son" (the day after the last, 00:00).
    void bind(fb::Statement& st) const;
    // "order by <key>" for a list of the period in key order. Left alone, the
    // engine walks the whole key index and tests each row against the date
    // index, so one day of a ten years' journal costs as much as the ten
    // years. Up to kSortedDays the period's rows are read by the date index and
    // sorted instead ("<key> + 0" keeps the engine off the key index); a longer
    // period keeps the walk, which is then cheaper than sorting its rows.
    QString keyOrder(const QString& key) const;
    static constexpr int kSortedDays = 62;
    // Up to kSortedDays: read by the date index and sorted; longer: walked
    // in an index's order.
    bool isShort() const { return first.daysTo(last) < kSortedDays; }
    // The plan of a query grouped over the period. Left alone, the engine
    // walks the grouped column's index in its order and tests each row
    // against the date index: a long period's first groups come at once,
    // where sorting its rows first would take seconds, but one day costs as
    // much as ten years. Up to kSortedDays " plan sort (<table> index
    // (<dateIndex>))" reads the period's rows by the date index and sorts
    // them; a longer period keeps the walk (no plan).
    QString groupPlan(const QString& table, const QString& dateIndex) const;
};

// "TARIH >= :bas and TARIH < :son": the where clause of a period.
extern const QString kPeriodWhere;

class JournalDesk : public QObject {
    Q_OBJECT
public:
    // Parameters of a select beside the period's.
    using Params = QList<std::pair<QString, fb::Value>>;

    JournalDesk(fb::Connection& connection, ui::Prompter& prompter, QObject* parent = nullptr);
    ~JournalDesk() override;

    QDate startDate() const { return start_; }
    QDate endDate() const { return end_; }
    void setStartDate(const QDate& d);
    void setEndDate(const QDate& d);

    // The last query's rows; null before the first query and after release().
    core::Dataset* dataset() const { return list_.get(); }
    // Rows of the list (fetching it to the end: the lists are read-only and short-lived).
    bool hasRows() const;
    // Lets go of the list (the window lost the focus): the grid empties.
    void release();

    // The connection the lists are read from (the printouts read the shop's details there).
    fb::Connection& connection() const { return conn_; }

    // Rows read before the cursor is put on the last row: a longer list stays
    // at its first row and is read in pages as the grid scrolls.
    static constexpr int kLastRowReach = 20000;

    ui::Prompter& prompter() const { return prompter_; }

    // Where the long actions say how far they have come (the window's bar);
    // by default nowhere. Not owned.
    void setProgress(ui::Progress& progress) { progress_ = &progress; }
    ui::Progress& progress() const;
    // The exports' folder (<home>/export for a desk made from the session's
    // context) and the program they open in (by default the desktop's).
    void setExportFolder(const QString& folder);
    void setSpreadsheetProgram(ui::SpreadsheetProgram& program);
    QString exportFolder() const;
    static QString exportFolderOf(const session::Context& context);

Q_SIGNALS:
    void datesChanged();
    void listChanged();

protected:

    // Sets both pickers: end = today, start = end − 7 days.
    void resetDates();
    // Runs the select over the period as the new list; "%1" in it stands for
    // the filter (the period's, or a desk's that adds to it; `more` binds
    // what it adds). atLast: the cursor to the last row. Table: the table the
    // rows come from; key: its key column when the list is written through
    // (none: read-only). rows: how many rows pass the filter, where a day
    // summary has counted them (none: the engine counts up to kLastRowReach
    // + 1 of them). False when it did not run (another long action runs).
    bool list(const QString& table, const QString& select, const Period& period, bool atLast,
              const Params& more = {}, const QString& key = {}, const QString& filter = kPeriodWhere,
              std::optional<qint64> rows = std::nullopt);
    // The export of the list shown: <folder>/<stem>-<date>-<time>.xlsx, its
    // sheet named by the period, `title` and the period as the workbook's
    // title, handed to the spreadsheet program. The file, empty when none
    // was written (no list: "Aktarılacak liste yok: önce listeyi alın.").
    QString exportList(const QList<ui::GridColumn>& columns, const QString& stem, const QString& title);
    // "Kullanıcı sifre" / "sifre": with the supervisor password and at least
    // one listed row, remover() deletes the whole table in one unit of work,
    // and the list is emptied. True when rows were deleted.
    bool deleteAll(const std::function<int()>& remover);
    // Runs a command; an error of the database is shown as its message.
    bool guarded(const std::function<void()>& command);

private:
    // True when the table holds more than kLastRowReach rows that pass the
    // filter: counted in the engine along the date index, so a long list is
    // not fetched that far only to stay at its first row.
    bool beyondLastRowReach(const QString& table, const QString& filter, const Period& period,
                            const Params& more) const;

    // How the shown list was made, for its export.
    struct Listed {
        QString select;
        QString table;
        QString filter;
        Period period;
        Params more;
    };
    // The rows of the shown list, counted without reading them.
    int countListed(const Listed& listed) const;

    fb::Connection& conn_;
    ui::Prompter& prompter_;
    QDate start_;
    QDate end_;
    std::unique_ptr<core::Dataset> list_;
    Listed listed_;
    std::unique_ptr<ui::Exports> exports_;
    std::unique_ptr<ui::QuietProgress> quiet_;
    ui::Progress* progress_ = nullptr;
};

} // namespace cash
