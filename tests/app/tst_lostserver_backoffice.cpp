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
// another till holds (so that its first rows may already be written). An
// action that goes on reading after its unit has committed runs a third
// way: the server goes at the question or message shown after the commit,
// the action's rows are all there, and what it reads after that says so.

#include "PrivateServer.h"
#include "Shop.h"

#include "accounts/CustomerAccountDesk.h"
#include "accounts/CustomerDesk.h"
#include "accounts/CustomerListDesk.h"
#include "accounts/screens/CustomerListWindow.h"
#include "accounts/OwnCompanyDesk.h"
#include "admin/MainMenuDesk.h"
#include "admin/SupervisorPasswordDesk.h"
#include "admin/UserEditorDesk.h"
#include "cash/ReportMenuDesk.h"
#include "checkout/FastSaleDesk.h"
#include "checkout/ProductPick.h"
#include "core/Password.h"
#include "session/Passwords.h"
#include "accounts/SupplierDesk.h"
#include "cash/CashBookDesk.h"
#include "cash/DaySalesDesk.h"
#include "cash/ReceiptRecordsDesk.h"
#include "cash/screens/ReceiptRecordsWindow.h"
#include "cash/SoldLineRecordsDesk.h"
#include "cash/screens/SoldLineRecordsWindow.h"
#include "ui/SpreadsheetProgram.h"
#include "stock/GoodsReceiptDesk.h"
#include "stock/GroupDesk.h"
#include "stock/screens/GroupWindow.h"
#include "stock/ProductListDesk.h"
#include "stock/screens/ProductListWindow.h"
#include "stock/ProductMasterDesk.h"
#include "stock/screens/StockListWindow.h"
#include "ui/keyboard/CapsLock.h"
#include "ui/screens/DatasetModel.h"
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
const QStringList kWritten = {u"STOK"_qs,      u"CARILER"_qs,     u"CARIDETAY"_qs, u"FIRMA"_qs,
                              u"FCARIDETAY"_qs, u"KASA"_qs,        u"KASASETAY"_qs, u"GUNGUNSATIS"_qs,
                              u"FIS"_qs,        u"TBL_TABLO1"_qs,  u"SIFRE"_qs,     u"GRUB"_qs,
                              u"USERS"_qs,      u"VERI"_qs};
const QStringList kCounted = {u"SATIS"_qs, u"GUNLUKSATIS"_qs};

struct Caps : ui::CapsLock {
    bool isOn() const override { return true; }
    void switchOn() override {}
};

struct NoSpreadsheet : ui::SpreadsheetProgram {
    bool open(const QString&) override { return false; }
};

// The test's prompter, which can take the server away at the moment a
// given text is shown (before it is answered).
struct Prompter : ui::ScriptedPrompter {
    void message(const QString& text, const QString& title, ui::Icon icon) override
    {
        shown(text);
        ScriptedPrompter::message(text, title, icon);
    }
    bool question(const QString& text, const QString& title, ui::Icon icon) override
    {
        shown(text);
        return ScriptedPrompter::question(text, title, icon);
    }
    void shown(const QString& text)
    {
        if (onShown)
            onShown(text);
    }
    std::function<void(const QString&)> onShown;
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
            if (a.kind == ui::ScriptedPrompter::Asked::Message && a.icon == ui::Icon::Error)
                out << a.text;
        return out;
    }

    fb::ConnectParams params;
    QTemporaryDir home;
    core::Settings settings;
    Prompter prompter;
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
    // For an action that reads on after its unit committed: the text shown
    // after the commit at which the server goes, and the messages said
    // before it (besides the lost server's).
    QString goneAt;
    QStringList said;
    // With the server back: every row of the action is in the database.
    virtual void kept() {}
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
        struct Paging : GridPaging {
            Paging(Office& o, std::unique_ptr<stock::StockListDesk> d)
                : GridPaging(o, std::make_unique<stock::StockListWindow>(*d), u"STK_IDN"_qs), desk(std::move(d))
            {
            }
            ~Paging() override { window.reset(); }
            std::unique_ptr<stock::StockListDesk> desk;
        };
        static Caps caps;
        return std::make_unique<Paging>(o, std::make_unique<stock::StockListDesk>(o.sales, o.prompter, caps));
    };
}

