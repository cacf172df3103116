#pragma once
// The rows of one table as a screen works with them: a select, the insert,
// modify, delete and refresh statements derived from it, a current row with
// first/prior/next/last and the at-start and at-end flags, locate, and
// writes that are either cached until applyUpdates() or sent at once.
//
// The derived statements cover the columns of the select that belong to the
// table, so a narrow select ("select STK_IDN, STK_ADI from STOK") writes only
// those columns. Rows are fetched as they are needed (a grid asks for pages;
// last() and locate() fetch on), so a journal of a million rows is never read
// whole to show its first screen.
//
// Writes follow the connection's rule: applyUpdates() is one unit of work (or
// joins the caller's), an immediate post or delete outside a unit is a unit
// of its own. The select's cursor, opened outside a unit, reads in the
// connection's reading transaction and so outlives every commit; one opened
// inside a unit opens again at its row when the unit has ended.
//
// A table without a key column of its own (GUNGUNSATIS) takes the engine's
// row key: Options::key "RDB$DB_KEY", with the select reading it
// ("select T.RDB$DB_KEY, T.* from T ..."). The key is read with each row and
// names that row in the modify, delete and refresh statements; a change or
// delete also requires the row to be as it was read and fails (LockConflict)
// unless it touched exactly that one row. Such a dataset appends no rows.
//
// Order: the rows come in the select's own order until setOrder() asks for
// another (a header click on a grid). The rows are then read again in the
// database in that order (core::SortOrder: a new ORDER BY, ties by the key),
// from the first page, never by sorting what was fetched; the order holds
// for every later open and re-read until it is set again. The current
// record stays current where it stands within the first kKeepReach rows of
// the new order: one aggregate query counts the rows before it, the rows are
// fetched up to there and the record is looked for from there on (among
// equal rows, for rows without a key of their own); else the first row is.
//
// Inside, three parts with one job each: core::RowCache keeps the rows, their
// changes and the position (no database); core::DerivedStatements makes and
// runs the statements that write them back; core::SelectCursor reads the
// select. This class ties them together and announces the changes.

#include "core/SortOrder.h"
#include "core/Tables.h"
#include "core/fb/Statement.h"
#include <QObject>
#include <QVariant>
#include <memory>

namespace fb {
class Connection;
}

namespace core {

struct LocateOptions {
    bool caseInsensitive = false; // Turkish upper-case comparison
    bool partial = false;         // the row's text begins with the value
};

class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum class WriteMode { Cached, Immediate };

    struct Options {
        QString table;
        QString select;     // default: "select * from <table>"
        QString key;
        QString generator;  // empty: no generator
        WriteMode mode = WriteMode::Cached;
        bool keyAtAppend = false;
    };
    // Options for a registered table (key and generator from tableInfo()).
    static Options forTable(const QString& table, const QString& select = {},
                            WriteMode mode = WriteMode::Cached);

    using LocateOptions = core::LocateOptions;

    Dataset(fb::Connection& connection, Options options, QObject* parent = nullptr);
    ~Dataset() override;

    const Options& options() const;
    fb::Connection& connection() const;

    // Parameters of the select (":no", ":TO"); take effect at the next open or reread.
    void setParam(const QString& name, const fb::Value& value);
    // Another select over the same table (a part of the same list, say);
    // takes effect at the next open or reread.
    void setSelect(const QString& select);

    void open();
    void close();
    bool isOpen() const;
    // Whole re-read, to see other writers' rows; stays on the same key when it is still there.
    void reread();
    // Reads the current row again from the database (refresh statement).
    void refreshRow();
    // The caller has deleted every row of the table itself, in a unit of work
    // that committed: the rows go without reading the table again, and the
    // dataset stays open and empty for the rows appended next.
    void emptied();

    // Rows fetched so far; fetchMore() reads up to n more, false when none came.
    int rowCount() const;
    bool isEmpty() const;
    bool allFetched() const;
    bool fetchMore(int n);
    void fetchAll();
    // How many rows the select gives (with the parameters it was opened
    // with), by one aggregate query over it in the connection's reading
    // transaction, without fetching them: the size of a long list before it
    // is read. Rows another till commits in between are not in it.
    int countAll() const;

