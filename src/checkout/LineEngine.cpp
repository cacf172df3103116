#include "checkout/LineEngine.h"
#include "checkout/LineEngineImpl.h"

namespace checkout {


const QString LineEngine::kNotAnAmount = QStringLiteral(
    "Geçersiz tutar: bu satırın tutarı hesaplanamıyor (sayı çok büyük). Satır kaydedilmedi.");
const QString& LineEngine::kBadTotals = OpenReceipt::kBadTotals;
const QString LineEngine::kBadQuantity = QStringLiteral(
    "Geçersiz adet: bir satırda 0'dan büyük, en çok 9.999 adet satılabilir. Satır yazılmadı.");
const QString LineEngine::kBadWeight = QStringLiteral(
    "Geçersiz ağırlık: bir satırda 1 gramdan 500 kg'a kadar satılabilir. Satır yazılmadı.");
const QString LineEngine::kUnreadableLabel = QStringLiteral(
    "Terazi etiketindeki ağırlık okunamadı (harf ya da işaret var). Satır yazılmadı.");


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
    // Lines left open by an earlier run (a crash, a power cut) keep the mode
    // they were entered in, so closing or removing them books the right way.
    if (config_.fixedMode.isEmpty())
        if (const QString entered = d->receipt.entryMode(); !entered.isEmpty())
            settings_.mode = entered;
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
    restarted_ = false;
    if (d->lines && d->lines->isOpen() && d->lines->rowCount() > 0) {
        const qint64 n = d->lines->value(d->lines->rowCount() - 1, d->lines->columnIndex(QStringLiteral("GCC_FIS"))).toInt();
        if (n > 0) {
            receiptNo_ = n;
            numbered_ = true;
        }
    }
    if (!numbered_)
        receiptNo_ = d->nextNumber();
    Q_EMIT fieldsChanged();
}

void LineEngine::receiptEnded()
{
    numbered_ = false;
    restarted_ = false;
    try {
        receiptNo_ = d->nextNumber();
    } catch (const fb::Error&) {
        // Shown again at the next read; the next receipt takes its own number anyway.
        ++receiptNo_;
    }
    Q_EMIT fieldsChanged();
}

void LineEngine::restartNumbering()
{
    if (numbered_)
        return;
    receiptNo_ = d->counter().next();
    restarted_ = true;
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
    // Pieces and weights are counted apart: "3 Kalem Malzeme, Toplam 2 Parça + 1,250 kg".
    const core::Numbers& n = core::Numbers::instance();
    QStringList parts;
    if (totals_.pieces != 0 || totals_.grams == 0)
        parts << n.general(totals_.pieces) + QStringLiteral(" Parça");
    if (totals_.grams != 0)
        parts << n.format(totals_.grams / 1000, QStringLiteral("0.000")) + QStringLiteral(" kg");
    return QString::number(totals_.lines) + QStringLiteral(" Kalem Malzeme, Toplam ") + parts.join(QStringLiteral(" + "));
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
    if (config_.beepOnEnter)
        d->sound->beep();
    if (entry.isEmpty()) {
        Q_EMIT focusBarcode();
        return;
    }
    switch (scaleBarcodeKind(entry)) {
    case ScaleBarcodeKind::Weight: return d->scaleWeight(entry);
    case ScaleBarcodeKind::Pieces: return config_.weight25 ? d->scaleWeight(entry) : d->scalePiece(entry);
    case ScaleBarcodeKind::None: return d->ordinary(entry);
    }
}

void LineEngine::star()
{
    if (marker_ != config_.gateMarker)
        return;
    bool ok = false;
    const qint64 n = readWhole(barcode_, &ok);
    // A whole number no line can sell ("0", "-5", twelve nines, one too long
    // to read) is refused; any other text counts as 1.
    if ((ok && !possiblePieces(double(n))) || (!ok && looksWhole(barcode_)))
        return d->refuse(kBadQuantity);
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
    if (!possiblePieces(double(n) + 1))
        return d->refuse(kBadQuantity);
    setQuantity(QString::number(n + 1));
    Q_EMIT focusBarcode();
}

void LineEngine::askQuantity()
{
    setQuantity(prompter_.input(QStringLiteral("Ürün Adedi"), QStringLiteral("Adet")));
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
