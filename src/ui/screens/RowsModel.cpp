/*
 * Serves a table view with rows that stay in the window's own list, reading the row count and the
 * cell texts through the given functions at each request. Sorting leaves those rows in place:
 * arrange() builds a list of source row numbers in view order, and data(), sourceRow() and
 * viewRow() translate through it. The list counts as current while its length equals the row
 * count, so sort() and reset() empty it to force a rebuild.
 */
#include "ui/screens/RowsModel.h"
#include "ui/screens/GridOrder.h"

#include "core/Numbers.h"
#include "core/Text.h"

#include <QDateTime>
#include <algorithm>
#include <numeric>

namespace ui {

RowsModel::RowsModel(QList<Column> columns, Count count, Cell cell, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)), count_(std::move(count)), cell_(std::move(cell))
{
}

void RowsModel::reset()
{
    // The order is dropped even if the row count is unchanged, since arrange() would otherwise
    // keep the old one. The sort column stays, so the next read sorts the new rows.
    beginResetModel();
    order_.clear();
    endResetModel();
}

namespace {

// A date as the grids show it ("dd.MM.yyyy", with or without the time).
QDateTime shownDate(const QString& text)
{
    // The whole text has to match a format, so "05.03.2024" fails the first two and is read by the
    // third.
    for (const char* format : {"dd.MM.yyyy hh:mm:ss", "dd.MM.yyyy hh:mm", "dd.MM.yyyy"}) {
        const QDateTime when = QDateTime::fromString(text, QLatin1String(format));
        if (when.isValid())
            return when;
    }
    return {};
}

} // namespace

void RowsModel::arrange() const
{
    const int n = count_();
    if (sortColumn_ < 0 || int(order_.size()) == n)
        return;
    order_.resize(size_t(n));
    std::iota(order_.begin(), order_.end(), 0);
    // Each text is fetched once here, because the comparison below runs many times per row.
    std::vector<QString> texts(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r)
        texts[size_t(r)] = cell_(r, sortColumn_);
    const bool number = columns_.value(sortColumn_).right;
    auto less = [&](int a, int b) {
        const QString& x = texts[size_t(a)];
        const QString& y = texts[size_t(b)];
        if (number) {
            bool okX = false;
            bool okY = false;
            const double dx = core::Numbers::instance().read(x, &okX);
            const double dy = core::Numbers::instance().read(y, &okY);
            if (okX && okY)
                return dx < dy;
            // In ascending order a text that is no number precedes every number; two such texts
            // are compared below as dates or texts.
            if (okX != okY)
                return !okX; // an empty cell first
        }
        const QDateTime wx = shownDate(x);
        const QDateTime wy = shownDate(y);
        // By day, "15.01.2024" comes before "02.03.2024"; as texts they would be the other way
        // round.
        if (wx.isValid() && wy.isValid())
            return wx < wy;
        return core::text::compare(x, y) < 0;
    };
    // Descending swaps the arguments instead of reversing the result, so equal rows keep their
    // source order in both directions.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        return sortOrder_ == Qt::AscendingOrder ? less(a, b) : less(b, a);
    });
}

void RowsModel::sort(int column, Qt::SortOrder order)
{
    Q_EMIT layoutAboutToBeChanged();
    // A column out of range, such as -1, turns sorting off and shows the source order again.
    sortColumn_ = column >= 0 && column < int(columns_.size()) ? column : -1;
    sortOrder_ = order;
    order_.clear();
    arrange();
    Q_EMIT layoutChanged();
}

int RowsModel::sourceRow(int r) const
{
    arrange();
    if (sortColumn_ < 0 || r < 0 || r >= int(order_.size()))
        return r;
    return order_[size_t(r)];
}

int RowsModel::viewRow(int s) const
{
    arrange();
    if (sortColumn_ < 0)
        return s;
    // The inverse of sourceRow(): with order_ {2, 0, 1}, source row 0 is at view row 1. A row not
    // found gives -1.
    const auto it = std::find(order_.begin(), order_.end(), s);
    return it == order_.end() ? -1 : int(it - order_.begin());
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
        return cell_(sourceRow(index.row()), index.column());
    if (role == Qt::TextAlignmentRole)
        return int((columns_.value(index.column()).right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == kColumnKeyRole)
        return columns_.value(section).caption;
    // Without the section >= 0 test, section -1 would match the -1 that means unsorted.
    if (role == kSortOrderRole && section == sortColumn_ && section >= 0)
        return int(sortOrder_);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace ui
