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
// With `existing` (a database made by fill), it is scanned on instead of a new one.
int benchScan(int products, int journal, int samples, const QString& dir, const QString& existing = {});
// rozezo-bench lists (Lists.cpp).
int benchLists(int products, int samples, const QString& dir);
// rozezo-bench close (Close.cpp).
int benchClose(int products, int samples, const QString& dir, const QString& existing = {});
// rozezo-bench day (Day.cpp).
int benchDay(int products, int receipts, const QString& dir);
// rozezo-bench journals (Journals.cpp).
int benchJournals(int lines, int receipts, int cashRows, int samples, const QString& dir);
// rozezo-bench stock (Stock.cpp).
int benchStock(int products, int samples, const QString& dir);
// rozezo-bench labels (Labels.cpp).
int benchLabels(int products, int samples, const QString& dir);
// rozezo-bench stocktake and pricelist (Stocktake.cpp).
int benchStocktake(int products, int samples, const QString& dir);
int benchPriceList(int products, int rows, int samples, const QString& dir);
// rozezo-bench fill (Fill.cpp): the sizes of the shop's years, and the file it writes in --dir.
struct FillSizes {
    int products = 100000;
    int customers = 2000;
    int suppliers = 300;
    int journal = 5000000;  // GUNLUKSATIS
    int receipts = 1000000; // SATIS
    int cash = 1000000;     // KASA rows, and as many KASASETAY movements
    int moves = 2000000;    // CARIDETAY (three in four) and FCARIDETAY
    int years = 10;
};
// Attaches c to a database fill made; products: its count of barcodeOf(i)
// products; journal, when given: its count of journal rows.
fb::ConnectParams attachExisting(fb::Connection& c, const QString& path, int& products, int* journal = nullptr);
// Removes the open receipts a bench left on an existing database, and detaches.
void leaveExisting(fb::Connection& c);
void leaveOpenReceipts(fb::Connection& c);
// The benches write into fill's database and empty its open receipts: any
// other file (a shop's, or a copy of fill's elsewhere) is refused, detached.
void refuseOtherDatabases(fb::Connection& c, const QString& path);
inline QString fillFileName() { return QStringLiteral("shop.gdb"); }
// The one user fill makes (every right), as the login dialog takes it.
inline QString fillUser() { return QStringLiteral("KASA"); }
inline QString fillPassword() { return QStringLiteral("kasa"); }
int benchFill(const FillSizes& sizes, const QString& dir);
// rozezo-bench screens (Screens.cpp): every window's desk on the database fill made in dir.
int benchScreens(const QString& dir, int samples);
// rozezo-bench startup (StartupTimes.cpp): the program's start on fill's
// database, `samples` times in a process of its own (startupOnce).
int benchStartup(const QString& dir, int samples);
int startupOnce(const QString& dir);
// The peak resident memory of this process so far, in MiB.
double peakMegabytes();

// rozezo-bench tills (Tills.cpp): its tills are rozezo-till processes.
int benchTills(int tills, int receipts, const QString& keep);

} // namespace bench
