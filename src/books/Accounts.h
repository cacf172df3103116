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

private:
    fb::Connection& conn_;
};

} // namespace books
