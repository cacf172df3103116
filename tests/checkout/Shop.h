#pragma once
// A small shop for the sales desk tests: a fresh database with a handful of
// products, a logged-in cashier, a scripted prompter, recording devices and
// sound, and the desk opened on the database as the main menu opens it.

#include "core/Clock.h"
#include "core/Dataset.h"
#include "checkout/ErrorSound.h"
#include "core/Numbers.h"
#include "core/ProgramLauncher.h"
#include "checkout/SalesDesk.h"
#include "ui/ScriptedPrompter.h"
#include "core/Settings.h"
#include "PrivateServer.h"
#include "TempDatabase.h"
#include "core/Schema.h"
#include "devices/ScaleRegister.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace shop {

// The rows of a select, each a map of column name to value.
inline QList<QHash<QString, fb::Value>> selectRows(fb::Connection& c, const QString& sql)
{
    fb::Statement st(c, sql);
    st.open();
    QList<QHash<QString, fb::Value>> out;
    while (st.next()) {
        QHash<QString, fb::Value> r;
        for (int i = 0; i < st.columnCount(); ++i)
            r.insert(st.column(i).name, st.value(i));
        out << r;
    }
    return out;
}

// Barcodes of the fixture's products.
inline const QString kSoda = QStringLiteral("8690001");    // piece, 2.50, VAT 8, bought at 2.00
inline const QString kBread = QStringLiteral("8690002");   // piece, 5.00, level 2: 4.00
inline const QString kMilk = QStringLiteral("8690003");    // piece, 10.00, level 2: 0
inline const QString kMince = QStringLiteral("12345");     // weighed "DANA KIYMA", 20.00 per kg, level 2: 0
inline const QString kCheese = QStringLiteral("23456");    // weighed, 23.50 per kg
inline const QString kOlives = QStringLiteral("34567");    // weighed, 12.90 per kg
inline const QString kEggs = QStringLiteral("54321");      // piece, 3.00
inline const QString kTwentySix = QStringLiteral("2612345"); // piece whose barcode begins "26"
inline const QString kBeef = QStringLiteral("91000");      // the beef carcass
inline const QString kCashier = QStringLiteral("AYŞE");
inline const QString kTill = QStringLiteral("KASA-1");      // the desk's till ([program] till)

struct Sound : checkout::ErrorSound {
    QStringList calls;
    void beep() override { calls << QStringLiteral("beep"); }
    void play(const QString& path) override { calls << QStringLiteral("play ") + path; }
};

struct Ports : serial::ScaleRegister {
    QString status = QStringLiteral("Port Kapalı");
    bool scale = false;
    QString weight = QStringLiteral("prtkpl");
    QStringList sent;
    QString portStatus() const override { return status; }
    bool scaleOpen() const override { return scale; }
    QString weightDisplay() const override { return weight; }
    void sendToRegister(const QString& text) override { sent << text; }
};

struct Launcher : core::ProgramLauncher {
    QStringList started;
    QList<QStringList> arguments;
    bool start(const QString& path, const QStringList& args) override
    {
        started << path;
        arguments << args;
        return true;
    }
};

inline session::LoggedInUser cashier(QHash<QString, QString> rights = {})
{
    session::LoggedInUser u;
    u.id = 1;
    u.userName = kCashier;
    if (rights.isEmpty())
        for (const QString& r : {QStringLiteral("STOKGIRISI"), QStringLiteral("NAKITGIRIS"), QStringLiteral("ALIS"),
                                 QStringLiteral("TAHSILAT"), QStringLiteral("GUNCELLEME")})
            rights.insert(r, QStringLiteral("True"));
    u.rights = session::Rights(std::move(rights));
    return u;
}

