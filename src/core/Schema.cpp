#include "core/Schema.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QStringList>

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

// Tables added after the first version, oldest first, each made by the
// statements of schema.sql that begin with the texts given (the table, its
// generator and indexes), every one committed.
struct AddedTable {
    const char* name;
    const char* statements[3]; // unused ones null
};
const AddedTable kAddedTables[] = {
    {"FIYATGECMISI", {"CREATE TABLE FIYATGECMISI", "CREATE GENERATOR FIYATGECMISI_FGID_GEN",
                      "CREATE DESCENDING INDEX IX_FIYATGECMISI_STK_IDN_DESC"}},
    {"ETIKETURUN", {"CREATE TABLE ETIKETURUN"}},
    {"ETIKETBASKI", {"CREATE TABLE ETIKETBASKI", "CREATE GENERATOR ETIKETBASKI_EBID_GEN",
                     "CREATE INDEX IX_ETIKETBASKI_STK_IDN_FGID"}},
    {"GUNSONU", {"CREATE TABLE GUNSONU", "CREATE GENERATOR GUNSONU_GSID_GEN"}},
    {"KARISIKTAHSILAT", {"CREATE TABLE KARISIKTAHSILAT"}},
    {"SAYIM", {"CREATE TABLE SAYIM ", "CREATE GENERATOR SAYIM_SAYIMID_GEN", "CREATE INDEX IX_SAYIM_DURUM"}},
    {"SAYIMKASA", {"CREATE TABLE SAYIMKASA"}},
    {"SAYIMSATIR", {"CREATE TABLE SAYIMSATIR", "CREATE GENERATOR SAYIMSATIR_SSID_GEN",
                    "CREATE INDEX IX_SAYIMSATIR_SAYIMID_STK_IDN"}},
    {"SAYIMFARK", {"CREATE TABLE SAYIMFARK", "CREATE GENERATOR SAYIMFARK_SFID_GEN", "CREATE INDEX IX_SAYIMFARK_SAYIMID"}},
    {"FIYATLISTESUTUN", {"CREATE TABLE FIYATLISTESUTUN"}},
    // receipts sold while the server was away
    {"KASAFIS", {"CREATE TABLE KASAFIS", "CREATE UNIQUE INDEX UX_KASAFIS_UUID"}},
    {"FISBLOK", {"CREATE TABLE FISBLOK"}},
    {"KASADURUM", {"CREATE TABLE KASADURUM"}},
    {"REDDEDILENFIS", {"CREATE TABLE REDDEDILENFIS"}},
};

// The statement of schema.sql that begins with `start` (blanks and letter case aside).
QString schemaStatement(const QString& start)
{
    static const QStringList statements = fb::splitScript(schemaSql());
    for (const QString& sql : statements)
        if (sql.simplified().startsWith(start, Qt::CaseInsensitive))
            return sql;
    throw fb::Error(QStringLiteral("schema.sql has no statement %1").arg(start), fb::Error::Kind::Usage);
}

bool hasRelation(fb::Connection& c, const QString& name)
{
    return !fb::scalar(c, QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = :n"),
                       {{QStringLiteral("n"), name}})
                .isNull();
}

bool hasTrigger(fb::Connection& c, const QString& name)
{
    return !fb::scalar(c, QStringLiteral("select 1 from RDB$TRIGGERS where RDB$TRIGGER_NAME = :n"),
                       {{QStringLiteral("n"), name}})
                .isNull();
}

// The price history's trigger and, in the same unit of work, the price every
// product has now as its first history row (the time of the upgrade, no user):
// a product changed meanwhile by another till has its own row and no seed.
// Another till that holds STOK lets the trigger wait for the next opening.
bool addPriceHistoryTrigger(fb::Connection& c)
{
    if (hasTrigger(c, QStringLiteral("STOK_FIYATGECMISI")))
        return false;
    try {
        c.work([&] {
            fb::exec(c, schemaStatement(QStringLiteral("CREATE TRIGGER STOK_FIYATGECMISI")));
            fb::exec(c, QStringLiteral(
                "insert into FIYATGECMISI (FGID, STK_IDN, ESKIFIYAT, YENIFIYAT, TARIH, KULLANICI) "
                "select gen_id(FIYATGECMISI_FGID_GEN, 1), s.STK_IDN, null, s.STK_SATIS, current_timestamp, null "
                "from STOK s where not exists (select 1 from FIYATGECMISI h where h.STK_IDN = s.STK_IDN)"));
        });
    } catch (const fb::Error&) {
        return false;
    }
    return true;
}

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
    for (const AddedTable& t : kAddedTables) {
        if (hasRelation(connection, QLatin1String(t.name)))
            continue;
        for (const char* start : t.statements)
            if (start)
                fb::exec(connection, schemaStatement(QLatin1String(start)));
        added = true;
    }
    added = addPriceHistoryTrigger(connection) || added;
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
