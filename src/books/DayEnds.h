#pragma once
// GUNSONU, where each day end closed the shop's day; its only writer. Several
// tills share one cash book and one day end, so "the day" is the shop's:
// everything the receipt journal (SATIS) and the sold-line journal
// (GUNLUKSATIS) got since the previous day end. A day end marks the highest
// keys their generators have given (every writer takes its key from them);
// the day it closes holds the keys above the previous mark, up to its own.
//
// The first day end of a database that has no mark yet (made before marks
// were kept) closes the day since the previous day summary: the rows dated
// after the last GUNGUNSATIS date, today's when that date is today; with no
// summary at all, every row.
//
//     connection.work([&] {
//         books::ReceiptCounter(connection).restart(); // holds the counter: day ends go one by one
//         const books::ShopDay day = books::DayEnds(connection).close(cashier);
//         ...
//     });

#include <QDate>
#include <QDateTime>
#include <QString>

namespace fb {
class Connection;
}

namespace books {

// The rows of one shop day: keys in (after, upTo]; with `since` valid, only
// those dated on or after it as well.
struct ShopDay {
    qint64 saleAfter = 0; // SATIS_ID
    qint64 saleUpTo = 0;
    qint64 lineAfter = 0; // GUNLUKSATIS.KAY_IDN
    qint64 lineUpTo = 0;
    QDate since;          // TARIH (the first day end after an upgrade)
};

class DayEnds {
public:
    explicit DayEnds(fb::Connection& connection) : conn_(connection) {}

    // Inside the day end's unit, while it holds the receipt counter (so two
    // day ends never overlap) and before it writes the day summary: marks
    // the end of the day at the clock's moment and returns the day it closes.
    ShopDay close(const QString& cashier);

private:
    ShopDay sinceLastMark();
    fb::Connection& conn_;
};

} // namespace books
