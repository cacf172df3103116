// ctest-label: db
// The schema as the engine holds it after core::createSchema: tables, columns
// (order, type, width, not null, character set), generators, primary keys and
// the indexes behind the searches, plus the key registry of core::tableInfo().
// The expected schema below is written out on its own, not derived from
// schema.sql, so that a drift between the two fails here.

#include "core/Schema.h"
#include "core/Text.h"
#include "core/Tables.h"
#include "TempDatabase.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"

#include <QMap>
#include <QSet>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace {

// One expected table, kept as plain C strings so that the arrays below need no construction at
// start-up. Tests walk the arrays and compare each row with what readCatalog() found: the name
// with tables_, columns with columns_, the generator with generators_ and the key with
// primaryKeys_. A change in the schema therefore needs a matching change in these rows.
struct ExpectedTable {
    const char* name;
    // One column name in kTables. In kStatementTables it may name several, joined by a comma
    // without a blank, because primaryKeys_data() splits it at the comma and compares the pieces
    // as they stand.
    const char* key;       // key column of the data layer
    // Written out in full because the names follow no single pattern: GEN_SATIS_ID,
    // CARILER_MUSNO_GEN2 and SIFID could not be built from the table and key names.
    const char* generator; // "" when the program sets the key
    // Split at blanks by columns(), so a name or type can hold none. "TARIH date! FISNO int" gives
    // four words and thus two columns; the position in the list is the position expected in the
    // table.
    const char* columns;   // "NAME type" pairs in insert order; ! = not null
};

// Types: int, small, dbl, date (date with time of day), strN (VARCHAR(N)).
const ExpectedTable kTables[] = {
    {"GECICI", "GSC_IDN", "GECICI_GSC_IDN_GEN",
     "GSC_IDN int! GCC_TAR date GCC_FIS int GCC_STOKADI str40 GCC_STOKNO int GCC_BARKOD str25 "
     "GCC_FIYATI dbl GCC_TUTARI dbl GCC_KIME str40 GCC_ADEDI dbl GCC_KDVS dbl GCC_NETF dbl "
     "GECICI_TKDV dbl KAR dbl TKAR dbl TERMINAL str40 GCC_KDVORANI dbl GCC_BIRIM str5"},
    {"GCR", "GSC_IDN", "GCR_GSC_IDN_GEN",
     "GSC_IDN int! GCC_TAR date GCC_FIS int GCC_STOKADI str40 GCC_STOKNO int GCC_BARKOD str25 "
     "GCC_FIYATI dbl GCC_TUTARI dbl GCC_KIME str40 GCC_ADEDI dbl GCC_KDVS dbl GCC_NETF dbl "
     "GECICI_TKDV dbl KAR dbl TKAR dbl TERMINAL str40 GCC_KDVORANI dbl GCC_BIRIM str5"},
    {"STOK", "STK_IDN", "STOK_STK_IDN_GEN",
     "STK_IDN int! SONGIRISTAR date STOK_BARKOD str22! STK_ADI str32! STK_GRUBU str22 TOPTANCI str22 "
     "KDV dbl! STK_ALIS dbl! STK_SATIS dbl! STKSATIS2 dbl STOK_DEG dbl MINSTOK dbl KASIYER str12 "
     "REYON str22 KASAKODU int KASAADI str20 KARMARJI int SATISTURU str22 MAXSTOK dbl "
     "HAMURUNKODU str22 KOLIF_BARKOD str22 KOLIFIYATIKDVSIZ dbl STOK_NUM int KOLIDEADGR int "
     "STOK_MEVCUTU dbl NETF dbl"},
    {"GUNLUKSATIS", "KAY_IDN", "GUNLUKSATIS_KAY_IDN_GEN",
     "KAY_IDN int! TARIH date SATISNO int BARKODNO str25 ADI str40 SATIS_FIYATI dbl ALISFIYATI dbl "
     "SATISTUTARI dbl ISKORANI small KAR_ORANI small GRUBU str40 KASIYER str40 SATIS_ADEDI dbl "
     "STOKMEVCUTU dbl KDV dbl NETF dbl STK_GRUBU str50 KAYSE str5 KDVORANI dbl"},
    {"SATIS", "SATIS_ID", "GEN_SATIS_ID",
     "SATIS_ID int! FIS_NO int TARIH date TUTAR dbl SATZAMANI date KIME str40! SAT_SEKLI str30 "
     "SATIS_TKDV dbl KASIYER str20"},
    {"FIS", "TARIH", "", "TARIH date! FISNO int"},
    {"KASA", "KASID", "KASA_KASID_GEN1",
     "KASID int! TARIH date FISNO int ISLEMTUR str20 ISLEMSEK str20 MIKTAR dbl BAKIYE dbl NAKIT dbl "
     "CARI dbl KREDIKARTI dbl CBAKIYE dbl KBAKIYE dbl TOPLAM dbl EGIDEN dbl IADE dbl EBAKIYE dbl "
     "IBAKIYE dbl GUNBASI dbl SODEX dbl MULTINET dbl TAHTOP dbl ODTOP dbl CTAHTOP dbl KAR dbl "
     "KASIYER str20"},
    {"KASASETAY", "KASDID", "KASASETAY_KASDID_GEN",
     "KASDID int! TARIH date ISLEMSEK str20 ISLEMTUR str20 TUTAR dbl MUSNO int KASIYER str40 "
     "FIRMAID int MUSADI str40 FIRADI str40"},
    {"GUNGUNSATIS", "TARIH", "",
     "TARIH date SAAT str8 TUTAR dbl KASIYER str10 CARI dbl KREDIKARTI dbl NAKIT dbl EVEGIDEN dbl "
     "IADE dbl ODTOP dbl TAHTOP dbl GUNBASI dbl KAR dbl"},
    {"CARILER", "MUSNO", "CARILER_MUSNO_GEN2",
     "MUSNO int! MUS_ADI str40 ISI str40 ISYERI str40 MUS_TEL str20 MUS_CEP str20 MUS_EMAIL str30 "
     "TELIS str20 MUS_ADRES str42 ACIKLAMA str50 ALINAN dbl ODENEN dbl BAKIYE dbl TUTAR dbl "
     "LIMIT dbl KASIYER str40 MUS_SOYADI str42 KALAN dbl TARIH date CARIBAK dbl YODEME dbl "
     "VERDARE str40 VERNO str40"},
    {"CARIDETAY", "CARIID", "CARIDETAY_CARIID_GEN",
     "CARIID int! MUSNO int SATNO int TARIH date TUTARI dbl KASIYER str40 SAAT date BARKOD str20 "
     "ADI str40 ADEDI dbl FIYATI dbl TUTAR dbl KALAN dbl CARIHESAP dbl KREDIKARTI dbl SODEX dbl "
     "MULTINET dbl GENELTOPLAM dbl KDV dbl NETF dbl CARITAH dbl BORCVER dbl HARCAMASEB str42 "
     "HMIKTAR dbl"},
    {"CARIDOK", "CARIDOKID", "CARIDOK_CARIDOKID_GEN",
     "CARIDOKID int! MUSNO small SATNO int TARIH date SAAT date TUTAR dbl ODENEN dbl KALAN dbl "
     "KASIYER str40"},
    {"FIRMA", "FIRMAID", "FIRMA_FIRMAID_GEN",
     "FIRMAID int! ADI str50 ADRES1 str40 ADRES2 str40 TEL1 str20 TEL2 str20 SEHIR str25 "
     "VERGI_D str20 VERGI_N str20 YETKILI str25 YETKILICEP str25 FAX str20 ODENEN dbl KALAN dbl "
     "TUTAR dbl BAKIYE dbl TARIH date BANHESAP str30 SUBEKODU str30"},
    {"FCARIDETAY", "FCARIID", "FCARIDETAY_FCARIID_GEN",
     "FCARIID int! FIRMAID int TARIH date TUTARI dbl KASIYER str40 SAAT date ADEDI dbl BARKOD str20 "
     "TUTAR dbl ADI str40 KALAN dbl SAATNO int FIYATI dbl CARIHESAP dbl KREDIKARTI dbl SODEX dbl "
     "MULTINET dbl GENELTOPLAM dbl FATURANO str25 KDV dbl NETF dbl"},
    {"GRUB", "GRUBIDN", "GRUB_GRUBIDN_GEN", "GRUBIDN int! GRUP_NO int GRUP_ADI str41"},
    {"HTUS", "TUSNO", "", "TUSNO int! TUSISMI str40 TBARKOD str30 VERIYOLU str50"},
    {"TAKAS", "ADI", "",
     "ADI str30! BARKODNO str40 GRUBU str20 KASIYER str10 TOPTANCI str35 TARIH str40 SAAT str40"},
    {"TERAZI", "CIHAZIID", "TERAZI_CIHAZIID_GEN",
     "CIHAZIID int! MUS_N0 int SERINO str30 MARKA str40 CEKERI int"},
    // SIFRE.SIFRE and USERS.PASS hold salted password hashes, hence 128.
    {"SIFRE", "SIFID", "SIFID",
     "SIFID int! AD str20 SOYAD str20 KULLANICIADI str20 SIFRE str128 SATIS str5 ALIS str5 "
     "AYARLAR str5 NAKITGIRIS str5 NAKITCIKIS str5 KASASILME str5 NAKITDEVRI str5 YEDEKLEME str5 "
     "GERIALMA str5 TANIMLAMA str5 GUNCELLEME str5 STOKGIRISI str5 STOKCIKISI str5 "
     "STOKDURUMU str5 TAHSILAT str5 ODEME str5 ALISRAPORU str5 SATISRAPORU str5"},
    {"USERS", "ID", "",
     "ID int! K_ADI str10 PASS str128 ADSOYAD str25 HAK1 str1 HAK2 str1 HAK3 str1 HAK4 str1 "
     "HAK5 str1 HAK6 str1 HAK7 str1 HAK8 str1 HAK9 str1 HAK10 str1 HAK11 str1 HAK12 str1 "
     "HAK13 str1 HAK14 str1 HAK15 str1"},
    {"VERI", "VERID", "VERI", "VERID int! YOL str99"},
    {"TBL_TABLO1", "KODU", "",
     "KODU int! ADI str60 ADRES str80 SEHIR str30 TEL1 str15 TEL2 str15 TELCEP str15 VDAIRE str30 "
     "VNUMARA str11 YETKILI str30 BAKIYE dbl"},
};

