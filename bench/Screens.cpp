// rozezo-bench screens: every window of the program opened through its desk on
// the database "rozezo-bench fill" made, as the window registry makes them
// (one context: the logged-in user with every right, the sales connection,
// a scripted prompter, no further windows). Per window: the time to make the
// desk and run what the window runs when it opens, then each of its queries;
// the journal windows' periods over one day (today), a month and a year.
// Each figure is the median of --samples runs; "over" is true where it is
// above the 300 ms a window may take. Last the peak resident memory of the
// whole tour.

#include "Bench.h"

#include "accounts/CustomerAccountDesk.h"
#include "accounts/CustomerDesk.h"
#include "accounts/CustomerListDesk.h"
#include "accounts/OwnCompanyDesk.h"
#include "accounts/SupplierDesk.h"
#include "admin/MainMenuDesk.h"
#include "admin/SupervisorPasswordDesk.h"
#include "admin/UserEditorDesk.h"
#include "cash/CashBookDesk.h"
#include "cash/DaySalesDesk.h"
#include "cash/ReceiptRecordsDesk.h"
#include "cash/ReportMenuDesk.h"
#include "cash/reports/Lists.h"
#include "cash/SoldLineRecordsDesk.h"
#include "checkout/FastSaleDesk.h"
#include "checkout/SalesDesk.h"
#include "core/Clock.h"
#include "core/Dataset.h"
#include "core/Settings.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"
#include "session/Context.h"
#include "ui/SpreadsheetProgram.h"
#include "stock/GoodsReceiptDesk.h"
#include "stock/GroupDesk.h"
#include "stock/PriceCheckDesk.h"
#include "stock/ProductListDesk.h"
#include "stock/ProductMasterDesk.h"
#include "stock/StockListDesk.h"
#include "pricelist/PriceListDesk.h"
#include "stocktake/StocktakeDesk.h"
#include "ui/keyboard/CapsLock.h"
#include "ui/ScriptedPrompter.h"
#include "ui/Windows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

namespace bench {

namespace {

// The limit is in milliseconds and is compared with the median alone, so a single slow run does
// not mark a query. The last line of output has the number in its key, over_300ms, as fixed text,
// so a change here has to be made there too.
const double kTargetMs = 300;

// What the report menu's preview window does before it shows: the list's
// document (its rows counted), its page count, and its first page drawn at
// the screen's 96 dpi.
class FirstPageViewer : public cash::ListViewer {
public:
    // Hands the rows it gets to listDocument and keeps nothing but the page count. Drawing runs
    // inside the timed showList call, so a page that fails has to throw: returning quietly would
    // leave a short, false time among the samples.
    void show(cash::reports::ListReport report, core::Dataset& rows) override
    {
        const cash::reports::Document document = cash::reports::listDocument(report, rows);
        pages = ui::report::pageCount(document.layout, document.data);
        // An A4 sheet in pixels: 210 mm / 25.4 * 96 is 793.7 and 297 mm / 25.4 * 96 is 1122.5,
        // both rounded up. The 3780 dots a metre below are the same 96 dpi, 96 / 0.0254 = 3779.5,
        // so size and resolution have to be changed together.
        QImage sheet(794, 1123, QImage::Format_RGB32);
        sheet.setDotsPerMeterX(3780);
        sheet.setDotsPerMeterY(3780);
        // A QImage made from a size holds uninitialised pixels, so the sheet is painted white
        // before anything is drawn on it.
        sheet.fill(Qt::white);
        if (!ui::report::renderPage(document.layout, document.data, 1, sheet))
            throw fb::Error(QStringLiteral("the list's first page was not drawn"));
    }
    int pages = 0;
};

// Reports Caps Lock as already on and does nothing when told to switch it on, so the stock list's
// desk can run without a change to the machine's keyboard state.
class OffCapsLock : public ui::CapsLock {
public:
    bool isOn() const override { return true; }
    void switchOn() override {}
};

// Exports nowhere: the lists are only read.
class NoSpreadsheet : public ui::SpreadsheetProgram {
public:
    // Reports success for whatever path it is given and starts no program, so a desk that goes on
    // to open a list carries on as if one had started.
    bool open(const QString&) override { return true; }
};

// The state the whole tour shares. The prompter here is the one handed to the desks, so answers
// queued through it reach them; the Tour is therefore declared before the desks and outlives them.
// The over count grows by at most one for each timed query, however many of its samples were slow.
struct Tour {
    int samples = 5;
    int over = 0;
    ui::ScriptedPrompter prompter;

