// rozezo-bench: speed figures of the program's hot paths, one JSON object per line.
//
//   rozezo-bench db [--products N] [--samples N] [--dir DIR]
//   rozezo-bench scan [--products N] [--journal M] [--samples N] [--dir DIR]   (Scan.cpp)
//   rozezo-bench lists [--products N] [--samples N] [--dir DIR]   (Lists.cpp)
//   rozezo-bench close [--products N] [--samples N] [--dir DIR]   (Close.cpp)
//   rozezo-bench day [--products N] [--receipts N] [--dir DIR]   (Day.cpp)
//   rozezo-bench journals [--journal N] [--receipts M] [--cash C] [--samples N] [--dir DIR]   (Journals.cpp)
//   rozezo-bench tills [--tills N] [--receipts M] [--keep DIR]   (Tills.cpp)
//   rozezo-bench stock [--products N] [--samples N] [--dir DIR]   (Stock.cpp)
//   rozezo-bench labels [--products N] [--samples N] [--dir DIR]   (Labels.cpp)
//   rozezo-bench stocktake [--products N] [--samples N] [--dir DIR]   (Stocktake.cpp)
//   rozezo-bench pricelist [--products N] [--rows R] [--samples N] [--dir DIR]   (Stocktake.cpp)
//   rozezo-bench fill --dir DIR [--products N] [--customers N] [--suppliers N] [--journal N]
//                     [--receipts N] [--cash N] [--moves N] [--years N]   (Fill.cpp)
//   rozezo-bench screens --dir DIR [--samples N]   (Screens.cpp, on fill's database)
//   rozezo-bench startup --dir DIR [--samples N]   (StartupTimes.cpp, on fill's database)
//   scan and close take --db FILE: fill's database instead of a new one.
//
// "db" builds a database of N products (default 100000) and measures the floor
// that the till is held against: a barcode lookup, and the three writes of one
// sale line (open-receipt row, stock update, journal row) with one commit
// retaining, forced writes on as in a shop.

#include "Bench.h"
#include "core/Schema.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <sys/resource.h>
#include <vector>

namespace bench {

// The digits are padded to nine, so product 42 is 869000000042. fillProducts stores these codes,
// FloorProbe::lookup asks for them, and attachExisting counts products by the same 869 prefix, so
// a change of form has to reach all three.
QString barcodeOf(int i)
{
    return QStringLiteral("869%1").arg(i, 9, 10, QChar(u'0'));
}

// Prints {"name": ..., "p50_us": ..., "p95_us": ..., "p99_us": ..., "n": ..., extra...} in that order.
void report(const QString& name, std::vector<double> us, const QJsonObject& extra)
{
    // The samples come in by value, so sorting leaves the caller's vector in measured order.
    std::sort(us.begin(), us.end());
    // The rank is p times the count, cut to a whole index and held at the last element: for 2000
    // samples p95 is index 1900, for 50 samples p99 is index 49, the largest. No samples give 0.0
    // instead of an access past the end.
    auto pct = [&](double p) { return us.empty() ? 0.0 : us[std::min(us.size() - 1, size_t(p * double(us.size())))]; };
    auto number = [](double v) { return QString::number(std::round(v * 10) / 10, 'f', 1); };
    // The line is put together as text because a QJsonObject would sort its keys and lose the
    // fixed order. The name goes in as it stands, so it must hold nothing that JSON would need
    // escaped.
    QString line = QStringLiteral("{\"name\": \"%1\", \"p50_us\": %2, \"p95_us\": %3, \"p99_us\": %4, \"n\": %5")
                       .arg(name, number(pct(0.50)), number(pct(0.95)), number(pct(0.99)))
                       .arg(qint64(us.size()));
    // QJsonObject walks its keys in sorted order, so the extras of the sale line print as build_s,
    // forced_writes, products, whatever order the caller wrote them in.
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        // A QJsonDocument takes only an array or an object at the top, so the value is wrapped in
        // an array and the two brackets are cut off again: [true] becomes true. Strings keep their
        // quotes and escapes this way.
        const QByteArray v = QJsonDocument(QJsonArray{it.value()}).toJson(QJsonDocument::Compact);
        line += QStringLiteral(", \"%1\": %2").arg(it.key(), QString::fromUtf8(v.mid(1, v.size() - 2)));
    }
    line += u'}';
    std::puts(line.toUtf8().constData());
    // Flushed per line, so a reader on a pipe gets each result at once and keeps it if a later
    // step ends the run.
    std::fflush(stdout);
}

