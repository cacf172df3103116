#pragma once
// The database schema of the program (schema.sql, compiled in).

#include <QString>

namespace fb {
class Connection;
}

namespace core {

QString schemaSql();
// Creates every table, generator and index on an empty database and commits.
void createSchema(fb::Connection& connection);

} // namespace core
