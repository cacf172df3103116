/*
 * Inserts one row per call for a receipt paid partly in cash and partly by card, rounding each
 * part separately through money() before storing it.
 */
#include "books/MixedCollections.h"
#include "books/Money.h"

#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

namespace books {

void MixedCollections::append(qint64 saleId, double cash, double card)
{
    conn_.statement(QStringLiteral("insert into KARISIKTAHSILAT (SATIS_ID, NAKIT, KREDIKARTI) values (:id, :n, :k)"))
        .bind(QStringLiteral("id"), saleId)
        .bind(QStringLiteral("n"), money(cash))
        .bind(QStringLiteral("k"), money(card))
        .execute();
}

} // namespace books
