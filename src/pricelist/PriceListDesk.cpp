/*
 * Holds one import in progress: the table read, the supplier, the column mapping and the last
 * preview, with changed() emitted once they have been altered. load() reads a file, mapColumns()
 * then settles the mapping and refreshPreview() sets the rows against the products; setSupplier()
 * repeats the last two steps, setColumn() the preview alone. applyList() previews once more, asks,
 * and only then writes. An fb::Error from the database is caught in the step it stops and shown
 * through the prompter.
 */
#include "pricelist/PriceListDesk.h"

#include "core/Clock.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"
#include "ui/Prompter.h"

namespace pricelist {

namespace {
const QString kTitle = QStringLiteral("Fiyat Listesi Aktar");
}

// The connection, the settings and the prompter are held by reference and must outlive the desk;
// the user is a copy, so the rights checked are those held when the desk was made.
PriceListDesk::PriceListDesk(const session::Context& context, QObject* parent)
    : QObject(parent)
    , sales_(context.sales)
    , settings_(context.settings)
    , user_(context.user)
    , prompter_(context.prompter)
{
}

PriceListDesk::~PriceListDesk() = default;

bool PriceListDesk::allowed() const
{
    return user_.rights.granted(session::right::StokGirisi);
}

// Called inside the callers' try blocks, since attaching can fail as well as the query. dataPath_
// is read only when the desk's own connection is made, so open() has to come before the first use.
fb::Connection& PriceListDesk::connection()
{
    if (sales_.isAttached())
        return sales_;
    // An own connection that has dropped is replaced by a new one; while attached it is reused,
    // and the schema step is not run again.
    if (!own_ || !own_->isAttached()) {
        own_ = std::make_unique<fb::Connection>();
        own_->attach(settings_.connectParams(dataPath_));
        core::upgradeSchema(*own_, settings_.till()); // the mapping table and the price history of an older database
    }
    return *own_;
}

bool PriceListDesk::start()
{
    if (!allowed()) {
        prompter_.message(QStringLiteral("Fiyat listesi aktarmak için stok yetkiniz yok."), kTitle, ui::Icon::Warning);
        return false;
    }
    return true;
}

QStringList PriceListDesk::suppliers()
{
    QStringList out;
    try {
        // An error part way leaves the names read so far in the list, which is still returned.
        fb::Statement st(connection(), QStringLiteral("select ADI from FIRMA where ADI is not null order by ADI"));
        st.open();
        while (st.next())
            out << st.value(0).toString().trimmed();
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), kTitle, ui::Icon::Error);
    }
    return out;
}

void PriceListDesk::chooseFile()
{
    const QString path = prompter_.openFile(QStringLiteral("Fiyat listesi seçin"), settings_.home(),
                                            QStringLiteral("Fiyat listesi|*.xlsx *.csv *.txt|Tüm dosyalar|*"));
    if (!path.isEmpty())
        load(path);
}

bool PriceListDesk::load(const QString& path)
{
    // start() is called for its refusal message; it returns false here because allowed() just did.
    if (!allowed())
        return start();
    Table t = readTable(path);
    if (!t.ok()) {
        prompter_.message(t.error, kTitle, ui::Icon::Error);
        return false;
    }
    // Nothing is replaced until the read has succeeded, so a bad file leaves the earlier list,
    // mapping and preview in place.
    file_ = path;
    table_ = std::move(t);
    mapColumns();
    refreshPreview();
    return true;
}

// The supplier's kept mapping comes first; with none, or when loading it fails, the mapping is
// empty and the headers are recognised instead. Column choices not yet saved are lost here.
void PriceListDesk::mapColumns()
{
    kept_ = false;
    mapping_.clear();
    if (!supplier_.isEmpty()) {
        try {
            mapping_ = Mappings(connection()).load(supplier_);
            kept_ = !mapping_.isEmpty();
        } catch (const fb::Error& e) {
            prompter_.message(e.message(), kTitle, ui::Icon::Error);
        }
    }
    if (mapping_.isEmpty()) {
        const std::optional<int> header = headerRowOf(table_);
        if (header)
            mapping_ = recognise(textsOf(table_.rows[*header]));
    }
    headers_ = locate(table_, mapping_).headers;
    if (headers_.isEmpty() && !table_.rows.isEmpty()) // nothing recognised: the first row is offered
        for (const Row& r : table_.rows)
            if (!r.isEmpty()) {
                headers_ = textsOf(r);
                break;
            }
}

