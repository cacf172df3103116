#pragma once
// What the engine's statistics utility (gstat) reports on a database: the
// header page's transaction figures and the record versions of a table. Read
// through the service manager of the engine that serves the database (the
// embedded engine of this process for a local file, the server for
// "host/port:path"), so it works while the program has the database attached.

#include "core/fb/Connection.h"

#include <QString>

namespace fb {

struct HeaderFigures {
    qint64 next = 0;               // Next transaction
    qint64 oldestTransaction = 0;  // Oldest transaction (oldest interesting)
    qint64 oldestActive = 0;       // Oldest active
    qint64 oldestSnapshot = 0;     // Oldest snapshot: versions newer than it cannot be collected
};

struct TableFigures {
    qint64 records = 0;      // total records (primary versions, deleted stubs among them)
    qint64 versions = 0;     // total versions: back versions not yet collected
    qint64 maxVersions = 0;  // the longest chain of back versions of one record
    qint64 dataPages = 0;
};

// The statistics utility's text for the header page (-h), or for one table
// with record versions (-r -t TABLE) when table is not empty.
QString statisticsText(const ConnectParams& params, const QString& table = {});

HeaderFigures headerFigures(const ConnectParams& params);
TableFigures tableFigures(const ConnectParams& params, const QString& table);

} // namespace fb