// Gives the folder to work in. With no folder asked for, the path belongs to tmp and disappears
// with it, so the caller must keep tmp alive longer than any connection to a database inside.
QString prepareFolder(const QString& dirArg, QTemporaryDir& tmp)
{
    const QString dir = dirArg.isEmpty() ? tmp.path() : dirArg;
    QDir().mkpath(dir);
    // A lock folder set from outside is kept. Otherwise the variable has to be in the environment
    // before the Firebird library is first used, which is why benchDb calls this before it makes
    // its connection.
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        const QString lock = dir + QStringLiteral("/firebird-lock");
        QDir().mkpath(lock);
        qputenv("FIREBIRD_LOCK", lock.toLocal8Bit());
    }
    return dir;
}

// Leaves c connected to a new database with the schema in place but no products. The returned
// parameters name the same file, for callers that open more connections to it.
fb::ConnectParams createBenchDatabase(fb::Connection& c, const QString& dir, const QString& file)
{
    fb::ConnectParams params;
    params.path = dir + u'/' + file;
    // A file left by an earlier run in the same folder is deleted first, so every run starts from
    // an empty database.
    QFile::remove(params.path);
    c.create(params);
    // Off only to make the build quick. Whoever measures writes must turn it on again afterwards,
    // as benchDb does, or the commits would not wait for the disk.
    c.setForcedWrites(false);
    core::createSchema(c);
    return params;
}

// Writes products with ids 1 to products without gaps and returns the seconds taken. FloorProbe
// relies on the unbroken range: it draws a random id and expects the row to exist.
double fillProducts(fb::Connection& c, int products)
{
    QElapsedTimer build;
    build.start();
    // :id stands in two columns, STK_IDN and STOK_NUM, and is bound once for both.
    fb::Statement ins(c, QStringLiteral(
        "insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS, SATISTURU, STOK_NUM, STOK_MEVCUTU) "
        "values (:id, :barkod, :adi, 8, :alis, :satis, 'ADET', :id, 1000)"));
    // Ten thousand rows a commit.
    auto unit = std::make_unique<fb::Unit>(c);
    for (int i = 1; i <= products; ++i) {
        // Prices follow from the id: product 250 costs 51.0 and sells at 51.5.
        // FloorProbe::saleLine works out the same figures again instead of reading them, so both
        // formulas must change together.
        ins.bind(QStringLiteral("id"), i)
            .bind(QStringLiteral("barkod"), barcodeOf(i))
            .bind(QStringLiteral("adi"), QStringLiteral("ÜRÜN %1 ŞEKERLİ").arg(i))
            .bind(QStringLiteral("alis"), 1.0 + (i % 100))
            .bind(QStringLiteral("satis"), 1.5 + (i % 100));
        ins.execute();
        // The commit comes first because the new Unit is constructed before the assignment
        // destroys the old one. With 25000 products this runs at 10000 and 20000, and the commit
        // after the loop takes the last 5000.
        if (i % 10000 == 0) {
            unit->commit();
            unit = std::make_unique<fb::Unit>(c);
        }
    }
    unit->commit();
    // The rows carried their own ids, so the generator has not moved. Setting it to the last id
    // makes the next generated one products + 1 rather than a duplicate.
    fb::exec(c, QStringLiteral("set generator STOK_STK_IDN_GEN to %1").arg(products));
    return double(build.elapsed()) / 1000.0;
}

