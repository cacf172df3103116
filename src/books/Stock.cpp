/*
 * Changes stock quantities with single update statements, so the sum is worked out on the row
 * itself. With 10 on hand, two sales of 3 leave 4 in either order. Where a method reports back,
 * the number of rows updated tells whether the product still exists.
 */
#include "books/Stock.h"

#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

namespace books {

std::optional<double> Stock::change(qint64 productId, double change)
{
    // In SQL an empty stock plus a number is still NULL, and the row counts as updated all the
    // same.
    fb::Statement& st = conn_.statement(QStringLiteral(
        "update STOK set STOK_MEVCUTU = STOK_MEVCUTU + :q where STK_IDN = :id returning STOK_MEVCUTU"));
    st.bind(QStringLiteral("q"), change).bind(QStringLiteral("id"), productId);
    if (st.execute() == 0)
        return std::nullopt;
    return st.value(0).toDouble();
}

std::optional<double> Stock::adjust(qint64 productId, double change)
{
    // With coalesce an empty stock and a change of 5 give 5, where change() would leave it empty.
    fb::Statement& st = conn_.statement(QStringLiteral(
        "update STOK set STOK_MEVCUTU = coalesce(STOK_MEVCUTU, 0) + :q where STK_IDN = :id returning STOK_MEVCUTU"));
    st.bind(QStringLiteral("q"), change).bind(QStringLiteral("id"), productId);
    if (st.execute() == 0)
        return std::nullopt;
    return st.value(0).toDouble();
}

bool Stock::reset(qint64 productId)
{
    fb::Statement& st = conn_.statement(QStringLiteral("update STOK set STOK_MEVCUTU = 0 where STK_IDN = :id"));
    st.bind(QStringLiteral("id"), productId);
    return st.execute() > 0;
}

void Stock::resetNegative(qint64 productId)
{
    conn_.statement(QStringLiteral("update STOK set STOK_MEVCUTU = 0 where STK_IDN = :id and STOK_MEVCUTU < 0"))
        .bind(QStringLiteral("id"), productId)
        .execute();
}

void Stock::resetAll()
{
    conn_.statement(QStringLiteral("update STOK set STOK_MEVCUTU = 0")).execute();
}

void Stock::changeByBarcode(const QString& barcode, double change)
{
    // A barcode that no product has updates nothing, and the caller is not told.
    conn_.statement(QStringLiteral("update STOK set STOK_MEVCUTU = STOK_MEVCUTU + :q where STOK_BARKOD = :b"))
        .bind(QStringLiteral("q"), change)
        .bind(QStringLiteral("b"), barcode)
        .execute();
}

} // namespace books
