/*
 * Keeps the till's running balances in KASA and the list of cash movements in KASASETAY. Changes
 * to KASA rest on latest(), which locks the row with the highest KASID: append() expects its
 * caller to have called it, while the other writers of balances call it themselves, directly or
 * through latestToChange(). They then update that row in place, or insert a successor in
 * carryForward(). The lock lasts as long as the transaction, so lock and change must share one
 * unit of work. current() reads without a lock, and the KASASETAY methods leave the balances
 * alone.
 */
#include "books/CashBook.h"
#include "books/Money.h"

#include "core/Clock.h"
#include "core/Text.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"

using namespace Qt::StringLiterals;

namespace books {

namespace {

// KASID and the ten balances, in the order the selects here read them.
CashBalances balancesOf(const fb::Statement& st)
{
    // Values are taken by position, so latest() and current() must select the same columns in the
    // same order: a column added in the middle of one select would shift every balance after it.
    CashBalances b;
    b.id = st.value(0).toInt();
    b.cash = st.value(1).toDouble();
    b.card = st.value(2).toDouble();
    b.accounts = st.value(3).toDouble();
    b.ownUse = st.value(4).toDouble();
    b.returns = st.value(5).toDouble();
    b.total = st.value(6).toDouble();
    b.collections = st.value(7).toDouble();
    b.payments = st.value(8).toDouble();
    b.dayStart = st.value(9).toDouble();
    b.profit = st.value(10).toDouble();
    return b;
}

} // namespace

// latest() throws this in place of the engine's text when another till holds the row.
const QString CashBook::kLockMessage = QStringLiteral(
    "Kasa defteri başka bir kasada kullanılıyor: işlem yapılmadı.\rLütfen biraz sonra tekrar deneyin.");

CashBalances CashBook::latest()
{
    // Firebird refuses WITH LOCK on a select that itself aggregates, so max(KASID) sits in a
    // subquery and the outer select names the one row to lock.
    fb::Statement& st = conn_.statement(QStringLiteral(
        "select KASID, BAKIYE, KBAKIYE, CBAKIYE, EBAKIYE, IBAKIYE, TOPLAM, TAHTOP, ODTOP, GUNBASI, KAR "
        "from KASA where KASID = (select max(KASID) from KASA) with lock"));
    // A row another till holds fails the statement, and the data layer plays
    // the unit again for the connection's lock wait; the cash book then says
    // so in its own words. A till that
    // committed a newer row between this statement's choice of the latest row
    // and its lock leaves this one holding a row that is no longer the latest:
    // then the newer one is taken, until the row held is the latest. Every
    // writer appends only under the lock of the latest row, so none can come
    // in between afterwards.
    try {
        // Example: this till picks row 41 while another till holds it and appends 42. Once 41 is
        // locked here, the unlocked select below answers 42, the ids differ, and the next round
        // locks 42.
        for (int attempt = 0;; ++attempt) {
            st.open();
            CashBalances b;
            const bool found = st.next();
            if (found)
                b = balancesOf(st);
            st.close();
            fb::Statement& newest = conn_.statement(QStringLiteral("select max(KASID) from KASA"));
            newest.open();
            const qint64 id = newest.next() ? newest.value(0).toInt() : 0;
            newest.close();
            // In an empty cash book no row is found, and b goes back with id 0 and zero balances.
            // latestToChange() tells the empty book by that id.
            if (!found || id == b.id || attempt >= 100)
                return b;
        }
    } catch (const fb::Error& e) {
        // st is a reference obtained from the connection, not a local object, so leaving this
        // function does not close its cursor. It is closed here before the error goes on.
        if (st.isOpen())
            st.close();
        // Only the text changes: the kind and the engine's codes are passed on, so code further up
        // can still recognise a lock conflict.
        if (e.isLockConflict())
            throw fb::Error(kLockMessage, fb::Error::Kind::LockConflict, e.codes());
        throw;
    }
}

qint64 CashBook::append(const CashRow& row, qint64 receipt)
{
    // The key comes from the generator inside the insert, and RETURNING hands it back. Generators
    // stand outside transactions, so a unit rolled back leaves a gap in KASID; the order of the
    // keys matters, not their being consecutive.
    fb::Statement& st = conn_.statement(QStringLiteral(
        "insert into KASA (KASID, TARIH, FISNO, ISLEMTUR, ISLEMSEK, NAKIT, KREDIKARTI, CARI, MIKTAR, CTAHTOP, "
        "BAKIYE, KBAKIYE, CBAKIYE, EBAKIYE, IBAKIYE, TOPLAM, TAHTOP, ODTOP, GUNBASI, KAR) values "
        "(gen_id(KASA_KASID_GEN1, 1), :t, :n, :tur, :sek, :nakit, :kart, :cari, :miktar, :ctah, "
        ":b, :k, :c, :e, :i, :o, :tah, :od, :gun, :kar) returning KASID"));
    const CashBalances& a = row.after;
    st.bind(QStringLiteral("t"), core::Clock::today())
        .bind(QStringLiteral("n"), receipt)
        .bind(QStringLiteral("tur"), row.kind)
        .bind(QStringLiteral("sek"), row.manner)
        .bind(QStringLiteral("nakit"), money(row.cash))
        .bind(QStringLiteral("kart"), money(row.card))
        .bind(QStringLiteral("cari"), money(row.account))
        .bind(QStringLiteral("miktar"), row.quantity ? fb::Value(*row.quantity) : fb::Value())
        .bind(QStringLiteral("ctah"), money(row.accountCollections))
        .bind(QStringLiteral("b"), money(a.cash))
        .bind(QStringLiteral("k"), money(a.card))
        .bind(QStringLiteral("c"), money(a.accounts))
        .bind(QStringLiteral("e"), money(a.ownUse))
        .bind(QStringLiteral("i"), money(a.returns))
        .bind(QStringLiteral("o"), money(a.total))
        .bind(QStringLiteral("tah"), money(a.collections))
        .bind(QStringLiteral("od"), money(a.payments))
        .bind(QStringLiteral("gun"), money(a.dayStart))
        .bind(QStringLiteral("kar"), money(a.profit));
    st.execute();
    return st.value(0).toInt();
}

void CashBook::carryForward(qint64 receipt)
{
    // Called for its lock alone: the insert below reads the balances again in SQL, and the lock
    // keeps another till from appending in between.
    latest();
    // rdb$database has exactly one row, so the left join yields one row even when KASA is empty;
    // the copied balances are then NULL. TOPLAM restarts from the cash: with BAKIYE 500 and TOPLAM
    // 650, the new row has 500 in both.
    fb::exec(conn_, QStringLiteral(
        "insert into KASA (KASID, TARIH, FISNO, ISLEMTUR, ISLEMSEK, NAKIT, BAKIYE, KBAKIYE, CBAKIYE, "
        "EBAKIYE, IBAKIYE, TAHTOP, ODTOP, GUNBASI, KAR, TOPLAM) "
        "select gen_id(KASA_KASID_GEN1, 1), :t, :n, 'anamenu', 'anamenu', 0, l.BAKIYE, l.KBAKIYE, "
        "l.CBAKIYE, l.EBAKIYE, l.IBAKIYE, l.TAHTOP, l.ODTOP, l.GUNBASI, l.KAR, l.BAKIYE "
        "from rdb$database left join (select first 1 * from KASA order by KASID desc) l on 1 = 1"),
        {{QStringLiteral("t"), core::Clock::today()}, {QStringLiteral("n"), receipt}});
}

CashBalances CashBook::latestToChange()
{
    CashBalances held = latest();
    if (held.id != 0)
        return held;
    // A default CashRow has zero balances and no amounts, and 0 stands as its receipt number.
    append(CashRow{}, 0);
    // Asked again because the callers need the KASID of the row just made for their where clause.
    return latest();
}

void CashBook::payOut(double amount)
{
    const CashBalances current = latestToChange();
    // The sums are made from the stored columns, with NULL counted as 0. Paying out 30 from BAKIYE
    // 500, TOPLAM 650 and ODTOP 20 leaves 470, 620 and 50.
    fb::exec(conn_, QStringLiteral("update KASA set BAKIYE = %1, TOPLAM = %2, ODTOP = %3 where KASID = :id")
                        .arg(kurus(u"coalesce(BAKIYE, 0) - :a"_s), kurus(u"coalesce(TOPLAM, 0) - :a"_s),
                             kurus(u"coalesce(ODTOP, 0) + :a"_s)),
        {{QStringLiteral("a"), money(amount)}, {QStringLiteral("id"), current.id}});
}

void CashBook::takeIn(double cash, double card)
{
    const CashBalances current = latestToChange();
    // With cash 40 and card 60, TOPLAM grows by 100, BAKIYE by 40, KBAKIYE by 60 and TAHTOP by 40:
    // the card part does not count in TAHTOP.
    fb::exec(conn_, QStringLiteral("update KASA set TOPLAM = %1, BAKIYE = %2, KBAKIYE = %3, TAHTOP = %4 where KASID = :id")
                        .arg(kurus(u"coalesce(TOPLAM, 0) + :n + :k"_s), kurus(u"coalesce(BAKIYE, 0) + :n"_s),
                             kurus(u"coalesce(KBAKIYE, 0) + :k"_s), kurus(u"coalesce(TAHTOP, 0) + :n"_s)),
        {{QStringLiteral("n"), money(cash)}, {QStringLiteral("k"), money(card)}, {QStringLiteral("id"), current.id}});
}

// Writes the detail row only. The balances do not follow from it, so a caller that moves money
// also changes KASA, for instance with payOut() or takeIn().
void CashBook::appendMove(const CashMove& m)
{
    fb::Statement& st = conn_.statement(QStringLiteral(
        "insert into KASASETAY (KASDID, TARIH, TUTAR, ISLEMSEK, ISLEMTUR, KASIYER, MUSNO, MUSADI, FIRMAID, FIRADI) "
        "values (gen_id(KASASETAY_KASDID_GEN, 1), :t, :tutar, :sek, :tur, :kasiyer, :musno, :musadi, :firma, :firadi)"));
    st.bind(QStringLiteral("t"), m.date)
        .bind(QStringLiteral("tutar"), money(m.amount))
        .bind(QStringLiteral("sek"), core::text::cut(m.manner, 20))
        .bind(QStringLiteral("tur"), core::text::cut(m.kind, 20))
        .bind(QStringLiteral("kasiyer"), m.cashier.isNull() ? fb::Value() : fb::Value(core::text::cut(m.cashier, 40)))
        .bind(QStringLiteral("musno"), m.customer ? fb::Value(m.customer) : fb::Value())
        .bind(QStringLiteral("musadi"),
              m.customerName.isNull() ? fb::Value() : fb::Value(core::text::cut(m.customerName, 40)))
        .bind(QStringLiteral("firma"), m.supplier ? fb::Value(m.supplier) : fb::Value())
        .bind(QStringLiteral("firadi"),
              m.supplierName.isNull() ? fb::Value() : fb::Value(core::text::cut(m.supplierName, 40)));
    st.execute();
}

CashBalances CashBook::current()
{
    // Without a lock the row may be outdated as soon as it is read, so no change to KASA may be
    // worked out from this result.
    fb::Statement& st = conn_.statement(QStringLiteral(
        "select first 1 KASID, BAKIYE, KBAKIYE, CBAKIYE, EBAKIYE, IBAKIYE, TOPLAM, TAHTOP, ODTOP, GUNBASI, KAR "
        "from KASA order by KASID desc"));
    st.open();
    CashBalances b;
    if (st.next())
        b = balancesOf(st);
    st.close();
    return b;
}

void CashBook::adjust(const CashChange& c)
{
    const CashBalances held = latestToChange();
    // One :cash value moves both BAKIYE and TOPLAM, and a negative amount lowers its column.
    // Fields left at 0 keep their balance, except that a NULL becomes 0.
    fb::exec(conn_, QStringLiteral("update KASA set BAKIYE = %1, TOPLAM = %2, TAHTOP = %3, ODTOP = %4, GUNBASI = %5, "
                                   "KAR = %6 where KASID = :id")
                        .arg(kurus(u"coalesce(BAKIYE, 0) + :cash"_s), kurus(u"coalesce(TOPLAM, 0) + :cash"_s),
                             kurus(u"coalesce(TAHTOP, 0) + :coll"_s), kurus(u"coalesce(ODTOP, 0) + :pay"_s),
                             kurus(u"coalesce(GUNBASI, 0) + :start"_s), kurus(u"coalesce(KAR, 0) + :profit"_s)),
        {{QStringLiteral("cash"), money(c.cash)}, {QStringLiteral("coll"), money(c.collections)},
         {QStringLiteral("pay"), money(c.payments)}, {QStringLiteral("start"), money(c.dayStart)},
         {QStringLiteral("profit"), money(c.profit)},
         {QStringLiteral("id"), held.id}});
}

CashBalances CashBook::zero()
{
    // Plain latest() is enough here: in an empty book the id is 0, the update finds no row, and
    // zero balances are returned.
    const CashBalances held = latest();
    fb::exec(conn_, QStringLiteral(
        "update KASA set KAR = 0, CBAKIYE = 0, KBAKIYE = 0, EBAKIYE = 0, TOPLAM = 0, BAKIYE = 0, GUNBASI = 0, "
        "IBAKIYE = 0, TAHTOP = 0, ODTOP = 0 where KASID = :id"),
        {{QStringLiteral("id"), held.id}});
    // The values read before the update; the row itself no longer has them.
    return held;
}

int CashBook::removeMoves()
{
    return fb::exec(conn_, QStringLiteral("delete from KASASETAY"));
}

} // namespace books
