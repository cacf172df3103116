#pragma once
// What the server keeps of the receipts tills sold while it was away
// (docs/architecture.md, "When the server is away"): each receipt's identity
// (KASAFIS), the receipts it refused for good (REDDEDILENFIS) and each till's
// queue as the server last heard of it (KASADURUM). Their only writer.

#include <QDateTime>
#include <QList>
#include <QString>

namespace fb {
class Connection;
}

namespace books {

// A receipt's identity, made on the till that sold it: the till's name, a
// sequence of the till's own and a UUID. The server stores each once.
struct ReceiptIdentity {
    QString till;      // TERMINAL
    qint64 sequence = 0; // SIRA
    QString uuid;      // UUID, 36 characters
};

struct RefusedReceipt {
    ReceiptIdentity identity; // the UUID as it was stored with it
    qint64 number = 0;        // FIS_NO
    double amount = 0;        // TUTAR
    QDateTime soldAt;         // SATILDI
    QString reason;           // NEDEN, in Turkish
    QDateTime received;       // ALINDI
};

// A till's queue: how many receipts it still holds, when it said so, and
// whether its sales screen was open then.
struct TillQueue {
    QString till;
    int waiting = 0;
    QDateTime seen;
    bool open = false;
};

class OfflineReceipts {
public:
    explicit OfflineReceipts(fb::Connection& connection) : conn_(connection) {}

    // Inside the unit that stores the receipt, its first row: the identity
    // with its number, its receipt-journal row (0: none, a refused one) and
    // when it was sold. An identity stored already (by till and sequence, or
    // by UUID) fails with fb::Error::Kind::KeyViolation, and the unit with it.
    void record(const ReceiptIdentity& id, qint64 number, qint64 saleId, const QDateTime& soldAt);
    // The identity is on the server (its till and sequence): the receipt is
    // stored, or refused for good.
    bool stored(const ReceiptIdentity& id);
    // Inside a unit: the receipt refused for good, with its identity (so a
    // second sending finds it) and the reason the owner reads.
    void refuse(const RefusedReceipt& receipt);
    // The refused receipts, the newest first.
    QList<RefusedReceipt> refused();

    // The till's queue as it stands now (a unit of its own, or the caller's).
    void report(const QString& till, int waiting, bool open);
    QList<TillQueue> queues();
    // The tills the day end waits for: those that hold receipts, and those
    // whose sales screen is open and which have not been heard of since
    // `heardSince` (they may be selling without the server). By name.
    QList<TillQueue> holding(const QDateTime& heardSince);

private:
    fb::Connection& conn_;
};

} // namespace books
