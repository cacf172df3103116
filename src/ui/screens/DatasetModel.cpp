/*
 * Presents a dataset as a table model and ties a view's column widths and current row to it. rows_
 * is the row count the views were told of, which can lag behind the dataset; the signal handlers
 * bring it up to date between Qt's begin and end calls, with changing_ set meanwhile to hold off
 * nested fetches and echoed row moves. resolveColumns() maps shown columns to dataset columns, and
 * data() reads values straight from the dataset through that map. Sorting and paging are requests
 * to the dataset, and their database errors leave through failed().
 */
#include "ui/screens/DatasetModel.h"
#include "ui/screens/GridOrder.h"

#include "core/fb/Error.h"
#include "core/Dataset.h"
#include "core/Numbers.h"
#include "ui/Captions.h"
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <memory>

namespace ui {

using fb::Value;

namespace {

// Marks the model as announcing a change for as long as it lives.
struct Changing {
    // The destructor writes false, not the earlier value, so two of these must not overlap on one
    // flag.
    bool& flag;
    explicit Changing(bool& f) : flag(f) { flag = true; }
    ~Changing() { flag = false; }
};

} // namespace

DatasetModel::DatasetModel(core::Dataset& dataset, QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , dataset_(dataset)
    , given_(std::move(columns))
{
    connect(&dataset_, &core::Dataset::rowsReset, this, &DatasetModel::reset);
    connect(&dataset_, &core::Dataset::rowsAppended, this, &DatasetModel::onRowsAppended);
    connect(&dataset_, &core::Dataset::rowRemoved, this, &DatasetModel::onRowRemoved);
    connect(&dataset_, &core::Dataset::rowChanged, this, &DatasetModel::onRowChanged);
    resolveColumns();
    rows_ = dataset_.isOpen() ? dataset_.rowCount() : 0;
}

void DatasetModel::setColumns(QList<GridColumn> columns)
{
    // The column count may change, so the views need a full reset; rows_ stays as it is because
    // the rows are the same.
    beginResetModel();
    given_ = std::move(columns);
    resolveColumns();
    endResetModel();
}

int DatasetModel::columnOf(const QString& field) const
{
    for (int i = 0; i < shown_.size(); ++i) {
        if (shown_[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void DatasetModel::setPageSize(int rows)
{
    pageSize_ = qMax(1, rows);
}

// Rebuilds shown_, fieldIndex_ and unitIndex_ together: they are parallel, and entry i of each
// describes shown column i. It has to run again whenever the dataset is opened or read anew, since
// the indexes found while it was closed are all -1.
void DatasetModel::resolveColumns()
{
    const bool open = dataset_.isOpen();
    shown_.clear();
    fieldIndex_.clear();
    unitIndex_.clear();
    // Without a given list the columns come from the dataset itself, so a closed dataset shows
    // none until a reset finds it open.
    if (given_.isEmpty()) {
        if (!open)
            return;
        for (int i = 0; i < dataset_.columnCount(); ++i) {
            const QString& name = dataset_.column(i).name;
            shown_.append(GridColumn{name, fieldCaption(name), {}, 0});
            fieldIndex_.push_back(i);
            unitIndex_.push_back(-1);
        }
        return;
    }
    for (const GridColumn& c : given_) {
        GridColumn col = c;
        if (col.caption.isEmpty())
            col.caption = fieldCaption(col.field);
        shown_.append(col);
        // A given column the dataset lacks is still shown, with its caption and empty cells. The
        // warning waits for an open dataset, as a closed one has no columns to look in.
        const int index = open ? dataset_.columnIndex(col.field) : -1;
        if (open && index < 0)
            qWarning("DatasetModel: the dataset has no column %s", qPrintable(col.field));
        fieldIndex_.push_back(index);
        unitIndex_.push_back(open && col.unit != GridColumn::Unit::None ? dataset_.columnIndex(col.unitField) : -1);
    }
}

void DatasetModel::reset()
{
    // Declared before beginResetModel() so that it is destroyed after endResetModel(): what the
    // views do in answer to the reset still sees changing_ set.
    Changing changing(changing_);
    beginResetModel();
    resolveColumns();
    rows_ = dataset_.isOpen() ? dataset_.rowCount() : 0;
    endResetModel();
}

// Announces rows the dataset holds beyond those the views know of.
void DatasetModel::syncRowCount()
{
    const int count = dataset_.isOpen() ? dataset_.rowCount() : 0;
    // With 200 rows announced and 350 held, rows 200 to 349 are inserted. A smaller count doesn't
    // tell which rows went, so the model resets; that happens outside this scope because reset()
    // sets changing_ itself.
    if (count > rows_) {
        Changing changing(changing_);
        beginInsertRows({}, rows_, count - 1);
        rows_ = count;
        endInsertRows();
    } else if (count < rows_) {
        reset();
    }
}

void DatasetModel::onRowsAppended(int first, int last)
{
    // With 200 rows known, 200 to 399 is a plain append. A range starting at 150 overlaps known
    // rows and forces a reset; one starting at 250 leaves a gap, and an empty range says nothing,
    // so both go by the dataset's own count.
    if (first != rows_ || last < first) {
        // Not at the end of what the views know: start over rather than guess.
        if (first < rows_)
            reset();
        else
            syncRowCount();
        return;
    }
    Changing changing(changing_);
    beginInsertRows({}, first, last);
    rows_ = last + 1;
    endInsertRows();
}

void DatasetModel::onRowRemoved(int row)
{
    // A row the views were never told of can't be announced as removed, so they start over.
    if (row < 0 || row >= rows_) {
        reset();
        return;
    }
    // The dataset has already dropped the row; until the views know, the rows
    // below it are read one place up.
    Changing changing(changing_);
    // The views may read cells during beginRemoveRows(), while rows_ still counts the removed row.
    // If row 3 of 10 goes, data() answers row 3 with nothing and reads row 5 from dataset row 4.
    removing_ = row;
    beginRemoveRows({}, row, row);
    // From here rows_ matches the dataset again, so the shift must be off before endRemoveRows()
    // lets the views read the new rows.
    --rows_;
    removing_ = -1;
    endRemoveRows();
}

void DatasetModel::onRowChanged(int row)
{
    if (row < 0 || row >= rows_ || shown_.isEmpty())
        return;
    // Covers the whole row, since the signal doesn't say which field changed; without columns
    // there would be no valid index to send.
    Q_EMIT dataChanged(index(row, 0), index(row, int(shown_.size()) - 1));
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(shown_.size());
}

// Goes by the type of the dataset column, not by the values, so a column keeps one alignment for
// its header and all its rows. A column absent from the dataset counts as text.
bool DatasetModel::isNumeric(int column) const
{
    const int field = fieldIndex_[size_t(column)];
    if (field < 0)
        return false;
    const Value::Type type = dataset_.column(field).type;
    return type == Value::Type::Integer || type == Value::Type::Double;
}

namespace {

QString generalDateTime(const QDateTime& when)
{
    if (!when.isValid())
        return {};
    // A time of exactly midnight is taken as a date alone, so 05.03.2024 00:00:00 shows as
    // 05.03.2024.
    if (when.time() == QTime(0, 0))
        return when.toString(QStringLiteral("dd.MM.yyyy"));
    return when.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

} // namespace

// Takes a dataset row, already corrected by data() for a removal in progress, and a shown column.
QString DatasetModel::displayText(int row, int column) const
{
    const int field = fieldIndex_[size_t(column)];
    if (field < 0)
        return {};
    const Value v = dataset_.value(row, field);
    const QString& format = shown_[column].format;
    switch (v.type()) {
    case Value::Type::Null:
        return {};
    case Value::Type::Integer:
        if (format.isEmpty())
            return QString::number(v.toInt());
        return core::Numbers::instance().format(double(v.toInt()), format);
    case Value::Type::Double: {
        const core::Numbers& n = core::Numbers::instance();
        const int unit = unitIndex_[size_t(column)];
        // The unit is read from the same row, so one column can mix weighed and counted goods. For
        // a weighed row the column's Unit picks grams or kilograms and its format is not used; the
        // other rows follow the format.
        if (unit >= 0 && core::Numbers::weighedKind(dataset_.value(row, unit).toString()))
            return shown_[column].unit == GridColumn::Unit::Grams ? n.grams(v.toDouble()) : n.kilograms(v.toDouble());
        return n.format(v.toDouble(), format);
    }
    case Value::Type::DateTime:
        if (format.isEmpty())
            return generalDateTime(v.toDateTime());
        return v.toDateTime().toString(format);
    case Value::Type::Text:
        return v.toString();
    case Value::Type::Bytes: // a row key, not shown
        return {};
    }
    return {};
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_ || index.column() >= int(shown_.size()))
        return {};
    int row = index.row();
    // Row numbers are still the views' old ones here: the row being removed has no data left, and
    // those below it moved up by one.
    if (removing_ >= 0 && row >= removing_) {
        if (row == removing_)
            return {};
        --row;
    }
    // The dataset can hold fewer rows than rows_ until its signal has been handled.
    if (row >= dataset_.rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return displayText(row, index.column());
    // Gives the typed value rather than the formatted text, so a reader of this role gets a number
    // or a date without parsing it.
    case Qt::EditRole: {
        const int field = fieldIndex_[size_t(index.column())];
        if (field < 0)
            return {};
        const Value v = dataset_.value(row, field);
        switch (v.type()) {
        case Value::Type::Null: return {};
        case Value::Type::Integer: return QVariant::fromValue(v.toInt());
        case Value::Type::Double: return v.toDouble();
        case Value::Type::Text: return v.toString();
        case Value::Type::DateTime: return v.toDateTime();
        case Value::Type::Bytes: return {};
        }
        return {};
    }
    case Qt::TextAlignmentRole:
        return int((isNumeric(index.column()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < int(shown_.size())) {
        if (role == Qt::DisplayRole)
            return shown_[section].caption;
        if (role == Qt::TextAlignmentRole)
            return int((isNumeric(section) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        if (role == kColumnKeyRole)
            return shown_[section].field;
        if (role == kSortOrderRole) {
            // Only the first column of the order is reported, as the header has a single arrow.
            // The other columns answer with an invalid value, which is how sortedColumn() passes
            // them over.
            const core::SortOrder order = dataset_.shownOrder();
            if (!order.isEmpty() && order.first().column.compare(shown_[section].field, Qt::CaseInsensitive) == 0)
                return int(order.first().descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        }
        return {};
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void DatasetModel::sort(int column, Qt::SortOrder order)
{
    // A column outside the shown ones, such as -1, leaves this empty, which asks for the list's
    // own order.
    core::SortOrder wanted;
    if (column >= 0 && column < int(shown_.size()))
        wanted.append({shown_[column].field, order == Qt::DescendingOrder});
    // Asking for the order already set would read the rows again for nothing.
    if (wanted == dataset_.order())
        return;
    try {
        dataset_.setOrder(wanted);
    } catch (const fb::Error& e) {
        Q_EMIT failed(e.message());
    }
    // Sent after a failure too: the header asks for kSortOrderRole again, and its arrow goes back
    // to the order the rows really have.
    if (!shown_.isEmpty())
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(shown_.size()) - 1);
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const
{
    // A view that asks for more while rows are being announced asks again later.
    return !parent.isValid() && !changing_ && dataset_.isOpen() && !dataset_.allFetched();
}

void DatasetModel::fetchMore(const QModelIndex& parent)
{
    // Checked here as well, because a caller may fetch without asking first; a fetch during an
    // announcement would nest one row change in another.
    if (!canFetchMore(parent))
        return;
    try {
        dataset_.fetchMore(pageSize_);
    } catch (const fb::Error& e) {
        Q_EMIT failed(e.message());
    }
    syncRowCount(); // in case the dataset announced nothing
}

namespace {

// The widest a column grows to fit its rows: a long product name is cut there.
constexpr int kWidestFit = 420;
// The rows measured: the first page is what the cashier sees first.
constexpr int kRowsMeasured = 60;

// Only widens, so a width set by the column or by the user is never reduced. The limit holds for
// cells, not captions: a cell needing 500 pixels counts as 420, while a caption needing 450 gets
// 450.
void fitColumns(QTableView* view, const DatasetModel& model)
{
    QHeaderView* header = view->horizontalHeader();
    const QFontMetrics cells(view->font());
    const QFontMetrics captions(header->font());
    // Measures rows already announced and fetches none.
    const int rows = std::min(model.rowCount(), kRowsMeasured);
    const int padding = 2 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 12;
    for (int c = 0; c < model.columnCount(); ++c) {
        int needed = captions.horizontalAdvance(model.headerData(c, Qt::Horizontal).toString()) + padding + 14;
        for (int r = 0; r < rows; ++r)
            needed = std::max(needed, std::min(kWidestFit, cells.horizontalAdvance(model.data(model.index(r, c), Qt::DisplayRole).toString()) + padding));
        if (header->sectionSize(c) < needed)
            header->resizeSection(c, needed);
    }
}

} // namespace

void applyColumnWidths(QTableView* view, const DatasetModel& model)
{
    const QList<GridColumn>& columns = model.columns();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].width > 0)
            view->horizontalHeader()->resizeSection(i, columns[i].width);
    }
    // The given widths go first and the fit after them, so a width too small for its contents is
    // raised.
    view->horizontalHeader()->setStretchLastSection(true);
    fitColumns(view, model);
    if (model.rowCount() > 0)
        return;
    // Rows not read yet: the columns fit the first rows once they come.
    auto fitted = std::make_shared<QMetaObject::Connection>();
    // Stays connected through resets that bring no rows, and disconnects at the first that brings
    // some, so later resets don't undo widths the user has set. The connection handle is shared
    // because connect() returns it only after the lambda has been copied.
    auto fitOnce = [view, &model, fitted] {
        if (model.rowCount() == 0)
            return;
        QObject::disconnect(*fitted);
        fitColumns(view, model);
    };
    *fitted = QObject::connect(&model, &QAbstractItemModel::modelReset, view, fitOnce);
}

void showRow(QTableView* view, int row)
{
    QAbstractItemModel* model = view->model();
    if (!model || row < 0)
        return;
    while (row >= model->rowCount() && model->canFetchMore({}))
        model->fetchMore({});
    // A row beyond the last one, or a model without columns, gives an invalid index, and the view
    // stays where it is.
    const QModelIndex index = model->index(row, 0);
    if (index.isValid()) {
        view->setCurrentIndex(index);
        view->scrollTo(index);
    }
}

// Connects both directions with one shared flag, which lives as long as either lambda does. The
// selection model is taken now, and setModel() replaces it, so a view given another model later
// needs a new binding.
void bindCurrentRow(QTableView* view, core::Dataset& dataset)
{
    // True while one side is moving the other, so neither echoes back.
    auto moving = std::make_shared<bool>(false);
    struct Hold {
        bool& flag;
        explicit Hold(bool& f) : flag(f) { flag = true; }
        ~Hold() { flag = false; }
    };

    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, &dataset,
                     [view, &dataset, moving](const QModelIndex& current, const QModelIndex&) {
                         // A row equal to the dataset's position is skipped, so a view that has
                         // just followed the dataset doesn't move it again.
                         if (*moving || !current.isValid() || current.row() == dataset.position())
                             return;
                         // The dataset itself is changing rows; it says where it stands next.
                         const auto* model = qobject_cast<const DatasetModel*>(view->model());
                         if (model && model->isChanging())
                             return;
                         Hold hold(*moving);
                         // Caught here because an exception must not pass through Qt's signal
                         // delivery.
                         try {
                             dataset.moveTo(current.row());
                         } catch (const fb::Error& e) {
                             if (auto* grid = qobject_cast<DatasetModel*>(view->model()))
                                 Q_EMIT grid->failed(e.message());
                         }
                     });
    QObject::connect(&dataset, &core::Dataset::currentChanged, view, [view, moving](int row) {
        if (*moving)
            return;
        QAbstractItemModel* model = view->model();
        if (!model)
            return;
        Hold hold(*moving);
        // No current record, or one the model has not announced yet. Clearing the current index
        // leaves the selection standing, so both are cleared.
        if (row < 0 || row >= model->rowCount()) {
            view->selectionModel()->clearCurrentIndex();
            view->clearSelection();
            return;
        }
        const QModelIndex current = view->currentIndex();
        if (current.isValid() && current.row() == row)
            return;
        // Keeps the column the user stood in; without a current cell it starts at the first.
        const QModelIndex target = model->index(row, current.isValid() ? current.column() : 0);
        view->setCurrentIndex(target);
        view->scrollTo(target);
    });
}

} // namespace ui
