#include "books/Accounts.h"
#include "books/Money.h"

#include "core/Text.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"

using namespace Qt::StringLiterals;

namespace books {

namespace {

// Only a null string becomes NULL. An empty but non-null string is still stored as text, so
// callers choose between the two by what they pass. The width must match the column the value goes
// to.
fb::Value textOrNull(const QString& s, int width)
{
    return s.isNull() ? fb::Value() : fb::Value(core::text::cut(s, width));
}

} // namespace

Accounts::Charged Accounts::charge(Ledger ledger, qint64 id, double delta)
{
    const bool customers = ledger == Ledger::Customers;
    fb::Statement& s = conn_.statement(
        QStringLiteral("update %1 set TUTAR = %2, BAKIYE = %3 where %4 = :id returning %5, BAKIYE")
            .arg(customers ? u"CARILER"_s : u"FIRMA"_s, kurus(u"coalesce(TUTAR, 0) + :d"_s),
                 kurus(u"coalesce(TUTAR, 0) + :d + coalesce(KALAN, 0)"_s), customers ? u"MUSNO"_s : u"FIRMAID"_s,
                 customers ? u"MUS_ADI"_s : u"ADI"_s));
    s.bind(QStringLiteral("d"), money(delta)).bind(QStringLiteral("id"), id);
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
        .bind(QStringLiteral("tutar"), money(m.amount))
        .bind(QStringLiteral("kdv"), money(m.vat))
        .bind(QStringLiteral("adet"), m.quantity)
        .bind(QStringLiteral("fiyat"), money(m.price))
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
             {{QStringLiteral("k"), money(balance)}, {QStringLiteral("id"), moveId}});
}

Accounts::Moved Accounts::changeAccount(Ledger ledger, const QString& sql, qint64 id, double amount,
                                        const QDateTime& when)
{
    fb::Statement& s = conn_.statement(sql);
    s.bind(QStringLiteral("a"), money(amount)).bind(QStringLiteral("t"), when).bind(QStringLiteral("id"), id);
    if (s.execute() == 0)
        throw fb::Error(ledger == Ledger::Customers ? QStringLiteral("müşteri bulunamadı")
                                                    : QStringLiteral("firma bulunamadı"));
    return {0, s.value(0).toString(), s.value(1).toDouble()};
}

Accounts::Moved Accounts::moveSupplierBalance(qint64 supplier, double delta, const QDateTime& when)
{
    return changeAccount(Ledger::Suppliers,
                         QStringLiteral("update FIRMA set BAKIYE = %1, KALAN = %1, TUTAR = 0, TARIH = :t "
                                        "where FIRMAID = :id returning ADI, BAKIYE")
                             .arg(kurus(u"coalesce(BAKIYE, 0) + :a"_s)),
                         supplier, delta, when);
}

Accounts::Moved Accounts::supplierPurchase(qint64 supplier, double amount, const QString& invoice,
                                           const QString& cashier, const QDateTime& when)
{
    Moved m = moveSupplierBalance(supplier, amount, when);
    fb::Statement& i = conn_.statement(QStringLiteral(
        "insert into FCARIDETAY (FCARIID, FIRMAID, ADI, TARIH, SAAT, TUTARI, GENELTOPLAM, FATURANO, KALAN, KASIYER) "
        "values (gen_id(FCARIDETAY_FCARIID_GEN, 1), :no, 'mal alıs', :t, :t, :a, :a, :fatura, :kalan, :kasiyer) "
        "returning FCARIID"));
    i.bind(QStringLiteral("no"), supplier)
        .bind(QStringLiteral("t"), when)
        .bind(QStringLiteral("a"), money(amount))
        .bind(QStringLiteral("fatura"), core::text::cut(invoice, 25))
        .bind(QStringLiteral("kalan"), money(m.balance))
        .bind(QStringLiteral("kasiyer"), textOrNull(cashier, 40));
    i.execute();
    m.move = i.value(0).toInt();
    return m;
}

