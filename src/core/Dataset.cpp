#include "core/Dataset.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "core/fb/Connection.h"

#include <QHash>
#include <QSet>
#include <QSignalBlocker>

namespace core {

using fb::Error;
using fb::Value;

namespace {

enum class RowStatus { Unchanged, Inserted, Modified };

struct Row {
    std::vector<Value> values;
    RowStatus status = RowStatus::Unchanged;
    Value oldKey; // the key as the database holds it (modified rows)
    std::vector<Value> oldValues; // engine key: the row as read (modified rows)
};

constexpr int firstFetch = 100;

const QString kEngineKey = QStringLiteral("RDB$DB_KEY");

Error usage(const QString& what)
{
    return Error(what, Error::Kind::Usage);
}

QString keyText(const Value& v)
{
    return QString::number(int(v.type())) + u':' + v.toString();
}

} // namespace

// A copy of the rows and the position, for restore().
class Dataset::Saved {
public:
    std::vector<Row> rows;
    std::vector<Row> deleted;
    QSet<QString> ownKeys;
    bool open = false;
    bool fetchedAll = false;
    int cur = -1;
    bool bof = true;
    bool eof = true;
};

struct Dataset::Impl {
    fb::Connection& conn;
    Options opt;
    QHash<QString, Value> params;

    std::unique_ptr<fb::Statement> select;
    std::unique_ptr<fb::Statement> insert, modify, erase, refresh;
    std::vector<fb::ColumnInfo> columns;
    QHash<QString, int> index;
    std::vector<int> writable; // columns that belong to the table
    QSet<int> money;           // ... of which money: a value set is rounded to whole kuruş
    int keyCol = -1;
    bool engineKey = false;    // the key is RDB$DB_KEY

    std::vector<Row> rows;
    std::vector<Row> deleted; // cached deletes of rows the database holds
    QSet<QString> ownKeys;    // keys this dataset inserted since it was opened
    bool open = false;
    bool fetchedAll = false;
    int cur = -1;
    bool bof = true;
    bool eof = true;
    State state = State::Inactive;
    Row saved; // the row before edit()

    // Ends the cursor and forgets every row held.
    void dropRows()
    {
        if (select)
            select->close();
        rows.clear();
        deleted.clear();
        ownKeys.clear();
        cur = -1;
        bof = eof = true;
    }

    Impl(fb::Connection& c, Options o) : conn(c), opt(std::move(o)) {}

    QString table() const { return opt.table.toUpper(); }

    void describe()
    {
        columns.clear();
        index.clear();
        writable.clear();
        money.clear();
        keyCol = -1;
        engineKey = opt.key.compare(kEngineKey, Qt::CaseInsensitive) == 0;
        for (int i = 0; i < select->columnCount(); ++i) {
            fb::ColumnInfo c = select->column(i);
            columns.push_back(c);
            index.insert(c.name, i);
            if (c.relation.compare(table(), Qt::CaseInsensitive) == 0 && !c.field.isEmpty()) {
                if (engineKey && c.type == Value::Type::Bytes && c.field.compare(u"DB_KEY", Qt::CaseInsensitive) == 0) {
                    keyCol = i; // the engine's row key is read, never written
                    continue;
                }
                writable.push_back(i);
                if (isMoneyColumn(table(), c.field))
                    money.insert(i);
                if (c.field.compare(opt.key, Qt::CaseInsensitive) == 0)
                    keyCol = i;
            }
        }
        insert.reset();
        modify.reset();
        erase.reset();
        refresh.reset();
    }

    void requireKey() const
    {
        if (keyCol < 0)
            throw usage(QStringLiteral("%1: the select does not read the key %2").arg(opt.table, opt.key));
    }

    QString field(int col) const { return columns[size_t(col)].field.toUpper(); }
    // The key as the statements name it, and its parameter.
    QString keyColumn() const { return engineKey ? kEngineKey : field(keyCol); }
    QString keyParam() const { return engineKey ? QStringLiteral("DB_KEY") : field(keyCol); }

