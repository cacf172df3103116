#include "checkout/ProductPick.h"

#include "books/Products.h"
#include "checkout/LineEngine.h"
#include "core/Dataset.h"
#include "core/PartedNameList.h"
#include "core/Text.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "ui/Prompter.h"

#include <optional>

namespace checkout {

namespace {

// The list's own statement, with the key breaking ties of the name so that
// the list's order and the row NameSearch counts agree on every row.
const QString kColumns = QStringLiteral(
    "select STK_IDN, STK_ADI, STOK_BARKOD, STK_SATIS , STOK_NUM , STOK_MEVCUTU, SATISTURU from STOK ");

// A list line is always by the piece: both spellings of the weighed kind are refused.
bool weighedKind(const QString& kind)
{
    return kind == u"KİLO" || kind == u"KILO";
}

} // namespace

const QString ProductPick::kNoSuchName = QStringLiteral("stok bulunamadı");
const QString ProductPick::kWeighed = QStringLiteral("bu fonksiyonu  tartılan ürünlerde kullanamazsınız");
const QString ProductPick::kNoBarcode =
    QStringLiteral("Bu ürünün barkodu yok, listeden satılamaz: önce ürüne barkod verin.");

struct ProductPick::Impl {
    explicit Impl(fb::Connection& c)
        : parted(c, kColumns, {QStringLiteral("STOK"), QStringLiteral("STK_IDN"), QStringLiteral("STK_ADI"), 32},
                 kRowsAbove)
    {
    }
    core::PartedNameList parted;
    core::Dataset& list = parted.list();
    const core::NameSearch& names = parted.names();
};

ProductPick::ProductPick(LineEngine& engine, core::NameMatch masterMatch, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>(engine.connection())), engine_(engine), masterMatch_(masterMatch)
{
    // A part read whole in the order of a header click: the product is where it was.
    connect(&d->parted, &core::PartedNameList::readWhole, this,
            [this] { Q_EMIT highlightChanged(d->list.position()); });
}

ProductPick::~ProductPick() = default;

void ProductPick::open()
{
    d->parted.openWhole();
    Q_EMIT highlightChanged(d->list.position());
}

bool ProductPick::isPart() const
{
    return d->parted.isPart();
}

void ProductPick::close()
{
    // Cleared before the dataset closes, so that the commands testing visible_ do nothing from
    // here on and the signal below hides the panel.
    visible_ = false;
    d->list.close();
    Q_EMIT stateChanged();
}

bool ProductPick::isOpen() const
{
    return d->list.isOpen();
}

QString ProductPick::heading()
{
    return QStringLiteral("Urun Sec");
}

QString ProductPick::prompt()
{
    return QStringLiteral("Ürün Adını Girin");
}

QString ProductPick::closeCaption()
{
    return QStringLiteral("Kapat");
}

QList<ui::GridColumn> ProductPick::columns()
{
    return {{QStringLiteral("STK_ADI"), QStringLiteral("Adı"), {}, 300},
            {QStringLiteral("STK_SATIS"), QStringLiteral("Fiyatı"), QStringLiteral("0.00"), 90}};
}

core::Dataset& ProductPick::list() const
{
    return d->list;
}

int ProductPick::highlighted() const
{
    return d->list.isOpen() ? d->list.position() : -1;
}

void ProductPick::showError(const QString& message)
{
    engine_.prompter().message(message, {}, ui::Icon::Error);
}

// --- commands

void ProductPick::show()
{
    if (!d->list.isOpen())
        return;
    try {
        d->list.reread(); // what other tills and windows changed since
    } catch (const fb::Error& e) {
        // A failed reread is only reported; the panel still comes up.
        showError(e.message());
    }
    visible_ = true;
    search_.clear();
    Q_EMIT stateChanged();
    Q_EMIT highlightChanged(d->list.position());
    Q_EMIT focusSearch();
}

void ProductPick::moveHighlight(qint64 id)
{
    // Far down the list: its part from kRowsAbove products above this one
    // on, so that the products before them are not read.
    d->parted.moveTo(id);
    Q_EMIT highlightChanged(d->list.position());
}

void ProductPick::first()
{
    if (!d->list.isOpen())
        return;
    d->parted.first();
    Q_EMIT highlightChanged(d->list.position());
}

void ProductPick::prior()
{
    if (!d->list.isOpen())
        return;
    d->parted.prior();
    Q_EMIT highlightChanged(d->list.position());
}

void ProductPick::last()
{
    if (!d->list.isOpen())
        return;
    d->parted.last();
    Q_EMIT highlightChanged(d->list.position());
}

void ProductPick::searchTextChanged(const QString& text)
{
    if (text == search_)
        return;
    search_ = text;
    Q_EMIT stateChanged();
    if (!visible_ || !d->list.isOpen())
        return;
    try {
        if (const auto id = d->names.first(core::NameMatch::PrefixSameCase, text))
            moveHighlight(*id);
        if (const auto id = d->names.first(masterMatch_, text))
            if (const auto p = books::Products(engine_.connection()).byId(*id))
                engine_.showProduct(*p);
    } catch (const fb::Error& e) {
        showError(e.message());
    }
}

void ProductPick::enterInSearch()
{
    if (!visible_ || !d->list.isOpen())
        return;
    if (engine_.mode() == u"satis") {
        try {
            // The text must name a product, case ignored; the product sold is
            // the highlighted one when it has that name, else the first that has.
            const auto named = d->names.first(core::NameMatch::EqualAnyCase, search_);
            if (!named) {
                engine_.prompter().message(kNoSuchName);
                Q_EMIT focusSearch();
                return;
            }
            if (d->list.position() < 0 || !d->names.named(d->list.integer(QStringLiteral("STK_IDN")), search_))
                moveHighlight(*named);
        } catch (const fb::Error& e) {
            showError(e.message());
            return;
        }
    }
    add();
}

void ProductPick::enterInList()
{
    add();
}

void ProductPick::doubleClickInList()
{
    add();
}

void ProductPick::selectRow(int row)
{
    // Stopping on the current row ends the circle between view and desk: highlightChanged moves
    // the view's row, which may come back here as a selection.
    if (!visible_ || !d->list.isOpen() || row == d->list.position())
        return;
    d->list.moveTo(row);
    Q_EMIT highlightChanged(d->list.position());
}

void ProductPick::navigated()
{
    if (!visible_ || !d->list.isOpen())
        return;
    // Written to search_ directly and not through searchTextChanged(), so the highlight the
    // navigator has just set is not moved by a search.
    search_ = d->list.position() < 0 ? QString() : d->list.text(QStringLiteral("SATISTURU"));
    Q_EMIT stateChanged();
    Q_EMIT highlightChanged(d->list.position());
}

void ProductPick::closePanel()
{
    // Must come before hide(), whose stateChanged makes the panel copy the search text into its
    // field.
    search_.clear();
    hide();
}

void ProductPick::hide()
{
    visible_ = false;
    // The barcode field is emptied before it gets the focus, so the next entry starts from
    // nothing. This holds after a sale, a refused weighed product and a plain close alike.
    engine_.setBarcode(QString());
    Q_EMIT stateChanged();
    Q_EMIT engine_.focusBarcode();
}

// Sells the highlighted product, as the product master holds it now, at the
// list's price.
void ProductPick::add()
{
    if (!visible_ || !d->list.isOpen() || d->list.position() < 0)
        return;
    core::Dataset& l = d->list;
    if (weighedKind(l.text(QStringLiteral("SATISTURU")))) {
        engine_.prompter().message(kWeighed);
        return hide();
    }
    const qint64 id = l.integer(QStringLiteral("STK_IDN"));
    const QString barcode = l.text(QStringLiteral("STOK_BARKOD"));
    const double price = l.number(QStringLiteral("STK_SATIS"));
    std::optional<Product> product;
    try {
        product = books::Products(engine_.connection()).byId(id);
    } catch (const fb::Error& e) {
        showError(e.message());
        return;
    }
    if (!product || !core::text::sameIgnoringCase(product->barcode, barcode)) {
        // The row is out of date: the product went, or has another barcode now.
        engine_.prompter().message(kNoSuchName);
        try {
            l.reread();
        } catch (const fb::Error& e) {
            showError(e.message());
        }
        Q_EMIT highlightChanged(l.position());
        Q_EMIT focusSearch();
        return;
    }
    if (product->barcode.isEmpty()) {
        engine_.prompter().message(kNoBarcode);
        Q_EMIT focusSearch();
        return;
    }
    engine_.sellPicked(*product, price);
    hide();
}

} // namespace checkout