// The fixture's products, receipt counter 41 and supervisor row, in one unit of work.
inline void fillShop(fb::Connection& c)
{
    auto product = [&](int id, const QString& barcode, const QString& name, const QString& kind, double price1,
                       double price2, double buy, double stock, int number) {
        fb::exec(c, QStringLiteral(
            "insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, STK_GRUBU, KDV, STK_ALIS, STK_SATIS, STKSATIS2, "
            "SATISTURU, STOK_NUM, STOK_MEVCUTU) values (:id, :b, :n, 'GIDA', 8, :buy, :p1, :p2, :k, :num, :s)"),
            {{QStringLiteral("id"), id}, {QStringLiteral("b"), barcode}, {QStringLiteral("n"), name},
             {QStringLiteral("buy"), buy}, {QStringLiteral("p1"), price1}, {QStringLiteral("p2"), price2},
             {QStringLiteral("k"), kind.isNull() ? fb::Value() : fb::Value(kind)}, {QStringLiteral("num"), number},
             {QStringLiteral("s"), stock}});
    };
    c.work([&] {
        product(1, kSoda, QStringLiteral("GAZOZ"), QStringLiteral("ADET"), 2.50, 0, 2.00, 100, 11);
        product(2, kBread, QStringLiteral("EKMEK"), QStringLiteral("ADET"), 5.00, 4.00, 3.00, 50, 12);
        product(3, kMilk, QStringLiteral("SÜT"), QString(), 10.00, 0, 8.00, 40, 13);
        product(4, kMince, QStringLiteral("DANA KIYMA"), QStringLiteral("KİLO"), 20.00, 0, 15.00, 10000, 14);
        product(5, kCheese, QStringLiteral("PEYNİR"), QStringLiteral("KİLO"), 23.50, 0, 18.00, 5000, 15);
        product(6, kOlives, QStringLiteral("ZEYTİN"), QStringLiteral("KİLO"), 12.90, 0, 9.00, 8000, 16);
        product(7, kEggs, QStringLiteral("YUMURTA"), QStringLiteral("ADET"), 3.00, 0, 2.00, 30, 17);
        product(8, kTwentySix, QStringLiteral("ÇAY"), QStringLiteral("ADET"), 7.00, 0, 5.00, 20, 18);
        product(9, kBeef, QStringLiteral("DANA KARKAS"), QStringLiteral("KİLO"), 0, 0, 0, 100000, 19);
        fb::exec(c, QStringLiteral("insert into FIS (TARIH, FISNO) values (:t, 41)"),
                 {{QStringLiteral("t"), QDateTime(QDate(2024, 5, 16), QTime(18, 0))}});
        fb::exec(c, QStringLiteral("insert into USERS (ID, PASS) values (1, 'gizli')"));
    });
}

// Where the program's home folder is: apart from the database, or the
// database's own folder, which then holds it as "kervana.gdb" (the program
// folder's KERVANA.GDB, under another letter case).
enum class Home { Apart, HoldsDatabase };

class Shop {
public:
    explicit Shop(const session::LoggedInUser& user = cashier(), Home home = Home::Apart)
        : db(true, home == Home::Apart ? QStringLiteral("test.gdb") : QStringLiteral("kervana.gdb")),
          settings_(home == Home::Apart ? db.folder() + QStringLiteral("/home") : db.folder())
    {
        core::Clock::set(QDateTime(QDate(2024, 5, 17), QTime(9, 30, 0)));
        core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        settings_.setTill(kTill);
        fillShop(db.connection());
        makeDesk(user);
    }

    ~Shop()
    {
        desk.reset();
        core::Clock::reset();
        // Every answer a test queued was asked for: no question went unasked,
        // no input was left to a later command by mistake.
        QVERIFY2(prompter.remainingAnswers() == 0,
                 qPrintable(QStringLiteral("%1 queued answer(s) never asked for").arg(prompter.remainingAnswers())));
    }

    void makeDesk(const session::LoggedInUser& user = cashier())
    {
        desk.reset();
        desk = std::make_unique<checkout::SalesDesk>(db.connection(), user, settings_, prompter);
        desk->setErrorSound(sound);
        desk->setDevices(ports);
        desk->setProgramLauncher(launcher);
        QVERIFY(desk->open(db.path()));
    }

    // What a scanner does: the characters arrive in the barcode field, then Enter.
    void scan(const QString& text)
    {
        type(text);
        desk->engine().enter();
    }
    void type(const QString& text)
    {
        for (int i = 1; i <= text.size(); ++i)
            desk->engine().barcodeTextChanged(desk->engine().barcode() + text.mid(i - 1, 1));
    }

