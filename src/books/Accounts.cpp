#include "books/Accounts.h"

#include "core/Text.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"

namespace books {

namespace {

fb::Value textOrNull(const QString& s, int width)
{
    return s.isNull() ? fb::Value() : fb::Value(core::text::cut(s, width));
}

} // namespace

Accounts::Charged Accounts::charge(Ledger ledger, qint64 id, double delta)
{
    const bool customers = ledger == Ledger::Customers;
    fb::Statement& s = conn_.statement(customers
        ? QStringLiteral("update CARILER set TUTAR = coalesce(TUTAR, 0) + :d, "
                         "BAKIYE = coalesce(TUTAR, 0) + :d + coalesce(KALAN, 0) where MUSNO = :id "
                         "returning MUS_ADI, BAKIYE")
        : QStringLiteral("update FIRMA set TUTAR = coalesce(TUTAR, 0) + :d, "
                         "BAKIYE = coalesce(TUTAR, 0) + :d + coalesce(KALAN, 0) where FIRMAID = :id "
                         "returning ADI, BAKIYE"));
    s.bind(QStringLiteral("d"), delta).bind(QStringLiteral("id"), id);
    if (s.execute() == 0)
        throw fb::Error(customers ? QStringLiteral("müşteri bulunamadı") : QStringLiteral("firma bulunamadı"));
    return {s.value(0).toString(), s.value(1).toDouble()};
}

qint64 Accounts::appendMove(Ledger ledger, const AccountMove& m)
{
    const bool customers = ledger == Ledger::Customers;
    fb::Statement& s = conn_.statement(customers
        ? QStringLiteral("insert into CARIDETAY (CARIID, MUSNO, ADI, BARKOD, SATNO, TARIH, SAAT, TUTARI, KDV, ADEDI, "
                         "FIYATI, KASIYER) values (gen_id(CARIDETAY_CARIID_GEN, 1), :no, :adi, :barkod, :satno, :t, "
                         ":t, :tutar, :kdv, :adet, :fiyat, :kasiyer) returning CARIID")
        : QStringLiteral("insert into FCARIDETAY (FCARIID, FATURANO, FIRMAID, ADI, BARKOD, SAATNO, KDV, TARIH, SAAT, "
                         "TUTARI, ADEDI, FIYATI, KASIYER) values (gen_id(FCARIDETAY_FCARIID_GEN, 1), :fatura, :no, "
                         ":adi, :barkod, :satno, :kdv, :t, :t, :tutar, :adet, :fiyat, :kasiyer) returning FCARIID"));
    s.bind(QStringLiteral("no"), m.account)
        .bind(QStringLiteral("adi"), textOrNull(m.name, 40))
        .bind(QStringLiteral("barkod"), textOrNull(m.barcode, 20))
        .bind(QStringLiteral("satno"), m.receipt)
        .bind(QStringLiteral("t"), m.when)
        .bind(QStringLiteral("tutar"), m.amount)
        .bind(QStringLiteral("kdv"), m.vat)
        .bind(QStringLiteral("adet"), m.quantity)
        .bind(QStringLiteral("fiyat"), m.price)
        .bind(QStringLiteral("kasiyer"), textOrNull(m.cashier, 40));
    if (!customers)
        s.bind(QStringLiteral("fatura"), core::text::cut(m.invoice, 25));
    s.execute();
    return s.value(0).toInt();
}

void Accounts::setBalanceOn(Ledger ledger, qint64 moveId, double balance)
{
    fb::exec(conn_, ledger == Ledger::Customers
                        ? QStringLiteral("update CARIDETAY set KALAN = :k where CARIID = :id")
                        : QStringLiteral("update FCARIDETAY set KALAN = :k where FCARIID = :id"),
             {{QStringLiteral("k"), balance}, {QStringLiteral("id"), moveId}});
}

} // namespace books
