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

// Brings a database made by an earlier version up to the schema: first its
// text columns into Turkish order (core::text::kCollation, the character
// set's default from then on; a column of a key constraint keeps its own),
// then it adds the
// columns that version did not have (the open receipts' TERMINAL, their
// lines' VAT rate and unit, the sold lines' VAT rate), each addition committed; open-receipt lines left from before then belong to
// `till`, the till that finds them; then the indexes it did not have (the
// products' name order with ties by the key), where they can be made now;
// then the shelf labels' tables and the price history with its trigger on
// STOK (made when no other till holds STOK, else at a later opening), whose
// first rows are the prices of the products as they are at the upgrade; the
// day ends' marks and the parts of mixed collections; the stocktakes' tables
// and the suppliers' price-list columns; the day summaries of the sold lines
// and of the receipts with their triggers (made when no other till holds the
// journal, else at a later opening), which count the days the journal holds
// when they begin; the offline receipts' identities, the tills' number blocks
// and queues, the refused receipts.
// Does nothing on a database that has them.
// True when anything was added.
bool upgradeSchema(fb::Connection& connection, const QString& till);

// The journals kept summed by day: GUNLUKSATIS in GUNLUKSATISOZET (lines and
// VAT), SATIS in SATISOZET (receipts and their amount by sale type).
enum class DaySummaryOf { SoldLines, Receipts };
// Whether the summary is kept on this database (its trigger is there): on an
// older database whose upgrade has not made it yet, a reader counts the
// journal itself.
bool keepsDaySummary(fb::Connection& connection, DaySummaryOf journal);

} // namespace core
