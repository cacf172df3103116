/*
 * Writes, sums and removes the rows of one till's open receipt. New lines and single removals go
 * through one dataset built on first use; links, totals and the closing reads run their own
 * statements on the table named in the config. The key insertLine returns ties the parts together:
 * link stores it beside the journal row's key, and dropJournal, journalRowOf and entryMode find
 * the journal row through that pair. The till name filters every read and is stamped on every new
 * row, so it has to be set before open.
 */
#include "checkout/OpenReceipt.h"

#include "books/SoldLines.h"
#include "books/Products.h"
#include "core/Dataset.h"
#include "core/Numbers.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"

#include <cmath>

namespace checkout {

const QString OpenReceipt::kBadTotals = QStringLiteral("Fiş toplamı hesaplanamıyor (geçersiz tutar): işlem yapılmadı.");

OpenReceipt::OpenReceipt(fb::Connection& connection, ReceiptConfig config)
    : conn_(connection), config_(std::move(config))
{
}

// Defined here because the header only forward-declares core::Dataset, and unique_ptr needs the
// complete type to delete it.
OpenReceipt::~OpenReceipt() = default;

// Built on the first call and kept from then on, so references handed out stay valid for the life
// of this object. The table and select text are fixed at that moment.
core::Dataset& OpenReceipt::lines()
{
    if (!lines_)
        lines_ = std::make_unique<core::Dataset>(
            conn_, core::Dataset::forTable(config_.table, config_.select, core::Dataset::WriteMode::Immediate));
    return *lines_;
}

void OpenReceipt::open()
{
    core::Dataset& l = lines();
    // The till is bound here, not when it is set: after a later setTill the dataset keeps the old
    // till's rows until the next open, while insertLine already writes the new name.
    l.setParam(QStringLiteral("till"), till_);
    l.open();
    l.fetchAll();
    l.last();
}

void OpenReceipt::close()
{
    if (lines_)
        lines_->close();
}

bool OpenReceipt::isOpen() const
{
    // Asks the pointer first, so the question does not itself build the dataset.
    return lines_ && lines_->isOpen();
}

bool OpenReceipt::hasLines() const
{
    return isOpen() && lines_->rowCount() > 0;
}

qint64 OpenReceipt::insertLine(const LineWrite& w, qint64 receipt, const QDate& date)
{
    // The key is drawn before the row is posted, so it can be returned for link without reading
    // the row back. Generators stand outside transactions: a unit rolled back leaves a gap in the
    // keys, never a repeated one. Rising keys are also what makes ordering by GSC_IDN the entry
    // order.
    fb::Statement& key = conn_.statement(QStringLiteral("select gen_id(%1, 1) from rdb$database").arg(config_.generator));
    key.open();
    key.next();
    const qint64 id = key.value(0).toInt();
    key.close();

    core::Dataset& l = lines();
    l.append();
    l.setValue(QStringLiteral("GSC_IDN"), id);
    l.setValue(QStringLiteral("GCC_TAR"), date);
    l.setValue(QStringLiteral("GCC_FIS"), receipt);
    l.setValue(QStringLiteral("GCC_BARKOD"), w.barcode);
    l.setValue(QStringLiteral("GCC_STOKNO"), w.stockNo);
    l.setValue(QStringLiteral("GCC_STOKADI"), w.name);
    l.setValue(QStringLiteral("GCC_FIYATI"), w.price);
    l.setValue(QStringLiteral("GCC_ADEDI"), w.quantity);
    l.setValue(QStringLiteral("GCC_TUTARI"), w.amount);
    l.setValue(QStringLiteral("GCC_KDVS"), w.vat);
    l.setValue(QStringLiteral("GECICI_TKDV"), w.vat);
    l.setValue(QStringLiteral("GCC_NETF"), w.net);
    l.setValue(QStringLiteral("KAR"), w.profit);
    l.setValue(QStringLiteral("TKAR"), w.profit);
    l.setValue(QStringLiteral("TERMINAL"), till_);
    l.setValue(QStringLiteral("GCC_KDVORANI"), w.vatRate);
    // A null unit is stored as SQL null, not as an empty text; totals then counts such a line
    // among the pieces.
    l.setValue(QStringLiteral("GCC_BIRIM"), w.unit.isNull() ? fb::Value() : fb::Value(w.unit));
    l.post();
    return id;
}

void OpenReceipt::link(qint64 lineKey, qint64 journalKey)
{
    conn_.statement(QStringLiteral("insert into FISSATIR_KAYIT (TABLO, GSC_IDN, KAY_IDN) values (:t, :g, :k)"))
        .bind(QStringLiteral("t"), config_.table)
        .bind(QStringLiteral("g"), lineKey)
        .bind(QStringLiteral("k"), journalKey)
        .execute();
}

// Deleting the link hands back the journal key it held, so finding and unlinking are one
// statement; the journal row goes after it.
void OpenReceipt::dropJournal(qint64 lineKey)
{
    fb::Statement& st = conn_.statement(QStringLiteral(
        "delete from FISSATIR_KAYIT where TABLO = :t and GSC_IDN = :g returning KAY_IDN"));
    st.bind(QStringLiteral("t"), config_.table).bind(QStringLiteral("g"), lineKey);
    if (st.execute() == 0)
        return; // a line without a journal row of its own
    books::SoldLines(conn_).remove(st.value(0).toInt());
}

void OpenReceipt::removeCurrent()
{
    core::Dataset& l = lines();
    // The key has to be read while the row is still current; after the removal the dataset no
    // longer stands on it.
    const qint64 key = l.integer(QStringLiteral("GSC_IDN"));
    l.remove();
    dropJournal(key);
}

void OpenReceipt::removeAll()
{
    // This till's lines only; their links first, while the lines still name them.
    conn_.statement(QStringLiteral(
        "delete from FISSATIR_KAYIT where TABLO = :t and GSC_IDN in (select GSC_IDN from %1 where TERMINAL = :till)")
                        .arg(config_.table))
        .bind(QStringLiteral("t"), config_.table)
        .bind(QStringLiteral("till"), till_)
        .execute();
    conn_.statement(QStringLiteral("delete from %1 where TERMINAL = :till").arg(config_.table))
        .bind(QStringLiteral("till"), till_)
        .execute();
}

Totals OpenReceipt::totals()
{
    // An aggregate without grouping gives one row even for an empty receipt, with a count of 0 and
    // null sums. Lines of 3 pieces and 250 grams give quantity 253, pieces 3 and grams 250.
    fb::Statement& st = conn_.statement(QStringLiteral(
        "Select count(*) Kalem, Sum(Gcc_Tutari) Tutar,Sum(Gcc_Adedi) Adedi,Sum(Gcc_KDVS) TKDV,Sum(kar) kar, "
        "Sum(case when GCC_BIRIM = 'KİLO' then 0 else GCC_ADEDI end), "
        "Sum(case when GCC_BIRIM = 'KİLO' then GCC_ADEDI else 0 end) "
        "From %1 where TERMINAL = :till").arg(config_.table));
    st.bind(QStringLiteral("till"), till_);
    Totals t;
    try {
        st.open();
        if (st.next()) {
            t.lines = int(st.value(0).toInt());
            t.amount = st.value(1).toDouble();
            t.quantity = st.value(2).toDouble();
            t.vat = st.value(3).toDouble();
            t.profit = st.value(4).toDouble();
            t.pieces = st.value(5).toDouble();
            t.grams = st.value(6).toDouble();
        }
        st.close();
    } catch (const fb::Error& e) {
        // A lost connection or lock conflict passes unchanged, so the caller can still tell it
        // from bad figures. Other database errors get the totals message but keep their kind and
        // codes.
        if (e.isConnectionLost() || e.isLockConflict())
            throw;
        throw fb::Error(kBadTotals, e.kind(), e.codes()); // an overflowing sum, say
    }
    // The statement can succeed and still return infinity or NaN, which has to be caught before
    // the sums are rounded.
    if (!std::isfinite(t.amount) || !std::isfinite(t.quantity) || !std::isfinite(t.vat) || !std::isfinite(t.profit))
        throw fb::Error(kBadTotals);
    // Sums of whole kuruş, as the lines hold them.
    t.amount = core::Numbers::roundMoney(t.amount);
    t.vat = core::Numbers::roundMoney(t.vat);
    t.profit = core::Numbers::roundMoney(t.profit);
    return t;
}

// Works in two passes: the rows are read and the cursor closed, then the products are looked up,
// one query for each line that has a real barcode.
QList<ClosingLine> OpenReceipt::closingLines()
{
    fb::Statement& st = conn_.statement(QStringLiteral(
        "select GSC_IDN, GCC_BARKOD, GCC_STOKADI, GCC_ADEDI, GCC_FIYATI, GCC_TUTARI, GCC_KDVS, GCC_NETF, "
        "GCC_KDVORANI, GCC_BIRIM from %1 "
        "where TERMINAL = :till order by GSC_IDN").arg(config_.table));
    st.bind(QStringLiteral("till"), till_);
    QList<ClosingLine> out;
    st.open();
    while (st.next()) {
        ClosingLine l;
        l.key = st.value(0).toInt();
        l.barcode = st.value(1).toString();
        l.name = st.value(2).toString();
        l.quantity = st.value(3).toDouble();
        l.price = st.value(4).toDouble();
        l.amount = st.value(5).toDouble();
        l.vat = st.value(6);
        l.net = st.value(7);
        l.vatRate = st.value(8);
        l.weighed = st.value(9).toString() == u"KİLO";
        l.undefined = l.barcode == kUndefinedBarcode;
        out << l;
    }
    st.close();
    for (ClosingLine& l : out)
        if (!l.undefined)
            l.product = books::Products(conn_).byBarcode(l.barcode);
    return out;
}

qint64 OpenReceipt::journalRowOf(qint64 lineKey)
{
    fb::Statement& st = conn_.statement(QStringLiteral(
        "select KAY_IDN from FISSATIR_KAYIT where TABLO = :t and GSC_IDN = :g"));
    st.bind(QStringLiteral("t"), config_.table).bind(QStringLiteral("g"), lineKey);
    st.open();
    const qint64 key = st.next() ? st.value(0).toInt() : 0;
    st.close();
    return key;
}

// The earliest line that has a journal row decides: the inner joins pass over lines without a
// link, and the lowest GSC_IDN comes first. A sale is journalled as "cikis", so any filled
// direction other than "giris" is reported as "satis".
QString OpenReceipt::entryMode()
{
    fb::Statement& st = conn_.statement(QStringLiteral(
        "select first 1 j.KASIYER from %1 g join FISSATIR_KAYIT k on k.TABLO = :t and k.GSC_IDN = g.GSC_IDN "
        "join GUNLUKSATIS j on j.KAY_IDN = k.KAY_IDN where g.TERMINAL = :till order by g.GSC_IDN").arg(config_.table));
    st.bind(QStringLiteral("t"), config_.table).bind(QStringLiteral("till"), till_);
    st.open();
    const QString direction = st.next() ? st.value(0).toString() : QString();
    st.close();
    if (direction == u"giris")
        return QStringLiteral("giris");
    return direction.isEmpty() ? QString() : QStringLiteral("satis");
}

} // namespace checkout
