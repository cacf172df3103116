#pragma once
// Storing and removing the open receipt's lines, each as one unit of work,
// and the receipt's number.
//
// A stored line is the open-receipt row, the stock change (made in the
// database), the sold-line journal row and the link between line and journal
// row, written and committed together or not at all; so is a removal. A unit
// that fails is rolled back, the lines are read again as the database holds
// them (or, with the connection gone, put back as they were) and the error is
// said once. The receipt's first stored line takes its number from the
// counter in the same unit; a unit that fails gives it back.

#include "checkout/LineWrite.h"
#include "checkout/OpenReceipt.h"

#include <QDate>
#include <QString>
#include <functional>

namespace fb {
class Connection;
}
namespace core {
class Dataset;
}
namespace ui {
class Prompter;
}

namespace checkout {

class LineStore {
public:
    LineStore(fb::Connection& connection, const ReceiptConfig& config, ui::Prompter& prompter);

    OpenReceipt& receipt() { return receipt_; }
    core::Dataset& lines() { return receipt_.lines(); }
    bool hasLines() const { return receipt_.hasLines(); }

    // What the rows written carry: the working date, the journal's cashier
    // (GRUBU comes with each line), the mode the stock moves by.
    void setWorkingDate(const QDate& date) { workingDate_ = date; }
    QDate workingDate() const { return workingDate_; }
    void setSelling(std::function<bool()> selling) { selling_ = std::move(selling); }
    bool selling() const { return !selling_ || selling_(); }

    // Selling without the server, on the till's own database: the numbers
    // come from the till's block (books::OfflineQueue::takeNumber) and each
    // stored line is held for the receipt's queue row (holdLine).
    void setOffline(bool offline) { offline_ = offline; }
    bool offline() const { return offline_; }
    // A first line when the till's block of numbers is used up.
    static const QString kNoNumbers;

    // --- the receipt's number
    qint64 receiptNumber() const { return receiptNo_; }
    bool numbered() const { return numbered_; }
    // The other sales screen's receipt number, which this screen's numbers stay above.
    void setOtherScreen(std::function<qint64()> receiptNumber) { otherNumber_ = std::move(receiptNumber); }
    qint64 otherScreenNumber() const { return otherNumber_ ? otherNumber_() : 0; }
    // The number the next receipt will take: the counter's, above the other screen's.
    qint64 nextNumber() const;
    // The number as the open receipt stands (its lines' number, or the next).
    void readNumber();
    // A receipt was closed or cancelled: the next one takes a new number.
    void receiptEnded();
    // The day end started the counter again (see LineEngine::restartNumbering).
    void restartNumbering();

    // --- units of work
    // Runs the action as one unit of work; false, everything undone and the
    // error said, when it failed.
    bool unit(const std::function<void()>& action);
    // Reads the lines again in full; false when they could not be (the
    // connection is gone: the next action says so).
    bool recover();
    // Stores one line (replacing the current one first, for a repeat) as one
    // unit; stockAfter receives what the product's stock became. A line
    // whose amounts are no finite numbers is refused with kNotAnAmount.
    // totalsBefore: the receipt's amount and VAT so far, so that the sum too stays finite.
    bool store(const LineWrite& w, bool replaceCurrent, double amountBefore, double vatBefore,
               double* stockAfter = nullptr);
    // Inside a unit: the current line removed, its stock given back, its journal row deleted.
    void removeCurrent();
    // Inside a unit: every line removed so (the cancellation "Y"), the stock
    // given back product by product in STK_IDN order.
    void removeAll();

    // A test seam: runs inside every stored line's unit, after the open-receipt
    // row and the stock change and before the journal row.
    void setBeforeJournalHook(std::function<void()> hook) { beforeJournal_ = std::move(hook); }

private:
    double moveStock(qint64 productId, double decrease);
    qint64 insertLine(const LineWrite& w);
    qint64 insertJournal(const LineWrite& w, const fb::Value& stockAfter);

    fb::Connection& conn_;
    const ReceiptConfig& config_;
    ui::Prompter& prompter_;
    OpenReceipt receipt_;
    QDate workingDate_;
    std::function<bool()> selling_;
    std::function<qint64()> otherNumber_;
    std::function<void()> beforeJournal_;
    qint64 receiptNo_ = 0;
    bool numbered_ = false;
    bool restarted_ = false;
    bool offline_ = false; // restartNumbering() until the next receipt is numbered
};

} // namespace checkout
