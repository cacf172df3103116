// ctest-label: server
// The back office whose database server goes away in the middle of an action:
// a server of the test's own is stopped while a grid fetches its next page,
// while a form is stored, while a cash-book entry, a supplier payment, a day
// end or a goods receipt is under way, and started again. The action says
// one Turkish message and leaves the rows as they were; the next action,
// with the server back, works in the same program, and the grids read on
// from the row they had reached.
//
// Each case runs twice where it writes: with the server gone before the
// action, and gone while the action's unit of work waits for a row that
// another till holds (so that its first rows may already be written).

#include "PrivateServer.h"
#include "Shop.h"

#include "accounts/CustomerAccountDesk.h"
#include "accounts/CustomerDesk.h"
#include "accounts/CustomerListDesk.h"
#include "accounts/CustomerListWindow.h"
#include "accounts/SupplierDesk.h"
#include "cash/CashBookDesk.h"
#include "cash/ReceiptRecordsDesk.h"
#include "cash/ReceiptRecordsWindow.h"
#include "cash/SoldLineRecordsDesk.h"
#include "cash/SoldLineRecordsWindow.h"
#include "stock/ExportProgram.h"
#include "stock/GoodsReceiptDesk.h"
#include "stock/GroupWindow.h"
#include "stock/ProductListDesk.h"
#include "stock/ProductListWindow.h"
#include "stock/ProductMasterDesk.h"
#include "stock/StockListWindow.h"
#include "ui/CapsLock.h"
#include "ui/DatasetModel.h"
#include "ui/Windows.h"

#include <QSet>
#include <QTableView>
#include <QThread>
#include <QUuid>
#include <functional>
#include <thread>

using namespace shop;