// Tables the program reads and writes through statements only, not through a
// dataset, so the key registry does not list them. A key of several columns
// is written "A,B".
const ExpectedTable kStatementTables[] = {
    // the journal row written for each open-receipt line
    {"FISSATIR_KAYIT", "TABLO,GSC_IDN", "", "TABLO str10! GSC_IDN int! KAY_IDN int!"},
    // the shelf labels: the price history (written by a trigger on STOK), the
    // products' label details, the labels printed
    {"FIYATGECMISI", "FGID", "FIYATGECMISI_FGID_GEN",
     "FGID int! STK_IDN int! ESKIFIYAT dbl YENIFIYAT dbl TARIH date! KULLANICI str31"},
    {"ETIKETURUN", "STK_IDN", "", "STK_IDN int! PAKETMIKTARI dbl PAKETBIRIMI str5 YERLIURETIM small"},
    {"ETIKETBASKI", "EBID", "ETIKETBASKI_EBID_GEN",
     "EBID int! STK_IDN int! FGID int FIYAT dbl ADET int TARIH date KULLANICI str31"},
    // where each day end closed the shop's day; a mixed collection's parts
    {"GUNSONU", "GSID", "GUNSONU_GSID_GEN", "GSID int! TARIH date! SATIS_ID int! KAY_IDN int! KASIYER str20"},
    {"KARISIKTAHSILAT", "SATIS_ID", "", "SATIS_ID int! NAKIT dbl KREDIKARTI dbl"},
    {"SAYIM", "SAYIMID", "SAYIM_SAYIMID_GEN",
     "SAYIMID int! ADI str40! GRUP str22 DURUM str1! ACILIS date ACAN str31 KAPANIS date KAPATAN str31 "
     "SIFIRLANDI small KASALAR int"},
    {"SAYIMKASA", "SAYIMID,TERMINAL", "", "SAYIMID int! TERMINAL str40! ACIK small! OKUTMA int SONOKUTMA date"},
    {"SAYIMSATIR", "SSID", "SAYIMSATIR_SSID_GEN",
     "SSID int! SAYIMID int! STK_IDN int BARKOD str22 MIKTAR dbl STOKANINDA dbl TARIH date KULLANICI str31 "
     "TERMINAL str40"},
    {"SAYIMFARK", "SFID", "SAYIMFARK_SFID_GEN",
     "SFID int! SAYIMID int! STK_IDN int! BARKOD str22 ADI str32 SATISTURU str22 ONCEKI dbl SAYILAN dbl "
     "SAYIMDAKI dbl FARK dbl SONRAKI dbl ALIS dbl DEGER dbl TARIH date KULLANICI str31"},
    {"FIYATLISTESUTUN", "TEDARIKCI,ALAN", "", "TEDARIKCI str50! ALAN str10! SUTUN str60!"},
    // the day summaries of the sold lines and of the receipts (kept by triggers)
    {"GUNLUKSATISOZET", "GUN,BAGLANTI", "", "GUN date! BAGLANTI int! SATIR int! KDVSATIR int! KDV dbl! ILKKAY int!"},
    {"SATISOZET", "GUN", "", "GUN date! SAT_SEKLI str30 BAGLANTI int! ADET int! TUTAR dbl!"},
    // receipts sold while the server was away: their identities, the tills'
    // number blocks and queues, the refused ones
    {"KASAFIS", "TERMINAL,SIRA", "",
     "TERMINAL str40! SIRA int! UUID str36! FIS_NO int SATIS_ID int SATILDI date ALINDI date"},
    {"FISBLOK", "TERMINAL", "", "TERMINAL str40! ILK int! SON int! TARIH date"},
    {"KASADURUM", "TERMINAL", "", "TERMINAL str40! BEKLEYEN int! SONGORULME date ACIK small"},
    {"REDDEDILENFIS", "TERMINAL,SIRA", "",
     "TERMINAL str40! SIRA int! FIS_NO int TUTAR dbl SATILDI date NEDEN str200 ALINDI date"},
};

