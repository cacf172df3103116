#pragma once
// The account windows' grids. The dataset grid: a dataset shown with its columns, whole rows
// selected, the view's row and the dataset's current row kept together, and
// a database error of the grid's own paging shown through the prompter.

#include "ui/GridColumn.h"

#include <QHash>
#include <functional>
#include <QList>
#include <QPair>
#include <QString>

class QLineEdit;
class QObject;

class QTableView;
class QWidget;

namespace core {
class Dataset;
}
namespace ui {
class Prompter;
}

namespace accounts {

// A record's entry fields (column, caption) on a grid in columns of
// `perColumn`, each labelled, named by its column; returned by column.
QHash<QString, QLineEdit*> fieldGrid(QWidget* box, const QList<QPair<QString, QString>>& fields, int perColumn,
                                     int minimumWidth);

// Calls redraw whenever the list is read again, moves to another record or
// starts or ends an edit, for as long as the receiver lives.
void followRecord(core::Dataset& list, QObject* receiver, const std::function<void()>& redraw);

QTableView* datasetGrid(QWidget* parent, core::Dataset& dataset, const QList<ui::GridColumn>& columns,
                        ui::Prompter& prompter);

} // namespace accounts
