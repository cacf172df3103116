/*
 * Builds, on first use, the insert, update, delete and refresh statements for one table and runs
 * them with a row's values. describe() has to come first: it sorts the select's columns into
 * writable ones, money ones and the key, and the SQL texts and bindings are derived from those
 * lists. A row is a vector of values indexed by select column, so the same index serves the column
 * description, the value and the row as it was read. Prepared statements are kept between calls
 * and dropped when the columns are described again. coerce() and checkCodePage() are separate
 * steps for the caller, since insert() and modify() bind values as they get them.
 */
#include "core/DerivedStatements.h"
#include "core/Numbers.h"
#include "core/Tables.h"
#include "core/Text.h"
#include "core/fb/Connection.h"

#include <QStringList>

namespace core {

using fb::Error;
using fb::Value;

namespace {

const QString kEngineKey = QStringLiteral("RDB$DB_KEY");

} // namespace

// The initializers read members set before them: table_ is made from name_ and engineKey_ from
// key_, so those pairs must keep their declaration order in the class. The upper-case name goes
// into the SQL, the name as given into messages.
DerivedStatements::DerivedStatements(fb::Connection& connection, QString table, QString key)
    : conn_(connection)
    , name_(std::move(table))
    , table_(name_.toUpper())
    , key_(std::move(key))
    , engineKey_(key_.compare(kEngineKey, Qt::CaseInsensitive) == 0)
{
}

DerivedStatements::~DerivedStatements() = default;

void DerivedStatements::describe(std::vector<fb::ColumnInfo> columns)
{
    columns_ = std::move(columns);
    index_.clear();
    writable_.clear();
    money_.clear();
    keyCol_ = -1;
    for (int i = 0; i < int(columns_.size()); ++i) {
        const fb::ColumnInfo& c = columns_[size_t(i)];
        index_.insert(c.name, i);
        // Columns of a joined table and expressions without a base field stay readable through
        // index_ but are never written.
        if (c.relation.compare(table_, Qt::CaseInsensitive) == 0 && !c.field.isEmpty()) {
            if (engineKey_ && c.type == Value::Type::Bytes && c.field.compare(u"DB_KEY", Qt::CaseInsensitive) == 0) {
                keyCol_ = i; // the engine's row key is read, never written
                continue;
            }
            writable_.push_back(i);
            if (isMoneyColumn(table_, c.field))
                money_.insert(i);
            // An ordinary key is also writable, so it is part of the insert and can be changed by
            // an update.
            if (c.field.compare(key_, Qt::CaseInsensitive) == 0)
                keyCol_ = i;
        }
    }
    // The SQL texts list the writable columns, so a statement prepared for the former select would
    // bind the wrong set.
    insert_.reset();
    modify_.reset();
    erase_.reset();
    refresh_.reset();
}

int DerivedStatements::columnIndex(const QString& name) const
{
    return index_.value(name, -1);
}

// Guards every use of keyCol_ as an index: without a key column it is -1, and field(-1) would read
// outside columns_.
void DerivedStatements::requireKey() const
{
    if (keyCol_ < 0)
        throw Error(QStringLiteral("%1: the select does not read the key %2").arg(name_, key_), Error::Kind::Usage);
}

QString DerivedStatements::field(int column) const
{
    return columns_[size_t(column)].field.toUpper();
}

QString DerivedStatements::keyName() const
{
    return engineKey_ ? kEngineKey : field(keyCol_);
}

// The parameter's name differs from the column's only for the engine key: the condition reads
// RDB$DB_KEY = :OLD_DB_KEY.
QString DerivedStatements::keyParam() const
{
    return engineKey_ ? QStringLiteral("DB_KEY") : field(keyCol_);
}

QString DerivedStatements::insertSql() const
{
    QStringList names, values;
    for (int c : writable_) {
        names << field(c);
        values << u':' + field(c);
    }
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(table_, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

// The old key has its own OLD_ parameter because the key may be among the columns set. With key
// STK_IDN and columns STK_IDN and STK_ADI in STOK this gives: update STOK set STK_IDN = :STK_IDN,
// STK_ADI = :STK_ADI where STK_IDN = :OLD_STK_IDN.
QString DerivedStatements::modifySql() const
{
    requireKey();
    QStringList sets;
    for (int c : writable_)
        sets << QStringLiteral("%1 = :%1").arg(field(c));
    return QStringLiteral("update %1 set %2 where %3 = :OLD_%4%5")
        .arg(table_, sets.join(QStringLiteral(", ")), keyName(), keyParam(), asReadCondition());
}

QString DerivedStatements::deleteSql() const
{
    requireKey();
    return QStringLiteral("delete from %1 where %2 = :OLD_%3%4").arg(table_, keyName(), keyParam(), asReadCondition());
}

QString DerivedStatements::refreshSql() const
{
    requireKey();
    QStringList names;
    for (int c : writable_)
        names << field(c);
    return QStringLiteral("select %1 from %2 where %3 = :%4")
        .arg(names.join(QStringLiteral(", ")), table_, keyName(), keyParam());
}

// Engine key: a row slot freed by a delete may take another row once the
// engine has collected the old one, so a change or delete also names the
// row as it was read (blobs aside) and must touch exactly one row.
QString DerivedStatements::asReadCondition() const
{
    if (!engineKey_)
        return {};
    QString where;
    for (int c : writable_)
        if (!(columns_[size_t(c)].type == Value::Type::Text && columns_[size_t(c)].width == 0))
            where += QStringLiteral(" and %1 is not distinct from :WAS_%1").arg(field(c));
    return where;
}

void DerivedStatements::bindAsRead(fb::Statement& st, const std::vector<Value>& was) const
{
    if (!engineKey_)
        return;
    // Columns left out of the condition have no WAS_ parameter, hence the test before binding.
    for (int c : writable_)
        if (st.hasParameter(QStringLiteral("WAS_") + field(c)))
            st.bind(QStringLiteral("WAS_") + field(c), was[size_t(c)]);
}

// Throwing leaves the undoing to the caller's unit of work, as the statement has already run. For
// an ordinary key the row count is not checked.
void DerivedStatements::touchedOne(int rows) const
{
    if (engineKey_ && rows != 1)
        throw Error(QStringLiteral("Kayıt okunduktan sonra başka bir kullanıcı tarafından değiştirilmiş ya da "
                                   "silinmiş; işlem kaydedilmedi. Listeyi yeniden okuyun."),
                    Error::Kind::LockConflict);
}

void DerivedStatements::bindRow(fb::Statement& st, const std::vector<Value>& values) const
{
    for (int c : writable_)
        st.bind(field(c), values[size_t(c)]);
}

// The SQL is made only when the slot is empty; later calls bind new values to the same statement.
fb::Statement& DerivedStatements::prepared(std::unique_ptr<fb::Statement>& st, QString (DerivedStatements::*sql)() const)
{
    if (!st)
        st = std::make_unique<fb::Statement>(conn_, (this->*sql)());
    return *st;
}

// Brings a value to its column's type before it is kept in a row. Null stays null whatever the
// type, and text is cut only where the column has a width.
Value DerivedStatements::coerce(int column, const Value& v) const
{
    if (v.isNull())
        return v;
    const fb::ColumnInfo& c = columns_[size_t(column)];
    switch (c.type) {
    case Value::Type::Integer: return Value(v.toInt());
    // Money set by the program is kept, and written, in whole kuruş; a
    // value read from an older row stays as it was stored.
    case Value::Type::Double: return Value(money_.contains(column) ? Numbers::roundMoney(v.toDouble()) : v.toDouble());
    case Value::Type::DateTime: return Value(v.toDateTime());
    case Value::Type::Text: {
        const QString s = v.toString();
        return Value(c.width > 0 ? text::cut(s, c.width) : s);
    }
    default: return v;
    }
}

// Stops at the first character that cannot be stored and names its column, before anything is sent
// to the database.
void DerivedStatements::checkCodePage(const std::vector<Value>& values) const
{
    for (int c : writable_) {
        const Value& v = values[size_t(c)];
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

void DerivedStatements::insert(const std::vector<Value>& values)
{
    fb::Statement& st = prepared(insert_, &DerivedStatements::insertSql);
    bindRow(st, values);
    st.execute();
}

void DerivedStatements::modify(const std::vector<Value>& values, const Value& oldKey, const std::vector<Value>& was)
{
    requireKey();
    fb::Statement& st = prepared(modify_, &DerivedStatements::modifySql);
    bindRow(st, values);
    st.bind(QStringLiteral("OLD_") + keyParam(), oldKey);
    bindAsRead(st, was);
    touchedOne(st.execute());
}

void DerivedStatements::erase(const Value& oldKey, const std::vector<Value>& was)
{
    requireKey();
    fb::Statement& st = prepared(erase_, &DerivedStatements::deleteSql);
    st.bind(QStringLiteral("OLD_") + keyParam(), oldKey);
    bindAsRead(st, was);
    touchedOne(st.execute());
}

// Overwrites the row in place with what the database holds now. False means no row has that key
// any more, and the values are then untouched. The engine key and columns of other tables are not
// in the refresh select, so they keep what they had.
bool DerivedStatements::reread(std::vector<Value>& values)
{
    requireKey();
    fb::Statement& st = prepared(refresh_, &DerivedStatements::refreshSql);
    st.bind(keyParam(), values[size_t(keyCol_)]);
    st.open();
    if (!st.next())
        return false;
    for (int i = 0; i < st.columnCount(); ++i) {
        // Matched by name, since the refresh select has fewer columns than the row and its
        // positions differ.
        const int c = index_.value(st.column(i).name, -1);
        if (c >= 0)
            values[size_t(c)] = st.value(i);
    }
    st.close();
    return true;
}

} // namespace core
