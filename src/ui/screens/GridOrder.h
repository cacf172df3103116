#pragma once
// A click on a grid's column header sorts the rows by that column, a second
// click on it the other way round, and the header shows the arrow of the
// order the rows stand in. ui::setupGrid() gives every grid this.
//
// The model does the sorting in its sort() (ui::DatasetModel in the database,
// a new ORDER BY; ui::RowsModel in memory) and says which column the rows
// stand in order of through headerData(section, Qt::Horizontal,
// kSortOrderRole): that column answers its Qt::SortOrder, every other
// nothing. The header follows the model: a model that cannot sort shows no
// arrow, and a list that opens in its own order shows that order's arrow.
// kColumnKeyRole names a column for the window's memory (its field), the
// caption where the model has no other name.

#include <Qt>

class QTableView;
class QAbstractItemModel;

namespace ui {

constexpr int kSortOrderRole = Qt::UserRole + 0x51;
constexpr int kColumnKeyRole = Qt::UserRole + 0x52;

// Header clicks sort the view's model (whichever model it is given, now or later).
void sortOnHeaderClick(QTableView* view);
// The rows stay in the order they were written in, a click on the header
// sorts nothing (an open receipt's lines: their order is the sale's).
void keepWrittenOrder(QTableView* view);

// The column the rows stand in order of and its direction; -1 when none.
int sortedColumn(const QAbstractItemModel* model, Qt::SortOrder* order = nullptr);

} // namespace ui
