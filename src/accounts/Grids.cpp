/*
 * Builds a table view over a caller's dataset and ties the view's row to the dataset's current
 * row.
 */
#include "accounts/Grids.h"

#include "ui/DatasetModel.h"
#include "ui/Look.h"
#include "ui/Prompter.h"

#include <QTableView>

namespace accounts {

QTableView* datasetGrid(QWidget* parent, core::Dataset& dataset, const QList<ui::GridColumn>& columns,
                        ui::Prompter& prompter)
{
    auto* grid = new QTableView(parent);
    auto* model = new ui::DatasetModel(dataset, columns, grid);
    grid->setModel(model);
    ui::setupGrid(grid);
    ui::applyColumnWidths(grid, *model);
    ui::bindCurrentRow(grid, dataset);
    // The lambda keeps a reference to the prompter, which must therefore outlive the grid;
    // deleting the grid ends the connection.
    QObject::connect(model, &ui::DatasetModel::failed, grid,
                     [&prompter](const QString& m) { prompter.message(m, {}, ui::Icon::Error); });
    return grid;
}

} // namespace accounts
