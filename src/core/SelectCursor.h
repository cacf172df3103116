#pragma once
// The select of a dataset as a cursor: its parameters, the statement opened
// with them, its rows read one at a time until it has no more, and the count
// of all the rows it gives.
//
// The cursor runs where the connection puts it (fb::Connection's rule): opened
// outside a unit of work it reads in the connection's reading transaction
// (read-only read committed) and so outlives every commit and holds back no
// garbage collection; opened inside a unit it is closed before the unit ends
// and opens again, outside, at its row when it is read next.

#include "core/fb/Statement.h"
#include <QHash>
#include <memory>
#include <vector>

namespace fb {
class Connection;
}

namespace core {

class SelectCursor {
public:
    explicit SelectCursor(fb::Connection& connection);
    ~SelectCursor();
    SelectCursor(const SelectCursor&) = delete;
    SelectCursor& operator=(const SelectCursor&) = delete;

    // A parameter of the select (":no" or "no", any case); takes effect at the next open.
    void setParam(const QString& name, const fb::Value& value);

    // Opens `sql` with the parameters (prepared again only when the text
    // changed). The new result is opened first: when that fails (the
    // connection is gone, say) the cursor reads nothing more and the error
    // is passed on.
    void open(const QString& sql);
    // Ends the cursor (the statement stays prepared).
    void close();
    // The select's columns (after a first open).
    std::vector<fb::ColumnInfo> columns() const;

    // The next row's values; false, and allRead() from then on, when there is none.
    bool read(std::vector<fb::Value>& values);
    bool allRead() const { return allRead_; }
    // Nothing more is to be read from the cursor (its rows are known otherwise).
    void stop() { allRead_ = true; }

    // How many rows `sql` gives with the parameters, by one aggregate query
    // over it, without fetching them.
    int countAll(const QString& sql) const;
    // The first row of another select over the same parameters (an aggregate
    // or a lookup of the select's rows), with `more` parameters beside them;
    // empty when it gives none.
    std::vector<fb::Value> first(const QString& sql, const QHash<QString, fb::Value>& more) const;

private:
    void bindParams(fb::Statement& st) const;

    fb::Connection& conn_;
    QHash<QString, fb::Value> params_;
    std::unique_ptr<fb::Statement> select_;
    bool allRead_ = true;
};

} // namespace core
