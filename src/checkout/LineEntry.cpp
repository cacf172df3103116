/*
 * Turns one barcode entry into a stored receipt line. Weight and piece labels pass through
 * scaleProduct(), which extracts the code and finds the product; an unknown code is handed on to
 * ordinary(). That method goes to repeat() when the entry equals the current line's barcode, and
 * otherwise does its own lookup. The storing paths build a LineWrite under rules(), check grams or
 * pieces first, and write through store(). The quantity and barcode fields live in the engine, so
 * each path decides whether a typed quantity is used up, dropped or kept.
 */
#include "checkout/LineEntry.h"
#include "devices/WeightText.h"

#include "checkout/ErrorSound.h"
#include "checkout/LineEngine.h"
#include "checkout/LineStore.h"
#include "checkout/TillTexts.h"
#include "devices/RegisterProtocol.h"
#include "devices/ScaleRegister.h"
#include "core/Dataset.h"
#include "core/Numbers.h"
#include "core/fb/Error.h"
#include "ui/Prompter.h"

namespace checkout {

namespace {

// A new LineEntry points at these two shared objects, so devices_ and sound_ need no null checks
// before the setters are called.
serial::ClosedPorts closedPorts;
SilentErrorSound silence;

const QString kGiris = QStringLiteral("giris");

} // namespace

LineEntry::LineEntry(LineEngine& engine, LineStore& store)
    : engine_(engine), store_(store), devices_(&closedPorts), sound_(&silence)
{
}

void LineEntry::setErrorSound(ErrorSound& sound, const QString& wavPath)
{
    // Only the address is kept, so the sound must outlive this object or be replaced first.
    sound_ = &sound;
    wavPath_ = wavPath;
}

bool LineEntry::registerOpen() const
{
    return engine_.config().scaleAndRegister && devices_->portStatus() == u"PORTACIK";
}

bool LineEntry::selling() const
{
    // Any mode other than "giris" counts as selling; repeat() takes the sign of its stock change
    // from this.
    return engine_.mode() != kGiris;
}

PriceRules LineEntry::rules() const
{
    PriceRules r;
    r.selling = selling();
    r.priceLevel = engine_.settings().priceLevel;
    r.discount = engine_.settings().discount;
    r.cashier = engine_.cashier();
    r.mode = engine_.mode();
    return r;
}

bool LineEntry::lookup(const QString& code, std::optional<Product>& out)
{
    // True with an empty out means no product has the code; false means the database failed and
    // the message was already shown. Callers test the result first, so an error is not reported as
    // a product not found.
    try {
        out = books::Products(engine_.connection()).byBarcode(code);
        return true;
    } catch (const fb::Error& e) {
        engine_.prompter().message(e.message(), {}, ui::Icon::Error);
        return false;
    }
}

double LineEntry::pieceQuantity() const
{
    const QString q = engine_.quantity();
    // A blank field counts as 1, but a typed 0 stays 0 and is left for possiblePieces() to judge.
    return q.trimmed().isEmpty() ? 1.0 : core::Numbers::instance().read(q);
}

bool LineEntry::store(const LineWrite& w, bool replaceCurrent, double* stockAfter)
{
    const Totals& t = engine_.totals();
    // When storing fails, afterStore() is skipped and stockAfter keeps the caller's value.
    if (!store_.store(w, replaceCurrent, t.amount, t.vat, stockAfter))
        return false;
    engine_.afterStore();
    return true;
}

void LineEntry::say(const QString& text)
{
    engine_.prompter().message(text);
}

void LineEntry::clearAndFocus()
{
    engine_.setBarcode(QString());
    Q_EMIT engine_.focusBarcode();
}

void LineEntry::refuse(const QString& text)
{
    say(text);
    engine_.setQuantity(QString());
    clearAndFocus();
}

void LineEntry::notFound()
{
    const ReceiptConfig& c = engine_.config();
    const bool hadLines = engine_.hasLines();
    // The alarm goes on before the sounds and off once say() has returned.
    if (c.notFoundAlarm)
        Q_EMIT engine_.alarm(true);
    if (hadLines)
        sound_->beep();
    sound_->play(wavPath_);
    say(hadLines ? c.notFoundWithLines : c.notFoundEmpty);
    if (c.notFoundAlarm)
        Q_EMIT engine_.alarm(false);
    engine_.setQuantity(QString());
    clearAndFocus();
}

std::optional<double> LineEntry::weight()
{
    double grams = 0;
    if (!engine_.config().scaleAndRegister || !devices_->scaleOpen()) {
        const QString typed =
            engine_.prompter().input(QStringLiteral("Agirlik girisi "), QStringLiteral("Gram Olarak Agirlik "));
        grams = double(core::Numbers::readWhole(typed));
    } else {
        const QString shown = devices_->weightDisplay();
        // This display text ends the entry with no message and leaves the typed quantity alone.
        if (shown == u"prtkpl")
            return std::nullopt;
        QString read;
        const std::optional<double> reading = serial::gramsOfReading(shown, engine_.settings().scaleDecimals, &read);
        if (!reading) {
            refuse(texts::notNumber(read));
            return std::nullopt;
        }
        grams = *reading;
    }
    // Zero is tested before possibleGrams(), so it ends quietly and keeps the quantity, where
    // refuse() would show a message and clear it.
    if (grams == 0)
        return std::nullopt;
    if (!possibleGrams(grams)) {
        refuse(LineEngine::kBadWeight);
        return std::nullopt;
    }
    return grams;
}

void LineEntry::forwardWeighed(const QString& entry, double grams)
{
    // Only a five-character entry is sent to the register; entries of other lengths are still
    // stored.
    if (registerOpen() && entry.size() == 5)
        devices_->sendToRegister(serial::registerWeightLine(entry, grams));
}

void LineEntry::storeWeighedByEntry(const Product& p, const QString& entry, bool repeated)
{
    const std::optional<double> g = weight();
    // The quiet exits of weight() leave the barcode in the field, so it is cleared here.
    if (!g)
        return clearAndFocus();
    forwardWeighed(entry, *g);
    LineWrite w = productLine(p, entry, *g, true, false, rules());
    if (engine_.config().kindOnWeighedLines && !repeated)
        w.kind = engine_.mode();
    double after = 0;
    // A repeated weighed barcode adds a line of its own; its grams are not merged into the current
    // one.
    if (store(w, false, &after))
        engine_.showProduct(p, after);
    clearAndFocus();
}

std::optional<std::pair<ScaleBarcode, Product>> LineEntry::scaleProduct(const QString& entry)
{
    const ReceiptConfig& c = engine_.config();
    // Decimals fixed in the configuration win over those in the settings.
    ScaleBarcode scale = readScaleBarcode(
        entry, c.fixedScaleDecimals.isEmpty() ? engine_.settings().scaleDecimals : c.fixedScaleDecimals);
    if (scale.tooShort && !c.shortScaleBarcodeRefused) {
        // The digits that are missing weigh nothing.
        scale.tooShort = false;
        // Skips the two leading characters and takes up to five: "2712345" gives "12345".
        scale.code = entry.mid(2, 5);
        scale.value = 0;
    }
    if (scale.tooShort) {
        refuse(texts::kShortScaleBarcode);
        return std::nullopt;
    }
    engine_.setBarcode(scale.code);
    std::optional<Product> p;
    if (!lookup(scale.code, p)) {
        clearAndFocus();
        return std::nullopt;
    }
    if (!p) {
        // ordinary() finishes the entry, including any message, so callers only have to return.
        ordinary(scale.code);
        return std::nullopt;
    }
    return std::make_pair(scale, *p);
}

void LineEntry::scaleWeight(const QString& entry)
{
    const auto found = scaleProduct(entry);
    if (!found)
        return;
    const auto& [scale, p] = *found;
    if (!p.weighed())
        return refuse(texts::kOnlyWeighed);
    if (!scale.readable)
        return refuse(LineEngine::kUnreadableLabel);
    if (!possibleGrams(scale.value))
        return refuse(LineEngine::kBadWeight);
    LineWrite w = weightLabelLine(entry.left(2), p, scale);
    if (engine_.config().kindOnWeighedLines)
        w.kind = engine_.mode();
    double after = 0;
    if (store(w, false, &after))
        engine_.showProduct(p, after);
    clearAndFocus();
}

LineWrite LineEntry::weightLabelLine(const QString& head, const Product& p, const ScaleBarcode& scale) const
{
    if (head == u"25") {
        // STK_SATIS by the grams: no price level, no discount.
        PriceRules plain = rules();
        plain.priceLevel = QStringLiteral("1");
        plain.discount = 0;
        return productLine(p, scale.code, scale.value, true, false, plain);
    }
    if (head == u"27" && engine_.config().plainWeight27)
        return productLine(p, scale.code, scale.value, true, false, rules());
    // For these labels LineStore also takes the same stockDecrease from the carcass product, if
    // its barcode is found.
    LineWrite w = productLine(p, scale.code, scale.value, true, true, rules());
    w.carcassBarcode = carcassOf(p.name);
    return w;
}

void LineEntry::scalePiece(const QString& entry)
{
    const auto found = scaleProduct(entry);
    if (!found)
        return;
    const auto& [scale, p] = *found;
    if (p.weighed())
        return refuse(texts::kOnlyPieces);
    // The typed quantity prices the line, and a 0 becomes one piece. With 3 typed and 12 on the
    // label, the line holds 3 and the journal row 12.
    qint64 pieces = core::Numbers::readWhole(engine_.quantity());
    if (pieces == 0)
        pieces = 1;
    if (!possiblePieces(double(pieces)))
        return refuse(LineEngine::kBadQuantity);
    LineWrite w = productLine(p, scale.code, double(pieces), false, false, rules());
    w.journalQuantity = scale.value; // the count the scale printed
    double after = 0;
    if (store(w, false, &after)) {
        engine_.showProduct(p, after);
        engine_.setQuantity(QString());
    }
    clearAndFocus();
}

void LineEntry::ordinary(const QString& entry)
{
    const ReceiptConfig& c = engine_.config();
    // Compared with the current row only; the same barcode further up the receipt starts a new
    // line.
    if (engine_.hasLines() && engine_.lines().text(QStringLiteral("GCC_BARKOD")) == entry)
        return repeat();
    if (c.repeatRefusesQuantity)
        engine_.setSelectedQuantity(QString());
    if (!engine_.hasLines() && entry.startsWith(u'T'))
        return;
    std::optional<Product> p;
    if (!lookup(entry, p))
        return clearAndFocus();
    if (!p)
        return notFound();
    // Branches off before pieceQuantity() is read, so a typed quantity does not multiply the
    // grams.
    if (p->weighed())
        return storeWeighedByEntry(*p, entry);
    if (!possiblePieces(pieceQuantity()))
        return refuse(LineEngine::kBadQuantity);
    LineWrite w = productLine(*p, entry, pieceQuantity(), false, false, rules());
    if (c.kindOnWeighedLines)
        w.kind.clear();
    double after = 0;
    if (store(w, false, &after)) {
        engine_.showProduct(*p, after);
        engine_.setQuantity(QString());
    }
    clearAndFocus();
}

void LineEntry::repeat()
{
    const ReceiptConfig& c = engine_.config();
    const QString code = engine_.lines().text(QStringLiteral("GCC_BARKOD"));
    std::optional<Product> p;
    if (!lookup(code, p))
        return clearAndFocus();
    if (!p)
        return notFound();
    if (c.repeatRefusesQuantity && !engine_.quantity().isEmpty())
        return refuse(texts::kTwoQuantities);
    if (p->weighed())
        return storeWeighedByEntry(*p, code, true);
    const double k = pieceQuantity();
    const double total = engine_.lines().number(QStringLiteral("GCC_ADEDI")) + k;
    // Both are checked, since an impossible k could hide inside a plausible total.
    if (!possiblePieces(k) || !possiblePieces(total))
        return refuse(LineEngine::kBadQuantity);
    LineWrite w = productLine(*p, code, total, false, false, rules());
    // The replaced row's stock change stays in place, so only the added pieces move. A line of 2
    // repeated with 3 becomes 5, and the stock falls by 3 when selling or rises by 3 otherwise.
    w.stockDecrease = selling() ? k : -k;
    if (c.kindOnWeighedLines)
        w.kind.clear();
    double after = 0;
    // The old row is removed and the new one written in one unit, so a failure leaves the old line
    // standing.
    if (store(w, true, &after)) {
        engine_.showProduct(*p, after);
        if (c.repeatRefusesQuantity)
            engine_.setSelectedQuantity(core::Numbers::instance().general(total));
        engine_.setQuantity(QString());
    } // not stored (another till held the row, say): the typed quantity waits for the next try
    clearAndFocus();
}

} // namespace checkout
