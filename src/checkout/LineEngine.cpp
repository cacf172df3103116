#include "checkout/LineEngine.h"

#include "books/ReceiptCounter.h"
#include "books/Receipts.h"
#include "books/SoldLines.h"
#include "books/Stock.h"
#include "checkout/Catalog.h"
#include "checkout/ErrorSound.h"
#include "checkout/Pricing.h"
#include "checkout/ScaleBarcode.h"
#include "checkout/devices/RegisterProtocol.h"
#include "checkout/devices/ScaleRegister.h"
#include "core/Dataset.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"
#include "ui/Prompter.h"

#include <cmath>
#include <optional>

namespace checkout {

namespace {

const QString kSatis = QStringLiteral("satis");
const QString kGiris = QStringLiteral("giris");
const QString kShortScaleBarcode = QStringLiteral(
    " 25, 26, 27, 28, 29 ile başlayan sayılar barkodlu teraziler tarafından kullanılmaktadır BU RAKAMLARI "
    "VE BU RAKAMLARLA  BAŞLAYAN BARKOD NUMARASI VEREMEZSİNİZ !!!!");
const QString kOnlyWeighed = QStringLiteral("bu fonksiyonu yanlızca tartılan ürünlerde kullanabilirsiniz");
const QString kOnlyPieces = QStringLiteral("bu fonksiyonu yanlızca ADETLİ ürünlerde kullanabilirsiniz");
const QString kNothingToRemove = QStringLiteral("Silinecek Kayıt YOK ");
const QString kNoBarcodeOrWeight = QStringLiteral(" barkod ve agırlık bos gecilemez");

qint64 readWhole(const QString& text, bool* ok = nullptr)
{
    return core::Numbers::readWhole(text, ok);
}

double readNumber(const QString& text, bool* ok = nullptr)
{
    return core::Numbers::instance().read(text, ok);
}

// The platform's conversion errors, as the screens show them.
QString notWhole(const QString& s)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(s);
}
QString notNumber(const QString& s)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(s);
}

} // namespace

const QString LineEngine::kNotAnAmount = QStringLiteral(
    "Geçersiz tutar: bu satırın tutarı hesaplanamıyor (sayı çok büyük). Satır kaydedilmedi.");
const QString& LineEngine::kBadTotals = OpenReceipt::kBadTotals;

struct LineEngine::Impl {
    LineEngine& q;
    OpenReceipt receipt;
    core::Dataset* lines; // the receipt's lines

    ClosedPorts closedPorts;
    SilentErrorSound silence;
    ScaleRegister* devices = &closedPorts;
    ErrorSound* sound = &silence;
    QString wavPath;
    std::optional<Product> lastProduct; // the product list's current row: the product last looked up
    explicit Impl(LineEngine& engine)
        : q(engine), receipt(engine.conn_, engine.config_), lines(&receipt.lines())
    {
    }

    books::ReceiptCounter counter() const { return books::ReceiptCounter(q.conn_); }

    fb::Connection& conn() const { return q.conn_; }
    ui::Prompter& ask() const { return q.prompter_; }
    bool selling() const { return q.mode() != kGiris; }

    // --- reading

    std::optional<Product> product(const QString& code) { return productByBarcode(conn(), code); }

    // A product lookup that reports a database error instead of throwing.
    bool lookup(const QString& code, std::optional<Product>& out)
    {
        try {
            out = product(code);
            return true;
        } catch (const fb::Error& e) {
            ask().message(e.message(), {}, ui::Icon::Error);
            return false;
        }
    }

    // --- writing (inside a unit of work)

    // The stock less decrease (a negative one adds); what it became, 0 when the product went meanwhile.
    double moveStock(qint64 productId, double decrease)
    {
        return books::Stock(conn()).change(productId, -decrease).value_or(0.0);
    }

    void moveCarcass(const QString& barcode, double decrease)
    {
        books::Stock(conn()).changeByBarcode(barcode, -decrease);
    }

    qint64 insertLine(const LineWrite& w)
    {
        // The receipt's first line takes its number from the counter, in this unit.
        if (!q.numbered_) {
            q.receiptNo_ = counter().take();
            q.numbered_ = true;
        }
        return receipt.insertLine(w, q.receiptNo_, q.workingDate_);
    }

    qint64 insertJournal(const LineWrite& w, const fb::Value& stockAfter)
    {
        books::SoldLine j;
        j.date = q.workingDate_.startOfDay();
        j.receipt = q.receiptNo_;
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
        return books::SoldLines(conn()).append(j);
    }

