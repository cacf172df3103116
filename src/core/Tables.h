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

} // namespace core
