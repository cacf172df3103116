// rozezo-bench tills: N tills at once on one database through a Firebird
// server, each a process of its own driving the sales desk as the screen
// does. The bench starts a private server (scripts/fbserver), builds the
// database, writes each till a script and starts it as a rozezo-till process
// (beside rozezo-bench in the build's bin folder), waits for them, reads what
// their logs say they closed, and then checks the books:
//
//   stock_units_off            Σ over products of |stock − (start − what the journal says)|;
//                              a journal row "cikis" took its quantity off, " Giris" (a
//                              return) put twice its quantity back (its sale took it once)
//   money_off                  |booked − what the tills closed| for the cash, card, account,
//                              own-use and return balances of the last KASA row, the
//                              customer's balance, and every receipt's SATIS amount
//   receipts_wrong             closed receipts without exactly one SATIS row of their own
//                              number, kind and total, or whose journal rows do not add up to it
//   duplicate_receipt_numbers  receipt numbers with more than one SATIS row
//   lock_messages              lock-conflict messages the cashiers saw (rozezo-till then
//                              played the command again, as a cashier would)
//
// One JSON line: {"name": "tills", "tills": N, "receipts": …, "stock_units_off": …,
// "money_off": …, "receipts_wrong": …, "duplicate_receipt_numbers": …,
// "lock_messages": …, "p50_close_us": …, "p95_close_us": …, "p99_close_us": …, "max_close_us": …,
// "units_replayed": …, "lock_texts": {"the message": count, …}}; exit status 1 when anything is off.
// units_replayed: the units of work the tills' program played again by itself
// after a lock conflict (the cashier heard nothing of those).
// --keep DIR keeps the server's folder (and the database) in DIR.
//
// The closings mixed: cash (F8), card (F7), mixed (F11, all in cash or all
// by card), on account (F6, one customer for all tills), return (F4), own use
// (F5); now and then the last line is removed ("S") or the receipt cancelled
// ("Y"). All tills sell from the same few products, so they meet on the same
// stock rows, the counter, the cash book and the customer.

#include "Bench.h"

#include "core/Schema.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#ifndef ROZEZO_SOURCE_DIR
#define ROZEZO_SOURCE_DIR "."
#endif