Make productList()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        o.fill(u"insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS, SATISTURU, STOK_MEVCUTU) "
               u"select 100 + R, '77' || lpad(R, 4, '0'), 'URUN ' || R, 8, 1, 2, 'ADET', 10 from %1"_qs, kMade);
        struct Paging : GridPaging {
            Paging(Office& o, std::unique_ptr<stock::ProductListDesk> d)
                : GridPaging(o, std::make_unique<stock::ProductListWindow>(*d), u"BARKODNO"_qs, 770000,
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
        struct Paging : GridPaging {
            Paging(Office& o, std::unique_ptr<stock::GroupDesk> d)
                : GridPaging(o, std::make_unique<stock::GroupWindow>(*d), u"GRUBIDN"_qs), desk(std::move(d))
            {
            }
            ~Paging() override { window.reset(); }
            std::unique_ptr<stock::GroupDesk> desk;
        };
        return std::make_unique<Paging>(o, std::make_unique<stock::GroupDesk>(o.sales, o.prompter));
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
                : GridPaging(o, std::make_unique<Window>(*d), column, first), desk(std::move(d))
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
                QCOMPARE(desk.entry().name, u"ÇAY"_qs); // first in Turkish order
            }
            void act() override
            {
                desk.next();
                QCOMPARE(desk.entry().name, u"ÇAY"_qs); // still shown
            }
            void again() override
            {
                desk.next();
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
struct SupplierPay : Action {
    explicit SupplierPay(Office& o) : o(o), desk(o.context)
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
        SupplierPay::act();
        booked(1);
    }
    // n payments in the books.
    void booked(int n)
    {
        const Rows kasa = o.rows(u"select BAKIYE from KASA order by KASID desc"_qs);
        QCOMPARE(kasa[0][u"BAKIYE"_qs].toDouble(), 100.0 - 40 * n);
        QCOMPARE(o.rows(u"select * from KASASETAY"_qs).size(), n);
        QCOMPARE(o.rows(u"select * from FCARIDETAY"_qs).size(), n);
        QCOMPARE(o.rows(u"select BAKIYE from FIRMA"_qs)[0][u"BAKIYE"_qs].toDouble(), -50.0 * n);
    }
    Office& o;
    accounts::SupplierDesk desk;
};

Make supplierPayment()
{
    return [](Office& o) -> std::unique_ptr<Action> { return std::make_unique<SupplierPay>(o); };
}

// The same payment, its slip asked for: the server goes at "ödeme fişi
// kesilsinmi", after the payment's unit; the slip cannot be read then.
Make supplierPaymentSlip()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Slip : SupplierPay {
            explicit Slip(Office& o) : SupplierPay(o) { goneAt = u"ödeme fişi kesilsinmi"_qs; }
            void act() override
            {
                o.prompter.answerQuestion(true);
                SupplierPay::act();
            }
            void kept() override { booked(1); }
            void again() override
            {
                o.prompter.answerQuestion(false);
                SupplierPay::act();
                booked(2);
            }
        };
        return std::make_unique<Slip>(o);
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

// The sales screens' product lists, as the product master re-reads them
// when it closes: the main screen's and the fast-sale screen's on the same
// connection.
struct SalesLists {
    explicit SalesLists(Office& o) : till(o.sales, Office::user(), o.settings, o.prompter), fast(till)
    {
        QVERIFY(till.open(o.params.path));
        fast.switchHere();
        QVERIFY(fast.productPick().isOpen());
    }
    void handTo(stock::ProductMasterDesk& master)
    {
        master.rereadOnClose(till.productPick().list());
        master.rereadOnClose(fast.productPick().list());
    }
    // Each list, shown by "L", sells GAZOZ at the price the master stored.
    void show(double price)
    {
        for (checkout::ProductPick* pick : {&till.productPick(), &fast.productPick()}) {
            pick->show();
            core::Dataset& list = pick->list();
            QVERIFY(list.locate(u"STK_IDN"_qs, qint64(1)));
            QCOMPARE(list.number(u"STK_SATIS"_qs), price);
            list.fetchAll();
            QCOMPARE(list.rowCount(), 9);
        }
    }
    checkout::SalesDesk till;
    checkout::FastSaleDesk fast;
};

// "Kaydet" in the product master, then the master closed: the server goes at
// "Yeni Kayıt Girecekmisiniz", after the product was stored; the sales
// screens' lists cannot be read again then, and are once it is back.
Make productMasterClosing()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Store : Action {
            explicit Store(Office& o) : o(o), lists(o), desk(o.sales, o.prompter)
            {
                goneAt = u"Yeni Kayıt Girecekmisiniz"_qs;
                lists.handTo(desk);
                desk.start();
                o.prompter.answerInput(kSoda);
                desk.openProduct();
                desk.setField(stock::ProductMasterDesk::Field::SalePrice1, u"2,75"_qs);
                desk.setField(stock::ProductMasterDesk::Field::Stock, u"120"_qs);
            }
            void act() override
            {
                o.prompter.answerQuestion(false);
                desk.save();
                desk.closing();
            }
            void kept() override
            {
                const Rows r = o.rows(u"select STK_SATIS, STOK_MEVCUTU from STOK where STK_IDN = 1"_qs);
                QCOMPARE(r[0][u"STK_SATIS"_qs].toDouble(), 2.75);
                QCOMPARE(r[0][u"STOK_MEVCUTU"_qs].toDouble(), 120.0);
            }
            void again() override
            {
                lists.show(2.75);
                desk.closing();
                QCOMPARE(desk.entry().salePrice1, u"2,75"_qs);
            }
            Office& o;
            SalesLists lists;
            stock::ProductMasterDesk desk;
        };
        return std::make_unique<Store>(o);
    };
}