    // Line removal of the current line: the stock back, the line, its journal row.
    void removeCurrent()
    {
        const double quantity = lines->number(QStringLiteral("GCC_ADEDI"));
        if (const std::optional<Product> p = product(lines->text(QStringLiteral("GCC_BARKOD"))))
            moveStock(p->id, selling() ? -quantity : quantity);
        receipt.removeCurrent();
    }

    // --- units of work

    // Runs the action as one unit of work. On failure everything it wrote is
    // rolled back, the lines are read again and the error is shown.
    bool unit(const std::function<void()>& action)
    {
        const auto before = lines && lines->isOpen() ? lines->save() : nullptr;
        const qint64 number = q.receiptNo_;
        const bool numbered = q.numbered_;
        try {
            conn().work(action);
            return true;
        } catch (const fb::Error& e) {
            if (!recover() && before)
                lines->restore(*before); // rolled back: the lines the database holds
            // A number taken in the unit went back to the counter with it.
            q.receiptNo_ = number;
            q.numbered_ = numbered;
            ask().message(e.message(), {}, ui::Icon::Error);
            return false;
        }
    }

    // True when the lines were re-read in full.
    bool recover()
    {
        try {
            if (lines && lines->isOpen()) {
                if (lines->state() != core::Dataset::State::Browse)
                    lines->cancel();
                lines->reread();
                lines->fetchAll();
                lines->last();
                return true;
            }
        } catch (const fb::Error&) {
            // The connection itself is gone: the next action reports it.
        }
        return false;
    }

    // Stores one line (replacing the current one first, for a repeat) as one unit.
    bool store(const LineWrite& w, bool replaceCurrent, double* stockAfter = nullptr)
    {
        // The line, and the receipt's total with it, must be finite numbers.
        if (!w.finite() || !std::isfinite(q.totals_.amount + w.amount)
            || !std::isfinite(q.totals_.vat + w.vat.toDouble())) {
            ask().message(kNotAnAmount, {}, ui::Icon::Error);
            return false;
        }
        double after = 0;
        const bool ok = unit([&] {
            if (replaceCurrent)
                receipt.removeCurrent();
            const qint64 key = insertLine(w);
            fb::Value stock;
            if (w.productId != 0) {
                after = moveStock(w.productId, w.stockDecrease);
                if (w.journalStock == LineWrite::Stock::After)
                    stock = after;
                else if (w.journalStock == LineWrite::Stock::Before)
                    stock = after + w.stockDecrease;
            }
            if (q.beforeJournal_)
                q.beforeJournal_();
            receipt.link(key, insertJournal(w, stock));
            if (!w.carcassBarcode.isEmpty())
                moveCarcass(w.carcassBarcode, w.stockDecrease);
        });
        if (ok) {
            if (stockAfter)
                *stockAfter = after;
            afterStore();
        }
        return ok;
    }

    void afterStore()
    {
        if (q.config_.resetDiscountAfterStore)
            q.settings_.discount = 0;
        q.computeTotals();
        Q_EMIT q.lineStored();
    }

    void afterDelete() { q.computeTotals(); }

    // --- line building

    PriceRules rules() const
    {
        PriceRules r;
        r.selling = selling();
        r.priceLevel = q.settings_.priceLevel;
        r.discount = q.settings_.discount;
        r.cashier = q.cashier_;
        r.mode = q.mode();
        return r;
    }

    LineWrite productLine(const Product& p, const QString& barcode, double quantity, bool weighed, bool scaleWeight)
    {
        return checkout::productLine(p, barcode, quantity, weighed, scaleWeight, rules());
    }

    LineWrite gramLine(const Product& p, const QString& barcode, double price, double grams)
    {
        return checkout::gramLine(p, barcode, price, grams, selling());
    }

    void showProduct(const Product& p, double stock)
    {
        const core::Numbers& n = core::Numbers::instance();
        q.panel_ = {p.name, p.barcode, n.general(stock), n.money(p.price1)};
        lastProduct = p;
        lastProduct->stock = stock;
        Q_EMIT q.fieldsChanged();
    }

    void clearAndFocus()
    {
        q.setBarcode(QString());
        Q_EMIT q.focusBarcode();
    }

    void say(const QString& text)
    {
        ask().message(text);
    }

    bool devicesUsed() const { return q.config_.scaleAndRegister; }
    bool registerOpen() const { return devicesUsed() && devices->portStatus() == u"PORTACIK"; }

    // --- line entry

