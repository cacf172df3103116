#pragma once
// GUNGUNSATIS, the day summaries: one row per day end, the day's totals as
// the cash book held them. The day end appends through here; the only other
// writer is the day-by-day window's list, which changes or deletes the one
// row the user chose.
//
// The table has no key of its own: two day ends on one date are two rows
// with the same TARIH, so no statement names a row by its date. The list
// names its rows by the engine's RDB$DB_KEY (core::Dataset's engine key).

#include <QDateTime>
#include <QString>

namespace fb {
class Connection;
}

namespace books {

struct DaySummary {
    QDateTime date;          // TARIH
    QString time;            // SAAT
    QString cashier;         // KASIYER
    double total = 0;        // TUTAR
    double account = 0;      // CARI
    double card = 0;         // KREDIKARTI
    double cash = 0;         // NAKIT
    double ownUse = 0;       // EVEGIDEN
    double returns = 0;      // IADE
    double payments = 0;     // ODTOP
    double collections = 0;  // TAHTOP
    double dayStart = 0;     // GUNBASI
    double profit = 0;       // KAR
};

class DaySummaries {
public:
    explicit DaySummaries(fb::Connection& connection) : conn_(connection) {}

    // Appends the row (texts cut to their columns).
    void append(const DaySummary& row);
    // Deletes every row of every date (a unit of its own, or the caller's);
    // returns how many went.
    int removeAll();

private:
    fb::Connection& conn_;
};

} // namespace books
