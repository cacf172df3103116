/*
 * Looks up, lists and writes the products in STOK. The frequent lookups use statements the
 * connection keeps prepared, bind their values and pass them to readProduct() or firstKey(), which
 * open, read one row and close again. Reads come in two shapes: Product with plain values, and
 * ProductRecord, which keeps most columns as database values so that null survives a round trip
 * through change(). Text is cut to its width before insert() and change() write it.
 */
#include "books/Products.h"

#include "core/NameSearch.h"
#include "core/Text.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

using namespace Qt::StringLiterals;

namespace books {

namespace {

// readProduct() reads these columns by position, so a change of order here must be made there too.
// Each lookup appends its own where clause.
const QString kColumns = u"select first 1 STK_IDN, STOK_BARKOD, STK_ADI, STK_GRUBU, SATISTURU, KDV, STK_ALIS, "
                         u"STK_SATIS, STKSATIS2, STOK_MEVCUTU, STOK_NUM from STOK "_s;

// The product the statement (bound, not yet opened) finds.
std::optional<Product> readProduct(fb::Statement& st)
{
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
    // Closed before returning, since the statement belongs to the connection and the next lookup
    // binds and opens it again.
    st.close();
    return p;
}

// Gives none both when no row is found and when the row's key is null.
std::optional<qint64> firstKey(fb::Statement& st)
{
    st.open();
    std::optional<qint64> id;
    if (st.next() && !st.value(0).isNull())
        id = st.value(0).toInt();
    st.close();
    return id;
}

} // namespace

std::optional<Product> Products::byBarcode(const QString& code)
{
    // A code that is empty, too long or not writable in the code page gives none without a query.
    if (code.isEmpty() || code.size() > kBarcodeWidth || !core::text::fitsCodePage(code))
        return std::nullopt;
    fb::Statement& st = conn_.statement(kColumns + u"where STOK_BARKOD = :b"_s);
    st.bind(u"b"_s, code);
    return readProduct(st);
}

std::optional<Product> Products::byId(qint64 id)
{
    fb::Statement& st = conn_.statement(kColumns + u"where STK_IDN = :id"_s);
    st.bind(u"id"_s, id);
    return readProduct(st);
}

// Tries the exact barcode first, and searches without regard to case only when that fails. A code
// of digits alone is the same in upper and lower case, so it stops after the exact lookup; "ab12"
// goes on to the search, whose key is then read through byId().
std::optional<Product> Products::byBarcodeAnyCase(const QString& code)
{
    if (auto exact = byBarcode(code))
        return exact;
    if (code.toUpper() == code.toLower() || !core::text::fitsCodePage(code))
        return std::nullopt; // no letter to fold: the exact lookup said all
    const core::NameSearch barcodes(conn_, {u"STOK"_s, u"STK_IDN"_s, u"STOK_BARKOD"_s, kBarcodeWidth});
    const std::optional<qint64> id = barcodes.first(core::NameMatch::EqualAnyCase, code);
    return id ? byId(*id) : std::nullopt;
}

// Unlike byBarcode(), an empty barcode is looked up here as it stands; only one that is too long
// is turned away before the query.
std::optional<qint64> Products::idByBarcode(const QString& barcode)
{
    if (barcode.size() > kBarcodeWidth)
        return std::nullopt;
    fb::Statement& st = conn_.statement(u"select first 1 STK_IDN from STOK where STOK_BARKOD = :b"_s);
    st.bind(u"b"_s, barcode);
    return firstKey(st);
}

// The order by name and then key makes the choice repeatable when several barcodes share the
// prefix. An empty prefix matches every barcode that isn't null, giving the first such product by
// name.
std::optional<qint64> Products::firstByBarcodePrefix(const QString& text)
{
    fb::Statement& st = conn_.statement(
        u"select first 1 STK_IDN from STOK where STOK_BARKOD starting with :t order by STK_ADI, STK_IDN"_s);
    st.bind(u"t"_s, text);
    return firstKey(st);
}

std::optional<ProductRecord> Products::record(qint64 id)
{
    fb::Statement& st = conn_.statement(
        u"select STK_IDN, STOK_BARKOD, STK_ADI, STK_ALIS, STK_SATIS, STKSATIS2, SATISTURU, MINSTOK, MAXSTOK, "
        u"KOLIDEADGR, STOK_MEVCUTU, KDV, STK_GRUBU, SONGIRISTAR from STOK where STK_IDN = :id"_s);
    st.bind(u"id"_s, id);
    st.open();
    std::optional<ProductRecord> r;
    if (st.next()) {
        r.emplace();
        r->id = st.value(0).toInt();
        r->barcode = st.value(1);
        r->name = st.value(2);
        r->buyPrice = st.value(3);
        r->price1 = st.value(4);
        r->price2 = st.value(5);
        r->kind = st.value(6);
        r->minStock = st.value(7);
        r->maxStock = st.value(8);
        r->caseQuantity = st.value(9);
        r->stock = st.value(10);
        r->vat = st.value(11).toDouble();
        r->group = st.value(12);
        // A null date becomes an invalid QDateTime.
        r->lastEntry = st.value(13).isNull() ? QDateTime() : st.value(13).toDateTime();
    }
    st.close();
    return r;
}

int Products::count()
{
    return int(fb::scalar(conn_, u"select count(*) from STOK"_s).toInt());
}

// Steps through the products in order of name, then key, so products of the same name are each
// visited once. With (ELMA, 5), (ELMA, 9) and (SUT, 2), going forward from key 5 gives 9, then 2,
// then none; going back from 9 gives 5. With `end` set or no product shown (id 0), `after` chooses
// the first product of the order and its absence the last.
std::optional<qint64> Products::neighbour(bool after, bool end, const QString& name, qint64 id)
{
    QString sql;
    if (end || id == 0)
        sql = after ? u"select first 1 STK_IDN from STOK order by STK_ADI, STK_IDN"_s
                    : u"select first 1 STK_IDN from STOK order by STK_ADI desc, STK_IDN desc"_s;
    // The first condition bounds the walk of the name index at the shown name;
    // "+ 0" keeps the key index out of it (a bitmap of half the table).
    else if (after)
        sql = u"select first 1 STK_IDN from STOK where STK_ADI >= :n and (STK_ADI > :n or STK_IDN + 0 > :id) "
              u"order by STK_ADI, STK_IDN"_s;
    else
        sql = u"select first 1 STK_IDN from STOK where STK_ADI <= :n and (STK_ADI < :n or STK_IDN + 0 < :id) "
              u"order by STK_ADI desc, STK_IDN desc"_s;
    fb::Statement& st = conn_.statement(sql); // prepared once for the connection
    // The two statements for the ends have no parameters, so nothing is bound for them.
    if (!(end || id == 0))
        st.bind(u"n"_s, name).bind(u"id"_s, id);
    return firstKey(st);
}

qint64 Products::insert(const ProductRecord& r)
{
    // The key is drawn before the insert so it can be returned without reading the row back; r.id
    // is ignored. A generator isn't rolled back, so a failed insert leaves a gap in the keys.
    const qint64 id = conn_.nextValue(u"STOK_STK_IDN_GEN"_s);
    fb::Statement st(conn_, u"insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, STK_ALIS, STK_SATIS, STKSATIS2, "
                            u"SATISTURU, MINSTOK, MAXSTOK, KOLIDEADGR, STOK_MEVCUTU, KDV, STK_GRUBU, SONGIRISTAR) "
                            u"values (:id, :b, :n, :buy, :s1, :s2, :k, :min, :max, :case, :stock, :vat, :g, :d)"_s);
    // Null stays null instead of turning into an empty text.
    const auto cut = [](const fb::Value& v, int width) {
        return v.isNull() ? v : fb::Value(core::text::cut(v.toString(), width));
    };
    st.bind(u"id"_s, id)
        .bind(u"b"_s, cut(r.barcode, kBarcodeWidth))
        .bind(u"n"_s, cut(r.name, kNameWidth))
        .bind(u"buy"_s, r.buyPrice)
        .bind(u"s1"_s, r.price1)
        .bind(u"s2"_s, r.price2)
        .bind(u"k"_s, cut(r.kind, 22))
        .bind(u"min"_s, r.minStock)
        .bind(u"max"_s, r.maxStock)
        .bind(u"case"_s, r.caseQuantity)
        .bind(u"stock"_s, r.stock)
        .bind(u"vat"_s, r.vat)
        .bind(u"g"_s, cut(r.group, 22))
        .bind(u"d"_s, r.lastEntry);
    st.execute();
    return id;
}

// Writes every field of the record except the stock: r.stock is ignored, so stock changes made
// while the record was being edited aren't overwritten. The fields are all replaced, so the caller
// must pass a complete record, not just the changed ones.
void Products::change(const ProductRecord& r)
{
    fb::Statement st(conn_, u"update STOK set STOK_BARKOD = :b, STK_ADI = :n, STK_ALIS = :buy, STK_SATIS = :s1, "
                            u"STKSATIS2 = :s2, SATISTURU = :k, MINSTOK = :min, MAXSTOK = :max, KOLIDEADGR = :case, "
                            u"KDV = :vat, STK_GRUBU = :g, SONGIRISTAR = :d where STK_IDN = :id"_s);
    const auto cut = [](const fb::Value& v, int width) {
        return v.isNull() ? v : fb::Value(core::text::cut(v.toString(), width));
    };
    st.bind(u"id"_s, r.id)
        .bind(u"b"_s, cut(r.barcode, kBarcodeWidth))
        .bind(u"n"_s, cut(r.name, kNameWidth))
        .bind(u"buy"_s, r.buyPrice)
        .bind(u"s1"_s, r.price1)
        .bind(u"s2"_s, r.price2)
        .bind(u"k"_s, cut(r.kind, 22))
        .bind(u"min"_s, r.minStock)
        .bind(u"max"_s, r.maxStock)
        .bind(u"case"_s, r.caseQuantity)
        .bind(u"vat"_s, r.vat)
        .bind(u"g"_s, cut(r.group, 22))
        .bind(u"d"_s, r.lastEntry);
    st.execute();
}

// Touches only the buying price, first selling price, VAT, case quantity and last entry; the
// second selling price, the names and the stock stay as they are.
void Products::changePrices(const Prices& p)
{
    conn_.statement(u"update STOK set STK_ALIS = :buy, STK_SATIS = :s1, KDV = :vat, KOLIDEADGR = :case, "
                    u"SONGIRISTAR = :d where STK_IDN = :id"_s)
        .bind(u"id"_s, p.id)
        .bind(u"buy"_s, p.buyPrice)
        .bind(u"s1"_s, p.price1)
        .bind(u"vat"_s, p.vat)
        .bind(u"case"_s, p.caseQuantity)
        .bind(u"d"_s, p.lastEntry)
        .execute();
}

void Products::remove(qint64 id)
{
    fb::exec(conn_, u"delete from STOK where STK_IDN = :id"_s, {{u"id"_s, id}});
}

int Products::removeAll()
{
    return fb::exec(conn_, u"delete from STOK"_s);
}

QList<Products::Flagged> Products::flagged()
{
    // Bought at 10 and sold at 9.50 is listed, sold at 10 is not. A null on either side of a
    // comparison doesn't satisfy it, so a product without a buying price is listed only for
    // negative stock.
    fb::Statement st(conn_, u"select STK_IDN, STOK_MEVCUTU, STK_ALIS, STK_SATIS from STOK "
                            u"where STOK_MEVCUTU < 0 or STK_SATIS < STK_ALIS order by STK_ADI, STK_IDN"_s);
    st.open();
    QList<Flagged> out;
    while (st.next())
        out << Flagged{st.value(0).toInt(), st.value(1).toDouble(), st.value(2).toDouble(), st.value(3).toDouble()};
    st.close();
    return out;
}

QList<Products::OnHand> Products::onHand()
{
    // Zero, negative and null stock are left out, so a negative stock can't lower a total made
    // from these rows. The rows come in no set order.
    fb::Statement st(conn_, u"select SATISTURU, STK_ALIS, STOK_MEVCUTU from STOK where STOK_MEVCUTU > 0"_s);
    st.open();
    QList<OnHand> out;
    while (st.next())
        out << OnHand{st.value(0).toString(), st.value(1).toDouble(), st.value(2).toDouble()};
    st.close();
    return out;
}

} // namespace books
