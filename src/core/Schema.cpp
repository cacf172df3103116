#include "core/Schema.h"
#include "core/Text.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QList>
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
    {"IX_GUNLUKSATIS_TARIH_DESC", "create descending index IX_GUNLUKSATIS_TARIH_DESC on GUNLUKSATIS (TARIH)"},
    {"IX_GUNLUKSATIS_ADI_DESC", "create descending index IX_GUNLUKSATIS_ADI_DESC on GUNLUKSATIS (ADI)"},
    {"IX_GUNLUKSATIS_BARKODNO_DESC", "create descending index IX_GUNLUKSATIS_BARKODNO_DESC on GUNLUKSATIS (BARKODNO)"},
    {"IX_GUNLUKSATIS_ADET", "create index IX_GUNLUKSATIS_ADET on GUNLUKSATIS (SATIS_ADEDI)"},
    {"IX_GUNLUKSATIS_ADET_DESC", "create descending index IX_GUNLUKSATIS_ADET_DESC on GUNLUKSATIS (SATIS_ADEDI)"},
    {"IX_GUNLUKSATIS_FIYAT", "create index IX_GUNLUKSATIS_FIYAT on GUNLUKSATIS (SATIS_FIYATI)"},
    {"IX_GUNLUKSATIS_FIYAT_DESC", "create descending index IX_GUNLUKSATIS_FIYAT_DESC on GUNLUKSATIS (SATIS_FIYATI)"},
    {"IX_GUNLUKSATIS_TUTAR", "create index IX_GUNLUKSATIS_TUTAR on GUNLUKSATIS (SATISTUTARI)"},
    {"IX_GUNLUKSATIS_TUTAR_DESC", "create descending index IX_GUNLUKSATIS_TUTAR_DESC on GUNLUKSATIS (SATISTUTARI)"},
    {"IX_GUNLUKSATIS_GIRISCIKIS", "create index IX_GUNLUKSATIS_GIRISCIKIS on GUNLUKSATIS (KASIYER)"},
    {"IX_GUNLUKSATIS_GIRISCIKIS_DESC", "create descending index IX_GUNLUKSATIS_GIRISCIKIS_DESC on GUNLUKSATIS (KASIYER)"},
    {"IX_GUNLUKSATIS_STKGRUBU", "create index IX_GUNLUKSATIS_STKGRUBU on GUNLUKSATIS (STK_GRUBU)"},
    {"IX_GUNLUKSATIS_STKGRUBU_DESC", "create descending index IX_GUNLUKSATIS_STKGRUBU_DESC on GUNLUKSATIS (STK_GRUBU)"},
    {"IX_GUNLUKSATIS_MEVCUT", "create index IX_GUNLUKSATIS_MEVCUT on GUNLUKSATIS (STOKMEVCUTU)"},
    {"IX_GUNLUKSATIS_MEVCUT_DESC", "create descending index IX_GUNLUKSATIS_MEVCUT_DESC on GUNLUKSATIS (STOKMEVCUTU)"},
    {"IX_GUNLUKSATIS_KDV", "create index IX_GUNLUKSATIS_KDV on GUNLUKSATIS (KDV)"},
    {"IX_GUNLUKSATIS_KDV_DESC", "create descending index IX_GUNLUKSATIS_KDV_DESC on GUNLUKSATIS (KDV)"},
    {"IX_GUNLUKSATIS_KASIYER", "create index IX_GUNLUKSATIS_KASIYER on GUNLUKSATIS (GRUBU)"},
    {"IX_GUNLUKSATIS_KASIYER_DESC", "create descending index IX_GUNLUKSATIS_KASIYER_DESC on GUNLUKSATIS (GRUBU)"},
    {"IX_STOK_MINIMUM_ALTI",
     "create index IX_STOK_MINIMUM_ALTI on STOK computed by (iif(STOK_MEVCUTU < MINSTOK, 1, 0))"},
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

// The day summaries of the sold lines and of the receipts: the table, then,
// in one unit of work, its trigger and the days the database holds counted
// from their rows (as the attachment 0). Another till that holds the journal
// lets the trigger wait for a later opening; until it is made the readers
// count the journal itself (core::keepsDaySummary).
struct DaySummary {
    const char* table;
    const char* index; // null: none beside the key
    const char* trigger;
    const char* recount;
};
const DaySummary kDaySummaries[] = {
    {"GUNLUKSATISOZET", nullptr, "GUNLUKSATIS_OZET",
     "insert into GUNLUKSATISOZET (GUN, BAGLANTI, SATIR, KDVSATIR, KDV, ILKKAY) "
     "select GUN, 0, count(*), count(KDV), coalesce(sum(KDV), 0), min(KAY_IDN) from (select DATEADD(DAY, "
     "DATEDIFF(DAY, TIMESTAMP '2000-01-01', TARIH), TIMESTAMP '2000-01-01') as GUN, KDV, KAY_IDN from GUNLUKSATIS "
     "where TARIH is not null) group by GUN"},
    {"SATISOZET", "CREATE INDEX IX_SATISOZET_GUN", "SATIS_OZET",
     "insert into SATISOZET (GUN, SAT_SEKLI, BAGLANTI, ADET, TUTAR) "
     "select GUN, SAT_SEKLI, 0, count(*), coalesce(sum(TUTAR), 0) from (select DATEADD(DAY, DATEDIFF(DAY, "
     "TIMESTAMP '2000-01-01', TARIH), TIMESTAMP '2000-01-01') as GUN, SAT_SEKLI, TUTAR from SATIS "
     "where TARIH is not null) group by GUN, SAT_SEKLI"},
};

