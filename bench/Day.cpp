// rozezo-bench day: a long day at one till, in one process shaped like the
// program: the login connection (LoginDesk, logged in, its user list open) and
// the sales connection (SalesDesk) stay attached for the whole run. The desk
// sells and closes N receipts (default 3000) of 3 to 12 lines each, as cash
// (F8), card (F7) and on account (F6, the customer picked with Enter), every
// line scanned as the scanner types it. Forced writes on.
//
// The floor is measured in the same run, receipt by receipt between the
// desk's receipts, on a database of its own in the same folder (so the desk's
// garbage does not reach it): each line as one barcode lookup plus the three
// writes of a line and a commit (FloorProbe), each closing as the raw closing
// of its kind (RawClosing, RawAccountClosing).
//
// Per slice of 500 receipts one line:
//   {"name": "day.slice", "slice": k, "receipts": n, "scan_p50_us": ..., "scan_p95_us": ...,
//    "scan_floor_us": ..., "scan_ratio": ..., "close_p50_us": ..., "close_p95_us": ...,
//    "close_floor_us": ..., "close_ratio": ...}
// ("receipts": closed so far; a ratio is the slice's p50 over its floor's p50), and at the end
//   {"name": "day.header", "next": ..., "oldest_transaction": ..., "oldest_active": ...,
//    "oldest_snapshot": ..., "gecici_versions": ..., "gecici_records": ...}
// read through the engine's statistics service while both connections are
// still attached (gstat -h, and gstat -r -t GECICI), then the day end's
// mark of the day (its unit of work, the receipt counter held) and the Z
// report's reading of the day after it:
//   {"name": "day.zreport", "receipts": ..., "vat_rates": ..., "mark_ms": ..., "read_ms": ...}

#include "Bench.h"
#include "RawClosing.h"

#include "checkout/AccountPicks.h"
#include "app/LoginDesk.h"
#include "books/DayEnds.h"
#include "books/ReceiptCounter.h"
#include "cash/DayReport.h"
#include "checkout/SalesDesk.h"
#include "ui/ScriptedPrompter.h"
#include "core/Settings.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"
#include "core/fb/Statistics.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <utility>

namespace bench {

namespace {

constexpr int kSlice = 500;

// One JSON object per line, its keys in the order given.
void printOrdered(std::initializer_list<std::pair<const char*, QJsonValue>> fields)
{
    QString line = QStringLiteral("{");
    bool first = true;
    for (const auto& [key, value] : fields) {
        if (!first)
            line += QStringLiteral(", ");
        first = false;
        const QByteArray v = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        line += QStringLiteral("\"%1\": %2").arg(QString::fromLatin1(key), QString::fromUtf8(v.mid(1, v.size() - 2)));
    }
    line += u'}';
    std::puts(line.toUtf8().constData());
    std::fflush(stdout);
}

double tenth(double v)
{
    return std::round(v * 10) / 10;
}

double hundredth(double v)
{
    return std::round(v * 100) / 100;
}

enum class Kind { Cash, Card, Account };

Kind kindOf(int receipt)
{
    switch (receipt % 4) {
    case 2: return Kind::Card;
    case 3: return Kind::Account;
    default: return Kind::Cash;
    }
}

// The floor's own database: the products, a till's first rows, the raw work.
struct FloorTill {
    fb::Connection c;
    fb::ConnectParams params;
    std::unique_ptr<FloorProbe> probe;
    std::unique_ptr<RawClosing> cash;
    std::unique_ptr<RawAccountClosing> account;