qint64 Accounts::appendSupplierPayment(qint64 supplier, const Payment& p, const QString& cashier,
                                       const QDateTime& when)
{
    fb::Statement& i = conn_.statement(QStringLiteral(
        "insert into FCARIDETAY (FCARIID, FIRMAID, ADI, TARIH, SAAT, TUTAR, KREDIKARTI, SODEX, MULTINET, "
        "GENELTOPLAM, KASIYER) values (gen_id(FCARIDETAY_FCARIID_GEN, 1), :no, 'Ödeme', :t, :t, :nakit, :kart, "
        ":senet, :cek, :toplam, :kasiyer) returning FCARIID"));
    i.bind(QStringLiteral("no"), supplier)
        .bind(QStringLiteral("t"), when)
        .bind(QStringLiteral("nakit"), money(p.cash))
        .bind(QStringLiteral("kart"), money(p.card))
        .bind(QStringLiteral("senet"), money(p.note))
        .bind(QStringLiteral("cek"), money(p.cheque))
        .bind(QStringLiteral("toplam"), money(p.total()))
        .bind(QStringLiteral("kasiyer"), textOrNull(cashier, 40));
    i.execute();
    return i.value(0).toInt();
}

Accounts::Moved Accounts::settleSupplierPayment(qint64 supplier, qint64 move, double total, const QDateTime& when)
{
    // A payment lowers what is owed, hence the minus sign: a balance of 140 and a total of 150
    // leave -10, as nothing here stops at 0.
    Moved m = moveSupplierBalance(supplier, -total, when);
    m.move = move;
    setBalanceOn(Ledger::Suppliers, move, m.balance);
    return m;
}

// "with lock" keeps other transactions from changing the row until this one ends, so the balance
// returned still holds when customerSettlement() books it.
double Accounts::lockCustomer(qint64 customer)
{
    fb::Statement& s = conn_.statement(QStringLiteral("select BAKIYE from CARILER where MUSNO = :id with lock"));
    s.bind(QStringLiteral("id"), customer);
    s.open();
    const bool found = s.next();
    const double balance = found ? s.value(0).toDouble() : 0;
    // The value is taken out before the cursor is closed, and the cursor is closed before the
    // throw, so a missing customer does not leave the statement open.
    s.close();
    if (!found)
        throw fb::Error(QStringLiteral("müşteri bulunamadı"));
    return balance;
}

qint64 Accounts::appendCustomerMove(qint64 customer, const QString& name, const CustomerAmounts& a,
                                    const QString& cashier, const QDateTime& when)
{
    fb::Statement& i = conn_.statement(QStringLiteral(
        "insert into CARIDETAY (CARIID, MUSNO, ADI, TARIH, SAAT, TUTAR, KREDIKARTI, GENELTOPLAM, BORCVER, KALAN, "
        "KASIYER) values (gen_id(CARIDETAY_CARIID_GEN, 1), :no, :adi, :t, :t, :nakit, :kart, :toplam, :borc, :kalan, "
        ":kasiyer) returning CARIID"));
    i.bind(QStringLiteral("no"), customer)
        .bind(QStringLiteral("adi"), name)
        .bind(QStringLiteral("t"), when)
        .bind(QStringLiteral("nakit"), money(a.cash))
        .bind(QStringLiteral("kart"), money(a.card))
        .bind(QStringLiteral("toplam"), money(a.total))
        .bind(QStringLiteral("borc"), money(a.lent))
        .bind(QStringLiteral("kalan"), money(a.balance))
        .bind(QStringLiteral("kasiyer"), textOrNull(cashier, 40));
    i.execute();
    return i.value(0).toInt();
}

Accounts::Moved Accounts::customerCollection(qint64 customer, double cash, double card, const QString& cashier,
                                             const QDateTime& when)
{
    const double total = cash + card;
    const qint64 move = appendCustomerMove(customer, QStringLiteral("Tahsil Edilen"), {cash, card, total, {}, {}},
                                           cashier, when);
    Moved m = changeAccount(Ledger::Customers,
                            QStringLiteral("update CARILER set TUTAR = 0, BAKIYE = %1, KALAN = %1, ODENEN = :a, "
                                           "TARIH = :t, YODEME = %2 where MUSNO = :id returning MUS_ADI, BAKIYE")
                                .arg(kurus(u"coalesce(BAKIYE, 0) - :a"_s),
                                     kurus(u"maxvalue(0, coalesce(YODEME, 0) - :a)"_s)),
                            customer, total, when);
    m.move = move;
    setBalanceOn(Ledger::Customers, move, m.balance);
    return m;
}

