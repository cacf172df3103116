// The function keys of the main sales screen and the six closings of its open
// receipt: cash (F8), card (F7), mixed collection (F11), return (F4), own
// consumption (F5) and stock entry from the depot (F9); F3, F6 and F10 hand
// over to the pick panels; tendered money and change.

#include "checkout/SalesDesk.h"

#include "books/CashBook.h"
#include "books/SoldLines.h"
#include "books/Stock.h"

#include "core/Clock.h"
#include "core/Dataset.h"
#include "core/Numbers.h"
#include "ui/Prompter.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"

namespace checkout {

namespace {

const QString kSatis = QStringLiteral("satis");
const QString kGiris = QStringLiteral("giris");
const QString kOnlyInSale = QStringLiteral("bu tusu yanlızca satista kullanabilirsiniz");
const QString kOnlyStockEntry = QStringLiteral("bu tusu yanlızca mal girişinde kullanabilirsiniz");
const QString kOnlyPurchase = QStringLiteral("bu tusu yanlızca  mal giriste kullanabilirsiniz  islem sekli giris olmalı");
const QString kComputeChange = QStringLiteral("paraustu hesapla");

struct KeyRule {
    int key;
    QString mode;     // required mode
    QString question; // empty: none
    QString caption;
};

const KeyRule* ruleOf(int key)
{
    static const KeyRule rules[] = {
        {3, kSatis, QStringLiteral("Yeni FiS Acılacak, Eminmisiniz"), QStringLiteral("Müşteriden İade ")},
        {4, kSatis, QStringLiteral("Yeni Fis Acılacak, Eminmisiniz"), QStringLiteral("İade")},
        {5, kSatis, QStringLiteral("Yeni Fis Acılacak, Eminmisiniz"), QStringLiteral("Kendi Tüketimim")},
        {6, kSatis, QString(), QString()},
        {7, kSatis, QStringLiteral("Yeni Fiş Acılacak, Eminmisiniz"), QStringLiteral("Kredi Karti ile Satis")},
        {8, kSatis, QString(), QString()},
        {9, kGiris, QStringLiteral("Yeni Fis Acilacak Eminmisiniz"), QStringLiteral("stok mal girisi")},
        {10, kGiris, QStringLiteral("Yeni FiS Acılacak, Eminmisiniz"), QStringLiteral("mal alıs")},
        {11, kSatis, QStringLiteral("Yeni Fis Acilacak Eminmisiniz"), QStringLiteral("Karisik tahsilat")},
    };
    for (const KeyRule& r : rules)
        if (r.key == key)
            return &r;
    return nullptr;
}

// The words and amounts of one closing.
struct Manner {
    QString saleManner, saleTo, cashKind, cashManner;
    bool negativeVat = false;
    bool cashRow = true;
};

Manner mannerOf(int key)
{
    switch (key) {
    case 8: return {QStringLiteral("Pesin"), QStringLiteral("Perakende Müşteri"), QStringLiteral("Giris"),
                    QStringLiteral("Pesinsatis"), false, true};
    case 11: return {QStringLiteral("Pesin"), QStringLiteral("Karışık Tahsilat"), QStringLiteral("Giris"),
                     QStringLiteral("Karışık Tahsilat"), false, true};
    case 7: return {QStringLiteral("Kredikarti"), QStringLiteral("Parekende Müşteri"), QStringLiteral("Giris"),
                    QStringLiteral("Kredikarti"), false, true};
    case 4: return {QStringLiteral("iade"), QStringLiteral("Parekende Müşteri"), QStringLiteral("cikis"),
                    QStringLiteral("iade"), true, true};
    case 5: return {QStringLiteral("Promasyon/Tüketimim"), QStringLiteral("Parekende Müşteri"), QStringLiteral("Notr"),
                    QStringLiteral("Promasyon/Tüketimim"), true, true};
    default: return {QStringLiteral("stok giris"), QStringLiteral("Depodan Mal Girişi"), {}, {}, true, false};
    }
}

// The KASA row of a closing from the previous row: T total, R profit, n and k
// the cash and card parts of a mixed collection.
CashRow cashRowOf(int key, const Manner& m, const CashBalances& p, double t, double r, double n, double k)
{
    CashRow row;
    row.kind = m.cashKind;
    row.manner = m.cashManner;
    CashBalances& a = row.after;
    a = p;
    switch (key) {
    case 8:
        row.cash = t;
        a.cash = p.cash + t;
        a.total = (p.cash + t) + p.card + p.accounts;
        a.profit = p.profit + r;
        break;
    case 7:
        row.card = t;
        a.card = p.card + t;
        a.total = (p.card + t) + p.cash + p.accounts;
        a.profit = p.profit + r;
        break;
    case 11:
        row.cash = t;
        a.cash = p.cash + n;
        a.card = p.card + k;
        a.total = (p.cash + n) + (p.card + k) + p.accounts;
        a.profit = p.profit + r;
        break;
    case 4:
        row.card = p.card;
        a.cash = p.cash - t;
        a.returns = p.returns + t;
        a.total = p.total - t;
        a.profit = p.profit - r;
        break;
    case 5:
        a.ownUse = p.ownUse + t;
        a.total = p.cash + p.card + p.accounts;
        break;
    }
    return row;
}

// Return: each open line back to stock, journaled and paid out. A line whose
// barcode matches no product (sold by price under "T", or a product deleted
// since) took nothing off any stock, so it is journaled under its own name,
// barcode and price (STOKMEVCUTU empty) and paid out, without any stock change.
void returnLines(fb::Connection& c, LineEngine& engine)
{
    books::SoldLines journal(c);
    books::CashBook cash(c);
    books::Stock stock(c);
    for (const ClosingLine& l : engine.openReceipt().closingLines()) {
        const QDateTime now = core::Clock::now();
        const Product* p = l.product ? &*l.product : nullptr;
        books::SoldLine j;
        j.date = now;
        j.name = (p ? p->name : l.name) + QStringLiteral(" İade");
        const QString barcode = p ? p->barcode : l.barcode;
        j.barcode = barcode.isEmpty() ? QString() : barcode;
        j.price = p ? p->price1 : l.price;
        j.quantity = l.quantity;
        j.amount = l.amount;
        j.stock = p ? fb::Value(p->stock) : fb::Value();
        j.direction = QStringLiteral(" Giris");
        journal.append(j);
        cash.appendMove({now, l.amount, QStringLiteral("CIKIS"), QStringLiteral("MAL İADE"), QString()});
        if (p)
            stock.change(p->id, 2 * l.quantity);
    }
}

} // namespace

bool SalesDesk::receiptHasLine() const
{
    return engine_->hasLines() && !engine_->lines().text(QStringLiteral("GCC_BARKOD")).isEmpty();
}

void SalesDesk::functionKey(int n)
{
    if (!open_ || engine_->marker() != u"ak")
        return;
    if (n == 2) {
        Q_EMIT fastSaleRequested();
        return;
    }
    const KeyRule* rule = ruleOf(n);
    if (!rule || !receiptHasLine())
        return;
    if (engine_->mode() != rule->mode) {
        prompter_.message(n == 9 ? kOnlyStockEntry : n == 10 ? kOnlyPurchase : kOnlyInSale);
        Q_EMIT focusBarcode();
        return;
    }
    if (!rule->question.isEmpty()
        && !prompter_.question(rule->question, rule->caption, ui::Icon::Question)) {
        Q_EMIT focusBarcode();
        return;
    }
    switch (n) {
    case 3:
    case 6:
    case 10:
        engine_->clearProductPanel();
        if (n == 3)
            Q_EMIT customerReturnPickRequested();
        else if (n == 6)
            Q_EMIT accountSalePickRequested();
        else
            Q_EMIT supplierPurchasePickRequested();
        return;
    default:
        closeReceipt(n);
    }
}

void SalesDesk::showChange(const QString& tendered, double total)
{
    const core::Numbers& num = core::Numbers::instance();
    double change = num.read(tendered) - total;
    if (!(change > 0))
        change = 0;
    prompter_.message(QStringLiteral("Para Ustu  ") + num.format(change, QStringLiteral("0.00"))
                      + QStringLiteral("  TL Dir"));
}

void SalesDesk::closeReceipt(int key)
{
    const Manner m = mannerOf(key);
    double n = 0, k = 0;
    if (key == 11) {
        // Mixed collection: the two parts must make the total exactly.
        closing_->suspendForPrint();
        const core::Numbers& num = core::Numbers::instance();
        n = num.read(prompter_.input(QStringLiteral("Nakit Tahsilat"), QStringLiteral("nakit tahsil edilen")));
        k = num.read(prompter_.input(QStringLiteral("Kredikartı ile tahsilat"),
                                     QStringLiteral("kredi kartı ile tahsil edilen")));
        if (!engine_->computeTotals()) { // the error is shown; the receipt stays open
            closing_->endClosing();
            Q_EMIT focusBarcode();
            return;
        }
        if (n + k != engine_->totals().amount) {
            prompter_.message(QStringLiteral(
                " İşlem geçersiz tahsilat toplamı fiş tutarı ile uyumsuz işlem iptal edilecek"));
            closing_->endClosing();
            Q_EMIT focusBarcode();
            return;
        }
    } else {
        closing_->suspendForPrint();
    }
    engine_->clearProductPanel();
    if (!engine_->computeTotals()) { // the error is shown; the receipt stays open
        closing_->endClosing();
        Q_EMIT focusBarcode();
        return;
    }
    const Totals t = engine_->totals();

    // The change display comes before the cash book is locked, so no lock is
    // held while a message is up.
    if (key == 8 || key == 11) {
        if (change_ == kComputeChange)
            showChange(prompter_.input(QStringLiteral("Alinan Para"), QStringLiteral("Ucret")), t.amount);
    }
    const bool fromHolder = key == 8 && tendered_ != u"0";
    if (fromHolder)
        showChange(tendered_, t.amount);

    CashRow written;
    const bool ok = closing_->run([&] {
        CashBalances prev;
        if (m.cashRow)
            prev = closing_->lockLatestCash();
        const qint64 sale = closing_->appendSaleRow({m.saleManner, m.saleTo, t.amount, m.negativeVat ? -t.vat : t.vat});
        closing_->printReceipt(sale);
        if (m.cashRow) {
            written = cashRowOf(key, m, prev, t.amount, t.profit, n, k);
            closing_->appendCashRow(written);
        }
        if (key == 4)
            returnLines(conn_, *engine_);
        closing_->finishReceipt();
    });
    if (ok && fromHolder)
        tendered_ = QStringLiteral("0"); // a failed closing keeps the amount for the next one
    closing_->endClosing();
    if (ok && m.cashRow) { // the totals band follows the row just written
        band_[0] = written.after.total;
        band_[1] = written.after.profit;
        band_[2] = written.after.collections;
        band_[3] = written.after.payments;
    }
    Q_EMIT focusBarcode();
    Q_EMIT stateChanged();
    Q_EMIT totalsChanged();
}

void SalesDesk::banknote(const QString& amount)
{
    tendered_ = amount;
    Q_EMIT stateChanged();
    Q_EMIT keyPosted(8);
}

void SalesDesk::freeAmount()
{
    tendered_ = prompter_.input(QStringLiteral("Alınan üçret"), QStringLiteral("Üçret"), QString());
    Q_EMIT stateChanged();
    Q_EMIT keyPosted(8);
}

void SalesDesk::setChangeSelector(const QString& item)
{
    change_ = item;
    Q_EMIT stateChanged();
    Q_EMIT focusBarcode();
}

void SalesDesk::setPrintSwitch(bool on)
{
    closing_->setPrintSwitch(on);
    Q_EMIT stateChanged();
    Q_EMIT focusBarcode();
}

} // namespace checkout
