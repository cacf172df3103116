#pragma once
// KASA, the cash book of running balances (the row with the highest KASID
// holds the current ones), and KASASETAY, its detail of cash movements. Their
// only writer.
//
// Every writer of KASA works under the lock of the latest row, inside its unit
// of work: latest() takes it (and makes sure no newer row was committed
// meanwhile), then the writer appends the next row or changes that one. So two
// tills never append from the same balances.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace fb {
class Connection;
}

namespace books {

// The balances carried by a KASA row.
struct CashBalances {
    qint64 id = 0;          // KASID of the row read (0: the cash book is empty)
    double cash = 0;        // BAKIYE
    double card = 0;        // KBAKIYE
    double accounts = 0;    // CBAKIYE
    double ownUse = 0;      // EBAKIYE
    double returns = 0;     // IBAKIYE
    double total = 0;       // TOPLAM
    double collections = 0; // TAHTOP
    double payments = 0;    // ODTOP
    double dayStart = 0;    // GUNBASI
    double profit = 0;      // KAR
};

// A KASA row to append. TARIH is today's date from the clock; every column
// not given here stays empty.
struct CashRow {
    QString kind;                    // ISLEMTUR
    QString manner;                  // ISLEMSEK
    std::optional<double> cash;      // NAKIT
    std::optional<double> card;      // KREDIKARTI
    std::optional<double> account;   // CARI
    std::optional<double> quantity;  // MIKTAR
    std::optional<double> accountCollections; // CTAHTOP
    CashBalances after;              // the balances written (after.id is ignored)
};

// A KASASETAY row: one cash movement.
struct CashMove {
    QDateTime date;   // TARIH
    double amount = 0; // TUTAR
    QString manner;   // ISLEMSEK: "CIKIS", "cıkıs", "giris", ...
    QString kind;     // ISLEMTUR: "MAL İADE", "depozito alımı", ...
    QString cashier;  // KASIYER (a null text is NULL)
    QString customerName; // MUSADI: the customer, or who paid or was paid in free text (a null text is NULL)
    qint64 customer = 0;  // MUSNO (0: NULL)
    qint64 supplier = 0;  // FIRMAID (0: NULL)
    QString supplierName{}; // FIRADI (a null text is NULL)
};

// Money the cash book's own entries move on the latest row: BAKIYE and
// TOPLAM by cash, TAHTOP by collections, ODTOP by payments, GUNBASI by
// dayStart, KAR by profit (a correction of the profit typed in "Kar").
struct CashChange {
    double cash = 0;
    double collections = 0;
    double payments = 0;
    double dayStart = 0;
    double profit = 0;
};

class CashBook {
public:
    explicit CashBook(fb::Connection& connection) : conn_(connection) {}

    // Inside a unit of work: the latest row, locked against the other tills
    // until the unit ends. A row another till holds fails it with an
    // fb::Error (LockConflict) with kLockMessage (no receipt named: the
    // caller says what it could not do), after which the unit is played
    // again for the connection's lock wait. Every unit takes this lock after
    // every other row lock it takes (docs/architecture.md, "Row locks").
    CashBalances latest();
    static const QString kLockMessage;

    // Inside a unit, after latest(): appends the row with FISNO = receipt; returns its KASID.
    qint64 append(const CashRow& row, qint64 receipt);
    // Inside a unit: the "anamenu" carry-forward row, from the latest row held
    // under its lock: TARIH today, NAKIT 0, the balances copied, TOPLAM = the copied BAKIYE.
    void carryForward(qint64 receipt);
    // Inside a unit: money paid out of the till (a deposit refund) changes the
    // latest row in place: BAKIYE and TOPLAM less the amount, ODTOP more.
    void payOut(double amount);
    // Inside a unit: money taken into the till (a customer's collection)
    // changes the latest row in place: TOPLAM more by cash + card, BAKIYE and
    // TAHTOP by the cash, KBAKIYE by the card.
    void takeIn(double cash, double card);
    // A row of the cash detail.
    void appendMove(const CashMove& move);

    // The latest row's balances as they stand, read without a lock (to show them).
    CashBalances current();
    // Inside a unit: the latest row changed in place by the change, under its lock.
    void adjust(const CashChange& change);
    // Inside a unit, the day end: the latest row's running totals (KAR,
    // CBAKIYE, KBAKIYE, EBAKIYE, TOPLAM, BAKIYE, GUNBASI, IBAKIYE, TAHTOP,
    // ODTOP) become 0 under its lock; returns them as they were.
    CashBalances zero();
    // Deletes every row of the cash detail (a unit of its own, or the
    // caller's); returns how many went.
    int removeMoves();

private:
    // Inside a unit: latest(), after making a first row of zero totals when
    // the cash book has none, so that money changed in place is never booked
    // on no row.
    CashBalances latestToChange();
    fb::Connection& conn_;
};

} // namespace books
