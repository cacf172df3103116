#include "checkout/LineEngine.h"

#include "core/Dataset.h"
#include "checkout/ErrorSound.h"
#include "core/Numbers.h"
#include "ui/Prompter.h"
#include "books/ReceiptCounter.h"
#include "books/Receipts.h"
#include "books/SoldLines.h"
#include "books/Stock.h"
#include "core/Text.h"
#include "checkout/devices/ScaleRegister.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"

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
const QString kUndefinedBarcode = QStringLiteral("Tanımlanmamıs");
const QString kLinkTable = QStringLiteral("FISSATIR_KAYIT");
const int kBarcodeWidth = 22; // STOK.STOK_BARKOD

// "Read as a whole number": an optional sign and ASCII digits, blanks around
// allowed. Anything else (empty, "1,5", "1e3", too large) is 0 with *ok false.
qint64 readWhole(const QString& text, bool* ok = nullptr)
{
    const QString t = text.trimmed();
    bool good = !t.isEmpty();
    const int start = good && (t[0] == u'+' || t[0] == u'-') ? 1 : 0;
    if (start == t.size())
        good = false;
    for (int i = start; good && i < t.size(); ++i)
        good = t[i] >= u'0' && t[i] <= u'9';
    qint64 v = good ? t.toLongLong(&good) : 0;
    if (!good)
        v = 0;
    if (ok)
        *ok = good;
    return v;
}

double readNumber(const QString& text, bool* ok = nullptr)
{
    return core::Numbers::instance().read(text, ok);
}

// Grams per unit of a scale's weight digits for the scale decimal setting.
double gramsFactor(const QString& decimals)
{
    if (decimals == u"0")
        return 1000;
    if (decimals == u"1")
        return 100;
    if (decimals == u"2")
        return 10;
    return 1;
}

