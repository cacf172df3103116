#pragma once
// What line entry and the letter commands say to the cashier, in one place:
// the texts the screens quote exactly, and the program's own Turkish where
// the platform's conversion errors would speak English.

#include <QString>

namespace checkout::texts {

extern const QString kShortScaleBarcode; // a scale label under 8 characters
extern const QString kOnlyWeighed;       // a weighing command on a piece product
extern const QString kOnlyPieces;        // a piece label on a weighed product
extern const QString kNothingToRemove;   // "S", "Y" and the selected line on an empty receipt
extern const QString kNoBarcodeOrWeight; // "F", "G" without a barcode or an answer
extern const QString kTwoQuantities;     // a fast-sale repeat with a typed quantity
extern const QString kUndefinedInEntry;  // "T" in mode "giris"
extern const QString kEmptyPrice;        // "T" without a price
extern const QString kZeroPrice;         // "T" at 0
extern const QString kProductRemoved;    // the selected line removed
extern const QString kNoBuyingPrice;     // "F" in mode "giris" on a product bought at 0

// The conversion errors: the text typed was no whole number, or no number.
QString notWhole(const QString& typed);
QString notNumber(const QString& typed);

} // namespace checkout::texts
