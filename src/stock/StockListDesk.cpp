/*
 * Ties the stock list's rows, searches and navigator to signals that a window can follow. A search
 * works in two steps: a query of its own finds the key of a product, then moveTo() brings the list
 * to that key; without a key the list is not touched. Moves and reloads come back as
 * currentChanged(), upon which barcode(), name() and stock() are read from the list's current row.
 * Database errors of the opening, the searches and the navigator end here as a message. start()
 * has to come before the searches, since searchChanged() ignores a list that is not open.
 */
#include "stock/StockListDesk.h"

#include "core/NameSearch.h"
#include "core/PartedNameList.h"
#include "core/Dataset.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"
#include "books/Products.h"
#include "ui/keyboard/CapsLock.h"
#include "ui/Prompter.h"

#include <optional>
#include <utility>

namespace stock {

namespace {

// In name order, ties by the key: the order the name search counts rows in.
const QString kColumns = QStringLiteral(
    "select KDV, STK_ADI, STK_ALIS, STK_IDN, STK_SATIS, STOK_DEG, STOK_MEVCUTU, TOPTANCI, SONGIRISTAR, "
    "STOK_BARKOD, STK_GRUBU, SATISTURU from STOK ");

} // namespace

const QString StockListDesk::kCapsLockOff =
    QStringLiteral("Arama büyük harfe duyarlıdır caps lock u etkim hale getirin");

// The order of the members matters: list and names are references into parted, so parted must be
// declared, and thereby built, before them. They stay valid as long as the Impl does.
struct StockListDesk::Impl {
    Impl(fb::Connection& c)
        : conn(c)
        , parted(c, kColumns, {QStringLiteral("STOK"), QStringLiteral("STK_IDN"), QStringLiteral("STK_ADI"), 32},
                 kRowsAbove)
    {
    }
    fb::Connection& conn;
    core::PartedNameList parted;
    core::Dataset& list = parted.list();
    const core::NameSearch& names = parted.names();
};

StockListDesk::StockListDesk(fb::Connection& connection, ui::Prompter& prompter, ui::CapsLock& capsLock,
                             QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Impl>(connection))
    , prompter_(prompter)
    , capsLock_(capsLock)
{
    // Three causes, one signal: another row became current, the rows were read again, or the
    // content of a row changed. Without the last two the product above the grid could keep old
    // values while the position stays the same.
    connect(&d->list, &core::Dataset::currentChanged, this, &StockListDesk::currentChanged);
    connect(&d->list, &core::Dataset::rowsReset, this, &StockListDesk::currentChanged);
    connect(&d->list, &core::Dataset::rowChanged, this, &StockListDesk::currentChanged);
}

// The keyboard reader made here belongs to the desk. capsLock_ is bound to it, which relies on
// ownCapsLock_ being declared before capsLock_ in the class.
StockListDesk::StockListDesk(const session::Context& context, QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Impl>(context.sales))
    , prompter_(context.prompter)
    , ownCapsLock_(ui::systemCapsLock())
    , capsLock_(*ownCapsLock_)
{
    connect(&d->list, &core::Dataset::currentChanged, this, &StockListDesk::currentChanged);
    connect(&d->list, &core::Dataset::rowsReset, this, &StockListDesk::currentChanged);
    connect(&d->list, &core::Dataset::rowChanged, this, &StockListDesk::currentChanged);
}

// Defined here because the unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
StockListDesk::~StockListDesk() = default;

// SATISTURU has no column of its own but must stay in kColumns: the quantity column names it to
// choose its unit, and stock() reads it too.
QList<ui::GridColumn> StockListDesk::columns()
{
    return {
        {QStringLiteral("STK_ADI"), QStringLiteral("Adı"), QString(), 260},
        {QStringLiteral("STOK_BARKOD"), QStringLiteral("Barkod No"), QString(), 140},
        {QStringLiteral("STK_ALIS"), QStringLiteral("Alıs Fiyatı"), QStringLiteral("0.00"), 90},
        {QStringLiteral("STK_SATIS"), QStringLiteral("Satıs Fiyatı"), QStringLiteral("0.00"), 90},
        {QStringLiteral("KDV"), QStringLiteral("Kdv"), QString(), 50},
        {QStringLiteral("STOK_MEVCUTU"), QStringLiteral("Mevcutu"), QString(), 90, QStringLiteral("SATISTURU"),
         ui::GridColumn::Unit::Kilograms}, // a weighed product's grams as "15,000 kg"
        {QStringLiteral("SONGIRISTAR"), QStringLiteral("Son Giris Tarihi"), QStringLiteral("dd.MM.yyyy"), 130},
        {QStringLiteral("TOPTANCI"), QStringLiteral("Toptancı"), QString(), 140},
        {QStringLiteral("STK_GRUBU"), QStringLiteral("Stok Grubu"), QString(), 140},
    };
}

core::Dataset& StockListDesk::list() const
{
    return d->list;
}

void StockListDesk::showError(const QString& message)
{
    prompter_.message(message, QString(), ui::Icon::Error);
}

void StockListDesk::start()
{
    // An exception must not leave a slot into Qt's event loop, hence the catch. The two signals
    // below go out after a failure as well, so the window still redraws and its name field gets
    // the focus.
    try {
        d->parted.openWhole();
    } catch (const fb::Error& e) {
        showError(e.message());
    }
    Q_EMIT currentChanged();
    Q_EMIT clearSearch(Search::Name); // the name field empty, with the focus
}

QString StockListDesk::barcode() const
{
    return core::text::upper(d->list.text(QStringLiteral("STOK_BARKOD")));
}

QString StockListDesk::name() const
{
    return d->list.text(QStringLiteral("STK_ADI"));
}

// A null stock gives an empty text, which keeps it apart from a stock of 0.
QString StockListDesk::stock() const
{
    const fb::Value v = d->list.value(QStringLiteral("STOK_MEVCUTU"));
    return v.isNull() ? QString()
                      : core::Numbers::instance().stockQuantity(v.toDouble(), d->list.text(QStringLiteral("SATISTURU")));
}

bool StockListDesk::isPart() const
{
    return d->parted.isPart();
}

// Catches nothing itself: both callers run it inside their own try.
void StockListDesk::moveTo(qint64 id)
{
    // With kRowsAbove products before it, the list from the first of them
    // on, so that the found product stands with a screen of its neighbours
    // above it and nothing before them is read; with fewer the whole list,
    // moved to it (the rows before are few).
    d->parted.moveTo(id);
}

void StockListDesk::first()
{
    try {
        d->parted.first();
    } catch (const fb::Error& e) {
        showError(e.message());
    }
}

void StockListDesk::prior()
{
    try {
        d->parted.prior();
    } catch (const fb::Error& e) {
        showError(e.message());
    }
}

void StockListDesk::last()
{
    try {
        d->parted.last();
    } catch (const fb::Error& e) {
        showError(e.message());
    }
}

void StockListDesk::searchChanged(Search field, const QString& text)
{
    // Also ends the round trip of clearSearch(): the emptied field reports its change here with an
    // empty text, which must not bring the Caps Lock message a second time.
    if (text.isEmpty() || !d->list.isOpen())
        return; // the field emptied: nothing to look for
    // Where the keyboard cannot be read (no X11), the rule cannot hold: the search runs.
    if (capsLock_.isKnown() && !capsLock_.isOn()) {
        prompter_.message(kCapsLockOff);
        Q_EMIT clearSearch(field);
        return;
    }
    try {
        // Stays empty when nothing matches or the query is skipped, and then the list keeps its
        // row.
        std::optional<qint64> id;
        if (field == Search::Name) {
            id = d->names.first(core::NameMatch::PrefixSameCase, text);
        } else if (text.size() <= books::Products::kBarcodeWidth && core::text::fitsCodePage(text)) {
            // A text longer than a stored barcode can be, or with letters the code page lacks,
            // cannot begin any barcode, so no query is sent for it.
            id = books::Products(d->conn).firstByBarcodePrefix(text);
        }
        if (id)
            moveTo(*id);
    } catch (const fb::Error& e) {
        showError(e.message());
    }
}

void StockListDesk::nameEntered(const QString& text)
{
    try {
        if (const auto product = books::Products(d->conn).byBarcodeAnyCase(text)) {
            moveTo(product->id);
            // The row is read again only if the move really ended on the found product; otherwise
            // the refresh would go to some other row, or to none when the position is -1.
            if (d->list.position() >= 0 && d->list.integer(QStringLiteral("STK_IDN")) == product->id)
                d->list.refreshRow();
        }
    } catch (const fb::Error& e) {
        showError(e.message());
    }
    // Reached after a hit, a miss and an error alike, so the next code starts in an empty field.
    Q_EMIT clearSearch(Search::Name);
}

// Nothing is looked up on Enter here, since searchChanged() has already moved the list while the
// barcode was typed.
void StockListDesk::barcodeEntered()
{
    Q_EMIT clearSearch(Search::Barcode);
}

} // namespace stock
