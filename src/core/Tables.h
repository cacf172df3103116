#pragma once
// What the data layer knows of each table: its key column and the generator
// that fills an empty key. The schema itself is schema.sql.

#include <QString>
#include <optional>

namespace core {

struct TableInfo {
    QString table;
    QString key;
    QString generator;        // empty: the program sets the key
    bool keyAtAppend = false; // the key is drawn when a new row starts, not at post
};

// The entry for a table (case-insensitive), or nullopt for an unknown name.
std::optional<TableInfo> tableInfo(const QString& table);

// True for a column that holds money written by a sale, a closing, the cash
// book, an account or a day end (amounts, line prices, VAT, balances): such a
// value is rounded to whole kuruş when it is written. Quantities, grams, VAT
// rates and the product master's own prices are not money in this sense.
bool isMoneyColumn(const QString& table, const QString& column);

} // namespace core