    // Engine key: a row slot freed by a delete may take another row once the
    // engine has collected the old one, so a change or delete also names the
    // row as it was read (blobs aside) and must touch exactly one row.
    QString asRead() const
    {
        if (!engineKey)
            return {};
        QString where;
        for (int c : writable)
            if (!(columns[size_t(c)].type == Value::Type::Text && columns[size_t(c)].width == 0))
                where += QStringLiteral(" and %1 is not distinct from :WAS_%1").arg(field(c));
        return where;
    }
    void bindAsRead(fb::Statement& st, const std::vector<Value>& was)
    {
        if (!engineKey)
            return;
        for (int c : writable)
            if (st.hasParameter(QStringLiteral("WAS_") + field(c)))
                st.bind(QStringLiteral("WAS_") + field(c), was[size_t(c)]);
    }
    void touchedOne(int rows) const
    {
        if (engineKey && rows != 1)
            throw Error(QStringLiteral("Kayıt okunduktan sonra başka bir kullanıcı tarafından değiştirilmiş ya da "
                                       "silinmiş; işlem kaydedilmedi. Listeyi yeniden okuyun."),
                        Error::Kind::LockConflict);
    }

    fb::Statement& insertStatement()
    {
        if (!insert) {
            QStringList names, values;
            for (int c : writable) {
                names << field(c);
                values << u':' + field(c);
            }
            insert = std::make_unique<fb::Statement>(
                conn, QStringLiteral("insert into %1 (%2) values (%3)")
                          .arg(table(), names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
        }
        return *insert;
    }

    fb::Statement& modifyStatement()
    {
        requireKey();
        if (!modify) {
            QStringList sets;
            for (int c : writable)
                sets << QStringLiteral("%1 = :%1").arg(field(c));
            modify = std::make_unique<fb::Statement>(
                conn, QStringLiteral("update %1 set %2 where %3 = :OLD_%4%5")
                          .arg(table(), sets.join(QStringLiteral(", ")), keyColumn(), keyParam(), asRead()));
        }
        return *modify;
    }

    fb::Statement& deleteStatement()
    {
        requireKey();
        if (!erase)
            erase = std::make_unique<fb::Statement>(
                conn, QStringLiteral("delete from %1 where %2 = :OLD_%3%4").arg(table(), keyColumn(), keyParam(), asRead()));
        return *erase;
    }

    fb::Statement& refreshStatement()
    {
        requireKey();
        if (!refresh) {
            QStringList names;
            for (int c : writable)
                names << field(c);
            refresh = std::make_unique<fb::Statement>(
                conn, QStringLiteral("select %1 from %2 where %3 = :%4")
                          .arg(names.join(QStringLiteral(", ")), table(), keyColumn(), keyParam()));
        }
        return *refresh;
    }

    void bindRow(fb::Statement& st, const Row& r)
    {
        for (int c : writable)
            st.bind(field(c), r.values[size_t(c)]);
    }

    void checkCodePage(const Row& r) const
    {
        for (int c : writable) {
            const Value& v = r.values[size_t(c)];
            if (v.type() != Value::Type::Text)
                continue;
            int bad = -1;
            const QString s = v.toString();
            if (!text::fitsCodePage(s, &bad))
                throw Error(QStringLiteral("%1 alanındaki \"%2\" karakteri Türkçe kod sayfasında yok; kayıt yapılmadı.")
                                .arg(field(c), s.mid(bad, 1)),
                            Error::Kind::Transliteration);
        }
    }

    void writeInsert(const Row& r)
    {
        fb::Statement& st = insertStatement();
        bindRow(st, r);
        st.execute();
    }

    void writeModify(const Row& r, const Value& oldKey, const std::vector<Value>& was)
    {
        fb::Statement& st = modifyStatement();
        bindRow(st, r);
        st.bind(QStringLiteral("OLD_") + keyParam(), oldKey);
        bindAsRead(st, was);
        touchedOne(st.execute());
    }

    void writeDelete(const Value& oldKey, const std::vector<Value>& was)
    {
        fb::Statement& st = deleteStatement();
        st.bind(QStringLiteral("OLD_") + keyParam(), oldKey);
        bindAsRead(st, was);
        touchedOne(st.execute());
    }

    // Reads row i again by its key; false when the database no longer has it.
    bool reload(Row& r)
    {
        fb::Statement& st = refreshStatement();
        st.bind(keyParam(), r.values[size_t(keyCol)]);
        st.open();
        if (!st.next())
            return false;
        for (int i = 0; i < st.columnCount(); ++i) {
            const int c = index.value(st.column(i).name, -1);
            if (c >= 0)
                r.values[size_t(c)] = st.value(i);
        }
        st.close();
        r.status = RowStatus::Unchanged;
        r.oldKey = Value();
        r.oldValues.clear();
        return true;
    }

    Value coerce(int col, const Value& v) const
    {
        if (v.isNull())
            return v;
        const fb::ColumnInfo& c = columns[size_t(col)];
        switch (c.type) {
        case Value::Type::Integer: return Value(v.toInt());
        // Money set by the program is kept, and written, in whole kuruş; a
        // value read from an older row stays as it was stored.
        case Value::Type::Double: return Value(money.contains(col) ? Numbers::roundMoney(v.toDouble()) : v.toDouble());
        case Value::Type::DateTime: return Value(v.toDateTime());
        case Value::Type::Text: {
            const QString s = v.toString();
            return Value(c.width > 0 ? text::cut(s, c.width) : s);
        }
        default: return v;
        }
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
    d->params.insert(name.startsWith(u':') ? name.mid(1).toUpper() : name.toUpper(), value);
}

void Dataset::open()
{
    // The new result is opened first: when that fails (the connection is
    // gone, say) an open dataset keeps the rows it holds, and reads no further.
    if (!d->select || d->select->sql() != d->opt.select) {
        auto fresh = std::make_unique<fb::Statement>(d->conn, d->opt.select);
        if (d->select)
            d->select->close();
        d->select = std::move(fresh);
    }
    for (auto it = d->params.cbegin(); it != d->params.cend(); ++it)
        if (d->select->hasParameter(it.key()))
            d->select->bind(it.key(), it.value());
    try {
        d->select->open();
    } catch (const Error&) {
        d->fetchedAll = true;
        throw;
    }
    if (d->open) {
        d->rows.clear();
        d->deleted.clear();
        d->ownKeys.clear();
        d->cur = -1;
        d->bof = d->eof = true;
    }
    d->describe();
    d->open = true;
    d->fetchedAll = false;
    d->state = State::Browse;
    {
        const QSignalBlocker quiet(this); // the reset below announces these rows
        fetchMore(firstFetch);
    }
    d->cur = d->rows.empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->rows.empty();
    Q_EMIT rowsReset();
    Q_EMIT stateChanged(d->state);
    Q_EMIT currentChanged(d->cur);
}

void Dataset::close()
{
    if (!d->open)
        return;
    d->dropRows();
    d->open = false;
    d->state = State::Inactive;
    Q_EMIT rowsReset();
    Q_EMIT stateChanged(d->state);
}

bool Dataset::isOpen() const
{
    return d->open;
}

void Dataset::reread()
{
    if (hasPendingUpdates())
        throw usage(QStringLiteral("%1: apply or cancel the cached changes before re-reading").arg(d->opt.table));
    rereadAt(d->keyCol >= 0 && d->cur >= 0 ? d->rows[size_t(d->cur)].values[size_t(d->keyCol)] : Value());
}

void Dataset::rereadAt(const Value& key)
{
    open();
    if (!key.isNull() && d->keyCol >= 0) {
        const QString keyName = d->columns[size_t(d->keyCol)].name;
        if (locate(keyName, key))
            d->bof = d->cur == 0;
    }
}

void Dataset::emptied()
{
    if (!d->open)
        return;
    if (hasPendingUpdates())
        throw usage(QStringLiteral("%1: apply or cancel the cached changes before emptying").arg(d->opt.table));
    d->dropRows();
    d->fetchedAll = true;
    d->state = State::Browse;
    Q_EMIT rowsReset();
    Q_EMIT stateChanged(d->state);
    Q_EMIT currentChanged(d->cur);
}

void Dataset::refreshRow()
{
    if (d->cur < 0)
        return;
    if (d->state != State::Browse)
        throw usage(QStringLiteral("%1: refresh while editing").arg(d->opt.table));
    Row& r = d->rows[size_t(d->cur)];
    if (r.status != RowStatus::Unchanged)
        return; // the database does not hold this version yet
    if (d->reload(r)) {
        Q_EMIT rowChanged(d->cur);
        return;
    }
    const int gone = d->cur;
    d->rows.erase(d->rows.begin() + gone);
    d->cur = std::min(gone, int(d->rows.size()) - 1);
    Q_EMIT rowRemoved(gone);
    Q_EMIT currentChanged(d->cur);
}

int Dataset::rowCount() const
{
    return int(d->rows.size());
}

bool Dataset::isEmpty() const
{
    return d->rows.empty();
}

bool Dataset::allFetched() const
{
    return !d->open || d->fetchedAll;
}

bool Dataset::fetchMore(int n)
{
    if (!d->open || d->fetchedAll || n <= 0)
        return false;
    const int first = int(d->rows.size());
    const int ncols = int(d->columns.size());
    for (int got = 0; got < n;) {
        if (!d->select->next()) {
            d->fetchedAll = true;
            break;
        }
        Row r;
        r.values.reserve(size_t(ncols));
        for (int c = 0; c < ncols; ++c)
            r.values.push_back(d->select->value(c));
        // The open cursor may meet rows this dataset inserted itself; they are already here.
        if (!d->ownKeys.isEmpty() && d->keyCol >= 0 && d->ownKeys.contains(keyText(r.values[size_t(d->keyCol)])))
            continue;
        d->rows.push_back(std::move(r));
        ++got;
    }
    const int last = int(d->rows.size()) - 1;
    if (last >= first) {
        Q_EMIT rowsAppended(first, last);
        return true;
    }
    return false;
}

int Dataset::countAll() const
{
    fb::Statement count(d->conn, QStringLiteral("select count(*) from (%1)").arg(d->opt.select));
    for (auto it = d->params.cbegin(); it != d->params.cend(); ++it)
        if (count.hasParameter(it.key()))
            count.bind(it.key(), it.value());
    count.open();
    const int n = count.next() ? int(count.value(0).toInt()) : 0;
    count.close();
    return n;
}

void Dataset::fetchAll()
{
    while (fetchMore(1000)) {
    }
}

int Dataset::position() const
{
    return d->cur;
}

bool Dataset::atStart() const
{
    return d->bof;
}

bool Dataset::atEnd() const
{
    return d->eof;
}

void Dataset::first()
{
    if (!d->open)
        return;
    if (d->state != State::Browse)
        post();
    d->cur = d->rows.empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->rows.empty();
    Q_EMIT currentChanged(d->cur);
}

void Dataset::last()
{
    if (!d->open)
        return;
    if (d->state != State::Browse)
        post();
    fetchAll();
    d->cur = int(d->rows.size()) - 1;
    d->eof = true;
    d->bof = d->rows.empty();
    Q_EMIT currentChanged(d->cur);
}

void Dataset::next()
{
    if (!d->open || d->eof)
        return;
    if (d->state != State::Browse)
        post();
    d->bof = d->eof = false;
    if (d->cur + 1 < int(d->rows.size()) || fetchMore(firstFetch)) {
        ++d->cur;
        Q_EMIT currentChanged(d->cur);
    } else {
        d->eof = true;
    }
}

void Dataset::prior()
{
    if (!d->open || d->bof)
        return;
    if (d->state != State::Browse)
        post();
    d->bof = d->eof = false;
    if (d->cur > 0) {
        --d->cur;
        Q_EMIT currentChanged(d->cur);
    } else {
        d->bof = true;
    }
}

void Dataset::moveTo(int row)
{
    if (!d->open || row < 0 || row == d->cur)
        return;
    while (row >= int(d->rows.size()) && fetchMore(firstFetch)) {
    }
    if (row >= int(d->rows.size()))
        return;
    if (d->state != State::Browse)
        post();
    d->cur = row;
    d->bof = d->eof = false;
    Q_EMIT currentChanged(d->cur);
}

bool Dataset::locate(const QString& column, const Value& value, LocateOptions options)
{
    const int c = columnIndex(column);
    if (c < 0)
        throw usage(QStringLiteral("%1: no column %2").arg(d->opt.table, column));
    if (d->state != State::Browse)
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
        if (i >= int(d->rows.size()) && !fetchMore(firstFetch))
            return false;
        if (matches(d->rows[size_t(i)].values[size_t(c)])) {
            d->cur = i;
            d->bof = d->eof = false;
            Q_EMIT currentChanged(d->cur);
            return true;
        }
    }
}

int Dataset::columnCount() const
{
    return int(d->columns.size());
}

const fb::ColumnInfo& Dataset::column(int i) const
{
    return d->columns.at(size_t(i));
}

int Dataset::columnIndex(const QString& name) const
{
    return d->index.value(name.toUpper(), -1);
}

Value Dataset::value(const QString& column) const
{
    const int c = columnIndex(column);
    if (c < 0)
        throw usage(QStringLiteral("%1: no column %2").arg(d->opt.table, column));
    if (d->cur < 0)
        return {};
    return d->rows[size_t(d->cur)].values[size_t(c)];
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
    if (row < 0 || row >= int(d->rows.size()) || column < 0 || column >= int(d->columns.size()))
        return {};
    return d->rows[size_t(row)].values[size_t(column)];
}

void Dataset::setValue(const QString& column, const Value& value)
{
    if (d->state != State::Edit && d->state != State::Insert)
        throw usage(QStringLiteral("%1: %2 set outside edit").arg(d->opt.table, column));
    const int c = columnIndex(column);
    if (c < 0)
        throw usage(QStringLiteral("%1: no column %2").arg(d->opt.table, column));
    d->rows[size_t(d->cur)].values[size_t(c)] = d->coerce(c, value);
    Q_EMIT rowChanged(d->cur);
}

QString Dataset::fitted(const QString& column, const QString& text) const
{
    const int c = columnIndex(column);
    if (c < 0)
        throw usage(QStringLiteral("%1: no column %2").arg(d->opt.table, column));
    return d->coerce(c, Value(text)).toString();
}

Dataset::State Dataset::state() const
{
    return d->state;
}

void Dataset::append()
{
    if (!d->open)
        throw usage(QStringLiteral("%1: append on a closed dataset").arg(d->opt.table));
    if (d->engineKey)
        throw usage(QStringLiteral("%1: rows keyed by RDB$DB_KEY are changed and deleted here, not appended").arg(d->opt.table));
    if (d->state != State::Browse)
        post();
    Row r;
    r.values.assign(d->columns.size(), Value());
    r.status = RowStatus::Inserted;
    if (d->opt.keyAtAppend && !d->opt.generator.isEmpty() && d->keyCol >= 0)
        r.values[size_t(d->keyCol)] = Value(d->conn.nextValue(d->opt.generator));
    d->rows.push_back(std::move(r));
    d->cur = int(d->rows.size()) - 1;
    d->bof = d->eof = false;
    d->state = State::Insert;
    Q_EMIT rowsAppended(d->cur, d->cur);
    Q_EMIT currentChanged(d->cur);
    Q_EMIT stateChanged(d->state);
}

void Dataset::edit()
{
    if (d->state == State::Edit || d->state == State::Insert)
        return;
    if (d->cur < 0)
        throw usage(QStringLiteral("%1: edit with no current row").arg(d->opt.table));
    d->saved = d->rows[size_t(d->cur)];
    d->state = State::Edit;
    Q_EMIT stateChanged(d->state);
}

void Dataset::post()
{
    if (d->state != State::Edit && d->state != State::Insert)
        return;
    Row& r = d->rows[size_t(d->cur)];
    d->checkCodePage(r);
    if (d->keyCol >= 0 && r.values[size_t(d->keyCol)].isNull() && !d->opt.generator.isEmpty() && r.status == RowStatus::Inserted)
        r.values[size_t(d->keyCol)] = Value(d->conn.nextValue(d->opt.generator));
    if (d->opt.mode == WriteMode::Immediate) {
        if (r.status == RowStatus::Inserted)
            d->writeInsert(r);
        else
            d->writeModify(r, d->saved.values[size_t(d->keyCol < 0 ? 0 : d->keyCol)], d->saved.values);
        if (d->keyCol >= 0) {
            if (r.status == RowStatus::Inserted)
                d->ownKeys.insert(keyText(r.values[size_t(d->keyCol)]));
            d->reload(r);
        }
        r.status = RowStatus::Unchanged;
    } else if (d->state == State::Edit && r.status == RowStatus::Unchanged) {
        r.status = RowStatus::Modified;
        r.oldKey = d->keyCol >= 0 ? d->saved.values[size_t(d->keyCol)] : Value();
        if (d->engineKey)
            r.oldValues = d->saved.values;
    }
    d->state = State::Browse;
    Q_EMIT rowChanged(d->cur);
    Q_EMIT stateChanged(d->state);
}

void Dataset::cancel()
{
    if (d->state == State::Insert) {
        const int gone = d->cur;
        d->rows.erase(d->rows.begin() + gone);
        d->cur = std::min(gone, int(d->rows.size()) - 1);
        d->state = State::Browse;
        d->eof = d->rows.empty();
        Q_EMIT rowRemoved(gone);
        Q_EMIT currentChanged(d->cur);
        Q_EMIT stateChanged(d->state);
    } else if (d->state == State::Edit) {
        d->rows[size_t(d->cur)] = d->saved;
        d->state = State::Browse;
        Q_EMIT rowChanged(d->cur);
        Q_EMIT stateChanged(d->state);
    }
}

void Dataset::remove()
{
    if (d->state == State::Insert) {
        cancel();
        return;
    }
    if (d->state == State::Edit)
        cancel();
    if (d->cur < 0)
        throw usage(QStringLiteral("%1: delete with no current row").arg(d->opt.table));
    Row& r = d->rows[size_t(d->cur)];
    d->requireKey();
    if (d->opt.mode == WriteMode::Immediate) {
        d->writeDelete(r.values[size_t(d->keyCol)], r.values);
    } else if (r.status != RowStatus::Inserted) {
        Row gone = r;
        gone.oldKey = r.status == RowStatus::Modified ? r.oldKey : r.values[size_t(d->keyCol)];
        if (r.status != RowStatus::Modified)
            gone.oldValues = r.values;
        d->deleted.push_back(std::move(gone));
    }
    const int gone = d->cur;
    d->rows.erase(d->rows.begin() + gone);
    d->cur = std::min(gone, int(d->rows.size()) - 1);
    d->bof = d->cur <= 0;
    d->eof = d->rows.empty();
    Q_EMIT rowRemoved(gone);
    Q_EMIT currentChanged(d->cur);
}

void Dataset::applyUpdates()
{
    if (!d->open)
        return;
    if (d->state != State::Browse)
        post();
    if (d->opt.mode == WriteMode::Immediate)
        return;
    std::vector<int> written;
    // One unit of work (or a part of the caller's): all of it or nothing.
    d->conn.work([&] {
        for (const Row& r : d->deleted)
            d->writeDelete(r.oldKey, r.oldValues);
        for (int i = 0; i < int(d->rows.size()); ++i) {
            const Row& r = d->rows[size_t(i)];
            if (r.status == RowStatus::Inserted)
                d->writeInsert(r);
            else if (r.status == RowStatus::Modified)
                d->writeModify(r, r.oldKey, r.oldValues);
            else
                continue;
            written.push_back(i);
        }
    });
    // Everything reached the database: the cache is clean, and the written rows are read back.
    d->deleted.clear();
    for (int i : written) {
        Row& r = d->rows[size_t(i)];
        if (r.status == RowStatus::Inserted && d->keyCol >= 0)
            d->ownKeys.insert(keyText(r.values[size_t(d->keyCol)]));
        if (d->keyCol >= 0)
            d->reload(r);
        r.status = RowStatus::Unchanged;
        r.oldKey = Value();
        Q_EMIT rowChanged(i);
    }
}

std::shared_ptr<const Dataset::Saved> Dataset::save() const
{
    auto s = std::make_shared<Saved>();
    s->rows = d->rows;
    s->deleted = d->deleted;
    s->ownKeys = d->ownKeys;
    s->open = d->open;
    s->fetchedAll = d->fetchedAll;
    s->cur = d->cur;
    s->bof = d->bof;
    s->eof = d->eof;
    return s;
}

void Dataset::restore(const Saved& saved)
{
    if (!d->open || !saved.open)
        return;
    d->rows = saved.rows;
    d->deleted = saved.deleted;
    d->ownKeys = saved.ownKeys;
    // The cursor (if any) is not the one those rows came from: nothing more is read from it.
    d->fetchedAll = true;
    d->cur = std::min(saved.cur, int(d->rows.size()) - 1);
    d->bof = saved.bof;
    d->eof = saved.eof;
    d->state = State::Browse;
    Q_EMIT rowsReset();
    Q_EMIT stateChanged(d->state);
    Q_EMIT currentChanged(d->cur);
}

bool Dataset::hasPendingUpdates() const
{
    if (!d->deleted.empty())
        return true;
    for (const Row& r : d->rows)
        if (r.status != RowStatus::Unchanged)
            return true;
    return d->state == State::Edit || d->state == State::Insert;
}

void Dataset::cancelUpdates(const Saved& before)
{
    if (!d->conn.isLost())
        return cancelUpdates();
    if (d->state != State::Browse)
        cancel();
    restore(before);
}

void Dataset::cancelUpdates()
{
    if (d->state != State::Browse)
        cancel();
    // Back to the row as the database holds it: by its old key when the key was changed.
    Value key;
    if (d->keyCol >= 0 && d->cur >= 0) {
        const Row& r = d->rows[size_t(d->cur)];
        key = r.status == RowStatus::Modified ? r.oldKey : r.values[size_t(d->keyCol)];
    }
    d->deleted.clear();
    for (Row& r : d->rows)
        r.status = RowStatus::Unchanged;
    if (d->open)
        rereadAt(key);
}

} // namespace core