namespace {

const QString kLost = QStringLiteral("Veritabanı bağlantısı koptu");
const QString kCannotAttach = QStringLiteral("Veritabanına bağlanılamıyor");

using Rows = QList<QHash<QString, fb::Value>>;

// Rows made for a grid: more than the client library reads ahead.
constexpr int kMade = 3000;

// The tables the back office writes, as another program reads them; the
// journals that only grids read are counted.
const QStringList kWritten = {u"STOK"_qs, u"CARILER"_qs, u"CARIDETAY"_qs, u"FIRMA"_qs, u"FCARIDETAY"_qs, u"KASA"_qs,
                              u"KASASETAY"_qs, u"GUNGUNSATIS"_qs, u"FIS"_qs};
const QStringList kCounted = {u"SATIS"_qs, u"GUNLUKSATIS"_qs};

struct Caps : ui::CapsLock {
    bool isOn() const override { return true; }
    void switchOn() override {}
};

struct NoSpreadsheet : stock::SpreadsheetProgram {
    bool open(const QString&) override { return false; }
};

// The back office of one till on a fresh shop of the test's server: the sales
// connection every back-office window works on, the logged-in user's context.
struct Office {
    explicit Office(testsupport::PrivateServer& server)
        : params(server.database(QStringLiteral("office-%1.fdb").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)))),
          settings(home.path()),
          context{settings, user(), prompter, login, sales, windows}
    {
        createShop(params);
        {
            fb::Connection c;
            c.attach(params);
            c.work([&] {
                for (const char* sql : {
                         "alter sequence STOK_STK_IDN_GEN restart with 1000",
                         "alter sequence CARILER_MUSNO_GEN2 restart with 1000",
                         "alter sequence FIRMA_FIRMAID_GEN restart with 1000",
                         "insert into FIRMA (FIRMAID, ADI, TEL1, TUTAR, KALAN, BAKIYE) values (1, 'TOPTANCI A', '111', 0, 0, 0)",
                         "insert into KASA (KASID, TARIH, ISLEMTUR, ISLEMSEK, BAKIYE, KBAKIYE, CBAKIYE, EBAKIYE, IBAKIYE, "
                         "TOPLAM, TAHTOP, ODTOP, GUNBASI, KAR) values (gen_id(KASA_KASID_GEN1, 1), '2024-05-17', 'Giris', "
                         "'Pesinsatis', 100, 20, 5, 1, 2, 125, 7, 8, 9, 3)"})
                    fb::exec(c, QString::fromUtf8(sql));
            });
        }
        settings.setDbUser(params.user);
        settings.setDbPassword(params.password);
        login.attach(params);
        sales.attach(params);
    }
    ~Office() { core::Clock::reset(); }

    static session::LoggedInUser user()
    {
        QHash<QString, QString> rights;
        for (const QString& r : {u"STOKGIRISI"_qs, u"NAKITGIRIS"_qs, u"ALIS"_qs, u"TAHSILAT"_qs, u"GUNCELLEME"_qs,
                                 u"ODEME"_qs})
            rights.insert(r, u"True"_qs);
        return cashier(rights);
    }

    // Rows made in the database in one statement (a select of n numbered rows).
    void fill(const QString& insert, int n)
    {
        fb::Connection c;
        c.attach(params);
        c.work([&] {
            fb::exec(c, insert.arg(QStringLiteral("(select row_number() over () as R from RDB$TYPES A cross join "
                                                  "RDB$TYPES B rows %1)").arg(n)));
        });
    }

    // What another program reads now, on an attachment of its own.
    QHash<QString, Rows> written()
    {
        fb::Connection c;
        c.attach(params);
        QHash<QString, Rows> out;
        for (const QString& t : kWritten)
            out.insert(t, selectRows(c, QStringLiteral("select * from %1 order by 1").arg(t)));
        for (const QString& t : kCounted)
            out.insert(t, selectRows(c, QStringLiteral("select count(*) as N from %1").arg(t)));
        return out;
    }
    Rows rows(const QString& sql)
    {
        fb::Connection c;
        c.attach(params);
        return selectRows(c, sql);
    }

    // The messages shown (not the questions and input boxes).
    QStringList messages() const
    {
        QStringList out;
        for (const auto& a : prompter.asked())
            if (a.kind == ui::ScriptedPrompter::Asked::Message)
                out << a.text;
        return out;
    }
    // The error messages shown.
    QStringList errors() const
    {
        QStringList out;
        for (const auto& a : prompter.asked())
            if (a.icon == ui::Icon::Error)
                out << a.text;
        return out;
    }

    fb::ConnectParams params;
    QTemporaryDir home;
    core::Settings settings;
    ui::ScriptedPrompter prompter;
    ui::NoWindows windows;
    fb::Connection login;
    fb::Connection sales;
    session::Context context;
};

// One back-office action: the window or desk brought to where the action
// starts, the action, and the next action once the server is back.
struct Action {
    virtual ~Action() = default;
    virtual void act() = 0;
    virtual void again() = 0;
    // A statement another till runs in a unit it keeps open, holding the row
    // the action's unit waits for; empty: the action waits for no row.
    QString held;
};

using Make = std::function<std::unique_ptr<Action>(Office&)>;

// The model of a window's grid, and its next page as the grid asks for it
// when it is scrolled to its end.
ui::DatasetModel* gridModel(QWidget& window)
{
    auto* view = window.findChild<QTableView*>();
    return view ? qobject_cast<ui::DatasetModel*>(view->model()) : nullptr;
}

