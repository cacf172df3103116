#pragma once
// Sends the receipts a till closed without the server from its queue
// (books::OfflineQueue, the till's own database) to the server, in the order
// they were sold (docs/architecture.md, "When the server is away").
//
// Each receipt is one server unit of work holding everything it writes: its
// identity first (books::OfflineReceipts: a second sending fails on it), the
// lines' stock changes in STK_IDN order (the program's lock order), the
// sold-line journal, the receipt journal, a mixed collection's parts and the
// cash-book row last, by the closings' own rule (Closing::cashRow). Only
// after that unit committed, or the server showed the identity stored, is
// the receipt removed from the queue, in a unit of the till's database. A
// till killed between the two finds the identity at its next sending: every
// receipt is stored once or still waiting.
//
// A receipt the server refuses for good (a product removed meanwhile, a
// closing the till could not have queued) is stored as refused with its
// identity (books::OfflineReceipts::refuse), kept in the queue marked
// refused, and passed over: it never blocks the ones after it. A lost server
// or a row another till holds past the lock wait stops the sending; the
// receipt waits for the next one.
//
//     checkout::ReceiptSender sender(server, local, settings.till());
//     const auto report = sender.sendAll();

#include "books/OfflineQueue.h"
#include "checkout/ReceiptConfig.h"

#include <QString>
#include <functional>

namespace fb {
class Connection;
}

namespace checkout {

class ReceiptSender {
public:
    ReceiptSender(fb::Connection& server, fb::Connection& local, const QString& till,
                  ReceiptConfig config = ReceiptConfig::mainScreen());

    enum class Outcome {
        Stored,        // written on the server now
        AlreadyStored, // the server had it (sent before): only removed here
        Refused,       // refused for good, kept here marked refused
        NotNow,        // the server is gone or busy: still waiting
    };
    struct Report {
        int stored = 0;
        int alreadyStored = 0;
        int refused = 0;
        bool stopped = false; // a receipt could not be sent now (see error)
        QString error;        // the Turkish message that stopped it
        int waiting = 0;      // what the queue still holds to send
    };

    // Sends one receipt of the queue.
    Outcome send(const books::QueuedReceipt& receipt, QString* error = nullptr);
    // Sends every waiting receipt in sequence order, until the queue is empty
    // or one cannot be sent now.
    Report sendAll();

    // The reason a receipt is refused for good, said on the server's list.
    static QString productGone(const QString& name);
    static const QString kClosingNotQueued;

    // Test seams: inside the server unit after everything is written, right
    // before its commit; and after the server's commit, before the receipt
    // leaves the queue. A throw there is a till killed at that moment.
    void setBeforeCommitHook(std::function<void()> hook) { beforeCommit_ = std::move(hook); }
    void setAfterServerCommitHook(std::function<void()> hook) { afterServerCommit_ = std::move(hook); }

private:
    QString refusal(const books::QueuedReceipt& r);
    void write(const books::QueuedReceipt& r);
    void forget(qint64 sequence);

    fb::Connection& server_;
    fb::Connection& local_;
    QString till_;
    ReceiptConfig config_;
    std::function<void()> beforeCommit_;
    std::function<void()> afterServerCommit_;
};

} // namespace checkout
