#pragma once
// A core::Dataset shown in a grid. The model follows the dataset's signals
// (rows fetched, appended, removed, changed, re-read) and fetches further rows
// in pages as the view scrolls, so a long journal is never read whole.
//
// Columns are given as a list of GridColumn; an empty list shows every column
// of the dataset, captioned with its field name. A column's format is
// "0.00"-style for numbers (through core::Numbers) or "dd.MM.yyyy hh:mm"-style
// for dates; empty means the general format. Numbers are right-aligned.
//
// sort() reads the dataset again in the order of a column (core::Dataset::
// setOrder: in the database, from the first page; the current record kept
// where it can be); headerData() names the column the rows stand in order
// of (ui::kSortOrderRole) and each column's field (ui::kColumnKeyRole). A
// column < 0 is the list's own order.

#include "ui/GridColumn.h"

#include <QAbstractTableModel>
#include <QList>
#include <vector>

class QTableView;

namespace core {
class Dataset;
}

namespace ui {

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(core::Dataset& dataset, QList<GridColumn> columns = {},
                          QObject* parent = nullptr);

    core::Dataset& dataset() const { return dataset_; }
    void setColumns(QList<GridColumn> columns);
    // The columns as shown: the given list, or one per dataset column.
    const QList<GridColumn>& columns() const { return shown_; }
    // The model column showing a field (case-insensitive), -1 when not shown.
    int columnOf(const QString& field) const;

    // True while the model announces rows inserted, removed or reset: the
    // views' current index moves then by itself, not by the user's choice.
    bool isChanging() const { return changing_; }

    int pageSize() const { return pageSize_; }
    void setPageSize(int rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    // A database error while fetching (the server gone, say) does not reach
    // the event loop: failed() carries its message, and the grid keeps its rows.
    void fetchMore(const QModelIndex& parent) override;

Q_SIGNALS:
    // A database error of the grid's own paging or selection: the screen shows
    // the message as the action's (it is Turkish for a lost connection).
    void failed(const QString& message);

private:
    void resolveColumns();
    void reset();
    void syncRowCount();
    void onRowsAppended(int first, int last);
    void onRowRemoved(int row);
    void onRowChanged(int row);
    QString displayText(int row, int column) const;
    bool isNumeric(int column) const;

    core::Dataset& dataset_;
    QList<GridColumn> given_;
    QList<GridColumn> shown_;
    std::vector<int> fieldIndex_; // dataset column per shown column, -1 when absent
    std::vector<int> unitIndex_;  // dataset column of the shown column's unitField, -1 when none
    int rows_ = 0;                // rows announced to the views
    int pageSize_ = 200;
    bool changing_ = false;       // announcing a change: no nested fetch
    int removing_ = -1;           // row being announced as removed (the dataset has dropped it)
};

// Makes row the view's current row and scrolls to it, fetching the model's
// pages up to it first (a pick list's highlight far down a long list).
void showRow(QTableView* view, int row);

// Sets the widths of the columns that name one (GridColumn::width > 0), and
// widens every column to its caption and to the rows it shows (a barcode
// whole, an amount whole; a long name up to a limit), now and once more when
// the first rows arrive; the last column takes the room left.
void applyColumnWidths(QTableView* view, const DatasetModel& model);

// Keeps the view's current row and the dataset's current row together:
// choosing a row in the view moves the dataset, and moving the dataset
// (next(), locate(), ...) moves the view. Call after view->setModel();
// the view's model must be a DatasetModel of this dataset. The binding
// ends with the view or the dataset. A database error of the move goes to
// the model's failed().
void bindCurrentRow(QTableView* view, core::Dataset& dataset);

} // namespace ui
