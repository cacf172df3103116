#pragma once
// One line to store, as line building makes it and the open receipt writes
// it: the open-receipt row, its sold-line journal row and the stock change.

#include "core/fb/Value.h"

#include <QString>

namespace checkout {

struct LineWrite {
    // open-receipt row
    QString barcode;            // GCC_BARKOD
    fb::Value stockNo;          // GCC_STOKNO
    QString name;               // GCC_STOKADI
    double price = 0;           // GCC_FIYATI
    double quantity = 0;        // GCC_ADEDI
    double amount = 0;          // GCC_TUTARI
    fb::Value vat, net, profit; // GCC_KDVS = GECICI_TKDV, GCC_NETF, KAR = TKAR
    fb::Value vatRate;          // GCC_KDVORANI and the journal's KDVORANI: the percent (null: none)
    QString unit;               // GCC_BIRIM: "KİLO" for grams of a weighed product, "ADET" for pieces (null: none)
    // journal row
    QString journalBarcode;     // BARKODNO (null: empty)
    QString journalName;        // ADI
    double journalQuantity = 0; // SATIS_ADEDI
    QString group;              // STK_GRUBU (null: empty)
    QString user;               // GRUBU (null: empty)
    QString direction;          // KASIYER
    QString kind;               // KAYSE (null: empty)
    enum class Stock { None, After, Before } journalStock = Stock::None; // STOKMEVCUTU
    // stock
    qint64 productId = 0;       // 0: no stock change
    double stockDecrease = 0;   // subtracted from STOK_MEVCUTU (negative adds)
    QString carcassBarcode;     // the carcass product that moves by stockDecrease too

    // Every amount and quantity is a finite number.
    bool finite() const;
};

} // namespace checkout
