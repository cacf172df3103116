// rozezo-bench scan: the sales desk driven as the barcode field drives it (the
// characters arrive one by one, then Enter), on a database of N products and M
// sold-line journal rows, forced writes on. Four kinds of entry are timed: an
// ordinary piece barcode, the same barcode again (a repeat), a "28" scale
// barcode, and "S" (remove the last line). Each is set against the floor of
// "rozezo-bench db" measured in the same run on the same database, between the
// scans: one barcode lookup plus the three writes of a line and one commit.
// Also: the time to open the sales desk and the peak resident memory.

#include "Bench.h"

#include "checkout/SalesDesk.h"
#include "core/Schema.h"
#include "ui/ScriptedPrompter.h"
#include "core/Settings.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace bench {

namespace {

const int kWeighed = 100; // weighed products with the 5-digit scale codes 10000..10099

void printLine(const QJsonObject& o)
{
    std::puts(QJsonDocument(o).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
}

void fillWeighed(fb::Connection& c, int products)
{
    fb::Statement ins(c, QStringLiteral(
        "insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS, SATISTURU, STOK_NUM, STOK_MEVCUTU) "
        "values (:id, :barkod, :adi, 8, 15, 20, 'KİLO', :id, 1000000)"));
    for (int i = 0; i < kWeighed; ++i) {
        const int id = products + 1 + i;
        ins.bind(QStringLiteral("id"), id)
            .bind(QStringLiteral("barkod"), QString::number(10000 + i))
            .bind(QStringLiteral("adi"), QStringLiteral("TARTILAN %1").arg(i));
        ins.execute();
    }
    fb::exec(c, QStringLiteral("set generator STOK_STK_IDN_GEN to %1").arg(products + kWeighed));
}

// M rows of earlier days' sales, as a shop's journal holds them.
double fillJournal(fb::Connection& c, int products, int rows)
{
    QElapsedTimer t;
    t.start();
    fb::Statement ins(c, QStringLiteral(
        "insert into GUNLUKSATIS (KAY_IDN, TARIH, SATISNO, BARKODNO, ADI, SATIS_FIYATI, SATISTUTARI, GRUBU, KASIYER, "
        "SATIS_ADEDI, STOKMEVCUTU, KDV, NETF, KAYSE) values (:id, :tarih, :fis, :barkod, :adi, :fiyat, :fiyat, "
        "'KASİYER', 'cikis', 1, 999, :kdv, :net, 'satis')"));
    QRandomGenerator rng(7);
    const QDateTime start(QDate(2023, 1, 1), QTime(0, 0));
    // Twenty thousand rows a commit.
    auto unit = std::make_unique<fb::Unit>(c);
    for (int i = 1; i <= rows; ++i) {
        const int p = 1 + int(rng.bounded(products));
        const double price = 1.5 + (p % 100);
        ins.bind(QStringLiteral("id"), i)
            .bind(QStringLiteral("tarih"), start.addSecs(qint64(i) * 30))
            .bind(QStringLiteral("fis"), 1 + i / 8)
            .bind(QStringLiteral("barkod"), barcodeOf(p))
            .bind(QStringLiteral("adi"), QStringLiteral("ÜRÜN %1").arg(p))
            .bind(QStringLiteral("fiyat"), price)
            .bind(QStringLiteral("kdv"), price * 0.08)
            .bind(QStringLiteral("net"), price * 0.92);
        ins.execute();
        if (i % 20000 == 0) {
            unit->commit();
            unit = std::make_unique<fb::Unit>(c);
        }
    }
    unit->commit();
    fb::exec(c, QStringLiteral("set generator GUNLUKSATIS_KAY_IDN_GEN to %1").arg(rows));
    return double(t.elapsed()) / 1000.0;
}

} // namespace

int benchScan(int products, int journal, int samples, const QString& dirArg, const QString& existing)
{
    QTemporaryDir tmp;
    const QString dir = prepareFolder(dirArg.isEmpty() && !existing.isEmpty() ? QFileInfo(existing).absolutePath() : dirArg, tmp);
    // The database, built fast with forced writes off; measured with them on.
    fb::Connection c;
    fb::ConnectParams params;
    double buildSeconds = 0, journalSeconds = 0;
    if (existing.isEmpty()) {
        params = createBenchDatabase(c, dir, QStringLiteral("scan.gdb"));
        buildSeconds = fillProducts(c, products);
        fillWeighed(c, products);
        journalSeconds = fillJournal(c, products, journal);
        // The desk's receipt number is 2: the floor's lines (receipt 1) are told apart.
        fb::exec(c, QStringLiteral("insert into FIS (TARIH, FISNO) values (:t, 2)"),
                 {{QStringLiteral("t"), QDateTime::currentDateTime()}});
        fb::exec(c, QStringLiteral("insert into KASA (KASID, BAKIYE, TOPLAM) values (gen_id(KASA_KASID_GEN1, 1), 0, 0)"));
        fb::exec(c, QStringLiteral("insert into USERS (ID, PASS) values (1, '')"));
    } else {
        // fill's database: products 1..N with barcodeOf(i), the weighed goods after them.
        params = attachExisting(c, existing, products, &journal);
    }
    c.setForcedWrites(true);

    core::Settings settings(dir + QStringLiteral("/home"));
    ui::ScriptedPrompter prompter;
    session::LoggedInUser user;
    user.userName = QStringLiteral("KASİYER");
    fb::Connection main;
    checkout::SalesDesk desk(main, user, settings, prompter);

    QElapsedTimer opening;
    opening.start();
    if (!desk.open(params.path))
        throw fb::Error(prompter.texts().value(0, QStringLiteral("the sales desk did not open")));
    const double openUs = double(opening.nsecsElapsed()) / 1000.0;

    // As the scanner types: one character at a time into the field, then Enter.
    auto enter = [&](const QString& text) {
        QElapsedTimer t;
        t.start();
        for (int i = 1; i <= text.size(); ++i)
            desk.engine().barcodeTextChanged(text.left(i));
        desk.engine().enter();
        return double(t.nsecsElapsed()) / 1000.0;
    };
    auto letter = [&](const QString& text) {
        prompter.answerQuestion(true);
        QElapsedTimer t;
        t.start();
        desk.engine().barcodeTextChanged(text);
        return double(t.nsecsElapsed()) / 1000.0;
    };

    // The floor is measured between the scans, on its own connection, so that
    // both see the same disk: four lookups and one sale line per cycle, as
    // "rozezo-bench db" takes them.
    FloorProbe probe(c, products);
    std::vector<double> lookups, writes;
    QRandomGenerator rng(99);
    const int cycles = std::max(50, samples / 4);
    std::vector<double> piece, repeat, scale, removal, cancel;
    for (int i = 0; i < cycles; ++i) {
        for (int k = 0; k < 4; ++k)
            lookups.push_back(probe.lookup());
        writes.push_back(probe.saleLine());

        const QString code = barcodeOf(1 + int(rng.bounded(products)));
        piece.push_back(enter(code));
        repeat.push_back(enter(code));
        const QString weighed = QString::number(10000 + int(rng.bounded(kWeighed)));
        scale.push_back(enter(QStringLiteral("28") + weighed + QStringLiteral("012500")));
        removal.push_back(letter(QStringLiteral("S")));
        if (i % 10 == 9) { // a receipt of ten lines is cancelled; the floor's lines go too
            fb::exec(c, QStringLiteral("delete from GECICI where GCC_FIS = 1"));
            cancel.push_back(letter(QStringLiteral("Y")));
        }
        if (!prompter.asked().isEmpty() && prompter.asked().last().kind == ui::ScriptedPrompter::Asked::Message)
            throw fb::Error(QStringLiteral("the desk said: ") + prompter.asked().last().text);
        prompter.clear();
    }
    const qint64 left = fb::scalar(main, QStringLiteral("select count(*) from GECICI")).toInt();

    reportFloor(lookups, writes, products, buildSeconds);
    Floor floor{percentile(lookups, 0.5), percentile(writes, 0.5)};
    const double floorUs = floor.p50();
    auto scanLine = [&](const QString& name, const std::vector<double>& us) {
        const double p50 = percentile(us, 0.50);
        report(name, us,
               {{QStringLiteral("floor_us"), std::round(floorUs * 10) / 10},
                {QStringLiteral("ratio"), std::round(p50 / floorUs * 100) / 100},
                {QStringLiteral("products"), products},
                {QStringLiteral("journal"), journal}});
    };
    scanLine(QStringLiteral("scan.piece"), piece);
    scanLine(QStringLiteral("scan.repeat"), repeat);
    scanLine(QStringLiteral("scan.scale28"), scale);
    scanLine(QStringLiteral("scan.remove_S"), removal);
    scanLine(QStringLiteral("scan.cancel_Y_10_lines"), cancel);
    printLine({{QStringLiteral("name"), QStringLiteral("scan.floor")},
               {QStringLiteral("lookup_p50_us"), std::round(floor.lookupP50 * 10) / 10},
               {QStringLiteral("write_p50_us"), std::round(floor.writeP50 * 10) / 10},
               {QStringLiteral("floor_us"), std::round(floorUs * 10) / 10}});
    printLine({{QStringLiteral("name"), QStringLiteral("scan.open")},
               {QStringLiteral("open_ms"), std::round(openUs / 100) / 10},
               {QStringLiteral("products"), products},
               {QStringLiteral("journal"), journal},
               {QStringLiteral("build_s"), std::round((buildSeconds + journalSeconds) * 10) / 10}});
    printLine({{QStringLiteral("name"), QStringLiteral("scan.memory")},
               {QStringLiteral("peak_rss_mb"), std::round(peakMegabytes() * 10) / 10},
               {QStringLiteral("lines_left"), left}});

    desk.close();
    if (existing.isEmpty())
        c.drop();
    else
        leaveExisting(c);
    return 0;
}

} // namespace bench
