/*
 * Stores and reads what the server keeps about the receipts of its tills, in three tables that
 * share the till's name as a key. record() writes a receipt's identity, and refuse() goes through
 * it before adding the refusal, so stored() answers for both kinds from one table. report() keeps
 * a single row for a till, which queues() and holding() read back through the same helper. Till
 * names are cut to 40 characters wherever they are written or looked up, so a longer name still
 * meets its own rows.
 */
#include "books/OfflineReceipts.h"

#include "core/Clock.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

namespace books {

namespace {

// Takes the columns by position: till, waiting, seen, open. Both callers must select them in that
// order.
QList<TillQueue> readQueues(fb::Statement& st)
{
    QList<TillQueue> out;
    st.open();
    while (st.next())
        out << TillQueue{st.value(0).toString().trimmed(), int(st.value(1).toInt()), st.value(2).toDateTime(),
                         st.value(3).toInt() == 1};
    st.close();
    return out;
}

} // namespace

void OfflineReceipts::record(const ReceiptIdentity& id, qint64 number, qint64 saleId, const QDateTime& soldAt)
{
    fb::exec(conn_,
             QStringLiteral("insert into KASAFIS (TERMINAL, SIRA, UUID, FIS_NO, SATIS_ID, SATILDI, ALINDI) "
                            "values (:till, :seq, :uuid, :no, :sale, :sold, :now)"),
             {{QStringLiteral("till"), id.till.left(40)},
              {QStringLiteral("seq"), id.sequence},
              {QStringLiteral("uuid"), id.uuid.left(36)},
              {QStringLiteral("no"), number},
              {QStringLiteral("sale"), saleId > 0 ? fb::Value(saleId) : fb::Value()},
              {QStringLiteral("sold"), soldAt},
              {QStringLiteral("now"), core::Clock::now()}});
}

// A found row gives 1 and no row gives null, so the null test is the whole answer.
bool OfflineReceipts::stored(const ReceiptIdentity& id)
{
    return !fb::scalar(conn_, QStringLiteral("select 1 from KASAFIS where TERMINAL = :till and SIRA = :seq"),
                       {{QStringLiteral("till"), id.till.left(40)}, {QStringLiteral("seq"), id.sequence}})
                .isNull();
}

void OfflineReceipts::refuse(const RefusedReceipt& r)
{
    // The identity goes first: one that is already stored throws here, before a second refusal row
    // is written. Only the caller's unit keeps the two inserts together.
    record(r.identity, r.number, 0, r.soldAt);
    fb::exec(conn_,
             QStringLiteral("insert into REDDEDILENFIS (TERMINAL, SIRA, FIS_NO, TUTAR, SATILDI, NEDEN, ALINDI) "
                            "values (:till, :seq, :no, :amount, :sold, :why, :now)"),
             {{QStringLiteral("till"), r.identity.till.left(40)},
              {QStringLiteral("seq"), r.identity.sequence},
              {QStringLiteral("no"), r.number},
              {QStringLiteral("amount"), r.amount},
              {QStringLiteral("sold"), r.soldAt},
              {QStringLiteral("why"), r.reason.left(200)},
              {QStringLiteral("now"), core::Clock::now()}});
}

QList<RefusedReceipt> OfflineReceipts::refused()
{
    // The refusal row has no UUID, hence the join; a left join still lists a refusal whose
    // identity row is absent, with an empty UUID.
    fb::Statement st(conn_, QStringLiteral(
        "select r.TERMINAL, r.SIRA, k.UUID, r.FIS_NO, r.TUTAR, r.SATILDI, r.NEDEN, r.ALINDI from REDDEDILENFIS r "
        "left join KASAFIS k on k.TERMINAL = r.TERMINAL and k.SIRA = r.SIRA order by r.ALINDI desc, r.SIRA desc"));
    st.open();
    QList<RefusedReceipt> out;
    while (st.next()) {
        RefusedReceipt r;
        r.identity = {st.value(0).toString().trimmed(), st.value(1).toInt(), st.value(2).toString().trimmed()};
        r.number = st.value(3).toInt();
        r.amount = st.value(4).toDouble();
        r.soldAt = st.value(5).toDateTime();
        r.reason = st.value(6).toString();
        r.received = st.value(7).toDateTime();
        out << r;
    }
    st.close();
    return out;
}

void OfflineReceipts::report(const QString& till, int waiting, bool open)
{
    fb::exec(conn_,
             QStringLiteral("update or insert into KASADURUM (TERMINAL, BEKLEYEN, SONGORULME, ACIK) "
                            "values (:till, :waiting, :now, :open) matching (TERMINAL)"),
             {{QStringLiteral("till"), till.left(40)},
              {QStringLiteral("waiting"), qint64(waiting)},
              {QStringLiteral("now"), core::Clock::now()},
              {QStringLiteral("open"), qint64(open ? 1 : 0)}});
}

QList<TillQueue> OfflineReceipts::queues()
{
    fb::Statement st(conn_, QStringLiteral(
        "select TERMINAL, BEKLEYEN, SONGORULME, ACIK from KASADURUM order by TERMINAL"));
    return readQueues(st);
}

QList<TillQueue> OfflineReceipts::holding(const QDateTime& heardSince)
{
    // With :since at 10:00, an open till with nothing waiting is listed when last heard at 09:58,
    // but not at 10:00 exactly. A till with receipts waiting is listed however recently it was
    // heard, open or closed.
    fb::Statement st(conn_, QStringLiteral(
        "select TERMINAL, BEKLEYEN, SONGORULME, ACIK from KASADURUM "
        "where BEKLEYEN > 0 or (ACIK = 1 and (SONGORULME is null or SONGORULME < :since)) order by TERMINAL"));
    st.bind(QStringLiteral("since"), heardSince);
    return readQueues(st);
}

} // namespace books