    fb::Connection& conn() { return db.connection(); }
    core::Settings& settings() { return settings_; }
    fb::Value scalar(const QString& sql, std::initializer_list<std::pair<QString, fb::Value>> b = {})
    {
        return fb::scalar(conn(), sql, b);
    }
    double stock(const QString& barcode)
    {
        return scalar(QStringLiteral("select STOK_MEVCUTU from STOK where STOK_BARKOD = :b"), {{QStringLiteral("b"), barcode}})
            .toDouble();
    }
    qint64 count(const QString& table)
    {
        return scalar(QStringLiteral("select count(*) from ") + table).toInt();
    }

    // The rows of a select, each a map of column name to value.
    QList<QHash<QString, fb::Value>> rows(const QString& sql) { return selectRows(conn(), sql); }
    QList<QHash<QString, fb::Value>> lines() { return rows(QStringLiteral("select * from GECICI order by GSC_IDN")); }
    QList<QHash<QString, fb::Value>> journal() { return rows(QStringLiteral("select * from GUNLUKSATIS order by KAY_IDN")); }

    testsupport::TempDatabase db;
    ui::ScriptedPrompter prompter;
    Sound sound;
    Ports ports;
    Launcher launcher;
    std::unique_ptr<checkout::SalesDesk> desk;

private:
    core::Settings settings_;
};

// The cash book's latest row before a closing: BAKIYE 100, KBAKIYE 20,
// CBAKIYE 5, EBAKIYE 1, IBAKIYE 2, TOPLAM 125, TAHTOP 7, ODTOP 8, GUNBASI 9, KAR 3.
inline void previousCashRow(Shop& s)
{
    s.conn().work([&] {
        fb::exec(s.conn(), QStringLiteral(
            "insert into KASA (KASID, TARIH, ISLEMTUR, ISLEMSEK, BAKIYE, KBAKIYE, CBAKIYE, EBAKIYE, IBAKIYE, TOPLAM, "
            "TAHTOP, ODTOP, GUNBASI, KAR) values (gen_id(KASA_KASID_GEN1, 1000), 'today', 'x', 'x', "
            "100, 20, 5, 1, 2, 125, 7, 8, 9, 3)"));
    });
}

// The fixture's shop created as a new database at params (a server's), the
// clock and the locale set as Shop sets them.
inline void createShop(const fb::ConnectParams& params)
{
    core::Clock::set(QDateTime(QDate(2024, 5, 17), QTime(9, 30, 0)));
    core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    fb::Connection c;
    c.create(params);
    core::createSchema(c);
    fillShop(c);
}

// The fixture's shop on a fresh database of the shared test server; an empty
// path (why set) when that server is not running. dropServerShop() removes
// it again.
inline fb::ConnectParams createServerShop(const QString& prefix, QString* why)
{
    fb::ConnectParams params = testsupport::sharedServerDatabase(prefix, why);
    if (!params.path.isEmpty())
        createShop(params);
    return params;
}

inline void dropServerShop(const fb::ConnectParams& params)
{
    fb::Connection c;
    c.attach(params);
    c.drop();
    core::Clock::reset();
}

// One till of several on a server database: a sales desk on its own
// attachment, with its own home folder and till name, opened on the path.
struct SharedTill {
    SharedTill(const fb::ConnectParams& params, const QString& name) : settings(home.path())
    {
        settings.setTill(name);
        settings.setDbUser(params.user);
        settings.setDbPassword(params.password);
        desk = std::make_unique<checkout::SalesDesk>(conn, cashier(), settings, prompter);
        desk->setErrorSound(sound);
        desk->setDevices(ports);
        desk->setProgramLauncher(launcher);
        desk->open(params.path);
    }
    ~SharedTill()
    {
        desk.reset();
        QVERIFY2(prompter.remainingAnswers() == 0, "queued answers never asked for");
    }

    void scan(const QString& text) { scanInto(desk->engine(), text); }
    // What a scanner does in any line engine of the till (the fast-sale screen's too).
    static void scanInto(checkout::LineEngine& e, const QString& text)
    {
        for (int i = 1; i <= text.size(); ++i)
            e.barcodeTextChanged(text.left(i));
        e.enter();
    }

    QTemporaryDir home;
    core::Settings settings;
    ui::ScriptedPrompter prompter;
    Sound sound;
    Ports ports;
    Launcher launcher;
    fb::Connection conn;
    std::unique_ptr<checkout::SalesDesk> desk;
};

} // namespace shop