// A new product stored below its buying price: the server goes at the
// warning, before the stored product is read back. The product stays the one
// stored: storing it again changes it, and adds no second one.
Make productMasterNew()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Store : Action {
            explicit Store(Office& o) : o(o), desk(o.sales, o.prompter)
            {
                goneAt = u"Alış fiyatı satış fiyatından daha yüksek  bilerek girmediyseniz lütfen düzeltin"_qs;
                said = {goneAt};
                desk.start();
                o.prompter.answerInput(u"8699999"_qs);
                desk.openProduct();
                using F = stock::ProductMasterDesk::Field;
                for (const auto& [field, text] : {std::pair{F::Name, u"YENİ ÜRÜN"_qs}, {F::BuyPrice, u"3"_qs},
                                                  {F::SalePrice1, u"2,50"_qs}, {F::Kind, u"ADET"_qs},
                                                  {F::Stock, u"5"_qs}, {F::Vat, u"8"_qs}})
                    desk.setField(field, text);
            }
            void act() override { desk.save(); }
            Rows stored() { return o.rows(u"select STK_ADI, STK_SATIS, STOK_MEVCUTU from STOK where STOK_BARKOD = '8699999'"_qs); }
            void kept() override
            {
                const Rows r = stored();
                QCOMPARE(r.size(), 1);
                QCOMPARE(r[0][u"STK_ADI"_qs].toString(), u"YENİ ÜRÜN"_qs);
                QCOMPARE(r[0][u"STOK_MEVCUTU"_qs].toDouble(), 5.0);
                QCOMPARE(desk.entry().name, u"YENİ ÜRÜN"_qs);
            }
            void again() override
            {
                desk.setField(stock::ProductMasterDesk::Field::SalePrice1, u"3,50"_qs);
                desk.setField(stock::ProductMasterDesk::Field::Stock, u"7"_qs);
                o.prompter.answerQuestion(false); // "Yeni Kayıt Girecekmisiniz"
                desk.save();
                const Rows r = stored();
                QCOMPARE(r.size(), 1);
                QCOMPARE(r[0][u"STK_SATIS"_qs].toDouble(), 3.5);
                QCOMPARE(r[0][u"STOK_MEVCUTU"_qs].toDouble(), 7.0);
            }
            Office& o;
            stock::ProductMasterDesk desk;
        };
        return std::make_unique<Store>(o);
    };
}

// A customer's account: ALİ owing 40.
struct Account : Action {
    explicit Account(Office& o) : o(o), desk(o.context)
    {
        held = u"update KASA set KAR = KAR"_qs;
        fb::exec(o.sales, u"insert into CARILER (MUSNO, MUS_ADI, TUTAR, KALAN, BAKIYE) values (1, 'ALİ', 40, 40, 40)"_qs);
        desk.setPrints(prints);
        desk.open(1);
    }
    struct Prints : accounts::NoCustomerPrints {
        void statement(qint64 customer) override { statements << customer; }
        QList<qint64> statements;
    };
    double balance() { return o.rows(u"select BAKIYE from CARILER"_qs)[0][u"BAKIYE"_qs].toDouble(); }
    double cash() { return o.rows(u"select BAKIYE from KASA order by KASID desc"_qs)[0][u"BAKIYE"_qs].toDouble(); }
    Office& o;
    Prints prints;
    accounts::CustomerAccountDesk desk;
};

// "Borcu sıfırla": the 40 taken in; the cash detail, the customer's movement
// and row, and the cash book's latest row in one unit.
Make customerSettle()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Settle : Account {
            using Account::Account;
            void act() override { desk.settle(); }
            void again() override
            {
                act();
                QCOMPARE(balance(), 0.0);
                QCOMPARE(o.rows(u"select ADI from CARIDETAY"_qs)[0][u"ADI"_qs].toString(), u"Hesap Kapama"_qs);
                QCOMPARE(o.rows(u"select TUTAR from KASASETAY"_qs)[0][u"TUTAR"_qs].toDouble(), 40.0);
                QCOMPARE(cash(), 140.0);
                QCOMPARE(desk.balanceWord(), u"HESAP NÖTR"_qs);
            }
        };
        return std::make_unique<Settle>(o);
    };
}

// "Para Ver": 25 handed to the customer.
Make customerLend()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Lend : Account {
            using Account::Account;
            void act() override
            {
                o.prompter.answerInput(u"25"_qs);
                desk.lend();
            }
            void again() override
            {
                act();
                QCOMPARE(balance(), 65.0);
                QCOMPARE(o.rows(u"select BORCVER from CARIDETAY"_qs)[0][u"BORCVER"_qs].toDouble(), 25.0);
                QCOMPARE(o.rows(u"select TUTAR from KASASETAY"_qs)[0][u"TUTAR"_qs].toDouble(), 25.0);
                QCOMPARE(cash(), 75.0);
            }
        };
        return std::make_unique<Lend>(o);
    };
}

// "&Mal Alısları raporunu hazırla": the list read again, then the statement;
// with the list unread no statement is shown.
Make customerReport()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Report : Account {
            using Account::Account;
            void act() override
            {
                desk.prepareReport();
                QVERIFY(prints.statements.isEmpty());
            }
            void again() override
            {
                fb::exec(o.sales, u"insert into CARIDETAY (CARIID, MUSNO, ADI, GENELTOPLAM) values (1, 1, 'EKMEK', 5)"_qs);
                desk.prepareReport();
                QCOMPARE(prints.statements, QList<qint64>{1});
                QCOMPARE(desk.moves().rowCount(), 1);
                QCOMPARE(desk.progress(), 2 * accounts::CustomerAccountDesk::kProgressStep);
            }
        };
        return std::make_unique<Report>(o);
    };
}

