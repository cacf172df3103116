// rozezo-bench stocktake: a count on N products (default 100,000), forced
// writes on. Timed in the same run, alternating: a scan into the count
// (stocktake.scan: the barcode looked up, the till's row, the scan with the
// stock at that moment, one commit, the product's count read back) and a
// piece scan at the sales desk (stocktake.sale_line: the line of the sales
// screen, the same path as "rozezo-bench scan"), beside the floor of one
// sale line. Then the lists' refresh and the closing of the count with its
// scans' products (stocktake.close), once per sample on a new count.
//
// rozezo-bench pricelist: a supplier's list of R rows (default 10,000: one
// in two a product whose prices change, one in four unchanged, one in five
// new, the rest in error) over N products: reading the .csv and the .xlsx,
// the preview and the applying (a new list each sample, so that every one
// changes prices and makes products), forced writes on.

#include "Bench.h"

#include "checkout/SalesDesk.h"
#include "core/Clock.h"
#include "core/Settings.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"
#include "pricelist/PriceList.h"
#include "session/Context.h"
#include "ui/ExportWorkbook.h"
#include "stocktake/StocktakeDesk.h"
#include "ui/ScriptedPrompter.h"
#include "ui/Windows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>

namespace bench {

namespace {

double timedUs(const std::function<void()>& what)
{
    QElapsedTimer t;
    t.start();
    what();
    return double(t.nsecsElapsed()) / 1000.0;
}

session::LoggedInUser everyRight()
{
    session::LoggedInUser u;
    u.userName = QStringLiteral("SAYAN");
    u.rights = session::Rights({{QStringLiteral("STOKGIRISI"), QStringLiteral("True")}});
    return u;
}

void checkQuiet(ui::ScriptedPrompter& prompter, const char* where)
{
    for (const auto& a : prompter.asked())
        if (a.kind == ui::ScriptedPrompter::Asked::Message && !a.text.contains(QStringLiteral("kapatıldı")))
            throw fb::Error(QStringLiteral("%1: the desk said: %2").arg(QLatin1String(where), a.text));
    prompter.clear();
}

} // namespace

int benchStocktake(int products, int samples, const QString& dirArg)
{
    QTemporaryDir tmp;
    const QString dir = prepareFolder(dirArg, tmp);
    fb::Connection c;
    const fb::ConnectParams params = createBenchDatabase(c, dir, QStringLiteral("stocktake.gdb"));
    const double built = fillProducts(c, products);
    fb::exec(c, QStringLiteral("insert into FIS (TARIH, FISNO) values (:t, 2)"), {{QStringLiteral("t"), QDateTime::currentDateTime()}});
    fb::exec(c, QStringLiteral("insert into KASA (KASID, BAKIYE, TOPLAM) values (gen_id(KASA_KASID_GEN1, 1), 0, 0)"));
    fb::exec(c, QStringLiteral("insert into USERS (ID, PASS) values (1, '')"));
    c.setForcedWrites(true);

    core::Settings settings(dir + QStringLiteral("/home"));
    settings.setTill(QStringLiteral("KASA-1"));
    ui::ScriptedPrompter prompter;
    ui::NoWindows windows;
    const session::LoggedInUser user = everyRight();
    fb::Connection main;
    checkout::SalesDesk sales(main, user, settings, prompter);
    if (!sales.open(params.path))
        throw fb::Error(prompter.texts().value(0, QStringLiteral("the sales desk did not open")));
    const session::Context context{settings, user, prompter, main, main, windows};
    stocktake::StocktakeDesk count(context);

    FloorProbe probe(c, products);
    QRandomGenerator rng(4242);
    std::vector<double> scans, lines, lookups, writes, refreshes, closings;
    const int cycles = std::max(50, samples);
    const int closingSamples = 3;
    const int perCount = std::max(1, cycles / closingSamples);
    for (int k = 0; k < closingSamples; ++k) {
        if (!count.open(QStringLiteral("Bench %1").arg(k)))
            throw fb::Error(QStringLiteral("the count did not open"));
        for (int i = 0; i < perCount; ++i) {
            lookups.push_back(probe.lookup());
            writes.push_back(probe.saleLine());
            const QString code = barcodeOf(1 + int(rng.bounded(products)));
            scans.push_back(timedUs([&] { count.scan(code); }));
            lines.push_back(timedUs([&] {
                for (int j = 1; j <= code.size(); ++j)
                    sales.engine().barcodeTextChanged(code.left(j));
                sales.engine().enter();
            }));
            checkQuiet(prompter, "scan");
            if (i % 20 == 19) { // the till's receipt is cancelled now and then, as a shop's gets closed
                fb::exec(c, QStringLiteral("delete from GECICI where GCC_FIS = 1"));
                prompter.answerQuestion(true);
                sales.engine().barcodeTextChanged(QStringLiteral("Y"));
                prompter.clear();
            }
        }
        refreshes.push_back(timedUs([&] { count.refresh(); }));
        prompter.answerQuestion(true);  // close it
        prompter.answerQuestion(false); // the products never counted keep their stock
        closings.push_back(timedUs([&] {
            if (!count.finish())
                throw fb::Error(QStringLiteral("the count did not close"));
        }));
        checkQuiet(prompter, "close");
    }
    reportFloor(lookups, writes, products, built);
    const double floorUs = percentile(lookups, 0.5) + percentile(writes, 0.5);
    const double lineP50 = percentile(lines, 0.5);
    auto extra = [&](double p50) {
        return QJsonObject{{QStringLiteral("floor_us"), std::round(floorUs * 10) / 10},
                           {QStringLiteral("ratio_to_floor"), std::round(p50 / floorUs * 100) / 100},
                           {QStringLiteral("ratio_to_sale_line"), std::round(p50 / lineP50 * 100) / 100},
                           {QStringLiteral("products"), products}};
    };
    report(QStringLiteral("stocktake.scan"), scans, extra(percentile(scans, 0.5)));
    report(QStringLiteral("stocktake.sale_line"), lines, extra(lineP50));
    report(QStringLiteral("stocktake.refresh"), refreshes,
           {{QStringLiteral("products"), products}, {QStringLiteral("counted"), perCount}});
    report(QStringLiteral("stocktake.close"), closings,
           {{QStringLiteral("products"), products}, {QStringLiteral("counted"), perCount}});
    sales.close();
    c.drop();
    return 0;
}

namespace {

// The list of a sample: rows barcodes of products (prices moved by `sample`),
// new ones and some in error.
QList<QStringList> listRows(int products, int rows, int sample)
{
    QList<QStringList> out{{QStringLiteral("Barkod"), QStringLiteral("Ürün Adı"), QStringLiteral("Alış Fiyatı"),
                            QStringLiteral("Satış Fiyatı"), QStringLiteral("KDV"), QStringLiteral("Birim")}};
    QRandomGenerator rng(quint32(777 + sample));
    for (int i = 0; i < rows; ++i) {
        const int kind = i % 20; // 0-9 changed, 10-14 unchanged, 15-18 new, 19 error
        const int p = 1 + int(rng.bounded(products));
        if (kind < 10)
            out << QStringList{barcodeOf(p), QString(), QStringLiteral("%1,25").arg(2 + (p % 100) + sample),
                               QStringLiteral("%1,90").arg(3 + (p % 100) + sample), QStringLiteral("8"), QStringLiteral("12")};
        else if (kind < 15)
            out << QStringList{barcodeOf(p), QString(), QString(), QString(), QString(), QString()};
        else if (kind < 19)
            out << QStringList{QStringLiteral("77%1%2").arg(sample).arg(i, 8, 10, QChar(u'0')),
                               QStringLiteral("Yeni Ürün %1-%2").arg(sample).arg(i), QStringLiteral("1.234,50"),
                               QStringLiteral("1.499,90"), QStringLiteral("20"), QStringLiteral("6")};
        else
            out << QStringList{barcodeOf(p), QString(), QStringLiteral("abc"), QStringLiteral("1"), QStringLiteral("8"),
                               QString()};
    }
    return out;
}

} // namespace

int benchPriceList(int products, int rows, int samples, const QString& dirArg)
{
    QTemporaryDir tmp;
    const QString dir = prepareFolder(dirArg, tmp);
    fb::Connection c;
    createBenchDatabase(c, dir, QStringLiteral("pricelist.gdb"));
    const double built = fillProducts(c, products);
    c.setForcedWrites(true);

    std::vector<double> readCsv, readXlsx, previews, applies;
    pricelist::Preview last;
    for (int s = 0; s < samples; ++s) {
        const QList<QStringList> list = listRows(products, rows, s + 1);
        const QString csv = dir + QStringLiteral("/liste-%1.csv").arg(s);
        const QString xlsx = dir + QStringLiteral("/liste-%1.xlsx").arg(s);
        {
            QFile f(csv);
            if (!f.open(QIODevice::WriteOnly))
                throw fb::Error(QStringLiteral("cannot write ") + csv, fb::Error::Kind::Usage);
            for (const QStringList& r : list)
                f.write((r.join(u';') + u'\n').toUtf8());
            ui::ExportWorkbook book(xlsx);
            for (int r = 0; r < list.size(); ++r)
                for (int k = 0; k < list[r].size(); ++k)
                    book.text(r + 1, k + 1, list[r][k]);
            if (!book.close().isEmpty())
                throw fb::Error(QStringLiteral("cannot write ") + xlsx, fb::Error::Kind::Usage);
        }
        pricelist::Table table;
        readXlsx.push_back(timedUs([&] { table = pricelist::readTable(xlsx); }));
        readCsv.push_back(timedUs([&] { table = pricelist::readTable(csv); }));
        const pricelist::Mapping mapping = pricelist::recognise(pricelist::textsOf(table.rows[0]));
        previews.push_back(timedUs([&] { last = pricelist::preview(c, table, mapping); }));
        applies.push_back(timedUs([&] { last = pricelist::apply(c, table, mapping, core::Clock::now()); }));
        if (!last.applied)
            throw fb::Error(QStringLiteral("the list was not applied: ") + last.error);
    }
    const QJsonObject size{{QStringLiteral("rows"), rows},
                           {QStringLiteral("products"), products},
                           {QStringLiteral("new"), last.newCount},
                           {QStringLiteral("changed"), last.changedCount},
                           {QStringLiteral("unchanged"), last.unchangedCount},
                           {QStringLiteral("errors"), last.errorCount},
                           {QStringLiteral("build_s"), built}};
    report(QStringLiteral("pricelist.read_csv"), readCsv, size);
    report(QStringLiteral("pricelist.read_xlsx"), readXlsx, size);
    report(QStringLiteral("pricelist.preview"), previews, size);
    report(QStringLiteral("pricelist.apply"), applies, size);
    c.drop();
    return 0;
}

} // namespace bench
