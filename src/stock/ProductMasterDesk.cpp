/*
 * Holds one product as typed text in entry_ and carries it between the screen and the database.
 * Opening by barcode, stepping and startNew() fill the entry, setField() takes what is typed, and
 * save() or groupLeft() pass it to store(), which writes it, reads it back and offers the next
 * product. storedStock_ is the stock as last read and must change together with entry_, since
 * store() writes the difference between the two. An entry_.id of 0 means there is no stored row,
 * and mode_ decides whether leaving the group field stores.
 */
#include "stock/ProductMasterDesk.h"

#include "books/Products.h"
#include "books/Stock.h"
#include "core/Clock.h"
#include "core/Dataset.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"
#include "ui/Prompter.h"
#include "ui/Windows.h"

namespace stock {

namespace {

// Null becomes an empty text rather than 0. price() turns an empty text back into null, so a
// missing price is not stored as 0 after a load.
QString numberText(const fb::Value& v)
{
    return v.isNull() ? QString() : core::Numbers::instance().general(v.toDouble());
}

// A typed price: null when empty (the column's required check refuses it).
fb::Value price(const QString& text)
{
    return text.trimmed().isEmpty() ? fb::Value() : fb::Value(core::Numbers::instance().read(text));
}

// A digits-only entry: null when empty.
fb::Value whole(const QString& text)
{
    return text.trimmed().isEmpty() ? fb::Value() : fb::Value(double(core::Numbers::readWhole(text)));
}

// Does not trim, unlike price() and whole(): a text of blanks is passed on as it is, and only an
// empty one becomes null.
fb::Value text(const QString& t)
{
    return t.isEmpty() ? fb::Value() : fb::Value(t);
}

} // namespace

// computeStockValue() compares with these exact spellings, so a change here has to be made there
// too.
const QStringList& ProductMasterDesk::kinds()
{
    static const QStringList k{QStringLiteral("ADET"), QStringLiteral("KİLO")};
    return k;
}

const QStringList& ProductMasterDesk::vatRates()
{
    static const QStringList v{u"1"_qs, u"3"_qs, u"5"_qs, u"8"_qs, u"10"_qs, u"12"_qs,
                               u"18"_qs, u"20"_qs, u"23"_qs, u"25"_qs, u"30"_qs, u"0"_qs};
    return v;
}

ProductMasterDesk::ProductMasterDesk(fb::Connection& connection, ui::Prompter& prompter,
                                     QuickKeyAssignment assignQuickKey, QObject* parent)
    : QObject(parent)
    , conn_(connection)
    , prompter_(prompter)
    , assignQuickKey_(std::move(assignQuickKey))
{
}

// Must run before deleteAll(), which asks through the supervisor_ read here. If that read fails,
// mode and entry stay as they were, and the focus still goes to the open command.
void ProductMasterDesk::start()
{
    try {
        supervisor_ = session::SupervisorPassword::read(conn_);
        mode_ = Mode::Browse;
        saveVisible_ = false;
        groupVisible_ = true;
        load(neighbour(true, true));
    } catch (const fb::Error& e) {
        showError(e.message());
    }
    focus(Focus::OpenCommand);
}

// Brings the open lists of other screens up to date with what was stored here. The pointers in
// productLists_ must refer to living datasets when this runs; lists that are not open are skipped.
void ProductMasterDesk::closing()
{
    for (core::Dataset* list : std::as_const(productLists_)) {
        if (!list->isOpen())
            continue;
        try {
            list->reread();
        } catch (const fb::Error& e) {
            // Said once: the other lists would fail the same way. Each keeps
            // the rows it shows and is read again when its screen shows it.
            showError(e.message());
            return;
        }
    }
}

// Does nothing while windows_ is not set; the three commands after it keep to the same rule.
void ProductMasterDesk::stockList()
{
    if (windows_)
        windows_->open(ui::window::StockList);
}

void ProductMasterDesk::productLists()
{
    if (windows_)
        windows_->open(ui::window::ProductLists);
}

void ProductMasterDesk::stocktake()
{
    if (windows_)
        windows_->open(ui::window::Stocktake);
}

void ProductMasterDesk::priceLists()
{
    if (windows_)
        windows_->open(ui::window::PriceLists);
}

int ProductMasterDesk::productCount()
{
    return books::Products(conn_).count();
}

// Has no catch of its own: an fb::Error goes on to the caller, whereas the commands show it
// themselves.
QStringList ProductMasterDesk::groupNames()
{
    fb::Statement st(conn_, QStringLiteral("select GRUP_ADI from GRUB order by GRUBIDN"));
    st.open();
    QStringList names;
    while (st.next())
        names << st.value(0).toString();
    return names;
}

void ProductMasterDesk::focus(Focus where, Field field)
{
    Q_EMIT focusRequested(where, field);
}

void ProductMasterDesk::showError(const QString& text)
{
    prompter_.message(text, QString(), ui::Icon::Error);
}

// Leaves an empty entry when there is no id or the row is gone, and returns whether a row was
// found. The entry is cleared before the read, so a read that throws leaves it empty; step() keeps
// a copy for that reason. mode_ is left to the caller.
bool ProductMasterDesk::load(std::optional<qint64> id)
{
    entry_ = Entry();
    storedStock_ = 0;
    bool found = false;
    if (id) {
        if (const std::optional<books::ProductRecord> r = books::Products(conn_).record(*id)) {
            found = true;
            entry_.id = r->id;
            entry_.barcode = r->barcode.toString();
            entry_.name = r->name.toString();
            entry_.buyPrice = numberText(r->buyPrice);
            entry_.salePrice1 = numberText(r->price1);
            entry_.salePrice2 = numberText(r->price2);
            entry_.kind = r->kind.toString();
            entry_.minStock = numberText(r->minStock);
            entry_.maxStock = numberText(r->maxStock);
            entry_.caseQuantity = numberText(r->caseQuantity);
            entry_.stock = numberText(r->stock);
            storedStock_ = r->stock.toDouble();
            entry_.vat = numberText(r->vat);
            entry_.group = r->group.toString();
            entry_.lastEntry = r->lastEntry.isValid() ? r->lastEntry.date().toString(u"dd.MM.yyyy"_qs) : QString();
        }
    }
    Q_EMIT changed();
    return found;
}

std::optional<qint64> ProductMasterDesk::idByBarcode(const QString& barcode)
{
    return books::Products(conn_).idByBarcode(barcode);
}

// The product after (or before) the shown one in name order, or the first (last) with end.
std::optional<qint64> ProductMasterDesk::neighbour(bool after, bool end)
{
    // The starting point is the name and id in entry_, not a row that must exist, so
    // removeProduct() can ask for the next product after the row has been deleted.
    return books::Products(conn_).neighbour(after, end, entry_.name, entry_.id);
}

// first() and last() pass true for toNone, so an empty table clears the entry. next() and prior()
// pass false, so at either end of the list the shown product stays.
void ProductMasterDesk::first() { step([&] { return neighbour(true, true); }, true); }
void ProductMasterDesk::last() { step([&] { return neighbour(false, true); }, true); }
void ProductMasterDesk::next() { step([&] { return neighbour(true, false); }, false); }
void ProductMasterDesk::prior() { step([&] { return neighbour(false, false); }, false); }

// Typed text is dropped by loading the stored row again. An entry without an id, such as a new
// product, gives way to the first product in name order.
void ProductMasterDesk::discard()
{
    step([&] { return entry_.id ? std::optional<qint64>(entry_.id) : neighbour(true, true); }, true);
}

// target runs inside the try block, so a failed lookup is treated like a failed load: entry_ and
// storedStock_ are put back as a pair and the error is shown. False means an error; finding no
// neighbour counts as success.
bool ProductMasterDesk::step(const std::function<std::optional<qint64>()>& target, bool toNone)
{
    const Entry shown = entry_;
    const double stored = storedStock_;
    try {
        const std::optional<qint64> id = target();
        if (!id && !toNone)
            return true;
        mode_ = Mode::Browse;
        load(id);
    } catch (const fb::Error& e) {
        entry_ = shown;
        storedStock_ = stored;
        Q_EMIT changed();
        showError(e.message());
        return false;
    }
    return true;
}

// Takes the text unchecked; the tests are in fieldLeft() and save(). A new Field value needs its
// own case here, because target starts as null and is written through after the switch.
void ProductMasterDesk::setField(Field field, const QString& text)
{
    QString* target = nullptr;
    switch (field) {
    case Field::Barcode: target = &entry_.barcode; break;
    case Field::Name: target = &entry_.name; break;
    case Field::BuyPrice: target = &entry_.buyPrice; break;
    case Field::SalePrice1: target = &entry_.salePrice1; break;
    case Field::SalePrice2: target = &entry_.salePrice2; break;
    case Field::Kind: target = &entry_.kind; break;
    case Field::MinStock: target = &entry_.minStock; break;
    case Field::MaxStock: target = &entry_.maxStock; break;
    case Field::CaseQuantity: target = &entry_.caseQuantity; break;
    case Field::Stock: target = &entry_.stock; break;
    case Field::Vat: target = &entry_.vat; break;
    case Field::Group: target = &entry_.group; break;
    }
    *target = text;
    // With no product shown the mode stays Browse, so text typed into the empty form is not
    // stored: save() and groupLeft() both return early.
    if (mode_ == Mode::Browse && entry_.id != 0)
        mode_ = Mode::Edit; // an edit of the shown product, stored by "Kaydet" or by leaving "Stok Grubu"
}

// Returns whether the user may move on. An empty required field gets a message and the focus back,
// while an empty VAT rate is filled with 0. Nothing is trimmed here, so a price of blanks passes
// and is left to the column's required check.
bool ProductMasterDesk::fieldLeft(Field field)
{
    auto refuse = [&](const QString& text) {
        prompter_.message(text);
        focus(Focus::Field, field);
        return false;
    };
    switch (field) {
    case Field::Name:
        if (entry_.name.isEmpty())
            return refuse(u"Ürün Adını Bos Gecemezsiniz lütfen ürün adını girin enter tuşuyla ilerleyin"_qs);
        break;
    case Field::BuyPrice:
        if (entry_.buyPrice.isEmpty())
            return refuse(u"Alıs Fiyatını Bos Gecemezsiniz lütfen alış fiyatını girin ve enter tuşuya ilerleyin"_qs);
        break;
    case Field::SalePrice1:
        if (entry_.salePrice1.isEmpty())
            return refuse(u"Satıs Fiyatını  bos gecemezsiniz lütfen satış fiyatını girin enter tuşuyla ilerleyin"_qs);
        break;
    case Field::Kind:
        if (entry_.kind.isEmpty())
            return refuse(u" Teraziyle tartılıp satılan ürnler için kilo diger tüm ürünler için adet seçin değer "
                          u"girmediniz deger girmeniz için tekrar yönlendiriliyorsunuz seçtiniz değerin üzerine tıklayın"_qs);
        break;
    case Field::Vat:
        if (entry_.vat.isEmpty()) {
            entry_.vat = u"0"_qs;
            Q_EMIT changed();
        }
        break;
    case Field::Barcode:
        if (entry_.barcode.isEmpty()) {
            prompter_.message(u"ürün barkodunu bos gecemezsiniz"_qs);
            focus(Focus::Field, Field::Barcode);
            return false;
        }
        break;
    default: break;
    }
    return true;
}

// The fresh entry has id 0, which makes store() insert a row instead of changing one. Mode New
// also lets groupLeft() store it.
void ProductMasterDesk::startNew(const QString& barcode)
{
    entry_ = Entry();
    entry_.barcode = barcode;
    storedStock_ = 0;
    mode_ = Mode::New;
    saveVisible_ = true;
    groupVisible_ = true;
    Q_EMIT changed();
    focus(Focus::Field, Field::Name);
}

// A stored barcode is opened for correction and an unknown one starts a new product, so a second
// product with the same barcode is not begun this way.
void ProductMasterDesk::openByBarcode(const QString& barcode, const QString& storedMessage)
{
    try {
        if (const auto id = idByBarcode(barcode)) {
            prompter_.message(storedMessage);
            // Mode and button are set before load(), which emits changed(), so a screen redrawing
            // on that signal already sees them.
            mode_ = Mode::Edit;
            saveVisible_ = true;
            load(id);
            focus(Focus::Field, Field::Name);
            return;
        }
    } catch (const fb::Error& e) {
        showError(e.message());
        focus(Focus::OpenCommand);
        return;
    }
    startNew(barcode);
}

void ProductMasterDesk::openProduct()
{
    const QString barcode = prompter_.input(u"Barkod Girisi"_qs, u"barkod"_qs);
    if (barcode.isEmpty())
        return focus(Focus::OpenCommand);
    openByBarcode(barcode, u"Bu ürün kayıtlı yanlızca düzeltme yapabilirsiniz aynı barkodla iki farklı ürün girilemez\r"
                           u" düzeltme işleminde sonra kaydet tuşuyla kayıt işlemini bitirin"_qs);
}

// Leaving the group field stores a new or edited product without the save button. In Browse mode
// nothing has been typed, so stepping through the fields writes nothing.
void ProductMasterDesk::groupLeft()
{
    if (mode_ == Mode::Browse)
        return;
    saveVisible_ = false;
    store(false);
}

// Turns away Browse mode only when no product is shown; a shown product that was not edited is
// written again, with today as its last entry.
void ProductMasterDesk::save()
{
    if (mode_ == Mode::Browse && entry_.id == 0)
        return;
    if (entry_.buyPrice.isEmpty()) {
        prompter_.message(u"alış fiyatını bos gecemezsiniz"_qs);
        return focus(Focus::Field, Field::BuyPrice);
    }
    if (entry_.kind.isEmpty()) {
        focus(Focus::Field, Field::Kind);
        prompter_.message(u"satıs TÜRÜNÜ bos gecemezsiniz teraziyle tartılıp\r satılan ürünler için kilo diger tüm "
                          u"ürünler için adet seçin"_qs);
        if (entry_.vat.isEmpty())
            entry_.vat = u"0"_qs;
        Q_EMIT changed();
        return;
    }
    store(true);
}

// Returns true once the row is written, even if reading it back or opening the next product fails.
// False means the write itself failed, and the typed entry stays for another try.
bool ProductMasterDesk::store(bool bySave)
{
    // The rate is normalised before the write so that the field shows what is stored: "018"
    // becomes "18".
    const qint64 vat = core::Numbers::readWhole(entry_.vat);
    entry_.vat = QString::number(vat);
    const QDateTime today(core::Clock::now().date(), QTime(0, 0));
    // A local copy, because insert() sets it inside the unit of work. If that unit fails,
    // entry_.id is still 0 and the next try inserts again instead of changing a row that was not
    // stored.
    qint64 id = entry_.id;
    try {
        conn_.work([&] {
            const bool isNew = id == 0;
            books::ProductRecord r;
            r.id = id;
            r.barcode = text(entry_.barcode);
            r.name = text(entry_.name);
            r.buyPrice = price(entry_.buyPrice);
            r.price1 = price(entry_.salePrice1);
            r.price2 = price(entry_.salePrice2);
            r.kind = text(entry_.kind);
            r.minStock = whole(entry_.minStock);
            r.maxStock = whole(entry_.maxStock);
            r.caseQuantity = whole(entry_.caseQuantity);
            r.stock = whole(entry_.stock); // a new row's first stock
            r.vat = double(vat);
            r.group = text(entry_.group);
            r.lastEntry = today;
            books::Products products(conn_);
            if (isNew)
                id = products.insert(r);
            else
                products.change(r);
            if (!isNew) {
                // The typed stock as a change of what was read: sales since then still count.
                const double typed = whole(entry_.stock).isNull() ? 0.0 : whole(entry_.stock).toDouble();
                // With 10 read and 12 typed, 2 is added; if a till has sold 3 meanwhile, the
                // database goes from 7 to 9 and not to 12. An unchanged figure leaves the stock
                // alone.
                if (typed != storedStock_)
                    books::Stock(conn_).change(id, typed - storedStock_);
            }
        });
    } catch (const fb::Error& e) {
        showError(e.message());
        Q_EMIT changed();
        return false;
    }
    // Stored: from here on the product is the row just written, whatever
    // the reading below meets.
    entry_.id = id;
    // The baseline moves to the typed figure right away. If the read-back fails, a further store
    // would otherwise add the same difference a second time.
    storedStock_ = whole(entry_.stock).toDouble();
    // A warning, not a condition: a selling price of 10 against a buying price of 12 is already
    // stored when the message opens.
    if (price(entry_.salePrice1).toDouble() < price(entry_.buyPrice).toDouble())
        prompter_.message(u"Alış fiyatı satış fiyatından daha yüksek  bilerek girmediyseniz lütfen düzeltin"_qs);
    // Read back as stored; when it cannot be, it stays shown as typed, and
    // the next store changes it.
    if (!step([id] { return std::optional<qint64>(id); }, true)) {
        focus(Focus::OpenCommand);
        return true;
    }

    if (!prompter_.question(u"Yeni Kayıt Girecekmisiniz"_qs, u"DİKKAT"_qs)) {
        groupVisible_ = false;
        // On the other path groupLeft() has already hidden the save button.
        if (bySave)
            saveVisible_ = false;
        Q_EMIT changed();
        focus(Focus::OpenCommand);
        return true;
    }
    const QString barcode = prompter_.input(u"barkod girisi"_qs, u"barkod"_qs);
    if (barcode.isEmpty()) {
        focus(Focus::OpenCommand);
        return true;
    }
    try {
        // This lookup decides only whether the group field is hidden; openByBarcode() looks the
        // barcode up again and chooses between correction and a new product.
        if (idByBarcode(barcode))
            groupVisible_ = false;
    } catch (const fb::Error& e) {
        showError(e.message());
        focus(Focus::OpenCommand);
        return true;
    }
    openByBarcode(barcode, u"BU ÜRÜN ZATEN KAYITLI YANLIZCA DÜZELTME YABABİLİRSİNİZ "_qs);
    return true;
}

// Moves to the next product in name order, or to the one before when the last was deleted. With no
// product left, load() gets no id and shows an empty entry.
void ProductMasterDesk::removeProduct()
{
    if (entry_.id == 0)
        return;
    try {
        conn_.work([&] { books::Products(conn_).remove(entry_.id); });
        mode_ = Mode::Browse;
        const auto after = neighbour(true, false);
        load(after ? after : neighbour(false, false));
    } catch (const fb::Error& e) {
        showError(e.message());
    }
}

void ProductMasterDesk::resetStocks()
{
    prompter_.message(u"program birsüre çevap vermeyecek \rişlemin bittigi size bildirilecek"_qs);
    if (!prompter_.question(u" DİKKATTÜM STOKMEVCUTU SAYILARI SIFIRLANACAK !!!!!!!!!"_qs,
                            u"TÜM STOKMEVCUTU SAYILARI SIFIRLANACAK"_qs))
        return focus(Focus::Close);
    try {
        conn_.work([&] { books::Stock(conn_).resetAll(); });
    } catch (const fb::Error& e) {
        return showError(e.message());
    }
    // Both the shown stock and storedStock_ are out of date after the reset; with the old baseline
    // the next store() would work out its difference from a figure the database no longer holds.
    load(entry_.id ? std::optional<qint64>(entry_.id) : std::nullopt);
    prompter_.message(u"işlem bitti"_qs);
}

// Stops at the first flagged product whose selling price is below its buying price and opens it
// for correction. Negative stocks met up to that point are still zeroed; products after it need
// another run.
void ProductMasterDesk::resetNegativeStocks()
{
    if (!prompter_.question(u" DİKKAT TÜM  EKSİ STOK MEVCUTU SAYILARI SIFIRLANACAK !!!!!!!!!"_qs,
                            u"TÜM STOKMEVCUTU SAYILARI SIFIRLANACAK"_qs))
        return focus(Focus::Close);
    // The products that matter, in name order: read first, then zeroed in one unit, then said.
    QList<qint64> negative;
    std::optional<qint64> stop;
    try {
        for (const books::Products::Flagged& p : books::Products(conn_).flagged()) {
            // The stock is tested before the price, so a product with stock -3, buying price 6 and
            // selling price 5 is zeroed as well as opened.
            if (p.stock < 0)
                negative << p.id;
            if (p.price1 < p.buyPrice) {
                stop = p.id;
                break;
            }
        }
        conn_.work([&] {
            books::Stock stock(conn_);
            for (qint64 id : std::as_const(negative))
                stock.resetNegative(id);
        });
    } catch (const fb::Error& e) {
        return showError(e.message());
    }
    if (stop) {
        prompter_.message(u"Alış fiyatı satış fiyatından daha yüksek düzeltin"_qs);
        mode_ = Mode::Edit;
        saveVisible_ = true;
        load(stop);
        return focus(Focus::Field, Field::BuyPrice);
    }
    load(entry_.id ? std::optional<qint64>(entry_.id) : std::nullopt);
}

// Weighed stock is held in grams and priced by the kilogram: 1500 at a buying price of 40 adds 60,
// while 3 pieces at 40 add 120. Any other kind adds nothing. After an error the previous total
// stays.
void ProductMasterDesk::computeStockValue()
{
    double sum = 0;
    try {
        for (const books::Products::OnHand& p : books::Products(conn_).onHand()) {
            const double quantity = p.kind == u"KİLO" ? p.stock / 1000 : p.kind == u"ADET" ? p.stock : 0;
            sum += p.buyPrice * quantity;
        }
    } catch (const fb::Error& e) {
        return showError(e.message());
    }
    stockValue_ = core::Numbers::instance().upToTwo(sum);
    Q_EMIT changed();
    focus(Focus::OpenCommand);
}

// Goes ahead only when supervisor_.ask() agrees. If the removal fails, the shown product stays;
// otherwise the entry is left empty in Browse mode, so typing stores nothing until a product is
// opened.
void ProductMasterDesk::deleteAll()
{
    if (!supervisor_.ask(prompter_))
        return;
    try {
        conn_.work([&] { books::Products(conn_).removeAll(); });
    } catch (const fb::Error& e) {
        return showError(e.message());
    }
    mode_ = Mode::Browse;
    load(std::nullopt);
}

// The callback given to the constructor may be empty, and the command then does nothing. A key of
// 0 sends the focus to the open command, any other back to the quick key command.
void ProductMasterDesk::quickKey()
{
    if (!assignQuickKey_)
        return;
    const int key = assignQuickKey_();
    focus(key == 0 ? Focus::OpenCommand : Focus::QuickKeyCommand);
}

} // namespace stock