// Tables whose key column is not unique and so carries no primary key.
const QSet<QString> kNonUniqueKeys{QStringLiteral("GUNGUNSATIS"), QStringLiteral("SATISOZET")};

// Columns the screens look rows up by, filter on or sort by (besides the keys).
const char* const kSearched[] = {
    "STOK.STOK_BARKOD", "STOK.STK_ADI", "STOK.SATISTURU", "GRUB.GRUP_ADI",
    "GUNLUKSATIS.TARIH", "GUNLUKSATIS.BARKODNO", "SATIS.TARIH", "SATIS.SAT_SEKLI",
    "HTUS.TBARKOD", "KASASETAY.TARIH", "GUNGUNSATIS.TARIH", "CARILER.MUS_ADI",
    "CARILER.MUS_TEL", "CARIDETAY.MUSNO", "CARIDOK.MUSNO", "TERAZI.MUS_N0", "FIRMA.ADI",
    "FCARIDETAY.FIRMAID", "SIFRE.KULLANICIADI",
};

// A column as the engine reports it, reduced to the notation of the expected lists so that
// comparing it is a plain string comparison.
struct Column {
    QString name;
    // Built by typeToken(), with the not-null mark at the end, for example "str40!" for a
    // VARCHAR(40) that refuses null.
    QString type;    // in the notation of kTables
    // Filled by readCatalog() for VARCHAR and CHAR columns and left empty for the other types.
    QString charset; // text columns only
};

// An index as the engine reports it, put together from one catalogue row per indexed column. The
// indexes that enforce primary keys are in the list as well, which is why the uniqueness check in
// searchedColumnsIndexed() has to allow for them.
struct Index {
    QString name;
    QString table;
    // In the order of the index's segments. The order matters: the search check looks at the first
    // field only, and the key check compares the whole list.
    QStringList fields;
    bool unique = false;
    bool descending = false;
    // The reverse of the catalogue's inactive flag. An inactive index still has its catalogue rows
    // but serves no query, so the tests that ask for an index also ask for this.
    bool active = true;
};

// Turns the engine's numeric field type into the notation of the expected lists. The length is
// used for text types alone; for instance type 37, length 40, scale 0 and not null gives "str40!".
QString typeToken(int type, int length, int scale, bool notNull)
{
    QString t;
    switch (type) {
    case 7: t = QStringLiteral("small"); break;
    case 8: t = QStringLiteral("int"); break;
    case 27: t = QStringLiteral("dbl"); break;
    case 35: t = QStringLiteral("date"); break;
    case 37: t = QStringLiteral("str%1").arg(length); break;
    case 14: t = QStringLiteral("char%1").arg(length); break;
    // An unlisted type keeps its number in the text, so a column of type 261 reads "type261" and
    // the failing comparison in columns() shows what the engine holds instead of hiding it behind
    // a known name.
    default: t = QStringLiteral("type%1").arg(type); break;
    }
    // A scale makes the text differ from each plain type in the expected lists: an integer with
    // scale -2 reads "int/scale-2" and so cannot pass as "int".
    if (scale != 0) // a dialect-1 NUMERIC is kept as a scaled integer or double
        t += QStringLiteral("/scale%1").arg(scale);
    // Must stay the last addition, since the expected lists carry the mark at the very end of the
    // type.
    if (notNull)
        t += u'!';
    return t;
}

// The engine keeps catalogue names in fixed-width columns padded with blanks. Without the trimming
// "FIS" would come back with trailing blanks and match neither the expected names nor the map
// keys.
QString trimmed(const fb::Value& v)
{
    return v.toString().trimmed();
}

} // namespace

// Checks one freshly created database against the expected schema. initTestCase() reads the
// catalogue once into the members below, and the tests then only read those members, so they do
// not depend on each other. The tests that insert rows or alter tables, dayEndsShareADate() and
// the two upgrade tests, make a database of their own and leave the shared one as it was.
class TestSchema : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void everyTableAndNoOther();
    // Qt Test finds the data function by its name: the test's name plus "_data". The two have to
    // be renamed together, or the test runs without its rows and QFETCH fails.
    void columns_data();
    void columns();
    void textIsTurkishCodePage();
    void generators();
    void primaryKeys_data();
    void primaryKeys();
    void searchedColumnsIndexed();
    void latestCashRowIndexed();
    void noIndexTwice();
    void dayEndsShareADate();
    void tableInfoMatchesSchema_data();
    void tableInfoMatchesSchema();
    void tableInfoLookup();
    void upgradeAddsTheTillColumn();
    void upgradeMovesTextsIntoTurkishOrder();

