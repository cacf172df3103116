#pragma once
// Till processes (rozezo-till) on one database of the test server: their
// logs read back, and the books checked against the database afterwards.

#include "Shop.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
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
    double cost = 0; // the buying price, what a line costs in mode "giris"
};
inline const QList<Item> kItems = {{shop::kSoda, 2.50, 2.00}, {shop::kBread, 5.00, 3.00}, {shop::kMilk, 10.00, 8.00},
                                   {shop::kEggs, 3.00, 2.00}, {shop::kTwentySix, 7.00, 5.00}};
// A scale label of the main screen: 500 g of the minced beef (20,00 a kilo).
inline const Item kWeighed = {QStringLiteral("2812345005000"), 10.00};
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
        // The supplier's start is a purchase on credit, so its balance is the sum of its movements.
        fb::exec(c, QStringLiteral("insert into FCARIDETAY (FCARIID, FIRMAID, ADI, TUTARI, GENELTOPLAM, KALAN) values "
                                   "(gen_id(FCARIDETAY_FCARIID_GEN, 1), 1, 'mal alıs', :b, :b, :b)"),
                 {{QStringLiteral("b"), kSupplierStart}});
        fb::exec(c, QStringLiteral("insert into KASA (KASID, TARIH, ISLEMTUR, ISLEMSEK, BAKIYE, KBAKIYE, CBAKIYE, "
                                   "EBAKIYE, IBAKIYE, TOPLAM, KAR) values (gen_id(KASA_KASID_GEN1, 1), 'today', "
                                   "'anamenu', 'anamenu', 0, 0, 0, 0, 0, 0, 0)"));
    });
}

// What the journal says moved the stock of the product BARCODE: less each
// line sold, plus each line of a stock entry or purchase, plus twice each
// line a return or a customer's return booked back (its sale took it once).
inline double journaledStock(fb::Connection& c, const QString& barcode)
{
    return fb::scalar(c, QStringLiteral(
        "select coalesce(sum(case KASIYER when 'cikis' then -SATIS_ADEDI when 'giris' then SATIS_ADEDI "
        "when ' Giris' then 2 * SATIS_ADEDI when ' M.İade' then 2 * SATIS_ADEDI end), 0) "
        "from GUNLUKSATIS where BARKODNO = :b"), {{QStringLiteral("b"), barcode}}).toDouble();
}

