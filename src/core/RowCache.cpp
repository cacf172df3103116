/*
 * Keeps fetched and edited rows in one vector, with an index and two flags as the cursor and a
 * single saved row for the edit under way. append() or edit() begins an edit, set() changes values
 * in place, and postCached(), postWritten() or cancel() ends it. Deleted rows can move to a second
 * list, while inserts and changes stay among the rows, told apart by status. Pending work is read
 * from deletes() and changedRows() and reported done through deletesWritten() and written().
 */
#include "core/RowCache.h"

#include <algorithm>

namespace core {

using fb::Value;

namespace {

// A key as a set entry: its type and its text, so that 1 and "1" differ.
QString keyText(const Value& v)
{
    return QString::number(int(v.type())) + u':' + v.toString();
}

} // namespace

// A copy of the rows and the position, for restore().
class RowCache::Saved {
public:
    std::vector<Row> rows;
    std::vector<Row> deleted;
    QSet<QString> ownKeys;
    bool open = false;
    int cur = -1;
    bool bof = true;
    bool eof = true;
};

void RowCache::open(int columns, int keyColumn)
{
    clear();
    columns_ = columns;
    keyCol_ = keyColumn;
    open_ = true;
}

void RowCache::close()
{
    clear();
    open_ = false;
}

void RowCache::clear()
{
    rows_.clear();
    deleted_.clear();
    ownKeys_.clear();
    cur_ = -1;
    bof_ = eof_ = true;
    mode_ = Mode::Browse;
}

Value RowCache::value(int row, int column) const
{
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= columns_)
        return {};
    return rows_[size_t(row)].values[size_t(column)];
}

void RowCache::addFetched(std::vector<Value> values)
{
    Row r;
    r.values = std::move(values);
    // Padded with nulls or cut to columns_, which lets value() check a column against columns_
    // alone.
    r.values.resize(size_t(columns_));
    rows_.push_back(std::move(r));
}

bool RowCache::isOwn(const std::vector<Value>& values) const
{
    // While no own keys are noted, the key text is not built for the row.
    return !ownKeys_.isEmpty() && keyCol_ >= 0 && keyCol_ < int(values.size())
        && ownKeys_.contains(keyText(values[size_t(keyCol_)]));
}

void RowCache::noteOwn(int i)
{
    if (keyCol_ >= 0)
        ownKeys_.insert(keyText(rows_.at(size_t(i)).values[size_t(keyCol_)]));
}

void RowCache::replace(int i, std::vector<Value> values)
{
    Row& r = rows_.at(size_t(i));
    r.values = std::move(values);
    r.values.resize(size_t(columns_));
    r.status = Status::Unchanged;
    r.oldKey = Value();
    r.oldValues.clear();
}

void RowCache::first()
{
    cur_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
}

