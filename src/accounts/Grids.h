#pragma once
// The account windows' grids: a dataset shown with its columns, whole rows
// selected, the view's row and the dataset's current row kept together, and
// a database error of the grid's own paging shown through the prompter.

#include "ui/GridColumn.h"

#include <QList>

class QTableView;
class QWidget;

namespace core {
class Dataset;
}
namespace ui {
class Prompter;
}

namespace accounts {

QTableView* datasetGrid(QWidget* parent, core::Dataset& dataset, const QList<ui::GridColumn>& columns,
                        ui::Prompter& prompter);

} // namespace accounts
