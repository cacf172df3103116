/*
 * Builds the entry fields and dataset tables that the account windows put in their layouts, and
 * ties a dataset's signals to a window's redraw. The widgets get the caller's parent, so Qt
 * deletes them with it and the returned pointers last only as long as that parent does.
 */
#include "accounts/screens/Grids.h"

#include "core/Dataset.h"
#include "ui/screens/DatasetModel.h"
#include "ui/screens/Look.h"
#include "ui/Prompter.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace accounts {

QHash<QString, QLineEdit*> fieldGrid(QWidget* box, const QList<QPair<QString, QString>>& fields, int perColumn,
                                     int minimumWidth)
{
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(5);
    QHash<QString, QLineEdit*> out;
    int i = 0;
    for (const auto& [column, caption] : fields) {
        auto* edit = new QLineEdit(box);
        edit->setObjectName(column);
        edit->setMinimumWidth(minimumWidth);
        auto* label = new QLabel(caption, box);
        label->setBuddy(edit);
        // Fills a column downwards before starting the next. With perColumn 6, i = 7 gives row 1,
        // the label in column 2 and its entry in column 3.
        grid->addWidget(label, i % perColumn, (i / perColumn) * 2);
        grid->addWidget(edit, i % perColumn, (i / perColumn) * 2 + 1);
        out.insert(column, edit);
        ++i;
    }
    return out;
}

void followRecord(core::Dataset& list, QObject* receiver, const std::function<void()>& redraw)
{
    QObject::connect(&list, &core::Dataset::rowsReset, receiver, redraw);
    QObject::connect(&list, &core::Dataset::currentChanged, receiver, redraw);
    QObject::connect(&list, &core::Dataset::stateChanged, receiver, redraw);
}

QTableView* datasetGrid(QWidget* parent, core::Dataset& dataset, const QList<ui::GridColumn>& columns,
                        ui::Prompter& prompter)
{
    auto* grid = new QTableView(parent);
    auto* model = new ui::DatasetModel(dataset, columns, grid);
    grid->setModel(model);
    ui::setupGrid(grid);
    ui::applyColumnWidths(grid, *model);
    ui::bindCurrentRow(grid, dataset);
    // The lambda holds the prompter by reference, so the prompter has to outlive the table; the
    // connection itself ends with the table.
    QObject::connect(model, &ui::DatasetModel::failed, grid,
                     [&prompter](const QString& m) { prompter.message(m, {}, ui::Icon::Error); });
    return grid;
}

} // namespace accounts
