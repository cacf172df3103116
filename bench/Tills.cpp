// rozezo-bench tills: N tills at once on one database through a Firebird
// server, each a process of its own driving the sales desk as the screen
// does. The bench starts a private server (scripts/fbserver), builds the
// database, starts the till processes ("rozezo-bench till ..."), waits for
// them and then checks the books:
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
//   lock_messages              lock-conflict messages the cashiers saw (the action was then
//                              tried again, as a cashier would)
//
// One JSON line: {"name": "tills", "tills": N, "receipts": …, "stock_units_off": …,
// "money_off": …, "receipts_wrong": …, "duplicate_receipt_numbers": …,
// "lock_messages": …, "p50_close_us": …}; exit status 1 when anything is off.
// --keep DIR keeps the server's folder (and the database) in DIR.
//
// The closings mixed: cash (F8), card (F7), mixed (F11, all in cash or all
// by card), on account (F6, one customer for all tills), return (F4), own use
// (F5); now and then the last line is removed ("S") or the receipt cancelled
// ("Y"). All tills sell from the same few products, so they meet on the same
// stock rows, the counter, the cash book and the customer.

#include "Bench.h"

#include "checkout/AccountPicks.h"
#include "checkout/LineEngine.h"
#include "core/Schema.h"
#include "checkout/SalesDesk.h"
#include "ui/ScriptedPrompter.h"
#include "core/Settings.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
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

// --- one till

struct Closed {
    qint64 number = 0;
    QString kind; // the SAT_SEKLI its SATIS row must carry
    double total = 0;
    double cash = 0, card = 0, account = 0, own = 0, returned = 0;
};

class TillRun {
public:
    TillRun(const fb::ConnectParams& params, const QString& name, int seed)
        : settings_(home_.path()), rng_(quint32(seed))
    {
        settings_.setTill(name);
        settings_.setDbUser(params.user);
        settings_.setDbPassword(params.password);
        user_.userName = name;
        desk_ = std::make_unique<checkout::SalesDesk>(conn_, user_, settings_, prompter_);
        if (!desk_->open(params.path))
            throw fb::Error(prompter_.texts().join(u'|'));
    }

    QJsonObject run(int receipts)
    {
        for (int r = 0; r < receipts; ++r)
            receipt();
        QJsonArray closed, times;
        for (const Closed& c : closed_)
            closed.append(QJsonObject{{QStringLiteral("no"), c.number}, {QStringLiteral("kind"), c.kind},
                                      {QStringLiteral("total"), c.total}, {QStringLiteral("cash"), c.cash},
                                      {QStringLiteral("card"), c.card}, {QStringLiteral("account"), c.account},
                                      {QStringLiteral("own"), c.own}, {QStringLiteral("returned"), c.returned}});
        for (double us : closeUs_)
            times.append(std::round(us));
        desk_->close();
        return {{QStringLiteral("closed"), closed}, {QStringLiteral("close_us"), times},
                {QStringLiteral("lock_messages"), lockMessages_}};
    }

private:
    // The messages since the last look: lock conflicts are counted; anything
    // else but the expected texts is a failure of the bench.
    bool lockOnly(const QStringList& expected = {})
    {
        bool lock = false;
        for (const auto& a : prompter_.asked()) {
            if (a.kind != ui::ScriptedPrompter::Asked::Message)
                continue;
            if (a.text == fb::Connection::kBusy || a.text == checkout::Closing::kLockMessage) {
                ++lockMessages_;
                lock = true;
            } else if (!expected.contains(a.text) && !a.text.endsWith(QStringLiteral("adlı müşteri seçildi"))) {
                throw fb::Error(QStringLiteral("%1 said: %2").arg(settings_.till(), a.text));
            }
        }
        prompter_.clear();
        return lock;
    }

