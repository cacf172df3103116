/*
 * Runs a stocktake from opening it by name through its scans to closing, cancelling and exporting
 * it. The current count is kept in current_, and the lists beside it are copies of what the
 * database holds, so several tills can count into the same stocktake. open() and resume() fill
 * this state through load(); scan(), finish() and cancel() need an open count, exportDifferences()
 * a closed one. A scan is stored first and then patched into the lists, while refresh() reads them
 * again. Stocks change only in finish(), which adds the differences to the present stock. The
 * changed() signal tells listeners to redraw.
 */
#include "stocktake/StocktakeDesk.h"

#include "books/Products.h"
#include "books/Stock.h"
#include "core/Clock.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "core/Text.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"
#include "stocktake/Quantity.h"
#include "stocktake/ScanSound.h"
#include "ui/Export.h"
#include "ui/ExportWorkbook.h"
#include "ui/Progress.h"
#include "ui/Prompter.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace stocktake {

namespace {

using books::Stocktake;

const QString kTitle = QStringLiteral("Stok Sayımı");

// Counts and stocks are pieces or grams: equal to a thousandth.
bool same(double a, double b)
{
    // Sums of doubles can carry tiny residues that == would report as differences. 2.9999 and 3
    // are equal here, 2.999 and 3 are not.
    return std::abs(a - b) < 0.0005;
}

// The value of a change of stock at the buying price: grams are priced per kilogram.
double valueOf(double change, double buyPrice, const QString& kind)
{
    // 500 g missing at 40 per kilogram: -500 / 1000 * 40 = -20. The sign stays, so a shortage has
    // a negative value and a surplus a positive one.
    return core::Numbers::roundMoney((core::Numbers::weighedKind(kind) ? change / 1000 : change) * buyPrice);
}

} // namespace

StocktakeDesk::StocktakeDesk(const session::Context& context, QObject* parent)
    : QObject(parent)
    , conn_(context.sales)
    , settings_(context.settings)
    , user_(context.user)
    , prompter_(context.prompter)
    , exports_(std::make_unique<ui::Exports>(context.settings.homeFile(QStringLiteral("export")), context.prompter,
                                             kTitle))
    , quiet_(std::make_unique<ui::QuietProgress>())
{
}

StocktakeDesk::~StocktakeDesk() = default;

void StocktakeDesk::setSpreadsheetProgram(ui::SpreadsheetProgram& program)
{
    exports_->setProgram(program);
}

void StocktakeDesk::setExportFolder(const QString& folder)
{
    exports_->setFolder(folder);
}

bool StocktakeDesk::allowed() const
{
    return user_.rights.granted(session::right::StokGirisi);
}

QString StocktakeDesk::errorSound() const
{
    return settings_.homeFile(QStringLiteral("hata.wav"));
}

void StocktakeDesk::failed(const QString& text)
{
    prompter_.message(text, kTitle, ui::Icon::Error);
}

// For a count that was ended at another till before the command here reached it. The state is read
// again first, so the window is up to date when the message appears. The name must not refer into
// current_, which refresh() replaces or resets. The result is false so that finish() and cancel()
// can return it directly.
bool StocktakeDesk::endedElsewhere(const QString& name)
{
    refresh();
    prompter_.message(QStringLiteral("\"%1\" sayımı başka bir kasada kapatılmış ya da iptal edilmiş.").arg(name),
                      kTitle);
    return false;
}

// Keeps the outcome of the last scan for display and plays its sound if a sound object is set. It
// emits nothing itself.
void StocktakeDesk::said(const QString& text, bool counted)
{
    lastScan_ = text;
    lastCounted_ = counted;
    if (sound_)
        counted ? sound_->counted() : sound_->unknown();
}

// Also serves the other commands when the right is missing: they return start() to get the message
// and its false. A count still current from before is read again, because other tills may have
// scanned into it meanwhile.
bool StocktakeDesk::start()
{
    if (!allowed()) {
        prompter_.message(QStringLiteral("Stok sayımı için yetkiniz yok."), kTitle, ui::Icon::Warning);
        return false;
    }
    if (current_)
        refresh();
    Q_EMIT changed();
    return true;
}

// A failed read gives an empty list too, after its message.
QList<books::Stocktake> StocktakeDesk::openCounts()
{
    try {
        return books::Stocktakes(conn_).open();
    } catch (const fb::Error& e) {
        failed(e.message());
        return {};
    }
}

