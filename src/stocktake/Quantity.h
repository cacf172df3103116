#pragma once
// A counted quantity as the counter types it, in the unit the stock is kept
// in: pieces, or grams of a weighed product (SATISTURU "KİLO").
//
//   pieces   "" (one piece), "12", "-2" (a correction)
//   weighed  "750", "750 g", "750gr" (grams); "1,5", "1.5", "1,5 kg", "2 kg" (kilograms)
//
// A whole number without a unit is grams, as the rest of the program takes
// grams; a decimal mark or "kg" makes kilograms. Anything else, 0, a piece
// count with decimals or more than kMaxPieces / kMaxGrams at once is refused
// with its reason in Turkish.

#include <QString>

namespace stocktake {

struct Quantity {
    bool ok = false;
    double value = 0; // pieces or grams
    QString error;    // why not, when !ok
    bool missing = false; // a weighed product's empty text: its weight is still to be asked
};

constexpr double kMaxPieces = 99999;
constexpr double kMaxGrams = 999999;

Quantity readQuantity(const QString& text, bool weighed);

} // namespace stocktake
