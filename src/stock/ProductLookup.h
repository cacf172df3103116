#pragma once
// A product found by a barcode whose letter case may differ from the stored
// one (a scanner with Caps Lock off sends "abc123" for "ABC123").

#include "checkout/Product.h"

#include <optional>

namespace fb {
class Connection;
}

namespace stock {

// The product whose STOK_BARKOD is the code, letter case ignored (Turkish i,
// ı, I and İ taken as one letter). The exact barcode is tried first through
// its index; only a code with letters in it is compared case-folded then,
// narrowed by its first character. Nothing for an empty code or one that
// cannot be a barcode; of several products the first in barcode order.
std::optional<checkout::Product> productByBarcodeAnyCase(fb::Connection& connection, const QString& code);

} // namespace stock
