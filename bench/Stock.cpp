// rozezo-bench stock: the price check and the stock list over N products
// (default 100,000). Timed: a price-check scan (a known barcode, and an
// unknown one with a letter, which takes the case-folded road); opening the
// stock list (its query run and the grid's first page); scrolling its grid
// to the end (every page fetched, as the grid asks for them); one page
// further down; a name search as typed and a barcode typed into the name
// field with Enter; the product master opened and walked a product at a
// time. Beside them the floors, in the same run: the indexed
// barcode lookup, the list's query as a bare select (its first page, and
// fetched whole), and the bare statements that find where a name stands.

#include "Bench.h"

#include "core/Dataset.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"
#include "stock/PriceCheckDesk.h"
#include "stock/ProductMasterDesk.h"
#include "stock/StockListDesk.h"
#include "ui/keyboard/CapsLock.h"
#include "ui/screens/DatasetModel.h"
#include "ui/ScriptedPrompter.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>

namespace bench {

namespace {

struct CapsOn : ui::CapsLock {
    bool isOn() const override { return true; }
    void switchOn() override {}
};

std::vector<double> timed(int samples, const std::function<void(int)>& what)
{
    std::vector<double> us;
    for (int i = 0; i < samples; ++i) {
        QElapsedTimer t;
        t.start();
        what(i);
        us.push_back(double(t.nsecsElapsed()) / 1000.0);
    }
    return us;
}

// What a grid does on opening (its first page) and on Ctrl+End (every page).
void firstPage(ui::DatasetModel& m)
{
    if (m.canFetchMore({}))
        m.fetchMore({});
}
void toTheEnd(ui::DatasetModel& m)
{
    while (m.canFetchMore({}))
        m.fetchMore({});
}

} // namespace

int benchStock(int products, int samples, const QString& dirArg)
{
    QTemporaryDir tmp;
    const QString dir = prepareFolder(dirArg, tmp);
    fb::Connection c;
    createBenchDatabase(c, dir, QStringLiteral("stock.gdb"));
    const double built = fillProducts(c, products);
    c.setForcedWrites(true);
    const QJsonObject size{{QStringLiteral("products"), products}, {QStringLiteral("build_s"), built}};
    QRandomGenerator rng(7);
    auto anyProduct = [&] { return 1 + int(rng.bounded(products)); };
    ui::ScriptedPrompter prompter;

    // The price check.
    {
        FloorProbe probe(c, products);
        report(QStringLiteral("floor.barcode_lookup"), timed(samples, [&](int) { probe.lookup(); }), size);
        stock::PriceCheckDesk desk(c, prompter);
        desk.start();
        report(QStringLiteral("stock.price_check_scan"),
               timed(samples, [&](int) { desk.barcodeEntered(barcodeOf(anyProduct())); }), size);
        report(QStringLiteral("stock.price_check_unknown_with_letter"),
               timed(std::max(1, samples / 10), [&](int) { desk.barcodeEntered(barcodeOf(anyProduct()) + u'a'); }),
               size);
        prompter.clear();
    }

    // The stock list: its own query, fetched in pages.
    const QString query = QStringLiteral(
        "select KDV, STK_ADI, STK_ALIS, STK_IDN, STK_SATIS, STOK_DEG, STOK_MEVCUTU, TOPTANCI, SONGIRISTAR, "
        "STOK_BARKOD, STK_GRUBU from STOK order by STK_ADI, STK_IDN");
    const int opens = std::max(5, samples / 100);
    CapsOn caps;
    {
        int pageRows = 0;
        const std::vector<double> open = timed(opens, [&](int) {
            stock::StockListDesk desk(c, prompter, caps);
            ui::DatasetModel model(desk.list(), stock::StockListDesk::columns());
            desk.start();
            firstPage(model);
            pageRows = model.rowCount();
        });
        report(QStringLiteral("stock.list_open"), open,
               QJsonObject{{QStringLiteral("products"), products}, {QStringLiteral("rows_shown"), pageRows}});
        fb::Statement bare(c, query);
        report(QStringLiteral("floor.list_first_page"), timed(opens, [&](int) {
                   bare.open();
                   for (int i = 0; i < pageRows && bare.next(); ++i) {
                   }
                   bare.close();
               }),
               size);
    }
    {
        const int scrolls = std::max(3, samples / 400);
        report(QStringLiteral("stock.list_scroll_to_end"), timed(scrolls, [&](int) {
                   stock::StockListDesk desk(c, prompter, caps);
                   ui::DatasetModel model(desk.list(), stock::StockListDesk::columns());
                   desk.start();
                   toTheEnd(model);
                   if (model.rowCount() != products)
                       throw fb::Error(QStringLiteral("the grid ended at row %1").arg(model.rowCount()));
               }),
               size);
        fb::Statement bare(c, query);
        report(QStringLiteral("floor.list_select_whole"), timed(scrolls, [&](int) {
                   bare.open();
                   while (bare.next()) {
                   }
                   bare.close();
               }),
               size);
    }
    {
        stock::StockListDesk desk(c, prompter, caps);
        ui::DatasetModel model(desk.list(), stock::StockListDesk::columns());
        desk.start();
        firstPage(model);
        report(QStringLiteral("stock.list_next_page"), timed(std::max(10, samples / 20), [&](int) {
                   if (model.canFetchMore({}))
                       model.fetchMore({});
               }),
               QJsonObject{{QStringLiteral("products"), products}, {QStringLiteral("page_rows"), model.pageSize()}});
        // "ÜRÜN 12345 ŞEKERLİ": a prefix typed letter by letter ends on one product.
        report(QStringLiteral("stock.list_name_search"), timed(std::max(10, samples / 10), [&](int) {
                   desk.searchChanged(stock::StockListDesk::Search::Name,
                                      QStringLiteral("ÜRÜN %1 ").arg(anyProduct()));
               }),
               size);
        // Its floor: where the row stands, counted by the bare indexed statements, without moving the list there.
        fb::Statement first(c, QStringLiteral("select first 1 STK_ADI from STOK where STK_ADI starting with :t "
                                              "order by STK_ADI"));
        fb::Statement before(c, QStringLiteral("select count(*) from STOK where STK_ADI < :n"));
        report(QStringLiteral("floor.list_name_position"), timed(std::max(10, samples / 10), [&](int) {
                   first.bind(QStringLiteral("t"), QStringLiteral("ÜRÜN %1 ").arg(anyProduct()));
                   first.open();
                   const fb::Value name = first.next() ? first.value(0) : fb::Value();
                   first.close();
                   before.bind(QStringLiteral("n"), name);
                   before.open();
                   before.next();
                   before.close();
               }),
               size);
        report(QStringLiteral("stock.list_barcode_enter"), timed(std::max(10, samples / 10), [&](int) {
                   desk.nameEntered(barcodeOf(anyProduct()));
               }),
               size);
    }
    // A search on a list just opened: the list is fetched up to the row found.
    report(QStringLiteral("stock.list_name_search_fresh"), timed(opens, [&](int) {
               stock::StockListDesk desk(c, prompter, caps);
               ui::DatasetModel model(desk.list(), stock::StockListDesk::columns());
               desk.start();
               firstPage(model);
               desk.searchChanged(stock::StockListDesk::Search::Name, QStringLiteral("ÜRÜN %1 ").arg(anyProduct()));
           }),
           size);
    // The product master: it opens on the first product and walks the name order a row at a time.
    {
        stock::ProductMasterDesk master(c, prompter);
        report(QStringLiteral("stock.master_open"), timed(std::max(10, samples / 20), [&](int) { master.start(); }),
               size);
        // From the middle of the list.
        prompter.answerInput(barcodeOf(products / 2));
        master.openProduct();
        master.discard();
        report(QStringLiteral("stock.master_next"), timed(std::max(10, samples / 4), [&](int) { master.next(); }),
               size);
        report(QStringLiteral("stock.master_prior"), timed(std::max(10, samples / 4), [&](int) { master.prior(); }),
               size);
        FloorProbe probe(c, products);
        report(QStringLiteral("floor.master_row"), timed(std::max(10, samples / 4), [&](int) { probe.lookup(); }),
               size);
        prompter.clear();
    }
    c.drop();
    return 0;
}

} // namespace bench