// "&Mal Alıs": 80 bought on credit under invoice "F-12"; the supplier row,
// then its movement, in one unit.
Make supplierPurchase()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Purchase : Action {
            explicit Purchase(Office& o) : o(o), desk(o.context)
            {
                held = u"update FIRMA set TEL2 = TEL2 where FIRMAID = 1"_qs;
                desk.start();
            }
            void act() override
            {
                o.prompter.answerInput(u"80"_qs);
                o.prompter.answerInput(u"F-12"_qs);
                desk.purchase();
            }
            void again() override
            {
                act();
                const Rows moves = o.rows(u"select TUTARI, FATURANO from FCARIDETAY"_qs);
                QCOMPARE(moves.size(), 1);
                QCOMPARE(moves[0][u"TUTARI"_qs].toDouble(), 80.0);
                QCOMPARE(moves[0][u"FATURANO"_qs].toString(), u"F-12"_qs);
                QCOMPARE(o.rows(u"select BAKIYE from FIRMA"_qs)[0][u"BAKIYE"_qs].toDouble(), 80.0);
                QCOMPARE(desk.moves().rowCount(), 1);
                QCOMPARE(desk.balanceText(), u"80,00"_qs);
            }
            Office& o;
            accounts::SupplierDesk desk;
        };
        return std::make_unique<Purchase>(o);
    };
}

// The shop's own details entered for the first time and stored.
Make ownCompany()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Store : Action {
            explicit Store(Office& o) : o(o), desk(o.context)
            {
                desk.start();
                desk.edit();
                QVERIFY(desk.setField(u"ADI"_qs, u"KERVAN ŞARKÜTERİ"_qs));
                QVERIFY(desk.setField(u"TEL1"_qs, u"0212 444"_qs));
            }
            void act() override { QVERIFY(!desk.store()); }
            void again() override
            {
                QVERIFY(desk.isEditing()); // what was typed is still there
                QVERIFY(desk.store());
                const Rows r = o.rows(u"select KODU, ADI, TEL1 from TBL_TABLO1"_qs);
                QCOMPARE(r.size(), 1);
                QCOMPARE(r[0][u"KODU"_qs].toInt(), 1);
                QCOMPARE(r[0][u"ADI"_qs].toString(), u"KERVAN ŞARKÜTERİ"_qs);
                QCOMPARE(r[0][u"TEL1"_qs].toString(), u"0212 444"_qs);
                QVERIFY(!desk.isEditing());
            }
            Office& o;
            accounts::OwnCompanyDesk desk;
        };
        return std::make_unique<Store>(o);
    };
}

// One of the report menu's lists: on the sales screen's connection, or with
// none attached on one of the window's own to the data path.
Make reportList(cash::reports::ListReport report, bool ownConnection)
{
    return [report, ownConnection](Office& o) -> std::unique_ptr<Action> {
        struct List : Action, cash::ListViewer {
            List(Office& o, cash::reports::ListReport report, bool ownConnection)
                : o(o), report(report), desk(o.context)
            {
                if (ownConnection)
                    o.sales.detach(); // the sales screen not opened
                desk.setViewer(*this);
                desk.open(o.params.path);
            }
            void show(cash::reports::ListReport shownReport, core::Dataset& list) override
            {
                QCOMPARE(shownReport, report);
                rows << list.rowCount();
            }
            void act() override
            {
                desk.showList(report);
                QVERIFY(rows.isEmpty());
            }
            void again() override
            {
                desk.showList(report);
                const QString table = report == cash::reports::ListReport::Stock ? u"STOK"_qs : u"FIRMA"_qs;
                QCOMPARE(rows, QList<int>{int(o.rows(u"select * from "_qs + table).size())});
            }
            Office& o;
            cash::reports::ListReport report;
            cash::ReportMenuDesk desk;
            QList<int> rows;
        };
        return std::make_unique<List>(o, report, ownConnection);
    };
}

// The user editor: KASIYER given "Mal Alış", a new user MEHMET with a
// password and "Stok", stored by "Kaydet" in one unit.
Make userEditor()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Store : Action {
            explicit Store(Office& o) : o(o), user(admin()), desk(o.login, user, o.prompter)
            {
                // The new user's number taken by another till's user not committed yet.
                held = u"insert into SIFRE (SIFID, KULLANICIADI) values (3, 'BEKLEYEN')"_qs;
                fb::exec(o.login, u"insert into SIFRE (SIFID, KULLANICIADI, ALIS, STOKGIRISI) values "
                                  u"(1, 'ADMIN', 'True', 'True')"_qs);
                fb::exec(o.login, u"insert into SIFRE (SIFID, KULLANICIADI, ALIS, STOKGIRISI) values "
                                  u"(2, 'KASIYER', 'False', 'False')"_qs);
                desk.start();
                desk.users().last();
                QVERIFY(desk.setRight(u"ALIS"_qs, true));
                o.prompter.answerInput(u"MEHMET"_qs);
                desk.newUser();
                QVERIFY(desk.setRight(u"STOKGIRISI"_qs, true));
                QVERIFY(desk.setPassword(u"1234"_qs));
            }
            static session::LoggedInUser admin()
            {
                QHash<QString, QString> rights{{session::right::Tanimlama, u"True"_qs}};
                return cashier(rights);
            }
            void act() override { QVERIFY(!desk.save()); }
            void again() override
            {
                QVERIFY(desk.save());
                const Rows r = o.rows(u"select SIFID, KULLANICIADI, ALIS, STOKGIRISI, SIFRE from SIFRE order by SIFID"_qs);
                QCOMPARE(r.size(), 3);
                QCOMPARE(r[1][u"ALIS"_qs].toString(), u"True"_qs);
                QCOMPARE(r[2][u"KULLANICIADI"_qs].toString(), u"MEHMET"_qs);
                QCOMPARE(r[2][u"STOKGIRISI"_qs].toString(), u"True"_qs);
                QVERIFY(core::password::verify(r[2][u"SIFRE"_qs].toString(), u"1234"_qs));
                QCOMPARE(desk.users().rowCount(), 3);
            }
            Office& o;
            session::LoggedInUser user;
            admin::UserEditorDesk desk;
        };
        return std::make_unique<Store>(o);
    };
}

