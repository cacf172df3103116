#pragma once
// The common tail of every closing of the main sales screen's open receipt:
// the cash-book row (from the latest KASA row, read under a row lock), the
// receipt-journal row, the print hand-over, the removal of the open lines, and
// the number the next receipt will take shown.
//
// A closing is one unit of work: call run() with a function that writes
// everything (lockLatestCash(), appendSaleRow(), printReceipt(),
// appendCashRow(), per-line rows, finishReceipt()). Either all of it commits,
// or on any database error all of it is rolled back, the error is shown and
// the open receipt stays exactly as it was. The steps after the commit
// (next receipt number, emptied lines, totals, focus, scale port) run only
// when finishReceipt() was called inside a unit that committed.
//
// Usage from another closing (sale on account, return from a customer,
// purchase from a supplier):
//
//     Closing& c = desk.closing();
//     c.suspendForPrint();
//     const bool ok = c.run([&] {
//         const CashBalances prev = c.lockLatestCash();
//         const qint64 sale = c.appendSaleRow({"cari", name, total, vat});
//         c.printReceipt(sale);
//         CashRow row; ... c.appendCashRow(row);
//         ... account rows ...
//         c.finishReceipt();
//     });
//     c.endClosing(); // reopens the scale port when its reconnect flag reads "1"

#include "books/CashBook.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace fb {
class Connection;
class Statement;
}

namespace checkout {

class LineEngine;

// The cash book's rows as the closings write them (books/CashBook.h).
using CashBalances = books::CashBalances;
using CashRow = books::CashRow;

// A SATIS row to append: FIS_NO = receipt number, TARIH = working date,
// KASIYER = cashier; SATZAMANI stays empty.
struct SaleRow {
    QString manner;   // SAT_SEKLI
    QString to;       // KIME
    double amount = 0; // TUTAR
    std::optional<double> vat; // SATIS_TKDV (none: empty)
};

// Prints the receipt of a closing: reads the SATIS row and the open lines
// (called inside the closing's unit of work, before the lines are removed).
class ReceiptPrinter {
public:
    virtual ~ReceiptPrinter() = default;
    virtual void print(fb::Connection& connection, qint64 saleId, qint64 receiptNumber) = 0;
};

class NoReceiptPrinter : public ReceiptPrinter {
public:
    void print(fb::Connection&, qint64, qint64) override {}
};

// The scale port around printing.
class ScalePort {
public:
    virtual ~ScalePort() = default;
    virtual void suspend() = 0; // closes the port before a receipt is printed
    virtual void reopen() = 0;  // opens it again after a closing
};

class NoScalePort : public ScalePort {
public:
    void suspend() override {}
    void reopen() override {}
};

class Closing {
public:
    explicit Closing(LineEngine& engine);
    ~Closing();

    // Not owned; the defaults do nothing.
    void setPrinter(ReceiptPrinter& printer);
    void setScalePort(ScalePort& port);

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

    // One unit of work. True when it committed; false when a database error
    // (shown to the user) rolled all of it back. The open receipt is then
    // re-read as it stands in the database, i.e. exactly as before.
    bool run(const std::function<void()>& work);

    // Inside run(): the latest KASA row, locked against the other tills until
    // the unit ends. A row another till holds is waited for and retried for
    // the connection's lock wait (fb::Connection::setLockWait); after that an
    // fb::Error (LockConflict) with kLockMessage is thrown.
    CashBalances lockLatestCash();
    static const QString& kLockMessage; // books::CashBook::kLockMessage

    // Inside run(): appends the row; returns its key.
    qint64 appendCashRow(const CashRow& row);
    qint64 appendSaleRow(const SaleRow& row);
    // Inside run(): hands the receipt to the printer when the print switch reads "basılsın".
    void printReceipt(qint64 saleId);
    // Inside run(): removes the open lines; after the commit the screen
    // shows the number the next receipt will take (the closed one kept the
    // number its first line took from the counter), the lines are emptied and
    // the totals zero, the quantity and barcode fields are cleared and the
    // barcode field focused.
    void finishReceipt();

    LineEngine& engine() const { return engine_; }
    fb::Connection& connection() const;

    // A test seam: runs inside appendSaleRow() right after the SATIS row is written.
    void setAfterSaleRowHook(std::function<void()> hook) { afterSale_ = std::move(hook); }

private:
    LineEngine& engine_;
    NoReceiptPrinter noPrinter_;
    NoScalePort noScale_;
    ReceiptPrinter* printer_ = &noPrinter_;
    ScalePort* scale_ = &noScale_;
    bool print_ = false;
    QString reconnect_ = QStringLiteral("0");
    bool pending_ = false; // finishReceipt() was called in the unit that run() commits
    std::function<void()> afterSale_;
};

} // namespace checkout
