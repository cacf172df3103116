/*
 * Holds what one receipt's entry needs between keystrokes (barcode, quantity, product panel,
 * totals, marker) and passes the work on. Typed text comes in through barcodeTextChanged(), which
 * turns it to capitals and starts the letter commands; enter() sorts the finished entry into scale
 * label or ordinary barcode and gives it to the LineEntry. The LineStore looks after the lines,
 * the receipt number and the working date. Changes go out as fieldsChanged and totalsChanged, on
 * which a screen can redraw itself.
 */
#include "checkout/LineEngine.h"

#include "checkout/ErrorSound.h"
#include "checkout/LineEntry.h"
#include "checkout/LineStore.h"
#include "checkout/ScaleBarcode.h"
#include "devices/RegisterProtocol.h"
#include "devices/ScaleRegister.h"
#include "core/Dataset.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "core/fb/Error.h"
#include "ui/Prompter.h"

namespace checkout {

const QString LineEngine::kNotAnAmount = QStringLiteral(
    "Geçersiz tutar: bu satırın tutarı hesaplanamıyor (sayı çok büyük). Satır kaydedilmedi.");
// A reference rather than a copy: a copy made during static initialisation could read the other
// file's string before it is constructed.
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
      store_(std::make_unique<LineStore>(connection, config_, prompter)), marker_(config_.gateMarker)
{
    // Built in the body because it takes this engine and the store, which must both be ready.
    entry_ = std::make_unique<LineEntry>(*this, *store_);
    // Asks for the mode at each call, so a switch to or from "giris" counts from the next line on.
    store_->setSelling([this] { return mode() != u"giris"; });
}

// Defined here, where LineStore and LineEntry are complete types, as deleting them through
// unique_ptr requires.
LineEngine::~LineEngine() = default;

void LineEngine::setDevices(serial::ScaleRegister& devices)
{
    entry_->setDevices(devices);
}

void LineEngine::setErrorSound(ErrorSound& sound, const QString& wavPath)
{
    entry_->setErrorSound(sound, wavPath);
}

void LineEngine::setBeforeJournalHook(std::function<void()> hook)
{
    store_->setBeforeJournalHook(std::move(hook));
}

void LineEngine::open()
{
    // Makes a repeated open() start afresh; the till has to be known to the receipt before it
    // opens.
    close();
    store_->receipt().setTill(till_);
    store_->receipt().open(); // the same dataset object for the whole run: grids keep their model
    // Lines left open by an earlier run (a crash, a power cut) keep the mode
    // they were entered in, so closing or removing them books the right way.
    if (config_.fixedMode.isEmpty())
        if (const QString entered = store_->receipt().entryMode(); !entered.isEmpty())
            settings_.mode = entered;
    selected_.clear();
    lineEditVisible_ = false;
    // Lines left from an earlier run count in the totals from the start.
    computeTotals();
    Q_EMIT fieldsChanged();
}

void LineEngine::close()
{
    store_->receipt().close();
}

bool LineEngine::isOpen() const
{
    return store_->receipt().isOpen();
}

core::Dataset& LineEngine::lines() const
{
    return store_->lines();
}

OpenReceipt& LineEngine::openReceipt() const
{
    return store_->receipt();
}

bool LineEngine::hasLines() const
{
    return store_->hasLines();
}

QString LineEngine::mode() const
{
    // A fixed mode wins over the shared settings, so the fast-sale receipt stays at "satis"
    // whatever mode the main screen is in.
    return config_.fixedMode.isEmpty() ? settings_.mode : config_.fixedMode;
}

void LineEngine::setMarker(const QString& marker)
{
    marker_ = marker;
    Q_EMIT fieldsChanged();
}

void LineEngine::setOffline(bool offline)
{
    store_->setOffline(offline);
}

bool LineEngine::offline() const
{
    return store_->offline();
}

qint64 LineEngine::receiptNumber() const
{
    return store_->receiptNumber();
}

QDate LineEngine::workingDate() const
{
    return store_->workingDate();
}

void LineEngine::setOtherScreen(std::function<qint64()> receiptNumber)
{
    store_->setOtherScreen(std::move(receiptNumber));
}

qint64 LineEngine::otherScreenNumber() const
{
    return store_->otherScreenNumber();
}

bool LineEngine::receiptNumbered() const
{
    return store_->numbered();
}

void LineEngine::readReceiptNumber()
{
    store_->readNumber();
    Q_EMIT fieldsChanged();
}

void LineEngine::receiptEnded()
{
    store_->receiptEnded();
    Q_EMIT fieldsChanged();
}

void LineEngine::restartNumbering()
{
    store_->restartNumbering();
    Q_EMIT fieldsChanged();
}

void LineEngine::setWorkingDate(const QDate& date)
{
    store_->setWorkingDate(date);
}

void LineEngine::setQuantity(const QString& text)
{
    quantity_ = text;
    Q_EMIT fieldsChanged();
}

void LineEngine::setSelectedQuantity(const QString& text)
{
    selected_ = text;
    Q_EMIT fieldsChanged();
}

void LineEngine::showProduct(const Product& p, double stock)
{
    // The stock comes as its own argument because after a sale it is newer than the one in p. The
    // remembered product gets the same figure, so panel and product agree.
    const core::Numbers& n = core::Numbers::instance();
    panel_ = {p.name, p.barcode, n.general(stock), n.money(p.price1)};
    lastProduct_ = p;
    lastProduct_->stock = stock;
    Q_EMIT fieldsChanged();
}

void LineEngine::afterStore()
{
    // The discount lives in settings the engine only refers to, so whoever shares them sees the
    // reset too.
    if (config_.resetDiscountAfterStore)
        settings_.discount = 0;
    computeTotals();
    Q_EMIT lineStored();
}

void LineEngine::setBarcode(const QString& text)
{
    // Ends the round between field and engine: a text that comes back unchanged sends no further
    // signal.
    if (barcode_ == text)
        return;
    barcode_ = text;
    Q_EMIT barcodeChanged(barcode_);
    Q_EMIT fieldsChanged();
}

// With all false, stock and price stay readable while name and barcode go. lastProduct_ is kept in
// both cases.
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
    // A receipt of weighed goods only leaves out the pieces: 0 pieces and 1250 grams show just the
    // weight. With both at 0 the pieces are shown, so the text never ends without a figure.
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
    return store_->receipt().totals();
}

