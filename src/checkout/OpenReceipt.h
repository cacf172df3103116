#pragma once
// A till's open receipt as the database holds it: its lines in the screen's
// open-receipt table (GECICI on the main screen, GCR on the fast-sale one),
// each carrying the till's name in TERMINAL, and the link (FISSATIR_KAYIT)
// from each line to its sold-line journal row, so that removing a line
// removes exactly its own journal row, also after a restart. The only writer
// of those tables; every read, total and removal touches the till's own rows
// only. The writes run inside the caller's unit of work.

#include "checkout/LineWrite.h"
#include "checkout/Product.h"
#include "checkout/ReceiptConfig.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace fb {
class Connection;
}
namespace core {
class Dataset;
}

namespace checkout {

// The sums of the totals statement over the open receipt.
struct Totals {
    int lines = 0;        // number of lines
    double amount = 0;    // Tutar: sum of GCC_TUTARI
    double quantity = 0;  // Adedi: pieces and grams together
    double pieces = 0;    // the pieces of the lines sold by the piece (undefined goods too)
    double grams = 0;     // the grams of the weighed lines
    double vat = 0;       // TKDV: sum of GCC_KDVS
    double profit = 0;    // kar: sum of KAR
};

// An open line as the closings process it: the row's own values and the
// product its barcode names. A "T" line (sold by price) carries a fixed word
// as its barcode and is never looked up; a barcode no product has leaves
// product empty.
struct ClosingLine {
    qint64 key = 0;        // GSC_IDN
    QString barcode;       // GCC_BARKOD
    QString name;          // GCC_STOKADI
    double quantity = 0;   // GCC_ADEDI
    double price = 0;      // GCC_FIYATI
    double amount = 0;     // GCC_TUTARI
    fb::Value vat;         // GCC_KDVS: empty on a "T" line
    fb::Value net;         // GCC_NETF
    fb::Value vatRate;     // GCC_KDVORANI (empty on lines stored before it was kept)
    bool weighed = false;  // GCC_BIRIM "KİLO": the quantity is grams
    bool undefined = false; // a "T" line
    std::optional<Product> product;
};

class OpenReceipt {
public:
    OpenReceipt(fb::Connection& connection, ReceiptConfig config);
    ~OpenReceipt();

    // Totals that cannot be read or are no finite numbers: nothing is booked on them.
    static const QString kBadTotals;

    void setTill(const QString& name) { till_ = name.left(40); }
    QString till() const { return till_; }

    // The lines, one row per line in the order they were stored. One object
    // for the whole run, so a grid's model may be built on it once.
    core::Dataset& lines();
    void open();  // the till's lines, all of them fetched, the last current
    void close();
    bool isOpen() const;
    bool hasLines() const;

    // Inside a unit of work: a new line with the receipt's number and date; its GSC_IDN.
    qint64 insertLine(const LineWrite& w, qint64 receipt, const QDate& date);
    // Inside a unit: the line's link to its journal row.
    void link(qint64 lineKey, qint64 journalKey);
    // Inside a unit: removes the journal row linked to the line, and the link
    // (nothing for a line without a journal row of its own).
    void dropJournal(qint64 lineKey);
    // Inside a unit: removes the lines' current row and its journal row.
    void removeCurrent();
    // Inside a unit: removes every line of the till and their links (not the journal rows).
    void removeAll();

    // The totals statement; throws on a database error or totals that are no
    // finite numbers (kBadTotals).
    Totals totals();
    // The lines in entry order, each with its product.
    QList<ClosingLine> closingLines();
    // The journal row written for the line with this key, 0 when none is linked.
    qint64 journalRowOf(qint64 lineKey);
    // The mode the open lines were entered in, read from their journal rows'
    // direction: "giris" for goods coming in, "satis" for a sale; empty when
    // no line has a journal row (no lines, or "T" lines only).
    QString entryMode();

private:
    fb::Connection& conn_;
    ReceiptConfig config_;
    QString till_ = QStringLiteral("KASA");
    std::unique_ptr<core::Dataset> lines_;
};

} // namespace checkout