// Holds the four statements for the probe's whole life, so that each sample reuses them and their
// construction stays out of the timings. The connection is held by reference and must outlive the
// probe.
struct FloorProbe::Impl {
    fb::Connection& c;
    int products;
    // The fixed seed makes every run draw the same sequence of products for the same count, which
    // keeps runs comparable.
    QRandomGenerator rng{20261220};
    // Members are initialised in the order declared here, so these must stay below c, from which
    // they are constructed.
    fb::Statement find, line, stock, journal;

    Impl(fb::Connection& connection, int n)
        : c(connection), products(n),
          find(c, QStringLiteral("select * from STOK where STOK_BARKOD = :barkod")),
          line(c, QStringLiteral(
              "insert into GECICI (GSC_IDN, GCC_TAR, GCC_FIS, GCC_STOKADI, GCC_STOKNO, GCC_BARKOD, GCC_FIYATI, GCC_TUTARI, "
              "GCC_ADEDI, GCC_KDVS, GCC_NETF, GECICI_TKDV, KAR, TKAR) values (gen_id(GECICI_GSC_IDN_GEN, 1), :tar, 1, :adi, "
              ":no, :barkod, :fiyat, :tutar, 1, :kdv, :net, :kdv, :kar, :kar)")),
          stock(c, QStringLiteral(
              "update STOK set STOK_MEVCUTU = STOK_MEVCUTU - :adet where STK_IDN = :id returning STOK_MEVCUTU")),
          journal(c, QStringLiteral(
              "insert into GUNLUKSATIS (KAY_IDN, TARIH, SATISNO, BARKODNO, ADI, SATIS_FIYATI, ALISFIYATI, SATISTUTARI, "
              "GRUBU, KASIYER, SATIS_ADEDI, STOKMEVCUTU, KDV, NETF, KAYSE) values (gen_id(GUNLUKSATIS_KAY_IDN_GEN, 1), "
              ":tar, 1, :barkod, :adi, :fiyat, :alis, :tutar, 'KASİYER', 'cikis', 1, :kalan, :kdv, :net, 'satis')"))
    {
    }
};

// Constructor and destructor are defined here, after Impl, because unique_ptr needs the complete
// type to destroy it.
FloorProbe::FloorProbe(fb::Connection& c, int products) : d(std::make_unique<Impl>(c, products)) {}
FloorProbe::~FloorProbe() = default;

// A barcode lookup as the till makes it.
double FloorProbe::lookup()
{
    // bounded(n) gives 0 to n - 1, so adding one covers the ids 1 to products. The code is made
    // before the clock starts, so that only database work is timed.
    const QString code = barcodeOf(1 + int(d->rng.bounded(d->products)));
    QElapsedTimer t;
    t.start();
    d->find.bind(QStringLiteral("barkod"), code);
    d->find.open();
    // A miss ends the run instead of being recorded, since the time of an empty answer would pass
    // for a fast lookup.
    if (!d->find.next())
        throw fb::Error(QStringLiteral("barcode %1 not found").arg(code));
    // Closing is part of the measured time, and it leaves the statement ready to be opened for the
    // next sample.
    d->find.close();
    return double(t.nsecsElapsed()) / 1000.0;
}