// A grid of a window paging through a list longer than a page: the next page
// fails with the server gone and keeps the rows it had; with the server back
// the next page follows the last row shown, every row once and in order.
struct GridPaging : Action {
    GridPaging(Office& o, std::unique_ptr<QWidget> w, QString key, qint64 first = 100,
               const std::function<void()>& then = {})
        : window(std::move(w)), key(std::move(key)), first(first), prompter(&o.prompter)
    {
        window->resize(1376, 768);
        window->show();
        QCoreApplication::processEvents();
        if (then)
            then(); // the list the case pages through
        model = gridModel(*window);
        QVERIFY(model);
        if (model->rowCount() < 100 && model->canFetchMore({}))
            model->fetchMore({});
        shown = model->rowCount();
        QVERIFY2(shown >= 100, qPrintable(QString::number(shown)));
        QVERIFY(model->canFetchMore({}));
    }
    // The user scrolls on: rows the client library read ahead come first,
    // then a page needs the server.
    void act() override
    {
        for (int page = 0; page < kMade && model->canFetchMore({}) && prompter->asked().isEmpty(); ++page)
            model->fetchMore({});
        QVERIFY(model->rowCount() >= shown);
        shown = model->rowCount();
    }
    void again() override
    {
        model->fetchMore({});
        QVERIFY2(model->rowCount() > shown, qPrintable(QString::number(model->rowCount())));
        // Every row once; the made rows one after the other.
        const core::Dataset& list = model->dataset();
        const int c = list.columnIndex(key);
        QSet<qint64> seen;
        for (int r = 0; r < model->rowCount(); ++r) {
            const qint64 k = list.value(r, c).toInt();
            QVERIFY2(!seen.contains(k), qPrintable(QStringLiteral("%1 twice").arg(k)));
            seen.insert(k);
            const qint64 before = r > 0 ? list.value(r - 1, c).toInt() : 0;
            if (k > first && before > first && k <= first + 100000 && before <= first + 100000)
                QVERIFY2(k == before + 1, qPrintable(QStringLiteral("row %1: %2 after %3").arg(r).arg(k).arg(before)));
        }
    }
    std::unique_ptr<QWidget> window;
    QString key;  // a column the made rows number
    qint64 first; // the made rows' numbers follow it
    ui::ScriptedPrompter* prompter;
    ui::DatasetModel* model = nullptr;
    int shown = 0;
};

Make stockList()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        o.fill(u"insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS, SATISTURU, STOK_MEVCUTU) "
               u"select 100 + R, '77' || R, 'URUN ' || lpad(R, 4, '0'), 8, 1, 2, 'ADET', 10 from %1"_qs, kMade);
        static Caps caps;
        auto w = std::make_unique<stock::StockListWindow>(o.sales, o.prompter, nullptr, &caps);
        return std::make_unique<GridPaging>(o, std::move(w), u"STK_IDN"_qs);
    };
}

Make productList()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        o.fill(u"insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS, SATISTURU, STOK_MEVCUTU) "
               u"select 100 + R, '77' || lpad(R, 4, '0'), 'URUN ' || R, 8, 1, 2, 'ADET', 10 from %1"_qs, kMade);
        struct Paging : GridPaging {
            Paging(Office& o, std::unique_ptr<stock::ProductListDesk> d)
                : GridPaging(o, std::make_unique<stock::ProductListWindow>(*d, o.prompter), u"BARKODNO"_qs, 770000,
                             [&d] { d->showList(stock::ProductListDesk::List::ByBarcode); }),
                  desk(std::move(d))
            {
            }
            ~Paging() override { window.reset(); }
            std::unique_ptr<stock::ProductListDesk> desk;
        };
        static NoSpreadsheet program;
        auto desk = std::make_unique<stock::ProductListDesk>(o.sales, o.prompter, o.home.path(), program);
        return std::make_unique<Paging>(o, std::move(desk));
    };
}

Make groups()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        o.fill(u"insert into GRUB (GRUBIDN, GRUP_NO, GRUP_ADI) select 100 + R, R, 'GRUP ' || lpad(R, 4, '0') from %1"_qs,
               kMade);
        return std::make_unique<GridPaging>(o, std::make_unique<stock::GroupWindow>(o.sales, o.prompter),
                                            u"GRUBIDN"_qs);
    };
}

Make customerList()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        o.fill(u"insert into CARILER (MUSNO, MUS_ADI, BAKIYE) select 100 + R, 'MUSTERI ' || lpad(R, 4, '0'), R from %1"_qs,
               kMade);
        struct Paging : GridPaging {
            Paging(Office& o, std::unique_ptr<accounts::CustomerListDesk> d)
                : GridPaging(o, std::make_unique<accounts::CustomerListWindow>(*d), u"MUSNO"_qs), desk(std::move(d))
            {
            }
            ~Paging() override { window.reset(); }
            std::unique_ptr<accounts::CustomerListDesk> desk;
        };
        return std::make_unique<Paging>(o, std::make_unique<accounts::CustomerListDesk>(o.context));
    };
}

