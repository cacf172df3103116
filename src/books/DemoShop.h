#pragma once
// The demo shop: a small Turkish grocery with a butcher's counter, for trying
// the program out and for tests that want a believable stock. Piece goods carry
// EAN-13 barcodes beginning 869; weighed goods ("KİLO") carry 5-digit codes, the
// product code inside the barcodes of labelling scales; the carcasses "91000"
// (beef), "92000" (lamb) and "93000" (chicken) stand beside cuts named "DANA",
// "KUZU" and "TAVUK". VAT rates are the ones in force since July 2023: 1, 10
// and 20 percent.

#include <QString>

namespace fb {
class Connection;
}

namespace books::demoshop {

struct Counts {
    int products = 0;
    int groups = 0;
    int customers = 0;
    int suppliers = 0;
    int quickKeys = 0; // quick keys given a caption and a barcode
};

// The shop's short name, as the first user's AD prints it on receipts.
QString shopName();

// Adds groups, products, customers and suppliers, gives quick keys their
// captions and barcodes and fills the own-company row. Expects a new database:
// the schema, the own-company row (KODU 1), the quick-key rows 1 to 43 and the
// first user (SIFID 1). Keys come from the generators. Does not commit.
Counts fill(fb::Connection& connection, const QString& cashier);

// The check digit that completes twelve digits to an EAN-13 barcode.
QChar ean13CheckDigit(const QString& twelveDigits);

} // namespace books::demoshop
