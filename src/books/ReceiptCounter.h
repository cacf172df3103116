#pragma once
// The receipt counter: the one FIS row, which every till and both sales
// screens share. FISNO is the number the next receipt takes; a receipt takes
// it with one relative update in the unit of work of its first line, so two
// tills never share a number and a crash never rewinds the counter (a
// receipt that was cancelled, or whose till stopped before it closed, leaves
// a gap, as a voided receipt does). The only writer of FIS.

#include <QDateTime>
#include <QString>
#include <optional>

namespace fb {
class Connection;
}

namespace books {

class ReceiptCounter {
public:
    explicit ReceiptCounter(fb::Connection& connection) : conn_(connection) {}

    // The number the next receipt will take, as another till may still take
    // it first; 0 when FIS has no row.
    qint64 next();
    // Inside a unit of work: takes the next number and moves the counter on
    // past it. A counter that holds no number of 1 or more gives 1; a missing
    // row is made. The number taken is above `above` (the number the other
    // sales screen of the till holds), however far behind the counter stood.
    qint64 take(qint64 above = 0);
    // Leaving the sales screen: the counter row's time is now; the number is
    // left as it is (never moved back). A missing row is made with `number`.
    void touch(const QDateTime& now, qint64 number);
    // Inside a unit, the day end: numbering starts again, the next receipt
    // takes 1, or the number after the highest one an open receipt of
    // another till carries or a till's number block holds (a till that
    // sells offline after the day end still uses its block). A missing row
    // is made.
    void restart();

    // A till's block of numbers for the receipts it sells while the server
    // is away: the first and the last, both its own.
    struct Block {
        qint64 first = 0;
        qint64 last = 0;
    };
    static constexpr int kBlockSize = 100;
    // Inside a unit: moves the counter on by `size` numbers in one relative
    // update, so that no other till gives them, and keeps them as `till`'s
    // block in FISBLOK (the one it held before is given up).
    Block takeBlock(const QString& till, int size = kBlockSize);
    // The block the server keeps for the till; none when it holds none.
    std::optional<Block> blockOf(const QString& till);

private:
    fb::Connection& conn_;
};

} // namespace books
