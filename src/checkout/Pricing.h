#pragma once
// Pricing and VAT of a line: pure rules, no database.
//
// Prices include VAT: the VAT of a line is the part of its amount that the
// rate r holds, amount × r / (100 + r), and its net the rest (37,50 at 20 %
// holds 6,25, net 31,25), whatever entered the line. Money is rounded half
// away from zero to whole kuruş as the line is made, so what the cashier sees
// is what is stored: the unit price first, then the amount from it, then the
// VAT from the amount, the net as amount less VAT, the profit from the amount.
// A weighed product's quantity is in grams and its price per kilogram.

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
// list's price, whatever the mode, price level or discount, with its VAT; its
// profit in "satis" only. Its journal row carries the barcode, name, price,
// quantity, amount and VAT and nothing else.
LineWrite listLine(const Product& p, double listPrice, double quantity, bool selling);

// The VAT and net of the amount at the product's rate, and the rate, on the line.
void putVatInside(LineWrite& w, double rate);

// What one line can sell at most: 9.999 pieces, or 500 kg of a weighed
// product; a quantity or weight of 0 or less, or above, is none a line can have.
inline constexpr double kMaxPieces = 9999;
inline constexpr double kMaxGrams = 500000;
bool possiblePieces(double quantity);
bool possibleGrams(double grams);

// The carcass whose stock a butcher's cut moves along with its own, by the
// cut's name: "DANA…" 91000, "KUZU…" 92000, "TAVU…" 93000; empty for any other.
QString carcassOf(const QString& productName);

} // namespace checkout
