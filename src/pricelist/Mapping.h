#pragma once
// Which column of a price list holds which field, by the column's header as
// the file writes it. A supplier's mapping is kept (FIYATLISTESUTUN, per
// supplier in capitals); where none is kept the Turkish headers are
// recognised: "Barkod", "Ürün Adı", "Alış Fiyatı", "Satış Fiyatı", "KDV",
// "Grup", "Birim" (the case quantity), letter case ignored by Turkish rules
// (i and İ, ı and I), blanks around and between words too, and written
// without the Turkish letters ("Urun Adi") as well.

#include "pricelist/Table.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace fb {
class Connection;
}

namespace pricelist {

enum class Field { Barcode, Name, BuyPrice, SellPrice, Vat, Group, Package };
inline const QList<Field> kFields{Field::Barcode, Field::Name,  Field::BuyPrice, Field::SellPrice,
                                  Field::Vat,     Field::Group, Field::Package};

// The field's key in FIYATLISTESUTUN ("BARKOD", "AD", "ALIS", "SATIS", "KDV", "GRUP", "BIRIM").
QString keyOf(Field f);
// Its Turkish header ("Barkod", "Ürün Adı", ...), as the window names it too.
QString headerOf(Field f);
// Two headers that name the same column: Turkish capitals of the simplified
// texts, or the same without the Turkish letters.
bool sameHeader(const QString& a, const QString& b);

// Field -> the header of its column; a field not mapped is not read.
using Mapping = QHash<Field, QString>;

// The Turkish headers found among the header row's texts.
Mapping recognise(const QStringList& headers);

// Where a mapping's columns stand: the header row (the first row, within the
// first 20, that holds the barcode's header) and each mapped field's column.
struct Columns {
    int headerRow = -1;
    QHash<Field, int> column;
    QStringList headers;   // the texts of the header row
    QString error;         // why no header row was found
    int of(Field f) const { return column.value(f, -1); }
};
Columns locate(const Table& table, const Mapping& mapping);
// The first row within the first 20 with a recognisable barcode header, and its texts.
std::optional<int> headerRowOf(const Table& table);
QStringList textsOf(const Row& row);

// The mappings kept per supplier: the one gateway of FIYATLISTESUTUN.
class Mappings {
public:
    explicit Mappings(fb::Connection& connection) : conn_(connection) {}
    // Empty when none is kept for the supplier.
    Mapping load(const QString& supplier);
    // One unit of work: the supplier's mapping replaced by this one.
    void save(const QString& supplier, const Mapping& mapping);

private:
    fb::Connection& conn_;
};

} // namespace pricelist
