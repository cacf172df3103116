// ctest-label: server
// Tills that meet on the same rows. Two tills are two desks on two
// attachments of one server database: their cancellations of the same
// products in opposite order run at once and both finish; a row another till
// holds longer than the program plays its unit again is told once, in words
// that name what was not done; a unit played again stores exactly once. And
// a server that stops under a goods receipt, a collection or a cancellation:
// one Turkish message, nothing stored, nothing asked after it.

#include "PrivateServer.h"
#include "Shop.h"

#include "accounts/CustomerAccountDesk.h"
#include "books/CashBook.h"
#include "session/Context.h"
#include "stock/GoodsReceiptDesk.h"
#include "ui/Windows.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUuid>
#include <utility>
#include <latch>
#include <thread>

using namespace shop;

class TestLocks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void crossedCancellationsFinishAtBothTills();
    void aLockOutlastingTheReplaysIsToldOnce_data();
    void aLockOutlastingTheReplaysIsToldOnce();
    void aUnitPlayedAgainStoresOnce_data();
    void aUnitPlayedAgainStoresOnce();
    void serverStoppedInsideAnAction_data();
    void serverStoppedInsideAnAction();

private:
    fb::ConnectParams params_;
};

namespace {

double scalar(const fb::ConnectParams& params, const QString& sql)
{
    fb::Connection c;
    c.attach(params);
    return fb::scalar(c, sql).toDouble();
}

// The soda's and the bread's stock (STK_IDN 1 and 2).
double stockOf(const fb::ConnectParams& params, int id)
{
    return scalar(params, QStringLiteral("select STOK_MEVCUTU from STOK where STK_IDN = %1").arg(id));
}

// The messages shown (not the questions and boxes).
QStringList messagesOf(const ui::ScriptedPrompter& p)
{
    QStringList out;
    for (const ui::ScriptedPrompter::Asked& a : p.asked())
        if (a.kind == ui::ScriptedPrompter::Asked::Message)
            out << a.text;
    return out;
}

// A prompter that runs `before` ahead of the next question or box it is asked.
class StoppingPrompter : public ui::ScriptedPrompter {
public:
    std::function<void()> before;
    bool question(const QString& text, const QString& title, ui::Icon icon) override
    {
        fire();
        return ScriptedPrompter::question(text, title, icon);
    }
    QString input(const QString& caption, const QString& prompt, const QString& defaultValue, bool masked) override
    {
        fire();
        return ScriptedPrompter::input(caption, prompt, defaultValue, masked);
    }

private:
    void fire()
    {
        if (before)
            std::exchange(before, {})();
    }
};

// A till of its own on the private server, its prompter a StoppingPrompter.
struct StopTill {
    explicit StopTill(const fb::ConnectParams& params) : settings(home.path())
    {
        settings.setTill(QStringLiteral("KASA-1"));
        settings.setDbUser(params.user);
        settings.setDbPassword(params.password);
        desk = std::make_unique<checkout::SalesDesk>(conn, cashier(), settings, prompter);
        desk->setErrorSound(sound);
        desk->setDevices(ports);
        desk->setProgramLauncher(launcher);
        desk->open(params.path);
    }
    ~StopTill() { desk.reset(); }
    void scan(const QString& text) { SharedTill::scanInto(desk->engine(), text); }

    QTemporaryDir home;
    core::Settings settings;
    StoppingPrompter prompter;
    Sound sound;
    Ports ports;
    Launcher launcher;
    fb::Connection conn;
    std::unique_ptr<checkout::SalesDesk> desk;
};

// A lock conflict as the engine reports it, the first `times` times it is called.
std::function<void()> conflictFirst(int times)
{
    auto left = std::make_shared<int>(times);
    return [left] {
        if ((*left)-- > 0)
            throw fb::Error(fb::Connection::kBusy, fb::Error::Kind::LockConflict, {335544345});
    };
}

} // namespace

void TestLocks::init()
{
    QString why;
    params_ = createServerShop(QStringLiteral("locks"), &why);
    if (params_.path.isEmpty())
        QFAIL(qPrintable(why));
    fb::Connection c;
    c.attach(params_);
    c.work([&] {
        fb::exec(c, QStringLiteral("insert into CARILER (MUSNO, MUS_ADI, BAKIYE, KALAN, TUTAR) values (1, 'AHMET', 0, 0, 0)"));
        fb::exec(c, QStringLiteral("insert into KASA (KASID, TARIH, ISLEMTUR, ISLEMSEK, BAKIYE, KBAKIYE, CBAKIYE, "
                                   "EBAKIYE, IBAKIYE, TOPLAM, KAR) values (gen_id(KASA_KASID_GEN1, 1), 'today', "
                                   "'anamenu', 'anamenu', 0, 0, 0, 0, 0, 0, 0)"));
    });
}

