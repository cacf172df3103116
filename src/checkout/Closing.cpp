#include "checkout/Closing.h"

#include "books/OfflineQueue.h"

#include "books/Accounts.h"
#include "books/CashBook.h"
#include "books/MixedCollections.h"
#include "books/Receipts.h"
#include "books/SoldLines.h"
#include "books/Stock.h"
#include "checkout/LineEngine.h"
#include "core/Clock.h"
#include "core/Numbers.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "ui/Prompter.h"

#include <algorithm>
#include <map>

namespace checkout {

namespace {

const QString kPrintOn = QStringLiteral("basılsın");
const QString kPrintOff = QStringLiteral("basılmasın");
const QString kUndefinedName = QStringLiteral("Tanımlanmamış");

// The words of the closings by key: SATIS.SAT_SEKLI and KIME, KASA.ISLEMTUR
// and ISLEMSEK; who the receipt went to and the own-use words are the
// screen's (ReceiptConfig).
struct Words {
    QString saleManner, saleTo, cashKind, cashManner;
    // Stores the receipt's VAT with a minus sign while the amount keeps its own: an amount of 118
    // with VAT 18 is written as 118 and -18.
    bool negativeVat = false;
    // When false, book() neither reads nor writes the cash book, so the closing does not wait for
    // its lock.
    bool cashRow = true;
};

// Serves the six kinds that share one branch of book(). The account kinds set their words in their
// own branches and must not come here, as the default would give them the words of a stock entry.
Words wordsOf(ClosingKind kind, const ReceiptConfig& c)
{
    switch (kind) {
    case ClosingKind::Cash:
        return {QStringLiteral("Pesin"), c.cashTo, QStringLiteral("Giris"), QStringLiteral("Pesinsatis"), false, true};
    case ClosingKind::Mixed:
        return {QStringLiteral("Pesin"), QStringLiteral("Karışık Tahsilat"), QStringLiteral("Giris"),
                QStringLiteral("Karışık Tahsilat"), false, true};
    case ClosingKind::Card:
        return {QStringLiteral("Kredikarti"), c.cardTo, QStringLiteral("Giris"), QStringLiteral("Kredikarti"), false,
                true};
    case ClosingKind::Return:
        return {QStringLiteral("iade"), c.returnTo, QStringLiteral("cikis"), QStringLiteral("iade"), true, true};
    case ClosingKind::OwnUse:
        return {c.ownUseManner, c.ownUseTo, QStringLiteral("Notr"), c.ownUseManner, true, true};
    default:
        return {QStringLiteral("stok giris"), QStringLiteral("Depodan Mal Girişi"), {}, {}, true, false};
    }
}

// The KASA row of a closing by key from the previous row: t the total, r the
// profit, n and k the cash and card parts of a mixed collection.
CashRow cashRowOf(ClosingKind kind, const Words& w, const CashBalances& p, double t, double r, double n, double k)
{
    CashRow row;
    row.kind = w.cashKind;
    row.manner = w.cashManner;
    CashBalances& a = row.after;
    // Starting from the previous balances carries over those that a kind does not touch; a is a
    // reference, so the assignments below land in row.after.
    a = p;
    switch (kind) {
    case ClosingKind::Cash:
        row.cash = t;
        a.cash = p.cash + t;
        // With 100 in cash, 50 on card and 20 on accounts, a cash sale of 30 gives cash 130 and
        // total 200. The total is built from the three parts, not from the previous total.
        a.total = (p.cash + t) + p.card + p.accounts;
        a.profit = p.profit + r;
        break;
    case ClosingKind::Card:
        row.card = t;
        a.card = p.card + t;
        a.total = (p.card + t) + p.cash + p.accounts;
        a.profit = p.profit + r;
        break;
    case ClosingKind::Mixed:
        row.cash = t;
        a.cash = p.cash + n;
        a.card = p.card + k;
        // The two parts go to separate balances: with 100 in cash, 50 on card and 20 on accounts,
        // n = 20 and k = 10 give cash 120, card 60 and total 200.
        a.total = (p.cash + n) + (p.card + k) + p.accounts;
        a.profit = p.profit + r;
        break;
    case ClosingKind::Return:
        row.card = p.card;
        a.cash = p.cash - t;
        a.returns = p.returns + t;
        // Here the previous total is reduced directly: a return of 30 with a profit of 5 turns
        // cash 100, total 170 and profit 40 into 70, 140 and 35.
        a.total = p.total - t;
        a.profit = p.profit - r;
        break;
    case ClosingKind::OwnUse:
        a.ownUse = p.ownUse + t;
        // No money moves, so t is added to the own-use balance alone and the profit stays as it
        // was.
        a.total = p.cash + p.card + p.accounts;
        break;
    default:
        break;
    }
    return row;
}

// What a movement row says about a line: the product's name and barcode, or
// for a line whose barcode matches no product the line's own (the undefined
// product's lines: "Tanımlanmamış" and no barcode). A null text is written as NULL.
struct LineGoods {
    std::optional<qint64> product; // STK_IDN when the barcode matches a product
    QString name;
    QString barcode;
    double price = 0;              // STK_SATIS, or the line's price
};

// A default QString is null, while an empty one need not be; the difference decides between NULL
// and an empty text in the row.
QString nullIfEmpty(const QString& text)
{
    return text.isEmpty() ? QString() : text;
}

// A matched product wins over the line's own texts, so a movement row carries the product's name
// and first price even where the line was sold under others. Only the account kinds use this; a
// plain return picks its values itself in book().
LineGoods goodsOf(const ClosingLine& line)
{
    LineGoods g;
    if (line.product) {
        g.product = line.product->id;
        g.name = line.product->name;
        g.barcode = line.product->barcode;
        g.price = line.product->price1;
        return g;
    }
    g.name = line.undefined ? kUndefinedName : line.name;
    g.barcode = line.undefined ? QString() : line.barcode;
    g.price = line.price;
    return g;
}

// The lines as the receipt prints them.
QList<ReceiptLine> receiptLines(const QList<ClosingLine>& lines)
{
    QList<ReceiptLine> out;
    for (const ClosingLine& l : lines)
        out << ReceiptLine{l.name, l.quantity, l.price, l.amount, l.weighed};
    return out;
}

} // namespace

// What one closing's unit collects on its way.
struct Closing::Unit {
    Totals totals;
    std::optional<ReceiptToPrint> print;
    std::optional<CashBalances> written;
};

const QString Closing::kLockMessage = QStringLiteral(
    "Kasa defteri başka bir kasada kullanılıyor, fiş kapatılamadı. Fiş açık kaldı, lütfen tekrar deneyin.");
const QString Closing::kRowLockMessage = QStringLiteral(
    "Fişteki bir ürün ya da hesap başka bir kasada işlem görüyor, fiş kapatılamadı. Fiş açık kaldı, lütfen tekrar "
    "deneyin.");

Closing::Closing(LineEngine& engine) : engine_(engine) {}

Closing::~Closing() = default;

// Only the address is kept, so the printer must outlive this object or be replaced before the next
// closing.
void Closing::setPrinter(ReceiptPrinter& printer)
{
    printer_ = &printer;
}

void Closing::setScalePort(serial::ScalePort& port)
{
    scale_ = &port;
}

fb::Connection& Closing::connection() const
{
    return engine_.connection();
}

QString Closing::printSwitch() const
{
    return print_ ? kPrintOn : kPrintOff;
}

void Closing::setPrintSwitch(bool on)
{
    print_ = on;
}

// Call it before close(), which may print; with the switch off the port is left alone.
void Closing::suspendForPrint()
{
    if (print_)
        scale_->suspend();
}

// The flag is compared as text: anything but "1" leaves the port as it is. It runs after close()
// whether that succeeded or not, since it looks at nothing but the flag.
void Closing::endClosing()
{
    if (reconnect_ == u"1")
        scale_->reopen();
}

CashRow Closing::cashRow(ClosingKind kind, const ReceiptConfig& config, const CashBalances& previous, double t,
                         double r, double n, double k)
{
    return cashRowOf(kind, wordsOf(kind, config), previous, t, r, n, k);
}

// Neither close() nor book() calls this, so the screen has to check the parts before it asks for a
// mixed closing.
bool Closing::partsPay(double cash, double card, double total)
{
    return core::Numbers::sameMoney(cash + card, total);
}

bool Closing::close(const ClosingRequest& request)
{
    Unit unit;
    try {
        // Played again after a lock conflict: each attempt collects anew.
        connection().work([&] {
            unit = Unit{};
            book(request, unit);
        });
    } catch (const fb::Error& e) {
        // Rolled back: the lines are read again as the database holds them.
        // With the connection gone there is nothing to read; they stand as
        // they were, and the one message says why.
        if (!e.isConnectionLost())
            engine_.reloadLines();
        QString said = e.message();
        if (e.isLockConflict())
            said = e.message() == books::CashBook::kLockMessage ? kLockMessage : kRowLockMessage;
        engine_.prompter().message(said, {}, ui::Icon::Error);
        return false;
    }
    if (unit.written)
        last_ = unit.written;
    // Committed: the cash book is free again before the printer is slow.
    if (unit.print) {
        try {
            unit.print->shop = core::ShopDetails::read(connection());
        } catch (const fb::Error&) {
            // The sale is stored; its receipt prints without the shop's head.
        }
        printer_->print(*unit.print);
    }
    // The receipt kept the number its first line took; the next one takes its own.
    engine_.receiptEnded();
    engine_.linesClosed();
    engine_.setQuantity(QString());
    engine_.clearProductPanel();
    engine_.setBarcode(QString());
    Q_EMIT engine_.focusBarcode();
    return true;
}

const QString Closing::kNeedsServer = QStringLiteral("Sunucuya ulaşılamıyor: bu işlem sunucu olmadan yapılamaz.");

bool Closing::queueable(ClosingKind kind)
{
    return kind == ClosingKind::Cash || kind == ClosingKind::Card || kind == ClosingKind::Mixed;
}

// Inside the closing's unit, offline: the receipt as the server is to store
// it, its lines as they were stored (books::OfflineQueue::holdLine).
void Closing::queue(const ClosingRequest& r, const QString& manner, const QString& to, const Totals& t)
{
    books::OfflineQueue queue(connection());
    books::QueuedReceipt q;
    q.number = engine_.receiptNumber();
    q.date = engine_.workingDate();
    q.soldAt = core::Clock::now();
    q.closing = int(r.kind);
    q.manner = manner;
    q.to = to;
    q.amount = t.amount;
    q.vat = t.vat;
    q.profit = t.profit;
    if (r.kind == ClosingKind::Mixed) {
        q.cashPart = r.cashPart;
        q.cardPart = r.cardPart;
    }
    q.cashier = engine_.cashier();
    q.lines = queue.heldLines();
    queue.append(q);
    queue.dropHeldLines();
}

qint64 Closing::appendSale(Unit& unit, const QString& manner, const QString& to, double amount,
                           std::optional<double> vat, bool payOut)
{
    const bool cashier = !payOut || engine_.config().cashierOnPayOuts;
    const books::ReceiptRow row{engine_.receiptNumber(), engine_.workingDate(), amount, to, manner, vat,
                                cashier ? engine_.cashier() : QString()};
    const qint64 id = books::Receipts(connection()).append(row);
    if (afterSale_)
        afterSale_();
    if (print_)
        unit.print = ReceiptToPrint{id,      row.number, row.date, row.cashier, row.manner, row.to, row.amount,
                                    row.vat, receiptLines(engine_.openReceipt().closingLines()), {}, {}, {}};
    return id;
}

// The rows a closing locks are taken in the program's one order (see
// docs/architecture.md, "Row locks"): the products' stock rows by STK_IDN,
// then the customer's or supplier's account, then the latest cash-book row,
// which every closing of every till wants and which is therefore held for
// the shortest time: its row is the last thing written before the commit.
void Closing::book(const ClosingRequest& r, Unit& unit)
{
    fb::Connection& c = connection();
    books::CashBook cash(c);
    books::Accounts accounts(c);
    OpenReceipt& open = engine_.openReceipt();
    const qint64 receipt = engine_.receiptNumber();
    const QDateTime now = core::Clock::now();
    const QList<ClosingLine> lines = open.closingLines();
    // The lines' stock changes in product order; what each line's product's
    // stock became after its own change.
    auto changeStock = [&](const std::function<std::optional<double>(const ClosingLine&)>& changeOf) {
        QList<int> order;
        for (int i = 0; i < lines.size(); ++i)
            if (changeOf(lines[i]))
                order << i;
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return lines[a].product->id < lines[b].product->id; });
        std::map<int, double> after;
        books::Stock stock(c);
        for (int i : order)
            if (const auto a = stock.change(lines[i].product->id, *changeOf(lines[i])))
                after[i] = *a;
        return after;
    };

    if (engine_.offline() && !queueable(r.kind))
        throw fb::Error(kNeedsServer);

    switch (r.kind) {
    case ClosingKind::Cash:
    case ClosingKind::Card:
    case ClosingKind::Mixed:
    case ClosingKind::Return:
    case ClosingKind::OwnUse:
    case ClosingKind::StockEntry: {
        const Words w = wordsOf(r.kind, engine_.config());
        const Totals t = unit.totals = r.totals ? *r.totals : open.totals();
        if (r.kind == ClosingKind::Return)
            // Each line back to stock (a line whose barcode matches no
            // product took nothing off any stock).
            changeStock([](const ClosingLine& l) -> std::optional<double> {
                return l.product ? std::optional<double>(2 * l.quantity) : std::nullopt;
            });
        const qint64 saleId = appendSale(unit, w.saleManner, w.saleTo, t.amount, w.negativeVat ? -t.vat : t.vat,
                                         r.kind == ClosingKind::Return || r.kind == ClosingKind::OwnUse);
        if (r.kind == ClosingKind::Mixed) {
            books::MixedCollections(c).append(saleId, r.cashPart, r.cardPart);
            if (unit.print) {
                unit.print->cashPart = r.cashPart;
                unit.print->cardPart = r.cardPart;
            }
        }
        if (r.kind == ClosingKind::Return) {
            // Each line journaled and paid out; one whose barcode matches no
            // product under its own name, barcode and price.
            books::SoldLines journal(c);
            for (const ClosingLine& l : lines) {
                const QDateTime when = core::Clock::now();
                const Product* p = l.product ? &*l.product : nullptr;
                books::SoldLine j;
                j.date = when;
                j.name = (p ? p->name : l.name) + QStringLiteral(" İade");
                j.barcode = nullIfEmpty(p ? p->barcode : l.barcode);
                j.price = p ? p->price1 : l.price;
                j.quantity = l.quantity;
                j.amount = l.amount;
                j.vat = l.vat;
                j.net = l.net;
                j.vatRate = l.vatRate;
                j.stock = p ? fb::Value(p->stock) : fb::Value();
                j.direction = QStringLiteral(" Giris");
                journal.append(j);
                cash.appendMove({when, l.amount, QStringLiteral("CIKIS"), QStringLiteral("MAL İADE"), QString(), QString()});
            }
        }
        if (engine_.offline())
            queue(r, w.saleManner, w.saleTo, t);
        open.removeAll();
        if (w.cashRow) {
            const CashBalances prev = cash.latest();
            const CashRow row = cashRowOf(r.kind, w, prev, t.amount, t.profit, r.cashPart, r.cardPart);
            cash.append(row, receipt);
            unit.written = row.after;
        }
        return;
    }
    case ClosingKind::SaleOnAccount: {
        const Totals t = unit.totals = r.totals ? *r.totals : open.totals();
        const auto [name, balance] = accounts.charge(books::Ledger::Customers, r.account, t.amount);
        appendSale(unit, QStringLiteral("cari"), name, t.amount, t.vat);
        qint64 last = 0;
        for (const ClosingLine& line : lines) {
            const LineGoods g = goodsOf(line);
            last = accounts.appendMove(books::Ledger::Customers,
                                       {r.account, nullIfEmpty(g.name), nullIfEmpty(g.barcode), receipt, now,
                                        line.amount, line.vat, line.quantity, line.price,
                                        nullIfEmpty(engine_.cashier()), {}});
        }
        if (last)
            accounts.setBalanceOn(books::Ledger::Customers, last, balance);
        open.removeAll();

        const CashBalances prev = cash.latest();
        CashRow row;
        row.kind = QStringLiteral("Cari satıs");
        row.manner = QStringLiteral("cari");
        row.account = t.amount;
        row.after = prev;
        row.after.accounts = prev.accounts + t.amount;
        row.after.total = (prev.accounts + t.amount) + prev.cash + prev.card;
        row.after.profit = prev.profit + t.profit;
        cash.append(row, receipt);
        unit.written = row.after;
        return;
    }
    case ClosingKind::CustomerReturn: {
        const Totals t = unit.totals = r.totals ? *r.totals : open.totals();
        const std::map<int, double> stockAfter = changeStock([](const ClosingLine& l) -> std::optional<double> {
            return l.product ? std::optional<double>(2 * l.quantity) : std::nullopt;
        });
        const auto [name, balance] = accounts.charge(books::Ledger::Customers, r.account, -t.amount);
        // The VAT of goods taken back goes out, as on a return at the till.
        appendSale(unit, r.typedName ? QStringLiteral("Müşteriden İade") : QStringLiteral("musteriden iade"), name,
                   t.amount, -t.vat);

        books::SoldLines journal(c);
        qint64 last = 0;
        for (int i = 0; i < lines.size(); ++i) {
            const ClosingLine& line = lines[i];
            const LineGoods g = goodsOf(line);
            books::SoldLine j;
            j.date = now;
            j.name = g.name + QStringLiteral("Müşteriden İade");
            j.barcode = nullIfEmpty(g.barcode);
            j.price = g.price;
            j.quantity = line.quantity;
            j.amount = line.amount;
            j.vat = line.vat;
            j.net = line.net;
            j.vatRate = line.vatRate;
            const auto a = stockAfter.find(i);
            j.stock = a != stockAfter.end() ? fb::Value(a->second) : fb::Value();
            j.direction = QStringLiteral(" M.İade");
            journal.append(j);

            last = accounts.appendMove(books::Ledger::Customers,
                                       {r.account, g.name + QStringLiteral(" İade"), nullIfEmpty(g.barcode), receipt,
                                        now, line.amount, line.vat, line.quantity, line.price,
                                        r.typedName ? nullIfEmpty(engine_.cashier()) : QString(), {}});
        }
        if (last)
            accounts.setBalanceOn(books::Ledger::Customers, last, balance);
        open.removeAll();

        // One cash-book row a line, as the returns are paid out line by line.
        if (!lines.isEmpty()) {
            const CashBalances prev = cash.latest();
            CashRow row;
            row.kind = QStringLiteral("cıkıs");
            row.manner = QStringLiteral("musteriden iade");
            row.cash = t.amount;
            row.after = prev;
            row.after.total = prev.cash;
            row.after.profit = prev.profit - t.profit;
            for (qsizetype i = 0; i < lines.size(); ++i)
                cash.append(row, receipt);
            unit.written = row.after;
        }
        return;
    }
    case ClosingKind::SupplierPurchase: {
        const Totals t = unit.totals = r.totals ? *r.totals : open.totals();
        const auto [name, balance] = accounts.charge(books::Ledger::Suppliers, r.account, t.amount);
        appendSale(unit,
                   r.doubleClick ? QStringLiteral("Barkod okutarak mal alış") : QStringLiteral("Barkod okutarak mal alımı"),
                   name, t.amount, -t.vat);
        qint64 last = 0;
        for (const ClosingLine& line : lines) {
            const LineGoods g = goodsOf(line);
            last = accounts.appendMove(books::Ledger::Suppliers,
                                       {r.account, nullIfEmpty(g.name), nullIfEmpty(g.barcode), receipt, now,
                                        line.amount, line.vat, line.quantity, line.price,
                                        nullIfEmpty(engine_.cashier()), r.invoice});
        }
        if (last)
            accounts.setBalanceOn(books::Ledger::Suppliers, last, balance);
        break;
    }
    }
    open.removeAll();
}

} // namespace checkout