    void notFound()
    {
        const bool hadLines = q.hasLines();
        Q_EMIT q.alarm(true);
        if (hadLines)
            sound->beep();
        sound->play(wavPath);
        say(hadLines ? QStringLiteral("   Stok Bulunamadı ") : QStringLiteral("Stok Bulunamadı"));
        Q_EMIT q.alarm(false);
        clearAndFocus();
    }

    // Grams of an ordinary weighed product: typed, or from the scale's display.
    std::optional<double> weight()
    {
        if (!devicesUsed() || !devices->scaleOpen()) {
            const QString typed = ask().input(QStringLiteral("Agirlik girisi "), QStringLiteral("Gram Olarak Agirlik "));
            return double(readWhole(typed));
        }
        const QString shown = devices->weightDisplay();
        if (shown == u"prtkpl")
            return 0.0;
        QString read;
        const std::optional<double> grams = gramsOfReading(shown, q.settings_.scaleDecimals, &read);
        if (!grams)
            say(notNumber(read));
        return grams;
    }

    void forwardWeighed(const QString& entry, double grams)
    {
        if (registerOpen() && entry.size() == 5)
            devices->sendToRegister(registerWeightLine(entry, grams));
    }

    void storeWeighedByEntry(const Product& p, const QString& entry)
    {
        const std::optional<double> g = weight();
        if (!g || *g == 0) {
            clearAndFocus();
            return;
        }
        forwardWeighed(entry, *g);
        double after = 0;
        if (store(productLine(p, entry, *g, true, false), false, &after))
            showProduct(p, after);
        clearAndFocus();
    }

    void scaleWeight(const QString& entry)
    {
        const ScaleBarcode scale = readScaleBarcode(entry, q.settings_.scaleDecimals);
        if (scale.tooShort) {
            say(kShortScaleBarcode);
            clearAndFocus();
            return;
        }
        const QString code = scale.code;
        const double grams = scale.value;
        q.setBarcode(code);
        std::optional<Product> p;
        if (!lookup(code, p))
            return clearAndFocus();
        if (!p)
            return ordinary(code);
        if (!p->weighed()) {
            say(kOnlyWeighed);
            return clearAndFocus();
        }
        LineWrite w = productLine(*p, code, grams, true, true);
        w.carcassBarcode = carcassOf(p->name);
        double after = 0;
        if (store(w, false, &after))
            showProduct(*p, after);
        clearAndFocus();
    }

    void scalePiece(const QString& entry)
    {
        const ScaleBarcode scale = readScaleBarcode(entry, q.settings_.scaleDecimals);
        if (scale.tooShort) {
            say(kShortScaleBarcode);
            clearAndFocus();
            return;
        }
        const QString code = scale.code;
        const double printed = scale.value;
        q.setBarcode(code);
        qint64 pieces = readWhole(q.quantity_);
        if (pieces == 0)
            pieces = 1;
        std::optional<Product> p;
        if (!lookup(code, p))
            return clearAndFocus();
        if (!p)
            return ordinary(code);
        if (p->weighed()) {
            say(kOnlyPieces);
            return clearAndFocus();
        }
        LineWrite w = productLine(*p, code, double(pieces), false, false);
        w.journalQuantity = printed;
        double after = 0;
        if (store(w, false, &after)) {
            showProduct(*p, after);
            q.setQuantity(QString());
        }
        clearAndFocus();
    }

    // The quantity of the next piece line: the quantity field as a number, 1 when empty.
    double pieceQuantity() const
    {
        return q.quantity_.trimmed().isEmpty() ? 1.0 : readNumber(q.quantity_);
    }

    void ordinary(const QString& entry)
    {
        if (q.hasLines() && lines->text(QStringLiteral("GCC_BARKOD")) == entry)
            return repeat();
        if (!q.hasLines() && entry.startsWith(u'T'))
            return;
        std::optional<Product> p;
        if (!lookup(entry, p))
            return clearAndFocus();
        if (!p)
            return notFound();
        if (p->weighed())
            return storeWeighedByEntry(*p, entry);
        double after = 0;
        if (store(productLine(*p, entry, pieceQuantity(), false, false), false, &after)) {
            showProduct(*p, after);
            q.setQuantity(QString());
        }
        clearAndFocus();
    }

