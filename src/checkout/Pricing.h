#pragma once
// Pricing and VAT of a line: pure rules, no database.
//
// Prices include VAT. Lines from scale weight barcodes and the "F" and "G"
// commands take the VAT out of the amount (net = amount / (1 + KDV/100)); all
// other lines take it as a percent of the amount (VAT = amount × KDV/100,
// net = amount − VAT). A weighed product's quantity is in grams and its price
// per kilogram.

#include "checkout/LineWrite.h"
#include "checkout/Product.h"

#include <QString>

namespace checkout {

struct PriceRules {
    bool selling = true;                      // mode "satis"; "giris" books goods in at the buying price
    QString priceLevel = QStringLiteral("1"); // "1": STK_SATIS, "2": STKSATIS2
    int discount = 0;                         // percent off the price
    QString cashier;                          // written as the journal row's GRUBU
    QString mode = QStringLiteral("satis");   // written as KAYSE of piece lines
};

// Unit price by mode, price level and discount. Scale weight barcodes take
// STKSATIS2 at level "2" even when it is 0; the others fall back to STK_SATIS.
double unitPrice(const Product& p, const PriceRules& rules, bool scaleWeight);

// A line of the product by barcode entry: quantity pieces, or grams of a
// weighed product; scaleWeight for a weight barcode of a labelling scale.
LineWrite productLine(const Product& p, const QString& barcode, double quantity, bool weighed, bool scaleWeight,
                      const PriceRules& rules);

// A weighed line of a product by price per kilogram and grams ("F" and "G").
LineWrite gramLine(const Product& p, const QString& barcode, double price, double grams, bool selling);

// A line of a product picked from the product list: quantity pieces at the
// list's price, whatever the mode, price level or discount, and no VAT; its
// profit in "satis" only. Its journal row carries the barcode, name, price,
// quantity and amount and nothing else.
LineWrite listLine(const Product& p, double listPrice, double quantity, bool selling);

// The carcass whose stock a butcher's cut moves along with its own, by the
// cut's name: "DANA…" 91000, "KUZU…" 92000, "TAVU…" 93000; empty for any other.
QString carcassOf(const QString& productName);

} // namespace checkout
