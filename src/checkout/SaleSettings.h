#pragma once
// The screen settings that line entry reads: the main sales screen holds them
// and shows them; the fast-sale screen reads the same object (its mode is
// fixed by its ReceiptConfig).

#include <QString>

namespace checkout {

struct SaleSettings {
    QString mode = QStringLiteral("satis");     // "satis" sells, "giris" books goods coming in
    QString priceLevel = QStringLiteral("1");   // "1": STK_SATIS, "2": STKSATIS2
    int discount = 0;                           // percent off the next line's price
    QString scaleDecimals = QStringLiteral("3"); // "0".."3": decimals in the weight of scale barcodes and readings
};

} // namespace checkout