// A journal window on a day of more rows than it reads before putting its
// cursor on the last one: it stays at its first rows and pages.
template <typename Desk, typename Window>
Make journal(const QString& fill, const QString& column, qint64 first)
{
    return [fill, column, first](Office& o) -> std::unique_ptr<Action> {
        o.fill(fill, cash::JournalDesk::kLastRowReach + kMade);
        struct Paging : GridPaging {
            Paging(Office& o, std::unique_ptr<Desk> d, const QString& column, qint64 first)
                : GridPaging(o, std::make_unique<Window>(*d, o.prompter), column, first), desk(std::move(d))
            {
            }
            ~Paging() override { window.reset(); }
            std::unique_ptr<Desk> desk;
        };
        return std::make_unique<Paging>(o, std::make_unique<Desk>(o.sales, o.prompter), column, first);
    };
}

// "Kaydet" in the product master on a product opened by its barcode: a new
// price and stock.
Make productMaster()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Store : Action {
            explicit Store(Office& o) : o(o), desk(o.sales, o.prompter)
            {
                held = u"update STOK set STK_ALIS = STK_ALIS where STK_IDN = 1"_qs;
                desk.start();
                o.prompter.answerInput(kSoda);
                desk.openProduct();
                desk.setField(stock::ProductMasterDesk::Field::SalePrice1, u"2,75"_qs);
                desk.setField(stock::ProductMasterDesk::Field::Stock, u"120"_qs);
            }
            void act() override { desk.save(); }
            void again() override
            {
                o.prompter.answerQuestion(false); // "Yeni Kayıt Girecekmisiniz"
                desk.save();
                const Rows r = o.rows(u"select STK_SATIS, STOK_MEVCUTU from STOK where STK_IDN = 1"_qs);
                QCOMPARE(r[0][u"STK_SATIS"_qs].toDouble(), 2.75);
                QCOMPARE(r[0][u"STOK_MEVCUTU"_qs].toDouble(), 120.0);
                QCOMPARE(desk.entry().salePrice1, u"2,75"_qs);
            }
            Office& o;
            stock::ProductMasterDesk desk;
        };
        return std::make_unique<Store>(o);
    };
}

// The product master's navigator: the next product in name order.
Make productMasterStep()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Step : Action {
            explicit Step(Office& o) : desk(o.sales, o.prompter)
            {
                desk.start();
                QCOMPARE(desk.entry().name, u"DANA KARKAS"_qs);
            }
            void act() override
            {
                desk.next();
                QCOMPARE(desk.entry().name, u"DANA KARKAS"_qs); // still shown
            }
            void again() override
            {
                desk.next();
                QCOMPARE(desk.entry().name, u"DANA KIYMA"_qs);
                QCOMPARE(desk.entry().salePrice1, u"20"_qs);
            }
            stock::ProductMasterDesk desk;
        };
        return std::make_unique<Step>(o);
    };
}

// "Müşteri GİR" and "Kaydet": a new customer.
Make customer()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Store : Action {
            explicit Store(Office& o) : o(o), desk(o.context)
            {
                fb::exec(o.sales, u"insert into CARILER (MUSNO, MUS_ADI, BAKIYE) values (1, 'ALİ', 0)"_qs);
                desk.start();
                o.prompter.answerInput(u"VELİ"_qs);
                desk.enterCustomer();
                desk.setField(u"MUS_TEL"_qs, u"5551234"_qs);
            }
            void act() override { desk.store(); }
            void again() override
            {
                desk.store();
                const Rows r = o.rows(u"select MUS_ADI, MUS_TEL from CARILER order by MUSNO"_qs);
                QCOMPARE(r.size(), 2);
                QCOMPARE(r[1][u"MUS_ADI"_qs].toString(), u"VELİ"_qs);
                QCOMPARE(r[1][u"MUS_TEL"_qs].toString(), u"5551234"_qs);
                QCOMPARE(desk.fieldText(u"MUS_ADI"_qs), u"VELİ"_qs);
            }
            Office& o;
            accounts::CustomerDesk desk;
        };
        return std::make_unique<Store>(o);
    };
}

