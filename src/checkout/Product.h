#pragma once
// A product as line entry reads it: one row of STOK, found by its barcode.

#include <QString>

namespace checkout {

struct Product {
    qint64 id = 0;        // STK_IDN
    QString barcode;      // STOK_BARKOD
    QString name;         // STK_ADI
    QString group;        // STK_GRUBU
    QString kind;         // SATISTURU: "KİLO" weighed, anything else (empty too) by the piece
    double vat = 0;       // KDV, percent
    double buyPrice = 0;  // STK_ALIS
    double price1 = 0;    // STK_SATIS
    double price2 = 0;    // STKSATIS2
    double stock = 0;     // STOK_MEVCUTU (grams for weighed goods)
    qint64 number = 0;    // STOK_NUM

    bool weighed() const { return kind == QStringLiteral("KİLO"); }
};

// The product panel: "Urun Adi", "Ürün Barkodu", "Kalan Ürün Adedi", "Fiyat".
struct ProductPanel {
    QString name;
    QString barcode;
    QString stock;
    QString price;
};

} // namespace checkout
