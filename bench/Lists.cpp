// rozezo-bench lists: the product lists' desk on N products (default
// 100,000), every tenth below its minimum stock. Timed: opening "Tüm
// Ürünler" with the grid's first page (200 rows), scrolling it to the end a
// page at a time as the grid fetches, and exporting the whole list into an
// .xlsx. Beside each the floor: the same rows read by a bare select of the
// list's query (its first page, all of it).

#include "Bench.h"

#include "core/Dataset.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"
#include "ui/SpreadsheetProgram.h"
#include "stock/ProductListDesk.h"
#include "ui/ScriptedPrompter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

namespace bench {

namespace {

constexpr int kPage = 200; // what the grid asks for at a time (ui::DatasetModel)

struct NoProgram : ui::SpreadsheetProgram {
    bool open(const QString&) override { return true; }
};

std::vector<double> timed(int samples, const std::function<void()>& before, const std::function<void()>& what)
{
    std::vector<double> us;
    for (int i = 0; i < samples; ++i) {
        before();
        QElapsedTimer t;
        t.start();
        what();
        us.push_back(double(t.nsecsElapsed()) / 1000.0);
    }
    return us;
}

QJsonObject against(const std::vector<double>& what, const std::vector<double>& floor, const QJsonObject& extra)
{
    QJsonObject o = extra;
    const double f = percentile(floor, 0.5);
    o.insert(QStringLiteral("floor_p50_us"), std::round(f * 10) / 10);
    o.insert(QStringLiteral("x_floor"), f > 0 ? std::round(percentile(what, 0.5) / f * 10) / 10 : 0.0);
    return o;
}

} // namespace

int benchLists(int products, int samples, const QString& dirArg)
{
    QTemporaryDir tmp;
    const QString dir = prepareFolder(dirArg, tmp);
    fb::Connection c;
    createBenchDatabase(c, dir, QStringLiteral("lists.gdb"));
    const double built = fillProducts(c, products);
    fb::exec(c, QStringLiteral("update STOK set MINSTOK = 2000, STK_GRUBU = 'GIDA' where mod(STK_IDN, 10) = 0"));
    c.setForcedWrites(true);
    const QJsonObject sizes{{QStringLiteral("products"), products}, {QStringLiteral("build_s"), built}};

    ui::ScriptedPrompter prompter;
    NoProgram program;
    const QString exports = dir + QStringLiteral("/export");
    stock::ProductListDesk desk(c, prompter, exports, program);
    using List = stock::ProductListDesk::List;
    auto firstPage = [&] {
        desk.showList(List::All);
        desk.list()->fetchMore(kPage);
    };
    auto toTheEnd = [&] {
        while (desk.list()->fetchMore(kPage)) {
        }
        desk.list()->last();
    };

    // The floor: the list's own query, bare.
    fb::Statement bare(c, QStringLiteral(
        "select STOK_BARKOD barkodno, STK_ADI stokadi, STK_GRUBU, STK_SATIS satisfiyati,KOLIF_BARKOD verilen, "
        "STOK_MEVCUTU mevcutu, STK_ALIS alisfiyati, STOK_DEG, SATISTURU from STOK  ORDER BY STK_ADI"));
    auto bareRows = [&](int most) {
        bare.open();
        int n = 0;
        while ((most < 0 || n < most) && bare.next()) {
            for (int i = 0; i < bare.columnCount(); ++i)
                (void)bare.value(i);
            ++n;
        }
        bare.close();
    };
    const auto floorPage = timed(samples, [] {}, [&] { bareRows(kPage); });
    const auto floorAll = timed(samples, [] {}, [&] { bareRows(-1); });

    const auto open = timed(samples, [] {}, firstPage);
    report(QStringLiteral("lists.open_all"), open, against(open, floorPage, sizes));
    const auto scroll = timed(samples, firstPage, toTheEnd);
    report(QStringLiteral("lists.scroll_to_end"), scroll, against(scroll, floorAll, sizes));
    const auto written = timed(
        samples, [&] { firstPage(); },
        [&] {
            const QString path = desk.exportList();
            if (path.isEmpty())
                qFatal("the export wrote nothing: %s", qPrintable(prompter.texts().join(u' ')));
        });
    QJsonObject exported = against(written, floorAll, sizes);
    qint64 bytes = 0;
    const QFileInfoList files = QDir(exports).entryInfoList({QStringLiteral("*.xlsx")}, QDir::Files);
    if (!files.isEmpty())
        bytes = files.first().size();
    exported.insert(QStringLiteral("file_bytes"), bytes);
    report(QStringLiteral("lists.export"), written, exported);
    report(QStringLiteral("floor.lists_first_page"), floorPage, sizes);
    report(QStringLiteral("floor.lists_all_rows"), floorAll, sizes);
    for (const QFileInfo& f : files)
        QFile::remove(f.filePath());
    c.drop();
    return 0;
}

} // namespace bench
