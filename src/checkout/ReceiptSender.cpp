/*
 * Carries receipts from the till's local queue into the server's books, one unit of work per
 * receipt. sendAll() takes the queue's first receipt and send() settles it: already there,
 * written, refused for good or left for later. The server commits first and the local queue
 * changes after that, since the two databases share no transaction. A break between the two leaves
 * a written receipt queued, and its identity (till, sequence, uuid) lets the next attempt see that
 * it is stored and just drop it from the queue.
 */
#include "checkout/ReceiptSender.h"

#include "books/CashBook.h"
#include "books/MixedCollections.h"
#include "books/OfflineReceipts.h"
#include "books/Products.h"
#include "books/Receipts.h"
#include "books/SoldLines.h"
#include "books/Stock.h"
#include "checkout/Closing.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"

#include <algorithm>
#include <map>

namespace checkout {

namespace {

bool queueable(int closing)
{
    // The queue holds the kind as a plain number, so one that matches none of these three is
    // refused as well.
    const auto kind = ClosingKind(closing);
    return kind == ClosingKind::Cash || kind == ClosingKind::Card || kind == ClosingKind::Mixed;
}

} // namespace

const QString ReceiptSender::kClosingNotQueued =
    QStringLiteral("Bu kapanış türü sunucu olmadan saklanamaz.");

QString ReceiptSender::productGone(const QString& name)
{
    return QStringLiteral("Fişteki ürün sunucuda artık yok: %1").arg(name);
}

// The till's name is cut once here, so the receipt identity and the KASAFIS update use the same
// text.
ReceiptSender::ReceiptSender(fb::Connection& server, fb::Connection& local, const QString& till, ReceiptConfig config)
    : server_(server), local_(local), till_(till.left(40)), config_(std::move(config))
{
}

QString ReceiptSender::refusal(const books::QueuedReceipt& r)
{
    if (!queueable(r.closing))
        return kClosingNotQueued;
    books::Products products(server_);
    // Lines with no product key (0 or less) are not looked up, and the first missing product gives
    // the reason.
    for (const books::QueuedLine& l : r.lines)
        if (l.productId > 0 && !products.byId(l.productId))
            return productGone(l.name);
    return {};
}

// Inside the server unit: every row of the receipt, the locks in the
// program's order (the stock rows by STK_IDN, the latest cash-book row last).
void ReceiptSender::write(const books::QueuedReceipt& r)
{
    const books::ReceiptIdentity id{till_, r.sequence, r.uuid};
    // The sale's key is not known yet, hence the 0; the update of KASAFIS further down fills it
    // in.
    books::OfflineReceipts(server_).record(id, r.number, 0, r.soldAt);

    // Each line's change, and its carcass's, in product order; what each
    // line's own product's stock became after its change.
    struct Change {
        qint64 product;
        double change;
        int line; // -1: a carcass's
    };
    std::vector<Change> changes;
    books::Products products(server_);
    for (int i = 0; i < r.lines.size(); ++i) {
        const books::QueuedLine& l = r.lines[i];
        if (l.productId > 0)
            changes.push_back({l.productId, -l.stockDecrease, i});
        // The carcass loses the same quantity as the line; -1 keeps its stock level out of the
        // journal.
        if (!l.carcassBarcode.isEmpty())
            if (const auto carcass = products.byBarcode(l.carcassBarcode))
                changes.push_back({carcass->id, -l.stockDecrease, -1});
    }
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Change& a, const Change& b) { return a.product < b.product; });
    std::map<int, double> after;
    books::Stock stock(server_);
    for (const Change& c : changes)
        if (const auto a = stock.change(c.product, c.change); a && c.line >= 0)
            after[c.line] = *a;

    books::SoldLines journal(server_);
    for (int i = 0; i < r.lines.size(); ++i) {
        const books::QueuedLine& l = r.lines[i];
        books::SoldLine j;
        j.date = r.date.startOfDay();
        j.receipt = r.number;
        j.barcode = l.barcode;
        j.name = l.name;
        j.price = l.price;
        j.amount = l.amount;
        j.user = l.user;
        j.direction = l.direction;
        j.quantity = l.quantity;
        const auto a = after.find(i);
        // 1 journals the level after the line, 2 the level before it: with 10 in stock and a
        // decrease of 2, that is 8 or 10. Another value, or a line whose stock was not changed,
        // leaves the field at its default.
        if (a != after.end() && l.journalStock == 1)
            j.stock = a->second;
        else if (a != after.end() && l.journalStock == 2)
            j.stock = a->second + l.stockDecrease;
        j.vat = l.vat;
        j.net = l.net;
        j.group = l.group;
        j.kind = l.kind;
        j.vatRate = l.vatRate;
        journal.append(j);
    }

    const qint64 saleId = books::Receipts(server_).append(
        {r.number, r.date, r.amount, r.to, r.manner, r.vat, r.cashier});
    const auto kind = ClosingKind(r.closing);
    if (kind == ClosingKind::Mixed)
        books::MixedCollections(server_).append(saleId, r.cashPart, r.cardPart);
    fb::exec(server_, QStringLiteral("update KASAFIS set SATIS_ID = :sale where TERMINAL = :till and SIRA = :seq"),
             {{QStringLiteral("sale"), saleId}, {QStringLiteral("till"), till_}, {QStringLiteral("seq"), r.sequence}});

    books::CashBook cash(server_);
    // The new row is built on these balances, so reading them and appending have to stay in one
    // unit.
    const books::CashBalances previous = cash.latest();
    cash.append(Closing::cashRow(kind, config_, previous, r.amount, r.profit, r.cashPart, r.cardPart), r.number);
    if (beforeCommit_)
        beforeCommit_();
}