    // Runs `what` samples times (fresh prompter answers before each from `answers`)
    // and prints the median with the window's and the query's names.
    void time(const QString& window, const QString& query, const std::function<void()>& what,
              const std::function<void()>& answers = {})
    {
        std::vector<double> us;
        for (int i = 0; i < samples; ++i) {
            // Drops answers left unused and prompts recorded by the run before, so each run starts
            // alike. The answers callback comes after this, or its answers would be wiped, and
            // before the timer starts, so that preparing a run is not part of its time.
            prompter.clear();
            if (answers)
                answers();
            QElapsedTimer t;
            t.start();
            what();
            // Samples are kept in microseconds, the unit report prints: 1,250,000 ns becomes 1250.
            us.push_back(double(t.nsecsElapsed()) / 1000.0);
        }
        const double ms = percentile(us, 0.5) / 1000.0;
        // The comparison adds 0 or 1. It uses the unrounded median while p50_ms is rounded to one
        // decimal, so a median of 300.04 ms prints as 300 with over true, and one of exactly 300
        // ms is not over.
        over += ms > kTargetMs;
        report(QStringLiteral("screens.%1.%2").arg(window, query), us,
               {{QStringLiteral("window"), window}, {QStringLiteral("query"), query},
                {QStringLiteral("p50_ms"), std::round(ms * 10) / 10}, {QStringLiteral("over"), ms > kTargetMs}});
    }
};

// The stock list's moves that read the list again where they lead: to its
// last product (the part of the list at its end) and back to its first.
void stockListMoves(Tour& tour, stock::StockListDesk& desk)
{
    // The moves are timed in this order because last leaves the desk at the end of the list, which
    // gives first a way back to go.
    tour.time(QStringLiteral("stock-list"), QStringLiteral("last"), [&] { desk.last(); });
    tour.time(QStringLiteral("stock-list"), QStringLiteral("first"), [&] { desk.first(); });
}

} // namespace

// Returns 0 even when windows took longer than the limit, since that is only reported in the
// output. A missing database, a window that does not open or a list that is not drawn ends the
// tour with an exception instead.
int benchScreens(const QString& dirArg, int samples)
{
    // Declared first so that it is destroyed last: QTemporaryDir removes its folder when it goes,
    // and the connections and desks below have to be gone by then.
    QTemporaryDir tmp;
    const QString dir = prepareFolder(dirArg, tmp);
    // Made absolute once, since the same path is used for the attachment here, the check of the
    // database and the desks that open it themselves. Its existence is tested before attaching so
    // that the message can name the command that makes the file.
    const QString path = QFileInfo(dir + u'/' + fillFileName()).absoluteFilePath();
    if (!QFileInfo::exists(path))
        throw fb::Error(QStringLiteral("%1: no database; make it with rozezo-bench fill --dir %2").arg(path, dir));

    fb::Connection sales;
    fb::ConnectParams params;
    params.path = path;
    sales.attach(params);
    // Comes straight after attaching and before anything else touches the data: the tour scans
    // sales, collects cash and counts stock, which must not happen in a shop's own database.
    refuseOtherDatabases(sales, path);
    leaveOpenReceipts(sales);
    // Read once, so that every period ends on the same day even if the tour runs past midnight.
    const QDate today = core::Clock::today();

    core::Settings settings(dir + QStringLiteral("/home"));
    ui::NoWindows windows;
    Tour tour;
    tour.samples = samples;
    ui::ScriptedPrompter& prompter = tour.prompter;
    session::LoggedInUser user;
    user.id = 1;
    user.userName = QStringLiteral("KASİYER");
    // Each right takes the text "True" under its column name. The names come from Rights itself,
    // so a right added there is granted here without a change.
    QHash<QString, QString> all;
    for (const QString& r : session::Rights::columns())
        all.insert(r, QStringLiteral("True"));
    user.rights = session::Rights(all);
    // Built once the user's rights are filled in. The sales connection takes both connection
    // places, so the windows made from this context share one attachment.
    const session::Context context{settings, user, prompter, sales, sales, windows};

    // The sales screen first: the other windows open beside it.
    fb::Connection till;
    // This desk has a connection of its own, which open attaches by path. It stays open until the
    // end of the tour, because the fast-sale desk and the product desk's quick keys work through
    // it.
    checkout::SalesDesk salesDesk(till, user, settings, prompter);
    tour.time(QStringLiteral("sales"), QStringLiteral("open"), [&] {
        // The first run finds the desk closed. Later runs close it before opening again, within
        // the timed part, and the last run leaves it open for the scans that follow.
        if (salesDesk.isOpen())
            salesDesk.close();
        if (!salesDesk.open(path))
            throw fb::Error(prompter.texts().value(0, QStringLiteral("the sales desk did not open")));
    });
    tour.time(QStringLiteral("sales"), QStringLiteral("scan"), [&] {
        // The same product is scanned in every run. A barcode of n characters causes n text
        // changes, each carrying the whole text so far, and then one Enter, so the figure includes
        // whatever the engine does on partial barcodes.
        const QString code = barcodeOf(4242);
        for (int i = 1; i <= code.size(); ++i)
            salesDesk.engine().barcodeTextChanged(code.left(i));
        salesDesk.engine().enter();
    });
    tour.time(QStringLiteral("fast-sale"), QStringLiteral("open"), [&] {
        // Needs the sales desk open. Each run switches over and back again, so the next one, and
        // the windows after it, find the sales desk in charge.
        checkout::FastSaleDesk fast(salesDesk, dir + QStringLiteral("/fast.ini"));
        fast.switchHere();
        fast.returnToMain();
    });

    // A desk made inside the timed function is constructed and destroyed in every run, so "open"
    // holds its whole cost. Windows with further queries also keep a desk outside, which those
    // queries share.
    tour.time(QStringLiteral("menu"), QStringLiteral("open"), [&] {
        admin::MainMenuDesk desk(context);
        desk.show();
    });
    tour.time(QStringLiteral("users"), QStringLiteral("open"), [&] {
        admin::UserEditorDesk desk(sales, user, prompter);
        desk.start();
    });
    // Nothing is called on this desk, so the figure is that of its constructor and destructor.
    tour.time(QStringLiteral("supervisor-password"), QStringLiteral("open"),
              [&] { admin::SupervisorPasswordDesk desk(sales, prompter); });
    {
        // Declared before the desk that is given it, so that it lives longer. showList reaches the
        // viewer's show, which is what makes the list figures include building the document and
        // drawing a page.
        FirstPageViewer viewer;
        const std::pair<QString, cash::reports::ListReport> lists[] = {
            {QStringLiteral("customers"), cash::reports::ListReport::Customers},
            {QStringLiteral("day-by-day"), cash::reports::ListReport::DayByDay},
            {QStringLiteral("stock"), cash::reports::ListReport::Stock},
            {QStringLiteral("suppliers"), cash::reports::ListReport::Suppliers}};
        cash::ReportMenuDesk desk(context);
        desk.setViewer(viewer);
        // The menus timed here get no viewer, as they are opened and dropped without showing a
        // list.
        tour.time(QStringLiteral("reports"), QStringLiteral("open"), [&] {
            cash::ReportMenuDesk menu(context);
            menu.open(path);
        });
        desk.open(path);
        for (const auto& [name, list] : lists)
            tour.time(QStringLiteral("reports"), QStringLiteral("list_") + name, [&] { desk.showList(list); });
    }

    // A header click on each column of a grid, ascending then descending, as
    // the grid's model does it: the dataset read again in the database in
    // that order to its first page, the current record (here the list's
    // 50th row, as it opened) kept where it stands within reach.
    auto headerClicks = [&](const QString& window, const QString& list, core::Dataset& rows,
                            const QList<ui::GridColumn>& columns) {
        // An empty order puts the dataset back to the order it has of its own.
        rows.setOrder({});
        for (const ui::GridColumn& c : columns) {
            for (const bool descending : {false, true}) {
                // The query name joins list, field and direction: a field ADI in the list "all"
                // gives sort_all_adi for the first click and sort_all_adi_desc for the second.
                tour.time(window, QStringLiteral("sort_%1_%2%3").arg(list, c.field.toLower(), descending ? QStringLiteral("_desc") : QString()), [&] {
                    // A refused order throws, since a column that was not sorted would otherwise
                    // count as a very fast one.
                    if (!rows.setOrder({{c.field, descending}}))
                        throw fb::Error(QStringLiteral("%1: no order by %2").arg(window, c.field));
                }, [&] {
                    // Undone before every sample and outside its time. Without this the second
                    // sample would ask for an order already in force, and the current record would
                    // start from wherever the last sort had left it. Rows count from 0, so 49 is
                    // the 50th.
                    rows.setOrder({});
                    rows.moveTo(49);
                });
            }
        }
        // Leaves the dataset as it was found, so that what is timed on it next, such as the stock
        // list's moves, does not run in the last column's descending order.
        rows.setOrder({});
    };

    // The journal windows: opened, then a day, a month and a year up to today.
    const std::pair<QString, int> periods[] = {
        {QStringLiteral("day"), 0}, {QStringLiteral("month"), 30}, {QStringLiteral("year"), 364}};
    // Works for any desk with show, setStartDate and setEndDate. make builds the short-lived desks
    // for the "open" figure, while desk is the caller's own: the queries hold a reference to that
    // same object, which is how they see the dates set here.
    auto journal = [&](const QString& window, auto& desk, auto make,
                       const std::vector<std::pair<QString, std::function<void()>>>& queries) {
        tour.time(window, QStringLiteral("open"), [&] {
            auto d = make();
            d->show();
        });
        desk.show();
        for (const auto& [period, days] : periods) {
            for (const auto& [query, run] : queries) {
                // The name is query and period, as in range_month. Both dates are set in every
                // run, so no query depends on the period before it. Counting both ends, 0 days
                // back is today alone, 30 spans 31 dates and 364 spans 365.
                tour.time(window, query + u'_' + period, [&, days = days] {
                    desk.setEndDate(today);
                    desk.setStartDate(today.addDays(-days));
                    run();
                });
            }
        }
    };
    {
        cash::ReceiptRecordsDesk desk(sales, prompter);
        journal(QStringLiteral("receipt-records"), desk,
                [&] { return std::make_unique<cash::ReceiptRecordsDesk>(sales, prompter); },
                {{QStringLiteral("range"), [&] { desk.betweenDates(); }},
                 {QStringLiteral("total"), [&] { desk.computeTotal(); }},
                 {QStringLiteral("sale_type"), [&] { desk.bySaleType(); }}});
        // The journal periods end with the year, which leaves the start date 364 days back; it is
        // brought to today again before byDate runs.
        tour.time(QStringLiteral("receipt-records"), QStringLiteral("by_date_today"), [&] {
            desk.setStartDate(today);
            desk.byDate();
        });
    }
    {
        cash::SoldLineRecordsDesk desk(sales, prompter);
        journal(QStringLiteral("sold-line-records"), desk,
                [&] { return std::make_unique<cash::SoldLineRecordsDesk>(sales, prompter); },
                {{QStringLiteral("range"), [&] { desk.betweenDates(); }},
                 {QStringLiteral("total_amount"), [&] { desk.totalAmount(); }},
                 {QStringLiteral("total_quantity"), [&] { desk.totalQuantity(); }},
                 {QStringLiteral("total_vat"), [&] { desk.totalVat(); }}});
        // A year of sold lines, a header click on each column and a second one.
        desk.setEndDate(today);
        desk.setStartDate(today.addDays(-364));
        // Reads the year's rows untimed. headerClicks changes only the order of this dataset, so
        // the range has to be in place before it.
        desk.betweenDates();
        headerClicks(QStringLiteral("sold-line-records"), QStringLiteral("year"), *desk.dataset(),
                     cash::SoldLineRecordsDesk::lineColumns());
    }
    {
        cash::DaySalesDesk desk(sales, prompter);
        journal(QStringLiteral("day-sales"), desk, [&] { return std::make_unique<cash::DaySalesDesk>(sales, prompter); },
                {{QStringLiteral("range"), [&] {
                      // Both calls make up one figure, so a slow "range" here may come from either
                      // of them.
                      desk.betweenDates();
                      desk.days();
                  }}});
    }
    {
        cash::CashBookDesk desk(sales, user, prompter);
        journal(QStringLiteral("cash-book"), desk,
                [&] { return std::make_unique<cash::CashBookDesk>(sales, user, prompter); },
                {{QStringLiteral("range"), [&] { desk.betweenDates(); }}});
        // The prompter is cleared before each sample, so both answers are queued anew every time,
        // "5" first and the text after it. The collection itself is carried out once per sample.
        tour.time(QStringLiteral("cash-book"), QStringLiteral("collect"), [&] { desk.collect(); }, [&] {
            prompter.answerInput(QStringLiteral("5"));
            prompter.answerInput(QStringLiteral("MÜŞTERİ"));
        });
    }

    // The account windows, each on the account with the most movements it has.
    {
        accounts::CustomerDesk desk(context);
        tour.time(QStringLiteral("customers"), QStringLiteral("open"), [&] {
            accounts::CustomerDesk d(context);
            d.start();
        });
        desk.start();
        tour.time(QStringLiteral("customers"), QStringLiteral("name_search"),
                  [&] { desk.nameSearchChanged(QStringLiteral("MÜŞTERİ 17")); });
        accounts::CustomerAccountDesk account(context);
        // Has to come before the two queries below: they name no customer and work on the account
        // this call leaves open.
        tour.time(QStringLiteral("customers"), QStringLiteral("account"), [&] { account.open(1); });
        tour.time(QStringLiteral("customers"), QStringLiteral("purchases"), [&] { account.showPurchases(); });
        tour.time(QStringLiteral("customers"), QStringLiteral("payments"), [&] { account.showPayments(); });
    }
    tour.time(QStringLiteral("customer-list"), QStringLiteral("open"), [&] {
        accounts::CustomerListDesk d(context);
        d.start();
    });
    {
        accounts::SupplierDesk desk(context);
        tour.time(QStringLiteral("suppliers"), QStringLiteral("open"), [&] {
            accounts::SupplierDesk d(context);
            d.start();
        });
        desk.start();
        // No supplier is chosen here, so both queries run for the one that start leaves the desk
        // on.
        tour.time(QStringLiteral("suppliers"), QStringLiteral("purchases"), [&] { desk.showPurchases(); });
        tour.time(QStringLiteral("suppliers"), QStringLiteral("payments"), [&] { desk.showPayments(); });
    }
    tour.time(QStringLiteral("own-company"), QStringLiteral("open"), [&] {
        accounts::OwnCompanyDesk d(context);
        d.start();
    });

    // The stock windows.
    {
        stock::GoodsReceiptDesk desk(sales, prompter);
        tour.time(QStringLiteral("goods-receipt"), QStringLiteral("open"), [&] {
            stock::GoodsReceiptDesk d(sales, prompter);
            d.start();
        });
        desk.start();
        tour.time(QStringLiteral("goods-receipt"), QStringLiteral("barcode"),
                  [&] { desk.barcodeEntered(barcodeOf(777)); });
    }
    tour.time(QStringLiteral("groups"), QStringLiteral("open"), [&] {
        stock::GroupDesk d(sales, prompter);
        d.start();
    });
    {
        // The callback holds a reference to the sales desk and asks its quick keys to assign a
        // product, so the sales desk must outlive this one.
        stock::ProductMasterDesk desk(sales, prompter, [&salesDesk] { return salesDesk.quickKeys().assignProduct(); });
        desk.setWindows(windows);
        tour.time(QStringLiteral("products"), QStringLiteral("open"), [&] {
            stock::ProductMasterDesk d(sales, prompter, [&salesDesk] { return salesDesk.quickKeys().assignProduct(); });
            d.start();
        });
        desk.start();
        tour.time(QStringLiteral("products"), QStringLiteral("last"), [&] { desk.last(); });
        tour.time(QStringLiteral("products"), QStringLiteral("first"), [&] { desk.first(); });
    }
    {
        // Shared by the kept desk and the short-lived ones, and declared first so that it outlives
        // them all.
        OffCapsLock caps;
        stock::StockListDesk desk(sales, prompter, caps);
        tour.time(QStringLiteral("stock-list"), QStringLiteral("open"), [&] {
            stock::StockListDesk d(sales, prompter, caps);
            d.start();
        });
        desk.start();
        // The whole text arrives in one change, unlike the sales scan with its character by
        // character entry, so this is the time of a single search.
        tour.time(QStringLiteral("stock-list"), QStringLiteral("name_search"),
                  [&] { desk.searchChanged(stock::StockListDesk::Search::Name, QStringLiteral("ÜRÜN 5123")); });
        // The database needs at least 98,765 products for this barcode to belong to one of them;
        // with fewer, the figure is that of a search without a match.
        tour.time(QStringLiteral("stock-list"), QStringLiteral("barcode_search"),
                  [&] { desk.searchChanged(stock::StockListDesk::Search::Barcode, barcodeOf(98765)); });
        headerClicks(QStringLiteral("stock-list"), QStringLiteral("all"), desk.list(), stock::StockListDesk::columns());
        stockListMoves(tour, desk);
    }
    {
        stock::PriceCheckDesk desk(sales, prompter);
        tour.time(QStringLiteral("price-check"), QStringLiteral("open"), [&] {
            stock::PriceCheckDesk d(sales, prompter);
            d.start();
        });
        desk.start();
        tour.time(QStringLiteral("price-check"), QStringLiteral("barcode"), [&] { desk.barcodeEntered(barcodeOf(31337)); });
    }
    {
        NoSpreadsheet program;
        stock::ProductListDesk desk(sales, prompter, dir + QStringLiteral("/export"), program);
        tour.time(QStringLiteral("product-lists"), QStringLiteral("open"), [&] {
            stock::ProductListDesk d(sales, prompter, dir + QStringLiteral("/export"), program);
            d.start();
        });
        desk.start();
        const std::pair<QString, stock::ProductListDesk::List> lists[] = {
            {QStringLiteral("all"), stock::ProductListDesk::List::All},
            {QStringLiteral("weighed"), stock::ProductListDesk::List::Weighed},
            {QStringLiteral("by_barcode"), stock::ProductListDesk::List::ByBarcode},
            {QStringLiteral("below_minimum"), stock::ProductListDesk::List::BelowMinimum}};
        for (const auto& [name, list] : lists)
            tour.time(QStringLiteral("product-lists"), QStringLiteral("list_") + name, [&] { desk.showList(list); });
    }

    {
        stocktake::StocktakeDesk desk(context);
        tour.time(QStringLiteral("stocktake"), QStringLiteral("open"), [&] {
            stocktake::StocktakeDesk d(context);
            d.start();
        });
        desk.start();
        // The scans, the refresh and the cancel below need a stocktake in progress, so the tour
        // stops if none was opened.
        if (!desk.open(QStringLiteral("Bench sayımı")))
            throw fb::Error(QStringLiteral("the stocktake did not open"));
        int n = 0;
        // Each run scans another product: n = 0, 1, 2 gives products 1, 920 and 839. 7919 shares
        // no factor with 1000, so the first thousand scans are all different and stay within
        // products 1 to 1000.
        tour.time(QStringLiteral("stocktake"), QStringLiteral("scan"), [&] { desk.scan(barcodeOf(1 + (n++ * 7919) % 1000)); });
        // Timed after the scans so that the stocktake has counted products to read; their number
        // follows from the samples.
        tour.time(QStringLiteral("stocktake"), QStringLiteral("refresh"), [&] { desk.refresh(); });
        // Queued only now, because each timed run clears the prompter and would have dropped the
        // answer that cancel needs.
        tour.prompter.answerQuestion(true);
        desk.cancel(); // the file's stock stays as fill made it
    }
    {
        // A list of 1,000 of the shop's products with new prices.
        const QString list = dir + QStringLiteral("/fiyatlistesi.csv");
        QFile f(list);
        // WriteOnly empties a file left by an earlier run, so the list never holds more than this
        // run's rows.
        if (!f.open(QIODevice::WriteOnly))
            throw fb::Error(QStringLiteral("cannot write ") + list, fb::Error::Kind::Usage);
        f.write("Barkod;Alış Fiyatı;Satış Fiyatı\n");
        // Prices have a decimal comma, which is why semicolons part the fields. Row 1 gets 2,10
        // and 3,50, row 90 gets 1,10 and 2,50: the purchase price runs from 1,10 to 90,10 and the
        // sale price is 1,40 above it in every row.
        for (int i = 1; i <= 1000; ++i)
            f.write(QStringLiteral("%1;%2,10;%3,50\n").arg(barcodeOf(i)).arg(i % 90 + 1).arg(i % 90 + 2).toUtf8());
        // Closed before the desk loads the list, since rows still in QFile's buffer would be
        // missing from what it reads.
        f.close();
        pricelist::PriceListDesk desk(context);
        tour.time(QStringLiteral("price-lists"), QStringLiteral("open"), [&] {
            pricelist::PriceListDesk d(context);
            d.start();
        });
        tour.time(QStringLiteral("price-lists"), QStringLiteral("preview_1000"), [&] { desk.load(list); });
    }

    // The sales desk goes first, so that its own connection is finished with before the database
    // is left.
    salesDesk.close();
    leaveExisting(sales);
    // Printed last because the peak belongs to the whole process and takes in every window before
    // it. over_300ms counts queries, not windows: one window may add several.
    std::printf("{\"name\": \"screens.memory\", \"peak_rss_mb\": %.1f, \"over_300ms\": %d}\n", peakMegabytes(),
                tour.over);
    std::fflush(stdout);
    return 0;
}

} // namespace bench