    template <typename F> void tried(F&& action)
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            action();
            if (!lockOnly())
                return;
        }
        throw fb::Error(QStringLiteral("%1: fifty lock conflicts in a row").arg(settings_.till()));
    }

    void scan(const QString& code)
    {
        tried([&] {
            for (int i = 1; i <= code.size(); ++i)
                desk_->engine().barcodeTextChanged(code.left(i));
            desk_->engine().enter();
        });
    }

    void letter(const QString& text)
    {
        tried([&] {
            prompter_.answerQuestion(true);
            desk_->engine().barcodeTextChanged(text);
        });
    }

    void receipt()
    {
        const int lines = 1 + int(rng_.bounded(6));
        for (int l = 0; l < lines; ++l)
            scan(barcodeOf(1 + int(rng_.bounded(kProducts))));
        const int choice = int(rng_.bounded(100));
        if (choice < 10)
            letter(QStringLiteral("S")); // the last line goes again
        if (choice >= 95) {
            const Closed c = current(QStringLiteral("iptal"));
            letter(QStringLiteral("Y"));
            if (desk_->engine().hasLines())
                throw fb::Error(QStringLiteral("%1: the receipt was not cancelled").arg(settings_.till()));
            closed_ << c;
            return;
        }
        if (!desk_->engine().hasLines())
            return; // its only line was removed
        close(int(rng_.bounded(100)));
    }

    Closed current(const QString& kind)
    {
        Closed c;
        c.number = desk_->engine().receiptNumber();
        c.kind = kind;
        c.total = desk_->engine().totals().amount;
        return c;
    }

    void close(int pick)
    {
        // cash 40, card 20, mixed 10, account 15, return 7, own use 8 in a hundred
        const int key = pick < 40 ? 8 : pick < 60 ? 7 : pick < 70 ? 11 : pick < 85 ? 6 : pick < 92 ? 4 : 5;
        Closed c = current(key == 7 ? QStringLiteral("Kredikarti") : key == 6 ? QStringLiteral("cari")
                           : key == 4 ? QStringLiteral("iade") : key == 5 ? QStringLiteral("Promasyon/Tüketimim")
                                      : QStringLiteral("Pesin"));
        const bool mixedInCash = rng_.bounded(2) == 0;
        for (int attempt = 0; attempt < 50; ++attempt) {
            c.total = desk_->engine().totals().amount;
            QElapsedTimer t;
            t.start();
            if (key != 8 && key != 6)
                prompter_.answerQuestion(true);
            if (key == 11) {
                const QString all = QString::number(c.total, 'g', 17);
                prompter_.answerInput(mixedInCash ? all : QStringLiteral("0"));
                prompter_.answerInput(mixedInCash ? QStringLiteral("0") : all);
            }
            desk_->functionKey(key);
            if (key == 6) {
                prompter_.answerQuestion(true); // "Borc Olarak Kayit Et"
                desk_->picks().enterInList();
            }
            const double us = double(t.nsecsElapsed()) / 1000.0;
            if (lockOnly())
                continue;
            if (desk_->engine().hasLines())
                throw fb::Error(QStringLiteral("%1: F%2 left the receipt open").arg(settings_.till()).arg(key));
            closeUs_.push_back(us);
            switch (key) {
            case 8: c.cash = c.total; break;
            case 7: c.card = c.total; break;
            case 11: (mixedInCash ? c.cash : c.card) = c.total; break;
            case 6: c.account = c.total; break;
            case 4: c.cash = -c.total; c.returned = c.total; break;
            case 5: c.own = c.total; break;
            }
            closed_ << c;
            return;
        }
        throw fb::Error(QStringLiteral("%1: fifty lock conflicts at one closing").arg(settings_.till()));
    }

    QTemporaryDir home_;
    core::Settings settings_;
    ui::ScriptedPrompter prompter_;
    session::LoggedInUser user_;
    fb::Connection conn_;
    std::unique_ptr<checkout::SalesDesk> desk_;
    QRandomGenerator rng_;
    QList<Closed> closed_;
    std::vector<double> closeUs_;
    int lockMessages_ = 0;
};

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

} // namespace

int tillProcess(const QString& path, const QString& password, const QString& name, int receipts, int seed)
{
    fb::ConnectParams params;
    params.path = path;
    params.password = password;
    try {
        TillRun till(params, name, seed);
        const QJsonObject out = till.run(receipts);
        std::puts(QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
        return 0;
    } catch (const fb::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}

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

    // The tills, at once.
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 0; i < tills; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ROZEZO_BENCH_PASSWORD"), params.password); // not on the command line
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("till"), QStringLiteral("--path"), params.path, QStringLiteral("--name"),
                  QStringLiteral("KASA-%1").arg(i + 1), QStringLiteral("--receipts"), QString::number(receipts),
                  QStringLiteral("--seed"), QString::number(1000 + i)});
        procs.push_back(std::move(p));
    }
    QList<Closed> closed;
    std::vector<double> closeUs;
    int lockMessages = 0;
    bool failed = false;
    for (auto& p : procs) {
        p->waitForFinished(-1);
        const QByteArray err = p->readAllStandardError();
        if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) {
            std::fprintf(stderr, "rozezo-bench tills: a till failed: %s\n", err.constData());
            failed = true;
            continue;
        }
        const QJsonObject o = QJsonDocument::fromJson(p->readAllStandardOutput().trimmed()).object();
        lockMessages += o.value(QStringLiteral("lock_messages")).toInt();
        for (const QJsonValue& v : o.value(QStringLiteral("close_us")).toArray())
            closeUs.push_back(v.toDouble());
        for (const QJsonValue& v : o.value(QStringLiteral("closed")).toArray()) {
            const QJsonObject r = v.toObject();
            Closed c;
            c.number = r.value(QStringLiteral("no")).toInteger();
            c.kind = r.value(QStringLiteral("kind")).toString();
            c.total = r.value(QStringLiteral("total")).toDouble();
            c.cash = r.value(QStringLiteral("cash")).toDouble();
            c.card = r.value(QStringLiteral("card")).toDouble();
            c.account = r.value(QStringLiteral("account")).toDouble();
            c.own = r.value(QStringLiteral("own")).toDouble();
            c.returned = r.value(QStringLiteral("returned")).toDouble();
            closed << c;
        }
    }

    fb::Connection c;
    c.attach(params);
    const Books b = check(c, closed);
    c.detach();
    QString line = QStringLiteral(
        "{\"name\": \"tills\", \"tills\": %1, \"receipts\": %2, \"stock_units_off\": %3, \"money_off\": %4, "
        "\"receipts_wrong\": %5, \"duplicate_receipt_numbers\": %6, \"lock_messages\": %7, \"p50_close_us\": %8}")
                       .arg(tills)
                       .arg(b.receipts)
                       .arg(b.stockOff)
                       .arg(QString::number(b.moneyOff, 'f', 2))
                       .arg(b.wrong)
                       .arg(b.duplicates)
                       .arg(lockMessages)
                       .arg(std::round(percentile(closeUs, 0.5)));
    std::puts(line.toUtf8().constData());
    std::fflush(stdout);
    const bool off = failed || b.stockOff != 0 || b.moneyOff != 0 || b.wrong != 0 || b.duplicates != 0;
    return off ? 1 : 0;
}

} // namespace bench