// One sale line: open-receipt row, stock change in the database, journal row, one commit.
double FloorProbe::saleLine()
{
    // The figures are worked out before the clock starts. For id 250 the price is 51.5, the tax 8
    // percent of it, 4.12, and the net amount 47.38.
    const int id = 1 + int(d->rng.bounded(d->products));
    const double price = 1.5 + (id % 100);
    const double vat = price * 8 / 100;
    const QDateTime now = QDateTime::currentDateTime();
    QElapsedTimer t;
    t.start();
    // Opened after the clock starts, so the unit's beginning and its commit both count. The three
    // writes below share it and so cost a single commit.
    fb::Unit unit(d->c);
    d->line.bind(QStringLiteral("tar"), now).bind(QStringLiteral("adi"), QStringLiteral("ÜRÜN %1").arg(id))
        .bind(QStringLiteral("no"), id).bind(QStringLiteral("barkod"), barcodeOf(id))
        .bind(QStringLiteral("fiyat"), price).bind(QStringLiteral("tutar"), price)
        .bind(QStringLiteral("kdv"), vat).bind(QStringLiteral("net"), price - vat)
        .bind(QStringLiteral("kar"), 0.5);
    d->line.execute();
    d->stock.bind(QStringLiteral("adet"), 1.0).bind(QStringLiteral("id"), id);
    d->stock.execute();
    // The update returns the stock that remains, which the journal row stores as :kalan. The stock
    // statement therefore has to run before the journal's is bound.
    const double left = d->stock.value(0).toDouble();
    d->journal.bind(QStringLiteral("tar"), now).bind(QStringLiteral("barkod"), barcodeOf(id))
        .bind(QStringLiteral("adi"), QStringLiteral("ÜRÜN %1").arg(id)).bind(QStringLiteral("fiyat"), price)
        .bind(QStringLiteral("alis"), price - 0.5).bind(QStringLiteral("tutar"), price)
        .bind(QStringLiteral("kalan"), left).bind(QStringLiteral("kdv"), vat).bind(QStringLiteral("net"), price - vat);
    d->journal.execute();
    // With forced writes on, this is where the time for reaching the disk falls, so the clock is
    // read only after it.
    unit.commit();
    return double(t.nsecsElapsed()) / 1000.0;
}

// Puts in the single rows of four tables, among them the given customer with zero balances. One
// commit covers them all, so an error in any insert leaves before anything is committed.
void prepareTill(fb::Connection& c, qint64 customer)
{
    fb::Unit unit(c);
    fb::exec(c, QStringLiteral("insert into FIS (TARIH, FISNO) values (:t, 2)"),
             {{QStringLiteral("t"), QDateTime::currentDateTime()}});
    fb::exec(c, QStringLiteral("insert into KASA (KASID, BAKIYE, KBAKIYE, CBAKIYE, TOPLAM, KAR) "
                               "values (gen_id(KASA_KASID_GEN1, 1), 0, 0, 0, 0, 0)"));
    fb::exec(c, QStringLiteral("insert into USERS (ID, PASS) values (1, '')"));
    fb::exec(c, QStringLiteral("insert into CARILER (MUSNO, MUS_ADI, TUTAR, KALAN, BAKIYE) values (:no, 'AHMET', 0, 0, 0)"),
             {{QStringLiteral("no"), customer}});
    unit.commit();
}

// forced_writes is printed as a fixed true, not asked of the database, so the caller must have
// turned it on before taking the writes. The build time goes on the write line only.
void reportFloor(const std::vector<double>& lookups, const std::vector<double>& writes, int products,
                 double buildSeconds)
{
    report(QStringLiteral("db.barcode_lookup"), lookups, {{QStringLiteral("products"), products}});
    report(QStringLiteral("db.sale_line_write"), writes,
           {{QStringLiteral("products"), products}, {QStringLiteral("forced_writes"), true},
            {QStringLiteral("build_s"), buildSeconds}});
}

// Opens a database that fill made and reports its size through products and, if the pointer is not
// null, journal. The counts come from the tables, so they replace whatever sizes the caller had in
// mind.
fb::ConnectParams attachExisting(fb::Connection& c, const QString& path, int& products, int* journal)
{
    fb::ConnectParams params;
    params.path = QFileInfo(path).absoluteFilePath();
    c.attach(params);
    // Must stay ahead of leaveOpenReceipts, which deletes rows: a database that is not fill's own
    // is turned away before anything in it changes.
    refuseOtherDatabases(c, params.path);
    products = fb::scalar(c, QStringLiteral("select count(*) from STOK where STOK_BARKOD starting with '869'")).toInt();
    if (journal)
        *journal = fb::scalar(c, QStringLiteral("select count(*) from GUNLUKSATIS")).toInt();
    leaveOpenReceipts(c);
    return params;
}

