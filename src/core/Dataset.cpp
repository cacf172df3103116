#include "core/Dataset.h"
#include "core/DerivedStatements.h"
#include "core/RowCache.h"
#include "core/SelectCursor.h"
#include "core/Text.h"
#include "core/fb/Connection.h"

#include <QSignalBlocker>

namespace core {

using fb::Error;
using fb::Value;
using Status = RowCache::Status;

namespace {

constexpr int firstFetch = 100;

Error usage(const QString& what)
{
    return Error(what, Error::Kind::Usage);
}

} // namespace

// The rows and the position, for restore().
class Dataset::Saved {
public:
    std::shared_ptr<const RowCache::Saved> rows;
};

// The three parts: the select's cursor reads rows into the cache, the
// derived statements write the cache's changes back and read rows again.
struct Dataset::Impl {
    fb::Connection& conn;
    Options opt;
    SelectCursor cursor;
    DerivedStatements statements;
    RowCache cache;

    Impl(fb::Connection& c, Options o)
        : conn(c)
        , opt(std::move(o))
        , cursor(c)
        , statements(c, opt.table, opt.key)
    {
    }

    int keyCol() const { return statements.keyColumn(); }

    // Ends the cursor and forgets every row held; stays open.
    void dropRows()
    {
        cursor.close();
        cache.clear();
    }

    // Reads row i again by its key; false when the database no longer has it.
    bool reload(int i)
    {
        std::vector<Value> values = cache.row(i).values;
        if (!statements.reread(values))
            return false;
        cache.replace(i, std::move(values));
        return true;
    }

