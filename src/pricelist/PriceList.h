#pragma once
// A supplier's price list set against the products: each row of the list (its
// row number in the file, from 1) is a new product, a product whose prices
// change, one that stays as it is, or a row in error with the reason. A row
// in error never stops the others.
//
// A row's barcode finds its product (STOK_BARKOD, letter for letter). For a
// product the shop has, the list's buying price, selling price, VAT and case
// quantity ("Birim") replace the product's where the row has them (an empty
// cell keeps the product's); its name and group stay the shop's own. A new
// product takes its name (in Turkish capitals, as the shop writes them), prices, VAT (none: 0, said), group and case
// quantity from the row, sold by the piece, with no stock yet; it needs a
// name, a buying and a selling price.
//
// apply() does it in one unit of work, read anew inside it (another till may
// have changed a product since the preview): every new product made and every
// change written through books::Products, or, when anything fails, none of
// it. The price history's trigger keeps each selling price changed, so the
// shelf labels' "changed" list has them.

#include "pricelist/Mapping.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace fb {
class Connection;
}

namespace pricelist {

struct Prices {
    double buyPrice = 0;
    double sellPrice = 0;
    double vat = 0;
    std::optional<qint64> package; // KOLIDEADGR
};

struct ListRow {
    enum class Kind { New, Changed, Unchanged, Error };
    int line = 0;       // the row in the file, from 1
    Kind kind = Kind::Error;
    QString barcode;
    QString name;       // the list's for a new product, the shop's otherwise
    QString group;
    qint64 productId = 0;
    Prices before;      // a product the shop has
    Prices after;       // as the list makes it
    QString why;        // a row in error: why
    QStringList notes;  // said, and applied all the same
};

struct Preview {
    QList<ListRow> rows; // every row read (empty rows aside), in file order
    int newCount = 0;
    int changedCount = 0;
    int unchangedCount = 0;
    int errorCount = 0;
    bool applied = false;
    QString error;       // the list could not be set against the products at all
};

// The list against the products as they are now (outside any unit).
Preview preview(fb::Connection& connection, const Table& table, const Mapping& mapping);
// The same, then applied in one unit of work; `time` is the products'
// SONGIRISTAR. A database failure rolls it all back and is thrown.
Preview apply(fb::Connection& connection, const Table& table, const Mapping& mapping, const QDateTime& time);

QString kindWord(ListRow::Kind kind); // "yeni", "değişen", "aynı", "hatalı"

} // namespace pricelist