QList<books::Stocktake> StocktakeDesk::latestCounts()
{
    try {
        return books::Stocktakes(conn_).latest(50);
    } catch (const fb::Error& e) {
        failed(e.message());
        return {};
    }
}

// If the read fails midway, the names read until then are still returned after the message.
QStringList StocktakeDesk::groups()
{
    QStringList out;
    try {
        fb::Statement st(conn_, QStringLiteral("select distinct GRUP_ADI from GRUB where GRUP_ADI is not null "
                                               "order by GRUP_ADI"));
        st.open();
        while (st.next())
            out << st.value(0).toString();
    } catch (const fb::Error& e) {
        failed(e.message());
    }
    return out;
}

// Makes s the current count and reads its lists. Database errors pass through to the callers,
// which call it inside their try blocks and emit changed() once it has succeeded.
void StocktakeDesk::load(const books::Stocktake& s)
{
    current_ = s;
    // An index into counted_, so it has no meaning once that list is replaced.
    lastRow_ = -1;
    lastScan_.clear();
    readLists();
}

// Needs current_ to be set. An open count has products still to be counted, an ended one has
// adjustments instead; the list that does not apply is emptied, so nothing of it survives the
// change of state.
void StocktakeDesk::readLists()
{
    books::Stocktakes counts(conn_);
    const qint64 id = current_->id;
    counted_ = counts.counted(id);
    // Maps a product id to its row in counted_. It must be rebuilt whenever the list changes,
    // since scan() writes to the row it finds here.
    countedRow_.clear();
    for (int i = 0; i < counted_.size(); ++i)
        countedRow_.insert(counted_[i].productId, i);
    unknown_ = counts.unknown(id);
    if (current_->state == Stocktake::kOpen) {
        // The list is limited by kUncountedShown, so its size cannot serve as the total, which is
        // counted separately.
        uncounted_ = counts.uncounted(id, current_->group, kUncountedShown);
        uncountedTotal_ = counts.uncountedCount(id, current_->group);
        differences_.clear();
    } else {
        uncounted_.clear();
        uncountedTotal_ = 0;
        differences_ = counts.adjustments(id);
    }
}

// Joins the open count of this name if there is one, otherwise begins it. When joining, the group
// passed in has no effect: the one stored with the count applies.
bool StocktakeDesk::open(const QString& typedName, const QString& group)
{
    if (!allowed())
        return start();
    const QString name = typedName.trimmed();
    if (name.isEmpty()) {
        prompter_.message(QStringLiteral("Sayımın adını yazın (bir raf, bir grup ya da \"Tüm Mağaza\")."), kTitle);
        return false;
    }
    if (!core::text::fitsCodePage(name) || name.size() > books::Stocktakes::kNameWidth) {
        prompter_.message(QStringLiteral("Sayımın adı en çok %1 harf olabilir; Türkçe harfler dışında işaret "
                                         "kullanmayın.").arg(books::Stocktakes::kNameWidth), kTitle);
        return false;
    }
    try {
        books::Stocktakes counts(conn_);
        if (const auto existing = counts.openNamed(name)) {
            load(*existing); // another till opened it: this one counts into it too
            Q_EMIT changed();
            return true;
        }
        // An empty group stands for the whole shop and needs no lookup.
        if (!group.isEmpty() && !groups().contains(group)) {
            prompter_.message(QStringLiteral("\"%1\" adında bir ürün grubu yok.").arg(group), kTitle);
            return false;
        }
        qint64 id = 0;
        conn_.work([&] { id = counts.begin(name, group, user_.userName, core::Clock::now()); });
        load(*counts.byId(id));
    } catch (const fb::Error& e) {
        failed(e.message());
        return false;
    }
    Q_EMIT changed();
    return true;
}

// The state is not checked, so an ended count loads as well, with its differences ready for
// exportDifferences().
bool StocktakeDesk::resume(qint64 id)
{
    if (!allowed())
        return start();
    try {
        const auto s = books::Stocktakes(conn_).byId(id);
        if (!s) {
            prompter_.message(QStringLiteral("Bu sayım artık yok."), kTitle);
            return false;
        }
        load(*s);
    } catch (const fb::Error& e) {
        failed(e.message());
        return false;
    }
    Q_EMIT changed();
    return true;
}