// The database carries the path it was made at in VERI. A missing or empty path is refused, and so
// is a copy in another place, because the stored path still names the first one.
void refuseOtherDatabases(fb::Connection& c, const QString& path)
{
    const QString own = fb::scalar(c, QStringLiteral("select YOL from VERI where VERID = 1")).toString();
    // Canonical paths have symbolic links and relative parts resolved, so the same file reached by
    // another route still matches.
    if (own.isEmpty() || QFileInfo(own).canonicalFilePath() != QFileInfo(path).canonicalFilePath()) {
        // Detached before the throw, so the caller's connection is not left open on a database it
        // may not touch.
        c.detach();
        throw fb::Error(QStringLiteral("%1 is not a database rozezo-bench fill made there; it is left alone").arg(path));
    }
}

// Empties both tables in one commit. attachExisting calls it so that a run starts without rows
// from the one before, and leaveExisting so that it leaves none behind.
void leaveOpenReceipts(fb::Connection& c)
{
    fb::Unit unit(c);
    fb::exec(c, QStringLiteral("delete from GECICI"));
    fb::exec(c, QStringLiteral("delete from FISSATIR_KAYIT"));
    unit.commit();
}

// The counterpart of attachExisting. The file stays for the next run, unlike in benchDb, which
// drops its database; the rows must go before the detach, while there is still a connection.
void leaveExisting(fb::Connection& c)
{
    leaveOpenReceipts(c);
    c.detach();
}

// The highest resident memory since the process began. It never falls, so a figure taken after one
// stage includes the peaks of all stages before it.
double peakMegabytes()
{
    // Zeroed first, so a failing getrusage yields 0 rather than a stray value.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Uses the same rank as report, so the two agree on the same samples. p is a fraction, 0.5 and not
// 50: of four samples, 0.5 picks index 2, the third smallest.
double percentile(std::vector<double> us, double p)
{
    if (us.empty())
        return 0.0;
    std::sort(us.begin(), us.end());
    return us[std::min(us.size() - 1, size_t(p * double(us.size())))];
}

} // namespace bench

namespace {

int benchDb(int products, int samples, const QString& dirArg)
{
    // Declared before the connection and so destroyed after it: the folder is still there when the
    // connection closes.
    QTemporaryDir tmp;
    const QString dir = bench::prepareFolder(dirArg, tmp);
    fb::Connection c;
    const fb::ConnectParams params = bench::createBenchDatabase(c, dir, QStringLiteral("bench.gdb"));
    const double buildSeconds = bench::fillProducts(c, products);
    // The build ran without forced writes; from here on each commit waits for the disk, as
    // reportFloor states in its output.
    c.setForcedWrites(true);
    {
        // The inner block ends the probe, and with it the four statements, before the database
        // they belong to is dropped.
        bench::FloorProbe probe(c, products);
        std::vector<double> lookups, writes;
        for (int i = 0; i < samples; ++i)
            lookups.push_back(probe.lookup());
        // Sale lines are slower than lookups, so a quarter as many are taken but at least 50: 2000
        // samples give 500 writes, 100 give 50.
        for (int i = 0, n = std::max(50, samples / 4); i < n; ++i)
            writes.push_back(probe.saleLine());
        bench::reportFloor(lookups, writes, products, buildSeconds);
    }
    c.drop();
    return 0;
}

// Writes to stderr, so stdout carries nothing but result lines. The 2 tells a wrong command line
// from the 1 that main returns when a run fails.
int usage()
{
    std::fputs("usage: rozezo-bench db [--products N] [--samples N] [--dir DIR]\n"
               "       rozezo-bench scan [--products N] [--journal M] [--samples N] [--dir DIR]\n"
               "       rozezo-bench lists [--products N] [--samples N] [--dir DIR]\n"
               "       rozezo-bench close [--products N] [--samples N] [--dir DIR]\n"
               "       rozezo-bench day [--products N] [--receipts N] [--dir DIR]\n"
               "       rozezo-bench journals [--journal N] [--receipts M] [--cash C] [--samples N] [--dir DIR]\n"
               "       rozezo-bench tills [--tills N] [--receipts M] [--keep DIR]\n"
               "       rozezo-bench stock [--products N] [--samples N] [--dir DIR]\n"
               "       rozezo-bench labels [--products N] [--samples N] [--dir DIR]\n"
               "       rozezo-bench stocktake [--products N] [--samples N] [--dir DIR]\n"
               "       rozezo-bench pricelist [--products N] [--rows R] [--samples N] [--dir DIR]\n"
               "       rozezo-bench fill --dir DIR [--products N] [--customers N] [--suppliers N] [--journal N]\n"
               "                         [--receipts N] [--cash N] [--moves N] [--years N]\n"
               "       rozezo-bench screens --dir DIR [--samples N]\n"
               "       rozezo-bench startup --dir DIR [--samples N]\n"
               "       (scan and close also take --db FILE: a database fill made)\n", stderr);
    return 2;
}

} // namespace