    void build(const QString& dir, int products)
    {
        params = createBenchDatabase(c, dir, QStringLiteral("day-floor.gdb"));
        fillProducts(c, products);
        prepareTill(c, 1);
        c.setForcedWrites(true);
        prepareStatements(products);
    }
    void prepareStatements(int products)
    {
        probe = std::make_unique<FloorProbe>(c, products);
        cash = std::make_unique<RawClosing>(c);
        account = std::make_unique<RawAccountClosing>(c);
    }
};

} // namespace

int benchDay(int products, int receipts, const QString& dirArg)
{
    QTemporaryDir tmp;
    const QString dir = prepareFolder(dirArg, tmp);

    FloorTill floor;
    floor.build(dir, products);

    // The shop's database.
    fb::ConnectParams params;
    {
        fb::Connection c;
        params = createBenchDatabase(c, dir, QStringLiteral("day.gdb"));
        fillProducts(c, products);
        prepareTill(c, 1);
        fb::exec(c, QStringLiteral(
            "insert into SIFRE (SIFID, AD, SOYAD, KULLANICIADI, SIFRE, SATIS, ALIS, AYARLAR, NAKITGIRIS, "
            "NAKITCIKIS, KASASILME, NAKITDEVRI, YEDEKLEME, GERIALMA, TANIMLAMA, GUNCELLEME, STOKGIRISI, "
            "STOKCIKISI, STOKDURUMU, TAHSILAT, ODEME, ALISRAPORU, SATISRAPORU) values (1, 'AYŞE', 'KASİYER', "
            "'KASİYER', '', 'True', 'True', 'True', 'True', 'True', 'True', 'True', 'True', 'True', 'True', "
            "'True', 'True', 'True', 'True', 'True', 'True', 'True', 'True')"));
        c.setForcedWrites(true);
        c.detach();
    }

    core::Settings settings(dir + QStringLiteral("/home"));
    settings.setDefaultDatabasePath(params.path);
    ui::ScriptedPrompter prompter;

    // The login connection, as the login dialog keeps it for the whole run.
    app::LoginDesk login(settings, prompter);
    login.open();
    if (login.okPressed(QString()) != app::LoginDesk::Result::LoggedIn)
        throw fb::Error(QStringLiteral("the bench user could not log in"));

    fb::Connection main;
    checkout::SalesDesk desk(main, login.loggedInUser(), settings, prompter);
    if (!desk.open(params.path))
        throw fb::Error(prompter.texts().value(0, QStringLiteral("the sales desk did not open")));

    auto scan = [&](const QString& code) {
        QElapsedTimer t;
        t.start();
        for (int i = 1; i <= code.size(); ++i)
            desk.engine().barcodeTextChanged(code.left(i));
        desk.engine().enter();
        return double(t.nsecsElapsed()) / 1000.0;
    };
    auto failed = [&](const QString& what) {
        return fb::Error(QStringLiteral("%1: %2").arg(what, prompter.texts().join(u'|')));
    };

    QRandomGenerator rng(20261221);
    std::vector<double> scanUs, scanFloor, closeUs, closeFloor;
    for (int r = 0; r < receipts; ++r) {
        const int lines = 3 + int(rng.bounded(10));
        const int firstProduct = 1 + int(rng.bounded(products - lines));
        const Kind kind = kindOf(r);

        // The floor's receipt.
        for (int l = 0; l < lines; ++l)
            scanFloor.push_back(floor.probe->lookup() + floor.probe->saleLine());
        closeFloor.push_back(kind == Kind::Account ? floor.account->close(1) : floor.cash->close());

        // The desk's receipt.
        prompter.clear();
        for (int l = 0; l < lines; ++l)
            scanUs.push_back(scan(barcodeOf(firstProduct + l)));
        if (!prompter.asked().isEmpty())
            throw failed(QStringLiteral("a scan was answered with a message"));
        if (kind != Kind::Cash)
            prompter.answerQuestion(true); // the card key's question, the account's "Borc Olarak Kayit Et"
        QElapsedTimer t;
        t.start();
        desk.functionKey(kind == Kind::Cash ? 8 : kind == Kind::Card ? 7 : 6);
        if (kind == Kind::Account)
            desk.picks().enterInList();
        closeUs.push_back(double(t.nsecsElapsed()) / 1000.0);
        int messages = 0;
        for (const auto& a : prompter.asked())
            messages += a.kind == ui::ScriptedPrompter::Asked::Message;
        // The account pick names the customer picked; any other message is a failure.
        if (desk.engine().hasLines() || messages > (kind == Kind::Account ? 1 : 0))
            throw failed(QStringLiteral("receipt %1 did not close").arg(r + 1));

        if ((r + 1) % kSlice == 0 || r + 1 == receipts) {
            const double scanP50 = percentile(scanUs, 0.5), scanFloorP50 = percentile(scanFloor, 0.5);
            const double closeP50 = percentile(closeUs, 0.5), closeFloorP50 = percentile(closeFloor, 0.5);
            printOrdered({{"name", QStringLiteral("day.slice")},
                          {"slice", r / kSlice + 1},
                          {"receipts", r + 1},
                          {"scan_p50_us", tenth(scanP50)},
                          {"scan_p95_us", tenth(percentile(scanUs, 0.95))},
                          {"scan_floor_us", tenth(scanFloorP50)},
                          {"scan_ratio", hundredth(scanP50 / scanFloorP50)},
                          {"close_p50_us", tenth(closeP50)},
                          {"close_p95_us", tenth(percentile(closeUs, 0.95))},
                          {"close_floor_us", tenth(closeFloorP50)},
                          {"close_ratio", hundredth(closeP50 / closeFloorP50)}});
            scanUs.clear();
            scanFloor.clear();
            closeUs.clear();
            closeFloor.clear();
        }
    }

    // Both connections are still attached, as at the end of a shop's day.
    const fb::HeaderFigures header = fb::headerFigures(params);
    const fb::TableFigures gecici = fb::tableFigures(params, QStringLiteral("GECICI"));
    printOrdered({{"name", QStringLiteral("day.header")},
                  {"next", header.next},
                  {"oldest_transaction", header.oldestTransaction},
                  {"oldest_active", header.oldestActive},
                  {"oldest_snapshot", header.oldestSnapshot},
                  {"gecici_versions", gecici.versions},
                  {"gecici_records", gecici.records}});

    // The day end's mark, then the Z report's one pass over the day.
    {
        QElapsedTimer t;
        t.start();
        books::ShopDay day;
        main.work([&] {
            books::ReceiptCounter(main).restart();
            day = books::DayEnds(main).close(QStringLiteral("KASİYER"));
        });
        const double markMs = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        const cash::DayReport z = cash::readDayReport(main, day, {});
        const double readMs = double(t.nsecsElapsed()) / 1e6;
        if (z.receipts != receipts)
            throw failed(QStringLiteral("the Z report counts %1 receipts of %2").arg(z.receipts).arg(receipts));
        printOrdered({{"name", QStringLiteral("day.zreport")},
                      {"receipts", z.receipts},
                      {"vat_rates", int(z.vat.size())},
                      {"mark_ms", hundredth(markMs)},
                      {"read_ms", hundredth(readMs)}});
    }

    desk.close();
    login.finish();
    floor.probe.reset();
    floor.cash.reset();
    floor.account.reset();
    floor.c.drop();
    QFile::remove(params.path);
    return 0;
}

} // namespace bench