void TestLocks::cleanup()
{
    dropServerShop(params_);
}

// Till 1 holds soda and bread, till 2 bread and soda; both cancel ("Y") at
// the same moment, each on a thread of its own. Both receipts are cancelled
// at the first try or after one replay at most (one waited for the other's
// first row, none for a row held by one that waits in turn), nobody is told
// anything, and the stock is back where it was.
void TestLocks::crossedCancellationsFinishAtBothTills()
{
    SharedTill a(params_, QStringLiteral("KASA-1"));
    SharedTill b(params_, QStringLiteral("KASA-2"));
    for (int round = 0; round < 3; ++round) {
        a.scan(kSoda);
        a.scan(kBread);
        b.scan(kBread);
        b.scan(kSoda);
        QVERIFY2(a.prompter.asked().isEmpty() && b.prompter.asked().isEmpty(),
                 qPrintable(a.prompter.texts().join(u'|') + b.prompter.texts().join(u'|')));
        a.prompter.answerQuestion(true);
        b.prompter.answerQuestion(true);
        const quint64 replaysBefore = a.conn.replays() + b.conn.replays();
        std::latch start(2);
        auto cancel = [&start](SharedTill& till) {
            start.arrive_and_wait();
            till.desk->engine().barcodeTextChanged(QStringLiteral("Y"));
        };
        QElapsedTimer took;
        took.start();
        std::thread one(cancel, std::ref(a));
        std::thread two(cancel, std::ref(b));
        one.join();
        two.join();
        qInfo("crossed cancellations, round %d: both done in %lld ms, played again %llu times", round + 1,
              took.elapsed(), a.conn.replays() + b.conn.replays() - replaysBefore);
        QCOMPARE(messagesOf(a.prompter), QStringList{});
        QCOMPARE(messagesOf(b.prompter), QStringList{});
        QCOMPARE(a.desk->lines().rowCount(), 0);
        QCOMPARE(b.desk->lines().rowCount(), 0);
        QVERIFY2(a.conn.replays() + b.conn.replays() - replaysBefore <= 1,
                 qPrintable(QStringLiteral("played again %1 times").arg(a.conn.replays() + b.conn.replays() - replaysBefore)));
        a.prompter.clear();
        b.prompter.clear();
    }
    QCOMPARE(stockOf(params_, 1), 100.0);
    QCOMPARE(stockOf(params_, 2), 50.0);
    QCOMPARE(scalar(params_, QStringLiteral("select count(*) from SATIS where SAT_SEKLI = 'iptal'")), 6.0);
    QCOMPARE(scalar(params_, QStringLiteral("select count(*) from GUNLUKSATIS")), 0.0);
    QCOMPARE(scalar(params_, QStringLiteral("select count(*) from GECICI")), 0.0);
}

void TestLocks::aLockOutlastingTheReplaysIsToldOnce_data()
{
    QTest::addColumn<QString>("held");   // the row the other till holds: "stock" (the soda's) or "cash" (the latest KASA row)
    QTest::addColumn<QString>("action"); // what till A does meanwhile
    QTest::addColumn<QString>("told");
    QTest::newRow("a scan, the product's stock") << "stock" << "scan" << fb::Connection::kBusy;
    QTest::newRow("a closing, the cash book") << "cash" << "F8" << checkout::Closing::kLockMessage;
    QTest::newRow("a return, a product's stock") << "stock" << "F4" << checkout::Closing::kRowLockMessage;
    QTest::newRow("a collection, the cash book") << "cash" << "collect" << books::CashBook::kLockMessage;
}