// "Firma Sil" on the first of two suppliers, after "kayıt silinsinmi".
Make supplierRemove()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Remove : Action {
            explicit Remove(Office& o) : o(o), desk(o.context)
            {
                held = u"update FIRMA set TEL2 = TEL2 where FIRMAID = 1"_qs;
                fb::exec(o.sales, u"insert into FIRMA (FIRMAID, ADI, TUTAR, KALAN, BAKIYE) values (2, 'TOPTANCI B', 0, 0, 0)"_qs);
                desk.start();
                QCOMPARE(desk.fieldText(u"ADI"_qs), u"TOPTANCI A"_qs);
            }
            void act() override
            {
                o.prompter.answerQuestion(true); // "kayıt silinsinmi"
                desk.removeSupplier();
                // Still listed, as the database still holds it.
                QCOMPARE(desk.suppliers().rowCount(), 2);
                QCOMPARE(desk.fieldText(u"ADI"_qs), u"TOPTANCI A"_qs);
            }
            void again() override
            {
                o.prompter.answerQuestion(true);
                desk.removeSupplier();
                const Rows r = o.rows(u"select ADI from FIRMA"_qs);
                QCOMPARE(r.size(), 1);
                QCOMPARE(r[0][u"ADI"_qs].toString(), u"TOPTANCI B"_qs);
                QCOMPARE(desk.suppliers().rowCount(), 1);
            }
            Office& o;
            accounts::SupplierDesk desk;
        };
        return std::make_unique<Remove>(o);
    };
}

// "&GRUP GİR": a new stock group.
Make groupAdd()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Add : Action {
            explicit Add(Office& o) : o(o), desk(o.sales, o.prompter) { desk.start(); }
            void act() override
            {
                o.prompter.answerInput(u"KURUYEMIS"_qs);
                desk.addGroup();
            }
            void again() override
            {
                act();
                const Rows r = o.rows(u"select GRUP_ADI from GRUB"_qs);
                QCOMPARE(r.size(), 1);
                QCOMPARE(r[0][u"GRUP_ADI"_qs].toString(), u"KURUYEMIS"_qs);
            }
            Office& o;
            stock::GroupDesk desk;
        };
        return std::make_unique<Add>(o);
    };
}

// "Ürünü Sil" on the product shown.
Make productRemove()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Remove : Action {
            explicit Remove(Office& o) : o(o), desk(o.sales, o.prompter)
            {
                desk.start();
                QCOMPARE(desk.entry().name, u"ÇAY"_qs); // first in Turkish order
            }
            void act() override
            {
                desk.removeProduct();
                QCOMPARE(desk.entry().name, u"ÇAY"_qs);
            }
            void again() override
            {
                desk.removeProduct();
                QCOMPARE(o.rows(u"select * from STOK where STK_IDN = 8"_qs).size(), 0);
                QCOMPARE(o.rows(u"select * from STOK"_qs).size(), 8);
                QCOMPARE(desk.entry().name, u"DANA KARKAS"_qs);
            }
            Office& o;
            stock::ProductMasterDesk desk;
        };
        return std::make_unique<Remove>(o);
    };
}

// "Stok mev sıfırla": every product's stock to 0 in one unit.
Make resetStocks()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Reset : Action {
            explicit Reset(Office& o) : o(o), desk(o.sales, o.prompter)
            {
                held = u"update STOK set STK_ALIS = STK_ALIS where STK_IDN = 5"_qs;
                said = {u"program birsüre çevap vermeyecek \rişlemin bittigi size bildirilecek"_qs};
                desk.start();
            }
            void act() override
            {
                o.prompter.answerQuestion(true);
                desk.resetStocks();
            }
            void again() override
            {
                act();
                QCOMPARE(o.rows(u"select * from STOK where STOK_MEVCUTU <> 0"_qs).size(), 0);
                QCOMPARE(o.messages().last(), u"işlem bitti"_qs);
            }
            Office& o;
            stock::ProductMasterDesk desk;
        };
        return std::make_unique<Reset>(o);
    };
}

// The supervisor password changed: asked after the stored one is read.
Make supervisorPassword()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Change : Action {
            explicit Change(Office& o) : o(o), desk(o.sales, o.prompter) {}
            void act() override { QVERIFY(!desk.change()); }
            void again() override
            {
                for (const QString& a : {u"gizli"_qs, u"yeni"_qs, u"yeni"_qs})
                    o.prompter.answerInput(a);
                QVERIFY(desk.change());
                QVERIFY(session::SupervisorPassword::read(o.sales).matches(u"yeni"_qs));
            }
            Office& o;
            admin::SupervisorPasswordDesk desk;
        };
        return std::make_unique<Change>(o);
    };
}

// The dealer's "Çari Bakiye" typed and left.
Make dealerBalance()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Balance : Account {
            using Account::Account;
            void act() override { QVERIFY(!desk.setDealerBalance(u"15"_qs)); }
            void again() override
            {
                QVERIFY(desk.setDealerBalance(u"15"_qs));
                QCOMPARE(o.rows(u"select CARIBAK from CARILER"_qs)[0][u"CARIBAK"_qs].toDouble(), 15.0);
            }
        };
        return std::make_unique<Balance>(o);
    };
}

