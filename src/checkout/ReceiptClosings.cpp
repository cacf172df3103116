#include "checkout/ReceiptClosings.h"

#include "checkout/Closing.h"
#include "checkout/ClosingKeyRules.h"
#include "checkout/LineEngine.h"
#include "checkout/SalesScreenState.h"
#include "core/Dataset.h"
#include "core/Numbers.h"
#include "ui/Prompter.h"

#include <algorithm>

namespace checkout {

namespace {

const QString kOnlyInSale = QStringLiteral("bu tusu yanlızca satista kullanabilirsiniz");
const QString kOnlyStockEntry = QStringLiteral("bu tusu yanlızca mal girişinde kullanabilirsiniz");
const QString kOnlyPurchase = QStringLiteral("bu tusu yanlızca  mal giriste kullanabilirsiniz  islem sekli giris olmalı");
const QString kComputeChange = QStringLiteral("paraustu hesapla");
} // namespace

ReceiptClosings::ReceiptClosings(LineEngine& engine, Closing& closing, SalesScreenState& state,
                                 ui::Prompter& prompter, QObject* parent)
    : QObject(parent), engine_(engine), closing_(closing), state_(state), prompter_(prompter)
{
}

bool ReceiptClosings::receiptHasLine() const
{
    return engine_.hasLines() && !engine_.lines().text(QStringLiteral("GCC_BARKOD")).isEmpty();
}

void ReceiptClosings::functionKey(int n)
{
    if (engine_.marker() != u"ak")
        return;
    if (n == 2) {
        Q_EMIT fastSaleRequested();
        return;
    }
    const ClosingKeyRule* rule = closingKeyRule(n);
    if (!rule || !receiptHasLine())
        return;
    if (engine_.mode() != rule->mode) {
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
        engine_.clearProductPanel();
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

void ReceiptClosings::closeReceipt(int key)
{
    ClosingRequest request;
    request.kind = closingKindOf(key);
    closing_.suspendForPrint();
    if (request.kind == ClosingKind::Mixed) {
        // Mixed collection: the two parts must pay the total. The card box
        // offers what the cash part leaves (none when it leaves nothing), so
        // Enter takes it; Cancel there is no card part.
        const core::Numbers& num = core::Numbers::instance();
        request.cashPart = num.read(prompter_.input(QStringLiteral("Nakit Tahsilat"), QStringLiteral("nakit tahsil edilen")));
        if (!engine_.computeTotals()) { // the error is shown; the receipt stays open
            closing_.endClosing();
            Q_EMIT focusBarcode();
            return;
        }
        const double rest = core::Numbers::roundMoney(engine_.totals().amount - request.cashPart);
        request.cardPart = num.read(prompter_.offer(QStringLiteral("Kredikartı ile tahsilat"),
                                                    QStringLiteral("kredi kartı ile tahsil edilen"),
                                                    num.money(std::max(0.0, rest))));
        if (!Closing::partsPay(request.cashPart, request.cardPart, engine_.totals().amount)) {
            prompter_.message(QStringLiteral(
                " İşlem geçersiz tahsilat toplamı fiş tutarı ile uyumsuz işlem iptal edilecek"));
            closing_.endClosing();
            Q_EMIT focusBarcode();
            return;
        }
    }
    engine_.clearProductPanel();
    if (!engine_.computeTotals()) { // the error is shown; the receipt stays open
        closing_.endClosing();
        Q_EMIT focusBarcode();
        return;
    }
    const Totals t = engine_.totals();
    request.totals = t;

    // The change display comes before the cash book is locked, so no lock is
    // held while a message is up.
    QString change; // as the message showed it
    if (key == 8 || key == 11) {
        if (change_ == kComputeChange)
            change = showChange(prompter_, prompter_.input(QStringLiteral("Alinan Para"), QStringLiteral("Ucret")), t.amount);
    }
    const bool fromHolder = key == 8 && tendered_ != u"0";
    if (fromHolder)
        change = showChange(prompter_, tendered_, t.amount);

    const bool ok = closing_.close(request);
    if (ok && fromHolder)
        tendered_ = QStringLiteral("0"); // a failed closing keeps the amount for the next one
    // The screen keeps the change in sight until the next entry; a receipt
    // that stayed open has none to hand back.
    lastChange_ = ok && !change.isNull() ? change + QStringLiteral(" TL.") : QString();
    barcodeAtChange_ = engine_.barcode();
    closing_.endClosing();
    if (ok) { // the totals band follows the row just written
        if (const auto written = closing_.lastBalances(); written && request.kind != ClosingKind::StockEntry) {
            state_.setBand(*written);
        }
    }
    Q_EMIT focusBarcode();
    Q_EMIT stateChanged();
    Q_EMIT totalsChanged();
}

void ReceiptClosings::banknote(const QString& amount)
{
    tendered_ = amount;
    Q_EMIT stateChanged();
    Q_EMIT keyPosted(8);
}

void ReceiptClosings::freeAmount()
{
    tendered_ = prompter_.input(QStringLiteral("Alınan üçret"), QStringLiteral("Üçret"), QString());
    Q_EMIT stateChanged();
    Q_EMIT keyPosted(8);
}

void ReceiptClosings::setChangeSelector(const QString& item)
{
    change_ = item;
    Q_EMIT stateChanged();
    Q_EMIT focusBarcode();
}

void ReceiptClosings::barcodeTyped(const QString& barcode)
{
    if (!lastChange_.isEmpty() && !barcode.isEmpty() && barcode != barcodeAtChange_)
        lastChange_.clear();
}

} // namespace checkout
