#pragma once
// One shelf label: what it says (made from a product, the shop's name and
// the locale's numbers) and how it is drawn into its rectangle on a page.
//
// A label shows the product's name, its price with VAT, its unit price (per
// kilogram, litre or piece), the date the price took effect, the shop's name,
// the "Yerli Üretim" mark when the product has it, and the barcode: EAN-13
// for piece goods (Code 128 when the barcode is no valid EAN-13); a weighed
// product shows its scale code instead.

#include "Barcode.h"

#include <QRectF>
#include <QString>

class QPainter;

namespace core {
class Numbers;
}

namespace etiket {

struct Product;

struct Label {
    QString shop;
    QString name;
    QString price;      // "329,90"
    QString priceUnit;  // "TL", or "TL/kg" for a weighed product
    QString unitPrice;  // "Birim Fiyatı: 388,12 TL/kg"; empty when the package is not known
    QString date;       // "Fiyat Tarihi: 05.03.2025"; empty when not known
    bool domestic = false;
    QString barcode;    // piece goods: drawn as bars
    QString scaleCode;  // weighed goods: "Terazi Kodu: 11001"

    static Label of(const Product& product, const QString& shop, const core::Numbers& numbers);
};

// Draws the label into `rect` (device pixels) of a device with `pixelsPerMm`.
// `barcode` is the label's barcode made once (Barcode(label.barcode)), as the
// same product's labels share it.
void drawLabel(QPainter& painter, const QRectF& rect, double pixelsPerMm, const Label& label, const Barcode& barcode);

} // namespace etiket