    // The entry equals the current line's barcode.
    void repeat()
    {
        const QString code = lines->text(QStringLiteral("GCC_BARKOD"));
        std::optional<Product> p;
        if (!lookup(code, p))
            return clearAndFocus();
        if (!p)
            return notFound();
        if (p->weighed())
            return storeWeighedByEntry(*p, code);
        const double k = pieceQuantity();
        const double total = lines->number(QStringLiteral("GCC_ADEDI")) + k;
        LineWrite w = productLine(*p, code, total, false, false);
        w.stockDecrease = selling() ? k : -k;
        double after = 0;
        if (store(w, true, &after))
            showProduct(*p, after);
        q.setQuantity(QString());
        clearAndFocus();
    }
};

// ---------------------------------------------------------------------------

LineEngine::LineEngine(fb::Connection& connection, ReceiptConfig config, SaleSettings& settings,
                       ui::Prompter& prompter, QObject* parent)
    : QObject(parent), conn_(connection), config_(std::move(config)), settings_(settings), prompter_(prompter),
      marker_(config_.gateMarker)
{
    d = std::make_unique<Impl>(*this); // after the members it reads
}

LineEngine::~LineEngine() = default;

void LineEngine::setDevices(ScaleRegister& devices)
{
    d->devices = &devices;
}

void LineEngine::setErrorSound(ErrorSound& sound, const QString& wavPath)
{
    d->sound = &sound;
    d->wavPath = wavPath;
}

void LineEngine::open()
{
    close();
    d->receipt.setTill(till_);
    d->receipt.open(); // the same dataset object for the whole run: grids keep their model
    selected_.clear();
    lineEditVisible_ = false;
    computeTotals();
    Q_EMIT fieldsChanged();
}

void LineEngine::close()
{
    d->receipt.close();
}

bool LineEngine::isOpen() const
{
    return d->receipt.isOpen();
}

core::Dataset& LineEngine::lines() const
{
    return d->receipt.lines();
}

OpenReceipt& LineEngine::openReceipt() const
{
    return d->receipt;
}

bool LineEngine::hasLines() const
{
    return d->receipt.hasLines();
}

QString LineEngine::mode() const
{
    return config_.fixedMode.isEmpty() ? settings_.mode : config_.fixedMode;
}

void LineEngine::setMarker(const QString& marker)
{
    marker_ = marker;
    Q_EMIT fieldsChanged();
}

void LineEngine::readReceiptNumber()
{
    // An open receipt found (after a restart, say) keeps the number its lines carry.
    numbered_ = false;
    if (d->lines && d->lines->isOpen() && d->lines->rowCount() > 0) {
        const qint64 n = d->lines->value(d->lines->rowCount() - 1, d->lines->columnIndex(QStringLiteral("GCC_FIS"))).toInt();
        if (n > 0) {
            receiptNo_ = n;
            numbered_ = true;
        }
    }
    if (!numbered_)
        receiptNo_ = d->counter().next();
    Q_EMIT fieldsChanged();
}

void LineEngine::receiptEnded()
{
    numbered_ = false;
    try {
        receiptNo_ = d->counter().next();
    } catch (const fb::Error&) {
        // Shown again at the next read; the next receipt takes its own number anyway.
        ++receiptNo_;
    }
    Q_EMIT fieldsChanged();
}

void LineEngine::setWorkingDate(const QDate& date)
{
    workingDate_ = date;
}

void LineEngine::setQuantity(const QString& text)
{
    quantity_ = text;
    Q_EMIT fieldsChanged();
}

void LineEngine::setBarcode(const QString& text)
{
    if (barcode_ == text)
        return;
    barcode_ = text;
    Q_EMIT barcodeChanged(barcode_);
    Q_EMIT fieldsChanged();
}

void LineEngine::clearProductPanel(bool all)
{
    panel_.name.clear();
    panel_.barcode.clear();
    if (all) {
        panel_.stock.clear();
        panel_.price.clear();
    }
    Q_EMIT fieldsChanged();
}

// --- totals

QString LineEngine::totalText() const
{
    return core::Numbers::instance().money(totals_.amount) + QStringLiteral(" TL.");
}

QString LineEngine::linesText() const
{
    return QString::number(totals_.lines) + QStringLiteral(" Kalem Malzeme, Toplam ")
           + core::Numbers::instance().whole(totals_.quantity) + QStringLiteral(" ") + QStringLiteral("Parça/gram");
}

QString LineEngine::vatText() const
{
    return core::Numbers::instance().money(totals_.vat) + QStringLiteral(" TL.");
}

QString LineEngine::profitText() const
{
    return core::Numbers::instance().money(totals_.profit) + QStringLiteral(" TL.");
}

QString LineEngine::vatHolderText() const
{
    return core::Numbers::instance().general(totals_.vat);
}

