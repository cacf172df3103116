/*
 * Tries the exact barcode first, then a search that ignores letter case. That search yields only
 * an STK_IDN, so the product is read by it afterwards. A code such as "123" is the same in both
 * cases and skips the second search.
 */
#include "stock/ProductLookup.h"

#include "checkout/Catalog.h"
#include "checkout/NameSearch.h"
#include "core/Text.h"

namespace stock {

std::optional<checkout::Product> productByBarcodeAnyCase(fb::Connection& connection, const QString& code)
{
    if (auto exact = checkout::productByBarcode(connection, code))
        return exact;
    if (code.toUpper() == code.toLower() || !core::text::fitsCodePage(code))
        return std::nullopt; // no letter to fold: the exact lookup said all
    const checkout::NameSearch barcodes(connection, {QStringLiteral("STOK"), QStringLiteral("STK_IDN"),
                                                     QStringLiteral("STOK_BARKOD"), 22});
    const std::optional<qint64> id = barcodes.first(checkout::NameMatch::EqualAnyCase, code);
    return id ? checkout::productById(connection, *id) : std::nullopt;
}

} // namespace stock
