#pragma once
// Reading the barcodes labelling scales print. Pure rules, no database.
//
// A barcode beginning "27", "28" or "29" carries a weight: the product's
// 5-digit code (characters 3–7) and the weight digits (8–12); one beginning
// "25" carries a piece count the same way. The weight digits are grams
// divided by a power of ten set on the screen ("Terazi nokta yeri", the
// decimals the scale prints: "3" grams as printed, "2" ×10, "1" ×100, "0" ×1000).

#include <QString>
#include <optional>

namespace checkout {

enum class ScaleBarcodeKind {
    None,   // an ordinary barcode
    Weight, // "27", "28", "29"
    Pieces, // "25"
};

ScaleBarcodeKind scaleBarcodeKind(const QString& entry);

struct ScaleBarcode {
    bool tooShort = false; // fewer than 8 characters: no code and weight in it
    QString code;          // the product's 5-digit code
    double value = 0;      // grams (weight barcodes), or the printed count (piece barcodes)
    bool readable = true;  // the weight digits are digits only (no letter, blank or sign)
};

// A weight or piece barcode read; decimals is the scale decimal setting.
ScaleBarcode readScaleBarcode(const QString& entry, const QString& decimals);

// The scale's weight text read as grams: serial::gramsOfReading (devices/WeightText.h).

} // namespace checkout
