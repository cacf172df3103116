/*
 * Works out which journal keys belong to the shop day now ending and stores the upper bounds in
 * GUNSONU, where the next day end finds them as its lower bounds.
 */
#include "books/DayEnds.h"

#include "core/Clock.h"
#include "core/Text.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <algorithm>

namespace books {

ShopDay DayEnds::sinceLastMark()
{
    ShopDay day;
    fb::Statement& mark = conn_.statement(QStringLiteral(
        "select first 1 SATIS_ID, KAY_IDN from GUNSONU order by GSID desc"));
    mark.open();
    const bool marked = mark.next();
    if (marked) {
        day.saleAfter = mark.value(0).toInt();
        day.lineAfter = mark.value(1).toInt();
    }
    mark.close();
    if (!marked) {
        const fb::Value last = fb::scalar(conn_, QStringLiteral("select max(TARIH) from GUNGUNSATIS"));
        // The day after the last summary, but never later than today: a summary dated today would
        // otherwise give tomorrow and leave out today's rows.
        if (!last.isNull())
            day.since = std::min(last.toDateTime().date().addDays(1), core::Clock::today());
    }
    // A step of 0 reads a generator without using up a key.
    fb::Statement& keys = conn_.statement(QStringLiteral(
        "select gen_id(GEN_SATIS_ID, 0), gen_id(GUNLUKSATIS_KAY_IDN_GEN, 0) from rdb$database"));
    keys.open();
    keys.next();
    day.saleUpTo = keys.value(0).toInt();
    day.lineUpTo = keys.value(1).toInt();
    keys.close();
    return day;
}

ShopDay DayEnds::close(const QString& cashier)
{
    // Must come before the insert, or the new mark would be read as the previous one and the day
    // would be empty.
    const ShopDay day = sinceLastMark();
    fb::exec(conn_, QStringLiteral("insert into GUNSONU (GSID, TARIH, SATIS_ID, KAY_IDN, KASIYER) values "
                                   "(gen_id(GUNSONU_GSID_GEN, 1), :t, :s, :k, :c)"),
             {{QStringLiteral("t"), core::Clock::now()},
              {QStringLiteral("s"), day.saleUpTo},
              {QStringLiteral("k"), day.lineUpTo},
              {QStringLiteral("c"), cashier.isNull() ? fb::Value() : fb::Value(core::text::cut(cashier, 20))}});
    return day;
}

} // namespace books