    int column(const QString& name) const
    {
        const int c = statements.columnIndex(name.toUpper());
        if (c < 0)
            throw usage(QStringLiteral("%1: no column %2").arg(opt.table, name));
        return c;
    }
};

Dataset::Options Dataset::forTable(const QString& table, const QString& select, WriteMode mode)
{
    Options o;
    o.table = table;
    o.select = select;
    o.mode = mode;
    if (const auto info = tableInfo(table)) {
        o.table = info->table;
        o.key = info->key;
        o.generator = info->generator;
        o.keyAtAppend = info->keyAtAppend;
    }
    return o;
}

Dataset::Dataset(fb::Connection& connection, Options options, QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Impl>(connection, std::move(options)))
{
    if (d->opt.select.isEmpty())
        d->opt.select = QStringLiteral("select * from %1").arg(d->opt.table);
}

Dataset::~Dataset() = default;

const Dataset::Options& Dataset::options() const
{
    return d->opt;
}

fb::Connection& Dataset::connection() const
{
    return d->conn;
}

void Dataset::setParam(const QString& name, const Value& value)
{
    d->cursor.setParam(name, value);
}

void Dataset::setSelect(const QString& select)
{
    d->opt.select = select;
}

void Dataset::open()
{
    // The new result is opened first: when that fails (the connection is
    // gone, say) an open dataset keeps the rows it holds, and reads no further.
    d->cursor.open(d->opt.select);
    d->statements.describe(d->cursor.columns());
    d->cache.open(int(d->statements.columns().size()), d->keyCol());
    {
        const QSignalBlocker quiet(this); // the reset below announces these rows
        fetchMore(firstFetch);
    }
    d->cache.first();
    Q_EMIT rowsReset();
    Q_EMIT stateChanged(state());
    Q_EMIT currentChanged(d->cache.position());
}

void Dataset::close()
{
    if (!d->cache.isOpen())
        return;
    d->cursor.close();
    d->cache.close();
    Q_EMIT rowsReset();
    Q_EMIT stateChanged(state());
}

bool Dataset::isOpen() const
{
    return d->cache.isOpen();
}

void Dataset::reread()
{
    if (hasPendingUpdates())
        throw usage(QStringLiteral("%1: apply or cancel the cached changes before re-reading").arg(d->opt.table));
    rereadAt(d->keyCol() >= 0 && d->cache.hasCurrent() ? d->cache.current().values[size_t(d->keyCol())] : Value());
}

void Dataset::rereadAt(const Value& key)
{
    open();
    // Back on the row with that key, when it is still there; at-start only
    // when that is the first row.
    if (!key.isNull() && d->keyCol() >= 0) {
        const QString keyName = d->statements.columns()[size_t(d->keyCol())].name;
        if (locate(keyName, key) && d->cache.position() == 0)
            d->cache.first();
    }
}

void Dataset::emptied()
{
    if (!d->cache.isOpen())
        return;
    if (hasPendingUpdates())
        throw usage(QStringLiteral("%1: apply or cancel the cached changes before emptying").arg(d->opt.table));
    d->dropRows();
    d->cursor.stop();
    Q_EMIT rowsReset();
    Q_EMIT stateChanged(state());
    Q_EMIT currentChanged(d->cache.position());
}

void Dataset::refreshRow()
{
    if (!d->cache.hasCurrent())
        return;
    if (d->cache.isEditing())
        throw usage(QStringLiteral("%1: refresh while editing").arg(d->opt.table));
    if (d->cache.current().status != Status::Unchanged)
        return; // the database does not hold this version yet
    const int cur = d->cache.position();
    if (d->reload(cur)) {
        Q_EMIT rowChanged(cur);
        return;
    }
    const int gone = d->cache.vanished();
    Q_EMIT rowRemoved(gone);
    Q_EMIT currentChanged(d->cache.position());
}

int Dataset::rowCount() const
{
    return d->cache.rowCount();
}

bool Dataset::isEmpty() const
{
    return d->cache.isEmpty();
}

bool Dataset::allFetched() const
{
    return !d->cache.isOpen() || d->cursor.allRead();
}

bool Dataset::fetchMore(int n)
{
    if (!d->cache.isOpen() || d->cursor.allRead() || n <= 0)
        return false;
    const int first = d->cache.rowCount();
    std::vector<Value> values;
    for (int got = 0; got < n;) {
        if (!d->cursor.read(values))
            break;
        // The open cursor may meet rows this dataset inserted itself; they are already here.
        if (d->cache.isOwn(values))
            continue;
        d->cache.addFetched(std::move(values));
        ++got;
    }
    const int last = d->cache.rowCount() - 1;
    if (last >= first) {
        Q_EMIT rowsAppended(first, last);
        return true;
    }
    return false;
}

int Dataset::countAll() const
{
    return d->cursor.countAll(d->opt.select);
}

void Dataset::fetchAll()
{
    while (fetchMore(1000)) {
    }
}

int Dataset::position() const
{
    return d->cache.position();
}

bool Dataset::atStart() const
{
    return d->cache.atStart();
}

bool Dataset::atEnd() const
{
    return d->cache.atEnd();
}

void Dataset::first()
{
    if (!d->cache.isOpen())
        return;
    if (d->cache.isEditing())
        post();
    d->cache.first();
    Q_EMIT currentChanged(d->cache.position());
}

void Dataset::last()
{
    if (!d->cache.isOpen())
        return;
    if (d->cache.isEditing())
        post();
    fetchAll();
    d->cache.last();
    Q_EMIT currentChanged(d->cache.position());
}

void Dataset::next()
{
    if (!d->cache.isOpen() || d->cache.atEnd())
        return;
    if (d->cache.isEditing())
        post();
    if (d->cache.next([this] { return fetchMore(firstFetch); }))
        Q_EMIT currentChanged(d->cache.position());
}

void Dataset::prior()
{
    if (!d->cache.isOpen() || d->cache.atStart())
        return;
    if (d->cache.isEditing())
        post();
    if (d->cache.prior())
        Q_EMIT currentChanged(d->cache.position());
}

void Dataset::moveTo(int row)
{
    if (!d->cache.isOpen() || row < 0 || row == d->cache.position())
        return;
    while (row >= d->cache.rowCount() && fetchMore(firstFetch)) {
    }
    if (row >= d->cache.rowCount())
        return;
    if (d->cache.isEditing())
        post();
    d->cache.moveTo(row);
    Q_EMIT currentChanged(d->cache.position());
}

bool Dataset::locate(const QString& column, const Value& value, LocateOptions options)
{
    const int c = d->column(column);
    if (d->cache.isEditing())
        post();
    const bool asText = options.caseInsensitive || options.partial || value.type() == Value::Type::Text;
    QString wanted = value.toString();
    if (options.caseInsensitive)
        wanted = text::upper(wanted);
    auto matches = [&](const Value& v) {
        if (value.isNull())
            return v.isNull();
        if (v.isNull())
            return false;
        if (value.type() == Value::Type::Bytes || v.type() == Value::Type::Bytes)
            return v == value;
        if (!asText) {
            if (value.type() == Value::Type::DateTime || v.type() == Value::Type::DateTime)
                return v.toDateTime() == value.toDateTime();
            return v.toDouble() == value.toDouble();
        }
        QString s = v.toString();
        if (options.caseInsensitive)
            s = text::upper(s);
        return options.partial ? s.startsWith(wanted) : s == wanted;
    };
    for (int i = 0;; ++i) {
        if (i >= d->cache.rowCount() && !fetchMore(firstFetch))
            return false;
        if (matches(d->cache.row(i).values[size_t(c)])) {
            d->cache.moveTo(i);
            Q_EMIT currentChanged(d->cache.position());
            return true;
        }
    }
}

int Dataset::columnCount() const
{
    return int(d->statements.columns().size());
}

const fb::ColumnInfo& Dataset::column(int i) const
{
    return d->statements.columns().at(size_t(i));
}

int Dataset::columnIndex(const QString& name) const
{
    return d->statements.columnIndex(name.toUpper());
}

Value Dataset::value(const QString& column) const
{
    const int c = d->column(column);
    if (!d->cache.hasCurrent())
        return {};
    return d->cache.current().values[size_t(c)];
}

QString Dataset::text(const QString& column) const
{
    return value(column).toString();
}

double Dataset::number(const QString& column) const
{
    return value(column).toDouble();
}

qint64 Dataset::integer(const QString& column) const
{
    return value(column).toInt();
}

QDateTime Dataset::dateTime(const QString& column) const
{
    return value(column).toDateTime();
}

Value Dataset::value(int row, int column) const
{
    return d->cache.value(row, column);
}

void Dataset::setValue(const QString& column, const Value& value)
{
    if (!d->cache.isEditing())
        throw usage(QStringLiteral("%1: %2 set outside edit").arg(d->opt.table, column));
    const int c = d->column(column);
    d->cache.set(c, d->statements.coerce(c, value));
    Q_EMIT rowChanged(d->cache.position());
}

QString Dataset::fitted(const QString& column, const QString& text) const
{
    const int c = d->column(column);
    return d->statements.coerce(c, Value(text)).toString();
}

Dataset::State Dataset::state() const
{
    if (!d->cache.isOpen())
        return State::Inactive;
    switch (d->cache.mode()) {
    case RowCache::Mode::Edit: return State::Edit;
    case RowCache::Mode::Insert: return State::Insert;
    case RowCache::Mode::Browse: break;
    }
    return State::Browse;
}

void Dataset::append()
{
    if (!d->cache.isOpen())
        throw usage(QStringLiteral("%1: append on a closed dataset").arg(d->opt.table));
    if (d->statements.engineKey())
        throw usage(QStringLiteral("%1: rows keyed by RDB$DB_KEY are changed and deleted here, not appended").arg(d->opt.table));
    if (d->cache.isEditing())
        post();
    std::vector<Value> values(static_cast<size_t>(columnCount()));
    if (d->opt.keyAtAppend && !d->opt.generator.isEmpty() && d->keyCol() >= 0)
        values[size_t(d->keyCol())] = Value(d->conn.nextValue(d->opt.generator));
    d->cache.append(std::move(values));
    const int cur = d->cache.position();
    Q_EMIT rowsAppended(cur, cur);
    Q_EMIT currentChanged(cur);
    Q_EMIT stateChanged(state());
}

void Dataset::edit()
{
    if (d->cache.isEditing())
        return;
    if (!d->cache.hasCurrent())
        throw usage(QStringLiteral("%1: edit with no current row").arg(d->opt.table));
    d->cache.edit();
    Q_EMIT stateChanged(state());
}

void Dataset::post()
{
    if (!d->cache.isEditing())
        return;
    const int cur = d->cache.position();
    const int keyCol = d->keyCol();
    d->statements.checkCodePage(d->cache.current().values);
    const bool inserted = d->cache.current().status == Status::Inserted;
    if (keyCol >= 0 && inserted && d->cache.current().values[size_t(keyCol)].isNull() && !d->opt.generator.isEmpty())
        d->cache.set(keyCol, Value(d->conn.nextValue(d->opt.generator)));
    if (d->opt.mode == WriteMode::Immediate) {
        const RowCache::Row& r = d->cache.current();
        if (inserted) {
            d->statements.insert(r.values);
        } else {
            const auto& before = d->cache.beforeEdit().values;
            d->statements.modify(r.values, before[size_t(keyCol < 0 ? 0 : keyCol)], before);
        }
        if (keyCol >= 0) {
            if (inserted)
                d->cache.noteOwn(cur);
            d->reload(cur);
        }
        d->cache.postWritten();
    } else {
        d->cache.postCached();
    }
    Q_EMIT rowChanged(cur);
    Q_EMIT stateChanged(state());
}

void Dataset::cancel()
{
    const int cur = d->cache.position();
    switch (d->cache.cancel()) {
    case RowCache::Cancelled::NewRowRemoved:
        Q_EMIT rowRemoved(cur);
        Q_EMIT currentChanged(d->cache.position());
        Q_EMIT stateChanged(state());
        break;
    case RowCache::Cancelled::RowRestored:
        Q_EMIT rowChanged(cur);
        Q_EMIT stateChanged(state());
        break;
    case RowCache::Cancelled::Nothing: break;
    }
}

void Dataset::remove()
{
    if (d->cache.mode() == RowCache::Mode::Insert) {
        cancel();
        return;
    }
    if (d->cache.mode() == RowCache::Mode::Edit)
        cancel();
    if (!d->cache.hasCurrent())
        throw usage(QStringLiteral("%1: delete with no current row").arg(d->opt.table));
    d->statements.requireKey();
    const bool immediate = d->opt.mode == WriteMode::Immediate;
    if (immediate) {
        const RowCache::Row& r = d->cache.current();
        d->statements.erase(r.values[size_t(d->keyCol())], r.values);
    }
    const int gone = d->cache.remove(!immediate);
    Q_EMIT rowRemoved(gone);
    Q_EMIT currentChanged(d->cache.position());
}

void Dataset::applyUpdates()
{
    if (!d->cache.isOpen())
        return;
    if (d->cache.isEditing())
        post();
    if (d->opt.mode == WriteMode::Immediate)
        return;
    std::vector<int> written;
    // One unit of work (or a part of the caller's): all of it or nothing.
    d->conn.work([&] {
        for (const RowCache::Row& r : d->cache.deletes())
            d->statements.erase(r.oldKey, r.oldValues);
        for (int i : d->cache.changedRows()) {
            const RowCache::Row& r = d->cache.row(i);
            if (r.status == Status::Inserted)
                d->statements.insert(r.values);
            else
                d->statements.modify(r.values, r.oldKey, r.oldValues);
            written.push_back(i);
        }
    });
    // Everything reached the database: the cache is clean, and the written rows are read back.
    d->cache.deletesWritten();
    for (int i : written) {
        if (d->cache.row(i).status == Status::Inserted)
            d->cache.noteOwn(i);
        if (d->keyCol() >= 0)
            d->reload(i);
        d->cache.written(i);
        Q_EMIT rowChanged(i);
    }
}

std::shared_ptr<const Dataset::Saved> Dataset::save() const
{
    auto s = std::make_shared<Saved>();
    s->rows = d->cache.save();
    return s;
}

void Dataset::restore(const Saved& saved)
{
    if (!saved.rows || !d->cache.restore(*saved.rows))
        return;
    // The cursor (if any) is not the one those rows came from: nothing more is read from it.
    d->cursor.stop();
    Q_EMIT rowsReset();
    Q_EMIT stateChanged(state());
    Q_EMIT currentChanged(d->cache.position());
}

bool Dataset::hasPendingUpdates() const
{
    return d->cache.hasPendingUpdates();
}

void Dataset::cancelUpdates(const Saved& before)
{
    if (!d->conn.isLost())
        return cancelUpdates();
    if (d->cache.isEditing())
        cancel();
    restore(before);
}

void Dataset::cancelUpdates()
{
    if (d->cache.isEditing())
        cancel();
    // Back to the row as the database holds it: by its old key when the key was changed.
    const Value key = d->cache.storedKey();
    d->cache.dropUpdates();
    if (d->cache.isOpen())
        rereadAt(key);
}

} // namespace core
