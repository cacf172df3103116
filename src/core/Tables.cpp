/*
 * Answers questions about the database's tables from two fixed lists, without asking the database.
 * tableInfo searches the first for a table's key and generator, isMoneyColumn the second for its
 * money columns. The lists are separate: STOK has a key entry but no money entry. A key, generator
 * or money column that changes in the schema has to be changed here as well.
 */
#include "core/Tables.h"

#include <array>

namespace core {

namespace {

struct Entry {
    const char* table;
    const char* key;
    const char* generator; // "" when the program sets the key
    bool keyAtAppend;
};

// Key column and key generator of every table of schema.sql.
constexpr std::array<Entry, 22> kTables{{
    // stock
    {"STOK", "STK_IDN", "STOK_STK_IDN_GEN", false},
    {"GRUB", "GRUBIDN", "GRUB_GRUBIDN_GEN", false},
    // checkout
    {"GECICI", "GSC_IDN", "GECICI_GSC_IDN_GEN", false},
    {"GCR", "GSC_IDN", "GCR_GSC_IDN_GEN", false},
    {"GUNLUKSATIS", "KAY_IDN", "GUNLUKSATIS_KAY_IDN_GEN", false},
    {"SATIS", "SATIS_ID", "GEN_SATIS_ID", false},
    {"FIS", "TARIH", "", false},
    {"HTUS", "TUSNO", "", false},
    {"TAKAS", "ADI", "", false},
    // cash book and day end
    {"KASA", "KASID", "KASA_KASID_GEN1", false},
    {"KASASETAY", "KASDID", "KASASETAY_KASDID_GEN", false},
    {"GUNGUNSATIS", "TARIH", "", false}, // not unique: two day ends on one date
    // accounts
    {"CARILER", "MUSNO", "CARILER_MUSNO_GEN2", true}, // number shown while the new row is typed
    {"CARIDETAY", "CARIID", "CARIDETAY_CARIID_GEN", false},
    {"CARIDOK", "CARIDOKID", "CARIDOK_CARIDOKID_GEN", false},
    {"TERAZI", "CIHAZIID", "TERAZI_CIHAZIID_GEN", false},
    {"FIRMA", "FIRMAID", "FIRMA_FIRMAID_GEN", false},
    {"FCARIDETAY", "FCARIID", "FCARIDETAY_FCARIID_GEN", false},
    {"TBL_TABLO1", "KODU", "", false},
    // administration
    {"SIFRE", "SIFID", "SIFID", false},
    {"USERS", "ID", "", false},
    {"VERI", "VERID", "VERI", false},
}};

// The list only points at an array of literals. That array lives as long as kMoney because kMoney
// is initialised with the braces directly; a list made inside a function and stored in such a
// struct could outlive its array.
struct MoneyColumns {
    const char* table;
    std::initializer_list<const char*> columns;
};

// The money columns of the tables a sale, a closing, the cash book, the
// accounts and the day end write.
const MoneyColumns kMoney[] = {
    {"GECICI", {"GCC_FIYATI", "GCC_TUTARI", "GCC_KDVS", "GCC_NETF", "GECICI_TKDV", "KAR", "TKAR"}},
    {"GCR", {"GCC_FIYATI", "GCC_TUTARI", "GCC_KDVS", "GCC_NETF", "GECICI_TKDV", "KAR", "TKAR"}},
    {"GUNLUKSATIS", {"SATIS_FIYATI", "ALISFIYATI", "SATISTUTARI", "KDV", "NETF"}},
    {"SATIS", {"TUTAR", "SATIS_TKDV"}},
    {"KASA", {"BAKIYE", "NAKIT", "CARI", "KREDIKARTI", "CBAKIYE", "KBAKIYE", "TOPLAM", "EGIDEN", "IADE", "EBAKIYE",
              "IBAKIYE", "GUNBASI", "SODEX", "MULTINET", "TAHTOP", "ODTOP", "CTAHTOP", "KAR"}},
    {"KASASETAY", {"TUTAR"}},
    {"GUNGUNSATIS", {"TUTAR", "CARI", "KREDIKARTI", "NAKIT", "EVEGIDEN", "IADE", "ODTOP", "TAHTOP", "GUNBASI", "KAR"}},
    {"CARILER", {"ALINAN", "ODENEN", "BAKIYE", "TUTAR", "LIMIT", "KALAN", "CARIBAK", "YODEME"}},
    {"CARIDETAY", {"TUTARI", "FIYATI", "TUTAR", "KALAN", "CARIHESAP", "KREDIKARTI", "SODEX", "MULTINET", "GENELTOPLAM",
                   "KDV", "NETF", "CARITAH", "BORCVER", "HMIKTAR"}},
    {"CARIDOK", {"TUTAR", "ODENEN", "KALAN"}},
    {"FIRMA", {"ODENEN", "KALAN", "TUTAR", "BAKIYE"}},
    {"FCARIDETAY", {"TUTARI", "TUTAR", "KALAN", "FIYATI", "CARIHESAP", "KREDIKARTI", "SODEX", "MULTINET", "GENELTOPLAM",
                    "KDV", "NETF"}},
};

} // namespace

// The same column name can be money in one table and not in another: KALAN counts in CARIDOK but
// not in KASA. A table without an entry, an empty name or one with blanks around it gives false.
bool isMoneyColumn(const QString& table, const QString& column)
{
    for (const MoneyColumns& m : kMoney) {
        if (table.compare(QLatin1String(m.table), Qt::CaseInsensitive) != 0)
            continue;
        for (const char* c : m.columns)
            if (column.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
                return true;
        // Each table has one entry, so the search ends here; a second entry for the same table
        // would never be read.
        return false;
    }
    return false;
}

std::optional<TableInfo> tableInfo(const QString& table)
{
    const QString name = table.trimmed();
    for (const Entry& e : kTables) {
        // The comparison follows Qt's invariant case rules, not Turkish ones, so "fis" finds FIS
        // although Turkish pairs i with İ.
        if (name.compare(QLatin1String(e.table), Qt::CaseInsensitive) == 0) {
            TableInfo info;
            // The list's own spelling is returned, not the caller's: " stok " comes back as STOK
            // with the key STK_IDN.
            info.table = QLatin1String(e.table);
            info.key = QLatin1String(e.key);
            info.generator = QLatin1String(e.generator);
            info.keyAtAppend = e.keyAtAppend;
            return info;
        }
    }
    return std::nullopt;
}

} // namespace core