// A supplier's phone changed and "Kaydet".
Make supplier()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Store : Action {
            explicit Store(Office& o) : o(o), desk(o.context)
            {
                held = u"update FIRMA set TEL2 = TEL2 where FIRMAID = 1"_qs;
                desk.start();
                QVERIFY(desk.setField(u"TEL1"_qs, u"0212 555"_qs));
            }
            void act() override { desk.store(); }
            void again() override
            {
                o.prompter.answerQuestion(false); // "Yeni Kayıt Girecekmisiniz"
                QVERIFY(desk.store());
                QCOMPARE(o.rows(u"select TEL1 from FIRMA"_qs)[0][u"TEL1"_qs].toString(), u"0212 555"_qs);
            }
            Office& o;
            accounts::SupplierDesk desk;
        };
        return std::make_unique<Store>(o);
    };
}

// "&Ödeme Yap": 40 in cash, 10 by card; its movement, the cash detail, the
// supplier row and the cash book's latest row in one unit.
Make supplierPayment()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Pay : Action {
            explicit Pay(Office& o) : o(o), desk(o.context)
            {
                held = u"update KASA set KAR = KAR"_qs;
                desk.start();
            }
            void act() override
            {
                for (const QString& a : {u"40"_qs, u"10"_qs, u""_qs, u""_qs})
                    o.prompter.answerInput(a);
                desk.pay();
            }
            void again() override
            {
                o.prompter.answerQuestion(false); // "ödeme fişi kesilsinmi"
                act();
                const Rows kasa = o.rows(u"select BAKIYE from KASA order by KASID desc"_qs);
                QCOMPARE(kasa[0][u"BAKIYE"_qs].toDouble(), 60.0);
                QCOMPARE(o.rows(u"select * from KASASETAY"_qs).size(), 1);
                QCOMPARE(o.rows(u"select * from FCARIDETAY"_qs).size(), 1);
                QCOMPARE(o.rows(u"select BAKIYE from FIRMA"_qs)[0][u"BAKIYE"_qs].toDouble(), -50.0);
            }
            Office& o;
            accounts::SupplierDesk desk;
        };
        return std::make_unique<Pay>(o);
    };
}

// "&Tahsilat" on a customer's account: 30 in cash; the cash detail, the
// customer's movement and row, and the cash book's latest row in one unit.
Make customerCollection()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Collect : Action {
            explicit Collect(Office& o) : o(o), desk(o.context)
            {
                held = u"update KASA set KAR = KAR"_qs;
                fb::exec(o.sales, u"insert into CARILER (MUSNO, MUS_ADI, TUTAR, KALAN, BAKIYE) values (1, 'ALİ', 0, 0, 0)"_qs);
                desk.open(1);
            }
            void act() override
            {
                o.prompter.answerInput(u"30"_qs);
                o.prompter.answerInput(QString());
                desk.collect();
            }
            void again() override
            {
                o.prompter.answerQuestion(false); // "tahsilat fişi yazdırılsınmı"
                act();
                QCOMPARE(o.rows(u"select * from CARIDETAY"_qs).size(), 1);
                QCOMPARE(o.rows(u"select TUTAR from KASASETAY"_qs)[0][u"TUTAR"_qs].toDouble(), 30.0);
                QCOMPARE(o.rows(u"select BAKIYE from KASA order by KASID desc"_qs)[0][u"BAKIYE"_qs].toDouble(), 130.0);
            }
            Office& o;
            accounts::CustomerAccountDesk desk;
        };
        return std::make_unique<Collect>(o);
    };
}

