#pragma once
// Closing a sales screen's open receipt, every kind of it, over the screen's
// line engine: the receipt-journal row, the cash-book row(s) from the latest
// KASA row held under its lock, the per-line rows of the kinds that have
// them (returns, accounts), the removal of the open lines, the print
// hand-over and the number the next receipt will take. Both sales screens
// close their receipts with this class; the key (or the pick) that asks for
// a kind, its question and its inputs belong to the screen's desk.
//
// A closing is one unit of work: all of its rows commit together, or on any
// database error none of them, the error is shown and the open receipt stays
// exactly as it was. Nothing slow runs while the unit holds the cash book:
// what the receipt prints is collected inside the unit and printed after the
// commit.
//
//     Closing& c = desk.closing();
//     c.suspendForPrint();
//     ClosingRequest r;
//     r.kind = ClosingKind::SaleOnAccount;
//     r.account = customerId;
//     const bool ok = c.close(r);
//     c.endClosing(); // reopens the scale port when its reconnect flag reads "1"

#include "books/CashBook.h"
#include "checkout/OpenReceipt.h"
#include "core/ShopDetails.h"
#include "devices/ScalePort.h"
#include "print/ReceiptToPrint.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace fb {
class Connection;
}

namespace checkout {

class LineEngine;

// The cash book's rows as the closings write them (books/CashBook.h).
using CashBalances = books::CashBalances;
using CashRow = books::CashRow;

enum class ClosingKind {
    Cash,             // F8: "Pesin" / "Perakende Müşteri" (fast-sale: "Perakende Müşteri2")
    Card,             // F7: "Kredikarti"
    Mixed,            // F11: cash and card parts that pay the total
    Return,           // F4: "iade", the lines back to stock and paid out
    OwnUse,           // F5: "Promasyon/Tüketimim" (fast-sale: "EveGiden")
    StockEntry,       // F9: "stok giris", no cash-book row
    SaleOnAccount,    // F6 and the customer pick: "cari"
    CustomerReturn,   // F3 and the customer pick: "Müşteriden İade" / "musteriden iade"
    SupplierPurchase, // F10 and the supplier pick: "Barkod okutarak mal alımı" / "… alış"
};

// What a closing needs besides its kind and the open receipt.
struct ClosingRequest {
    ClosingKind kind = ClosingKind::Cash;
    double cashPart = 0;      // Mixed: the part paid in cash (n)
    double cardPart = 0;      // Mixed: the part paid by card (k)
    qint64 account = 0;       // the customer (SaleOnAccount, CustomerReturn) or the supplier (SupplierPurchase)
    bool typedName = false;   // CustomerReturn: the customer was picked by typing the name
    bool doubleClick = false; // SupplierPurchase: the supplier was picked by a double-click
    QString invoice;          // SupplierPurchase: "Fatura no"
    // The open receipt's totals when the caller has just read them (the till's
    // own lines, which no one else writes); else the closing reads them in its unit.
    std::optional<Totals> totals;
};

// The receipt a closing prints, and the printer (print/ReceiptToPrint.h).
using printing::NoReceiptPrinter;
using printing::ReceiptLine;
using printing::ReceiptPrinter;
using printing::ReceiptToPrint;


class Closing {
public:
    explicit Closing(LineEngine& engine);
    ~Closing();

    // Not owned; the defaults do nothing.
    void setPrinter(ReceiptPrinter& printer);
    void setScalePort(serial::ScalePort& port);

    // The print switch: "basılsın" / "basılmasın" ("basılmasın" at start).
    QString printSwitch() const;
    void setPrintSwitch(bool on);
    bool printing() const { return print_; }
    // The scale reconnect flag: "0" / "1".
    QString reconnectFlag() const { return reconnect_; }
    void setReconnectFlag(const QString& flag) { reconnect_ = flag; }

    // Step 2 of a closing: suspends the scale port when the print switch reads "basılsın".
    void suspendForPrint();
    // The last step: reopens the scale port when the reconnect flag reads "1".
    void endClosing();

    // Closes the open receipt as one unit of work. True when it committed:
    // then the receipt is printed (print switch on), the screen shows the
    // number the next receipt will take (the closed one kept the number its
    // first line took from the counter), the lines are emptied and the totals
    // zero, the quantity and barcode fields are cleared and the barcode field
    // focused. False when a database error (shown) rolled all of it back.
    bool close(const ClosingRequest& request);
    // The balances of the last cash-book row a committed closing wrote (none
    // for a stock entry or a purchase, which write none).
    std::optional<CashBalances> lastBalances() const { return last_; }

    // The KASA row a closing of a kind by key (Cash, Card, Mixed, Return,
    // OwnUse) writes after the latest row `previous`: t the receipt's total,
    // r its profit, n and k the cash and card parts of a mixed collection.
    // The one rule of it, also for a receipt sold without the server and
    // stored later (ReceiptSender).
    static CashRow cashRow(ClosingKind kind, const ReceiptConfig& config, const CashBalances& previous, double t,
                           double r, double n, double k);

    // Whether the parts of a mixed collection pay the total: compared in
    // kuruş, so 3,00 + 0,30 pays 1,10 + 2,20.
    static bool partsPay(double cash, double card, double total);

    // A lock another till held longer than the closing was played again for
    // (fb::Connection): on the cash book, and on a product's stock or the account.
    static const QString kLockMessage;
    // What a till selling without the server cannot do (the closings but
    // cash, card and mixed; they need the server's rows as they are now).
    static const QString kNeedsServer;
    // The closings a till sells without the server: cash, card, mixed.
    static bool queueable(ClosingKind kind);
    static const QString kRowLockMessage;

    LineEngine& engine() const { return engine_; }
    fb::Connection& connection() const;

    // A test seam: runs inside the unit right after the SATIS row is written.
    void setAfterSaleRowHook(std::function<void()> hook) { afterSale_ = std::move(hook); }

private:
    struct Unit;
    void queue(const ClosingRequest& r, const QString& manner, const QString& to, const Totals& t);
    void book(const ClosingRequest& request, Unit& unit);
    // payOut: a return or own use, whose row carries the cashier only where the screen says so.
    qint64 appendSale(Unit& unit, const QString& manner, const QString& to, double amount,
                      std::optional<double> vat, bool payOut = false);

    LineEngine& engine_;
    NoReceiptPrinter noPrinter_;
    serial::NoScalePort noScale_;
    ReceiptPrinter* printer_ = &noPrinter_;
    serial::ScalePort* scale_ = &noScale_;
    bool print_ = false;
    QString reconnect_ = QStringLiteral("0");
    std::optional<CashBalances> last_;
    std::function<void()> afterSale_;
};

} // namespace checkout
