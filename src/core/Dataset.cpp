/*
 * Serves the rows of one select as a list with a current row that can be walked, searched, ordered
 * and changed. Rows pass from the cursor into the cache in batches, only as far as a caller
 * reaches, and value() reads from the cache. A change starts with append() or edit(), goes on with
 * setValue() and ends with post(), which writes it at once in immediate mode or leaves it for
 * applyUpdates(). Signals follow the change in the cache, so a listener can read the new state.
 * open() starts over with new rows, so callers that need the old record again take its key or
 * values first.
 */
#include "core/Dataset.h"
#include "core/DerivedStatements.h"
#include "core/RowCache.h"
#include "core/SelectCursor.h"
#include "core/Text.h"
#include "core/fb/Connection.h"

#include <QSignalBlocker>
#include <limits>

namespace core {

using fb::Error;
using fb::Value;
using Status = RowCache::Status;

namespace {

// The batch read at the open and when a move or search runs past the rows held. findRow() takes
// larger batches further down the list.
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
    // Must stand before statements, which is built from its table and key: members are initialized
    // in the order they are declared.
    Options opt;
    SelectCursor cursor;
    DerivedStatements statements;
    RowCache cache;
    SortOrder order; // set by setOrder(); empty: the select's own

    Impl(fb::Connection& c, Options o)
        : conn(c)
        , opt(std::move(o))
        , cursor(c)
        , statements(c, opt.table, opt.key)
    {
    }