// Reads the current count and its lists again. If the count no longer exists, current_ is empty
// afterwards, so callers must copy what they need from it beforehand or test it again. changed()
// is emitted after a failed read as well.
void StocktakeDesk::refresh()
{
    if (!current_)
        return;
    try {
        const auto s = books::Stocktakes(conn_).byId(current_->id);
        if (!s) {
            current_.reset();
            counted_.clear();
            countedRow_.clear();
            uncounted_.clear();
            unknown_.clear();
            differences_.clear();
        } else {
            current_ = *s;
            readLists();
        }
    } catch (const fb::Error& e) {
        failed(e.message());
    }
    Q_EMIT changed();
}

// Splits off a quantity, looks up the product, reads the quantity in the product's unit, refuses
// what is being counted elsewhere and then stores the scan. The counted list is patched only after
// the database has taken the scan, so a failure while storing leaves it as it was.
void StocktakeDesk::scan(const QString& rawText, const QString& quantityText)
{
    if (!allowed()) {
        start();
        return;
    }
    if (!counting()) {
        said(QString(), false);
        prompter_.message(QStringLiteral("Önce bir sayım açın ya da açık bir sayıma devam edin."), kTitle);
        return;
    }
    QString text = rawText.trimmed();
    QString typed = quantityText.trimmed();
    // "5*8690001": the quantity before the star, as at the till.
    if (const int star = text.indexOf(u'*'); star > 0 && typed.isEmpty()) {
        // The star is at index 1 here: "5" becomes the quantity and "8690001" the barcode. A star
        // at index 0, or a quantity already typed in its own field, leaves the text whole.
        typed = text.left(star).trimmed();
        text = text.mid(star + 1).trimmed();
    }
    if (text.isEmpty())
        return;

    // Copied because refresh() can reset current_ further down. The time is taken once as well, so
    // the admission and the stored scan carry the same moment.
    const qint64 id = current_->id;
    books::Stocktakes counts(conn_);
    const QDateTime now = core::Clock::now();
    try {
        const std::optional<books::Product> product = books::Products(conn_).byBarcodeAnyCase(text);
        if (!product) {
            // Kept on the count's list of unknown barcodes, with the quantity typed.
            const Quantity q = readQuantity(typed, false);
            bool admitted = false;
            conn_.work([&] {
                // Asked in the same unit of work that stores the scan, so that a count closed at
                // another till takes no more of them.
                admitted = counts.admit(id, settings_.till(), now);
                // Without a product the unit is unknown, so the quantity was read as pieces; text
                // refused as such, like "750 g" or "1,5", is stored as 1. A barcode outside the
                // code page is not stored but is still reported as unknown below.
                if (admitted && core::text::fitsCodePage(text))
                    counts.recordScan({id, 0, core::text::cut(text, books::Products::kBarcodeWidth),
                                       q.ok ? q.value : 1, user_.userName, settings_.till(), now});
            });
            if (!admitted) {
                refresh();
                said(QStringLiteral("Bu sayım kapatılmış."), false);
                prompter_.message(QStringLiteral("\"%1\" sayımı kapatılmış; okutulan sayılmadı.").arg(current_ ? current_->name : QString()), kTitle);
                return;
            }
            unknown_ = counts.unknown(id);
            said(QStringLiteral("Bilinmeyen barkod: %1").arg(text), false);
            Q_EMIT changed();
            return;
        }

        Quantity q = readQuantity(typed, product->weighed());
        // Must come before the test of q.ok, since a missing weight also has ok false. An empty
        // answer ends the scan with nothing stored, no sound and no message.
        if (q.missing) {
            const QString weight = prompter_.input(QStringLiteral("Ağırlık"),
                                                   QStringLiteral("%1 ağırlığı (gram, ya da kg: 1,5 kg)").arg(product->name));
            if (weight.trimmed().isEmpty())
                return;
            q = readQuantity(weight, true);
        }
        if (!q.ok) {
            said(q.error, false);
            prompter_.message(q.error, kTitle);
            return;
        }
        // Each closing corrects stocks by its own differences, so a product in two open counts
        // could be corrected twice.
        if (const auto other = counts.otherCountOf(product->id, id)) {
            said(QStringLiteral("%1 başka bir sayımda").arg(product->name), false);
            prompter_.message(QStringLiteral("%1 açık olan \"%2\" sayımında sayılıyor; bir ürün aynı anda iki "
                                             "sayımda sayılamaz.").arg(product->name, *other), kTitle);
            return;
        }
        bool admitted = false;
        bool belowZero = false;
        conn_.work([&] {
            admitted = counts.admit(id, settings_.till(), now);
            if (!admitted)
                return;
            // A correction may take back no more than was counted. With 3 counted, -3 leaves 0 and
            // passes, -5 would leave -2 and is refused; the margin lets rounding residue through.
            // The count comes from the database because counted_ may lack the scans of other
            // tills.
            if (q.value < 0 && counts.countedOf(id, product->id) + q.value < -0.0005) {
                belowZero = true;
                return;
            }
            counts.recordScan({id, product->id, product->barcode, q.value, user_.userName, settings_.till(), now});
        });
        if (!admitted) {
            // Copied before refresh(), which replaces or resets current_.
            const QString name = current_->name;
            refresh();
            said(QStringLiteral("Bu sayım kapatılmış."), false);
            prompter_.message(QStringLiteral("\"%1\" sayımı kapatılmış; okutulan sayılmadı.").arg(name), kTitle);
            return;
        }
        if (belowZero) {
            said(QStringLiteral("%1 sayımı 0'ın altına inemez").arg(product->name), false);
            prompter_.message(QStringLiteral("%1 için sayılandan fazlası geri alınamaz.").arg(product->name), kTitle);
            return;
        }

        // The product's count as every till has it now.
        const double total = counts.countedOf(id, product->id);
        // The row may be missing although another till has already counted the product. Its count
        // is therefore set from the database total and not by adding q.value to what the list
        // shows.
        auto row = countedRow_.find(product->id);
        if (row == countedRow_.end()) {
            books::CountedProduct c;
            c.productId = product->id;
            c.barcode = product->barcode;
            c.name = product->name;
            c.kind = product->kind;
            c.stockAtScan = product->stock;
            c.buyPrice = product->buyPrice;
            // In name order, as the list reads it (ties by the key).
            const auto at = std::find_if(counted_.cbegin(), counted_.cend(), [&](const books::CountedProduct& o) {
                return o.name > c.name || (o.name == c.name && o.productId > c.productId);
            });
            counted_.insert(at - counted_.cbegin(), c);
            // The insertion moves every later row down by one, so the whole index is rebuilt;
            // adding just the new id would send later scans to a neighbour's row.
            countedRow_.clear();
            for (int i = 0; i < counted_.size(); ++i)
                countedRow_.insert(counted_[i].productId, i);
            row = countedRow_.find(product->id);
            for (int i = 0; i < uncounted_.size(); ++i)
                if (uncounted_[i].productId == product->id) {
                    uncounted_.removeAt(i);
                    break;
                }
            // Decided by the group and not by whether a row was removed above, because the total
            // also covers products the limited list does not show. A product from outside the
            // count's group was not part of the total.
            if (current_->group.isEmpty() || product->group == current_->group)
                uncountedTotal_ = qMax(0, uncountedTotal_ - 1);
        }
        books::CountedProduct& c = counted_[*row];
        c.counted = total;
        c.stockNow = product->stock;
        ++c.scans;
        lastRow_ = *row;
        const core::Numbers& n = core::Numbers::instance();
        // A negative quantity brings its own minus, so only a positive one gets a sign: 2 pieces
        // that make 14 in all read "+2 = 14".
        said(QStringLiteral("%1   %2%3 = %4")
                 .arg(product->name, q.value > 0 ? QStringLiteral("+") : QString(),
                      n.lineQuantity(q.value, product->kind), n.stockQuantity(total, product->kind)),
             true);
    } catch (const fb::Error& e) {
        said(QString(), false);
        failed(e.message());
        return;
    }
    Q_EMIT changed();
}

