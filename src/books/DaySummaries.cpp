/*
 * Stores the day-end summaries in GUNGUNSATIS and clears them, both through the caller's
 * connection; append() opens no unit of work itself, so inside the day end's unit the row stands
 * or falls with the zeroed totals.
 */
#include "books/DaySummaries.h"

#include "core/Text.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

namespace books {

void DaySummaries::append(const DaySummary& r)
{
    fb::Statement& st = conn_.statement(QStringLiteral(
        "insert into GUNGUNSATIS (TARIH, SAAT, TUTAR, KASIYER, CARI, KREDIKARTI, NAKIT, EVEGIDEN, IADE, "
        "ODTOP, TAHTOP, GUNBASI, KAR) values (:t, :saat, :tutar, :kasiyer, :cari, :kart, :nakit, :eve, "
        ":iade, :od, :tah, :gunbasi, :kar)"));
    // KASIYER is limited to 10 here but to 20 in the receipt journal, so one long cashier name can
    // read differently in the two tables.
    st.bind(QStringLiteral("t"), r.date)
        .bind(QStringLiteral("saat"), core::text::cut(r.time, 8))
        .bind(QStringLiteral("tutar"), r.total)
        .bind(QStringLiteral("kasiyer"), core::text::cut(r.cashier, 10))
        .bind(QStringLiteral("cari"), r.account)
        .bind(QStringLiteral("kart"), r.card)
        .bind(QStringLiteral("nakit"), r.cash)
        .bind(QStringLiteral("eve"), r.ownUse)
        .bind(QStringLiteral("iade"), r.returns)
        .bind(QStringLiteral("od"), r.payments)
        .bind(QStringLiteral("tah"), r.collections)
        .bind(QStringLiteral("gunbasi"), r.dayStart)
        .bind(QStringLiteral("kar"), r.profit);
    st.execute();
}

int DaySummaries::removeAll()
{
    // No condition: the count that exec() gives back covers the summaries of past days too.
    return fb::exec(conn_, QStringLiteral("delete from GUNGUNSATIS"));
}

} // namespace books
