/*
 * Reads one STOK row into a Product for the sales screens, by barcode or by key. Both lookups
 * append their own condition to one shared select, bind its parameter and hand the statement to
 * readProduct(), which opens, reads and closes it.
 */
#include "checkout/Catalog.h"

#include "core/Text.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

namespace checkout {

namespace {

constexpr int kBarcodeWidth = 22; // STOK.STOK_BARKOD

// readProduct() reads these columns by position, so a change of their order must be made there
// too. The trailing space keeps the table name apart from the appended "where".
const QString kColumns = QStringLiteral(
    "select first 1 STK_IDN, STOK_BARKOD, STK_ADI, STK_GRUBU, SATISTURU, KDV, STK_ALIS, STK_SATIS, "
    "STKSATIS2, STOK_MEVCUTU, STOK_NUM from STOK ");

// The product the statement (bound, not yet opened) finds.
std::optional<Product> readProduct(fb::Statement& st)
{
    st.open();
    std::optional<Product> p;
    if (st.next()) {
        p.emplace();
        p->id = st.value(0).toInt();
        p->barcode = st.value(1).toString();
        p->name = st.value(2).toString();
        p->group = st.value(3).toString();
        p->kind = st.value(4).toString();
        p->vat = st.value(5).toDouble();
        p->buyPrice = st.value(6).toDouble();
        p->price1 = st.value(7).toDouble();
        p->price2 = st.value(8).toDouble();
        p->stock = st.value(9).toDouble();
        p->number = st.value(10).toInt();
    }
    // Reached with or without a row, since the fields were copied out above.
    st.close();
    return p;
}

} // namespace

std::optional<Product> productByBarcode(fb::Connection& connection, const QString& code)
{
    // A code of 23 characters, for example, ends here without a query.
    if (code.isEmpty() || code.size() > kBarcodeWidth || !core::text::fitsCodePage(code))
        return std::nullopt;
    fb::Statement& st = connection.statement(kColumns + QStringLiteral("where STOK_BARKOD = :b"));
    st.bind(QStringLiteral("b"), code);
    return readProduct(st);
}

std::optional<Product> productById(fb::Connection& connection, qint64 id)
{
    fb::Statement& st = connection.statement(kColumns + QStringLiteral("where STK_IDN = :id"));
    st.bind(QStringLiteral("id"), id);
    return readProduct(st);
}

} // namespace checkout