Accounts::Moved Accounts::customerLoan(qint64 customer, double amount, const QDateTime& when)
{
    Moved m = changeAccount(Ledger::Customers,
                            QStringLiteral("update CARILER set BAKIYE = %1, KALAN = %2, ODENEN = :a, TARIH = :t, "
                                           "YODEME = %3 where MUSNO = :id returning MUS_ADI, BAKIYE")
                                .arg(kurus(u"coalesce(BAKIYE, 0) + :a"_s), kurus(u"coalesce(KALAN, 0) + :a"_s),
                                     kurus(u"coalesce(YODEME, 0) + :a"_s)),
                            customer, amount, when);
    m.move = appendCustomerMove(customer, QStringLiteral("Borç Verilen"), {{}, {}, {}, amount, m.balance}, {}, when);
    return m;
}

// The update sets the columns to 0 without comparing `settled` with BAKIYE, so the amount must
// come from lockCustomer() in the same unit of work; otherwise a sale booked in between would be
// wiped out without appearing in the movement.
Accounts::Moved Accounts::customerSettlement(qint64 customer, double settled, const QString& cashier,
                                             const QDateTime& when)
{
    // KALAN is given as 0.0, not {}: the balance after closing is known to be zero, while {} would
    // store NULL.
    const qint64 move = appendCustomerMove(customer, QStringLiteral("Hesap Kapama"), {settled, {}, settled, {}, 0.0},
                                           cashier, when);
    Moved m = changeAccount(Ledger::Customers, QStringLiteral(
        "update CARILER set YODEME = 0, ODENEN = :a, TARIH = :t, TUTAR = 0, BAKIYE = 0, KALAN = 0 "
        "where MUSNO = :id returning MUS_ADI, BAKIYE"), customer, settled, when);
    m.move = move;
    return m;
}

qint64 Accounts::dealerMove(qint64 customer, const QString& column, double amount, const fb::Value& name,
                            const fb::Value& reason, const QDateTime& when)
{
    fb::Statement& i = conn_.statement(QStringLiteral(
        "insert into CARIDETAY (CARIID, MUSNO, ADI, TARIH, SAAT, %1, HARCAMASEB) values "
        "(gen_id(CARIDETAY_CARIID_GEN, 1), :no, :adi, :t, :t, :a, :neden) returning CARIID").arg(column));
    i.bind(QStringLiteral("no"), customer)
        .bind(QStringLiteral("adi"), name)
        .bind(QStringLiteral("t"), when)
        .bind(QStringLiteral("a"), money(amount))
        .bind(QStringLiteral("neden"), reason);
    i.execute();
    return i.value(0).toInt();
}

void Accounts::lowerCustomerColumn(qint64 customer, const QString& column, double amount)
{
    if (fb::exec(conn_, QStringLiteral("update CARILER set %1 = %2 where MUSNO = :id")
                            .arg(column, kurus(QStringLiteral("coalesce(%1, 0) - :a").arg(column))),
                 {{QStringLiteral("a"), money(amount)}, {QStringLiteral("id"), customer}}) == 0)
        throw fb::Error(QStringLiteral("müşteri bulunamadı"));
}

qint64 Accounts::dealerCollection(qint64 customer, double amount, const QDateTime& when)
{
    lowerCustomerColumn(customer, QStringLiteral("CARIBAK"), amount);
    return dealerMove(customer, QStringLiteral("CARITAH"), amount, QStringLiteral("Cariden Tahsil Edilen"), {}, when);
}

// The sign is turned because the helper subtracts: a CARIBAK of 100 and a delta of 15 give 100 -
// (-15) = 115.
void Accounts::changeDealerBalance(qint64 customer, double delta)
{
    lowerCustomerColumn(customer, QStringLiteral("CARIBAK"), -delta);
}

qint64 Accounts::dealerExpense(qint64 customer, double amount, const QString& reason, const QDateTime& when)
{
    // The empty name stores ADI as NULL. The movement is already inserted when a missing customer
    // makes the next call throw, so the caller must roll back.
    const qint64 move = dealerMove(customer, QStringLiteral("HMIKTAR"), amount, {}, core::text::cut(reason, 42), when);
    lowerCustomerColumn(customer, QStringLiteral("YODEME"), amount);
    return move;
}

} // namespace books