// Another till's unit holds the row for longer than A plays its unit again
// (lock wait 1.5 s here): A's action is told once, in words that say what
// was not done ("fiş" only where a receipt is open), and nothing of it is
// kept; with the row free, the same action books once.
void TestLocks::aLockOutlastingTheReplaysIsToldOnce()
{
    QFETCH(QString, held);
    QFETCH(QString, action);
    QFETCH(QString, told);
    SharedTill a(params_, QStringLiteral("KASA-1"));
    a.conn.setLockWait(1500);
    SharedTill b(params_, QStringLiteral("KASA-2"));
    ui::NoWindows windows;
    session::Context context{a.settings, cashier(), a.prompter, a.conn, a.conn, windows};
    accounts::CustomerAccountDesk account(context);
    if (action == u"F8" || action == u"F4")
        a.scan(kSoda);

    auto act = [&] {
        if (action == u"scan") {
            a.scan(kSoda);
        } else if (action == u"F8") {
            a.desk->functionKey(8);
        } else if (action == u"F4") {
            a.prompter.answerQuestion(true);
            a.desk->functionKey(4);
        } else {
            account.open(1);
            a.prompter.answerInput(QStringLiteral("20"));
            a.prompter.answerInput(QStringLiteral("0"));
            account.collect();
        }
    };
    const double cashRows = scalar(params_, QStringLiteral("select count(*) from KASA"));
    {
        fb::Unit holding(b.conn);
        std::optional<fb::Statement> lock;
        if (held == u"stock") {
            fb::exec(b.conn, QStringLiteral("update STOK set STOK_MEVCUTU = STOK_MEVCUTU where STK_IDN = 1"));
        } else {
            lock.emplace(b.conn, QStringLiteral("select KASID from KASA where KASID = (select max(KASID) from KASA) with lock"));
            lock->open();
            QVERIFY(lock->next());
        }
        a.prompter.clear();
        act();
        QCOMPARE(messagesOf(a.prompter), QStringList{told});
        QVERIFY(!told.contains(QStringLiteral("fiş")) || a.desk->engine().hasLines());
        if (lock)
            lock->close();
    }
    a.prompter.clear();
    QCOMPARE(scalar(params_, QStringLiteral("select count(*) from KASA")), cashRows);
    QCOMPARE(scalar(params_, QStringLiteral("select count(*) from SATIS")), 0.0);
    QCOMPARE(scalar(params_, QStringLiteral("select count(*) from KASASETAY")), 0.0);

    // The row free again: the same action books once.
    if (action == u"collect")
        a.prompter.answerQuestion(false); // no collection slip
    act();
    QCOMPARE(messagesOf(a.prompter), QStringList{});
    if (action == u"scan")
        QCOMPARE(scalar(params_, QStringLiteral("select count(*) from GUNLUKSATIS")), 1.0);
    if (action == u"F8" || action == u"F4")
        QCOMPARE(scalar(params_, QStringLiteral("select count(*) from SATIS")), 1.0);
    if (action == u"collect")
        QCOMPARE(scalar(params_, QStringLiteral("select BAKIYE from CARILER where MUSNO = 1")), -20.0);
    QCOMPARE(scalar(params_, QStringLiteral("select count(*) from KASA")),
             cashRows + (action == u"F8" || action == u"F4" ? 1 : 0));
}

void TestLocks::aUnitPlayedAgainStoresOnce_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("conflicts");
    QTest::newRow("a receipt's first line, once") << "line" << 1;
    QTest::newRow("a receipt's first line, three times") << "line" << 3;
    QTest::newRow("a closing, once") << "closing" << 1;
    QTest::newRow("a closing, three times") << "closing" << 3;
}

// A lock conflict in the middle of a unit, after it took the receipt's
// number and wrote its first rows: the unit is played again from the same
// memory and stores once: one line in the lines and the database, the
// counter moved on by one, the number the receipt shows is the one stored;
// a closing books one receipt and one cash-book row.
void TestLocks::aUnitPlayedAgainStoresOnce()
{
    QFETCH(QString, unit);
    QFETCH(int, conflicts);
    SharedTill a(params_, QStringLiteral("KASA-1"));
    const double counter = scalar(params_, QStringLiteral("select FISNO from FIS"));
    if (unit == u"line")
        a.desk->engine().setBeforeJournalHook(conflictFirst(conflicts));
    a.scan(kSoda);
    a.desk->engine().setBeforeJournalHook({});
    if (unit == u"closing") {
        a.scan(kBread);
        a.desk->closing().setAfterSaleRowHook(conflictFirst(conflicts));
        a.desk->functionKey(8);
        a.desk->closing().setAfterSaleRowHook({});
    }
    QCOMPARE(a.prompter.texts(), QStringList{});
    QCOMPARE(a.conn.replays(), quint64(conflicts));
    QCOMPARE(scalar(params_, QStringLiteral("select FISNO from FIS")), counter + 1);
    if (unit == u"line") {
        QCOMPARE(a.desk->lines().rowCount(), 1);
        QCOMPARE(scalar(params_, QStringLiteral("select count(*) from GECICI")), 1.0);
        QCOMPARE(scalar(params_, QStringLiteral("select count(*) from GUNLUKSATIS")), 1.0);
        QCOMPARE(scalar(params_, QStringLiteral("select count(*) from FISSATIR_KAYIT")), 1.0);
        QCOMPARE(scalar(params_, QStringLiteral("select GCC_FIS from GECICI")), counter);
        QCOMPARE(a.desk->receiptNumberText(), QString::number(qint64(counter)));
        QCOMPARE(stockOf(params_, 1), 99.0);
        a.desk->functionKey(8);
        QCOMPARE(a.prompter.texts(), QStringList{});
    } else {
        QCOMPARE(a.desk->lines().rowCount(), 0);
        QCOMPARE(scalar(params_, QStringLiteral("select count(*) from GECICI")), 0.0);
        QCOMPARE(scalar(params_, QStringLiteral("select count(*) from KASA where ISLEMSEK = 'Pesinsatis'")), 1.0);
        QCOMPARE(scalar(params_, QStringLiteral("select first 1 BAKIYE from KASA order by KASID desc")), 7.5);
    }
    QCOMPARE(scalar(params_, QStringLiteral("select count(*) from SATIS")), 1.0);
    QCOMPARE(scalar(params_, QStringLiteral("select FIS_NO from SATIS")), counter);
}