    int position() const; // current row, -1 when empty
    bool atStart() const;
    bool atEnd() const;
    void first();
    void prior();
    void next();
    void last();
    void moveTo(int row);
    bool locate(const QString& column, const fb::Value& value, LocateOptions options = {});

    // --- order
    // How far into a list in a new order the current record is looked for.
    static constexpr int kKeepReach = 10000;
    // Reads the rows again in `order` (see the head of this file); an empty
    // order is the select's own. Nothing is read, and false returned, while
    // a row is edited or changes wait in the cache, or when a column is not
    // one of the select's. A closed dataset takes the order for its next open
    // (one never opened without asking the database: a column the select
    // lacks is then left out).
    bool setOrder(const SortOrder& order);
    // The order set (empty: the select's own).
    const SortOrder& order() const;
    // The order the rows stand in: the one set, else the select's own as
    // far as its ORDER BY names columns of the select (empty when it names
    // none, or has none).
    SortOrder shownOrder() const;
    // Makes the row whose keyColumn holds key current, counting where it
    // stands in the rows' order by one aggregate query and fetching up to it
    // (a search's find far down a long list); where the order cannot be
    // counted, the rows are looked through. True when it stands there.
    bool moveToKey(const QString& keyColumn, const fb::Value& key);

    int columnCount() const;
    const fb::ColumnInfo& column(int i) const;
    int columnIndex(const QString& name) const; // -1 when absent

    // Fields of the current row (null when there is none).
    fb::Value value(const QString& column) const;
    QString text(const QString& column) const;
    double number(const QString& column) const;
    qint64 integer(const QString& column) const;
    QDateTime dateTime(const QString& column) const;
    // Any fetched row, for grids.
    fb::Value value(int row, int column) const;

    // Sets a field of the row being edited or inserted; text is cut to the column's width.
    void setValue(const QString& column, const fb::Value& value);
    // A text as setValue() would keep it in that column: cut to the column's
    // width. Looking up a typed name as it will be stored needs it (a longer
    // parameter than the column makes the engine refuse the statement).
    QString fitted(const QString& column, const QString& text) const;

    State state() const;
    void append();   // a new empty row at the end becomes current (Insert)
    void edit();     // the current row (Edit)
    void post();     // ends Edit/Insert: cached mode records it, immediate mode writes it
    void cancel();   // drops the edit; a new row disappears
    void remove();   // deletes the current row (cached until applyUpdates in cached mode)

    // Cached mode: sends the cached deletes, then inserts and updates in the
    // order the rows stand. A row still in Edit/Insert is posted first.
    // On failure nothing is marked applied and the error is thrown.
    void applyUpdates();
    bool hasPendingUpdates() const;
    void cancelUpdates();

    // The rows as they stand now, to be put back with restore() when a unit
    // of work that changed them failed and the table cannot be read again
    // (the connection is gone): the database holds them as they were.
    class Saved;
    std::shared_ptr<const Saved> save() const;
    void restore(const Saved& saved);
    // After a failed unit of work: the rows as the database holds them, read
    // again (cancelUpdates), or, with the connection lost, put back as they
    // were saved before the unit (restore): the unit was undone.
    void cancelUpdates(const Saved& before);

Q_SIGNALS:
    void currentChanged(int row);
    void stateChanged(core::Dataset::State state);
    void rowsReset();                      // opened, closed, re-read
    void rowsAppended(int first, int last); // fetched or appended at the end
    void rowRemoved(int row);
    void rowChanged(int row);
    void orderChanged();                   // setOrder() took a new order

private:
    bool reorder(const SortOrder& order);
    void rereadAt(const fb::Value& key);
    QString orderedSelect() const;
    void describeSelect();
    // The order the rows stand in: the one set with the key after it, else
    // the select's own as far as it is known (empty: unknown).
    SortOrder effectiveOrder() const;
    // How many rows stand before one with these values in the rows' order
    // (ties aside), counted up to `reach`, or -1 when that cannot be counted.
    int countBefore(const std::vector<fb::Value>& row, int reach) const;
    // Makes current the row that is the same record as `row`, looking from
    // row `from` on up to `reach`; true when found.
    bool findRow(const std::vector<fb::Value>& row, int from, int reach);
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace core
