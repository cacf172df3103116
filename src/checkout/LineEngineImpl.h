#pragma once
// The line engine's own parts, shared by its two source files (LineEngine.cpp:
// the fields and line entry by barcode; LetterCommands.cpp: the letter
// commands and the line corrections). Not for anyone else.

#include "checkout/LineEngine.h"
#include "books/ReceiptCounter.h"
#include "books/Receipts.h"
#include "books/SoldLines.h"
#include "books/Stock.h"
#include "books/Products.h"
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
#include <algorithm>
#include <cmath>
#include <optional>

namespace checkout {

namespace lineentry {


inline const QString kSatis = QStringLiteral("satis");
inline const QString kGiris = QStringLiteral("giris");
inline const QString kShortScaleBarcode = QStringLiteral(
    " 25, 26, 27, 28, 29 ile başlayan sayılar barkodlu teraziler tarafından kullanılmaktadır BU RAKAMLARI "
    "VE BU RAKAMLARLA  BAŞLAYAN BARKOD NUMARASI VEREMEZSİNİZ !!!!");
inline const QString kOnlyWeighed = QStringLiteral("bu fonksiyonu yanlızca tartılan ürünlerde kullanabilirsiniz");
inline const QString kOnlyPieces = QStringLiteral("bu fonksiyonu yanlızca ADETLİ ürünlerde kullanabilirsiniz");
inline const QString kNothingToRemove = QStringLiteral("Silinecek Kayıt YOK ");
inline const QString kNoBarcodeOrWeight = QStringLiteral(" barkod ve agırlık bos gecilemez");

// What one line can sell at most: 9.999 pieces, or 500 kg of a weighed
// product. A quantity or weight outside (0 or less, or above) is refused.
inline constexpr double kMaxPieces = 9999;
inline constexpr double kMaxGrams = 500000;
inline const QString& kBadQuantity = LineEngine::kBadQuantity;
inline const QString& kBadWeight = LineEngine::kBadWeight;
inline const QString& kUnreadableLabel = LineEngine::kUnreadableLabel;

// An optional sign and digits only: a whole number, whether or not it fits.
inline bool looksWhole(const QString& text)
{
    const QString t = text.trimmed();
    const int start = !t.isEmpty() && (t[0] == u'+' || t[0] == u'-') ? 1 : 0;
    return t.size() > start && std::all_of(t.begin() + start, t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

inline bool possiblePieces(double q)
{
    return std::isfinite(q) && q > 0 && q <= kMaxPieces;
}

inline bool possibleGrams(double g)
{
    return std::isfinite(g) && g >= 1 && g <= kMaxGrams;
}

inline qint64 readWhole(const QString& text, bool* ok = nullptr)
{
    return core::Numbers::readWhole(text, ok);
}

inline double readNumber(const QString& text, bool* ok = nullptr)
{
    return core::Numbers::instance().read(text, ok);
}

// The platform's conversion errors, as the screens show them.
inline QString notWhole(const QString& s)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(s);
}
inline QString notNumber(const QString& s)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(s);
}


} // namespace lineentry

using namespace lineentry;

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
    // The number the next receipt will take: the counter's, above the other screen's.
    qint64 nextNumber() const
    {
        const qint64 n = counter().next();
        return q.otherNumber_ ? std::max(n, q.otherScreenNumber() + 1) : n;
    }

    fb::Connection& conn() const { return q.conn_; }
    ui::Prompter& ask() const { return q.prompter_; }
    bool selling() const { return q.mode() != kGiris; }

    // --- reading

