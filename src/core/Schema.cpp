#include "core/Schema.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

namespace core {

namespace {

struct AddedColumn {
    const char* table;
    const char* column;
    const char* type;
};

// Columns added after the first version of the schema, oldest first.
constexpr AddedColumn kAdded[] = {
    {"GECICI", "TERMINAL", "VARCHAR(40)"},
    {"GCR", "TERMINAL", "VARCHAR(40)"},
};

bool hasColumn(fb::Connection& c, const QString& table, const QString& column)
{
    return !fb::scalar(c, QStringLiteral("select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :t "
                                         "and RDB$FIELD_NAME = :c"),
                       {{QStringLiteral("t"), table}, {QStringLiteral("c"), column}})
                .isNull();
}

} // namespace

void createSchema(fb::Connection& connection)
{
    connection.executeScript(schemaSql());
}

bool upgradeSchema(fb::Connection& connection, const QString& till)
{
    bool added = false;
    for (const AddedColumn& a : kAdded) {
        const QString table = QLatin1String(a.table);
        const QString column = QLatin1String(a.column);
        if (hasColumn(connection, table, column))
            continue;
        // Names from the list above, never from outside.
        fb::exec(connection, QStringLiteral("alter table %1 add %2 %3").arg(table, column, QLatin1String(a.type)));
        if (column == u"TERMINAL")
            fb::exec(connection, QStringLiteral("update %1 set TERMINAL = :till where TERMINAL is null").arg(table),
                     {{QStringLiteral("till"), till.left(40)}});
        added = true;
    }
    return added;
}

} // namespace core
