/*
 * Reads products for labels and keeps the record of what was printed. The product queries share
 * one select and pass through select(), which binds the values and turns each row into a Product
 * by productOf. A Product carries the id of its latest price history row; recordPrinted stores
 * that id with the label, and changedSinceLabel compares it with the current one. Writes run
 * inside Connection::work.
 */
#include "Catalog.h"

#include "core/Clock.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QLocale>

namespace etiket {

namespace {

// The product with its label details and its latest price history row,
// found through the history's descending index.
const QString kSelect = QStringLiteral(
    "select s.STK_IDN, s.STOK_BARKOD, s.STK_ADI, s.STK_GRUBU, s.STK_SATIS, s.SATISTURU, "
    "       e.PAKETMIKTARI, e.PAKETBIRIMI, e.YERLIURETIM, h.FGID, h.TARIH "
    "from STOK s "
    "left join ETIKETURUN e on e.STK_IDN = s.STK_IDN "
    "left join FIYATGECMISI h on h.FGID = (select first 1 g.FGID from FIYATGECMISI g "
    "    where g.STK_IDN = s.STK_IDN order by g.STK_IDN desc, g.FGID desc) ");

// Names in Turkish order (Ç after C, İ after I, Ş after S ...).
const QString kByName = QStringLiteral("order by s.STK_ADI collate PXW_TURK, s.STK_IDN");

// Turkish rules turn i into İ and ı into I, where plain toUpper would make both I.
QString turkishUpper(const QString& text)
{
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return turkish.toUpper(text);
}

// Reads by position, in the column order of kSelect: a column added or moved there must be
// followed here.
Product productOf(const fb::Statement& st)
{
    Product p;
    p.id = st.value(0).toInt();
    p.barcode = st.value(1).toString().trimmed();
    p.name = st.value(2).toString().trimmed();
    p.group = st.value(3).toString().trimmed();
    p.price = st.value(4).toDouble();
    p.weighed = st.value(5).toString().trimmed() == u"KİLO";
    // A stored package wins; without one it is read from the end of the name, and packageStored
    // tells the two cases apart.
    const Package stored{st.value(6).toDouble(), Package::fromCode(st.value(7).toString())};
    p.packageStored = stored.isSet();
    p.package = p.packageStored ? stored : Package::fromName(p.name);
    p.domestic = st.value(8).toInt() == 1;
    p.historyId = st.value(9).toInt();
    p.priceSince = st.value(10).toDateTime();
    return p;
}

} // namespace

Catalog::Catalog(fb::Connection& connection) : c_(connection) {}

// The where and order parts are SQL text and must come from this code, while anything a user typed
// goes through the bindings. A limit of 0 or less means no limit.
QList<Product> Catalog::select(const QString& where, const QString& order,
                               std::initializer_list<std::pair<QString, fb::Value>> bindings, int limit)
{
    const QString first = limit > 0 ? QStringLiteral("select first %1 ").arg(limit) : QStringLiteral("select ");
    // mid(7) drops the seven characters of "select " from kSelect so that the row limit can stand
    // in front of the columns: a limit of 500 gives "select first 500 s.STK_IDN, ...".
    fb::Statement st(c_, first + kSelect.mid(7) + where + u' ' + order);
    for (const auto& [name, value] : bindings)
        st.bind(name, value);
    st.open();
    QList<Product> out;
    while (st.next())
        out << productOf(st);
    return out;
}

std::optional<Product> Catalog::byBarcode(const QString& barcode)
{
    const QString typed = barcode.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    // If several products share the barcode, the one with the lowest STK_IDN is returned.
    QList<Product> found = select(QStringLiteral("where s.STOK_BARKOD = :b"), QStringLiteral("order by s.STK_IDN"),
                                  {{QStringLiteral("b"), typed}}, 1);
    // The exact text is tried first and the capitals only after it fails, so a code stored in
    // small letters is still found as typed. Digits alone have no capitals and cost no second
    // query.
    if (found.isEmpty() && turkishUpper(typed) != typed)
        found = select(QStringLiteral("where s.STOK_BARKOD = :b"), QStringLiteral("order by s.STK_IDN"),
                       {{QStringLiteral("b"), turkishUpper(typed)}}, 1);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

std::optional<Product> Catalog::byId(qint64 id)
{
    const QList<Product> found = select(QStringLiteral("where s.STK_IDN = :id"), {},
                                        {{QStringLiteral("id"), id}});
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<Product> Catalog::byGroup(const QString& group)
{
    return select(QStringLiteral("where s.STK_GRUBU = :g"), kByName,
                  {{QStringLiteral("g"), group}});
}

QList<Product> Catalog::byName(const QString& text, int limit)
{
    return select(QStringLiteral("where s.STK_ADI containing :t"), kByName,
                  {{QStringLiteral("t"), turkishUpper(text.trimmed())}}, limit);
}

QList<Product> Catalog::changedSinceLabel()
{
    // A label counts only for the history row it was printed with. If the last label was recorded
    // with row 7 and a price change adds row 8, no label matches 8 and the product is listed,
    // until recordPrinted stores a label with 8.
    return select(QStringLiteral("where not exists (select 1 from ETIKETBASKI b "
                                 "where b.STK_IDN = s.STK_IDN and b.FGID = h.FGID)"),
                  kByName, {});
}

QList<Product> Catalog::all()
{
    return select({}, kByName, {});
}

QStringList Catalog::groups()
{
    fb::Statement st(c_, QStringLiteral("select GRUP_ADI from GRUB where GRUP_ADI is not null order by GRUP_ADI collate PXW_TURK"));
    st.open();
    QStringList out;
    while (st.next()) {
        const QString name = st.value(0).toString().trimmed();
        // Trimming can make two stored names equal, so duplicates are dropped here and the first
        // keeps its place in the order.
        if (!name.isEmpty() && !out.contains(name))
            out << name;
    }
    return out;
}

QString Catalog::shopName()
{
    return fb::scalar(c_, QStringLiteral("select first 1 ADI from TBL_TABLO1 order by KODU")).toString().trimmed();
}

void Catalog::savePackage(qint64 productId, const Package& package)
{
    c_.work([&] {
        // Names only the package columns, so an existing row keeps its domestic mark. An unset
        // package writes nulls and does not delete the row, after which productOf reads the
        // package from the name again.
        fb::exec(c_,
                 QStringLiteral("update or insert into ETIKETURUN (STK_IDN, PAKETMIKTARI, PAKETBIRIMI) "
                                "values (:id, :q, :u) matching (STK_IDN)"),
                 {{QStringLiteral("id"), productId},
                  {QStringLiteral("q"), package.isSet() ? fb::Value(package.quantity) : fb::Value()},
                  {QStringLiteral("u"), package.isSet() ? fb::Value(Package::code(package.unit)) : fb::Value()}});
    });
}

void Catalog::saveDomestic(qint64 productId, bool domestic)
{
    c_.work([&] {
        // Leaves the package columns of an existing row as they are.
        fb::exec(c_,
                 QStringLiteral("update or insert into ETIKETURUN (STK_IDN, YERLIURETIM) values (:id, :d) "
                                "matching (STK_IDN)"),
                 {{QStringLiteral("id"), productId}, {QStringLiteral("d"), domestic ? 1 : 0}});
    });
}

void Catalog::recordPrinted(const QList<Printed>& printed, const QString& user)
{
    if (printed.isEmpty())
        return;
    // Taken once, so all labels of a run carry the same time.
    const QDateTime now = core::Clock::now();
    c_.work([&] {
        fb::Statement st(c_, QStringLiteral(
            "insert into ETIKETBASKI (EBID, STK_IDN, FGID, FIYAT, ADET, TARIH, KULLANICI) "
            "values (gen_id(ETIKETBASKI_EBID_GEN, 1), :id, :fgid, :fiyat, :adet, :tarih, :kim)"));
        // One statement serves all products, and each pass binds every parameter anew. Price and
        // history id come from the Product that was drawn and are not read again: a price changed
        // since then still shows up in changedSinceLabel.
        for (const Printed& p : printed) {
            st.bind(QStringLiteral("id"), p.product.id)
                .bind(QStringLiteral("fgid"), p.product.historyId ? fb::Value(p.product.historyId) : fb::Value())
                .bind(QStringLiteral("fiyat"), p.product.price)
                .bind(QStringLiteral("adet"), p.count)
                .bind(QStringLiteral("tarih"), now)
                .bind(QStringLiteral("kim"), user.left(31));
            st.execute();
        }
    });
}

QString Catalog::currentUser()
{
    // Tried in turn: the session's user, then USER, then LOGNAME; the result is empty when none of
    // them is set.
    const QString named = fb::Connection::sessionUser();
    if (!named.isEmpty())
        return named;
    QString own = qEnvironmentVariable("USER");
    if (own.isEmpty())
        own = qEnvironmentVariable("LOGNAME");
    return own;
}

} // namespace etiket
