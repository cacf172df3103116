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
    {"GECICI", "GCC_KDVORANI", "DOUBLE PRECISION"},
    {"GECICI", "GCC_BIRIM", "VARCHAR(5)"},
    {"GCR", "GCC_KDVORANI", "DOUBLE PRECISION"},
    {"GCR", "GCC_BIRIM", "VARCHAR(5)"},
    {"GUNLUKSATIS", "KDVORANI", "DOUBLE PRECISION"},
};

// Indexes added after the first version, oldest first: speed only, so one
// that cannot be made now (another till holds the table) is tried again at
// the next opening.
struct AddedIndex {
    const char* name;
    const char* statement;
};
constexpr AddedIndex kAddedIndexes[] = {
    {"IX_STOK_ADI_IDN", "create index IX_STOK_ADI_IDN on STOK (STK_ADI, STK_IDN)"},
    {"IX_STOK_ADI_IDN_DESC", "create descending index IX_STOK_ADI_IDN_DESC on STOK (STK_ADI, STK_IDN)"},
    {"IX_CARIDETAY_MUSNO_CARIID", "create index IX_CARIDETAY_MUSNO_CARIID on CARIDETAY (MUSNO, CARIID)"},
    {"IX_FCARIDETAY_FIRMAID_FCARIID", "create index IX_FCARIDETAY_FIRMAID_FCARIID on FCARIDETAY (FIRMAID, FCARIID)"},
    {"IX_GUNLUKSATIS_ADI", "create index IX_GUNLUKSATIS_ADI on GUNLUKSATIS (ADI)"},
};

bool hasIndex(fb::Connection& c, const QString& name)
{
    return !fb::scalar(c, QStringLiteral("select 1 from RDB$INDICES where RDB$INDEX_NAME = :n"),
                       {{QStringLiteral("n"), name}})
                .isNull();
}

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
    for (const AddedIndex& i : kAddedIndexes) {
        if (hasIndex(connection, QLatin1String(i.name)))
            continue;
        try {
            fb::exec(connection, QLatin1String(i.statement));
            added = true;
        } catch (const fb::Error&) {
            // Not now: the program works without it, only slower.
        }
    }
    return added;
}

} // namespace core
