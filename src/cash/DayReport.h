#pragma once
// What the Z report of a day end shows of the shop's day besides the cash
// book's totals: its receipts, its sales by VAT rate and by means of
// payment, and the shop's own details for the head. Read after the day end
// has committed, outside any unit of work (the connection's read-only
// reading transaction), from the day the day end marked (books/DayEnds.h),
// so no lock is held while it reads and nothing another till writes later
// comes into it.
//
// Receipts (SATIS): every closed receipt counts, whatever its kind, with
// the lowest and the highest number among them and the cancelled ones
// ("iptal"); the cancelled ones are counted apart with their total. A
// deposit refund ("cikis") is no receipt.
//
// VAT by rate (GUNLUKSATIS): the lines sold count with their amounts; the
// lines returns took back (" Giris") and customers' returns (" M.İade")
// count against them; goods coming in ("giris") do not count, nor do the
// lines of a receipt that closed as no sale (a return's or a customer's
// return's own scanned lines, which their return rows stand for, own use, a
// stock entry, a purchase). A line whose receipt is not closed within the
// day (still open on another till at the day end) counts as sold. The base
// and the VAT are the line's own (NETF, KDV) at its rate KDVORANI; a row
// written before the rate was kept takes the rate of its product (STOK.KDV
// by barcode), else the one its KDV and NETF show (100 x KDV / NETF, to a
// whole percent), else 0, and its VAT inside its amount at that rate. Lines
// of undefined goods (no rate, no VAT) stand at 0 %.
//
// Means of payment (SATIS): cash sales ("Pesin") and a mixed collection's
// cash part; card sales ("Kredikarti") and a mixed collection's card part
// (KARISIKTAHSILAT; a mixed collection closed before the parts were kept
// counts as cash); sales on account ("cari"); returns ("iade", "Müşteriden
// İade", "musteriden iade") against them. Their sum is the sales total,
// which is the VAT table's base plus VAT.
//
// Money is summed in kuruş.

#include "books/CashBook.h"
#include "books/DayEnds.h"
#include "core/ShopDetails.h"

#include <QList>

namespace fb {
class Connection;
}

namespace cash {

struct VatRateSales {
    double rate = 0; // percent
    double net = 0;  // the base
    double vat = 0;
};

struct DayReport {
    books::CashBalances totals; // the cash book's totals the day end took
    core::ShopDetails shop;

    int receipts = 0;
    qint64 firstReceipt = 0; // FIS_NO; 0 when there were none
    qint64 lastReceipt = 0;
    int cancelled = 0;
    double cancelledAmount = 0;

    QList<VatRateSales> vat; // by rate, lowest first
    double net() const;
    double vatTotal() const;

    double cashSales = 0;
    double cardSales = 0;
    double accountSales = 0;
    double returns = 0; // taken off the sales
    double sales() const;
};

// The day's figures, read in one pass outside any unit; `totals` as the day end took them.
DayReport readDayReport(fb::Connection& connection, const books::ShopDay& day, const books::CashBalances& totals);

} // namespace cash
