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
    const QDateTime now = core::Clock::now();
    if (fb::exec(conn_, QStringLiteral("update FIS set FISNO = 1")) == 0)
        fb::exec(conn_, QStringLiteral("insert into FIS (TARIH, FISNO) values (:t, 1)"), {{QStringLiteral("t"), now}});
}

} // namespace books