bool addDaySummary(fb::Connection& c, const DaySummary& s)
{
    bool added = false;
    const QString table = QLatin1String(s.table);
    if (!hasRelation(c, table)) {
        fb::exec(c, schemaStatement(QStringLiteral("CREATE TABLE %1 ").arg(table)));
        if (s.index)
            fb::exec(c, schemaStatement(QLatin1String(s.index)));
        added = true;
    }
    if (hasTrigger(c, QLatin1String(s.trigger)))
        return added;
    try {
        c.work([&] {
            fb::exec(c, schemaStatement(QStringLiteral("CREATE TRIGGER %1 ").arg(QLatin1String(s.trigger))));
            fb::exec(c, QLatin1String(s.recount));
        });
    } catch (const fb::Error&) {
        return added;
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

// The text columns of a database made before its texts were in Turkish
// order: the character set's default collation becomes the Turkish one (for
// every column made from now on), and each text column in another collation
// moves onto a domain of its type in it (TURKCE_VARCHAR_<n>), each move
// committed, which rebuilds the column's indexes in the new order. A column
// of a key constraint cannot move (the engine refuses it) and keeps its
// order: the program keeps only its own words there. A move another till
// prevents now (it holds the table) is tried again at the next opening.
bool turkishTextColumns(fb::Connection& c)
{
    const QString collation = core::text::kCollation;
    bool added = false;
    const fb::Value current = fb::scalar(
        c, QStringLiteral("select trim(RDB$DEFAULT_COLLATE_NAME) from RDB$CHARACTER_SETS where RDB$CHARACTER_SET_NAME = 'WIN1254'"));
    if (current.toString() != collation) {
        try {
            fb::exec(c, QStringLiteral("alter character set WIN1254 set default collation %1").arg(collation));
            added = true;
        } catch (const fb::Error&) {
            // Not now; the columns below do not need it.
        }
    }
    struct Column {
        QString table, column, type;
    };
    QList<Column> columns;
    {
        fb::Statement st(c, QStringLiteral(
            "select trim(rf.RDB$RELATION_NAME), trim(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, f.RDB$CHARACTER_LENGTH "
            "from RDB$RELATION_FIELDS rf "
            "join RDB$RELATIONS r on r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
            "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
            "join RDB$CHARACTER_SETS cs on cs.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID "
            "join RDB$COLLATIONS k on k.RDB$CHARACTER_SET_ID = cs.RDB$CHARACTER_SET_ID "
            "  and k.RDB$COLLATION_ID = coalesce(rf.RDB$COLLATION_ID, f.RDB$COLLATION_ID, 0) "
            "where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 and r.RDB$VIEW_BLR is null and f.RDB$COMPUTED_BLR is null "
            "and f.RDB$FIELD_TYPE in (14, 37) and cs.RDB$CHARACTER_SET_NAME = 'WIN1254' "
            "and k.RDB$COLLATION_NAME <> :collation "
            "and not exists (select 1 from RDB$RELATION_CONSTRAINTS rc "
            "  join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME "
            "  where rc.RDB$RELATION_NAME = rf.RDB$RELATION_NAME and s.RDB$FIELD_NAME = rf.RDB$FIELD_NAME) "
            "order by 1, rf.RDB$FIELD_POSITION"));
        st.bind(QStringLiteral("collation"), collation);
        st.open();
        while (st.next()) {
            const bool fixed = st.value(2).toInt() == 14;
            columns.append({st.value(0).toString(), st.value(1).toString(),
                            QStringLiteral("%1(%2)").arg(fixed ? QStringLiteral("CHAR") : QStringLiteral("VARCHAR"))
                                .arg(st.value(3).toInt())});
        }
        st.close();
    }
    for (const Column& col : columns) {
        // Names from the database's own catalogue, never from outside.
        const QString domain = QStringLiteral("TURKCE_%1").arg(QString(col.type).replace(u'(', u'_').remove(u')'));
        try {
            if (fb::scalar(c, QStringLiteral("select 1 from RDB$FIELDS where RDB$FIELD_NAME = :d"),
                           {{QStringLiteral("d"), domain}})
                    .isNull())
                fb::exec(c, QStringLiteral("create domain %1 as %2 character set WIN1254 collate %3")
                                .arg(domain, col.type, collation));
            fb::exec(c, QStringLiteral("alter table %1 alter column %2 type %3").arg(col.table, col.column, domain));
            added = true;
        } catch (const fb::Error&) {
            // Not now: the column keeps its order until the next opening.
        }
    }
    return added;
}

} // namespace

void createSchema(fb::Connection& connection)
{
    connection.executeScript(schemaSql());
}

bool upgradeSchema(fb::Connection& connection, const QString& till)
{
    // First, so that what is added below is made in Turkish order already.
    bool added = turkishTextColumns(connection);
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
    for (const DaySummary& s : kDaySummaries)
        added = addDaySummary(connection, s) || added;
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

bool keepsDaySummary(fb::Connection& connection, DaySummaryOf journal)
{
    return hasTrigger(connection, journal == DaySummaryOf::SoldLines ? QStringLiteral("GUNLUKSATIS_OZET")
                                                                     : QStringLiteral("SATIS_OZET"));
}

} // namespace core