void TestLocks::serverStoppedInsideAnAction_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("when"); // "before": the server gone before the action; "asking": gone while its box is up
    QTest::newRow("goods receipt, gone before the scan") << "receive" << "before";
    QTest::newRow("goods receipt, gone while the quantity is asked") << "receive" << "asking";
    QTest::newRow("collection, gone before the account opens") << "collect" << "before";
    QTest::newRow("collection, gone while the amounts are asked") << "collect" << "asking";
    QTest::newRow("cancellation, gone before the Y") << "cancel" << "before";
    QTest::newRow("cancellation, gone while its question is up") << "cancel" << "asking";
}

// One Turkish message, nothing asked after it, nothing stored, also when the
// server is back at once; and the same action works then.
void TestLocks::serverStoppedInsideAnAction()
{
    QFETCH(QString, action);
    QFETCH(QString, when);
    testsupport::PrivateServer server(QStringLiteral("fbserver-locks"), 3480);
    if (!server.isUp())
        QFAIL(qPrintable(server.why()));
    const fb::ConnectParams params = server.database(QStringLiteral("locks-%1.fdb").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    createShop(params);
    {
        fb::Connection c;
        c.attach(params);
        c.work([&] {
            fb::exec(c, QStringLiteral("insert into CARILER (MUSNO, MUS_ADI, BAKIYE, KALAN, TUTAR) values (1, 'AHMET', 0, 0, 0)"));
        });
    }
    StopTill a(params);
    ui::NoWindows windows;
    session::Context context{a.settings, cashier(), a.prompter, a.conn, a.conn, windows};
    accounts::CustomerAccountDesk account(context);
    stock::GoodsReceiptDesk goods(a.conn, a.prompter);
    goods.start();
    if (action == u"cancel") {
        a.scan(kSoda);
        a.scan(kBread);
    }
    const double soda = stockOf(params, 1);
    a.prompter.clear();

    bool stopped = false;
    auto stop = [&] {
        QVERIFY(server.stop());
        stopped = true;
    };
    if (when == u"before")
        stop();
    // The server goes away while the action's first box or question is up.
    if (when == u"asking")
        a.prompter.before = stop;
    if (action == u"receive") {
        goods.barcodeEntered(kSoda);
        a.prompter.answerInput(QStringLiteral("12"));
        goods.receive();
    } else if (action == u"collect") {
        account.open(1);
        a.prompter.answerInput(QStringLiteral("20"));
        a.prompter.answerInput(QStringLiteral("0"));
        account.collect();
    } else {
        a.prompter.answerQuestion(true);
        a.desk->engine().barcodeTextChanged(QStringLiteral("Y"));
    }
    QVERIFY(stopped);
    // One message, the last thing shown, and in Turkish; what was asked
    // before it is the action's own box only when the server went while it was up.
    QCOMPARE(messagesOf(a.prompter).size(), 1);
    QVERIFY2(a.prompter.asked().last().kind == ui::ScriptedPrompter::Asked::Message,
             qPrintable(a.prompter.texts().join(u'|')));
    const QString told = a.prompter.texts().last();
    QVERIFY2(told.startsWith(QStringLiteral("Veritabanı")), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("kaydedilmedi")) || told.contains(QStringLiteral("işlem yapılmadı"))
                 || told.contains(QStringLiteral("okunamadı")),
             qPrintable(told));
    if (when == u"before" && action != u"cancel")
        QCOMPARE(a.prompter.asked().size(), 1); // nothing asked after the message

    QVERIFY(server.restart());
    QCOMPARE(stockOf(params, 1), soda);
    QCOMPARE(scalar(params, QStringLiteral("select BAKIYE from CARILER where MUSNO = 1")), 0.0);
    QCOMPARE(scalar(params, QStringLiteral("select count(*) from CARIDETAY")), 0.0);
    QCOMPARE(scalar(params, QStringLiteral("select count(*) from SATIS")), 0.0);
    if (action == u"cancel")
        QCOMPARE(a.desk->lines().rowCount(), 2);
}

QTEST_GUILESS_MAIN(TestLocks)
#include "tst_locks.moc"
