/*
 * Writes the day-end totals to GUNGUNSATIS and can empty the table.
 */
#include "books/DaySummaries.h"
#include "books/Money.h"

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
    // SAAT takes at most 8 characters and KASIYER 10, so longer texts lose their end instead of
    // failing the insert.
    st.bind(QStringLiteral("t"), r.date)
        .bind(QStringLiteral("saat"), core::text::cut(r.time, 8))
        .bind(QStringLiteral("tutar"), money(r.total))
        .bind(QStringLiteral("kasiyer"), core::text::cut(r.cashier, 10))
        .bind(QStringLiteral("cari"), money(r.account))
        .bind(QStringLiteral("kart"), money(r.card))
        .bind(QStringLiteral("nakit"), money(r.cash))
        .bind(QStringLiteral("eve"), money(r.ownUse))
        .bind(QStringLiteral("iade"), money(r.returns))
        .bind(QStringLiteral("od"), money(r.payments))
        .bind(QStringLiteral("tah"), money(r.collections))
        .bind(QStringLiteral("gunbasi"), money(r.dayStart))
        .bind(QStringLiteral("kar"), money(r.profit));
    st.execute();
}

// DayEnds::sinceLastMark() reads the last TARIH here while GUNSONU has no mark; with this table
// emptied, `since` stays invalid and that day end takes every row by key alone.
int DaySummaries::removeAll()
{
    return fb::exec(conn_, QStringLiteral("delete from GUNGUNSATIS"));
}

} // namespace books