// Asks first, then ends the count and corrects the stocks in one unit of work, and finally loads
// the ended count to report its differences. A false result means that the right, an open count or
// the user's consent was missing, that another till was quicker, or that the database failed.
bool StocktakeDesk::finish()
{
    if (!allowed())
        return start();
    if (!counting())
        return false;
    // A copy, since current_ is replaced by load() and refresh() while the name and group are
    // still needed.
    const books::Stocktake s = *current_;
    books::Stocktakes counts(conn_);
    int uncounted = 0;
    int products = 0;
    try {
        // These two numbers only word the questions. The products are read again inside the unit
        // of work, so scans that arrive while a question is on screen are not lost.
        uncounted = counts.uncountedCount(s.id, s.group);
        products = int(counts.counted(s.id).size());
    } catch (const fb::Error& e) {
        failed(e.message());
        return false;
    }
    if (!prompter_.question(QStringLiteral("\"%1\" sayımı kapatılsın mı?\rSayılan %2 ürünün stoğu sayıma göre "
                                           "düzeltilecek; her ürünün ilk okutulmasından sonra satılan ve gelen "
                                           "mallar hesaba katılır.")
                                .arg(s.name)
                                .arg(products),
                            QStringLiteral("Sayımı Bitir")))
        return false;
    bool zero = false;
    if (uncounted > 0)
        zero = prompter_.question(QStringLiteral("%1 sayılmayan %2 ürünün stoğu 0 yapılsın mı?")
                                      .arg(s.group.isEmpty() ? QStringLiteral("Mağazada") : s.group + QStringLiteral(" grubunda"))
                                      .arg(uncounted),
                                  QStringLiteral("Sayılmayan Ürünler"));

    bool closed = false;
    try {
        conn_.work([&] {
            const QDateTime now = core::Clock::now();
            // Comes before any stock is touched: only the call that really ends the count goes on.
            // If another till ended it first, closed stays false and no difference is applied a
            // second time.
            closed = counts.finish(s.id, Stocktake::kClosed, zero, user_.userName, now);
            if (!closed)
                return;
            books::Stock stock(conn_);
            auto adjust = [&](const books::CountedProduct& c, double counted) {
                // Measured against the stock at the scan, not the present one. With 10 in stock
                // then and 12 counted the change is +2; if 3 were sold since, the present 7
                // becomes 9, and a.before is worked back as 9 - 2 = 7.
                const double change = counted - c.stockAtScan;
                if (same(change, 0) && !zero)
                    return;
                const std::optional<double> after = stock.adjust(c.productId, change);
                if (!after || same(change, 0))
                    return; // gone meanwhile, or an empty stock made 0
                books::Adjustment a;
                a.stocktake = s.id;
                a.productId = c.productId;
                a.barcode = c.barcode;
                a.name = c.name;
                a.kind = c.kind;
                a.before = *after - change;
                a.counted = counted;
                a.atScan = c.stockAtScan;
                a.difference = change;
                a.after = *after;
                a.buyPrice = c.buyPrice;
                a.value = valueOf(change, c.buyPrice, c.kind);
                a.time = now;
                a.user = user_.userName;
                counts.recordAdjustment(a);
            };
            // The stock rows in the program's lock order (by STK_IDN), as
            // every unit that changes several takes them.
            std::vector<std::pair<books::CountedProduct, double>> changes;
            // A product whose count matches its stock is left out and gets no adjustment record.
            for (const books::CountedProduct& c : counts.counted(s.id)) {
                if (!same(c.counted - c.stockAtScan, 0))
                    changes.emplace_back(c, c.counted);
            }
            // Products nobody scanned enter with a count of 0, so their change is the whole
            // stockAtScan taken away.
            if (zero)
                for (const books::CountedProduct& c : counts.neverCounted(s.id, s.group))
                    changes.emplace_back(c, 0);
            // The list holds two separately read sets, so it needs its own sort. Units that lock
            // the same rows in opposite orders could block each other.
            std::stable_sort(changes.begin(), changes.end(),
                             [](const auto& a, const auto& b) { return a.first.productId < b.first.productId; });
            for (const auto& [c, counted] : changes)
                adjust(c, counted);
        });
        if (!closed) {
            return endedElsewhere(s.name);
        }
        load(*counts.byId(s.id));
    } catch (const fb::Error& e) {
        failed(e.message());
        return false;
    }
    // load() has just read the stored adjustments into differences_, so the message reports what
    // was recorded and not what was planned.
    double value = 0;
    for (const books::Adjustment& a : differences_)
        value += a.value;
    prompter_.message(QStringLiteral("\"%1\" sayımı kapatıldı.\r%2 ürünün stoğu düzeltildi, fark değeri %3 TL.")
                          .arg(s.name)
                          .arg(differences_.size())
                          .arg(core::Numbers::instance().money(value)),
                      kTitle);
    Q_EMIT changed();
    return true;
}