private:
    // Fills the five containers below by appending and does not clear them first, so it may run
    // only once per test object.
    void readCatalog();

    // Created in initTestCase() and released in cleanupTestCase(). The containers below hold
    // copies of the names and flags, not references into the database.
    std::unique_ptr<testsupport::TempDatabase> db_;
    QStringList tables_;
    // By table name, with the columns in table order. The catalogue query sorts by position, and
    // columns() relies on it.
    QMap<QString, QList<Column>> columns_;
    QSet<QString> generators_;
    // By table name, with the key columns in key order. A table without a primary key has no
    // entry, and value() then returns an empty list, which is just what primaryKeys() expects for
    // kNonUniqueKeys.
    QMap<QString, QStringList> primaryKeys_;
    QList<Index> indexes_;
};

// Runs once before the first test. If creating the database or reading its catalogue throws, none
// of the tests has anything to compare with.
void TestSchema::initTestCase()
{
    db_ = std::make_unique<testsupport::TempDatabase>();
    readCatalog();
}

void TestSchema::cleanupTestCase()
{
    db_.reset();
}

// Reads the schema from the engine's own system tables, not from a script, so the tests see what
// was really created. Five queries fill tables, columns, generators, primary keys and indexes,
// leaving out what the engine marks as its own by the system flag.
void TestSchema::readCatalog()
{
    fb::Connection& c = db_->connection();

    // A view has a row in rdb$relations like a table; a non-null rdb$view_blr tells the two apart,
    // so that views do not count as unexpected tables.
    fb::Statement rel(c, QStringLiteral(
        "select rdb$relation_name from rdb$relations "
        "where coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null"));
    rel.open();
    while (rel.next())
        tables_ << trimmed(rel.value(0));

    // The type, length and character set belong to the field's domain in rdb$fields, which the
    // engine also creates for a column declared without one. Not null can be set on the column or
    // on its domain, hence the coalesce over both flags, with 0 when neither is set. The character
    // set join is a left join because numbers and dates have none and would otherwise drop out.
    fb::Statement cols(c, QStringLiteral(
        "select rf.rdb$relation_name, rf.rdb$field_name, f.rdb$field_type, "
        "       f.rdb$character_length, f.rdb$field_scale, "
        "       coalesce(rf.rdb$null_flag, f.rdb$null_flag, 0), cs.rdb$character_set_name "
        "from rdb$relation_fields rf "
        "join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name "
        "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
        "left join rdb$character_sets cs on cs.rdb$character_set_id = f.rdb$character_set_id "
        "where coalesce(r.rdb$system_flag, 0) = 0 "
        "order by rf.rdb$relation_name, rf.rdb$field_position"));
    cols.open();
    while (cols.next()) {
        Column col;
        col.name = trimmed(cols.value(1));
        const int type = int(cols.value(2).toInt());
        col.type = typeToken(type, int(cols.value(3).toInt()), int(cols.value(4).toInt()),
                             cols.value(5).toInt() == 1);
        // The same two text types typeToken() knows. Other columns have no character set, so the
        // joined name is null for them.
        if (type == 37 || type == 14)
            col.charset = trimmed(cols.value(6));
        // operator[] creates the list at a table's first column. Later rows of that table are
        // appended in position order, thanks to the query's order by.
        columns_[trimmed(cols.value(0))] << col;
    }

    fb::Statement gens(c, QStringLiteral(
        "select rdb$generator_name from rdb$generators where coalesce(rdb$system_flag, 0) = 0"));
    gens.open();
    while (gens.next())
        generators_ << trimmed(gens.value(0));

    // A primary key is a constraint enforced by an index, so its columns are found through the
    // segments of that index. Sorting by segment position keeps a key of two columns in its
    // declared order: KASAFIS gives TERMINAL, then SIRA, as in the expected "TERMINAL,SIRA".
    fb::Statement pks(c, QStringLiteral(
        "select c.rdb$relation_name, s.rdb$field_name from rdb$relation_constraints c "
        "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
        "where c.rdb$constraint_type = 'PRIMARY KEY' "
        "order by c.rdb$relation_name, s.rdb$field_position"));
    pks.open();
    while (pks.next())
        primaryKeys_[trimmed(pks.value(0))] << trimmed(pks.value(1));

    // Returns one row per indexed column, not per index. The order by is needed by the loop below,
    // which recognises an index by its rows standing next to each other. An index without segment
    // rows does not appear because of the inner join.
    fb::Statement idx(c, QStringLiteral(
        "select i.rdb$index_name, i.rdb$relation_name, coalesce(i.rdb$unique_flag, 0), "
        "       coalesce(i.rdb$index_type, 0), coalesce(i.rdb$index_inactive, 0), "
        "       s.rdb$field_name "
        "from rdb$indices i join rdb$index_segments s on s.rdb$index_name = i.rdb$index_name "
        "where coalesce(i.rdb$system_flag, 0) = 0 "
        "order by i.rdb$index_name, s.rdb$field_position"));
    idx.open();
    while (idx.next()) {
        const QString name = trimmed(idx.value(0));
        // A new name starts a new entry; a repeated name only adds its field to the last one. The
        // two rows of the key index on KASAFIS thus make one entry with the fields TERMINAL and
        // SIRA. The test for an empty list has to come first, since last() must not be called on
        // one.
        if (indexes_.isEmpty() || indexes_.last().name != name) {
            Index ix;
            ix.name = name;
            ix.table = trimmed(idx.value(1));
            ix.unique = idx.value(2).toInt() == 1;
            ix.descending = idx.value(3).toInt() == 1;
            ix.active = idx.value(4).toInt() == 0;
            indexes_ << ix;
        }
        indexes_.last().fields << trimmed(idx.value(5));
    }
}

