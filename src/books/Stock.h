#pragma once
// STOK_MEVCUTU, the stock quantities: always changed in the database,
// relative to what it holds then (never written back from a value read
// earlier), so tills selling the same product at once all count. The only
// writer of the column; the product master keeps the other columns.

#include <QString>
#include <optional>

namespace fb {
class Connection;
}

namespace books {

class Stock {
public:
    explicit Stock(fb::Connection& connection) : conn_(connection) {}

    // Adds change to the product's stock (a sale passes a negative change);
    // returns what the stock became, nothing when no such product is left.
    // A stock not known before (empty) stays unknown.
    std::optional<double> change(qint64 productId, double change);
    // The same, but a stock not known before counts as 0, so that it becomes
    // the change (a stocktake's adjustment: the counted stock is known).
    std::optional<double> adjust(qint64 productId, double change);
    // Sets the product's stock to 0 ("Stok Sıfırla"); false when no such product is left.
    bool reset(qint64 productId);
    // Sets the stock to 0 where it is below 0 now (another till may have changed it since).
    void resetNegative(qint64 productId);
    // Sets every product's stock to 0 ("Stok mev sıfırla").
    void resetAll();
    // The same for the product with this barcode (a carcass moved with its cuts).
    void changeByBarcode(const QString& barcode, double change);

private:
    fb::Connection& conn_;
};

} // namespace books
