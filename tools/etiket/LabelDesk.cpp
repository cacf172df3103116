/*
 * Keeps the list of products to label, with a count for each, and turns user actions into changes
 * of that list, of the stored products or of the page layout. Database access runs through
 * guarded(), which shows a database error to the user and returns false, so an edit that fails to
 * save leaves its row as it was. Bulk additions meet in addMany(), which skips products already
 * listed. A PDF is made in a fixed order: refresh(), labels(), the file, recordPrinted(). The
 * signal changed() follows refused edits too, so that a view can put the old value back.
 */
#include "LabelDesk.h"

#include "core/Numbers.h"
#include "core/fb/Error.h"
#include "ui/Prompter.h"

#include <QDir>
#include <algorithm>

namespace etiket {

const QString LabelDesk::kTitle = QStringLiteral("Raf Etiketi");

// Members are initialised in the order the class declares them, and sheet_ is read from memory_,
// so memory_ must stay declared before it. The connection and the prompter are held by reference
// and must outlive the desk.
LabelDesk::LabelDesk(fb::Connection& connection, ui::Prompter& prompter, const QString& home, QObject* parent)
    : QObject(parent), c_(connection), prompter_(prompter), catalog_(connection), memory_(home),
      sheet_(memory_.sheet(memory_.lastName()))
{
}

// Results leave the action through captured variables, so after false they may be untouched or
// partly set. Exceptions other than fb::Error pass through to the caller.
bool LabelDesk::guarded(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), kTitle, ui::Icon::Error);
        return false;
    }
}

void LabelDesk::open()
{
    guarded([&] {
        shop_ = catalog_.shopName();
        groups_ = catalog_.groups();
    });
    Q_EMIT changed();
}

int LabelDesk::labelCount() const
{
    int n = 0;
    for (const Row& r : rows_)
        n += r.count;
    return n;
}

bool LabelDesk::scan(const QString& barcode)
{
    const QString typed = barcode.trimmed();
    if (typed.isEmpty())
        return false;
    std::optional<Product> found;
    if (!guarded([&] { found = catalog_.byBarcode(typed); }))
        return false;
    // An empty result here means that the query worked and found nothing; a failed query has
    // already been reported by guarded() and has returned above.
    if (!found) {
        prompter_.message(QStringLiteral("Bu barkodla kayıtlı ürün bulunamadı: %1").arg(typed), kTitle,
                          ui::Icon::Warning);
        return false;
    }
    auto same = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.product.id == found->id; });
    if (same != rows_.end()) {
        // The row takes the product just read, so a new price shows at once. At kMaxCount a
        // further scan leaves the count at 999 and still returns true.
        same->product = *found;
        same->count = std::min(kMaxCount, same->count + 1);
    } else {
        rows_ << Row{*found, 1};
    }
    Q_EMIT changed();
    return true;
}

void LabelDesk::add(const Product& product)
{
    addMany({product}, {});
}

int LabelDesk::addMany(const QList<Product>& products, const QString& none)
{
    int added = 0;
    for (const Product& p : products) {
        // Rows appended earlier in this loop are checked too. With A listed and A, B, B given, one
        // row is added and 1 returned; A keeps its count.
        if (std::any_of(rows_.cbegin(), rows_.cend(), [&](const Row& r) { return r.product.id == p.id; }))
            continue;
        rows_ << Row{p, 1};
        ++added;
    }
    if (added == 0 && !none.isEmpty())
        prompter_.message(none, kTitle, ui::Icon::Information);
    Q_EMIT changed();
    return added;
}

int LabelDesk::addGroup(const QString& group)
{
    QList<Product> found;
    if (!guarded([&] { found = catalog_.byGroup(group); }))
        return 0;
    // Nothing found and everything already listed both add 0 rows, so the text that tells them
    // apart is chosen here; addMany() shows it only when the count is 0.
    return addMany(found, found.isEmpty() ? QStringLiteral("\"%1\" grubunda ürün yok.").arg(group)
                                          : QStringLiteral("\"%1\" grubunun ürünleri listede zaten var.").arg(group));
}

int LabelDesk::addChanged()
{
    QList<Product> found;
    if (!guarded([&] { found = catalog_.changedSinceLabel(); }))
        return 0;
    return addMany(found, found.isEmpty() ? QStringLiteral("Son etiketinden bu yana fiyatı değişen ürün yok.")
                                          : QStringLiteral("Fiyatı değişen ürünler listede zaten var."));
}

int LabelDesk::addAll()
{
    QList<Product> found;
    if (!guarded([&] { found = catalog_.all(); }))
        return 0;
    return addMany(found, found.isEmpty() ? QStringLiteral("Kayıtlı ürün yok.")
                                          : QStringLiteral("Bütün ürünler listede zaten var."));
}