namespace bench {

namespace {

constexpr int kProducts = 40;          // the products every till sells from
constexpr double kStartStock = 100000;
constexpr qint64 kCustomer = 1;

qint64 kurus(double v)
{
    return std::llround(v * 100);
}

QString sourceDir()
{
    const QString env = qEnvironmentVariable("ROZEZO_SOURCE_DIR");
    return env.isEmpty() ? QStringLiteral(ROZEZO_SOURCE_DIR) : env;
}

bool runServerScript(const QStringList& args, QString* output)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ROZEZO_FBSERVER_PORT"));
    env.insert(QStringLiteral("ROZEZO_FBSERVER_FIRST_PORT"), QStringLiteral("3600"));
    p.setProcessEnvironment(env);
    p.start(sourceDir() + QStringLiteral("/scripts/fbserver"), args);
    const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    *output = QString::fromUtf8(p.readAll());
    return ok;
}

QString readTrimmed(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

void buildShop(const fb::ConnectParams& params)
{
    fb::Connection c;
    c.create(params);
    core::createSchema(c);
    c.work([&] {
        fb::Statement ins(c, QStringLiteral(
            "insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS, SATISTURU, STOK_NUM, "
            "STOK_MEVCUTU) values (:id, :b, :n, 8, :alis, :satis, 'ADET', :id, :s)"));
        for (int i = 1; i <= kProducts; ++i)
            ins.bind(QStringLiteral("id"), i)
                .bind(QStringLiteral("b"), barcodeOf(i))
                .bind(QStringLiteral("n"), QStringLiteral("ÜRÜN %1").arg(i))
                .bind(QStringLiteral("alis"), 1.0 + i % 7)
                .bind(QStringLiteral("satis"), 1.25 + (i % 9) * 2.5)
                .bind(QStringLiteral("s"), kStartStock)
                .execute();
    });
    prepareTill(c, kCustomer);
}

// --- one till: a script for rozezo-till

struct Closed {
    qint64 number = 0;
    QString kind; // the SAT_SEKLI its SATIS row must carry
    double total = 0;
    double cash = 0, card = 0, account = 0, own = 0, returned = 0;
};

// A till's script: receipts of 1 to 6 lines from the shared products; now
// and then the last line removed ("S") or the receipt cancelled ("Y"); the
// closings drawn as cash 40, card 20, mixed 10, account 15, return 7, own
// use 8 in a hundred. A mixed collection goes all in cash or all by card
// (its amount is not known before the lines are priced): `mixedInCash`
// says which, by the line number of its F11.
struct TillScript {
    QStringList lines;
    std::map<int, bool> mixedInCash;

    TillScript(int receipts, int seed)
    {
        QRandomGenerator rng{quint32(seed)};
        for (int r = 0; r < receipts; ++r) {
            const int count = 1 + int(rng.bounded(6));
            for (int l = 0; l < count; ++l)
                lines << barcodeOf(1 + int(rng.bounded(kProducts)));
            const int choice = int(rng.bounded(100));
            if (choice < 10)
                lines << QStringLiteral("yes") << QStringLiteral("type S");
            if (choice >= 95) {
                lines << QStringLiteral("yes") << QStringLiteral("type Y");
                continue;
            }
            const int pick = int(rng.bounded(100));
            const bool inCash = rng.bounded(2) == 0;
            if (pick < 40) {
                lines << QStringLiteral("F8");
            } else if (pick < 60) {
                lines << QStringLiteral("yes") << QStringLiteral("F7");
            } else if (pick < 70) {
                // The whole total in one of the two boxes, the other left at 0.
                lines << QStringLiteral("yes") << (inCash ? QStringLiteral("input =total") : QStringLiteral("input 0"))
                      << (inCash ? QStringLiteral("input 0") : QStringLiteral("input =total")) << QStringLiteral("F11");
                mixedInCash[int(lines.size())] = inCash;
            } else if (pick < 85) {
                lines << QStringLiteral("F6") << QStringLiteral("yes") << QStringLiteral("pick");
            } else if (pick < 92) {
                lines << QStringLiteral("yes") << QStringLiteral("F4");
            } else {
                lines << QStringLiteral("yes") << QStringLiteral("F5");
            }
        }
    }
};

QString tillProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/rozezo-till");
}

// --- the checks

struct Books {
    qint64 receipts = 0;
    double stockOff = 0;
    double moneyOff = 0;
    int wrong = 0;
    int duplicates = 0;
};

Books check(fb::Connection& c, const QList<Closed>& closed)
{
    Books b;
    // Stock against the journal.
    std::map<QString, double> moved;
    {
        fb::Statement st(c, QStringLiteral("select BARKODNO, KASIYER, SATIS_ADEDI from GUNLUKSATIS"));
        st.open();
        while (st.next()) {
            const QString word = st.value(1).toString();
            const double q = st.value(2).toDouble();
            if (word == u"cikis")
                moved[st.value(0).toString()] -= q;
            else if (word == u" Giris")
                moved[st.value(0).toString()] += 2 * q;
        }
    }
    {
        fb::Statement st(c, QStringLiteral("select STOK_BARKOD, STOK_MEVCUTU from STOK"));
        st.open();
        while (st.next())
            b.stockOff += std::abs(st.value(1).toDouble() - (kStartStock + moved[st.value(0).toString()]));
    }

    // Every closed receipt: one SATIS row of its number, kind and total, and its journal adds up.
    std::map<qint64, int> rowsOf;
    {
        fb::Statement st(c, QStringLiteral("select FIS_NO from SATIS"));
        st.open();
        while (st.next())
            ++rowsOf[st.value(0).toInt()];
    }
    for (const auto& [no, n] : rowsOf)
        b.duplicates += n > 1;
    fb::Statement sale(c, QStringLiteral("select SAT_SEKLI, TUTAR from SATIS where FIS_NO = :n"));
    fb::Statement lines(c, QStringLiteral(
        "select coalesce(sum(SATISTUTARI), 0) from GUNLUKSATIS where SATISNO = :n and KASIYER = 'cikis'"));
    double cash = 0, card = 0, account = 0, own = 0, returned = 0;
    for (const Closed& r : closed) {
        ++b.receipts;
        cash += r.cash;
        card += r.card;
        account += r.account;
        own += r.own;
        returned += r.returned;
        sale.bind(QStringLiteral("n"), r.number);
        sale.open();
        int found = 0;
        bool right = false;
        while (sale.next()) {
            ++found;
            right = sale.value(0).toString() == r.kind && kurus(sale.value(1).toDouble()) == kurus(r.total);
            b.moneyOff += std::abs(sale.value(1).toDouble() - r.total);
        }
        lines.bind(QStringLiteral("n"), r.number);
        lines.open();
        lines.next();
        const double journal = lines.value(0).toDouble();
        lines.close();
        // A cancelled receipt's journal rows went with its lines.
        const bool journalRight = r.kind == u"iptal" ? kurus(journal) == 0 : kurus(journal) == kurus(r.total);
        if (found != 1 || !right || !journalRight)
            ++b.wrong;
    }
    // The cash book's running balances and the customer's balance.
    const QList<std::pair<QString, double>> balances = {
        {QStringLiteral("BAKIYE"), cash}, {QStringLiteral("KBAKIYE"), card}, {QStringLiteral("CBAKIYE"), account},
        {QStringLiteral("EBAKIYE"), own}, {QStringLiteral("IBAKIYE"), returned}};
    for (const auto& [column, expected] : balances)
        b.moneyOff += std::abs(fb::scalar(c, QStringLiteral("select first 1 %1 from KASA order by KASID desc").arg(column))
                                   .toDouble()
                               - expected);
    b.moneyOff += std::abs(
        fb::scalar(c, QStringLiteral("select BAKIYE from CARILER where MUSNO = :m"), {{QStringLiteral("m"), kCustomer}})
            .toDouble()
        - account);
    b.moneyOff = double(kurus(b.moneyOff)) / 100;
    return b;
}

// {"text": count, ...} of the lock messages, the texts as JSON strings.
QString lockTextsJson(const std::map<QString, int>& texts)
{
    QStringList parts;
    for (const auto& [text, n] : texts) {
        QString t = text;
        t.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")).replace(u'\r', QStringLiteral("\\r"))
            .replace(u'\n', QStringLiteral("\\n"));
        parts << QStringLiteral("\"%1\": %2").arg(t).arg(n);
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

int benchTills(int tills, int receipts, const QString& keep)
{
    QTemporaryDir tmp;
    const QString root = keep.isEmpty() ? tmp.path() : QDir(keep).absolutePath();
    QDir().mkpath(root);
    // The server runs as its own user (as root: user firebird): it must reach the folder.
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                    | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                    | QFileDevice::ExeOther);
    const QString serverDir = root + QStringLiteral("/fbserver");
    QString output;
    if (!runServerScript({QStringLiteral("start"), serverDir}, &output))
        throw fb::Error(QStringLiteral("the private server did not start: ") + output);
    struct StopServer {
        QString dir;
        bool keep;
        ~StopServer()
        {
            QString ignored;
            runServerScript({QStringLiteral("stop"), dir}, &ignored);
        }
    } stop{serverDir, !keep.isEmpty()};

    fb::ConnectParams params;
    params.path = QStringLiteral("localhost/%1:%2/db/tills.fdb").arg(readTrimmed(serverDir + QStringLiteral("/port")), serverDir);
    params.password = readTrimmed(serverDir + QStringLiteral("/password"));
    buildShop(params);

    // The tills, at once: each a rozezo-till process playing its script.
    std::vector<std::unique_ptr<QProcess>> procs;
    std::vector<TillScript> scripts;
    for (int i = 0; i < tills; ++i) {
        scripts.emplace_back(receipts, 1000 + i);
        const QString name = QStringLiteral("KASA-%1").arg(i + 1);
        QFile script(root + QStringLiteral("/") + name + QStringLiteral(".txt"));
        if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw fb::Error(QStringLiteral("cannot write ") + script.fileName());
        script.write(scripts.back().lines.join(u'\n').toUtf8());
        script.close();
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ROZEZO_TILL_PASSWORD"), params.password); // not on the command line
        p->setProcessEnvironment(env);
        p->start(tillProgram(), {QStringLiteral("--path"), params.path, QStringLiteral("--user"), name,
                                 script.fileName()});
        procs.push_back(std::move(p));
    }
    QList<Closed> closed;
    std::vector<double> closeUs;
    int lockMessages = 0;
    std::map<QString, int> lockTexts; // what the cashiers were told, and how often
    qint64 replays = 0;
    bool failed = false;
    for (size_t i = 0; i < procs.size(); ++i) {
        QProcess& p = *procs[i];
        p.waitForFinished(-1);
        const QByteArray err = p.readAllStandardError();
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            std::fprintf(stderr, "rozezo-bench tills: a till failed: %s\n", err.constData());
            failed = true;
        }
        // The till's log: what it closed, and what its cashier was told.
        for (const QByteArray& raw : p.readAllStandardOutput().split('\n')) {
            const QStringList f = QString::fromUtf8(raw).split(u'\t');
            const QString& kind = f.value(0);
            if (kind == u"lock") {
                ++lockMessages;
            } else if (kind == u"done") {
                replays += f.value(3).toLongLong();
            } else if (kind == u"msg") {
                const QString& text = f.value(2);
                if (text.contains(QStringLiteral("başka bir kasada")))
                    ++lockTexts[text];
                if (!text.contains(QStringLiteral("başka bir kasada")) && !text.endsWith(QStringLiteral("adlı müşteri seçildi"))) {
                    std::fprintf(stderr, "rozezo-bench tills: KASA-%d said: %s\n", int(i) + 1, qPrintable(text));
                    failed = true;
                }
            } else if (kind == u"closed" || kind == u"cancelled") {
                Closed c;
                c.number = f.value(3).toLongLong();
                c.total = f.value(4).toDouble();
                const QString key = f.value(6);
                if (kind == u"cancelled") {
                    c.kind = QStringLiteral("iptal");
                } else if (key == u"F8" || key == u"F11") {
                    c.kind = QStringLiteral("Pesin");
                    const bool inCash = key == u"F8" || scripts[i].mixedInCash[f.value(5).toInt()];
                    (inCash ? c.cash : c.card) = c.total;
                } else if (key == u"F7") {
                    c.kind = QStringLiteral("Kredikarti");
                    c.card = c.total;
                } else if (key == u"pick") {
                    c.kind = QStringLiteral("cari");
                    c.account = c.total;
                } else if (key == u"F4") {
                    c.kind = QStringLiteral("iade");
                    c.cash = -c.total;
                    c.returned = c.total;
                } else {
                    c.kind = QStringLiteral("Promasyon/Tüketimim");
                    c.own = c.total;
                }
                if (kind == u"closed")
                    closeUs.push_back(f.value(7).toDouble());
                closed << c;
            }
        }
    }

    fb::Connection c;
    c.attach(params);
    const Books b = check(c, closed);
    // A closing that left its receipt open is off too.
    failed = failed || fb::scalar(c, QStringLiteral("select count(*) from GECICI")).toInt() != 0;
    c.detach();
    QString line = QStringLiteral(
        "{\"name\": \"tills\", \"tills\": %1, \"receipts\": %2, \"stock_units_off\": %3, \"money_off\": %4, "
        "\"receipts_wrong\": %5, \"duplicate_receipt_numbers\": %6, \"lock_messages\": %7, \"p50_close_us\": %8, "
        "\"p95_close_us\": %9, \"p99_close_us\": %10, \"max_close_us\": %11, \"units_replayed\": %12, "
        "\"lock_texts\": {%13}}")
                       .arg(tills)
                       .arg(b.receipts)
                       .arg(b.stockOff)
                       .arg(QString::number(b.moneyOff, 'f', 2))
                       .arg(b.wrong)
                       .arg(b.duplicates)
                       .arg(lockMessages)
                       .arg(std::round(percentile(closeUs, 0.5)))
                       .arg(std::round(percentile(closeUs, 0.95)))
                       .arg(std::round(percentile(closeUs, 0.99)))
                       .arg(closeUs.empty() ? 0.0 : *std::max_element(closeUs.begin(), closeUs.end()))
                       .arg(replays)
                       .arg(lockTextsJson(lockTexts));
    std::puts(line.toUtf8().constData());
    std::fflush(stdout);
    const bool off = failed || b.stockOff != 0 || b.moneyOff != 0 || b.wrong != 0 || b.duplicates != 0;
    return off ? 1 : 0;
}

} // namespace bench