bool LineEngine::computeTotals()
{
    // If reading fails, totals_ keeps its former figures and false tells the caller not to rely on
    // them. totalsChanged is sent either way.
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
    // A text the engine itself put into the field comes back equal and must not start a command.
    if (up == barcode_)
        return;
    // Stored before the command runs, since setBarcode() ignores a text equal to barcode_ and
    // could not empty the field otherwise.
    barcode_ = up;
    // Needed only when the capitals differ from what was typed, to have the field rewritten.
    if (up != text)
        Q_EMIT barcodeChanged(barcode_);
    Q_EMIT fieldsChanged();
    // The first character decides, without waiting for Enter: "s" runs removeLast() at once, and
    // so does a pasted "S12". An empty text gives 0 and starts nothing.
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
    // A copy, because the steps below may empty barcode_ while they still work with the entry.
    const QString entry = barcode_;
    // With the register open an empty Enter ends here, without beep or focus change. Any other
    // entry is sent on if it qualifies and is then handled as usual.
    if (entry_->registerOpen()) {
        if (entry.isEmpty())
            return;
        if (serial::forwardedAsScanned(entry))
            entry_->devices().sendToRegister(serial::registerLine(entry));
    }
    if (config_.beepOnEnter)
        entry_->sound().beep();
    if (entry.isEmpty()) {
        Q_EMIT focusBarcode();
        return;
    }
    switch (scaleBarcodeKind(entry)) {
    case ScaleBarcodeKind::Weight: return entry_->scaleWeight(entry);
    // With weight25 set, a label of the pieces kind is read as a weight as well.
    case ScaleBarcodeKind::Pieces: return config_.weight25 ? entry_->scaleWeight(entry) : entry_->scalePiece(entry);
    case ScaleBarcodeKind::None: return entry_->ordinary(entry);
    }
}

void LineEngine::star()
{
    if (marker_ != config_.gateMarker)
        return;
    bool ok = false;
    // Turns the barcode text into the quantity: "5" gives 5 and "abc" gives 1, while "0" is
    // refused and leaves the former quantity in place.
    const qint64 n = core::Numbers::readWhole(barcode_, &ok);
    // A whole number no line can sell ("0", "-5", twelve nines, one too long
    // to read) is refused; any other text counts as 1.
    if ((ok && !possiblePieces(double(n))) || (!ok && core::Numbers::looksWhole(barcode_)))
        return entry_->refuse(kBadQuantity);
    setQuantity(QString::number(ok ? n : 1));
    entry_->clearAndFocus();
}

void LineEngine::quantityKey(int n)
{
    setQuantity(QString::number(n));
    entry_->clearAndFocus();
}

void LineEngine::plusQuantity()
{
    bool ok = false;
    // An empty quantity stands for 1, so the first press gives 2.
    qint64 n = core::Numbers::readWhole(quantity_, &ok);
    if (!ok)
        n = 1;
    // Tests the quantity after the step, so the limit itself can be reached but not passed. The 1
    // is added as a double, which cannot overflow the integer.
    if (!possiblePieces(double(n) + 1))
        return entry_->refuse(kBadQuantity);
    setQuantity(QString::number(n + 1));
    Q_EMIT focusBarcode();
}

void LineEngine::askQuantity()
{
    // Taken over as typed; it is judged only when a line or a quantity key uses it.
    setQuantity(prompter_.input(QStringLiteral("Ürün Adedi"), QStringLiteral("Adet")));
    Q_EMIT focusBarcode();
}

void LineEngine::reloadLines()
{
    // Once the lines are re-read in full and there are none (a closing
    // removed them), the totals are all zero: summing the emptied table again
    // would only walk its deleted row versions, which a long-lived
    // transaction keeps from being collected.
    if (store_->recover() && store_->lines().isEmpty()) {
        totals_ = Totals{};
        Q_EMIT totalsChanged();
        return;
    }
    // Also reached when the lines could not be re-read in full; the sums are then asked from the
    // receipt itself.
    computeTotals();
}

void LineEngine::linesClosed()
{
    // Brings the dataset and the totals to the empty state without asking the database for sums. A
    // dataset that is not open is left alone.
    if (store_->lines().isOpen())
        store_->lines().emptied();
    totals_ = Totals{};
    Q_EMIT totalsChanged();
}

} // namespace checkout