QList<Product> LabelDesk::search(const QString& text)
{
    QList<Product> found;
    if (text.trimmed().isEmpty())
        return found;
    guarded([&] { found = catalog_.byName(text); });
    return found;
}

bool LabelDesk::setCount(int row, int count)
{
    if (row < 0 || row >= rows_.size())
        return false;
    if (count < 1 || count > kMaxCount) {
        prompter_.message(QStringLiteral("Etiket adedi 1 ile %1 arasında olmalı.").arg(kMaxCount), kTitle,
                          ui::Icon::Warning);
        // Nothing in the desk changed, but the signal makes a view drop the refused number and
        // show the stored one again.
        Q_EMIT changed();
        return false;
    }
    rows_[row].count = count;
    Q_EMIT changed();
    return true;
}

void LabelDesk::remove(int row)
{
    if (row < 0 || row >= rows_.size())
        return;
    rows_.removeAt(row);
    Q_EMIT changed();
}

void LabelDesk::clear()
{
    rows_.clear();
    Q_EMIT changed();
}

bool LabelDesk::setPackage(int row, const QString& text)
{
    if (row < 0 || row >= rows_.size())
        return false;
    const Package package = Package::parse(text);
    // Blank text passes this check, because it is how a stored package is taken back; the row then
    // falls back to what Package::fromName() reads.
    if (!text.trimmed().isEmpty() && !package.isSet()) {
        prompter_.message(QStringLiteral("Paket miktarı anlaşılamadı: \"%1\".\rÖrnek: 850 G, 1 L, 300 ML, 1,5 KG, "
                                         "30 ADET. Boş bırakılırsa ürün adından okunur.")
                              .arg(text.trimmed()),
                          kTitle, ui::Icon::Warning);
        Q_EMIT changed();
        return false;
    }
    Product& p = rows_[row].product;
    // The database is written first and the row after it, so a failed save leaves the two in
    // agreement.
    if (!guarded([&] { catalog_.savePackage(p.id, package); })) {
        Q_EMIT changed();
        return false;
    }
    p.packageStored = package.isSet();
    p.package = package.isSet() ? package : Package::fromName(p.name);
    Q_EMIT changed();
    return true;
}

void LabelDesk::setDomestic(int row, bool on)
{
    if (row < 0 || row >= rows_.size())
        return;
    Product& p = rows_[row].product;
    if (guarded([&] { catalog_.saveDomestic(p.id, on); }))
        p.domestic = on;
    Q_EMIT changed();
}

void LabelDesk::setSheet(const QString& name)
{
    const Sheet s = memory_.sheet(name);
    if (!s.isValid())
        return;
    sheet_ = s;
    memory_.setLastName(name);
    Q_EMIT changed();
}

bool LabelDesk::setSpacing(const QMarginsF& margins, double gapX, double gapY)
{
    if (sheet_.roll)
        return false;
    // The new spacing is tried on a copy, so values that do not fit never reach sheet_ or the
    // remembered layouts.
    Sheet s = sheet_;
    s.margins = margins;
    s.gapX = gapX;
    s.gapY = gapY;
    QString why;
    if (!s.fits(&why)) {
        prompter_.message(why, kTitle, ui::Icon::Warning);
        Q_EMIT changed();
        return false;
    }
    sheet_ = s;
    memory_.remember(s);
    Q_EMIT changed();
    return true;
}

LabelSheet LabelDesk::labels() const
{
    LabelSheet sheet(sheet_);
    for (const Row& r : rows_)
        sheet.add(Label::of(r.product, shop_, core::Numbers::instance()), r.count);
    return sheet;
}

bool LabelDesk::refresh()
{
    const bool ok = guarded([&] {
        // A product that byId() no longer finds keeps its row and its last known data. If a read
        // fails midway, the rows before it already hold new data.
        for (Row& r : rows_)
            if (auto p = catalog_.byId(r.product.id))
                r.product = *p;
    });
    Q_EMIT changed();
    return ok;
}

bool LabelDesk::writePdf(const QString& path)
{
    if (rows_.isEmpty()) {
        prompter_.message(QStringLiteral("Listede etiket yok."), kTitle, ui::Icon::Warning);
        return false;
    }
    // The prices as they are now, not as they were when the row was added.
    if (!refresh())
        return false;
    if (!labels().writePdf(path)) {
        prompter_.message(QStringLiteral("PDF dosyası yazılamadı: %1").arg(QDir::toNativeSeparators(path)), kTitle,
                          ui::Icon::Error);
        return false;
    }
    return recordPrinted();
}

bool LabelDesk::recordPrinted()
{
    // The rows are recorded as they stand now, so they must not change between drawing the labels
    // and this call.
    QList<Printed> printed;
    for (const Row& r : rows_)
        printed << Printed{r.product, r.count};
    const bool ok = guarded([&] { catalog_.recordPrinted(printed, Catalog::currentUser()); });
    Q_EMIT changed();
    return ok;
}

} // namespace etiket