// "&Tahsilat" in the cash book: 50 from AHMET.
Make cashEntry()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Collect : Action {
            explicit Collect(Office& o) : o(o), desk(o.sales, Office::user(), o.prompter)
            {
                held = u"update KASA set KAR = KAR"_qs;
                desk.show();
            }
            void act() override
            {
                o.prompter.answerInput(u"50"_qs);
                o.prompter.answerInput(u"AHMET"_qs);
                desk.collect();
            }
            void again() override
            {
                act();
                const Rows moves = o.rows(u"select TUTAR, MUSADI from KASASETAY"_qs);
                QCOMPARE(moves.size(), 1);
                QCOMPARE(moves[0][u"TUTAR"_qs].toDouble(), 50.0);
                QCOMPARE(o.rows(u"select BAKIYE from KASA order by KASID desc"_qs)[0][u"BAKIYE"_qs].toDouble(), 150.0);
                QCOMPARE(desk.totals().cash, 150.0);
                QCOMPARE(desk.dataset()->rowCount(), 1);
            }
            Office& o;
            cash::CashBookDesk desk;
        };
        return std::make_unique<Collect>(o);
    };
}

// "&Gun Sonu Yap": the receipt counter from 1, the day's summary row, the
// cash book zeroed, in one unit.
Make dayEnd()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct End : Action {
            explicit End(Office& o) : o(o), desk(o.sales, Office::user(), o.prompter)
            {
                held = u"update KASA set KAR = KAR"_qs;
                desk.show();
            }
            void act() override
            {
                o.prompter.answerQuestion(true); // " Gun Sonu Onaylama"
                QVERIFY(!desk.dayEnd());
            }
            void again() override
            {
                o.prompter.answerQuestion(true);  // " Gun Sonu Onaylama"
                o.prompter.answerQuestion(false); // no Z report
                o.prompter.answerInput(QString()); // no opening cash
                QVERIFY(desk.dayEnd());
                const Rows day = o.rows(u"select TUTAR, NAKIT from GUNGUNSATIS"_qs);
                QCOMPARE(day.size(), 1);
                QCOMPARE(day[0][u"NAKIT"_qs].toDouble(), 100.0);
                QCOMPARE(o.rows(u"select FISNO from FIS"_qs)[0][u"FISNO"_qs].toInt(), 1);
                QCOMPARE(o.rows(u"select BAKIYE from KASA order by KASID desc"_qs)[0][u"BAKIYE"_qs].toDouble(), 0.0);
            }
            Office& o;
            cash::CashBookDesk desk;
        };
        return std::make_unique<End>(o);
    };
}

// "Adet gram &Gir": 50 received of the product found by its barcode.
Make goodsReceipt()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Receive : Action {
            explicit Receive(Office& o) : o(o), desk(o.sales, o.prompter)
            {
                held = u"update STOK set STK_ALIS = STK_ALIS where STK_IDN = 1"_qs;
                desk.barcodeEntered(kSoda);
                QVERIFY(desk.product());
            }
            void act() override
            {
                o.prompter.answerInput(u"50"_qs);
                desk.receive();
            }
            void again() override
            {
                act();
                QCOMPARE(o.rows(u"select STOK_MEVCUTU from STOK where STK_IDN = 1"_qs)[0][u"STOK_MEVCUTU"_qs].toDouble(),
                         150.0);
                QCOMPARE(desk.product()->stock, 150.0);
            }
            Office& o;
            stock::GoodsReceiptDesk desk;
        };
        return std::make_unique<Receive>(o);
    };
}

} // namespace

Q_DECLARE_METATYPE(Make)

class TestLostServerBackOffice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void actionOutlivesTheServer_data();
    void actionOutlivesTheServer();

private:
    std::unique_ptr<testsupport::PrivateServer> server_;
};

void TestLostServerBackOffice::initTestCase()
{
    server_ = std::make_unique<testsupport::PrivateServer>(QStringLiteral("fbserver-lostserver-backoffice"), 3600);
    if (!server_->isUp())
        QFAIL(qPrintable(server_->why()));
}

void TestLostServerBackOffice::cleanupTestCase()
{
    server_.reset();
}

// A case that failed half way may have left the server stopped.
void TestLostServerBackOffice::cleanup()
{
    if (QTest::currentTestFailed())
        server_->restart();
}

