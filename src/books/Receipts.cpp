/*
 * Writes the receipt journal: append adds one row, its amounts passed through money() and its
 * texts cut, and removeAll empties the table.
 */
#include "books/Receipts.h"
#include "books/Money.h"

#include "core/Text.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

namespace books {

qint64 Receipts::append(const ReceiptRow& r)
{
    // The insert draws the key from the generator itself and the returning clause hands it back,
    // so no second query is needed.
    fb::Statement& st = conn_.statement(QStringLiteral(
        "insert into SATIS (SATIS_ID, FIS_NO, TARIH, TUTAR, KIME, SAT_SEKLI, SATIS_TKDV, KASIYER) values "
        "(gen_id(GEN_SATIS_ID, 1), :n, :t, :tutar, :kime, :sekli, :kdv, :kasiyer) returning SATIS_ID"));
    st.bind(QStringLiteral("n"), r.number)
        .bind(QStringLiteral("t"), r.date)
        .bind(QStringLiteral("tutar"), money(r.amount))
        .bind(QStringLiteral("kime"), core::text::cut(r.to, 40))
        .bind(QStringLiteral("sekli"), core::text::cut(r.manner, 30))
        .bind(QStringLiteral("kdv"), money(r.vat))
        .bind(QStringLiteral("kasiyer"), core::text::cut(r.cashier, 20));
    st.execute();
    return st.value(0).toInt();
}

int Receipts::removeAll()
{
    return fb::exec(conn_, QStringLiteral("delete from SATIS"));
}

} // namespace books
