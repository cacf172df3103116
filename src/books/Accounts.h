#pragma once
// The account ledgers: customers (CARILER and their movements CARIDETAY) and
// suppliers (FIRMA and FCARIDETAY). An account keeps the triple TUTAR
// (bought since the last settlement), KALAN (what remained open then) and
// BAKIYE (= TUTAR + KALAN), changed in the database. Their only writer.

#include "core/fb/Value.h"

#include <QDateTime>
#include <QString>

namespace fb {
class Connection;
}

namespace books {

enum class Ledger { Customers, Suppliers };

// One movement row of a customer (CARIDETAY) or a supplier (FCARIDETAY).
struct AccountMove {
    qint64 account = 0;   // MUSNO / FIRMAID
    QString name;         // ADI (a null text is NULL; so below)
    QString barcode;      // BARKOD
    qint64 receipt = 0;   // SATNO / SAATNO
    QDateTime when;       // TARIH and SAAT
    double amount = 0;    // TUTARI
    fb::Value vat;        // KDV
    double quantity = 0;  // ADEDI
    double price = 0;     // FIYATI
    QString cashier;      // KASIYER
    QString invoice;      // FATURANO (suppliers only)
};

class Accounts {
public:
    explicit Accounts(fb::Connection& connection) : conn_(connection) {}

    struct Charged {
        QString name;     // MUS_ADI / ADI
        double balance = 0; // BAKIYE after the change
    };
    // TUTAR += delta, BAKIYE := TUTAR + KALAN. Throws "müşteri bulunamadı" /
    // "firma bulunamadı" when the account is gone.
    Charged charge(Ledger ledger, qint64 id, double delta);
    // Appends a movement; returns its key (CARIID / FCARIID).
    qint64 appendMove(Ledger ledger, const AccountMove& move);
    // The balance after a receipt, written on its last movement (KALAN).
    void setBalanceOn(Ledger ledger, qint64 moveId, double balance);

    // --- the supplier screen's movements, each inside the caller's unit of work.
    // After either, TUTAR is 0 and KALAN = BAKIYE, so a purchase by scanned
    // lines afterwards (charge(): BAKIYE := TUTAR + T + KALAN) counts what
    // came before once.

    struct Moved {
        qint64 move = 0;    // FCARIID
        QString name;       // ADI of the supplier
        double balance = 0; // BAKIYE after the change
    };
    // A purchase on credit: BAKIYE and KALAN := BAKIYE + amount, TUTAR := 0,
    // TARIH := when; then the movement "mal alıs" (TUTARI = GENELTOPLAM =
    // amount, FATURANO, KALAN the new balance). Throws "firma bulunamadı".
    Moved supplierPurchase(qint64 supplier, double amount, const QString& invoice, const QString& cashier,
                           const QDateTime& when);

    struct Payment {
        double cash = 0;   // TUTAR
        double card = 0;   // KREDIKARTI
        double note = 0;   // SODEX (promissory note)
        double cheque = 0; // MULTINET
        double total() const { return cash + card + note + cheque; }
    };
    // The movement "Ödeme" of a payment (GENELTOPLAM the total); its KALAN is
    // set by settleSupplierPayment(). Returns FCARIID.
    qint64 appendSupplierPayment(qint64 supplier, const Payment& payment, const QString& cashier,
                                 const QDateTime& when);
    // The supplier row after a payment: BAKIYE and KALAN := BAKIYE - total,
    // TUTAR := 0, TARIH := when; the new balance is written on the movement.
    // Throws "firma bulunamadı".
    Moved settleSupplierPayment(qint64 supplier, qint64 move, double total, const QDateTime& when);

    // --- the customer account view's movements, each inside the caller's
    // unit of work; each returns the new balance with the movement's key.

    // The customer's BAKIYE, its row locked until the unit ends. Throws "müşteri bulunamadı".
    double lockCustomer(qint64 customer);
    // "&Tahsilat": the movement "Tahsil Edilen" (TUTAR cash, KREDIKARTI card,
    // GENELTOPLAM the total, KASIYER), then the customer row: TUTAR := 0,
    // BAKIYE and KALAN := BAKIYE - total, ODENEN := total, TARIH := when,
    // YODEME lowered by the total, not below 0; the new balance on the movement.
    Moved customerCollection(qint64 customer, double cash, double card, const QString& cashier,
                             const QDateTime& when);
    // "Para Ver": the customer row: BAKIYE and KALAN := + amount (so a sale on
    // account afterwards, TUTAR + KALAN, keeps it), ODENEN := amount,
    // TARIH := when, YODEME := + amount; then the movement "Borç Verilen"
    // (BORCVER, KALAN the new balance).
    Moved customerLoan(qint64 customer, double amount, const QDateTime& when);
    // "Borcu sıfırla" of the balance `settled` (read by lockCustomer()): the
    // movement "Hesap Kapama" (TUTAR = GENELTOPLAM = settled, KALAN 0,
    // KASIYER), then the customer row: TUTAR, BAKIYE, KALAN, YODEME := 0,
    // ODENEN := settled, TARIH := when.
    Moved customerSettlement(qint64 customer, double settled, const QString& cashier, const QDateTime& when);

    // A dealer's "caridentah": CARIBAK := CARIBAK - amount, then the movement
    // "Cariden Tahsil Edilen" (CARITAH). Returns CARIID.
    qint64 dealerCollection(qint64 customer, double amount, const QDateTime& when);
    // A dealer's "masraf": the movement (HMIKTAR, HARCAMASEB up to 42
    // characters, no ADI), then YODEME := YODEME - amount. Returns CARIID.
    qint64 dealerExpense(qint64 customer, double amount, const QString& reason, const QDateTime& when);
    // A dealer's balance typed in: CARIBAK := CARIBAK + delta (the change
    // from what was shown, so another till's movement in between is kept).
    void changeDealerBalance(qint64 customer, double delta);

private:
    // The amount columns of a customer movement written here (empty ones NULL).
    struct CustomerAmounts {
        fb::Value cash;    // TUTAR
        fb::Value card;    // KREDIKARTI
        fb::Value total;   // GENELTOPLAM
        fb::Value lent;    // BORCVER
        fb::Value balance; // KALAN
    };
    // A dealer's movement with the amount in `column` (CARITAH, HMIKTAR; a fixed name, never typed text).
    qint64 dealerMove(qint64 customer, const QString& column, double amount, const fb::Value& name,
                      const fb::Value& reason, const QDateTime& when);
    // column := column - amount on the customer row (CARIBAK, YODEME; a fixed name).
    void lowerCustomerColumn(qint64 customer, const QString& column, double amount);
    qint64 appendCustomerMove(qint64 customer, const QString& name, const CustomerAmounts& amounts,
                              const QString& cashier, const QDateTime& when);
    // Runs an account's update (:a the amount, :t the moment, :id the key,
    // returning the name and BAKIYE); throws when the account is gone.
    Moved changeAccount(Ledger ledger, const QString& sql, qint64 id, double amount, const QDateTime& when);
    // BAKIYE and KALAN := BAKIYE + delta, TUTAR := 0, TARIH := when.
    Moved moveSupplierBalance(qint64 supplier, double delta, const QDateTime& when);

    fb::Connection& conn_;
};

} // namespace books
