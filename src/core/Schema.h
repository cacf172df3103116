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

// Brings a database made by an earlier version up to the schema: adds the
// columns that version did not have (the open receipts' TERMINAL, their
// lines' VAT rate and unit, the sold lines' VAT rate), each addition committed; open-receipt lines left from before then belong to
// `till`, the till that finds them; then the indexes it did not have (the
// products' name order with ties by the key), where they can be made now;
// then the shelf labels' tables and the price history with its trigger on
// STOK (made when no other till holds STOK, else at a later opening), whose
// first rows are the prices of the products as they are at the upgrade; the
// day ends' marks and the parts of mixed collections; the stocktakes' tables
// and the suppliers' price-list columns; the offline receipts' identities,
// the tills' number blocks and queues, the refused receipts.
// Does nothing on a database that has them.
// True when anything was added.
bool upgradeSchema(fb::Connection& connection, const QString& till);

} // namespace core