// Compares both ways at once: a table missing from the database fails, and so does one that nobody
// added to the expected arrays.
void TestSchema::everyTableAndNoOther()
{
    QStringList expected;
    for (const ExpectedTable& t : kTables)
        expected << QLatin1String(t.name);
    for (const ExpectedTable& t : kStatementTables)
        expected << QLatin1String(t.name);
    expected.sort();
    // Sorted in a copy, because the catalogue query sets no order and the expected names stand in
    // the order of the arrays. tables_ itself stays as it was read.
    QStringList actual = tables_;
    actual.sort();
    QCOMPARE(actual, expected);
}

// Gives one test row per table, named after it, so a failure names the table and the others are
// still checked.
void TestSchema::columns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("expected");
    for (const ExpectedTable& t : kTables)
        QTest::newRow(t.name) << QString::fromLatin1(t.name) << QString::fromLatin1(t.columns);
    for (const ExpectedTable& t : kStatementTables)
        QTest::newRow(t.name) << QString::fromLatin1(t.name) << QString::fromLatin1(t.columns);
}

// Compares name and type position by position. A column that was moved, renamed, widened or made
// nullable shows up at the first place where the lists part.
void TestSchema::columns()
{
    QFETCH(QString, table);
    QFETCH(QString, expected);

    const QStringList words = expected.split(u' ', Qt::SkipEmptyParts);
    // A forgotten type or a stray blank inside a name would shift the pairs after it. This reports
    // the mistake in the expected list before it looks like a fault in the schema.
    QVERIFY2(words.size() % 2 == 0, "expected list is not NAME type pairs");
    const QList<Column> actual = columns_.value(table);
    // value() returns an empty list for a table the catalogue does not have. Without this check
    // the loop would run zero times and only the bare size comparison would fail.
    QVERIFY2(!actual.isEmpty(), qPrintable(table + QStringLiteral(" has no columns")));

    // Only the shared length is walked, so that neither list is read past its end. A column too
    // many or too few at the end is caught by the size comparison after the loop, while one in the
    // middle is already named by the loop.
    const int n = qMin(int(actual.size()), int(words.size() / 2));
    for (int i = 0; i < n; ++i) {
        const QString want = words[2 * i] + u' ' + words[2 * i + 1];
        const QString got = actual[i].name + u' ' + actual[i].type;
        QVERIFY2(got == want, qPrintable(QStringLiteral("%1 column %2: got \"%3\", expected \"%4\"")
                                             .arg(table).arg(i + 1).arg(got, want)));
    }
    QCOMPARE(actual.size(), words.size() / 2);
}

// Collects all offending columns before failing, so that one run lists each as
// TABLE.COLUMN=CHARSET.
void TestSchema::textIsTurkishCodePage()
{
    QStringList others;
    for (auto it = columns_.cbegin(); it != columns_.cend(); ++it)
        for (const Column& col : it.value())
            if (col.type.startsWith(QLatin1String("str")) && col.charset != QLatin1String("WIN1254"))
                others << it.key() + u'.' + col.name + u'=' + col.charset;
    QVERIFY2(others.isEmpty(), qPrintable(others.join(u' ')));
}

void TestSchema::generators()
{
    QSet<QString> expected;
    // An empty string's first character is the terminating zero, so tables whose key the program
    // sets add nothing to the expected set.
    for (const ExpectedTable& t : kTables)
        if (*t.generator)
            expected << QLatin1String(t.generator);
    for (const ExpectedTable& t : kStatementTables)
        if (*t.generator)
            expected << QLatin1String(t.generator);
    // Compared as whole sets: a generator left behind without a table fails just like a missing
    // one.
    QCOMPARE(generators_, expected);
}

// A table in kNonUniqueKeys gets an empty expected list. The test then demands that it has no
// primary key at all, so one added by mistake fails too. Both loops look into that set because
// GUNGUNSATIS is in the first array and SATISOZET in the second.
void TestSchema::primaryKeys_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("expected");
    for (const ExpectedTable& t : kTables) {
        const QString name = QLatin1String(t.name);
        QTest::newRow(t.name) << name
                              << (kNonUniqueKeys.contains(name) ? QStringList()
                                                                : QStringList{QLatin1String(t.key)});
    }
    for (const ExpectedTable& t : kStatementTables) {
        const QString name = QLatin1String(t.name);
        QTest::newRow(t.name) << name
                              << (kNonUniqueKeys.contains(name) ? QStringList()
                                                                : QString::fromLatin1(t.key).split(u','));
    }
}

void TestSchema::primaryKeys()
{
    QFETCH(QString, table);
    QFETCH(QStringList, expected);
    QCOMPARE(primaryKeys_.value(table), expected);
}

