#include "ui/screens/RowsModel.h"

namespace ui {

RowsModel::RowsModel(QList<Column> columns, Count count, Cell cell, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)), count_(std::move(count)), cell_(std::move(cell))
{
}

void RowsModel::reset()
{
    beginResetModel();
    endResetModel();
}

int RowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count_();
}

int RowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant RowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count_())
        return {};
    if (role == Qt::DisplayRole)
        return cell_(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return int((columns_.value(index.column()).right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return columns_.value(section).caption;
}

} // namespace ui