void ReceiptSender::forget(qint64 sequence)
{
    local_.work([&] { books::OfflineQueue(local_).remove(sequence); });
}

ReceiptSender::Outcome ReceiptSender::send(const books::QueuedReceipt& r, QString* error)
{
    const books::ReceiptIdentity id{till_, r.sequence, r.uuid};
    books::OfflineReceipts offline(server_);
    QString why;
    try {
        if (offline.stored(id)) {
            forget(r.sequence);
            return Outcome::AlreadyStored;
        }
        server_.work([&] {
            why = refusal(r);
            if (why.isEmpty()) {
                write(r);
                return;
            }
            offline.refuse({id, r.number, r.amount, r.soldAt, why, {}});
        });
    } catch (const fb::Error& e) {
        // A second sending that met the first on the key: stored already.
        try {
            // When stored() fails too, its error is dropped and the first one decides below.
            if (e.kind() == fb::Error::Kind::KeyViolation && offline.stored(id)) {
                forget(r.sequence);
                return Outcome::AlreadyStored;
            }
        } catch (const fb::Error&) {
        }
        if (error)
            *error = e.message();
        if (e.isConnectionLost() || e.isLockConflict())
            return Outcome::NotNow;
        // Anything else the engine refuses this receipt for would refuse it
        // again each time: refused for good, so that it blocks no other.
        why = e.message();
        try {
            // The failed unit is over, so the refusal needs one of its own; if that fails as well,
            // the receipt stays queued.
            server_.work([&] { offline.refuse({id, r.number, r.amount, r.soldAt, why, {}}); });
        } catch (const fb::Error& again) {
            if (error)
                *error = again.message();
            return Outcome::NotNow;
        }
    }
    if (afterServerCommit_)
        afterServerCommit_();
    if (!why.isEmpty()) {
        local_.work([&] { books::OfflineQueue(local_).markRefused(r.sequence, why); });
        return Outcome::Refused;
    }
    forget(r.sequence);
    return Outcome::Stored;
}

ReceiptSender::Report ReceiptSender::sendAll()
{
    Report report;
    books::OfflineQueue queue(local_);
    // The loop can end because each settled receipt leaves the front of the queue, by removal or
    // by its refused mark. NotNow leaves it there and stops the run, so no later receipt overtakes
    // it.
    while (const std::optional<books::QueuedReceipt> r = queue.first()) {
        QString error;
        const Outcome o = send(*r, &error);
        if (o == Outcome::NotNow) {
            report.stopped = true;
            report.error = error;
            break;
        }
        ++(o == Outcome::Stored ? report.stored : o == Outcome::AlreadyStored ? report.alreadyStored : report.refused);
    }
    report.waiting = queue.waitingCount();
    return report;
}

} // namespace checkout
