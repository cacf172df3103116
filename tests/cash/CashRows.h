#pragma once
// The cash book's starting row for the cash book's tests: a latest KASA row
// with the given balances, and the balances as the database holds them.

#include "books/CashBook.h"
#include "core/fb/Connection.h"

namespace testsupport {

inline void startCashBook(fb::Connection& c, const books::CashBalances& b)
{
    c.work([&] {
        books::CashBook book(c);
        book.latest();
        book.append(books::CashRow{QStringLiteral("Giris"), QStringLiteral("Pesinsatis"), 0.0, {}, {}, {}, {}, b}, 40);
    });
}

inline books::CashBalances cashNow(fb::Connection& c)
{
    return books::CashBook(c).current();
}

} // namespace testsupport
