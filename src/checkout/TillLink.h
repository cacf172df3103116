#pragma once
// What a till on a server does beside the sale while the server answers
// (docs/architecture.md, "When the server is away"): it sends the receipts
// its queue holds (checkout::ReceiptSender), holds a block of receipt
// numbers for the receipts it may have to sell without the server, keeps its
// copy of the products fresh (books::ProductCopy) and tells the server how
// many receipts it still holds (KASADURUM).
//
// TillLink is one round of that on two attachments of its own, the server's
// database and the till's (books::openTillDatabase); TillLinkRunner plays a
// round every `period` on a thread of its own, so that a server that takes
// long to answer (a host gone, the connection's time-out) never holds the
// sales screen, and says after each round whether the server answered and
// how many receipts wait.
//
//     checkout::TillLinkRunner link(settings.connectParams(dataPath), tillPath, settings.till());
//     connect(&link, &checkout::TillLinkRunner::reported, ...);
//     link.start();

#include "books/ProductCopy.h"
#include "checkout/ReceiptSender.h"
#include "core/fb/Connection.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

class QThread;

namespace checkout {

class TillLink {
public:
    TillLink(fb::Connection& server, fb::Connection& local, const QString& till);

    struct Round {
        bool online = false;      // every step reached the server
        int waiting = 0;          // receipts the queue still holds to send
        int refused = 0;          // receipts refused for good so far, kept on the till
        ReceiptSender::Report sent;
        bool tookBlock = false;
        bool canSellOffline = false; // the till holds a product copy and numbers left in its block
        bool copied = false;      // the product copy was refreshed in this round
        books::ProductCopy::Changes copy;
        QString error;            // the Turkish message that stopped the round
    };
    // In this order, each step in units of its own: the queue sent; a new
    // number block when none is held or half of it is used (taken in a server
    // unit, then kept in the till's database; a till stopped between the two
    // takes another the next time, the server's counter past both); the
    // product copy refreshed when `refreshCopy`; the queue reported with
    // whether the sales screen is open. A lost server ends the round where
    // it was lost (online false); a round that cannot send now (a lock another
    // till holds) goes on with the other steps.
    Round run(bool screenOpen, bool refreshCopy = true);

private:
    fb::Connection& server_;
    fb::Connection& local_;
    QString till_;
    ReceiptSender sender_;
};

class TillLinkRunner : public QObject {
    Q_OBJECT
public:
    // `local`: the till's database file, made here when it is not there yet.
    // The product copy is refreshed every `copyPeriod` ms, the rest every
    // `period` ms.
    TillLinkRunner(const fb::ConnectParams& server, const QString& local, const QString& till,
                   int period = 10000, int copyPeriod = 30000, QObject* parent = nullptr);
    // Stops the thread after the round under way.
    ~TillLinkRunner() override;

    // Starts the thread; its first round runs at once.
    void start();
    // A round as soon as the one under way (if any) has ended.
    void runNow();
    // Said at the next round to the server (KASADURUM's ACIK).
    void setScreenOpen(bool open) { screenOpen_ = open; }
    // Ends the thread after one last round that says the screen is closed.
    void stop();

    // After every round, in the thread that made the runner.
    Q_SIGNAL void reported(const checkout::TillLink::Round& round);

private:
    class Worker;
    fb::ConnectParams server_;
    QString local_;
    QString till_;
    int period_;
    int copyPeriod_;
    std::atomic<bool> screenOpen_{true};
    QThread* thread_ = nullptr;
    Worker* worker_ = nullptr;
};

} // namespace checkout

Q_DECLARE_METATYPE(checkout::TillLink::Round)
