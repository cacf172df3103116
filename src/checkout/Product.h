#pragma once
// A product as line entry reads it (books::Product, one row of STOK), and the
// product panel of the sales screens.

#include "books/Products.h"

#include <QString>

namespace checkout {

using books::Product;

// The barcode of the lines sold by price under "T": never a product's.
inline const QString kUndefinedBarcode = QStringLiteral("Tanımlanmamıs");

// The product panel: "Urun Adi", "Ürün Barkodu", "Kalan Ürün Adedi", "Fiyat".
struct ProductPanel {
    QString name;
    QString barcode;
    QString stock;
    QString price;
};

} // namespace checkout