void TestLostServerBackOffice::actionOutlivesTheServer_data()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<bool>("inside"); // the server goes while the action's unit waits
    const struct {
        const char* name;
        Make make;
        bool waits; // the action's unit waits for a row another till may hold
    } cases[] = {
        {"stock list, next page", stockList(), false},
        {"product lists, next page", productList(), false},
        {"stock groups, next page", groups(), false},
        {"customer list, next page", customerList(), false},
        {"receipt records, next page",
         journal<cash::ReceiptRecordsDesk, cash::ReceiptRecordsWindow>(
             u"insert into SATIS (SATIS_ID, FIS_NO, TARIH, TUTAR, KIME, SAT_SEKLI) "
             u"select 100 + R, R, '2024-05-17', 1, '', 'Pesin' from %1"_qs,
             u"SATIS_ID"_qs, 100),
         false},
        {"sold-line records, next page",
         journal<cash::SoldLineRecordsDesk, cash::SoldLineRecordsWindow>(
             u"insert into GUNLUKSATIS (KAY_IDN, TARIH, BARKODNO, SATISTUTARI, SATIS_ADEDI) "
             u"select 100 + R, '2024-05-17', '8690001', 2.5, R from %1"_qs,
             u"SATIS_ADEDI"_qs, 0),
         false},
        {"product master, next product", productMasterStep(), false},
        {"product master, store", productMaster(), true},
        {"customer, store", customer(), false},
        {"supplier, store", supplier(), true},
        {"supplier, payment", supplierPayment(), true},
        {"customer account, collection", customerCollection(), true},
        {"cash book, collection", cashEntry(), true},
        {"cash book, day end", dayEnd(), true},
        {"goods receipt", goodsReceipt(), true},
    };
    for (const auto& c : cases) {
        QTest::addRow("%s, server gone before", c.name) << c.make << false;
        if (c.waits)
            QTest::addRow("%s, server gone inside its unit", c.name) << c.make << true;
    }
}

void TestLostServerBackOffice::actionOutlivesTheServer()
{
    QFETCH(Make, make);
    QFETCH(bool, inside);
    Office office(*server_);
    std::unique_ptr<Action> action = make(office);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(office.errors().isEmpty(), qPrintable(office.prompter.texts().join(u'|')));
    const QHash<QString, Rows> before = office.written();
    office.prompter.clear();

    if (!inside) {
        QVERIFY2(server_->stop(), qPrintable(server_->why()));
        action->act();
    } else {
        QVERIFY(!action->held.isEmpty());
        // Another till holds the row; the action's unit waits for it in the
        // engine (longer than it takes the server to go) when the server stops.
        fb::Connection other;
        other.attach(office.params);
        fb::Unit holding(other);
        fb::exec(other, action->held);
        office.sales.setLockWait(15000);
        bool stopped = false;
        std::thread stopper([&] {
            QThread::msleep(500);
            stopped = server_->stop();
        });
        action->act();
        stopper.join();
        QVERIFY2(stopped, qPrintable(server_->why()));
        office.sales.setLockWait(2000);
    }
    // One message, in Turkish, saying what happened.
    const QStringList texts = office.messages();
    QVERIFY2(texts.size() == 1, qPrintable(texts.join(u'|')));
    QVERIFY2(texts[0].startsWith(kLost) || texts[0].startsWith(kCannotAttach), qPrintable(texts[0]));
    QCOMPARE(office.prompter.remainingAnswers(), 0);

    // Back: nothing of the action was written.
    QVERIFY2(server_->restart(), qPrintable(server_->why()));
    const QHash<QString, Rows> after = office.written();
    for (const QString& t : before.keys())
        QVERIFY2(after.value(t) == before.value(t), qPrintable(t + u" changed"_qs));

    // The next action works in the same program.
    office.prompter.clear();
    action->again();
    QVERIFY2(office.errors().isEmpty(), qPrintable(office.prompter.texts().join(u'|')));
    QCOMPARE(office.prompter.remainingAnswers(), 0);
}

QTEST_MAIN(TestLostServerBackOffice)
#include "tst_lostserver_backoffice.moc"