// Ends the count through the same counts.finish() as a closing, but with kCancelled, and adjusts
// no stock. If another till ended it first, endedElsewhere() reports that and gives false.
bool StocktakeDesk::cancel()
{
    if (!allowed())
        return start();
    if (!counting())
        return false;
    const books::Stocktake s = *current_;
    if (!prompter_.question(QStringLiteral("\"%1\" sayımı iptal edilsin mi?\rHiçbir ürünün stoğu değişmez.").arg(s.name),
                            QStringLiteral("Sayımı İptal")))
        return false;
    bool cancelled = false;
    books::Stocktakes counts(conn_);
    try {
        conn_.work([&] {
            cancelled = counts.finish(s.id, Stocktake::kCancelled, false, user_.userName, core::Clock::now());
        });
        if (!cancelled) {
            return endedElsewhere(s.name);
        }
        load(*counts.byId(s.id));
    } catch (const fb::Error& e) {
        failed(e.message());
        return false;
    }
    Q_EMIT changed();
    return true;
}

// Only lets go of the count on this till. Nothing is written to the database, so an open count
// stays open and can be taken up again with resume().
void StocktakeDesk::leave()
{
    current_.reset();
    counted_.clear();
    countedRow_.clear();
    uncounted_.clear();
    uncountedTotal_ = 0;
    unknown_.clear();
    differences_.clear();
    lastRow_ = -1;
    lastScan_.clear();
    Q_EMIT changed();
}