// "Gün Gün Satış Degerleri" on the day of one day end (cash 100).
struct DaySales : Action {
    explicit DaySales(Office& o) : o(o), desk(o.sales, o.prompter)
    {
        held = u"update GUNGUNSATIS set KAR = KAR"_qs;
        fb::exec(o.sales, u"insert into GUNGUNSATIS (TARIH, SAAT, TUTAR, KASIYER, NAKIT) "
                          u"values ('2024-05-17 20:00', '20:00', 100, 'AYŞE', 100)"_qs);
        desk.show();
        QCOMPARE(desk.rows().size(), 1);
    }
    Rows stored() { return o.rows(u"select NAKIT from GUNGUNSATIS"_qs); }
    Office& o;
    cash::DaySalesDesk desk;
};

// A day's cash typed over in its cell: the list shows what is stored.
Make daySalesCell()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Cell : DaySales {
            using DaySales::DaySales;
            void act() override
            {
                QVERIFY(!desk.changeField(u"NAKIT"_qs, u"150"_qs));
                QCOMPARE(desk.rows().value(0).cash, 100.0);
            }
            void again() override
            {
                QVERIFY(desk.changeField(u"NAKIT"_qs, u"150"_qs));
                QCOMPARE(stored()[0][u"NAKIT"_qs].toDouble(), 150.0);
                QCOMPARE(desk.rows().value(0).cash, 150.0);
            }
        };
        return std::make_unique<Cell>(o);
    };
}

// A day's row deleted after "Kayıt silinsin mi?": listed while it is stored.
Make daySalesRemove()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Remove : DaySales {
            using DaySales::DaySales;
            void act() override
            {
                o.prompter.answerQuestion(true);
                QVERIFY(!desk.deleteRow());
                QCOMPARE(desk.rows().size(), 1);
            }
            void again() override
            {
                o.prompter.answerQuestion(true);
                QVERIFY(desk.deleteRow());
                QCOMPARE(stored().size(), 0);
                QCOMPARE(desk.rows().size(), 0);
            }
        };
        return std::make_unique<Remove>(o);
    };
}

// "Kasa detayını sil" behind the supervisor password: both cash details go in one unit.
Make cashDetailRemove()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Remove : Action {
            explicit Remove(Office& o) : o(o), desk(o.sales, Office::user(), o.prompter)
            {
                held = u"update KASASETAY set TUTAR = TUTAR where KASDID = 2"_qs;
                session::SupervisorPassword::store(o.sales, u"gizli"_qs);
                for (int id : {1, 2})
                    fb::exec(o.sales, u"insert into KASASETAY (KASDID, TARIH, ISLEMSEK, ISLEMTUR, TUTAR) "
                                      u"values (:id, '2024-05-17', 'Giris', 'Tahsilat', 10)"_qs, {{u"id"_qs, id}});
                desk.show();
                QCOMPARE(desk.dataset()->rowCount(), 2);
            }
            void act() override
            {
                o.prompter.answerInput(u"gizli"_qs);
                QVERIFY(!desk.deleteMoves());
            }
            void again() override
            {
                o.prompter.answerInput(u"gizli"_qs);
                QVERIFY(desk.deleteMoves());
                QCOMPARE(o.rows(u"select * from KASASETAY"_qs).size(), 0);
                QCOMPARE(desk.dataset()->rowCount(), 0);
            }
            Office& o;
            cash::CashBookDesk desk;
        };
        return std::make_unique<Remove>(o);
    };
}

// The main menu's "Veriyolu Düzenle": a new data path confirmed and stored.
Make dataPath()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Edit : Action {
            explicit Edit(Office& o) : o(o), desk(o.context)
            {
                said = {u"seçtiginiz veri yolu "_qs + kPath};
                fb::exec(o.login, u"insert into VERI (VERID, YOL) values (1, 'eski/3050:/veri/Kervana.gdb')"_qs);
                desk.show();
                QCOMPARE(desk.dataPaths().text(u"YOL"_qs), u"eski/3050:/veri/Kervana.gdb"_qs);
            }
            void act() override
            {
                o.prompter.answerInput(kPath);
                o.prompter.answerQuestion(true); // "seçtiginiz veri yolunu onaylıyormusunuz"
                desk.editDataPath();
                QCOMPARE(desk.dataPaths().text(u"YOL"_qs), u"eski/3050:/veri/Kervana.gdb"_qs); // as stored
                QVERIFY(desk.dataPathEditOffered());
            }
            void again() override
            {
                o.prompter.answerInput(kPath);
                o.prompter.answerQuestion(true);
                desk.editDataPath();
                QCOMPARE(o.rows(u"select YOL from VERI"_qs)[0][u"YOL"_qs].toString(), kPath);
                QCOMPARE(desk.dataPaths().text(u"YOL"_qs), kPath);
            }
            const QString kPath = u"yeni/3050:/veri/Kervana.gdb"_qs;
            Office& o;
            admin::MainMenuDesk desk;
        };
        return std::make_unique<Edit>(o);
    };
}

