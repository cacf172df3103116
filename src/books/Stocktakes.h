#pragma once
// The stocktakes (SAYIM), the tills counting them (SAYIMKASA), their scans
// (SAYIMSATIR) and the stock adjustments of a closed one (SAYIMFARK): the one
// gateway of those tables. The stock itself changes through books::Stock.
//
// How several tills count one stocktake at once: a scan first changes its
// own till's SAYIMKASA row (admit()), which no other till touches, so the
// counters never wait for each other; a till's first scan joins the count
// by changing the SAYIM row. Closing or cancelling (finish()) changes the
// SAYIM row and every SAYIMKASA row of the count in its unit of work: a scan
// under way is waited for and then counted, and a scan that comes later
// waits for the closing and then finds the count shut. So every scan is
// either in the closing or refused, never lost between them.
//
//     books::Stocktakes counts(connection);
//     connection.work([&] {
//         if (counts.admit(id, till, now))
//             counts.recordScan({id, productId, barcode, 1, user, till, now});
//     });

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace fb {
class Connection;
}

namespace books {

struct Stocktake {
    // SAYIM.DURUM
    static constexpr char kOpen = 'A';
    static constexpr char kClosed = 'K';
    static constexpr char kCancelled = 'I';

    qint64 id = 0;      // SAYIMID
    QString name;       // ADI
    QString group;      // GRUP: the group counted; empty: every product
    char state = kOpen; // DURUM
    QDateTime opened;   // ACILIS
    QString openedBy;   // ACAN
    QDateTime finished; // KAPANIS (closed or cancelled)
    QString finishedBy; // KAPATAN
    bool zeroed = false; // SIFIRLANDI: products never counted were set to 0
    int tills = 0;       // KASALAR
};

// One scan as recorded.
struct Scan {
    qint64 stocktake = 0;
    qint64 productId = 0; // 0: a barcode no product had
    QString barcode;
    double quantity = 0;  // pieces, or grams of a weighed product
    QString user;
    QString till;
    QDateTime time;
};

// A product's count so far: every till's scans of it.
struct CountedProduct {
    qint64 productId = 0;
    QString barcode;
    QString name;
    QString kind;          // SATISTURU
    double counted = 0;    // the scans' sum
    double stockAtScan = 0; // STOK_MEVCUTU at the product's first scan (empty counts as 0)
    double stockNow = 0;
    double buyPrice = 0;
    int scans = 0;
};

// A product of the count's scope not counted yet.
struct UncountedProduct {
    qint64 productId = 0;
    QString barcode;
    QString name;
    QString kind;
    double stock = 0;
};

// A barcode no product had, with what was counted of it.
struct UnknownBarcode {
    QString barcode;
    double quantity = 0;
    int scans = 0;
    QDateTime last;
    QString till;
};

// One stock adjustment of a closed stocktake (SAYIMFARK).
struct Adjustment {
    qint64 stocktake = 0;
    qint64 productId = 0;
    QString barcode;
    QString name;
    QString kind;
    double before = 0;     // ONCEKI: the stock just before the closing changed it
    double counted = 0;    // SAYILAN
    double atScan = 0;     // SAYIMDAKI: the stock at the product's first scan
    double difference = 0; // FARK: counted - atScan, what the stock was changed by
    double after = 0;      // SONRAKI
    double buyPrice = 0;   // ALIS
    double value = 0;      // DEGER: the difference at the buying price (kg for grams), in kuruş
    QDateTime time;
    QString user;

    bool weighed() const { return kind == QStringLiteral("KİLO"); }
};

class Stocktakes {
public:
    explicit Stocktakes(fb::Connection& connection) : conn_(connection) {}

    static constexpr int kNameWidth = 40;

    // --- the stocktakes
    std::optional<Stocktake> byId(qint64 id);
    // The open stocktake of this name (letter case ignored by Turkish rules).
    std::optional<Stocktake> openNamed(const QString& name);
    // The open ones, oldest first; and the latest `limit` of all, newest first.
    QList<Stocktake> open();
    QList<Stocktake> latest(int limit);
    // Inside a unit: a new open stocktake; returns its key.
    qint64 begin(const QString& name, const QString& group, const QString& user, const QDateTime& time);

    // --- counting
    // Inside a unit: lets this till's scan in when the stocktake is open (the
    // till's row counted up, the till joining the count with its first
    // scan); false when it is closed, cancelled or gone.
    bool admit(qint64 stocktake, const QString& till, const QDateTime& time);
    // Inside a unit, after admit(): the scan, with the product's stock at this
    // moment beside it; returns that stock (0 for an unknown barcode or an
    // empty stock).
    double recordScan(const Scan& scan);
    // The product's count so far in the stocktake, every till's scans.
    double countedOf(qint64 stocktake, qint64 productId);
    // The name of another open stocktake that has counted the product; none
    // when no other has.
    std::optional<QString> otherCountOf(qint64 productId, qint64 stocktake);

    // Every product counted, in name order, its stock now beside it.
    QList<CountedProduct> counted(qint64 stocktake);
    // The products of the group (empty: all) that the stocktake has not
    // counted, in name order, at most `limit`; and how many there are.
    QList<UncountedProduct> uncounted(qint64 stocktake, const QString& group, int limit);
    int uncountedCount(qint64 stocktake, const QString& group);
    QList<UnknownBarcode> unknown(qint64 stocktake);

    // --- closing
    // Inside a unit: the stocktake closed (or cancelled) and every till's row
    // shut; false, and nothing changed, when it was no longer open.
    bool finish(qint64 stocktake, char state, bool zeroed, const QString& user, const QDateTime& time);
    // Inside a unit, after finish(): the products of the group (empty: all)
    // never counted in it nor in another open stocktake, whose stock is not
    // 0, as zeroing them would record them (counted 0, at scan: their stock now).
    QList<CountedProduct> neverCounted(qint64 stocktake, const QString& group);
    // Inside a unit: one adjustment row.
    void recordAdjustment(const Adjustment& adjustment);
    // A closed stocktake's adjustments, in name order.
    QList<Adjustment> adjustments(qint64 stocktake);

private:
    fb::Connection& conn_;
};

} // namespace books
