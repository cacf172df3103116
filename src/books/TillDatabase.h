#pragma once
// The till's own database (docs/architecture.md, "When the server is
// away"): an embedded file of the till, made from the program's schema, that
// holds the copy of the server's products and what the till sells while the
// server cannot be reached.

#include <QString>

namespace fb {
class Connection;
}

namespace books {

// "<home>/kasa-<till>.fdb": the till's name in letters and digits only.
QString tillDatabasePath(const QString& home, const QString& till);

// Attaches `local` to the file, creating it from the schema when it is not
// there, and brings an older one up to the schema and the queue's tables
// (books::OfflineQueue). Its price history stays
// silent: the copy's prices change only as the server's did.
void openTillDatabase(fb::Connection& local, const QString& path);

} // namespace books
