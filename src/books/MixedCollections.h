#pragma once
// KARISIKTAHSILAT, the two parts of each mixed collection (F11) by its
// receipt-journal row: the receipt's SATIS row says "Pesin" for the whole
// total and the cash book's row NAKIT the whole total too, so this is where
// the day's card money paid with cash is told apart. Its only writer.

#include <QtGlobal>

namespace fb {
class Connection;
}

namespace books {

class MixedCollections {
public:
    explicit MixedCollections(fb::Connection& connection) : conn_(connection) {}

    // Inside the closing's unit: the parts of the receipt `saleId` (SATIS_ID),
    // rounded to kuruş.
    void append(qint64 saleId, double cash, double card);

private:
    fb::Connection& conn_;
};

} // namespace books
