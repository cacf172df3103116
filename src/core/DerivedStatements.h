#pragma once
// The insert, modify, delete and refresh statements of a dataset, derived
// from the columns its select reads: the columns that belong to the table
// (the select's relation and field, not an expression or a joined table's
// column) are written, so a narrow select writes only those. Each statement
// is prepared when it is first needed, and again after describe().
//
// A table without a key column of its own takes the engine's row key: key
// "RDB$DB_KEY", which the select reads ("select T.RDB$DB_KEY, T.* ...") and
// which is never written. The modify and delete statements then also name
// the row as it was read and must touch exactly that one row (LockConflict
// otherwise), see asReadCondition().
//
// Values are put as the columns keep them (coerce()): whole numbers, money
// columns (core::isMoneyColumn) in whole kuruş, text cut to the column's
// width; and a text the database's code page cannot hold is refused before
// anything is written (checkCodePage()).

#include "core/fb/Statement.h"
#include <QHash>
#include <QSet>
#include <memory>
#include <vector>

namespace fb {
class Connection;
}

namespace core {

class DerivedStatements {
public:
    // The statements of `table` (any case) keyed by column `key` (may be
    // "RDB$DB_KEY"), prepared on `connection` when first used.
    DerivedStatements(fb::Connection& connection, QString table, QString key);
    ~DerivedStatements();
    DerivedStatements(const DerivedStatements&) = delete;
    DerivedStatements& operator=(const DerivedStatements&) = delete;

    // The columns of the select, as its statement describes them; forgets the
    // statements prepared for the columns before.
    void describe(std::vector<fb::ColumnInfo> columns);

    const QString& table() const { return table_; } // upper case
    const std::vector<fb::ColumnInfo>& columns() const { return columns_; }
    int columnIndex(const QString& name) const; // a select column, by its upper-case name; -1 when absent
    // The select's columns that are written, in the select's order.
    const std::vector<int>& writable() const { return writable_; }
    bool isMoney(int column) const { return money_.contains(column); }
    // The select column that holds the key; -1 when the select does not read it.
    int keyColumn() const { return keyCol_; }
    bool engineKey() const { return engineKey_; }
    // Throws a usage error when the select does not read the key.
    void requireKey() const;

    // The statements' texts. Parameters: each written column by its field
    // name (":STK_ADI"), the key as it was read ":OLD_<key>" (":OLD_DB_KEY"
    // for the engine key), the refresh's key ":<key>", and with the engine
    // key the values as read ":WAS_<field>".
    QString insertSql() const;
    QString modifySql() const;
    QString deleteSql() const;
    QString refreshSql() const;
    // With the engine key: " and F is not distinct from :WAS_F" for every
    // written column but blobs; empty otherwise.
    QString asReadCondition() const;

    // A value as column `column` keeps it (null stays null).
    fb::Value coerce(int column, const fb::Value& value) const;
    // Throws Error::Kind::Transliteration, naming the column, when a written
    // text of row `values` has a character outside the database's code page.
    void checkCodePage(const std::vector<fb::Value>& values) const;

    // Writes: `values` a whole row (one value per select column); oldKey the
    // key the database holds the row under, `was` the row as it was read.
    void insert(const std::vector<fb::Value>& values);
    void modify(const std::vector<fb::Value>& values, const fb::Value& oldKey, const std::vector<fb::Value>& was);
    void erase(const fb::Value& oldKey, const std::vector<fb::Value>& was);
    // Reads the written columns of the row with the key of `values` again,
    // into `values`; false (values unchanged) when the database no longer has it.
    bool reread(std::vector<fb::Value>& values);

private:
    QString field(int column) const;
    QString keyName() const;  // the key as the statements name it
    QString keyParam() const; // ... and as their parameters do
    void bindRow(fb::Statement& st, const std::vector<fb::Value>& values) const;
    void bindAsRead(fb::Statement& st, const std::vector<fb::Value>& was) const;
    void touchedOne(int rows) const;
    fb::Statement& prepared(std::unique_ptr<fb::Statement>& st, QString (DerivedStatements::*sql)() const);

    fb::Connection& conn_;
    QString name_;  // the table as given, for messages
    QString table_; // ... upper case, for the statements
    QString key_;
    std::vector<fb::ColumnInfo> columns_;
    QHash<QString, int> index_;
    std::vector<int> writable_; // columns that belong to the table
    QSet<int> money_;           // ... of which money: a value set is rounded to whole kuruş
    int keyCol_ = -1;
    bool engineKey_ = false;    // the key is RDB$DB_KEY
    std::unique_ptr<fb::Statement> insert_, modify_, erase_, refresh_;
};

} // namespace core