void TestSchema::searchedColumnsIndexed()
{
    QStringList missing;
    for (const char* entry : kSearched) {
        const QStringList parts = QString::fromLatin1(entry).split(u'.');
        // Only the leading field counts, since an index over two columns helps to look up the
        // first one but not the second alone. The direction counts too: a descending index does
        // not satisfy this check, even on the right column.
        const bool found = std::any_of(indexes_.cbegin(), indexes_.cend(), [&](const Index& ix) {
            return ix.active && !ix.descending && ix.table == parts[0]
                   && ix.fields.value(0) == parts[1];
        });
        if (!found)
            missing << QLatin1String(entry);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not indexed: ") + missing.join(u' ')));

    // A searched column that is not unique must not be made unique by its index:
    // two products may share a name, two receipts a date. The one unique
    // index beside a key: an offline receipt's UUID, stored once.
    for (const Index& ix : indexes_) {
        // On a table without a primary key the looked-up list is empty and never equals the
        // index's fields, so a unique index there fails as well.
        if (ix.unique && ix.name != u"UX_KASAFIS_UUID")
            QVERIFY2(primaryKeys_.value(ix.table) == ix.fields,
                     qPrintable(ix.name + QStringLiteral(" is unique but not the primary key")));
    }
    QVERIFY(std::any_of(indexes_.cbegin(), indexes_.cend(), [](const Index& ix) {
        return ix.unique && ix.active && ix.table == u"KASAFIS" && ix.fields == QStringList{QStringLiteral("UUID")};
    }));
}

void TestSchema::latestCashRowIndexed()
{
    // The current cash-book state is the KASA row with the highest KASID; the
    // engine finds a maximum through a descending index only.
    const bool found = std::any_of(indexes_.cbegin(), indexes_.cend(), [](const Index& ix) {
        return ix.active && ix.descending && ix.table == QLatin1String("KASA")
               && ix.fields == QStringList{QStringLiteral("KASID")};
    });
    QVERIFY(found);
}

// Two indexes of the same shape cost time at each write and gain nothing for reading. The shape is
// table, fields in order and direction, so KASA(KASID) from the primary key and KASA(KASID) desc
// may stand side by side, as latestCashRowIndexed() needs.
void TestSchema::noIndexTwice()
{
    QSet<QString> seen;
    QStringList twice;
    for (const Index& ix : indexes_) {
        const QString shape = ix.table + u'(' + ix.fields.join(u',') + u')'
                              + (ix.descending ? QStringLiteral(" desc") : QString());
        if (seen.contains(shape))
            twice << shape + u' ' + ix.name;
        seen << shape;
    }
    QVERIFY2(twice.isEmpty(), qPrintable(twice.join(u' ')));
}

// Shows by real inserts what primaryKeys() shows from the catalogue: GUNGUNSATIS takes several
// rows for one date and even a row without a date.
void TestSchema::dayEndsShareADate()
{
    testsupport::TempDatabase db;
    fb::Connection& c = db.connection();
    const QDateTime day(QDate(2024, 3, 15), QTime(0, 0));
    const QString insert = QStringLiteral(
        "insert into GUNGUNSATIS (TARIH, SAAT, TUTAR) values (:tarih, :saat, :tutar)");
    // A refused insert throws fb::Error. Catching it here turns it into a failure with the
    // engine's message and says which rule was broken.
    try {
        c.work([&] {
            fb::exec(c, insert, {{"tarih", day}, {"saat", "18:30:00"}, {"tutar", 100.0}});
            fb::exec(c, insert, {{"tarih", day}, {"saat", "21:05:10"}, {"tutar", 40.5}});
            fb::exec(c, insert, {{"tarih", nullptr}, {"saat", "22:00:00"}, {"tutar", 1.0}});
        });
    } catch (const fb::Error& e) {
        QFAIL(qPrintable(QStringLiteral("a second day end on one date is refused: ") + e.message()));
    }

    // The row with the null date is not counted, because a comparison with null is not true in
    // SQL. That leaves the two rows of the day, with 100.0 + 40.5 = 140.5 as their sum; the null
    // row is counted on its own below.
    QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from GUNGUNSATIS where TARIH = :t"),
                        {{"t", day}}).toInt(), qint64(2));
    QCOMPARE(fb::scalar(c, QStringLiteral("select sum(TUTAR) from GUNGUNSATIS where TARIH = :t"),
                        {{"t", day}}).toDouble(), 140.5);
    QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from GUNGUNSATIS where TARIH is null"))
                 .toInt(), qint64(1));
}

// Uses kTables alone, as the registry holds only the tables opened through a dataset.
void TestSchema::tableInfoMatchesSchema_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("generator");
    for (const ExpectedTable& t : kTables)
        QTest::newRow(t.name) << QString::fromLatin1(t.name) << QString::fromLatin1(t.key)
                              << QString::fromLatin1(t.generator);
}

// Checks the registry entry twice: against the expected row, then against what the engine holds.
// The second part makes sure that the key and generator the data layer will use really exist in
// the database.
void TestSchema::tableInfoMatchesSchema()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, generator);

    const std::optional<core::TableInfo> info = core::tableInfo(table);
    QVERIFY(info.has_value());
    QCOMPARE(info->table, table);
    QCOMPARE(info->key, key);
    QCOMPARE(info->generator, generator);
    // Only a new customer draws its number when the row is started.
    QCOMPARE(info->keyAtAppend, table == QLatin1String("CARILER"));

    const QList<Column> cols = columns_.value(table);
    QVERIFY2(std::any_of(cols.cbegin(), cols.cend(), [&](const Column& c) { return c.name == info->key; }),
             qPrintable(info->key + QStringLiteral(" is no column of ") + table));
    // An empty generator is a valid entry, for tables such as FIS whose key the program sets, and
    // there is nothing to look up then.
    if (!info->generator.isEmpty())
        QVERIFY2(generators_.contains(info->generator),
                 qPrintable(QStringLiteral("no generator ") + info->generator));
}

// The lookup ignores case but returns the names in the schema's spelling, so callers may pass the
// table name as it stands in their select. An unknown, empty or partial name gives no value.
void TestSchema::tableInfoLookup()
{
    const auto lower = core::tableInfo(QStringLiteral("cariler"));
    QVERIFY(lower.has_value());
    QCOMPARE(lower->table, QStringLiteral("CARILER"));
    QCOMPARE(lower->generator, QStringLiteral("CARILER_MUSNO_GEN2"));

    // As the customer documents are spelled in their select ("from CARIDok").
    const auto mixed = core::tableInfo(QStringLiteral("CARIDok"));
    QVERIFY(mixed.has_value());
    QCOMPARE(mixed->key, QStringLiteral("CARIDOKID"));

    QVERIFY(!core::tableInfo(QStringLiteral("NOSUCHTABLE")).has_value());
    QVERIFY(!core::tableInfo(QString()).has_value());
    // A prefix of a table name is no table.
    QVERIFY(!core::tableInfo(QStringLiteral("GUNLUK")).has_value());
}