void RowCache::last()
{
    cur_ = int(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.empty();
}

bool RowCache::next(const More& more)
{
    if (!open_ || eof_)
        return false;
    bof_ = eof_ = false;
    // The size is tested again after more(), as its answer alone does not prove a row: with 3 rows
    // and cur_ 2, a fetched fourth makes 3 < 4 true and cur_ becomes 3; otherwise cur_ stays 2 and
    // eof_ is set.
    if (cur_ + 1 < int(rows_.size()) || (more && more() && cur_ + 1 < int(rows_.size()))) {
        ++cur_;
        return true;
    }
    eof_ = true;
    return false;
}

bool RowCache::prior()
{
    if (!open_ || bof_)
        return false;
    bof_ = eof_ = false;
    if (cur_ > 0) {
        --cur_;
        return true;
    }
    bof_ = true;
    return false;
}

void RowCache::moveTo(int i)
{
    if (i < 0 || i >= int(rows_.size()))
        return;
    cur_ = i;
    bof_ = eof_ = false;
}

void RowCache::append(std::vector<Value> values)
{
    Row r;
    r.values = std::move(values);
    r.values.resize(size_t(columns_));
    r.status = Status::Inserted;
    // Copied before the move below empties r.
    saved_ = r;
    rows_.push_back(std::move(r));
    cur_ = int(rows_.size()) - 1;
    bof_ = eof_ = false;
    mode_ = Mode::Insert;
}

void RowCache::edit()
{
    // A second edit() during an edit must not overwrite saved_, or cancel() would restore
    // half-changed values.
    if (isEditing() || cur_ < 0)
        return;
    saved_ = rows_[size_t(cur_)];
    mode_ = Mode::Edit;
}

void RowCache::set(int column, const Value& value)
{
    rows_.at(size_t(cur_)).values.at(size_t(column)) = value;
}

void RowCache::postCached()
{
    if (!isEditing())
        return;
    // An Inserted row edited again keeps its status, since the database has no row to update yet.
    Row& r = rows_[size_t(cur_)];
    // A row changed a second time keeps the key and values of the first read.
    if (mode_ == Mode::Edit && r.status == Status::Unchanged) {
        r.status = Status::Modified;
        r.oldKey = keyCol_ >= 0 ? saved_.values[size_t(keyCol_)] : Value();
        r.oldValues = saved_.values;
    }
    mode_ = Mode::Browse;
}

void RowCache::postWritten()
{
    if (!isEditing())
        return;
    rows_[size_t(cur_)].status = Status::Unchanged;
    mode_ = Mode::Browse;
}

RowCache::Cancelled RowCache::cancel()
{
    if (mode_ == Mode::Insert) {
        // The appended row is the last, so the row before it becomes current.
        removeAt(cur_);
        mode_ = Mode::Browse;
        eof_ = rows_.empty();
        return Cancelled::NewRowRemoved;
    }
    if (mode_ == Mode::Edit) {
        rows_[size_t(cur_)] = saved_;
        mode_ = Mode::Browse;
        return Cancelled::RowRestored;
    }
    return Cancelled::Nothing;
}

int RowCache::remove(bool keepDelete)
{
    if (cur_ < 0 || isEditing())
        return -1;
    const Row& r = rows_[size_t(cur_)];
    if (keepDelete && r.status != Status::Inserted) {
        // Copied before removeAt(), which erases the row r refers to.
        Row gone = r;
        // A row changed in the cache is held by the database under its old key, as it was read.
        if (r.status != Status::Modified) {
            gone.oldKey = keyCol_ >= 0 ? r.values[size_t(keyCol_)] : Value();
            gone.oldValues = r.values;
        }
        deleted_.push_back(std::move(gone));
    }
    const int gone = removeAt(cur_);
    // Removing row 0 of 3 leaves cur_ 0 with bof_ set; removing row 2 leaves cur_ 1 with both
    // flags clear.
    bof_ = cur_ <= 0;
    eof_ = rows_.empty();
    return gone;
}

int RowCache::vanished()
{
    if (cur_ < 0)
        return -1;
    return removeAt(cur_);
}

int RowCache::removeAt(int i)
{
    rows_.erase(rows_.begin() + i);
    // The row that followed slides into index i; after the last row the one before it is taken,
    // and an emptied list gives min(0, -1) = -1.
    cur_ = std::min(i, int(rows_.size()) - 1);
    return i;
}

std::vector<int> RowCache::changedRows() const
{
    std::vector<int> changed;
    for (int i = 0; i < int(rows_.size()); ++i)
        if (rows_[size_t(i)].status != Status::Unchanged)
            changed.push_back(i);
    return changed;
}

void RowCache::written(int i)
{
    Row& r = rows_.at(size_t(i));
    r.status = Status::Unchanged;
    r.oldKey = Value();
}

bool RowCache::hasPendingUpdates() const
{
    if (!deleted_.empty())
        return true;
    for (const Row& r : rows_)
        if (r.status != Status::Unchanged)
            return true;
    return isEditing();
}

Value RowCache::storedKey() const
{
    if (keyCol_ < 0 || cur_ < 0)
        return {};
    const Row& r = rows_[size_t(cur_)];
    // A key changed in the cache from 5 to 7 still answers 5, the key the database knows.
    return r.status == Status::Modified ? r.oldKey : r.values[size_t(keyCol_)];
}

void RowCache::dropUpdates()
{
    deleted_.clear();
    // Inserted rows count as held by the database from here on.
    for (Row& r : rows_)
        r.status = Status::Unchanged;
}

std::shared_ptr<const RowCache::Saved> RowCache::save() const
{
    auto s = std::make_shared<Saved>();
    s->rows = rows_;
    s->deleted = deleted_;
    s->ownKeys = ownKeys_;
    s->open = open_;
    s->cur = cur_;
    s->bof = bof_;
    s->eof = eof_;
    return s;
}

bool RowCache::restore(const Saved& saved)
{
    if (!open_ || !saved.open)
        return false;
    rows_ = saved.rows;
    deleted_ = saved.deleted;
    ownKeys_ = saved.ownKeys;
    cur_ = std::min(saved.cur, int(rows_.size()) - 1);
    bof_ = saved.bof;
    eof_ = saved.eof;
    // Saved holds no mode, so an edit under way is not resumed; values already set in its row come
    // back as they stood.
    mode_ = Mode::Browse;
    return true;
}

} // namespace core
