#include "checkout/Closing.h"

#include "core/Clock.h"
#include "checkout/LineEngine.h"
#include "ui/Prompter.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"


namespace checkout {

namespace {

const QString kPrintOn = QStringLiteral("basılsın");
const QString kPrintOff = QStringLiteral("basılmasın");

fb::Value optional(const std::optional<double>& v)
{
    return v ? fb::Value(*v) : fb::Value();
}

} // namespace

const QString Closing::kLockMessage = QStringLiteral(
    "Kasa defteri başka bir kasada kullanılıyor, fiş kapatılamadı. Fiş açık kaldı, lütfen tekrar deneyin.");

Closing::Closing(LineEngine& engine) : engine_(engine) {}

Closing::~Closing() = default;

void Closing::setPrinter(ReceiptPrinter& printer)
{
    printer_ = &printer;
}

void Closing::setScalePort(ScalePort& port)
{
    scale_ = &port;
}

fb::Statement& Closing::prepared(std::unique_ptr<fb::Statement>& slot, const QString& sql)
{
    // Prepared once per attachment: a re-attach prepares again.
    if (generation_ != connection().generation()) {
        lock_.reset();
        latest_.reset();
        sale_.reset();
        cash_.reset();
        generation_ = connection().generation();
    }
    if (!slot)
        slot = std::make_unique<fb::Statement>(connection(), sql);
    return *slot;
}

fb::Connection& Closing::connection() const
{
    return engine_.connection();
}

QString Closing::printSwitch() const
{
    return print_ ? kPrintOn : kPrintOff;
}

void Closing::setPrintSwitch(bool on)
{
    print_ = on;
}

void Closing::suspendForPrint()
{
    if (print_)
        scale_->suspend();
}

void Closing::endClosing()
{
    if (reconnect_ == u"1")
        scale_->reopen();
}

bool Closing::run(const std::function<void()>& work)
{
    pending_ = false;
    try {
        connection().work(work);
    } catch (const fb::Error& e) {
        pending_ = false;
        // Rolled back: the lines are read again as the database holds them.
        // With the connection gone there is nothing to read; they stand as
        // they were, and the one message says why.
        if (!e.isConnectionLost())
            engine_.reloadLines();
        engine_.prompter().message(e.message(), {}, ui::Icon::Error);
        return false;
    }
    if (pending_) {
        pending_ = false;
        // The receipt kept the number its first line took; the next one takes its own.
        engine_.receiptEnded();
        engine_.linesClosed();
        engine_.setQuantity(QString());
        engine_.clearProductPanel();
        engine_.setBarcode(QString());
        Q_EMIT engine_.focusBarcode();
    }
    return true;
}

CashBalances Closing::lockLatestCash()
{
    fb::Statement& st = prepared(lock_, QStringLiteral(
        "select KASID, BAKIYE, KBAKIYE, CBAKIYE, EBAKIYE, IBAKIYE, TOPLAM, TAHTOP, ODTOP, GUNBASI, KAR "
        "from KASA where KASID = (select max(KASID) from KASA) with lock"));
    fb::Statement& latest = prepared(latest_, QStringLiteral("select max(KASID) from KASA"));
    // The data layer retries a row another till holds, for the connection's
    // lock wait; the cash book then says so in its own words. A till that
    // committed a newer row between this statement's choice of the latest row
    // and its lock leaves this one holding a row that is no longer the latest:
    // then the newer one is taken, until the row held is the latest. Every
    // writer appends only under the lock of the latest row, so none can come
    // in between afterwards.
    try {
        for (int attempt = 0;; ++attempt) {
            st.open();
            CashBalances b;
            const bool found = st.next();
            if (found) {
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
            }
            st.close();
            latest.open();
            const qint64 newest = latest.next() ? latest.value(0).toInt() : 0;
            latest.close();
            if (!found || newest == b.id || attempt >= 100)
                return b;
        }
    } catch (const fb::Error& e) {
        if (st.isOpen())
            st.close();
        if (e.isLockConflict())
            throw fb::Error(kLockMessage, fb::Error::Kind::LockConflict, e.codes());
        throw;
    }
}

qint64 Closing::appendCashRow(const CashRow& row)
{
    fb::Statement& st = prepared(cash_, QStringLiteral(
        "insert into KASA (KASID, TARIH, FISNO, ISLEMTUR, ISLEMSEK, NAKIT, KREDIKARTI, CARI, MIKTAR, CTAHTOP, "
        "BAKIYE, KBAKIYE, CBAKIYE, EBAKIYE, IBAKIYE, TOPLAM, TAHTOP, ODTOP, GUNBASI, KAR) values "
        "(gen_id(KASA_KASID_GEN1, 1), :t, :n, :tur, :sek, :nakit, :kart, :cari, :miktar, :ctah, "
        ":b, :k, :c, :e, :i, :o, :tah, :od, :gun, :kar) returning KASID"));
    const CashBalances& a = row.after;
    st.bind(QStringLiteral("t"), core::Clock::today())
        .bind(QStringLiteral("n"), engine_.receiptNumber())
        .bind(QStringLiteral("tur"), row.kind)
        .bind(QStringLiteral("sek"), row.manner)
        .bind(QStringLiteral("nakit"), optional(row.cash))
        .bind(QStringLiteral("kart"), optional(row.card))
        .bind(QStringLiteral("cari"), optional(row.account))
        .bind(QStringLiteral("miktar"), optional(row.quantity))
        .bind(QStringLiteral("ctah"), optional(row.accountCollections))
        .bind(QStringLiteral("b"), a.cash)
        .bind(QStringLiteral("k"), a.card)
        .bind(QStringLiteral("c"), a.accounts)
        .bind(QStringLiteral("e"), a.ownUse)
        .bind(QStringLiteral("i"), a.returns)
        .bind(QStringLiteral("o"), a.total)
        .bind(QStringLiteral("tah"), a.collections)
        .bind(QStringLiteral("od"), a.payments)
        .bind(QStringLiteral("gun"), a.dayStart)
        .bind(QStringLiteral("kar"), a.profit);
    st.execute();
    return st.value(0).toInt();
}

qint64 Closing::appendSaleRow(const SaleRow& row)
{
    fb::Statement& st = prepared(sale_, QStringLiteral(
        "insert into SATIS (SATIS_ID, FIS_NO, TARIH, TUTAR, KIME, SAT_SEKLI, SATIS_TKDV, KASIYER) values "
        "(gen_id(GEN_SATIS_ID, 1), :n, :t, :tutar, :kime, :sekli, :kdv, :kasiyer) returning SATIS_ID"));
    st.bind(QStringLiteral("n"), engine_.receiptNumber())
        .bind(QStringLiteral("t"), engine_.workingDate())
        .bind(QStringLiteral("tutar"), row.amount)
        .bind(QStringLiteral("kime"), row.to.left(40))
        .bind(QStringLiteral("sekli"), row.manner.left(30))
        .bind(QStringLiteral("kdv"), row.vat)
        .bind(QStringLiteral("kasiyer"), engine_.cashier().left(20));
    st.execute();
    const qint64 id = st.value(0).toInt();
    if (afterSale_)
        afterSale_();
    return id;
}

void Closing::printReceipt(qint64 saleId)
{
    if (print_)
        printer_->print(connection(), saleId, engine_.receiptNumber());
}

void Closing::finishReceipt()
{
    engine_.deleteAllLines();
    pending_ = true;
}

} // namespace checkout