    std::optional<Product> product(const QString& code) { return books::Products(conn()).byBarcode(code); }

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
            q.receiptNo_ = counter().take(q.restarted_ ? 0 : q.otherScreenNumber());
            q.numbered_ = true;
            q.restarted_ = false;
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
        j.vatRate = w.vatRate;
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
        const bool restarted = q.restarted_;
        try {
            conn().work(action);
            return true;
        } catch (const fb::Error& e) {
            if (!recover() && before)
                lines->restore(*before); // rolled back: the lines the database holds
            // A number taken in the unit went back to the counter with it.
            q.receiptNo_ = number;
            q.numbered_ = numbered;
            q.restarted_ = restarted;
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

    // A line that is not stored for what was typed or scanned: the message,
    // and the quantity typed for it goes with it (it would multiply the next
    // good scan otherwise). A line that could not be stored (another till held
    // a row, the server went) keeps the quantity for the next try instead.
    void refuse(const QString& text)
    {
        say(text);
        q.setQuantity(QString());
        clearAndFocus();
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
        const ReceiptConfig& c = q.config_;
        const bool hadLines = q.hasLines();
        if (c.notFoundAlarm)
            Q_EMIT q.alarm(true);
        if (hadLines)
            sound->beep();
        sound->play(wavPath);
        say(hadLines ? c.notFoundWithLines : c.notFoundEmpty);
        if (c.notFoundAlarm)
            Q_EMIT q.alarm(false);
        q.setQuantity(QString());
        clearAndFocus();
    }

    // Grams of an ordinary weighed product: typed, or from the scale's
    // display. 0 (nothing typed, no reading yet) stores no line; a weight no
    // line can have is refused here with its message. Nothing in both cases.
    std::optional<double> weight()
    {
        double grams = 0;
        if (!devicesUsed() || !devices->scaleOpen()) {
            const QString typed = ask().input(QStringLiteral("Agirlik girisi "), QStringLiteral("Gram Olarak Agirlik "));
            grams = double(readWhole(typed));
        } else {
            const QString shown = devices->weightDisplay();
            if (shown == u"prtkpl")
                return std::nullopt;
            QString read;
            const std::optional<double> reading = gramsOfReading(shown, q.settings_.scaleDecimals, &read);
            if (!reading) {
                refuse(notNumber(read));
                return std::nullopt;
            }
            grams = *reading;
        }
        if (grams == 0)
            return std::nullopt;
        if (!possibleGrams(grams)) {
            refuse(kBadWeight);
            return std::nullopt;
        }
        return grams;
    }

    void forwardWeighed(const QString& entry, double grams)
    {
        if (registerOpen() && entry.size() == 5)
            devices->sendToRegister(registerWeightLine(entry, grams));
    }

    // A weighed line of the product by its barcode; repeated: the barcode of the current line again.
    void storeWeighedByEntry(const Product& p, const QString& entry, bool repeated = false)
    {
        const std::optional<double> g = weight();
        if (!g) {
            clearAndFocus();
            return;
        }
        forwardWeighed(entry, *g);
        LineWrite w = productLine(p, entry, *g, true, false);
        if (q.config_.kindOnWeighedLines && !repeated)
            w.kind = q.mode();
        double after = 0;
        if (store(w, false, &after))
            showProduct(p, after);
        clearAndFocus();
    }

    // The opening that weight and piece barcodes share: the code and value
    // read, the product looked up. Nothing when the entry is done with (its
    // message shown, or handed to ordinary entry as no product has the code).
    std::optional<std::pair<ScaleBarcode, Product>> scaleProduct(const QString& entry)
    {
        const ReceiptConfig& c = q.config_;
        ScaleBarcode scale = readScaleBarcode(
            entry, c.fixedScaleDecimals.isEmpty() ? q.settings_.scaleDecimals : c.fixedScaleDecimals);
        if (scale.tooShort && !c.shortScaleBarcodeRefused) {
            // The digits that are missing weigh nothing.
            scale.tooShort = false;
            scale.code = entry.mid(2, 5);
            scale.value = 0;
        }
        if (scale.tooShort) {
            refuse(kShortScaleBarcode);
            return std::nullopt;
        }
        q.setBarcode(scale.code);
        std::optional<Product> p;
        if (!lookup(scale.code, p)) {
            clearAndFocus();
            return std::nullopt;
        }
        if (!p) {
            ordinary(scale.code);
            return std::nullopt;
        }
        return std::make_pair(scale, *p);
    }

    void scaleWeight(const QString& entry)
    {
        const auto found = scaleProduct(entry);
        if (!found)
            return;
        const auto& [scale, p] = *found;
        if (!p.weighed())
            return refuse(kOnlyWeighed);
        if (!scale.readable)
            return refuse(kUnreadableLabel);
        if (!possibleGrams(scale.value))
            return refuse(kBadWeight);
        LineWrite w = weightLabelLine(entry.left(2), p, scale);
        if (q.config_.kindOnWeighedLines)
            w.kind = q.mode();
        double after = 0;
        if (store(w, false, &after))
            showProduct(p, after);
        clearAndFocus();
    }

    // The line of a weight label ("25" only on a screen that reads it as grams).
    LineWrite weightLabelLine(const QString& head, const Product& p, const ScaleBarcode& scale)
    {
        const ReceiptConfig& c = q.config_;
        if (head == u"25") {
            // STK_SATIS by the grams: no price level, no discount.
            PriceRules plain = rules();
            plain.priceLevel = QStringLiteral("1");
            plain.discount = 0;
            return checkout::productLine(p, scale.code, scale.value, true, false, plain);
        }
        if (head == u"27" && c.plainWeight27)
            return productLine(p, scale.code, scale.value, true, false);
        LineWrite w = productLine(p, scale.code, scale.value, true, true);
        w.carcassBarcode = carcassOf(p.name);
        return w;
    }

    void scalePiece(const QString& entry)
    {
        const auto found = scaleProduct(entry);
        if (!found)
            return;
        const auto& [scale, p] = *found;
        if (p.weighed())
            return refuse(kOnlyPieces);
        qint64 pieces = readWhole(q.quantity_);
        if (pieces == 0)
            pieces = 1;
        if (!possiblePieces(double(pieces)))
            return refuse(kBadQuantity);
        LineWrite w = productLine(p, scale.code, double(pieces), false, false);
        w.journalQuantity = scale.value; // the count the scale printed
        double after = 0;
        if (store(w, false, &after)) {
            showProduct(p, after);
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
        if (q.config_.repeatRefusesQuantity)
            q.selected_.clear();
        if (!q.hasLines() && entry.startsWith(u'T'))
            return;
        std::optional<Product> p;
        if (!lookup(entry, p))
            return clearAndFocus();
        if (!p)
            return notFound();
        if (p->weighed())
            return storeWeighedByEntry(*p, entry);
        if (!possiblePieces(pieceQuantity()))
            return refuse(kBadQuantity);
        LineWrite w = productLine(*p, entry, pieceQuantity(), false, false);
        if (q.config_.kindOnWeighedLines)
            w.kind.clear();
        double after = 0;
        if (store(w, false, &after)) {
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
        if (q.config_.repeatRefusesQuantity && !q.quantity_.isEmpty())
            return refuse(QStringLiteral("iki yerden adet girisi yapılamaz"));
        if (p->weighed())
            return storeWeighedByEntry(*p, code, true);
        const double k = pieceQuantity();
        const double total = lines->number(QStringLiteral("GCC_ADEDI")) + k;
        if (!possiblePieces(k) || !possiblePieces(total))
            return refuse(kBadQuantity);
        LineWrite w = productLine(*p, code, total, false, false);
        w.stockDecrease = selling() ? k : -k;
        if (q.config_.kindOnWeighedLines)
            w.kind.clear();
        double after = 0;
        if (store(w, true, &after)) {
            showProduct(*p, after);
            if (q.config_.repeatRefusesQuantity)
                q.selected_ = core::Numbers::instance().general(total);
            q.setQuantity(QString());
        } // not stored (another till held the row, say): the typed quantity waits for the next try
        clearAndFocus();
    }
};

} // namespace checkout
