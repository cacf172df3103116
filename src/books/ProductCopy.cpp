/*
 * Brings the local STOK to the server's by comparing two full snapshots held in memory, keyed by
 * product. The server is read before the local unit of work begins; inside the unit the local rows
 * are read, the differences written and the leftovers deleted. Columns are matched by name, since
 * their positions may differ between the two databases.
 */
#include "books/ProductCopy.h"

#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace books {

namespace {

using Row = QList<fb::Value>;

// Every row of STOK by its key, and the column names in select order (the
// key first).
QHash<qint64, Row> readAll(fb::Connection& c, QStringList* columns)
{
    fb::Statement st(c, QStringLiteral("select * from STOK"));
    st.open();
    QHash<qint64, Row> rows;
    // The key's position is asked by name, because "select *" leaves the column order to the
    // table.
    const int key = st.columnIndex(QStringLiteral("STK_IDN"));
    if (columns) {
        columns->clear();
        for (int i = 0; i < st.columnCount(); ++i)
            *columns << st.column(i).name;
    }
    while (st.next()) {
        Row r;
        r.reserve(st.columnCount());
        for (int i = 0; i < st.columnCount(); ++i)
            r << st.value(i);
        rows.insert(st.value(key).toInt(), r);
    }
    st.close();
    return rows;
}

} // namespace

ProductCopy::Changes ProductCopy::refresh()
{
    QStringList columns;
    const QHash<qint64, Row> server = readAll(server_, &columns);
    Changes changes;
    local_.work([&] {
        // Cleared inside the unit, so the counts start from zero each time its body runs.
        changes = Changes{};
        QStringList localColumns;
        const QHash<qint64, Row> local = readAll(local_, &localColumns);
        // Both databases are made by the same schema; a column only one of
        // them has (an older server) is left out.
        QList<int> shared;
        QStringList names, marks;
        for (int i = 0; i < columns.size(); ++i)
            if (localColumns.contains(columns[i])) {
                shared << i;
                names << columns[i];
                // Markers keep the server's column index, gaps included: if columns 0, 1 and 3 are
                // shared, they are :p0, :p1 and :p3. The binding below builds the same names.
                marks << QStringLiteral(":p%1").arg(i);
            }
        // Column names come from the engine's catalogue, never from outside.
        fb::Statement put(local_, QStringLiteral("update or insert into STOK (%1) values (%2) matching (STK_IDN)")
                                      .arg(names.join(u','), marks.join(u',')));
        fb::Statement drop(local_, QStringLiteral("delete from STOK where STK_IDN = :id"));
        for (auto it = server.cbegin(); it != server.cend(); ++it) {
            const auto there = local.constFind(it.key());
            bool same = there != local.cend();
            // Only shared columns are compared, so one that exists on a single side doesn't make
            // every product look changed.
            if (same)
                for (int i : shared) {
                    const int j = localColumns.indexOf(columns[i]);
                    if (!(there->value(j) == it->value(i))) {
                        same = false;
                        break;
                    }
                }
            if (same)
                continue;
            put.clearBindings();
            for (int i : shared)
                put.bind(QStringLiteral("p%1").arg(i), it->value(i));
            put.execute();
            ++(there == local.cend() ? changes.added : changes.changed);
        }
        // Walks the snapshot taken before the writes, which the deletes don't touch. If the server
        // returned no products, this empties the copy.
        for (auto it = local.cbegin(); it != local.cend(); ++it)
            if (!server.contains(it.key())) {
                drop.clearBindings();
                drop.bind(QStringLiteral("id"), it.key());
                drop.execute();
                ++changes.removed;
            }
    });
    changes.total = int(server.size());
    return changes;
}

} // namespace books
