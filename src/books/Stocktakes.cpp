/*
 * Keeps stocktakes in SAYIM, their tills in SAYIMKASA, their scans in SAYIMSATIR and the resulting
 * corrections in SAYIMFARK. begin opens a count; for a scan, admit first decides whether the till
 * may still count, then recordScan stores the row without testing that again. Counted quantities
 * are worked out from the scan rows when asked for, so there is no running total to keep in step.
 * finish closes the count and shuts its tills. STOK is only read here: recordAdjustment logs a
 * correction but does not apply it.
 */
#include "books/Stocktakes.h"

#include "core/Numbers.h"
#include "core/Text.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

using namespace Qt::StringLiterals;

namespace books {

namespace {

// stocktakeOf reads these columns by position, so a change of order here must be made there too.
// latest() spells out the same list, because its row limit has to stand right after select. The
// space at the end lets a where clause follow.
const QString kStocktakeColumns =
    u"select SAYIMID, ADI, GRUP, DURUM, ACILIS, ACAN, KAPANIS, KAPATAN, SIFIRLANDI, KASALAR from SAYIM "_s;

Stocktake stocktakeOf(const fb::Statement& st)
{
    Stocktake s;
    s.id = st.value(0).toInt();
    s.name = st.value(1).toString();
    s.group = st.value(2).toString();
    const QString state = st.value(3).toString();
    // An empty state reads as kOpen; the test also keeps at(0) from being called on an empty text.
    s.state = state.isEmpty() ? Stocktake::kOpen : char(state.at(0).toLatin1());
    s.opened = st.value(4).toDateTime();
    s.openedBy = st.value(5).toString();
    s.finished = st.value(6).toDateTime();
    s.finishedBy = st.value(7).toString();
    s.zeroed = st.value(8).toInt() == 1;
    s.tills = int(st.value(9).toInt());
    return s;
}

// Opens, reads and closes the statement, so its parameters must be bound before the call.
QList<Stocktake> stocktakes(fb::Statement& st)
{
    QList<Stocktake> out;
    st.open();
    while (st.next())
        out << stocktakeOf(st);
    st.close();
    return out;
}

// The group condition on STOK p: every product, or one group's.
QString inGroup(const QString& group)
{
    // The text starts with "and", so it must follow a condition; uncountedCount writes 1 = 1 for
    // that. When a group is given the caller must also bind :g, and when none is given it must
    // not, as the parameter is then absent.
    return group.isEmpty() ? QString() : u" and p.STK_GRUBU = :g"_s;
}

QString cut(const QString& text, int width)
{
    return core::text::cut(text, width);
}

} // namespace

std::optional<Stocktake> Stocktakes::byId(qint64 id)
{
    fb::Statement& st = conn_.statement(kStocktakeColumns + u"where SAYIMID = :id"_s);
    st.bind(u"id"_s, id);
    const QList<Stocktake> found = stocktakes(st);
    return found.isEmpty() ? std::nullopt : std::optional<Stocktake>(found.first());
}

std::optional<Stocktake> Stocktakes::openNamed(const QString& name)
{
    // Names are compared trimmed and in upper case, so " depo " finds "Depo". Of several matches
    // the oldest key wins, as open() sorts by SAYIMID.
    const QString wanted = core::text::upper(name.trimmed());
    for (const Stocktake& s : open())
        if (core::text::upper(s.name.trimmed()) == wanted)
            return s;
    return std::nullopt;
}

QList<Stocktake> Stocktakes::open()
{
    fb::Statement& st = conn_.statement(kStocktakeColumns + u"where DURUM = 'A' order by SAYIMID"_s);
    return stocktakes(st);
}

QList<Stocktake> Stocktakes::latest(int limit)
{
    // The limit is written into the text, and 0 or a negative one gives one row. The highest keys
    // come first.
    fb::Statement st(conn_, u"select first %1 SAYIMID, ADI, GRUP, DURUM, ACILIS, ACAN, KAPANIS, KAPATAN, "
                            u"SIFIRLANDI, KASALAR from SAYIM order by SAYIMID desc"_s.arg(qMax(1, limit)));
    return stocktakes(st);
}

qint64 Stocktakes::begin(const QString& name, const QString& group, const QString& user, const QDateTime& time)
{
    // The key is drawn before the insert, so it can be stored and returned without reading the row
    // back.
    const qint64 id = conn_.nextValue(u"SAYIM_SAYIMID_GEN"_s);
    // A count of all products is stored with an empty GRUP. KASALAR starts at 0 because admit adds
    // each till at its first scan.
    fb::exec(conn_,
             u"insert into SAYIM (SAYIMID, ADI, GRUP, DURUM, ACILIS, ACAN, SIFIRLANDI, KASALAR) "
             u"values (:id, :n, :g, 'A', :t, :u, 0, 0)"_s,
             {{u"id"_s, id},
              {u"n"_s, cut(name.trimmed(), kNameWidth)},
              {u"g"_s, group.isEmpty() ? fb::Value() : fb::Value(cut(group, 22))},
              {u"t"_s, time},
              {u"u"_s, cut(user, 31)}});
    return id;
}

bool Stocktakes::admit(qint64 stocktake, const QString& till, const QDateTime& time)
{
    const QString name = cut(till, 40);
    // A till that has already joined updates just its own row, so tills scanning at once do not
    // wait for each other on the SAYIM row. Once finish has set ACIK to 0 this matches nothing,
    // and the join below fails as well, so the scan is refused. With two tills KASALAR reaches 2;
    // a further scan by the first raises its OKUTMA to 2 and leaves KASALAR alone.
    fb::Statement& own = conn_.statement(u"update SAYIMKASA set OKUTMA = OKUTMA + 1, SONOKUTMA = :t "
                                         u"where SAYIMID = :c and TERMINAL = :k and ACIK = 1"_s);
    own.bind(u"t"_s, time).bind(u"c"_s, stocktake).bind(u"k"_s, name);
    if (own.execute() > 0)
        return true;
    // The till's first scan: it joins the count while the count is open.
    fb::Statement& join = conn_.statement(
        u"update SAYIM set KASALAR = coalesce(KASALAR, 0) + 1 where SAYIMID = :c and DURUM = 'A'"_s);
    // Updating the SAYIM row, not just reading its state, holds it until the transaction ends.
    // Inside one unit, a finish on another connection therefore cannot close the count between
    // this test and the insert below.
    join.bind(u"c"_s, stocktake);
    if (join.execute() == 0)
        return false;
    // A row of this till shut by a closing cannot be here: the count is open.
    fb::exec(conn_, u"insert into SAYIMKASA (SAYIMID, TERMINAL, ACIK, OKUTMA, SONOKUTMA) values (:c, :k, 1, 1, :t)"_s,
             {{u"c"_s, stocktake}, {u"k"_s, name}, {u"t"_s, time}});
    return true;
}

double Stocktakes::recordScan(const Scan& s)
{
    // The stock at the scan is read by the insert itself, so it is what the database holds at that
    // moment and not a figure the till read earlier. For an unknown barcode :p is NULL, the inner
    // select finds no product and STOKANINDA stays empty; unknown() later lists such rows.
    fb::Statement& st = conn_.statement(
        u"insert into SAYIMSATIR (SSID, SAYIMID, STK_IDN, BARKOD, MIKTAR, STOKANINDA, TARIH, KULLANICI, TERMINAL) "
        u"values (gen_id(SAYIMSATIR_SSID_GEN, 1), :c, :p, :b, :q, "
        u"(select STOK_MEVCUTU from STOK where STK_IDN = :p), :t, :u, :k) returning STOKANINDA"_s);
    st.bind(u"c"_s, s.stocktake)
        .bind(u"p"_s, s.productId > 0 ? fb::Value(s.productId) : fb::Value())
        .bind(u"b"_s, cut(s.barcode, 22))
        .bind(u"q"_s, s.quantity)
        .bind(u"t"_s, s.time)
        .bind(u"u"_s, cut(s.user, 31))
        .bind(u"k"_s, cut(s.till, 40));
    st.execute();
    return st.value(0).toDouble();
}

double Stocktakes::countedOf(qint64 stocktake, qint64 productId)
{
    // Adds up the product's scans from every till of this count: scans of 12 and 5 give 17.
    fb::Statement& st =
        conn_.statement(u"select sum(MIKTAR) from SAYIMSATIR where SAYIMID = :c and STK_IDN = :p"_s);
    st.bind(u"c"_s, stocktake).bind(u"p"_s, productId);
    st.open();
    const double sum = st.next() ? st.value(0).toDouble() : 0;
    st.close();
    return sum;
}

std::optional<QString> Stocktakes::otherCountOf(qint64 productId, qint64 stocktake)
{
    // Looks for another open count that already holds a scan of this product; finished counts do
    // not matter. If several do, which name comes back is not fixed, as the select has no order.
    fb::Statement& st = conn_.statement(
        u"select first 1 c.ADI from SAYIM c where c.DURUM = 'A' and c.SAYIMID <> :c and exists "
        u"(select 1 from SAYIMSATIR s where s.SAYIMID = c.SAYIMID and s.STK_IDN = :p)"_s);
    st.bind(u"c"_s, stocktake).bind(u"p"_s, productId);
    st.open();
    std::optional<QString> name;
    if (st.next())
        name = st.value(0).toString();
    st.close();
    return name;
}

// Rows without a product are left out here and belong to unknown(). The join to STOK also drops a
// product deleted since it was scanned.
QList<CountedProduct> Stocktakes::counted(qint64 stocktake)
{
    // Each product's sum and its first scan (the lowest key), that scan's stock beside it.
    fb::Statement st(conn_,
                     u"select a.STK_IDN, p.STOK_BARKOD, p.STK_ADI, p.SATISTURU, a.Q, f.STOKANINDA, p.STOK_MEVCUTU, "
                     u"p.STK_ALIS, a.N from (select STK_IDN, sum(MIKTAR) as Q, min(SSID) as F, count(*) as N "
                     u"from SAYIMSATIR where SAYIMID = :c and STK_IDN is not null group by STK_IDN) a "
                     u"join SAYIMSATIR f on f.SSID = a.F join STOK p on p.STK_IDN = a.STK_IDN "
                     u"order by p.STK_ADI, p.STK_IDN"_s);
    st.bind(u"c"_s, stocktake);
    st.open();
    QList<CountedProduct> out;
    while (st.next()) {
        CountedProduct c;
        c.productId = st.value(0).toInt();
        c.barcode = st.value(1).toString();
        c.name = st.value(2).toString();
        c.kind = st.value(3).toString();
        c.counted = st.value(4).toDouble();
        // The stock beside the first scan, not the last. Scans of 3 at stock 20 and then 4 at
        // stock 18 give counted 7 and stockAtScan 20.
        c.stockAtScan = st.value(5).toDouble();
        c.stockNow = st.value(6).toDouble();
        c.buyPrice = st.value(7).toDouble();
        c.scans = int(st.value(8).toInt());
        out << c;
    }
    st.close();
    return out;
}

QList<UncountedProduct> Stocktakes::uncounted(qint64 stocktake, const QString& group, int limit)
{
    // One scan is enough to make a product counted, even with quantity 0. The number and the fixed
    // group clause go into the text; the group's name itself is bound.
    fb::Statement st(conn_, u"select first %1 p.STK_IDN, p.STOK_BARKOD, p.STK_ADI, p.SATISTURU, p.STOK_MEVCUTU "
                            u"from STOK p where not exists (select 1 from SAYIMSATIR s where s.SAYIMID = :c "
                            u"and s.STK_IDN = p.STK_IDN)%2 order by p.STK_ADI, p.STK_IDN"_s
                                .arg(qMax(1, limit))
                                .arg(inGroup(group)));
    st.bind(u"c"_s, stocktake);
    if (!group.isEmpty())
        st.bind(u"g"_s, group);
    st.open();
    QList<UncountedProduct> out;
    while (st.next())
        out << UncountedProduct{st.value(0).toInt(), st.value(1).toString(), st.value(2).toString(),
                                st.value(3).toString(), st.value(4).toDouble()};
    st.close();
    return out;
}

int Stocktakes::uncountedCount(qint64 stocktake, const QString& group)
{
    // The scope's products less those counted: two counts, no walk of the products.
    fb::Statement all(conn_, u"select count(*) from STOK p where 1 = 1"_s + inGroup(group));
    if (!group.isEmpty())
        all.bind(u"g"_s, group);
    all.open();
    const qint64 products = all.next() ? all.value(0).toInt() : 0;
    all.close();
    // The join keeps to products that still exist and, through inGroup, to the same group as the
    // first count; otherwise the difference would come out too low. With 50 products in the group,
    // 12 of them scanned and 3 scanned from other groups, the result is 38.
    fb::Statement done(conn_, u"select count(distinct s.STK_IDN) from SAYIMSATIR s join STOK p on "
                              u"p.STK_IDN = s.STK_IDN where s.SAYIMID = :c"_s + inGroup(group));
    done.bind(u"c"_s, stocktake);
    if (!group.isEmpty())
        done.bind(u"g"_s, group);
    done.open();
    const qint64 counted = done.next() ? done.value(0).toInt() : 0;
    done.close();
    return int(products - counted);
}

QList<UnknownBarcode> Stocktakes::unknown(qint64 stocktake)
{
    // Scans without a product are gathered by barcode. Order by 4 means max(TARIH), so the barcode
    // scanned last comes first.
    fb::Statement st(conn_, u"select BARKOD, sum(MIKTAR), count(*), max(TARIH), max(TERMINAL) from SAYIMSATIR "
                            u"where SAYIMID = :c and STK_IDN is null group by BARKOD order by 4 desc"_s);
    st.bind(u"c"_s, stocktake);
    st.open();
    QList<UnknownBarcode> out;
    while (st.next())
        out << UnknownBarcode{st.value(0).toString(), st.value(1).toDouble(), int(st.value(2).toInt()),
                              st.value(3).toDateTime(), st.value(4).toString()};
    st.close();
    return out;
}

bool Stocktakes::finish(qint64 stocktake, char state, bool zeroed, const QString& user, const QDateTime& time)
{
    // The condition on DURUM lets a count be closed once: of two tills finishing it, the second
    // changes no row and gets false, and the first one's time, user and state stay as written.
    const int changed = fb::exec(conn_,
                                 u"update SAYIM set DURUM = :s, KAPANIS = :t, KAPATAN = :u, SIFIRLANDI = :z "
                                 u"where SAYIMID = :c and DURUM = 'A'"_s,
                                 {{u"s"_s, QString(QLatin1Char(state))},
                                  {u"t"_s, time},
                                  {u"u"_s, cut(user, 31)},
                                  {u"z"_s, zeroed ? 1 : 0},
                                  {u"c"_s, stocktake}});
    if (changed == 0)
        return false;
    // Shuts the very rows that admit updates, so a till that had joined cannot add another scan to
    // the closed count.
    fb::exec(conn_, u"update SAYIMKASA set ACIK = 0 where SAYIMID = :c"_s, {{u"c"_s, stocktake}});
    return true;
}

QList<CountedProduct> Stocktakes::neverCounted(qint64 stocktake, const QString& group)
{
    // Lists products whose stock is not 0 and that have no scan in this count. An empty stock
    // needs its own test, since NULL <> 0 is not true in SQL. A product scanned in another open
    // count is left out too, as its stock is being settled there.
    fb::Statement st(conn_,
                     u"select p.STK_IDN, p.STOK_BARKOD, p.STK_ADI, p.SATISTURU, p.STOK_MEVCUTU, p.STK_ALIS from STOK p "
                     u"where (p.STOK_MEVCUTU is null or p.STOK_MEVCUTU <> 0)%1 "
                     u"and not exists (select 1 from SAYIMSATIR s where s.SAYIMID = :c and s.STK_IDN = p.STK_IDN) "
                     u"and not exists (select 1 from SAYIM o where o.DURUM = 'A' and o.SAYIMID <> :c and exists "
                     u"(select 1 from SAYIMSATIR s where s.SAYIMID = o.SAYIMID and s.STK_IDN = p.STK_IDN)) "
                     u"order by p.STK_ADI, p.STK_IDN"_s.arg(inGroup(group)));
    st.bind(u"c"_s, stocktake);
    if (!group.isEmpty())
        st.bind(u"g"_s, group);
    st.open();
    QList<CountedProduct> out;
    while (st.next()) {
        CountedProduct c;
        c.productId = st.value(0).toInt();
        c.barcode = st.value(1).toString();
        c.name = st.value(2).toString();
        c.kind = st.value(3).toString();
        c.stockNow = st.value(4).toDouble();
        // There is no scan to take a stock from, so the present one stands in and the two figures
        // agree. counted and scans keep their defaults.
        c.stockAtScan = c.stockNow;
        c.buyPrice = st.value(5).toDouble();
        out << c;
    }
    st.close();
    return out;
}

void Stocktakes::recordAdjustment(const Adjustment& a)
{
    // Barcode, name, kind and buying price are copied into the row, so adjustments() needs no join
    // to STOK and still shows them as they were after the product is renamed or deleted. Only the
    // value is rounded as money; the quantities are stored as given.
    conn_.statement(u"insert into SAYIMFARK (SFID, SAYIMID, STK_IDN, BARKOD, ADI, SATISTURU, ONCEKI, SAYILAN, "
                    u"SAYIMDAKI, FARK, SONRAKI, ALIS, DEGER, TARIH, KULLANICI) values (gen_id(SAYIMFARK_SFID_GEN, 1), "
                    u":c, :p, :b, :n, :k, :before, :counted, :atscan, :diff, :after, :buy, :value, :t, :u)"_s)
        .bind(u"c"_s, a.stocktake)
        .bind(u"p"_s, a.productId)
        .bind(u"b"_s, cut(a.barcode, 22))
        .bind(u"n"_s, cut(a.name, 32))
        .bind(u"k"_s, cut(a.kind, 22))
        .bind(u"before"_s, a.before)
        .bind(u"counted"_s, a.counted)
        .bind(u"atscan"_s, a.atScan)
        .bind(u"diff"_s, a.difference)
        .bind(u"after"_s, a.after)
        .bind(u"buy"_s, a.buyPrice)
        .bind(u"value"_s, core::Numbers::roundMoney(a.value))
        .bind(u"t"_s, a.time)
        .bind(u"u"_s, cut(a.user, 31))
        .execute();
}

QList<Adjustment> Stocktakes::adjustments(qint64 stocktake)
{
    // The reads below go by position in this list. SAYIMID is not selected, as the parameter
    // already holds it. Rows with the same name follow in key order.
    fb::Statement st(conn_, u"select STK_IDN, BARKOD, ADI, SATISTURU, ONCEKI, SAYILAN, SAYIMDAKI, FARK, SONRAKI, "
                            u"ALIS, DEGER, TARIH, KULLANICI from SAYIMFARK where SAYIMID = :c order by ADI, SFID"_s);
    st.bind(u"c"_s, stocktake);
    st.open();
    QList<Adjustment> out;
    while (st.next()) {
        Adjustment a;
        a.stocktake = stocktake;
        a.productId = st.value(0).toInt();
        a.barcode = st.value(1).toString();
        a.name = st.value(2).toString();
        a.kind = st.value(3).toString();
        a.before = st.value(4).toDouble();
        a.counted = st.value(5).toDouble();
        a.atScan = st.value(6).toDouble();
        a.difference = st.value(7).toDouble();
        a.after = st.value(8).toDouble();
        a.buyPrice = st.value(9).toDouble();
        a.value = st.value(10).toDouble();
        a.time = st.value(11).toDateTime();
        a.user = st.value(12).toString();
        out << a;
    }
    st.close();
    return out;
}

} // namespace books