    // The key's place among the select's columns, negative when there is none. Callers test for
    // that before they use it as an index.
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
        // Works on a copy, so the cached row stays as it was when the record is not found.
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

// A table that tableInfo() does not know keeps the name given, and its key and generator stay at
// the defaults of Options.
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
    // Read from d->opt, as the options parameter has been moved from by now.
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

// Only stores the text. The rows and columns held stay those of the former select until open(),
// while countAll() already uses the new one, so open() should follow.
void Dataset::setSelect(const QString& select)
{
    d->opt.select = select;
}

void Dataset::open()
{
    // The new result is opened first: when that fails (the connection is
    // gone, say) an open dataset keeps the rows it holds, and reads no further.
    if (!d->order.isEmpty() && d->statements.columns().empty())
        describeSelect(); // the order names columns by their places
    d->cursor.open(orderedSelect());
    // The cursor must be open to give its columns, and the cache needs their number and the key's
    // place, so these three steps cannot change order.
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

// The described columns are kept, which lets reorder() check column names while the dataset is
// closed.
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
    // The conditional yields a copy of the key. That is needed, because open() drops the cached
    // row while rereadAt() still has to look for its key. A null key leaves the position at the
    // first row.
    rereadAt(d->keyCol() >= 0 && d->cache.hasCurrent() ? d->cache.current().values[size_t(d->keyCol())] : Value());
}

void Dataset::rereadAt(const Value& key)
{
    open();
    // Back on the row with that key, when it is still there; at-start only
    // when that is the first row.
    if (!key.isNull() && d->keyCol() >= 0) {
        const QString keyName = d->statements.columns()[size_t(d->keyCol())].name;
        // When the record is gone, locate() has fetched the whole list in looking for it and the
        // position stays on the first row.
        if (locate(keyName, key) && d->cache.position() == 0)
            d->cache.first();
    }
}

// Unlike close(), this leaves the dataset open, with no rows. The cursor is stopped so that a
// later fetchMore() does not bring the old result back.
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

// Reads the current record again by its key. If the database no longer has it, the row leaves the
// list. A row with a cached change is left alone.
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
    // vanished() returns the place the row had. rowRemoved needs that one, as the position may be
    // another by now.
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

// A closed dataset counts as fully fetched.
bool Dataset::allFetched() const
{
    return !d->cache.isOpen() || d->cursor.allRead();
}

// Adds up to n rows and returns whether at least one came, which the loops in this class use as
// their end test. Skipped own rows do not count towards n. With 250 rows left and n = 100, the
// calls add 100, 100 and 50, and the next returns false.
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

// Asks the database, so rows not fetched yet are counted and cached changes are not. The select
// goes in without the order set by setOrder(), which cannot change a count.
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

// Like the other moves, this posts an open edit first, so leaving a row saves it. When post()
// throws, the position has not changed and the edit is still open.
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
    // The last row is known only when the whole result has been read, which can take long for a
    // big select.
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

// Fetches as far as the row asked for: row 250 with 100 held takes two more batches. A row past
// the end changes nothing, except that the list is then fully fetched. An open edit is posted only
// once the target is known to exist.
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

// Searches from the first row, not from the current one, and fetches on as needed. On false the
// position is unchanged, but an open edit has been posted and the whole list fetched.
bool Dataset::locate(const QString& column, const Value& value, LocateOptions options)
{
    const int c = d->column(column);
    if (d->cache.isEditing())
        post();
    // A text value, or either option, makes this a comparison of texts. Otherwise dates compare as
    // dates and the rest as doubles, so that 5 finds 5.0.
    const bool asText = options.caseInsensitive || options.partial || value.type() == Value::Type::Text;
    QString wanted = value.toString();
    if (options.caseInsensitive)
        wanted = text::fold(wanted);
    auto matches = [&](const Value& v) {
        // Null matches null alone. Without these two tests a null could match whatever text or
        // number it converts to.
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
            s = text::fold(s);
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

// Makes a statement only to learn the select's columns; no row is read.
void Dataset::describeSelect()
{
    fb::Statement st(d->conn, d->opt.select);
    std::vector<fb::ColumnInfo> columns;
    for (int i = 0; i < st.columnCount(); ++i)
        columns.push_back(st.column(i));
    d->statements.describe(std::move(columns));
}

// The order the rows really stand in. An own order by NAME descending with the key ID becomes NAME
// descending, ID descending, which gives equal names a fixed place. Without that, countBefore()
// could not tell where a record stands among its equals.
SortOrder Dataset::effectiveOrder() const
{
    SortOrder keys = d->order.isEmpty() ? shownOrder() : d->order;
    if (keys.isEmpty())
        return keys;
    // Ties broken by the key, in the direction of the first column, as
    // orderedSelect() reads them (an own order keeps its own ties).
    const int key = d->keyCol();
    if (!d->order.isEmpty() && key >= 0 && !d->statements.engineKey()) {
        const QString name = d->statements.columns()[size_t(key)].name;
        bool named = false;
        // Compared by place and not by name, so a key that the order already names in other letter
        // case is not added twice.
        for (const SortKey& k : keys)
            named = named || columnIndex(k.column) == key;
        if (!named)
            keys.append({name, keys.first().descending});
    }
    return keys;
}

// Puts the own order in place of the select's. Columns the select does not have are left out, and
// when none remains the select goes out as written.
QString Dataset::orderedSelect() const
{
    if (d->order.isEmpty())
        return d->opt.select;
    QList<sql::PlacedKey> placed;
    for (const SortKey& k : effectiveOrder()) {
        const int c = columnIndex(k.column);
        if (c >= 0)
            placed.append({c, k.descending});
    }
    if (placed.isEmpty())
        return d->opt.select;
    return sql::withoutOrder(d->opt.select) + u' ' + sql::orderBy(placed);
}

bool Dataset::setOrder(const SortOrder& order)
{
    if (!reorder(order))
        return false;
    // Sent only when the new order holds, and after the signals of open(), so listeners already
    // see the newly ordered rows.
    Q_EMIT orderChanged();
    return true;
}

// Returns false and changes nothing while a row is edited or changes are pending, since opening
// again would lose them, or when a column is unknown. Otherwise it reads the select again in the
// new order and tries to stay on the same record. True says that the order was taken, not that the
// record was found.
bool Dataset::reorder(const SortOrder& order)
{
    if (d->cache.isEditing() || hasPendingUpdates())
        return false;
    if (!d->cache.isOpen() && d->statements.columns().empty()) {
        // Never opened: nothing is asked of the database now (it may not be
        // there yet); a column the select does not have is left out at the open.
        d->order = order;
        return true;
    }
    for (const SortKey& k : order)
        if (columnIndex(k.column) < 0)
            return false;
    if (!d->cache.isOpen()) {
        d->order = order;
        return true;
    }
    // Copied now, because open() drops the rows.
    const std::vector<Value> current =
        d->cache.hasCurrent() ? d->cache.current().values : std::vector<Value>();
    const SortOrder before = d->order;
    d->order = order;
    try {
        open();
    } catch (const Error&) {
        // Put back before the error goes on, so order() does not name an order that failed to
        // open.
        d->order = before;
        throw;
    }
    if (current.empty())
        return true;
    // Where the record stands now: the rows before it counted, the list
    // fetched up to there, the record looked for among its equals from there.
    // Where the first row has the record's value of the one column ordered
    // by, nothing stands before it: its equals are looked through, uncounted
    // (a column of few values, where a count would read the whole list).
    const SortOrder keys = effectiveOrder();
    // effectiveOrder() usually adds the key as a second column. One column is left when the order
    // is by the key itself, or when there is no key to add.
    const int lead = keys.size() == 1 ? columnIndex(keys.first().column) : -1;
    const bool atTop = lead >= 0 && rowCount() > 0 && d->cache.row(0).values[size_t(lead)] == current[size_t(lead)];
    const int from = atTop ? 0 : countBefore(current, kKeepReach);
    // A record that stands kKeepReach rows down or further is not followed, and the position stays
    // on the first row.
    if (from >= kKeepReach)
        return true;
    // A count of -1 means that the place is not known; the search then starts at row 0.
    findRow(current, qMax(0, from), kKeepReach);
    return true;
}

const SortOrder& Dataset::order() const
{
    return d->order;
}

// Without an own order, reads the select's order by from left to right and stops at the first item
// it cannot match to a column, as the later ones mean nothing without it. If the second column is
// STK_KOD, "order by s.STK_ADI desc, 2" gives STK_ADI descending, then STK_KOD ascending.
SortOrder Dataset::shownOrder() const
{
    if (!d->order.isEmpty())
        return d->order;
    QStringList items;
    sql::withoutOrder(d->opt.select, &items);
    SortOrder out;
    for (const QString& item : items) {
        bool descending = false;
        const QStringList words = item.split(u' ', Qt::SkipEmptyParts);
        if (words.size() == 2 && words[1].compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0)
            descending = true;
        else if (words.size() == 2 && words[1].compare(QLatin1String("asc"), Qt::CaseInsensitive) == 0)
            ;
        else if (words.size() != 1)
            break; // an expression, or nulls placed otherwise: the order is not known beyond here
        QString name = words[0];
        bool isPlace = false;
        const int place = name.toInt(&isPlace);
        if (isPlace) {
            if (place < 1 || place > columnCount())
                break;
            name = column(place - 1).name;
        } else {
            name = name.mid(name.lastIndexOf(u'.') + 1); // "s.STK_ADI"
        }
        // Only a column the select shows under that name.
        const int c = columnIndex(name);
        if (c < 0)
            break;
        // Takes the name as the select's column has it, not as it was typed in the order by.
        out.append({column(c).name, descending});
    }
    return out;
}

// Lets the database count the rows that sort before this one, which is the row's index in the
// list, from 0. The answer stops at reach: with 800 rows before it and a reach of 500, the result
// is 500. Returns -1 when there is no known order, a column is missing or holds bytes, or the
// query gives nothing.
int Dataset::countBefore(const std::vector<Value>& row, int reach) const
{
    const SortOrder keys = effectiveOrder();
    if (keys.isEmpty() || d->statements.columns().empty())
        return -1;
    QList<sql::PlacedKey> placed;
    QList<bool> nullAt;
    QHash<QString, Value> values;
    for (const SortKey& k : keys) {
        const int c = columnIndex(k.column);
        if (c < 0 || d->statements.columns()[size_t(c)].type == Value::Type::Bytes)
            return -1;
        placed.append({c, k.descending});
        const Value& v = row[size_t(c)];
        nullAt.append(v.isNull());
        // The number is the column's place in the order, from 1, as it was just appended to
        // placed. With three columns and a null in the second, only sv1 and sv3 are bound; nullAt
        // tells sql::before() of the gap.
        if (!v.isNull())
            values.insert(QStringLiteral("sv%1").arg(placed.size()), v);
    }
    // The select's columns are renamed C1, C2 and so on, so that two of the same name, or an
    // expression without one, can still be referred to.
    QStringList names;
    for (int i = 0; i < columnCount(); ++i)
        names << QStringLiteral("C%1").arg(i + 1);
    // The four parts go in with a single arg() call, so a percent sign and digit inside the
    // select's own text is not filled in as a place marker. With the largest int as reach there is
    // no "first" and the count is complete.
    QString sql = QStringLiteral("select %4 1 as X from (%1) q (%2) where %3")
                      .arg(sql::withoutOrder(d->opt.select), names.join(u','), sql::before(QStringLiteral("q"), placed, nullAt),
                           reach < std::numeric_limits<int>::max() ? QStringLiteral("first %1").arg(reach) : QString());
    // Counting stops at the reach: a year of sold lines is not counted whole.
    sql = QStringLiteral("select count(*) from (%1)").arg(sql);
    const std::vector<Value> got = d->cursor.first(sql, values);
    return got.empty() ? -1 : int(got[0].toInt());
}

// Looks from index from up to, but not including, reach. Rows are compared by the key, or by all
// their values when the select has none.
bool Dataset::findRow(const std::vector<Value>& row, int from, int reach)
{
    const int key = d->keyCol();
    auto same = [&](const std::vector<Value>& values) {
        if (key >= 0)
            return values[size_t(key)] == row[size_t(key)];
        return values == row;
    };
    // Fetches up to the starting row in one go: from 450 with 100 rows held asks for 351, which
    // makes row 450 the last one held.
    if (from >= rowCount())
        fetchMore(from + 1 - rowCount());
    for (int i = from; i < reach; ++i) {
        // Batches grow with the distance, to a quarter of the rows passed: still 100 at row 400,
        // but 500 at row 2000.
        if (i >= rowCount() && !fetchMore(qMax(firstFetch, i / 4)))
            return false;
        if (same(d->cache.row(i).values)) {
            if (i != d->cache.position()) {
                d->cache.moveTo(i);
                Q_EMIT currentChanged(i);
            }
            return true;
        }
    }
    return false;
}

// Goes to a record without comparing the list from the top. One query fetches its values,
// countBefore() turns them into a place, and findRow() moves there. The rows up to that place are
// still fetched, as the list has no gaps.
bool Dataset::moveToKey(const QString& keyColumn, const Value& key)
{
    if (!d->cache.isOpen())
        return false;
    const int c = d->column(keyColumn);
    if (d->cache.isEditing())
        post();
    if (d->cache.hasCurrent() && d->cache.current().values[size_t(c)] == key)
        return true;
    // The record's values, read by one lookup of the select's rows.
    QStringList names;
    for (int i = 0; i < columnCount(); ++i)
        names << QStringLiteral("C%1").arg(i + 1);
    const std::vector<Value> row = d->cursor.first(
        QStringLiteral("select first 1 q.* from (%1) q (%2) where q.C%3 = :sv_key")
            .arg(sql::withoutOrder(d->opt.select), names.join(u','))
            .arg(c + 1),
        {{QStringLiteral("sv_key"), key}});
    if (row.empty())
        return false;
    const int from = countBefore(row, std::numeric_limits<int>::max());
    // Fails when the place cannot be counted or the record does not stand at or after it. locate()
    // then searches from the top.
    if (from >= 0 && findRow(row, from, std::numeric_limits<int>::max()))
        return true;
    return locate(keyColumn, key);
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

// An unknown column throws even when there is no current row; a known one then gives a null value.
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
    // Goes through coerce() first, the same step that fitted() lets a caller see beforehand.
    d->cache.set(c, d->statements.coerce(c, value));
    Q_EMIT rowChanged(d->cache.position());
}

// Tells what setValue() would store for this text, without storing it, and so works outside an
// edit too.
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
    // The new row starts with empty values, apart from the key when the table wants it at once.
    // cancel() does not give a drawn number back, so gaps between keys are normal.
    std::vector<Value> values(static_cast<size_t>(columnCount()));
    if (d->opt.keyAtAppend && !d->opt.generator.isEmpty() && d->keyCol() >= 0)
        values[size_t(d->keyCol())] = Value(d->conn.nextValue(d->opt.generator));
    d->cache.append(std::move(values));
    const int cur = d->cache.position();
    Q_EMIT rowsAppended(cur, cur);
    Q_EMIT currentChanged(cur);
    Q_EMIT stateChanged(state());
}

// Does nothing during an edit or append, so callers may call it before each setValue().
void Dataset::edit()
{
    if (d->cache.isEditing())
        return;
    if (!d->cache.hasCurrent())
        throw usage(QStringLiteral("%1: edit with no current row").arg(d->opt.table));
    d->cache.edit();
    Q_EMIT stateChanged(state());
}

// Ends the edit. In immediate mode the database is written before the cache leaves the edit, so an
// error leaves the row open with its values, to be corrected and posted again. In cached mode the
// row waits for applyUpdates().
void Dataset::post()
{
    if (!d->cache.isEditing())
        return;
    const int cur = d->cache.position();
    const int keyCol = d->keyCol();
    // Comes first, so that a row that fails here has not used up a generator number or reached the
    // database.
    d->statements.checkCodePage(d->cache.current().values);
    const bool inserted = d->cache.current().status == Status::Inserted;
    // Draws a key only for a new row that has none; append() or the caller may have set it
    // already.
    if (keyCol >= 0 && inserted && d->cache.current().values[size_t(keyCol)].isNull() && !d->opt.generator.isEmpty())
        d->cache.set(keyCol, Value(d->conn.nextValue(d->opt.generator)));
    if (d->opt.mode == WriteMode::Immediate) {
        const RowCache::Row& r = d->cache.current();
        if (inserted) {
            d->statements.insert(r.values);
        } else {
            // The row as it was before the edit. Its key finds the record even when the edit
            // changed the key. Without a key column, index 0 keeps the access within the row.
            const auto& before = d->cache.beforeEdit().values;
            d->statements.modify(r.values, before[size_t(keyCol < 0 ? 0 : keyCol)], before);
        }
        if (keyCol >= 0) {
            // Noted so that fetchMore() leaves this row out if the open cursor still comes to it.
            if (inserted)
                d->cache.noteOwn(cur);
            // Read back to show what the database stored, including what it filled in itself. If
            // the record is not found, the posted values stay.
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
    // Taken before the cancel, because removing a new row moves the position and rowRemoved needs
    // the old one.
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

// A row still being appended is only cancelled, since the database does not have it. An edit is
// cancelled first, so that the record is deleted by its stored key and values and not by edited
// ones.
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
    // The flag tells the cache that the delete is still to be written; in immediate mode that has
    // just been done.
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
    // In immediate mode post() and remove() have already written everything.
    if (d->opt.mode == WriteMode::Immediate)
        return;
    std::vector<int> written;
    // One unit of work (or a part of the caller's): all of it or nothing.
    d->conn.work([&] {
        written.clear(); // an attempt played again after a lock conflict writes them all again
        // Deletes go first, so that a new row can take over a key or other unique value from a
        // deleted one.
        for (const RowCache::Row& r : d->cache.deletes())
            d->statements.erase(r.oldKey, r.oldValues);
        // The cache is only read inside the unit of work. When it fails, the changes are still
        // pending and can be applied again or cancelled.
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
        // Asked before written(i), which marks the change as done.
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

// When the cache does not accept the saved rows, nothing changes and no signal is sent.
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

// Cancelling normally ends with a new read from the database. With the connection lost that cannot
// work, so the rows saved earlier are put back instead.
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
    // The key had to be copied before this call drops the changes. A closed dataset is not opened
    // by it: only an open one is read again.
    d->cache.dropUpdates();
    if (d->cache.isOpen())
        rereadAt(key);
}

} // namespace core
