// The letter commands typed into the barcode field ("S", "Y", "T", "F", "G",
// "L") and the corrections of a selected line, of LineEngine.

#include "checkout/LineEngine.h"

#include "books/Receipts.h"
#include "checkout/LineEntry.h"
#include "checkout/LineStore.h"
#include "checkout/Pricing.h"
#include "checkout/TillTexts.h"
#include "core/Dataset.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "ui/Prompter.h"

#include <cmath>

namespace checkout {

void LineEngine::removeLast()
{
    if (!hasLines()) {
        entry_->say(texts::kNothingToRemove);
        return entry_->clearAndFocus();
    }
    if (prompter_.question(config_.removeLastQuestion, config_.removeLastTitle, ui::Icon::Warning)) {
        // afterDelete() runs only when the unit went through; the selected quantity is cleared
        // either way.
        if (store_->unit([&] { store_->removeCurrent(); }))
            afterDelete();
        selected_.clear();
    }
    entry_->clearAndFocus();
    clearProductPanel();
}

void LineEngine::cancelReceipt()
{
    if (!hasLines()) {
        entry_->say(texts::kNothingToRemove);
        return entry_->clearAndFocus();
    }
    if (!prompter_.question(config_.cancelQuestion, config_.cancelTitle, ui::Icon::Warning))
        return entry_->clearAndFocus();
    // Copied before the lines go, because computeTotals() below replaces totals_ with those of the
    // emptied receipt, while the "iptal" row needs the cancelled amount.
    const double total = totals_.amount;
    // The removal and the "iptal" row share one unit, so that the lines do not disappear without
    // their row in the books.
    const bool ok = store_->unit([&] {
        store_->removeAll();
        books::Receipts(conn_).append(
            {store_->receiptNumber(), store_->workingDate(), total, QStringLiteral(" "), QStringLiteral("iptal"), std::nullopt,
             config_.cashierOnCancel ? cashier_ : QString()});
    });
    if (ok) {
        store_->recover(); // reopen the (now empty) lines
        computeTotals();
        receiptEnded(); // a cancelled receipt's number is not used again
    }
    selected_.clear();
    quantity_.clear();
    clearProductPanel();
    entry_->clearAndFocus();
}

void LineEngine::undefinedProduct()
{
    // A line without a known product can only be sold, not taken into stock.
    if (mode() == u"giris") {
        entry_->say(texts::kUndefinedInEntry);
        return entry_->clearAndFocus();
    }
    const QString typed = prompter_.input(QStringLiteral("Urun fiyati "), QStringLiteral("Lutfen Fiyat Giriniz"));
    if (typed.isEmpty() && !config_.emptyPriceIsZero) {
        entry_->say(texts::kEmptyPrice);
        return entry_->clearAndFocus();
    }
    bool read = false;
    const double price = core::Numbers::instance().read(typed, &read);
    // With emptyPriceIsZero, a text that does not read as a number gets the zero-price message
    // too, the empty answer let through above included.
    if (price == 0 || (!read && config_.emptyPriceIsZero)) {
        entry_->say(texts::kZeroPrice);
        return entry_->clearAndFocus();
    }
    bool ok = false;
    // An empty quantity, or one that is not a whole number, counts as 1.
    qint64 pieces = core::Numbers::readWhole(quantity_, &ok);
    if (!ok)
        pieces = 1;
    if (!possiblePieces(double(pieces))) {
        entry_->refuse(kBadQuantity);
        return clearProductPanel();
    }
    LineWrite w;
    w.barcode = kUndefinedBarcode;
    if (lastProduct_)
        w.stockNo = lastProduct_->number;
    // The price is kept in the name as it was typed: "20" with a quantity of 3 gives "20 TL lik
    // ürün", price 20 and amount 60.
    w.name = typed + QStringLiteral(" ") + QStringLiteral("TL lik ürün");
    w.price = price;
    w.quantity = double(pieces);
    w.amount = price * double(pieces);
    w.journalName = QStringLiteral("Tanimlanmamis");
    w.journalQuantity = double(pieces);
    w.direction = QStringLiteral("cıkıs");
    // A line that could not be stored leaves the quantity standing for another try.
    if (entry_->store(w, false))
        quantity_.clear();
    clearProductPanel();
    entry_->clearAndFocus();
}

// Asks for the barcode and then for the amount or weight, and finds the product and its price per
// kilogram. An empty result means the entry has already been refused or cleared here, so the
// callers simply return.
std::optional<LineEngine::WeighedSale> LineEngine::askWeighedSale(const QString& caption, const QString& prompt)
{
    const QString code = prompter_.input(QStringLiteral("Barkod Girisi "), QStringLiteral("Barkod No"));
    const QString answer = prompter_.input(caption, prompt);
    // Both questions are asked before either answer is looked at, so an empty barcode still brings
    // up the second one.
    if (code.isEmpty() || answer.isEmpty()) {
        entry_->refuse(texts::kNoBarcodeOrWeight);
        return std::nullopt;
    }
    const QString barcode = core::text::upper(code);
    setBarcode(barcode);
    std::optional<Product> p;
    // A lookup that fails and one that finds no product end alike, with the field cleared.
    if (!entry_->lookup(barcode, p) || !p) {
        entry_->clearAndFocus();
        return std::nullopt;
    }
    if (!p->weighed()) {
        entry_->refuse(texts::kOnlyWeighed);
        return std::nullopt;
    }
    double price;
    // price2 needs both level "2" and weighedSaleAtLevel; with either missing a sale takes price1.
    // Outside selling the buying price counts.
    if (entry_->selling())
        price = settings_.priceLevel == u"2" && config_.weighedSaleAtLevel ? p->price2 : p->price1;
    else
        price = p->buyPrice;
    return WeighedSale{*p, barcode, answer, price};
}

void LineEngine::saleByAmount()
{
    const auto sale = askWeighedSale(QStringLiteral("Tutar "), QStringLiteral("URUN TUTARI  "));
    if (!sale)
        return;
    const double price = sale->price;
    // Without a buying price no weight can be worked out from the amount, so this is said in its
    // own words rather than as a bad weight.
    if (!entry_->selling() && price == 0) {
        entry_->say(texts::kNoBuyingPrice);
        return entry_->clearAndFocus();
    }
    const double amount = core::Numbers::instance().read(sale->answer);
    // The price is per kilogram, so price / 1000 is the price of one gram: an amount of 30 at 40
    // gives 750 grams, and 10 at 30 gives 333 after rounding. A price of 0 gives 0 grams instead
    // of a division by zero, and the weight check then decides.
    const double grams = price == 0 ? 0.0 : std::rint(amount / (price / 1000));
    if (!possibleGrams(grams))
        return entry_->refuse(kBadWeight);
    LineWrite w = gramLine(sale->product, sale->barcode, price, grams, entry_->selling());
    // Set for sales only; a purchase keeps what gramLine() chose.
    if (entry_->selling())
        w.journalStock = LineWrite::Stock::Before;
    // store() fills this with the stock left after the line, and the panel shows it instead of the
    // figure read before.
    double after = 0;
    if (entry_->store(w, false, &after))
        showProduct(sale->product, after);
    entry_->clearAndFocus();
}

// Takes the same path as saleByAmount(), except that the answer is already the weight, read as a
// whole number of grams.
void LineEngine::saleByGrams()
{
    const auto sale = askWeighedSale(QStringLiteral("Agirlik girisi "), QStringLiteral("Gram Olarak Agirlik "));
    if (!sale)
        return;
    const double grams = double(core::Numbers::readWhole(sale->answer));
    if (!possibleGrams(grams))
        return entry_->refuse(kBadWeight);
    double after = 0;
    if (entry_->store(gramLine(sale->product, sale->barcode, sale->price, grams, entry_->selling()), false, &after))
        showProduct(sale->product, after);
    entry_->clearAndFocus();
}

void LineEngine::productList()
{
    // Takes the "L" out of the field first; while it stood there, another "L" would be no change
    // and would not open the list.
    setBarcode(QString());
    Q_EMIT productListRequested();
}

// Sells a product chosen in the list at the list's price, with the quantity waiting in the
// quantity field. The result tells the caller whether the line was stored.
bool LineEngine::sellPicked(const Product& product, double listPrice)
{
    if (!possiblePieces(entry_->pieceQuantity())) {
        entry_->refuse(kBadQuantity);
        return false;
    }
    double after = 0;
    const bool stored =
        entry_->store(listLine(product, listPrice, entry_->pieceQuantity(), entry_->selling()), false, &after);
    if (stored) {
        showProduct(product, after);
        // The quantity is used up by a sale; outside selling it stays for the next product.
        if (entry_->selling())
            setQuantity(QString());
    }
    entry_->clearAndFocus();
    return stored;
}

void LineEngine::showProduct(const Product& product)
{
    showProduct(product, product.stock);
}

void LineEngine::selectLine(int row)
{
    core::Dataset& l = store_->lines();
    // Rows count from 0, and a row outside the dataset is ignored.
    if (!hasLines() || row < 0 || row >= l.rowCount())
        return;
    l.moveTo(row);
    selected_ = core::Numbers::instance().general(l.number(QStringLiteral("GCC_ADEDI")));
    std::optional<Product> p;
    // When the product is not found the panel keeps its former content, but the line is current
    // and its quantity is shown all the same.
    if (entry_->lookup(l.text(QStringLiteral("GCC_BARKOD")), p) && p)
        showProduct(*p, p->stock);
    Q_EMIT fieldsChanged();
}

void LineEngine::removeSelectedLine()
{
    if (!hasLines()) {
        entry_->say(texts::kNothingToRemove);
        return entry_->clearAndFocus();
    }
    if (!prompter_.question(QStringLiteral("ürün Silinecek"), QStringLiteral("satış Silme"), ui::Icon::Warning)) {
        entry_->clearAndFocus();
        return clearProductPanel();
    }
    if (store_->unit([&] { store_->removeCurrent(); })) {
        afterDelete();
        entry_->say(texts::kProductRemoved);
    }
    selected_.clear();
    entry_->clearAndFocus();
    clearProductPanel();
    // Goes back to the end of the receipt, so the next command on the current line does not start
    // from the place of the deleted one.
    if (hasLines())
        store_->lines().last();
}

void LineEngine::sellSelectedAgain()
{
    // The barcode comes from the product panel, which selectLine() fills, and must be set before
    // enter(), which reads it. The gate marker is checked there.
    setBarcode(panel_.barcode);
    Q_EMIT focusBarcode();
    enter();
}

void LineEngine::showLineEdit()
{
    if (!hasLines())
        return;
    const core::Numbers& n = core::Numbers::instance();
    const core::Dataset& l = store_->lines();
    // Only copies of the line's values; nothing is written until saveLineEdit().
    editQuantity_ = n.general(l.number(QStringLiteral("GCC_ADEDI")));
    editPrice_ = n.general(l.number(QStringLiteral("GCC_FIYATI")));
    editName_ = l.text(QStringLiteral("GCC_STOKADI"));
    lineEditVisible_ = true;
    Q_EMIT lineEditChanged(true);
    Q_EMIT fieldsChanged();
}

// Checks quantity, price, product and amount in that order, and writes only when all of them pass.
// False means that the line was not changed.
bool LineEngine::saveLineEdit(const QString& quantity, const QString& price, const QString& name)
{
    if (!hasLines())
        return false;
    bool ok = false;
    const qint64 pieces = core::Numbers::readWhole(quantity, &ok);
    if (!ok) {
        entry_->say(texts::notWhole(quantity));
        return false;
    }
    const double unit = core::Numbers::instance().read(price, &ok);
    if (!ok) {
        entry_->say(texts::notNumber(price));
        return false;
    }
    std::optional<Product> p;
    // Only a failed lookup stops the change; a line whose product is not found goes on and is
    // reckoned by the piece.
    if (!entry_->lookup(store_->lines().text(QStringLiteral("GCC_BARKOD")), p))
        return false;
    // For a weighed product the quantity is in grams and the price per kilogram: 1250 at 40 gives
    // 50, while 3 pieces at 40 give 120.
    const double amount = p && p->weighed() ? unit * double(pieces) / 1000 : unit * double(pieces);
    // Two readable numbers can still multiply to infinity, which must not reach the line or the
    // totals.
    if (!std::isfinite(unit) || !std::isfinite(amount)) {
        prompter_.message(kNotAnAmount, {}, ui::Icon::Error);
        return false;
    }
    const bool stored = store_->unit([&] {
        core::Dataset& l = store_->lines();
        l.edit();
        l.setValue(QStringLiteral("GCC_ADEDI"), double(pieces));
        l.setValue(QStringLiteral("GCC_FIYATI"), unit);
        l.setValue(QStringLiteral("GCC_STOKADI"), name);
        l.setValue(QStringLiteral("GCC_TUTARI"), amount);
        l.post();
    });
    // The form keeps what was typed even if the write failed, so it can be tried again.
    editQuantity_ = quantity;
    editPrice_ = price;
    editName_ = name;
    if (stored)
        afterStore();
    Q_EMIT fieldsChanged();
    return stored;
}

void LineEngine::closeLineEdit()
{
    // Saves nothing; unsaved input in the form is simply left behind.
    lineEditVisible_ = false;
    Q_EMIT lineEditChanged(false);
    Q_EMIT fieldsChanged();
    Q_EMIT focusBarcode();
}

} // namespace checkout
