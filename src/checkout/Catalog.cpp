#include "checkout/Catalog.h"

#include "core/Text.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

namespace checkout {

namespace {
constexpr int kBarcodeWidth = 22; // STOK.STOK_BARKOD
}

std::optional<Product> productByBarcode(fb::Connection& connection, const QString& code)
{
    if (code.isEmpty() || code.size() > kBarcodeWidth || !core::text::fitsCodePage(code))
        return std::nullopt;
    fb::Statement& st = connection.statement(QStringLiteral(
        "select first 1 STK_IDN, STOK_BARKOD, STK_ADI, STK_GRUBU, SATISTURU, KDV, STK_ALIS, STK_SATIS, "
        "STKSATIS2, STOK_MEVCUTU, STOK_NUM from STOK where STOK_BARKOD = :b"));
    st.bind(QStringLiteral("b"), code);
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
    st.close();
    return p;
}

} // namespace checkout