// The accounts against their movements, read from the database alone (AT
// heads every failure). Each customer's BAKIYE is its sale lines on account,
// less its returns, collections and settlements, plus what was handed to it;
// each supplier's its purchases less its payments. Every collection and every
// payment has its cash-detail row of the same amount, and (with `sinceStart`:
// no day end zeroed them) the cash book's running TAHTOP and ODTOP are the
// cash of all collections and of all payments.
inline void checkAccounts(fb::Connection& c, const QString& at, bool sinceStart)
{
    auto number = [&](const QString& sql) { return kurus(fb::scalar(c, sql).toDouble()); };
    // Each account row: its key as K, its BAKIYE and the sum of its movements as MOVED.
    const QList<std::pair<QString, QString>> ledgers = {
        {QStringLiteral("customer"), QStringLiteral(
            "select c.MUSNO as K, coalesce(c.BAKIYE, 0) as BAKIYE, (select coalesce(sum(case "
            "when d.ADI in ('Tahsil Edilen', 'Hesap Kapama') then -d.GENELTOPLAM "
            "when d.ADI = 'Borç Verilen' then d.BORCVER "
            "when d.ADI like '% İade' then -coalesce(d.TUTARI, 0) "
            "else coalesce(d.TUTARI, 0) end), 0) from CARIDETAY d where d.MUSNO = c.MUSNO) as MOVED from CARILER c")},
        {QStringLiteral("supplier"), QStringLiteral(
            "select f.FIRMAID as K, coalesce(f.BAKIYE, 0) as BAKIYE, (select coalesce(sum(case "
            "when d.ADI = 'Ödeme' then -d.GENELTOPLAM else coalesce(d.TUTARI, 0) end), 0) "
            "from FCARIDETAY d where d.FIRMAID = f.FIRMAID) as MOVED from FIRMA f")}};
    for (const auto& [ledger, sql] : ledgers) {
        const auto rows = shop::selectRows(c, sql);
        QVERIFY(!rows.isEmpty());
        for (const auto& r : rows)
            QVERIFY2(kurus(r.value(QStringLiteral("BAKIYE")).toDouble()) == kurus(r.value(QStringLiteral("MOVED")).toDouble()),
                     qPrintable(at + QStringLiteral("%1 %2: BAKIYE %3, its movements %4").arg(
                         ledger, r.value(QStringLiteral("K")).toString(), r.value(QStringLiteral("BAKIYE")).toString(),
                         r.value(QStringLiteral("MOVED")).toString())));
    }

    // Collections and payments with their cash-detail rows: as many, and the same money.
    const QList<std::tuple<QString, QString, QString>> pairs = {
        {QStringLiteral("collections"),
         QStringLiteral("from CARIDETAY where ADI = 'Tahsil Edilen'"), QStringLiteral("GENELTOPLAM")},
        {QStringLiteral("payments"), QStringLiteral("from FCARIDETAY where ADI = 'Ödeme'"), QStringLiteral("TUTAR")}};
    const QStringList details = {QStringLiteral("from KASASETAY where ISLEMSEK = 'Giris' and ISLEMTUR = 'Müsteriden  Tahsilat'"),
                                 QStringLiteral("from KASASETAY where ISLEMSEK = 'Cıkıs' and ISLEMTUR = 'Ödeme'")};
    for (int i = 0; i < pairs.size(); ++i) {
        const auto& [what, moves, amount] = pairs[i];
        const qint64 n = number(QStringLiteral("select count(*) ") + moves);
        const qint64 m = number(QStringLiteral("select count(*) ") + details[i]);
        QVERIFY2(n == m, qPrintable(at + QStringLiteral("%1: %2 movements, %3 cash-detail rows").arg(what).arg(n / 100).arg(m / 100)));
        const qint64 a = number(QStringLiteral("select coalesce(sum(%1), 0) ").arg(amount) + moves);
        const qint64 b = number(QStringLiteral("select coalesce(sum(TUTAR), 0) ") + details[i]);
        QVERIFY2(a == b, qPrintable(at + QStringLiteral("%1: %2 kuruş moved, %3 in the cash detail").arg(what).arg(a).arg(b)));
    }
    if (!sinceStart)
        return;
    const qint64 collected = number(QStringLiteral(
        "select coalesce(sum(case ADI when 'Tahsil Edilen' then TUTAR else GENELTOPLAM end), 0) from CARIDETAY "
        "where ADI in ('Tahsil Edilen', 'Hesap Kapama')"));
    const qint64 paid = number(QStringLiteral("select coalesce(sum(TUTAR), 0) from FCARIDETAY where ADI = 'Ödeme'"))
        + number(QStringLiteral("select coalesce(sum(BORCVER), 0) from CARIDETAY where ADI = 'Borç Verilen'"));
    const qint64 tahtop = number(QStringLiteral("select first 1 coalesce(TAHTOP, 0) from KASA order by KASID desc"));
    const qint64 odtop = number(QStringLiteral("select first 1 coalesce(ODTOP, 0) from KASA order by KASID desc"));
    QVERIFY2(tahtop == collected, qPrintable(at + QStringLiteral("TAHTOP %1 kuruş, collected in cash %2").arg(tahtop).arg(collected)));
    QVERIFY2(odtop == paid, qPrintable(at + QStringLiteral("ODTOP %1 kuruş, paid in cash %2").arg(odtop).arg(paid)));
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
// How many attachments of the process PID the server holds.
inline int attachmentsOf(const fb::ConnectParams& params, qint64 pid)
{
    fb::Connection c; // a new attachment: the monitoring tables are read afresh
    c.attach(params);
    return fb::scalar(c, QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$REMOTE_PID = :p"),
                      {{QStringLiteral("p"), pid}}).toInt();
}

// Waits until the server has let go of every attachment of the process PID
// (a killed till's: the server finishes or undoes its transaction in flight
// once it sees the connection gone), so that what is read next is the state
// the kill left, not a moment of the server settling it. False after 30 s.
inline bool serverLetGoOf(const fb::ConnectParams& params, qint64 pid)
{
    QElapsedTimer t;
    t.start();
    while (attachmentsOf(params, pid) > 0) {
        if (t.elapsed() > 30000)
            return false;
        QThread::msleep(20);
    }
    return true;
}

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
    // The closing key whose account list the line number's "pick" chose from (3, 6 or 10).
    std::map<int, int> picks;

    void add(const QString& line) { lines << line; }
    int lineNo() const { return int(lines.size()); }

    // A receipt of 1 to 4 lines (now and then a quantity typed before "*",
    // or a scale label), sometimes its last line removed; then one of the
    // closings (or a cancel) drawn with the weights below. A stock entry
    // (F9) and a purchase from the supplier (F10) are made in mode "giris",
    // at the buying prices, and the mode goes back to "satis" after them.
    void receipt(bool fastSale = false, bool all = true)
    {
        const int pick = int(rng_.bounded(100));
        const bool entry = !fastSale && all && pick >= 85 && pick < 95;
        if (fastSale)
            add(QStringLiteral("F2"));
        if (entry)
            add(QStringLiteral("mode giris"));
        double total = 0, last = 0;
        const int n = 1 + int(rng_.bounded(4));
        for (int i = 0; i < n; ++i) {
            const int kind = int(rng_.bounded(10));
            double amount = 0;
            if (kind == 0 && !fastSale && !entry) {
                add(kWeighed.barcode);
                amount = kWeighed.price;
            } else {
                const Item& it = kItems[int(rng_.bounded(int(kItems.size())))];
                const int times = kind == 1 ? 2 + int(rng_.bounded(3)) : 1;
                if (times > 1) {
                    add(QStringLiteral("type %1").arg(times));
                    add(QStringLiteral("*"));
                }
                add(it.barcode);
                amount = times * (entry ? it.cost : it.price);
            }
            total += amount;
            last = amount;
        }
        if (n > 1 && rng_.bounded(10) == 0) {
            add(QStringLiteral("yes"));
            add(QStringLiteral("type S"));
            total -= last;
        }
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
        if (!all || pick < 26) {
            add(QStringLiteral("F8"));
        } else if (pick < 34) {
            add(QStringLiteral("20 tl"));
        } else if (pick < 46) {
            add(QStringLiteral("yes"));
            add(QStringLiteral("F7"));
        } else if (pick < 55) {
            const double cash = std::floor(total / 2);
            add(QStringLiteral("yes"));
            add(QStringLiteral("input ") + core::Numbers::instance().money(cash));
            add(QStringLiteral("input ") + core::Numbers::instance().money(total - cash));
            add(QStringLiteral("F11"));
            mixed[lineNo()] = {cash, total - cash};
        } else if (pick < 64) {
            add(QStringLiteral("F6"));
            add(QStringLiteral("yes"));
            add(QStringLiteral("pick"));
            picks[lineNo()] = 6;
        } else if (pick < 70) {
            add(QStringLiteral("yes"));
            add(QStringLiteral("F4"));
        } else if (pick < 76) {
            add(QStringLiteral("yes"));
            add(QStringLiteral("F5"));
        } else if (pick < 82) {
            add(QStringLiteral("yes"));
            add(QStringLiteral("F3"));
            add(QStringLiteral("yes"));
            add(QStringLiteral("pick"));
            picks[lineNo()] = 3;
        } else if (pick < 85) {
            add(QStringLiteral("yes"));
            add(QStringLiteral("type Y"));
        } else if (pick < 90) {
            add(QStringLiteral("yes"));
            add(QStringLiteral("F9"));
        } else if (pick < 95) {
            add(QStringLiteral("yes"));
            add(QStringLiteral("F10"));
            add(QStringLiteral("yes"));
            add(QStringLiteral("input %1").arg(lineNo()));
            add(QStringLiteral("pick"));
            picks[lineNo()] = 10;
        } else {
            add(QStringLiteral("yes"));
            add(QStringLiteral("type Y"));
        }
        if (entry)
            add(QStringLiteral("mode satis"));
    }

    // One time in ONE_IN a back-office command: a goods receipt of 5 of a
    // product, a collection from customer 1 (10 cash, 2,50 by card) or a
    // payment of 7,50 in cash to supplier 1.
    void backOffice(int oneIn)
    {
        const int pick = bounded(oneIn);
        if (pick == 0)
            add(QStringLiteral("receive %1 5").arg(kItems[bounded(int(kItems.size()))].barcode));
        else if (pick == 1)
            add(QStringLiteral("collect 1 10 2,50"));
        else if (pick == 2)
            add(QStringLiteral("pay 1 7,50 0 0 0"));
    }

    int bounded(int n) { return int(rng_.bounded(n)); }

private:
    QRandomGenerator rng_;
};

} // namespace tills