void PriceListDesk::setSupplier(const QString& supplier)
{
    // Before a file is loaded there is nothing to map; the name waits in supplier_ until load()
    // calls mapColumns().
    supplier_ = supplier.trimmed();
    if (!file_.isEmpty()) {
        mapColumns();
        refreshPreview();
    } else {
        Q_EMIT changed();
    }
}

void PriceListDesk::setColumn(Field field, const QString& header)
{
    if (header.isEmpty())
        mapping_.remove(field);
    else
        mapping_.insert(field, header);
    // Any choice made by hand makes the mapping differ from the saved one until keepMapping()
    // stores it.
    kept_ = false;
    // A new barcode column can move the header row. When locate() finds none, the old headers
    // stay, so there are still columns to choose from.
    if (field == Field::Barcode)
        headers_ = locate(table_, mapping_).headers.isEmpty() ? headers_ : locate(table_, mapping_).headers;
    refreshPreview();
}

void PriceListDesk::keepMapping()
{
    if (supplier_.isEmpty()) {
        prompter_.message(QStringLiteral("Eşleşmeyi kaydetmek için önce tedarikçiyi yazın ya da seçin."), kTitle);
        return;
    }
    try {
        Mappings(connection()).save(supplier_, mapping_);
        // Reached only when save() did not throw, so a failed save leaves the mapping marked as it
        // was.
        kept_ = true;
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), kTitle, ui::Icon::Error);
    }
    Q_EMIT changed();
}

void PriceListDesk::refreshPreview()
{
    // Cleared first, so after a database error an empty preview is shown and not the rows of an
    // earlier mapping.
    preview_ = Preview();
    if (!file_.isEmpty()) {
        try {
            preview_ = preview(connection(), table_, mapping_);
        } catch (const fb::Error& e) {
            prompter_.message(e.message(), kTitle, ui::Icon::Error);
        }
    }
    Q_EMIT changed();
}

bool PriceListDesk::applyList()
{
    if (!allowed())
        return start();
    if (file_.isEmpty()) {
        prompter_.message(QStringLiteral("Önce bir fiyat listesi dosyası seçin."), kTitle);
        return false;
    }
    // Previewed again so that the counts in the question come from the products as they are now,
    // not as they were when the file was loaded.
    refreshPreview();
    if (!preview_.error.isEmpty()) {
        prompter_.message(preview_.error, kTitle);
        return false;
    }
    // Rows that stay the same or are in error write nothing, so a list of only those ends here
    // without a question.
    if (preview_.newCount + preview_.changedCount == 0) {
        prompter_.message(QStringLiteral("Listede yeni ürün ya da değişen fiyat yok."), kTitle);
        return false;
    }
    // With 3 new, 5 changed and 2 in error it says 3 will be added, 5 will change price and 2 rows
    // will be skipped; with no errors %3 is empty.
    if (!prompter_.question(QStringLiteral("%1 yeni ürün eklenecek, %2 ürünün fiyatı değişecek.%3\rUygulansın mı?")
                                .arg(preview_.newCount)
                                .arg(preview_.changedCount)
                                .arg(preview_.errorCount ? QStringLiteral(" Hatalı %1 satır atlanacak.").arg(preview_.errorCount)
                                                         : QString()),
                            kTitle))
        return false;
    try {
        // apply() reads the products anew, so its result replaces the preview and the counts
        // reported below can differ from those in the question.
        preview_ = apply(connection(), table_, mapping_, core::Clock::now());
    } catch (const fb::Error& e) {
        prompter_.message(QStringLiteral("Fiyat listesi uygulanamadı, hiçbir ürün değişmedi.\r%1").arg(e.message()),
                          kTitle, ui::Icon::Error);
        refreshPreview();
        return false;
    }
    prompter_.message(QStringLiteral("Fiyat listesi uygulandı: %1 yeni ürün, %2 fiyat değişikliği.")
                          .arg(preview_.newCount)
                          .arg(preview_.changedCount),
                      kTitle);
    Q_EMIT changed();
    return true;
}

} // namespace pricelist