Totals LineEngine::readTotals()
{
    return d->receipt.totals();
}

bool LineEngine::computeTotals()
{
    bool read = true;
    try {
        totals_ = readTotals();
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), {}, ui::Icon::Error);
        read = false;
    }
    Q_EMIT totalsChanged();
    return read;
}

// --- commands

void LineEngine::barcodeTextChanged(const QString& text)
{
    const QString up = core::text::upper(text);
    if (up == barcode_)
        return;
    barcode_ = up;
    if (up != text)
        Q_EMIT barcodeChanged(barcode_);
    Q_EMIT fieldsChanged();
    switch (up.isEmpty() ? 0 : up[0].unicode()) {
    case u'S': return removeLast();
    case u'Y': return cancelReceipt();
    case u'T': return undefinedProduct();
    case u'F': return saleByAmount();
    case u'G': return saleByGrams();
    case u'L': return productList();
    default: return;
    }
}

void LineEngine::enter()
{
    if (marker_ != config_.gateMarker)
        return;
    const QString entry = barcode_;
    if (d->registerOpen()) {
        if (entry.isEmpty())
            return;
        if (forwardedAsScanned(entry))
            d->devices->sendToRegister(registerLine(entry));
    }
    if (entry.isEmpty()) {
        Q_EMIT focusBarcode();
        return;
    }
    switch (scaleBarcodeKind(entry)) {
    case ScaleBarcodeKind::Weight: return d->scaleWeight(entry);
    case ScaleBarcodeKind::Pieces: return d->scalePiece(entry);
    case ScaleBarcodeKind::None: return d->ordinary(entry);
    }
}

void LineEngine::star()
{
    if (marker_ != config_.gateMarker)
        return;
    bool ok = false;
    const qint64 n = readWhole(barcode_, &ok);
    setQuantity(QString::number(ok ? n : 1));
    d->clearAndFocus();
}

void LineEngine::quantityKey(int n)
{
    setQuantity(QString::number(n));
    d->clearAndFocus();
}

void LineEngine::plusQuantity()
{
    bool ok = false;
    qint64 n = readWhole(quantity_, &ok);
    if (!ok)
        n = 1;
    setQuantity(QString::number(n + 1));
    Q_EMIT focusBarcode();
}

void LineEngine::askQuantity()
{
    setQuantity(prompter_.input(QStringLiteral("Ürün Adedi"), QStringLiteral("Adet")));
    Q_EMIT focusBarcode();
}

void LineEngine::removeLast()
{
    if (!hasLines()) {
        d->say(kNothingToRemove);
        return d->clearAndFocus();
    }
    if (prompter_.question(QStringLiteral("Son satış Silinecek"), QStringLiteral("satış Silme"), ui::Icon::Warning)) {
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
    if (!prompter_.question(QStringLiteral("Fiş komple silinecek"), QStringLiteral("Fiş Silme"), ui::Icon::Warning))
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
            {receiptNo_, workingDate_, total, QStringLiteral(" "), QStringLiteral("iptal"), std::nullopt, cashier_});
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
    if (typed.isEmpty()) {
        d->say(QStringLiteral("ürün fiyatını boş geçemezsiniz"));
        return d->clearAndFocus();
    }
    const double price = readNumber(typed);
    if (price == 0) {
        d->say(QStringLiteral("sıfır tl lik ürün satamazsınız"));
        return d->clearAndFocus();
    }
    bool ok = false;
    qint64 pieces = readWhole(quantity_, &ok);
    if (!ok)
        pieces = 1;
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
        d->say(kNoBarcodeOrWeight);
        d->clearAndFocus();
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
        d->say(kOnlyWeighed);
        d->clearAndFocus();
        return std::nullopt;
    }
    double price;
    if (d->selling())
        price = settings_.priceLevel == u"2" ? p->price2 : p->price1;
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

void LineEngine::reloadLines()
{
    // Once the lines are re-read in full and there are none (a closing
    // removed them), the totals are all zero: summing the emptied table again
    // would only walk its deleted row versions, which a long-lived
    // transaction keeps from being collected.
    if (d->recover() && d->lines->isEmpty()) {
        totals_ = Totals{};
        Q_EMIT totalsChanged();
        return;
    }
    computeTotals();
}

void LineEngine::linesClosed()
{
    if (d->lines && d->lines->isOpen())
        d->lines->emptied();
    totals_ = Totals{};
    Q_EMIT totalsChanged();
}

} // namespace checkout
