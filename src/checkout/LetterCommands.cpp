// The letter commands typed into the barcode field ("S", "Y", "T", "F", "G",
// "L") and the corrections of a selected line, of LineEngine.

#include "checkout/LineEngine.h"
#include "checkout/LineEngineImpl.h"

namespace checkout {

void LineEngine::removeLast()
{
    if (!hasLines()) {
        d->say(kNothingToRemove);
        return d->clearAndFocus();
    }
    if (prompter_.question(config_.removeLastQuestion, config_.removeLastTitle, ui::Icon::Warning)) {
        if (d->unit([&] { d->removeCurrent(); }))
            d->afterDelete();
        selected_.clear();
    }
    d->clearAndFocus();
    clearProductPanel();
}

void LineEngine::cancelReceipt()
{
    if (!hasLines()) {
        d->say(kNothingToRemove);
        return d->clearAndFocus();
    }
    if (!prompter_.question(config_.cancelQuestion, config_.cancelTitle, ui::Icon::Warning))
        return d->clearAndFocus();
    const double total = totals_.amount;
    const bool ok = d->unit([&] {
        core::Dataset& l = *d->lines;
        l.last();
        while (l.rowCount() > 0) {
            l.last();
            d->removeCurrent();
        }
        d->receipt.removeAll();
        books::Receipts(conn_).append(
            {receiptNo_, workingDate_, total, QStringLiteral(" "), QStringLiteral("iptal"), std::nullopt,
             config_.cashierOnCancel ? cashier_ : QString()});
    });
    if (ok) {
        d->recover(); // reopen the (now empty) lines
        computeTotals();
        receiptEnded(); // a cancelled receipt's number is not used again
    }
    selected_.clear();
    quantity_.clear();
    clearProductPanel();
    d->clearAndFocus();
}

void LineEngine::undefinedProduct()
{
    if (mode() == kGiris) {
        d->say(QStringLiteral("Tanımlanmamıs urun fonksiyonunu giriste kullanamassınız"));
        return d->clearAndFocus();
    }
    const QString typed = prompter_.input(QStringLiteral("Urun fiyati "), QStringLiteral("Lutfen Fiyat Giriniz"));
    if (typed.isEmpty() && !config_.emptyPriceIsZero) {
        d->say(QStringLiteral("ürün fiyatını boş geçemezsiniz"));
        return d->clearAndFocus();
    }
    bool read = false;
    const double price = readNumber(typed, &read);
    if (price == 0 || (!read && config_.emptyPriceIsZero)) {
        d->say(QStringLiteral("sıfır tl lik ürün satamazsınız"));
        return d->clearAndFocus();
    }
    bool ok = false;
    qint64 pieces = readWhole(quantity_, &ok);
    if (!ok)
        pieces = 1;
    if (!possiblePieces(double(pieces))) {
        d->refuse(kBadQuantity);
        return clearProductPanel();
    }
    LineWrite w;
    w.barcode = kUndefinedBarcode;
    if (d->lastProduct)
        w.stockNo = d->lastProduct->number;
    w.name = typed + QStringLiteral(" ") + QStringLiteral("TL lik ürün");
    w.price = price;
    w.quantity = double(pieces);
    w.amount = price * double(pieces);
    w.journalName = QStringLiteral("Tanimlanmamis");
    w.journalQuantity = double(pieces);
    w.direction = QStringLiteral("cıkıs");
    if (d->store(w, false))
        quantity_.clear();
    clearProductPanel();
    d->clearAndFocus();
}

std::optional<LineEngine::WeighedSale> LineEngine::askWeighedSale(const QString& caption, const QString& prompt)
{
    const QString code = prompter_.input(QStringLiteral("Barkod Girisi "), QStringLiteral("Barkod No"));
    const QString answer = prompter_.input(caption, prompt);
    if (code.isEmpty() || answer.isEmpty()) {
        d->refuse(kNoBarcodeOrWeight);
        return std::nullopt;
    }
    const QString barcode = core::text::upper(code);
    setBarcode(barcode);
    std::optional<Product> p;
    if (!d->lookup(barcode, p) || !p) {
        d->clearAndFocus();
        return std::nullopt;
    }
    if (!p->weighed()) {
        d->refuse(kOnlyWeighed);
        return std::nullopt;
    }
    double price;
    if (d->selling())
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
    if (!d->selling() && price == 0) {
        d->say(QStringLiteral("Floating point division by zero"));
        return d->clearAndFocus();
    }
    const double amount = readNumber(sale->answer);
    const double grams = price == 0 ? 0.0 : std::rint(amount / (price / 1000));
    if (!possibleGrams(grams))
        return d->refuse(kBadWeight);
    LineWrite w = d->gramLine(sale->product, sale->barcode, price, grams);
    if (d->selling())
        w.journalStock = LineWrite::Stock::Before;
    double after = 0;
    if (d->store(w, false, &after))
        d->showProduct(sale->product, after);
    d->clearAndFocus();
}

void LineEngine::saleByGrams()
{
    const auto sale = askWeighedSale(QStringLiteral("Agirlik girisi "), QStringLiteral("Gram Olarak Agirlik "));
    if (!sale)
        return;
    const double grams = double(readWhole(sale->answer));
    if (!possibleGrams(grams))
        return d->refuse(kBadWeight);
    double after = 0;
    if (d->store(d->gramLine(sale->product, sale->barcode, sale->price, grams), false, &after))
        d->showProduct(sale->product, after);
    d->clearAndFocus();
}

void LineEngine::productList()
{
    setBarcode(QString());
    Q_EMIT productListRequested();
}

bool LineEngine::sellPicked(const Product& product, double listPrice)
{
    if (!possiblePieces(d->pieceQuantity())) {
        d->refuse(kBadQuantity);
        return false;
    }
    double after = 0;
    const bool stored = d->store(listLine(product, listPrice, d->pieceQuantity(), d->selling()), false, &after);
    if (stored) {
        d->showProduct(product, after);
        if (d->selling())
            setQuantity(QString());
    }
    d->clearAndFocus();
    return stored;
}

void LineEngine::showProduct(const Product& product)
{
    d->showProduct(product, product.stock);
}

void LineEngine::selectLine(int row)
{
    if (!hasLines() || row < 0 || row >= d->lines->rowCount())
        return;
    d->lines->moveTo(row);
    selected_ = core::Numbers::instance().general(d->lines->number(QStringLiteral("GCC_ADEDI")));
    std::optional<Product> p;
    if (d->lookup(d->lines->text(QStringLiteral("GCC_BARKOD")), p) && p)
        d->showProduct(*p, p->stock);
    Q_EMIT fieldsChanged();
}

void LineEngine::removeSelectedLine()
{
    if (!hasLines()) {
        d->say(kNothingToRemove);
        return d->clearAndFocus();
    }
    if (!prompter_.question(QStringLiteral("ürün Silinecek"), QStringLiteral("satış Silme"), ui::Icon::Warning)) {
        d->clearAndFocus();
        return clearProductPanel();
    }
    if (d->unit([&] { d->removeCurrent(); })) {
        d->afterDelete();
        d->say(QStringLiteral("ürün silindi"));
    }
    selected_.clear();
    d->clearAndFocus();
    clearProductPanel();
    if (hasLines())
        d->lines->last();
}

void LineEngine::sellSelectedAgain()
{
    setBarcode(panel_.barcode);
    Q_EMIT focusBarcode();
    enter();
}

void LineEngine::showLineEdit()
{
    if (!hasLines())
        return;
    const core::Numbers& n = core::Numbers::instance();
    editQuantity_ = n.general(d->lines->number(QStringLiteral("GCC_ADEDI")));
    editPrice_ = n.general(d->lines->number(QStringLiteral("GCC_FIYATI")));
    editName_ = d->lines->text(QStringLiteral("GCC_STOKADI"));
    lineEditVisible_ = true;
    Q_EMIT lineEditChanged(true);
    Q_EMIT fieldsChanged();
}

bool LineEngine::saveLineEdit(const QString& quantity, const QString& price, const QString& name)
{
    if (!hasLines())
        return false;
    bool ok = false;
    const qint64 pieces = readWhole(quantity, &ok);
    if (!ok) {
        d->say(notWhole(quantity));
        return false;
    }
    const double unit = readNumber(price, &ok);
    if (!ok) {
        d->say(notNumber(price));
        return false;
    }
    std::optional<Product> p;
    if (!d->lookup(d->lines->text(QStringLiteral("GCC_BARKOD")), p))
        return false;
    const double amount = p && p->weighed() ? unit * double(pieces) / 1000 : unit * double(pieces);
    if (!std::isfinite(unit) || !std::isfinite(amount)) {
        prompter_.message(kNotAnAmount, {}, ui::Icon::Error);
        return false;
    }
    const bool stored = d->unit([&] {
        core::Dataset& l = *d->lines;
        l.edit();
        l.setValue(QStringLiteral("GCC_ADEDI"), double(pieces));
        l.setValue(QStringLiteral("GCC_FIYATI"), unit);
        l.setValue(QStringLiteral("GCC_STOKADI"), name);
        l.setValue(QStringLiteral("GCC_TUTARI"), amount);
        l.post();
    });
    editQuantity_ = quantity;
    editPrice_ = price;
    editName_ = name;
    if (stored)
        d->afterStore();
    Q_EMIT fieldsChanged();
    return stored;
}

void LineEngine::closeLineEdit()
{
    lineEditVisible_ = false;
    Q_EMIT lineEditChanged(false);
    Q_EMIT fieldsChanged();
    Q_EMIT focusBarcode();
}

} // namespace checkout