// "Eksi stokları sıfırla ...": EKMEK and PEYNİR below 0, both to 0 in one unit.
Make resetNegativeStocks()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Reset : Action {
            explicit Reset(Office& o) : o(o), desk(o.sales, o.prompter)
            {
                held = u"update STOK set STK_ALIS = STK_ALIS where STK_IDN = 5"_qs;
                fb::exec(o.sales, u"update STOK set STOK_MEVCUTU = -5 where STK_IDN in (2, 5)"_qs);
                desk.start();
            }
            void act() override
            {
                o.prompter.answerQuestion(true);
                desk.resetNegativeStocks();
            }
            void again() override
            {
                act();
                QCOMPARE(o.rows(u"select * from STOK where STOK_MEVCUTU < 0"_qs).size(), 0);
                QCOMPARE(o.rows(u"select STOK_MEVCUTU from STOK where STK_IDN = 1"_qs)[0][u"STOK_MEVCUTU"_qs].toDouble(),
                         100.0);
            }
            Office& o;
            stock::ProductMasterDesk desk;
        };
        return std::make_unique<Reset>(o);
    };
}

// A stock group's name typed over and left.
Make groupRename()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Rename : Action {
            explicit Rename(Office& o) : o(o), desk(o.sales, o.prompter)
            {
                held = u"update GRUB set GRUP_NO = GRUP_NO"_qs;
                fb::exec(o.sales, u"insert into GRUB (GRUBIDN, GRUP_NO, GRUP_ADI) values (1, 1, 'GIDA')"_qs);
                desk.start();
                desk.nameEdited(u"GIDA MADDELERI"_qs);
            }
            void act() override { desk.nameLeft(); }
            void again() override
            {
                act();
                QCOMPARE(o.rows(u"select GRUP_ADI from GRUB"_qs)[0][u"GRUP_ADI"_qs].toString(), u"GIDA MADDELERI"_qs);
                QCOMPARE(desk.groups().text(u"GRUP_ADI"_qs), u"GIDA MADDELERI"_qs);
            }
            Office& o;
            stock::GroupDesk desk;
        };
        return std::make_unique<Rename>(o);
    };
}

// "Stok komple sil" behind the supervisor password: every product in one unit.
Make deleteAllProducts()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Delete : Action {
            explicit Delete(Office& o) : o(o), desk(o.sales, o.prompter)
            {
                held = u"update STOK set STK_ALIS = STK_ALIS where STK_IDN = 5"_qs;
                desk.start();
            }
            void act() override
            {
                o.prompter.answerInput(u"gizli"_qs);
                desk.deleteAll();
                QCOMPARE(desk.entry().name, u"ÇAY"_qs);
            }
            void again() override
            {
                o.prompter.answerInput(u"gizli"_qs);
                desk.deleteAll();
                QCOMPARE(o.rows(u"select * from STOK"_qs).size(), 0);
                QCOMPARE(desk.entry().id, 0);
            }
            Office& o;
            stock::ProductMasterDesk desk;
        };
        return std::make_unique<Delete>(o);
    };
}

// "GRUP SİL" on the group shown.
Make groupRemove()
{
    return [](Office& o) -> std::unique_ptr<Action> {
        struct Remove : Action {
            explicit Remove(Office& o) : o(o), desk(o.sales, o.prompter)
            {
                held = u"update GRUB set GRUP_NO = GRUP_NO where GRUBIDN = 1"_qs;
                fb::exec(o.sales, u"insert into GRUB (GRUBIDN, GRUP_NO, GRUP_ADI) values (1, 1, 'GIDA')"_qs);
                desk.start();
            }
            void act() override
            {
                desk.removeGroup();
                QCOMPARE(desk.groups().rowCount(), 1); // still listed, as still stored
            }
            void again() override
            {
                desk.removeGroup();
                QCOMPARE(o.rows(u"select * from GRUB"_qs).size(), 0);
                QCOMPARE(desk.groups().rowCount(), 0);
            }
            Office& o;
            stock::GroupDesk desk;
        };
        return std::make_unique<Remove>(o);
    };
}

} // namespace

Q_DECLARE_METATYPE(Make)

