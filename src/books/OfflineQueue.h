#pragma once
// The queue of the till's own database (docs/architecture.md, "When the
// server is away"): one row a receipt the till closed without the server
// (KUYRUK) with its lines (KUYRUKSATIR), written in the unit of work of its
// closing, and what the sender needs to store it on the server; the
// receipt's sequence comes from the till's own generator, never reset. The
// only writer of the two tables.

#include "core/fb/Value.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace fb {
class Connection;
}

namespace books {

// A line as it was sold: its journal row and its stock change.
struct QueuedLine {
    qint64 productId = 0;      // STK_IDN (0: a line of no product, no stock change)
    QString barcode;           // BARKODNO
    QString name;              // ADI
    double price = 0;          // SATIS_FIYATI
    double quantity = 0;       // SATIS_ADEDI
    double amount = 0;         // SATISTUTARI
    fb::Value vat, net, vatRate; // KDV, NETF, KDVORANI
    QString group;             // STK_GRUBU
    QString user;              // GRUBU
    QString direction;         // KASIYER
    QString kind;              // KAYSE
    int journalStock = 0;      // 0 none, 1 the stock after the change, 2 before it
    double stockDecrease = 0;  // taken off STOK_MEVCUTU (negative adds)
    QString carcassBarcode;    // the carcass that moves with it
};

struct QueuedReceipt {
    qint64 sequence = 0;  // SIRA: the till's own, in the order sold
    QString uuid;         // UUID
    qint64 number = 0;    // FIS_NO, from the till's number block
    QDate date;           // TARIH: the working date
    QDateTime soldAt;     // SATILDI
    int closing = 0;      // TUR: the closing's kind (checkout::ClosingKind)
    QString manner;       // SAT_SEKLI
    QString to;           // KIME
    double amount = 0;    // TUTAR
    double vat = 0;       // KDV
    double profit = 0;    // KAR
    double cashPart = 0;  // NAKIT (a mixed collection)
    double cardPart = 0;  // KART
    QString cashier;      // KASIYER
    QList<QueuedLine> lines;
    bool refused = false; // DURUM 'R': the server refused it for good
    QString reason;       // NEDEN
};

class OfflineQueue {
public:
    explicit OfflineQueue(fb::Connection& local) : conn_(local) {}

    // Makes the queue's tables and generator where they are missing.
    static void prepare(fb::Connection& local);

    // Inside the closing's unit: the receipt with its lines, its sequence
    // taken from the till's generator and a new UUID when it has none.
    // Returns the receipt as stored.
    QueuedReceipt append(QueuedReceipt receipt);
    // The open receipt's lines as they are stored (KUYRUKSATIR rows of
    // sequence 0, by the line's key in the open receipt), each in the unit
    // of work of its line; its closing moves them into the receipt
    // (append(), then dropHeldLines()).
    void holdLine(qint64 lineKey, const QueuedLine& line);
    void dropLine(qint64 lineKey);
    void dropHeldLines();
    QList<QueuedLine> heldLines();

    // The receipts waiting to be sent, in sequence order (refused ones aside).
    QList<QueuedReceipt> waiting();
    std::optional<QueuedReceipt> first();
    int waitingCount();
    QList<QueuedReceipt> refused();
    // The server confirmed it: gone from the queue, lines and all.
    void remove(qint64 sequence);
    // The server refused it for good: kept, and passed over from now on.
    void markRefused(qint64 sequence, const QString& reason);

    // The till's block of receipt numbers (KUYRUKBLOK, one row), taken from
    // the server's counter while it answered (books::ReceiptCounter::takeBlock):
    // its first and last number and the next one an offline receipt takes.
    struct NumberBlock {
        qint64 first = 0;
        qint64 last = 0;
        qint64 next = 0;
        qint64 left() const { return next > last ? 0 : last - next + 1; }
    };
    std::optional<NumberBlock> block();
    // Inside a unit, after the server's unit that took it committed: the new
    // block replaces the one held, its first number the next.
    void keepBlock(qint64 first, qint64 last);
    // No block held, or half of it or more used: the till takes a new one
    // while the server answers.
    bool blockWanted();
    // Inside the closing's unit: the block's next number, the block moved on
    // past it; none when the block is used up (or none is held).
    std::optional<qint64> takeNumber();

private:
    void insertLine(qint64 sequence, qint64 row, const QueuedLine& line);
    QList<QueuedLine> readLines(qint64 sequence);
    QList<QueuedReceipt> read(const QString& where, int limit = 0);

    fb::Connection& conn_;
};

} // namespace books
