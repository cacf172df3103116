#include "checkout/LineStore.h"

#include "books/OfflineQueue.h"
#include "books/Products.h"
#include "books/ReceiptCounter.h"
#include "books/SoldLines.h"
#include "books/Stock.h"
#include "checkout/LineEngine.h"
#include "core/Dataset.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "ui/Prompter.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace checkout {

LineStore::LineStore(fb::Connection& connection, const ReceiptConfig& config, ui::Prompter& prompter)
    : conn_(connection), config_(config), prompter_(prompter), receipt_(connection, config)
{
}

// --- the receipt's number

const QString LineStore::kNoNumbers = QStringLiteral(
    "Sunucuya ulaşılamıyor ve bu kasanın fiş numaraları bitti: sunucu gelince satışa devam edin.");

qint64 LineStore::nextNumber() const
{
    if (offline_) {
        const auto block = books::OfflineQueue(conn_).block();
        return block && block->left() > 0 ? block->next : 0;
    }
    const qint64 n = books::ReceiptCounter(conn_).next();
    return otherNumber_ ? std::max(n, otherScreenNumber() + 1) : n;
}

void LineStore::readNumber()
{
    // An open receipt found (after a restart, say) keeps the number its lines carry.
    numbered_ = false;
    restarted_ = false;
    core::Dataset& l = receipt_.lines();
    if (l.isOpen() && l.rowCount() > 0) {
        const qint64 n = l.value(l.rowCount() - 1, l.columnIndex(QStringLiteral("GCC_FIS"))).toInt();
        if (n > 0) {
            receiptNo_ = n;
            numbered_ = true;
        }
    }
    if (!numbered_)
        receiptNo_ = nextNumber();
}

void LineStore::receiptEnded()
{
    numbered_ = false;
    restarted_ = false;
    try {
        receiptNo_ = nextNumber();
    } catch (const fb::Error&) {
        // Shown again at the next read; the next receipt takes its own number anyway.
        ++receiptNo_;
    }
}

void LineStore::restartNumbering()
{
    if (numbered_ || offline_)
        return;
    receiptNo_ = books::ReceiptCounter(conn_).next();
    restarted_ = true;
}

// --- writing (inside a unit of work)

namespace {

// The line as the server is to store it when the receipt is sent.
books::QueuedLine queued(const LineWrite& w)
{
    books::QueuedLine l;
    l.productId = w.productId;
    l.barcode = w.journalBarcode;
    l.name = w.journalName;
    l.price = w.price;
    l.quantity = w.journalQuantity;
    l.amount = w.amount;
    l.vat = w.vat;
    l.net = w.net;
    l.vatRate = w.vatRate;
    l.group = w.group;
    l.user = w.user;
    l.direction = w.direction;
    l.kind = w.kind;
    l.journalStock = w.journalStock == LineWrite::Stock::After ? 1 : w.journalStock == LineWrite::Stock::Before ? 2 : 0;
    l.stockDecrease = w.stockDecrease;
    l.carcassBarcode = w.carcassBarcode;
    return l;
}

} // namespace

double LineStore::moveStock(qint64 productId, double decrease)
{
    // What the stock became, 0 when the product went meanwhile.
    return books::Stock(conn_).change(productId, -decrease).value_or(0.0);
}

qint64 LineStore::insertLine(const LineWrite& w)
{
    // The receipt's first line takes its number from the counter, in this unit.
    if (!numbered_ && offline_) {
        const std::optional<qint64> n = books::OfflineQueue(conn_).takeNumber();
        if (!n)
            throw fb::Error(kNoNumbers);
        receiptNo_ = *n;
        numbered_ = true;
    }
    if (!numbered_) {
        receiptNo_ = books::ReceiptCounter(conn_).take(restarted_ ? 0 : otherScreenNumber());
        numbered_ = true;
        restarted_ = false;
    }
    return receipt_.insertLine(w, receiptNo_, workingDate_);
}

qint64 LineStore::insertJournal(const LineWrite& w, const fb::Value& stockAfter)
{
    books::SoldLine j;
    j.date = workingDate_.startOfDay();
    j.receipt = receiptNo_;
    j.barcode = w.journalBarcode;
    j.name = w.journalName;
    j.price = w.price;
    j.amount = w.amount;
    j.user = w.user;
    j.direction = w.direction;
    j.quantity = w.journalQuantity;
    j.stock = stockAfter;
    j.vat = w.vat;
    j.net = w.net;
    j.group = w.group;
    j.kind = w.kind;
    j.vatRate = w.vatRate;
    return books::SoldLines(conn_).append(j);
}

