/*
 * Runs a dataset's select as a cursor on a connection it only borrows. Parameters collected by
 * setParam() are bound at each open(), then read() fetches a row at a time until allRead_ is set.
 * countAll() and first() build their own short-lived statements over the same parameters, so they
 * leave the cursor's position alone.
 */
#include "core/SelectCursor.h"
#include "core/fb/Error.h"

namespace core {

using fb::Value;

SelectCursor::SelectCursor(fb::Connection& connection) : conn_(connection) {}

SelectCursor::~SelectCursor() = default;

void SelectCursor::setParam(const QString& name, const Value& value)
{
    // Names are stored in upper case without the colon, so ":no", "no" and "NO" share one entry
    // and the latest value wins.
    params_.insert(name.startsWith(u':') ? name.mid(1).toUpper() : name.toUpper(), value);
}

void SelectCursor::bindParams(fb::Statement& st) const
{
    // Names the statement lacks are skipped, because one parameter set serves the select, its
    // count and its lookups.
    for (auto it = params_.cbegin(); it != params_.cend(); ++it)
        if (st.hasParameter(it.key()))
            st.bind(it.key(), it.value());
}

void SelectCursor::open(const QString& sql)
{
    if (!select_ || select_->sql() != sql) {
        auto fresh = std::make_unique<fb::Statement>(conn_, sql);
        if (select_)
            select_->close();
        select_ = std::move(fresh);
    }
    bindParams(*select_);
    try {
        select_->open();
    } catch (const fb::Error&) {
        allRead_ = true;
        throw;
    }
    allRead_ = false;
}

void SelectCursor::close()
{
    if (select_)
        select_->close();
}

std::vector<fb::ColumnInfo> SelectCursor::columns() const
{
    std::vector<fb::ColumnInfo> columns;
    if (select_)
        for (int i = 0; i < select_->columnCount(); ++i)
            columns.push_back(select_->column(i));
    return columns;
}

bool SelectCursor::read(std::vector<Value>& values)
{
    if (allRead_ || !select_)
        return false;
    if (!select_->next()) {
        allRead_ = true;
        return false;
    }
    const int ncols = select_->columnCount();
    values.clear();
    values.reserve(size_t(ncols));
    for (int c = 0; c < ncols; ++c)
        values.push_back(select_->value(c));
    return true;
}

int SelectCursor::countAll(const QString& sql) const
{
    fb::Statement count(conn_, QStringLiteral("select count(*) from (%1)").arg(sql));
    bindParams(count);
    count.open();
    const int n = count.next() ? int(count.value(0).toInt()) : 0;
    count.close();
    return n;
}

std::vector<Value> SelectCursor::first(const QString& sql, const QHash<QString, Value>& more) const
{
    fb::Statement st(conn_, sql);
    bindParams(st);
    // Unlike the shared parameters, these are bound without a check, and after them, so a name in
    // both takes this value.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        st.bind(it.key(), it.value());
    st.open();
    std::vector<Value> row;
    if (st.next())
        for (int c = 0; c < st.columnCount(); ++c)
            row.push_back(st.value(c));
    st.close();
    return row;
}

} // namespace core
