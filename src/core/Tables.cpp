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

} // namespace

std::optional<TableInfo> tableInfo(const QString& table)
{
    const QString name = table.trimmed();
    for (const Entry& e : kTables) {
        if (name.compare(QLatin1String(e.table), Qt::CaseInsensitive) == 0) {
            TableInfo info;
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
