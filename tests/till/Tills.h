#pragma once
// Till processes (rozezo-till) on one database of the test server: their
// logs read back, and the books checked against the database afterwards.

#include "Shop.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <cmath>
#include <map>

namespace tills {

inline qint64 kurus(double v)
{
    return std::llround(v * 100);
}

inline QString tillProgram()
{
    return qEnvironmentVariable("ROZEZO_BUILD_DIR") + QStringLiteral("/bin/rozezo-till");
}

// ROZEZO_TILLS_KEEP=1: the database, the scripts and the logs stay for a look.
inline bool keepForLooking()
{
    return qEnvironmentVariableIntValue("ROZEZO_TILLS_KEEP") == 1;
}

// The piece products the scripts sell, with their prices (halves only, so a
// sum of prices is exact and a mixed collection can match it to the kuruş).
struct Item {
    QString barcode;
    double price;
};
inline const QList<Item> kItems = {{shop::kSoda, 2.50}, {shop::kBread, 5.00}, {shop::kMilk, 10.00},
                                   {shop::kEggs, 3.00}, {shop::kTwentySix, 7.00}};
constexpr double kStartStock = 100000;
constexpr double kSupplierStart = 100000;

// The fixture's shop made for several tills: plenty of stock, one customer
// (MUSNO 1) for the sales on account and the collections, one supplier
// (FIRMAID 1) for the payments, the cash book's first row.
inline void prepare(const fb::ConnectParams& params)
{
    fb::Connection c;
    c.attach(params);
    c.work([&] {
        fb::exec(c, QStringLiteral("update STOK set STOK_MEVCUTU = :s"), {{QStringLiteral("s"), kStartStock}});
        fb::exec(c, QStringLiteral("insert into CARILER (MUSNO, MUS_ADI, BAKIYE, KALAN, TUTAR) values (1, 'AHMET', 0, 0, 0)"));
        fb::exec(c, QStringLiteral("insert into FIRMA (FIRMAID, ADI, BAKIYE, KALAN, TUTAR) values (1, 'ÜLKER', :b, :b, 0)"),
                 {{QStringLiteral("b"), kSupplierStart}});
        fb::exec(c, QStringLiteral("insert into KASA (KASID, TARIH, ISLEMTUR, ISLEMSEK, BAKIYE, KBAKIYE, CBAKIYE, "
                                   "EBAKIYE, IBAKIYE, TOPLAM, KAR) values (gen_id(KASA_KASID_GEN1, 1), 'today', "
                                   "'anamenu', 'anamenu', 0, 0, 0, 0, 0, 0, 0)"));
    });
}

// One event of a till's log.
struct Event {
    QString kind;
    qint64 ms = 0;
    QStringList fields; // after the time
};

inline QList<Event> readLog(const QString& path)
{
    QFile f(path);
    QList<Event> out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        if (raw.isEmpty())
            continue;
        // The log writes a line break inside a text as \r or \n.
        QStringList parts = QString::fromUtf8(raw).replace(QStringLiteral("\\r"), QStringLiteral("\r"))
                                .replace(QStringLiteral("\\n"), QStringLiteral("\n")).split(u'\t');
        Event e;
        e.kind = parts.takeFirst();
        e.ms = parts.isEmpty() ? 0 : parts.takeFirst().toLongLong();
        e.fields = parts;
        out << e;
    }
    return out;
}

// A till process: its script and log in the folder given.
struct TillProcess {
    QString name;
    QString script;
    QString log;
    QProcess process;

    ~TillProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }

    // Its script and log are FOLDER/STEM.txt and FOLDER/STEM.log (STEM: the name when empty).
    void start(const fb::ConnectParams& params, const QString& folder, const QStringList& lines, QString stem = {})
    {
        if (stem.isEmpty())
            stem = name;
        script = folder + QStringLiteral("/") + stem + QStringLiteral(".txt");
        log = folder + QStringLiteral("/") + stem + QStringLiteral(".log");
        QFile::remove(log);
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines.join(u'\n').toUtf8());
        f.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ROZEZO_TILL_PASSWORD"), params.password);
        env.insert(QStringLiteral("ROZEZO_TILL_DBUSER"), params.user);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(tillProgram(), {QStringLiteral("--path"), params.path, QStringLiteral("--user"), name,
                                      QStringLiteral("--log"), log, script});
        QVERIFY2(process.waitForStarted(10000), qPrintable(process.errorString()));
    }
    // Waits for the script's end; true when the till ended it normally.
    bool finish(int ms = 300000)
    {
        return process.waitForFinished(ms) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
    QList<Event> events() const { return readLog(log); }
};

// Scripts of cashier input, drawn from a seeded generator. Each receipt's
// total is known here, so a mixed collection splits it exactly.
class ScriptWriter {
public:
    explicit ScriptWriter(quint32 seed) : rng_(seed) {}

    QStringList lines;
    // What the line number of a mixed collection put in cash and by card.
    std::map<int, std::pair<double, double>> mixed;

    void add(const QString& line) { lines << line; }
    int lineNo() const { return int(lines.size()); }

    // A receipt of 1 to 4 lines, sometimes its last line removed; then one
    // of the closings (or a cancel) drawn with the weights below.
    void receipt(bool fastSale = false, bool all = true)
    {
        if (fastSale)
            add(QStringLiteral("F2"));
        double total = 0, last = 0;
        const int n = 1 + int(rng_.bounded(4));
        for (int i = 0; i < n; ++i) {
            const Item& it = kItems[int(rng_.bounded(int(kItems.size())))];
            add(it.barcode);
            total += it.price;
            last = it.price;
        }
        if (n > 1 && rng_.bounded(10) == 0) {
            add(QStringLiteral("yes"));
            add(QStringLiteral("type S"));
            total -= last;
        }
        const int pick = int(rng_.bounded(100));
        if (fastSale) {
            if (pick < 60) {
                add(QStringLiteral("F8"));
            } else if (pick < 90) {
                add(QStringLiteral("yes"));
                add(QStringLiteral("F7"));
            } else {
                add(QStringLiteral("yes"));
                add(QStringLiteral("type Y"));
            }
            add(QStringLiteral("F1"));
            return;
        }
        if (!all || pick < 30) {
            add(QStringLiteral("F8"));
        } else if (pick < 40) {
            add(QStringLiteral("20 tl"));
        } else if (pick < 55) {
            add(QStringLiteral("yes"));
            add(QStringLiteral("F7"));
        } else if (pick < 65) {
            const double cash = std::floor(total / 2);
            add(QStringLiteral("yes"));
            add(QStringLiteral("input ") + core::Numbers::instance().money(cash));
            add(QStringLiteral("input ") + core::Numbers::instance().money(total - cash));
            add(QStringLiteral("F11"));
            mixed[lineNo()] = {cash, total - cash};
        } else if (pick < 77) {
            add(QStringLiteral("F6"));
            add(QStringLiteral("yes"));
            add(QStringLiteral("pick"));
        } else if (pick < 85) {
            add(QStringLiteral("yes"));
            add(QStringLiteral("F4"));
        } else if (pick < 93) {
            add(QStringLiteral("yes"));
            add(QStringLiteral("F5"));
        } else {
            add(QStringLiteral("yes"));
            add(QStringLiteral("type Y"));
        }
    }

    int bounded(int n) { return int(rng_.bounded(n)); }

private:
    QRandomGenerator rng_;
};

} // namespace tills