// A database of the version before the till column, the name-order, the
// account-movement and the sold-line product indexes, the shelf labels'
// tables and the day ends' and mixed collections' tables: the column comes,
// the lines found there belong to the till that upgrades, the indexes and
// tables are made, the products there have their price as the first history
// row, the trigger records changes from then on, and a second run changes
// nothing.
void TestSchema::upgradeAddsTheTillColumn()
{
    testsupport::TempDatabase db;
    fb::Connection& c = db.connection();
    // Starts from the current schema and takes away what the upgrade has to bring. The trigger
    // goes before FIYATGECMISI because it writes to that table, and the engine refuses to drop a
    // table something else depends on. A table or index newly added to the upgrade belongs in this
    // script too, or its creation is not tested.
    c.executeScript(QStringLiteral("alter table GECICI drop TERMINAL; alter table GCR drop TERMINAL; "
                                   "alter table GECICI drop GCC_KDVORANI; alter table GECICI drop GCC_BIRIM; "
                                   "alter table GCR drop GCC_KDVORANI; alter table GCR drop GCC_BIRIM; "
                                   "alter table GUNLUKSATIS drop KDVORANI; "
                                   "drop index IX_STOK_ADI_IDN; drop index IX_STOK_ADI_IDN_DESC; "
                                   "drop index IX_CARIDETAY_MUSNO_CARIID; drop index IX_FCARIDETAY_FIRMAID_FCARIID; "
                                   "drop index IX_GUNLUKSATIS_ADI; drop index IX_GUNLUKSATIS_TARIH_DESC; drop index IX_GUNLUKSATIS_ADI_DESC; "
                                   "drop index IX_GUNLUKSATIS_BARKODNO_DESC; "
                                   "drop index IX_GUNLUKSATIS_ADET; drop index IX_GUNLUKSATIS_ADET_DESC; drop index IX_GUNLUKSATIS_FIYAT; drop index IX_GUNLUKSATIS_FIYAT_DESC; drop index IX_GUNLUKSATIS_TUTAR; drop index IX_GUNLUKSATIS_TUTAR_DESC; "
                                   "drop index IX_GUNLUKSATIS_GIRISCIKIS; drop index IX_GUNLUKSATIS_GIRISCIKIS_DESC; "
                                   "drop index IX_GUNLUKSATIS_STKGRUBU; drop index IX_GUNLUKSATIS_STKGRUBU_DESC; "
                                   "drop index IX_GUNLUKSATIS_MEVCUT; drop index IX_GUNLUKSATIS_MEVCUT_DESC; "
                                   "drop index IX_GUNLUKSATIS_KDV; drop index IX_GUNLUKSATIS_KDV_DESC; "
                                   "drop index IX_GUNLUKSATIS_KASIYER; drop index IX_GUNLUKSATIS_KASIYER_DESC; "
                                   "drop trigger STOK_FIYATGECMISI; "
                                   "drop table FIYATGECMISI; drop generator FIYATGECMISI_FGID_GEN; "
                                   "drop table ETIKETURUN; drop table ETIKETBASKI; drop generator ETIKETBASKI_EBID_GEN; "
                                   "drop table GUNSONU; drop generator GUNSONU_GSID_GEN; drop table KARISIKTAHSILAT; "
                                   "drop table SAYIM; drop generator SAYIM_SAYIMID_GEN; drop table SAYIMKASA; "
                                   "drop table SAYIMSATIR; drop generator SAYIMSATIR_SSID_GEN; "
                                   "drop table SAYIMFARK; drop generator SAYIMFARK_SFID_GEN; drop table FIYATLISTESUTUN; "
                                   "drop table KASAFIS; drop table FISBLOK; drop table KASADURUM; "
                                   "drop table REDDEDILENFIS;"));
    // Written while GECICI has no TERMINAL column, so this line stands for one left open from
    // before the upgrade.
    fb::exec(c, QStringLiteral("insert into GECICI (GSC_IDN, GCC_BARKOD) values (1, '8690001')"));
    // Inserted while the price trigger is gone. A history row found for this product after the
    // upgrade can therefore only come from the upgrade itself.
    fb::exec(c, QStringLiteral("insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS) "
                               "values (7, '8690007', 'AYRAN 300 ML', 1, 8, 11)"));
    // The result is true when the upgrade changed something. The second argument is the till's
    // name, which is written into the open lines found there.
    QVERIFY(core::upgradeSchema(c, QStringLiteral("KASA-1")));
    // The select gives 1 for a table that exists and no row otherwise, which scalar() returns as
    // null; the table's name is the failure message.
    for (const char* table : {"FIYATGECMISI", "ETIKETURUN", "ETIKETBASKI", "GUNSONU", "KARISIKTAHSILAT", "SAYIM",
                              "SAYIMKASA", "SAYIMSATIR", "SAYIMFARK", "FIYATLISTESUTUN", "KASAFIS", "FISBLOK",
                              "KASADURUM", "REDDEDILENFIS"})
        QVERIFY2(!fb::scalar(c, QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = :t"),
                             {{"t", table}}).isNull(), table);
    // The starting row has the current price 11 as the new one. The old price and the user are
    // null, as nothing came before it and nobody changed it.
    QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from FIYATGECMISI where STK_IDN = 7 and YENIFIYAT = 11 "
                                          "and ESKIFIYAT is null and KULLANICI is null")).toInt(), qint64(1));
    // Proves that the trigger was made again and works: changing the price from 11 to 12 must add
    // a second row holding both values.
    fb::exec(c, QStringLiteral("update STOK set STK_SATIS = 12 where STK_IDN = 7"));
    QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from FIYATGECMISI where STK_IDN = 7 and ESKIFIYAT = 11 "
                                          "and YENIFIYAT = 12")).toInt(), qint64(1));
    QCOMPARE(fb::scalar(c, QStringLiteral("select TERMINAL from GECICI where GSC_IDN = 1")).toString(),
             QStringLiteral("KASA-1"));
    // Limited to the two tables, since others such as SAYIMKASA and KASAFIS have a TERMINAL column
    // too and would raise the count.
    QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$FIELD_NAME = "
                                          "'TERMINAL' and RDB$RELATION_NAME in ('GECICI', 'GCR')")).toInt(),
             qint64(2));
    // The lines' VAT rate and unit, and the sold lines' VAT rate.
    QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$FIELD_NAME in "
                                          "('GCC_KDVORANI', 'GCC_BIRIM', 'KDVORANI')")).toInt(),
             qint64(5));
    // The prefix matches both the ascending index and the one ending in _DESC, hence 2.
    QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME starting with "
                                          "'IX_STOK_ADI_IDN'")).toInt(),
             qint64(2));
    // The 22 names listed are those the script dropped, apart from the two on STOK counted just
    // above. Adding a name here means raising the number as well.
    QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME in "
                                          "('IX_CARIDETAY_MUSNO_CARIID', 'IX_FCARIDETAY_FIRMAID_FCARIID', "
                                          "'IX_GUNLUKSATIS_ADI', 'IX_GUNLUKSATIS_TARIH_DESC', 'IX_GUNLUKSATIS_ADI_DESC', "
                                          "'IX_GUNLUKSATIS_BARKODNO_DESC', "
                                          "'IX_GUNLUKSATIS_ADET', 'IX_GUNLUKSATIS_ADET_DESC', 'IX_GUNLUKSATIS_FIYAT', 'IX_GUNLUKSATIS_FIYAT_DESC', 'IX_GUNLUKSATIS_TUTAR', 'IX_GUNLUKSATIS_TUTAR_DESC', "
                                          "'IX_GUNLUKSATIS_GIRISCIKIS', 'IX_GUNLUKSATIS_GIRISCIKIS_DESC', 'IX_GUNLUKSATIS_STKGRUBU', "
                                          "'IX_GUNLUKSATIS_STKGRUBU_DESC', 'IX_GUNLUKSATIS_MEVCUT', 'IX_GUNLUKSATIS_MEVCUT_DESC', "
                                          "'IX_GUNLUKSATIS_KDV', 'IX_GUNLUKSATIS_KDV_DESC', 'IX_GUNLUKSATIS_KASIYER', 'IX_GUNLUKSATIS_KASIYER_DESC')")).toInt(),
             qint64(22));
    // Run under another till's name on purpose: if the second run touched the open line again, it
    // would now read KASA-2. False means that nothing was left to do.
    QVERIFY(!core::upgradeSchema(c, QStringLiteral("KASA-2")));
    QCOMPARE(fb::scalar(c, QStringLiteral("select TERMINAL from GECICI where GSC_IDN = 1")).toString(),
             QStringLiteral("KASA-1"));
    // One row from the upgrade and one from the price change. A second run that wrote the starting
    // prices again would make it three.
    QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from FIYATGECMISI")).toInt(), qint64(2));
}

