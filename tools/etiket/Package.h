#pragma once
// A product's package quantity and unit ("850 G", "1 L", "30 LU", "300 ML",
// "1,5 KG", "10 ADET") and the unit price a shelf label shows with it: the
// price per kilogram, per litre or per piece.
//
//     const Package p = Package::fromName("SÜZME ÇİÇEK BALI 850 G"); // 850 g
//     const auto u = unitPrice(329.90, p, false);                     // 388.1176... per kg
//     numbers.money(u->value) + " " + u->unit                         // "388,12 TL/kg"
//
// A weighed product (STOK.SATISTURU "KİLO") is priced per kilogram already:
// its unit price is its price, whatever its package says.

#include <QString>
#include <optional>

namespace core {
class Numbers;
}

namespace etiket {

enum class Unit { None, Kilogram, Gram, Litre, Millilitre, Piece };

struct Package {
    double quantity = 0;
    Unit unit = Unit::None;

    bool isSet() const { return unit != Unit::None && quantity > 0; }

    // A text that is a package alone ("850 G", "1,5 kg", "6 x 200 ml", "30'LU");
    // none when it is not one.
    static Package parse(const QString& text);
    // The package a product's name ends in ("AYRAN 300 ML"); none when it ends in none.
    static Package fromName(const QString& name);

    // The unit as stored (ETIKETURUN.PAKETBIRIMI): "KG", "G", "L", "ML", "ADET"; empty for none.
    static QString code(Unit unit);
    static Unit fromCode(const QString& code);

    // As a person types it back, with the locale's decimal comma: "1,5 KG", "30 ADET"; empty for none.
    QString text(const core::Numbers& numbers) const;

    bool operator==(const Package&) const = default;
};

struct UnitPrice {
    double value = 0;
    QString unit; // "TL/kg", "TL/L", "TL/adet"
};

// The price per kilogram, litre or piece; none for a piece product without a package.
std::optional<UnitPrice> unitPrice(double price, const Package& package, bool weighed);

} // namespace etiket