// The order must match columns 1 to 10 as exportDifferences() fills them.
QStringList StocktakeDesk::exportCaptions()
{
    return {QStringLiteral("Barkod"),         QStringLiteral("Ürün Adı"),    QStringLiteral("Birim"),
            QStringLiteral("Önceki Stok"),    QStringLiteral("Sayılan"),     QStringLiteral("Sayımdaki Stok"),
            QStringLiteral("Fark"),           QStringLiteral("Sonraki Stok"), QStringLiteral("Alış Fiyatı"),
            QStringLiteral("Fark Değeri")};
}

// Gives the path of the written file, or an empty text when the count is not closed, the run did
// not start or was cancelled, no file name was available, or handOn() failed.
QString StocktakeDesk::exportDifferences()
{
    if (!current_ || current_->state != Stocktake::kClosed) {
        prompter_.message(QStringLiteral("Fark listesi kapatılmış bir sayımın listesidir."), kTitle);
        return {};
    }
    // Without a progress display set, quiet_ takes its place, so the loop below needs no separate
    // case.
    ui::ProgressRun run(progress_ ? *progress_ : *quiet_, QStringLiteral("Excel dosyası yazılıyor"),
                        int(differences_.size()), ui::Cancel::Allowed);
    if (!run.started())
        return {};
    const QString path = exports_->newFile(QStringLiteral("sayim"));
    if (path.isEmpty())
        return {};

    ui::ExportWorkbook book(path, QStringLiteral("Sayım Farkları"));
    book.setTitle(QStringLiteral("Sayım: %1").arg(current_->name));
    book.text(1, 1, QStringLiteral("Sayım: %1").arg(current_->name));
    book.date(1, 4, current_->finished, ui::CellFormat::DateTime);
    book.text(1, 7, current_->finishedBy);
    book.header(3, exportCaptions());
    // Row 1 holds the heading and row 3 the captions, so the data begins at 4 and row - 3 is the
    // number of products written: 1 after the first.
    int row = 4;
    double total = 0;
    for (const books::Adjustment& a : differences_) {
        const bool w = a.weighed();
        // Grams are written as kilograms, 1500 as 1.5, to fit the buying price per kilogram in
        // column 9.
        auto quantity = [&](int column, double v) {
            if (w)
                book.number(row, column, v / 1000, ui::CellFormat::Kilograms);
            else
                book.number(row, column, v, ui::CellFormat::Whole);
        };
        book.text(row, 1, a.barcode);
        book.text(row, 2, a.name);
        book.text(row, 3, w ? QStringLiteral("KG") : QStringLiteral("ADET"));
        quantity(4, a.before);
        quantity(5, a.counted);
        quantity(6, a.atScan);
        quantity(7, a.difference);
        quantity(8, a.after);
        book.number(row, 9, a.buyPrice, ui::CellFormat::Money);
        book.number(row, 10, a.value, ui::CellFormat::Money);
        total += a.value;
        if (!run.step(row - 3)) {
            book.close();
            QFile::remove(path); // "İptal": no half list is left
            return {};
        }
        ++row;
    }
    book.text(row, 9, QStringLiteral("Toplam"));
    // The values are summed as doubles, so the sum is rounded once more to drop their residue.
    book.number(row, 10, core::Numbers::roundMoney(total), ui::CellFormat::Money);
    return exports_->handOn(path, book.close()) ? path : QString();
}

} // namespace stocktake
