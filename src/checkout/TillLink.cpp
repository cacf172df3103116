/*
 * Runs the rounds between the till's own database and the server's, on a thread apart from the
 * caller's. The runner's constructor makes the till's file, start() moves a Worker to a new
 * thread, and the Worker's timer builds a TillLink for each round and sends the result out through
 * reported(). The attachments stay with the Worker; the screen's open flag is an atomic because it
 * is set from outside that thread. runNow() and stop() do nothing until start() has been called.
 */
#include "checkout/TillLink.h"

#include "books/OfflineQueue.h"
#include "books/OfflineReceipts.h"
#include "books/ReceiptCounter.h"
#include "books/TillDatabase.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"

#include <QThread>
#include <QTimer>

namespace checkout {

TillLink::TillLink(fb::Connection& server, fb::Connection& local, const QString& till)
    : server_(server), local_(local), till_(till.left(40)), sender_(server, local, till)
{
}

TillLink::Round TillLink::run(bool screenOpen, bool refreshCopy)
{
    Round round;
    books::OfflineQueue queue(local_);
    try {
        round.sent = sender_.sendAll();
        if (round.sent.stopped)
            round.error = round.sent.error;
        // A stop with the server lost is thrown, so the steps below are not tried on a dead
        // connection; any other stop keeps its text in round.error and goes on.
        if (round.sent.stopped && server_.isLost())
            throw fb::Error(round.sent.error, fb::Error::Kind::ConnectionLost);

        if (queue.blockWanted()) {
            books::ReceiptCounter::Block b;
            server_.work([&] { b = books::ReceiptCounter(server_).takeBlock(till_); });
            local_.work([&] { queue.keepBlock(b.first, b.last); });
            round.tookBlock = true;
        }
        if (refreshCopy) {
            round.copy = books::ProductCopy(server_, local_).refresh();
            round.copied = true;
        }
        round.waiting = queue.waitingCount();
        server_.work([&] { books::OfflineReceipts(server_).report(till_, round.waiting, screenOpen); });
        round.online = true;
    } catch (const fb::Error& e) {
        round.error = e.message();
        // An error that leaves the server connected skips the remaining steps but still counts as
        // online.
        round.online = !e.isConnectionLost() && !server_.isLost();
    }
    // Read from the till's database alone, so these figures are filled in even when the server was
    // lost above.
    try {
        round.waiting = queue.waitingCount();
        round.refused = queue.refused().size();
        const auto block = queue.block();
        // A block with left() at 0 gives false however many products STOK holds; without a block
        // STOK is not asked.
        round.canSellOffline = block && block->left() > 0
                               && !fb::scalar(local_, QStringLiteral("select first 1 STK_IDN from STOK")).isNull();
    } catch (const fb::Error& e) {
        if (round.error.isEmpty())
            round.error = e.message();
    }
    return round;
}

// The runner's thread: both attachments are made and used there only.
class TillLinkRunner::Worker : public QObject {
public:
    explicit Worker(TillLinkRunner& owner) : owner_(owner) {}

    void begin()
    {
        // Made here and not in the constructor, because a QTimer must be started in the thread it
        // lives in.
        timer_ = new QTimer(this);
        timer_->setInterval(owner_.period_);
        QObject::connect(timer_, &QTimer::timeout, this, [this] { round(); });
        timer_->start();
        round();
    }
    void round()
    {
        TillLink::Round r;
        try {
            // Attached before the server, so the catch below can still count the queue when the
            // server does not answer.
            if (!local_.isAttached())
                local_.attach({owner_.local_, owner_.server_.user, owner_.server_.password});
            if (!server_.isAttached() && !attachedOnce_) {
                server_.attach(owner_.server_);
                attachedOnce_ = true;
            }
            // The age runs from the end of the round that copied. With the default periods, a copy
            // finished 2 s after the start is about 28 s old at the 30 s tick, so the next one
            // comes at about 40 s.
            const bool copy = !copied_.isValid() || copied_.elapsed() >= owner_.copyPeriod_;
            TillLink link(server_, local_, owner_.till_);
            r = link.run(owner_.screenOpen_, copy);
            if (r.copied)
                copied_.start();
        } catch (const fb::Error& e) {
            r.online = false;
            r.error = e.message();
            try {
                books::OfflineQueue queue(local_);
                r.waiting = queue.waitingCount();
                r.refused = queue.refused().size();
                const auto block = queue.block();
                r.canSellOffline = block && block->left() > 0
                                   && !fb::scalar(local_, QStringLiteral("select first 1 STK_IDN from STOK")).isNull();
            } catch (const fb::Error&) {
            }
        }
        online_ = r.online;
        Q_EMIT owner_.reported(r);
    }
    void end()
    {
        if (timer_)
            timer_->stop();
        owner_.screenOpen_ = false;
        // Skipped when the last round did not reach the server, so that stop() does not wait for
        // it once more.
        if (online_)
            round();
        try {
            server_.detach();
            local_.detach();
        } catch (const fb::Error&) {
        }
    }

private:
    TillLinkRunner& owner_;
    QTimer* timer_ = nullptr;
    fb::Connection server_;
    fb::Connection local_;
    bool attachedOnce_ = false;
    bool online_ = false; // the last round reached the server
    QElapsedTimer copied_;
};

TillLinkRunner::TillLinkRunner(const fb::ConnectParams& server, const QString& local, const QString& till,
                               int period, int copyPeriod, QObject* parent)
    : QObject(parent), server_(server), local_(local), till_(till), period_(period), copyPeriod_(copyPeriod)
{
    // A signal queued to another thread carries a copy of its Round, which needs the type
    // registered.
    qRegisterMetaType<checkout::TillLink::Round>();
    fb::Connection made;
    books::openTillDatabase(made, local_);
    made.detach();
}

TillLinkRunner::~TillLinkRunner()
{
    stop();
}

void TillLinkRunner::start()
{
    if (thread_)
        return;
    thread_ = new QThread;
    worker_ = new Worker(*this);
    worker_->moveToThread(thread_);
    QObject::connect(thread_, &QThread::started, worker_, [w = worker_] { w->begin(); });
    thread_->start();
}

void TillLinkRunner::runNow()
{
    if (worker_)
        QMetaObject::invokeMethod(worker_, [w = worker_] { w->round(); }, Qt::QueuedConnection);
}

void TillLinkRunner::stop()
{
    if (!thread_)
        return;
    // Blocks until a round under way and then end() have finished. It needs the event loop still
    // running, so quit() comes after; called from the worker's own thread it would deadlock.
    QMetaObject::invokeMethod(worker_, [w = worker_] { w->end(); }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
    delete worker_;
    delete thread_;
    worker_ = nullptr;
    thread_ = nullptr;
}

} // namespace checkout
