#pragma once
// What the benchmarks of rozezo-bench share: the product barcodes, the JSON
// report line, building the product table, and the floor of one sale line.

#include "core/fb/Connection.h"

#include <QJsonObject>
#include <QString>
#include <memory>
#include <vector>

class QTemporaryDir;

namespace bench {

QString barcodeOf(int i);
// One JSON line: name, p50/p95/p99 in microseconds, n, then the extra fields.
void report(const QString& name, std::vector<double> us, const QJsonObject& extra = {});
double percentile(std::vector<double> us, double p);
// dirArg, or the temporary folder; sets FIREBIRD_LOCK beside it when unset.
QString prepareFolder(const QString& dirArg, QTemporaryDir& tmp);
// Products 1..n, barcodes barcodeOf(i), by the piece; returns the seconds taken.
double fillProducts(fb::Connection& c, int products);
// Creates <dir>/<file> afresh with the schema, attached to c with forced
// writes off (building the data is not what is measured); returns its parameters.
fb::ConnectParams createBenchDatabase(fb::Connection& c, const QString& dir, const QString& file);

// The rows a till starts from: receipt counter 2, a zero cash-book row, the
// supervisor row, and one customer with no debt (key `customer`). Commits.
void prepareTill(fb::Connection& c, qint64 customer);

// The floor of one sale line that the till is held against: a barcode lookup
// by the indexed STOK_BARKOD, and the three writes of a line (open-receipt row,
// stock change in the database, journal row) in one unit of work.
class FloorProbe {
public:
    FloorProbe(fb::Connection& c, int products);
    ~FloorProbe();
    double lookup();   // microseconds of one lookup of a random product
    double saleLine(); // microseconds of one line's writes and commit
private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
struct Floor {
    double lookupP50 = 0; // db.barcode_lookup
    double writeP50 = 0;  // db.sale_line_write
    double p50() const { return lookupP50 + writeP50; }
};
// Prints db.barcode_lookup and db.sale_line_write.
void reportFloor(const std::vector<double>& lookups, const std::vector<double>& writes, int products,
                 double buildSeconds);

// rozezo-bench scan (Scan.cpp).
int benchScan(int products, int journal, int samples, const QString& dir);
// rozezo-bench lists (Lists.cpp).
int benchLists(int products, int samples, const QString& dir);
// rozezo-bench close (Close.cpp).
int benchClose(int products, int samples, const QString& dir);
// rozezo-bench day (Day.cpp).
int benchDay(int products, int receipts, const QString& dir);
// rozezo-bench journals (Journals.cpp).
int benchJournals(int lines, int receipts, int cashRows, int samples, const QString& dir);
// rozezo-bench stock (Stock.cpp).
int benchStock(int products, int samples, const QString& dir);
// rozezo-bench tills (Tills.cpp): its tills are rozezo-till processes.
int benchTills(int tills, int receipts, const QString& keep);

} // namespace bench