// Picks the kind of Qt application, then parses the options in three groups, since tills and the
// commands on fill's database have defaults and checks of their own. The raw argv is read first
// because the application object must exist before Qt's argument list does.
int main(int argc, char** argv)
{
    // The start-up's own run shows the program's windows (offscreen); the
    // screens' tour draws the printed lists' first pages, which needs fonts.
    const bool windows = argc > 1 && std::strcmp(argv[1], "startup-once") == 0;
    const bool drawing = argc > 1 && (std::strcmp(argv[1], "screens") == 0 || std::strcmp(argv[1], "labels") == 0);
    // Set before the application object is built, since Qt chooses its platform plugin in the
    // constructor. A platform the user named is kept.
    if (drawing && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> application =
        windows ? std::make_unique<QApplication>(argc, argv)
        : drawing ? std::make_unique<QGuiApplication>(argc, argv)
                  : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication& app = *application;
    // Qt takes out the options it handles itself, and mid(1) drops the program's name, so the
    // command comes first.
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString what = args.takeFirst();
    if (what == u"tills") {
        int tills = 4, receipts = 250;
        QString keep;
        for (int i = 0; i < args.size(); ++i) {
            const bool hasValue = i + 1 < args.size();
            // An option in last place has no value, matches none of these branches and ends in
            // usage.
            if (args[i] == u"--tills" && hasValue)
                tills = args[++i].toInt();
            else if (args[i] == u"--receipts" && hasValue)
                receipts = args[++i].toInt();
            else if (args[i] == u"--keep" && hasValue)
                keep = args[++i];
            else
                return usage();
        }
        // toInt gives 0 for text that is not a number, so a mistyped count is refused here too.
        if (tills < 1 || receipts < 1)
            return usage();
        try {
            return bench::benchTills(tills, receipts, keep);
        } catch (const fb::Error& e) {
            std::fprintf(stderr, "rozezo-bench: %s\n", qPrintable(e.message()));
            return 1;
        }
    }
    if (what == u"fill" || what == u"screens" || what == u"startup" || what == u"startup-once") {
        bench::FillSizes sizes;
        QString dir;
        int samples = 5;
        // Options are read strictly as pairs. A leftover word without a partner is not seen by the
        // loop; the odd count is caught after it.
        for (int i = 0; i + 1 < args.size(); i += 2) {
            const QString& a = args[i];
            bool ok = false;
            const int v = args[i + 1].toInt(&ok);
            // Tested before the number check, because a folder name is the one value here that
            // need not be a number.
            if (a == u"--dir")
                dir = args[i + 1];
            else if (!ok || v < 0)
                return usage();
            else if (a == u"--samples" && what != u"fill")
                samples = v;
            else if (what != u"fill")
                return usage();
            else if (a == u"--products")
                sizes.products = v;
            else if (a == u"--customers")
                sizes.customers = v;
            else if (a == u"--suppliers")
                sizes.suppliers = v;
            else if (a == u"--journal")
                sizes.journal = v;
            else if (a == u"--receipts")
                sizes.receipts = v;
            else if (a == u"--cash")
                sizes.cash = v;
            else if (a == u"--moves")
                sizes.moves = v;
            else if (a == u"--years")
                sizes.years = v;
            else
                return usage();
        }
        // For commands other than fill the sizes still hold their defaults, as the loop refuses
        // size options there, so in effect only the folder and the samples are tested for them.
        if (args.size() % 2 || dir.isEmpty() || samples < 1 || sizes.products < 13 || sizes.customers < 1 ||
            sizes.suppliers < 1 || sizes.years < 1)
            return usage();
        try {
            if (what == u"startup")
                return bench::benchStartup(dir, samples);
            if (what == u"startup-once")
                return bench::startupOnce(dir);
            return what == u"fill" ? bench::benchFill(sizes, dir) : bench::benchScreens(dir, samples);
        } catch (const fb::Error& e) {
            std::fprintf(stderr, "rozezo-bench: %s\n", qPrintable(e.message()));
            return 1;
        } catch (const std::logic_error& e) { // a desk asked what the tour did not expect
            std::fprintf(stderr, "rozezo-bench: %s\n", e.what());
            return 1;
        }
    }
    int products = 100000;
    int samples = 2000;
    int journal = 1000000;
    int receipts = 3000;
    int cashRows = 1000000;
    int listRows = 10000;
    // Remembers whether the user gave a value, since the shared default of 2000 samples or 3000
    // receipts does not suit every command: lists takes 7 samples, stocktake 300, and journals 30
    // with 200000 receipts.
    bool samplesGiven = false, receiptsGiven = false; // "journals" has defaults of its own
    QString dir, existing;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        // An option that belongs to other commands falls through to usage instead of being
        // ignored, so nobody takes a setting for applied when it was not.
        if (a == u"--db" && hasValue && (what == u"scan" || what == u"close"))
            existing = args[++i];
        else if (a == u"--products" && hasValue)
            products = args[++i].toInt();
        else if (a == u"--samples" && hasValue)
            samples = args[++i].toInt(), samplesGiven = true;
        else if (a == u"--journal" && hasValue && (what == u"scan" || what == u"journals"))
            journal = args[++i].toInt();
        else if (a == u"--receipts" && hasValue && (what == u"day" || what == u"journals"))
            receipts = args[++i].toInt(), receiptsGiven = true;
        else if (a == u"--cash" && hasValue && what == u"journals")
            cashRows = args[++i].toInt();
        else if (a == u"--rows" && hasValue && what == u"pricelist")
            listRows = args[++i].toInt();
        else if (a == u"--dir" && hasValue)
            dir = args[++i];
        else
            return usage();
    }
    // Zero is allowed for the journal and cash rows, which means none of them, but not for samples
    // or receipts. The check covers every command in this group, using defaults for what was not
    // given.
    if (products < 13 || samples < 1 || journal < 0 || receipts < 1 || cashRows < 0)
        return usage();
    try {
        if (what == u"lists")
            return bench::benchLists(products, samplesGiven ? samples : 7, dir);
        if (what == u"db")
            return benchDb(products, samples, dir);
        if (what == u"scan")
            return bench::benchScan(products, journal, samples, dir, existing);
        if (what == u"close")
            return bench::benchClose(products, samples, dir, existing);
        if (what == u"day")
            return bench::benchDay(products, receipts, dir);
        if (what == u"stock")
            return bench::benchStock(products, samples, dir);
        if (what == u"labels")
            return bench::benchLabels(products, samplesGiven ? samples : 5, dir);
        if (what == u"stocktake")
            return bench::benchStocktake(products, samplesGiven ? samples : 300, dir);
        // Samples are held to at most 9 here, so --samples 50 runs 9, and the list has at least
        // one row even if --rows is zero or negative.
        if (what == u"pricelist")
            return bench::benchPriceList(products, std::max(1, listRows), samplesGiven ? std::min(samples, 9) : 3, dir);
        if (what == u"journals")
            return bench::benchJournals(journal, receiptsGiven ? receipts : 200000, cashRows,
                                        samplesGiven ? samples : 30, dir);
    } catch (const fb::Error& e) {
        std::fprintf(stderr, "rozezo-bench: %s\n", qPrintable(e.message()));
        return 1;
    }
    // An unknown command arrives here, after its options have been parsed, because none of the
    // names above matched.
    return usage();
}