bool finite(const fb::Value& v)
{
    return v.type() != fb::Value::Type::Double || std::isfinite(v.toDouble());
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
const QString LineEngine::kBadTotals = QStringLiteral("Fiş toplamı hesaplanamıyor (geçersiz tutar): işlem yapılmadı.");

// One line to store: the open-receipt row, its journal row and the stock change.
struct LineWrite {
    // open-receipt row
    QString barcode;            // GCC_BARKOD
    fb::Value stockNo;          // GCC_STOKNO
    QString name;               // GCC_STOKADI
    double price = 0;           // GCC_FIYATI
    double quantity = 0;        // GCC_ADEDI
    double amount = 0;          // GCC_TUTARI
    fb::Value vat, net, profit; // GCC_KDVS = GECICI_TKDV, GCC_NETF, KAR = TKAR
    // journal row
    QString journalBarcode;     // BARKODNO (null: empty)
    QString journalName;        // ADI
    double journalQuantity = 0; // SATIS_ADEDI
    QString group;              // STK_GRUBU (null: empty)
    QString user;               // GRUBU (null: empty)
    QString direction;          // KASIYER
    QString kind;               // KAYSE (null: empty)
    enum class Stock { None, After, Before } journalStock = Stock::None; // STOKMEVCUTU
    // stock
    qint64 productId = 0;       // 0: no stock change
    double stockDecrease = 0;   // subtracted from STOK_MEVCUTU (negative adds)
    QString carcassBarcode;     // the carcass product that moves by stockDecrease too
};

struct LineEngine::Impl {
    LineEngine& q;
    std::unique_ptr<core::Dataset> lines;

    ClosedPorts closedPorts;
    SilentErrorSound silence;
    ScaleRegister* devices = &closedPorts;
    ErrorSound* sound = &silence;
    QString wavPath;
    std::optional<Product> lastProduct; // the product list's current row: the product last looked up
    explicit Impl(LineEngine& engine) : q(engine) {}

    books::ReceiptCounter counter() const { return books::ReceiptCounter(q.conn_); }

    fb::Connection& conn() const { return q.conn_; }
    ui::Prompter& ask() const { return q.prompter_; }
    bool selling() const { return q.mode() != kGiris; }

    // --- reading

    // The product whose STOK_BARKOD equals the code: one indexed lookup.
    std::optional<Product> product(const QString& code)
    {
        if (code.isEmpty() || code.size() > kBarcodeWidth || !core::text::fitsCodePage(code))
            return std::nullopt;
        fb::Statement& st = conn().statement(QStringLiteral(
            "select first 1 STK_IDN, STOK_BARKOD, STK_ADI, STK_GRUBU, SATISTURU, KDV, STK_ALIS, STK_SATIS, "
            "STKSATIS2, STOK_MEVCUTU, STOK_NUM from STOK where STOK_BARKOD = :b"));
        st.bind(QStringLiteral("b"), code);
        st.open();
        std::optional<Product> p;
        if (st.next()) {
            p.emplace();
            p->id = st.value(0).toInt();
            p->barcode = st.value(1).toString();
            p->name = st.value(2).toString();
            p->group = st.value(3).toString();
            p->kind = st.value(4).toString();
            p->vat = st.value(5).toDouble();
            p->buyPrice = st.value(6).toDouble();
            p->price1 = st.value(7).toDouble();
            p->price2 = st.value(8).toDouble();
            p->stock = st.value(9).toDouble();
            p->number = st.value(10).toInt();
        }
        st.close();
        return p;
    }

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
        fb::Statement& key = conn().statement(QStringLiteral("select gen_id(%1, 1) from rdb$database")
                                                   .arg(q.config_.generator));
        key.open();
        key.next();
        const qint64 id = key.value(0).toInt();
        key.close();

        core::Dataset& l = *lines;
        l.append();
        l.setValue(QStringLiteral("GSC_IDN"), id);
        l.setValue(QStringLiteral("GCC_TAR"), q.workingDate_);
        l.setValue(QStringLiteral("GCC_FIS"), q.receiptNo_);
        l.setValue(QStringLiteral("GCC_BARKOD"), w.barcode);
        l.setValue(QStringLiteral("GCC_STOKNO"), w.stockNo);
        l.setValue(QStringLiteral("GCC_STOKADI"), w.name);
        l.setValue(QStringLiteral("GCC_FIYATI"), w.price);
        l.setValue(QStringLiteral("GCC_ADEDI"), w.quantity);
        l.setValue(QStringLiteral("GCC_TUTARI"), w.amount);
        l.setValue(QStringLiteral("GCC_KDVS"), w.vat);
        l.setValue(QStringLiteral("GECICI_TKDV"), w.vat);
        l.setValue(QStringLiteral("GCC_NETF"), w.net);
        l.setValue(QStringLiteral("KAR"), w.profit);
        l.setValue(QStringLiteral("TKAR"), w.profit);
        l.setValue(QStringLiteral("TERMINAL"), q.till_);
        l.post();
        return id;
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

    void insertLink(qint64 lineKeyValue, qint64 journalKey)
    {
        fb::Statement& st = conn().statement(QStringLiteral(
            "insert into FISSATIR_KAYIT (TABLO, GSC_IDN, KAY_IDN) values (:t, :g, :k)"));
        st.bind(QStringLiteral("t"), q.config_.table)
            .bind(QStringLiteral("g"), lineKeyValue)
            .bind(QStringLiteral("k"), journalKey);
        st.execute();
    }

    // Removes the journal row linked to the line, and the link.
    void dropJournal(qint64 lineKeyValue)
    {
        fb::Statement& st = conn().statement(QStringLiteral(
            "delete from FISSATIR_KAYIT where TABLO = :t and GSC_IDN = :g returning KAY_IDN"));
        st.bind(QStringLiteral("t"), q.config_.table).bind(QStringLiteral("g"), lineKeyValue);
        if (st.execute() == 0)
            return; // a line without a journal row of its own
        books::SoldLines(conn()).remove(st.value(0).toInt());
    }

    // Line removal of the current line: the stock back, the line, its journal row.
    void removeCurrent()
    {
        core::Dataset& l = *lines;
        const qint64 key = l.integer(QStringLiteral("GSC_IDN"));
        const double quantity = l.number(QStringLiteral("GCC_ADEDI"));
        if (const std::optional<Product> p = product(l.text(QStringLiteral("GCC_BARKOD"))))
            moveStock(p->id, selling() ? -quantity : quantity);
        l.remove();
        dropJournal(key);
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
        if (!std::isfinite(w.price) || !std::isfinite(w.quantity) || !std::isfinite(w.amount)
            || !std::isfinite(w.journalQuantity) || !std::isfinite(w.stockDecrease) || !finite(w.vat)
            || !finite(w.net) || !finite(w.profit) || !std::isfinite(q.totals_.amount + w.amount)
            || !std::isfinite(q.totals_.vat + w.vat.toDouble())) {
            ask().message(kNotAnAmount, {}, ui::Icon::Error);
            return false;
        }
        double after = 0;
        const bool ok = unit([&] {
            if (replaceCurrent) {
                const qint64 old = lines->integer(QStringLiteral("GSC_IDN"));
                lines->remove();
                dropJournal(old);
            }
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
            insertLink(key, insertJournal(w, stock));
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

    // Unit price by mode, price level and discount. Scale weight barcodes take
    // STKSATIS2 at level "2" even when it is 0; the others fall back to STK_SATIS.
    double unitPrice(const Product& p, bool scaleWeight) const
    {
        double base;
        if (!selling())
            base = p.buyPrice;
        else if (q.settings_.priceLevel == u"2" && (scaleWeight || p.price2 != 0))
            base = p.price2;
        else
            base = p.price1;
        const double d = q.settings_.discount;
        return base - base * d / 100;
    }

    LineWrite productLine(const Product& p, const QString& barcode, double quantity, bool weighed, bool scaleWeight)
    {
        LineWrite w;
        w.barcode = barcode;
        w.stockNo = p.number;
        w.name = p.name;
        w.price = unitPrice(p, scaleWeight);
        w.quantity = quantity;
        w.amount = weighed ? w.price * quantity / 1000 : w.price * quantity;
        if (scaleWeight) {
            const double net = w.amount / (1 + p.vat / 100);
            w.net = net;
            w.vat = w.amount - net;
        } else {
            const double vat = w.amount * p.vat / 100;
            w.vat = vat;
            w.net = w.amount - vat;
        }
        if (selling())
            w.profit = w.amount - p.buyPrice * (weighed ? quantity / 1000 : quantity);
        w.journalBarcode = barcode;
        w.journalName = p.name;
        w.journalQuantity = quantity;
        w.group = p.group;
        w.user = q.cashier_;
        w.direction = selling() ? QStringLiteral("cikis") : kGiris;
        if (!weighed)
            w.kind = q.mode();
        w.journalStock = LineWrite::Stock::After;
        w.productId = p.id;
        w.stockDecrease = selling() ? quantity : -quantity;
        return w;
    }

    // A weighed line of a product by price P and grams g ("F" and "G").
    LineWrite gramLine(const Product& p, const QString& barcode, double price, double grams)
    {
        LineWrite w;
        w.barcode = barcode;
        w.stockNo = p.number;
        w.name = p.name;
        w.price = price;
        w.quantity = grams;
        w.amount = price * grams / 1000;
        const double net = w.amount / (1 + p.vat / 100);
        w.net = net;
        w.vat = w.amount - net;
        w.journalBarcode = barcode;
        w.journalName = p.name;
        w.journalQuantity = grams;
        w.direction = selling() ? QStringLiteral("cikis") : kGiris;
        w.journalStock = LineWrite::Stock::After;
        w.productId = p.id;
        w.stockDecrease = selling() ? grams : -grams;
        return w;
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
        QString shown = devices->weightDisplay();
        if (shown == u"prtkpl")
            return 0.0;
        shown = shown.trimmed();
        for (int i = 1; i <= 3 && i < shown.size(); ++i) {
            if (shown[i] == u'.' || shown[i] == u',') {
                shown.remove(i, 1);
                break;
            }
        }
        bool ok = false;
        const double value = readNumber(shown, &ok);
        if (!ok) {
            say(notNumber(shown));
            return std::nullopt;
        }
        return std::trunc(value) * gramsFactor(q.settings_.scaleDecimals);
    }

    void forwardWeighed(const QString& entry, double grams)
    {
        if (registerOpen() && entry.size() == 5)
            devices->sendToRegister(QStringLiteral("27") + entry
                                    + QStringLiteral("%1").arg(qint64(grams), 5, 10, QChar(u'0')) + QStringLiteral("0")
                                    + QChar(13));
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
        if (entry.size() < 8) {
            say(kShortScaleBarcode);
            clearAndFocus();
            return;
        }
        const QString code = entry.mid(2, 5);
        const double grams = double(readWhole(entry.mid(7, 5))) * gramsFactor(q.settings_.scaleDecimals);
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
        const QString head = p->name.left(4);
        if (head == u"DANA")
            w.carcassBarcode = QStringLiteral("91000");
        else if (head == u"KUZU")
            w.carcassBarcode = QStringLiteral("92000");
        else if (head == u"TAVU")
            w.carcassBarcode = QStringLiteral("93000");
        double after = 0;
        if (store(w, false, &after))
            showProduct(*p, after);
        clearAndFocus();
    }

    void scalePiece(const QString& entry)
    {
        if (entry.size() < 8) {
            say(kShortScaleBarcode);
            clearAndFocus();
            return;
        }
        const QString code = entry.mid(2, 5);
        const double printed = double(readWhole(entry.mid(7, 5)));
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
    : QObject(parent), d(std::make_unique<Impl>(*this)), conn_(connection), config_(std::move(config)),
      settings_(settings), prompter_(prompter), marker_(config_.gateMarker)
{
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
    lines().setParam(QStringLiteral("till"), till_);
    lines().open(); // the same dataset object for the whole run: grids keep their model
    d->lines->fetchAll();
    d->lines->last();
    selected_.clear();
    lineEditVisible_ = false;
    computeTotals();
    Q_EMIT fieldsChanged();
}

void LineEngine::close()
{
    if (d->lines)
        d->lines->close();
}

bool LineEngine::isOpen() const
{
    return d->lines && d->lines->isOpen();
}

core::Dataset& LineEngine::lines() const
{
    if (!d->lines)
        d->lines = std::make_unique<core::Dataset>(
            conn_, core::Dataset::forTable(config_.table, config_.select, core::Dataset::WriteMode::Immediate));
    return *d->lines;
}

bool LineEngine::hasLines() const
{
    return d->lines && d->lines->isOpen() && d->lines->rowCount() > 0;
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
    fb::Statement& st = conn_.statement(QStringLiteral(
        "Select count(*) Kalem, Sum(Gcc_Tutari) Tutar,Sum(Gcc_Adedi) Adedi,Sum(Gcc_KDVS) TKDV,Sum(kar) kar "
        "From %1 where TERMINAL = :till").arg(config_.table));
    st.bind(QStringLiteral("till"), till_);
    Totals t;
    try {
        st.open();
        if (st.next()) {
            t.lines = int(st.value(0).toInt());
            t.amount = st.value(1).toDouble();
            t.quantity = st.value(2).toDouble();
            t.vat = st.value(3).toDouble();
            t.profit = st.value(4).toDouble();
        }
        st.close();
    } catch (const fb::Error& e) {
        if (e.isConnectionLost() || e.isLockConflict())
            throw;
        throw fb::Error(kBadTotals, e.kind(), e.codes()); // an overflowing sum, say
    }
    if (!std::isfinite(t.amount) || !std::isfinite(t.quantity) || !std::isfinite(t.vat) || !std::isfinite(t.profit))
        throw fb::Error(kBadTotals);
    return t;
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
        if (entry.size() != 5)
            d->devices->sendToRegister(entry + QChar(13));
    }
    if (entry.isEmpty()) {
        Q_EMIT focusBarcode();
        return;
    }
    const QString head = entry.left(2);
    if (head == u"27" || head == u"28" || head == u"29")
        d->scaleWeight(entry);
    else if (head == u"25")
        d->scalePiece(entry);
    else
        d->ordinary(entry);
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
        deleteAllLines();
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

void LineEngine::deleteAllLines()
{
    // This till's lines only; their links first, while the lines still name them.
    conn_.statement(QStringLiteral(
        "delete from FISSATIR_KAYIT where TABLO = :t and GSC_IDN in (select GSC_IDN from %1 where TERMINAL = :till)")
        .arg(config_.table))
        .bind(QStringLiteral("t"), config_.table)
        .bind(QStringLiteral("till"), till_)
        .execute();
    conn_.statement(QStringLiteral("delete from %1 where TERMINAL = :till").arg(config_.table))
        .bind(QStringLiteral("till"), till_)
        .execute();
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

QList<ClosingLine> LineEngine::closingLines()
{
    fb::Statement& st = conn_.statement(QStringLiteral(
        "select GSC_IDN, GCC_BARKOD, GCC_STOKADI, GCC_ADEDI, GCC_FIYATI, GCC_TUTARI, GCC_KDVS from %1 "
        "where TERMINAL = :till order by GSC_IDN").arg(config_.table));
    st.bind(QStringLiteral("till"), till_);
    QList<ClosingLine> out;
    st.open();
    while (st.next()) {
        ClosingLine l;
        l.key = st.value(0).toInt();
        l.barcode = st.value(1).toString();
        l.name = st.value(2).toString();
        l.quantity = st.value(3).toDouble();
        l.price = st.value(4).toDouble();
        l.amount = st.value(5).toDouble();
        l.vat = st.value(6).toDouble();
        l.undefined = l.barcode == kUndefinedBarcode;
        out << l;
    }
    st.close();
    for (ClosingLine& l : out)
        if (!l.undefined)
            l.product = d->product(l.barcode);
    return out;
}

void LineEngine::linesClosed()
{
    if (d->lines && d->lines->isOpen())
        d->lines->emptied();
    totals_ = Totals{};
    Q_EMIT totalsChanged();
}

qint64 LineEngine::journalRowOf(qint64 lineKey) const
{
    fb::Statement& st = conn_.statement(QStringLiteral(
        "select KAY_IDN from FISSATIR_KAYIT where TABLO = :t and GSC_IDN = :g"));
    st.bind(QStringLiteral("t"), config_.table).bind(QStringLiteral("g"), lineKey);
    st.open();
    const qint64 key = st.next() ? st.value(0).toInt() : 0;
    st.close();
    return key;
}

} // namespace checkout