// When the server goes, relative to the action.
enum Gone { Before = 1, Inside = 2, AfterUnit = 4 };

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
    QTest::addColumn<int>("gone"); // when the server goes
    // Where a case's action runs with the server gone.
    enum { Plain = Before, Waits = Before | Inside };
    const struct {
        const char* name;
        Make make;
        int when; // Before, Inside (its unit waits for a row another till may hold), AfterUnit
    } cases[] = {
        {"stock list, next page", stockList(), Plain},
        {"product lists, next page", productList(), Plain},
        {"stock groups, next page", groups(), Plain},
        {"customer list, next page", customerList(), Plain},
        {"receipt records, next page",
         journal<cash::ReceiptRecordsDesk, cash::ReceiptRecordsWindow>(
             u"insert into SATIS (SATIS_ID, FIS_NO, TARIH, TUTAR, KIME, SAT_SEKLI) "
             u"select 100 + R, R, '2024-05-17', 1, '', 'Pesin' from %1"_qs,
             u"SATIS_ID"_qs, 100),
         Plain},
        {"sold-line records, next page",
         journal<cash::SoldLineRecordsDesk, cash::SoldLineRecordsWindow>(
             u"insert into GUNLUKSATIS (KAY_IDN, TARIH, BARKODNO, SATISTUTARI, SATIS_ADEDI) "
             u"select 100 + R, '2024-05-17', '8690001', 2.5, R from %1"_qs,
             u"SATIS_ADEDI"_qs, 0),
         Plain},
        {"product master, next product", productMasterStep(), Plain},
        {"product master, store", productMaster(), Waits},
        {"customer, store", customer(), Plain},
        {"supplier, store", supplier(), Waits},
        {"supplier, payment", supplierPayment(), Waits},
        {"customer account, collection", customerCollection(), Waits},
        {"cash book, collection", cashEntry(), Waits},
        {"cash book, day end", dayEnd(), Waits},
        {"goods receipt", goodsReceipt(), Waits},
        {"product master, store and close", productMasterClosing(), AfterUnit},
        {"product master, new product below its buying price", productMasterNew(), AfterUnit},
        {"customer account, settlement", customerSettle(), Waits},
        {"customer account, money handed out", customerLend(), Waits},
        {"customer account, purchases report", customerReport(), Plain},
        {"supplier, purchase", supplierPurchase(), Waits},
        {"own company, store", ownCompany(), Plain},
        {"report menu, stock list", reportList(cash::reports::ListReport::Stock, false), Plain},
        {"report menu, supplier list without the sales screen", reportList(cash::reports::ListReport::Suppliers, true),
         Plain},
        {"user editor, store", userEditor(), Waits},
        {"supplier, remove", supplierRemove(), Waits},
        {"stock groups, add", groupAdd(), Plain},
        {"product master, remove", productRemove(), Plain},
        {"product master, stocks to 0", resetStocks(), Waits},
        {"supervisor password, change", supervisorPassword(), Plain},
        {"customer account, dealer balance", dealerBalance(), Plain},
        {"day sales, a cell typed over", daySalesCell(), Waits},
        {"day sales, a row deleted", daySalesRemove(), Plain},
        {"cash book, cash details deleted", cashDetailRemove(), Inside},
        {"main menu, data path", dataPath(), Plain},
        {"product master, negative stocks to 0", resetNegativeStocks(), Waits},
        {"stock groups, rename", groupRename(), Waits},
        {"product master, every product deleted", deleteAllProducts(), Waits},
        {"supplier, payment with its slip", supplierPaymentSlip(), AfterUnit},
        {"stock groups, remove", groupRemove(), Waits},
    };
    for (const auto& c : cases) {
        if (c.when & Before)
            QTest::addRow("%s, server gone before", c.name) << c.make << int(Before);
        if (c.when & Inside)
            QTest::addRow("%s, server gone inside its unit", c.name) << c.make << int(Inside);
        if (c.when & AfterUnit)
            QTest::addRow("%s, server gone after its unit", c.name) << c.make << int(AfterUnit);
    }
}

void TestLostServerBackOffice::actionOutlivesTheServer()
{
    QFETCH(Make, make);
    QFETCH(int, gone);
    Office office(*server_);
    std::unique_ptr<Action> action = make(office);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(office.errors().isEmpty(), qPrintable(office.prompter.texts().join(u'|')));
    const QHash<QString, Rows> before = office.written();
    office.prompter.clear();

    if (gone == Before) {
        QVERIFY2(server_->stop(), qPrintable(server_->why()));
        action->act();
    } else if (gone == Inside) {
        QVERIFY(!action->held.isEmpty());
        // Another till holds the row; the action's unit waits for it in the
        // engine (longer than it takes the server to go) when the server stops.
        // A server slow to go (scripts/fbserver gives it 20 s before a KILL)
        // may meanwhile answer the wait with conflicts, which the statement
        // retries while its wait lasts: the wait outlasts that too.
        fb::Connection other;
        other.attach(office.params);
        fb::Unit holding(other);
        fb::exec(other, action->held);
        office.sales.setLockWait(30000);
        office.login.setLockWait(30000);
        bool stopped = false;
        std::thread stopper([&] {
            QThread::msleep(500);
            stopped = server_->stop();
        });
        action->act();
        stopper.join();
        QVERIFY2(stopped, qPrintable(server_->why()));
        office.sales.setLockWait(2000);
        office.login.setLockWait(2000);
    } else {
        QVERIFY(!action->goneAt.isEmpty());
        bool stopped = false;
        office.prompter.onShown = [&](const QString& text) {
            if (!stopped && text == action->goneAt)
                stopped = server_->stop();
        };
        action->act();
        office.prompter.onShown = nullptr;
        QVERIFY2(stopped, qPrintable(server_->why() + office.prompter.texts().join(u'|')));
    }
    // One message, in Turkish, saying what happened.
    QStringList texts = office.messages();
    QVERIFY2(texts.size() == action->said.size() + 1 && texts.mid(0, action->said.size()) == action->said,
             qPrintable(texts.join(u'|')));
    QVERIFY2(texts.last().startsWith(kLost) || texts.last().startsWith(kCannotAttach), qPrintable(texts.last()));
    QCOMPARE(office.prompter.remainingAnswers(), 0);

    // Back: nothing of the action was written, or all of it.
    QVERIFY2(server_->restart(), qPrintable(server_->why()));
    if (gone == AfterUnit) {
        // What was stored is not said to be lost.
        QVERIFY2(!texts.last().contains(u"kaydedilmedi"_qs), qPrintable(texts.last()));
        action->kept();
        if (QTest::currentTestFailed())
            return;
    } else {
        const QHash<QString, Rows> after = office.written();
        for (const QString& t : before.keys())
            QVERIFY2(after.value(t) == before.value(t), qPrintable(t + u" changed"_qs));
    }

    // The next action works in the same program.
    office.prompter.clear();
    action->again();
    QVERIFY2(office.errors().isEmpty(), qPrintable(office.prompter.texts().join(u'|')));
    QCOMPARE(office.prompter.remainingAnswers(), 0);
}

QTEST_MAIN(TestLostServerBackOffice)
#include "tst_lostserver_backoffice.moc"