void LineStore::removeCurrent()
{
    core::Dataset& l = receipt_.lines();
    const double quantity = l.number(QStringLiteral("GCC_ADEDI"));
    if (offline_)
        books::OfflineQueue(conn_).dropLine(l.integer(QStringLiteral("GSC_IDN")));
    if (const std::optional<Product> p = books::Products(conn_).byBarcode(l.text(QStringLiteral("GCC_BARKOD"))))
        moveStock(p->id, selling() ? -quantity : quantity);
    receipt_.removeCurrent();
}

void LineStore::removeAll()
{
    // The stock rows first, in the program's lock order (by STK_IDN), so that
    // two tills cancelling receipts of the same products never wait on each
    // other in a circle; then the lines and their journal rows.
    core::Dataset& l = receipt_.lines();
    const int barcode = l.columnIndex(QStringLiteral("GCC_BARKOD"));
    const int quantity = l.columnIndex(QStringLiteral("GCC_ADEDI"));
    std::map<qint64, double> back;
    books::Products products(conn_);
    for (int i = 0; i < l.rowCount(); ++i)
        if (const std::optional<Product> p = products.byBarcode(l.value(i, barcode).toString()))
            back[p->id] += l.value(i, quantity).toDouble();
    for (const auto& [id, q] : back)
        moveStock(id, selling() ? -q : q);
    while (l.rowCount() > 0) {
        l.last();
        receipt_.removeCurrent();
    }
    receipt_.removeAll();
    if (offline_)
        books::OfflineQueue(conn_).dropHeldLines();
}

// --- units of work

bool LineStore::unit(const std::function<void()>& action)
{
    core::Dataset& l = receipt_.lines();
    const auto before = l.isOpen() ? l.save() : nullptr;
    const qint64 number = receiptNo_;
    const bool numbered = numbered_;
    const bool restarted = restarted_;
    // What an attempt changed in memory goes back with its rollback: the
    // lines as they were (a unit played again after a lock conflict starts
    // from them, and one that failed leaves them), and the number, which went
    // back to the counter with the unit that took it.
    auto putBack = [&] {
        if (before)
            l.restore(*before);
        receiptNo_ = number;
        numbered_ = numbered;
        restarted_ = restarted;
    };
    try {
        conn_.work(action, putBack);
        return true;
    } catch (const fb::Error& e) {
        putBack();
        recover(); // rolled back: the lines the database holds, when it can be reached
        prompter_.message(e.message(), {}, ui::Icon::Error);
        return false;
    }
}

bool LineStore::recover()
{
    try {
        core::Dataset& l = receipt_.lines();
        if (l.isOpen()) {
            if (l.state() != core::Dataset::State::Browse)
                l.cancel();
            l.reread();
            l.fetchAll();
            l.last();
            return true;
        }
    } catch (const fb::Error&) {
        // The connection itself is gone: the next action reports it.
    }
    return false;
}

bool LineStore::store(const LineWrite& w, bool replaceCurrent, double amountBefore, double vatBefore,
                      double* stockAfter)
{
    // The line, and the receipt's total with it, must be finite numbers.
    if (!w.finite() || !std::isfinite(amountBefore + w.amount) || !std::isfinite(vatBefore + w.vat.toDouble())) {
        prompter_.message(LineEngine::kNotAnAmount, {}, ui::Icon::Error);
        return false;
    }
    double after = 0;
    const bool ok = unit([&] {
        // The row locks in the program's order: the stock rows (the
        // product's and its carcass's by STK_IDN), then the receipt counter.
        if (replaceCurrent) {
            if (offline_)
                books::OfflineQueue(conn_).dropLine(receipt_.lines().integer(QStringLiteral("GSC_IDN")));
            receipt_.removeCurrent();
        }
        std::optional<qint64> carcass;
        if (!w.carcassBarcode.isEmpty())
            if (const std::optional<Product> p = books::Products(conn_).byBarcode(w.carcassBarcode))
                carcass = p->id;
        const bool carcassFirst = carcass && w.productId != 0 && *carcass < w.productId;
        if (carcassFirst)
            books::Stock(conn_).change(*carcass, -w.stockDecrease);
        fb::Value stock;
        if (w.productId != 0) {
            after = moveStock(w.productId, w.stockDecrease);
            if (w.journalStock == LineWrite::Stock::After)
                stock = after;
            else if (w.journalStock == LineWrite::Stock::Before)
                stock = after + w.stockDecrease;
        }
        if (carcass && !carcassFirst)
            books::Stock(conn_).change(*carcass, -w.stockDecrease);
        const qint64 key = insertLine(w);
        if (beforeJournal_)
            beforeJournal_();
        receipt_.link(key, insertJournal(w, stock));
        if (offline_)
            books::OfflineQueue(conn_).holdLine(key, queued(w));
    });
    if (ok && stockAfter)
        *stockAfter = after;
    return ok;
}

} // namespace checkout
