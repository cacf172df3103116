#include "books/ReceiptCounter.h"

#include "core/Clock.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <algorithm>

namespace books {

qint64 ReceiptCounter::next()
{
    fb::Statement& st = conn_.statement(QStringLiteral("select first 1 FISNO from FIS"));
    st.open();
    const qint64 n = st.next() ? st.value(0).toInt() : 0;
    st.close();
    return n;
}

qint64 ReceiptCounter::take(qint64 above)
{
    const qint64 least = std::max<qint64>(1, above + 1);
    fb::Statement& st = conn_.statement(QStringLiteral(
        "update FIS set FISNO = maxvalue(coalesce(FISNO, 0), cast(:least as integer)) + 1 returning FISNO - 1"));
    st.bind(QStringLiteral("least"), least);
    if (st.execute() > 0)
        return st.value(0).toInt();
    fb::exec(conn_, QStringLiteral("insert into FIS (TARIH, FISNO) values (:t, :n)"),
             {{QStringLiteral("t"), core::Clock::now()}, {QStringLiteral("n"), least + 1}});
    return least;
}

void ReceiptCounter::touch(const QDateTime& now, qint64 number)
{
    conn_.work([&] {
        if (fb::exec(conn_, QStringLiteral("update FIS set TARIH = :t"), {{QStringLiteral("t"), now}}) == 0)
            fb::exec(conn_, QStringLiteral("insert into FIS (TARIH, FISNO) values (:t, :n)"),
                     {{QStringLiteral("t"), now}, {QStringLiteral("n"), std::max<qint64>(1, number)}});
    });
}

void ReceiptCounter::restart()
{
    // The counter row first: held from here to the end of the day end's
    // unit, and waited for while a till is taking a number (its first line
    // commits with it). Then the numbers that open receipts of other tills
    // carry, all committed by now: the new day starts above them (the day
    // end's own till has none), so a receipt begun before the day end and
    // closed after it never shares its number with one of the new day.
    if (fb::exec(conn_, QStringLiteral("update FIS set FISNO = FISNO")) == 0)
        fb::exec(conn_, QStringLiteral("insert into FIS (TARIH, FISNO) values (:t, 1)"),
                 {{QStringLiteral("t"), core::Clock::now()}});
    fb::Statement& held = conn_.statement(QStringLiteral(
        "select maxvalue(coalesce((select max(GCC_FIS) from GECICI), 0), "
        "coalesce((select max(GCC_FIS) from GCR), 0), coalesce((select max(SON) from FISBLOK), 0)) "
        "from rdb$database"));
    held.open();
    const qint64 first = 1 + (held.next() ? held.value(0).toInt() : 0);
    held.close();
    fb::exec(conn_, QStringLiteral("update FIS set FISNO = :n"), {{QStringLiteral("n"), first}});
}

ReceiptCounter::Block ReceiptCounter::takeBlock(const QString& till, int size)
{
    size = std::max(1, size);
    fb::Statement& st = conn_.statement(QStringLiteral(
        "update FIS set FISNO = maxvalue(coalesce(FISNO, 0), 1) + cast(:size as integer) "
        "returning FISNO - cast(:size as integer)"));
    st.bind(QStringLiteral("size"), qint64(size));
    Block b;
    if (st.execute() > 0) {
        b.first = st.value(0).toInt();
    } else {
        fb::exec(conn_, QStringLiteral("insert into FIS (TARIH, FISNO) values (:t, :n)"),
                 {{QStringLiteral("t"), core::Clock::now()}, {QStringLiteral("n"), qint64(1 + size)}});
        b.first = 1;
    }
    b.last = b.first + size - 1;
    fb::exec(conn_, QStringLiteral("update or insert into FISBLOK (TERMINAL, ILK, SON, TARIH) "
                                   "values (:till, :first, :last, :t) matching (TERMINAL)"),
             {{QStringLiteral("till"), till.left(40)},
              {QStringLiteral("first"), b.first},
              {QStringLiteral("last"), b.last},
              {QStringLiteral("t"), core::Clock::now()}});
    return b;
}

std::optional<ReceiptCounter::Block> ReceiptCounter::blockOf(const QString& till)
{
    fb::Statement st(conn_, QStringLiteral("select ILK, SON from FISBLOK where TERMINAL = :till"));
    st.bind(QStringLiteral("till"), till.left(40));
    st.open();
    std::optional<Block> b;
    if (st.next())
        b = Block{st.value(0).toInt(), st.value(1).toInt()};
    st.close();
    return b;
}

} // namespace books
