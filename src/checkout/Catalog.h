#pragma once
// Products as the sales screens look them up: one STOK row by its barcode or its key.

#include "checkout/Product.h"

#include <QString>
#include <optional>

namespace fb {
class Connection;
}

namespace checkout {

// The barcode of the lines sold by price under "T": never a product's.
inline const QString kUndefinedBarcode = QStringLiteral("Tanımlanmamıs");

// The product whose STOK_BARKOD equals the code: one indexed lookup. Nothing
// for a code that cannot be a barcode (empty, longer than the column, outside
// the database's code page) or that no product has.
std::optional<Product> productByBarcode(fb::Connection& connection, const QString& code);

// The product with this STK_IDN, as it stands now; nothing when it is gone.
std::optional<Product> productById(fb::Connection& connection, qint64 id);

} // namespace checkout