// A database made before its texts were in Turkish order: the names sorted
// by their bytes (Ç after Z). The upgrade moves its text columns, indexed or
// not, into Turkish order; the rows and their indexes stay, and a second run
// changes nothing.
void TestSchema::upgradeMovesTextsIntoTurkishOrder()
{
    testsupport::TempDatabase db;
    fb::Connection& c = db.connection();
    // Puts the old state back: the character set's default collation and two columns sort by byte
    // value again. The domains keep the widths of the columns, 32 and 40, so that only the sort
    // order changes.
    c.executeScript(QStringLiteral(
        "alter character set WIN1254 set default collation WIN1254; "
        "create domain ESKI_VARCHAR_32 as varchar(32) character set WIN1254 collate WIN1254; "
        "create domain ESKI_VARCHAR_40 as varchar(40) character set WIN1254 collate WIN1254; "
        "alter table STOK alter column STK_ADI type ESKI_VARCHAR_32; "
        "alter table CARILER alter column MUS_ADI type ESKI_VARCHAR_40;"));
    // Chosen so that the two orders differ. In WIN1254 the bytes of Ç and İ lie above those of the
    // plain letters, while in Turkish Ç follows C and İ follows I.
    const QStringList names{"ÇAY", "AYRAN", "İNCİR", "AYÇİÇEK", "ILIK"};
    for (int i = 0; i < names.size(); ++i)
        fb::exec(c, QStringLiteral("insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS) "
                                   "values (:id, :b, :n, 8, 1, 1)"),
                 {{"id", i + 1}, {"b", QString::number(i + 1)}, {"n", names[i]}});
    // Returns the first column of the rows in the order the engine delivers them, unsorted here,
    // because that order is what is being tested.
    auto ordered = [&c](const QString& sql) {
        fb::Statement st(c, sql);
        st.open();
        QStringList out;
        while (st.next())
            out << st.value(0).toString();
        return out;
    };
    const QString byName = QStringLiteral("select STK_ADI from STOK order by STK_ADI, STK_IDN");
    // Makes sure the old state was really produced. By bytes AYRAN comes before AYÇİÇEK, and ÇAY
    // after ILIK; if the rows were already in Turkish order, the check after the upgrade would
    // prove nothing.
    QCOMPARE(ordered(byName), (QStringList{"AYRAN", "AYÇİÇEK", "ILIK", "ÇAY", "İNCİR"}));

    QVERIFY(core::upgradeSchema(c, QStringLiteral("KASA-1")));
    // The same five rows in the new order: Ç before R puts AYÇİÇEK first, ÇAY moves ahead of ILIK,
    // and İNCİR stays behind ILIK. No row is lost on the way.
    QCOMPARE(ordered(byName), (QStringList{"AYÇİÇEK", "AYRAN", "ÇAY", "ILIK", "İNCİR"}));
    // No customer was inserted, so the list is empty. The point is that a text search on the
    // changed column still runs without an error.
    QCOMPARE(ordered(QStringLiteral("select MUS_ADI from CARILER where MUS_ADI containing 'x'")), QStringList());
    // Beside the existing columns the default has to change as well, because a text column created
    // later without a collation of its own takes it over.
    QCOMPARE(fb::scalar(c, QStringLiteral("select trim(RDB$DEFAULT_COLLATE_NAME) from RDB$CHARACTER_SETS "
                                          "where RDB$CHARACTER_SET_NAME = 'WIN1254'")).toString(),
             core::text::kCollation);
    // Every text column outside a key constraint now sorts in Turkish order.
    QCOMPARE(fb::scalar(c, QStringLiteral(
                 "select count(*) from RDB$RELATION_FIELDS rf "
                 "join RDB$RELATIONS r on r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
                 "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                 "join RDB$COLLATIONS k on k.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID "
                 "and k.RDB$COLLATION_ID = coalesce(rf.RDB$COLLATION_ID, f.RDB$COLLATION_ID, 0) "
                 "where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 and f.RDB$FIELD_TYPE in (14, 37) "
                 "and rf.RDB$RELATION_NAME in ('STOK', 'CARILER') and k.RDB$COLLATION_NAME <> 'PXW_TURK'")).toInt(),
             qint64(0));
    // An index can deliver the sort order only if it was built in the same collation as its
    // column. The plan naming this index shows that it was kept and fits the new order.
    fb::Statement plan(c, byName);
    QVERIFY2(plan.plan().contains(QStringLiteral("IX_STOK_ADI_IDN")), qPrintable(plan.plan()));
    QVERIFY(!core::upgradeSchema(c, QStringLiteral("KASA-1")));
}

// Makes a main() with a core application and no window system, so the test also runs on a machine
// without a display. The moc file is included after it because the Q_OBJECT class is declared in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
