// ctest-label: server
// What a till on a server does beside the sale while the server answers, on
// a server of the test's own: one round sends the queue, takes a block of
// receipt numbers and keeps it on the till, refreshes the product copy and
// reports the queue; a new block only once half of the one held is used,
// its numbers above every number given; the server stopped: the round says
// so, leaves the till's block, copy and queue whole, and the next round once
// it is back sends what waited; the runner on its thread reports, brings a
// price changed on the server to the copy, and says the screen is closed
// when it stops; the sales screen on a server database runs it while open.

#include "books/OfflineQueue.h"
#include "books/OfflineReceipts.h"
#include "books/ReceiptCounter.h"
#include "books/TillDatabase.h"
#include "checkout/Closing.h"
#include "checkout/TillLink.h"
#include "Shop.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>

using namespace shop;

class TestTillLink : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void roundWhileOnline();
    void newBlockOnceHalfIsUsed();
    void serverStoppedAndBack();
    void runnerOnItsThread();
    void salesScreenRunsItsLink();

private:
    std::unique_ptr<testsupport::PrivateServer> server_;
    fb::ConnectParams params_;
};

namespace {

struct LocalTill {
    explicit LocalTill(const QString& name = kTill)
    {
        path = books::tillDatabasePath(home.path(), name);
        books::openTillDatabase(db, path);
    }
    // A cash receipt of one piece of GAZOZ (product 1, 2.50) closed offline.
    void queueSoda(qint64 number)
    {
        books::QueuedReceipt r;
        r.number = number;
        r.date = core::Clock::today();
        r.soldAt = core::Clock::now();
        r.closing = int(checkout::ClosingKind::Cash);
        r.manner = QStringLiteral("Pesin");
        r.to = QStringLiteral("Perakende Müşteri");
        r.cashier = kCashier;
        books::QueuedLine l;
        l.productId = 1;
        l.barcode = kSoda;
        l.name = QStringLiteral("GAZOZ");
        l.price = 2.5;
        l.quantity = 1;
        l.amount = 2.5;
        l.vatRate = 8.0;
        l.direction = QStringLiteral("cikis");
        l.journalStock = 1;
        l.stockDecrease = 1;
        r.amount = 2.5;
        r.lines << l;
        db.work([&] { books::OfflineQueue(db).append(r); });
    }
    books::OfflineQueue queue() { return books::OfflineQueue(db); }

    QTemporaryDir home;
    QString path;
    fb::Connection db;
};

double sodaPrice(fb::Connection& c)
{
    return fb::scalar(c, QStringLiteral("select STK_SATIS from STOK where STK_IDN = 1")).toDouble();
}

void setSodaPrice(fb::Connection& c, double price)
{
    c.work([&] {
        fb::exec(c, QStringLiteral("update STOK set STK_SATIS = :p where STK_IDN = 1"), {{QStringLiteral("p"), price}});
    });
}

} // namespace

void TestTillLink::initTestCase()
{
    server_ = std::make_unique<testsupport::PrivateServer>(QStringLiteral("fbserver-tilllink"), 4150);
    if (!server_->isUp())
        QFAIL(qPrintable(server_->why()));
}

void TestTillLink::cleanupTestCase()
{
    server_.reset();
}

void TestTillLink::init()
{
    params_ = server_->database(QStringLiteral("link-%1.fdb").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    createShop(params_);
}

void TestTillLink::cleanup()
{
    if (QTest::currentTestFailed())
        server_->restart();
    fb::Connection c;
    c.attach(params_);
    c.drop();
    core::Clock::reset();
}

// Two receipts waiting and a price changed on the server: one round stores
// the receipts, takes a block the server keeps as the till's, copies the
// price, and the server reads the till's queue empty with its screen open.
void TestTillLink::roundWhileOnline()
{
    fb::Connection server;
    server.attach(params_);
    LocalTill till;
    till.queueSoda(901);
    till.queueSoda(902);
    setSodaPrice(server, 2.75);
    const qint64 before = books::ReceiptCounter(server).next();

    checkout::TillLink link(server, till.db, kTill);
    const auto round = link.run(true);
    QVERIFY2(round.online, qPrintable(round.error));
    QCOMPARE(round.sent.stored, 2);
    QCOMPARE(round.waiting, 0);
    QVERIFY(round.tookBlock);
    QVERIFY(round.copied);
    QCOMPARE(round.copy.total, fb::scalar(server, QStringLiteral("select count(*) from STOK")).toInt());

    QCOMPARE(fb::scalar(server, QStringLiteral("select count(*) from SATIS")).toInt(), 2);
    const auto block = till.queue().block();
    QVERIFY(block);
    const auto held = books::ReceiptCounter(server).blockOf(kTill);
    QVERIFY(held);
    QCOMPARE(block->first, held->first);
    QCOMPARE(block->last, held->last);
    QCOMPARE(block->next, block->first);
    QVERIFY(block->first >= before);
    QVERIFY(books::ReceiptCounter(server).next() > block->last);
    QCOMPARE(sodaPrice(till.db), 2.75);

    const auto queues = books::OfflineReceipts(server).queues();
    QCOMPARE(queues.size(), 1);
    QCOMPARE(queues[0].till, kTill);
    QCOMPARE(queues[0].waiting, 0);
    QVERIFY(queues[0].open);
}

// The block is kept until half of it is used; the next one lies above it
// and above the numbers online tills took meanwhile; a used-up block gives
// no number.
void TestTillLink::newBlockOnceHalfIsUsed()
{
    fb::Connection server;
    server.attach(params_);
    LocalTill till;
    checkout::TillLink link(server, till.db, kTill);
    QVERIFY(link.run(true, false).tookBlock);
    const auto first = *till.queue().block();
    const int size = int(first.last - first.first + 1);
    QCOMPARE(size, books::ReceiptCounter::kBlockSize);

    auto use = [&](int n) {
        till.db.work([&] {
            for (int i = 0; i < n; ++i)
                QVERIFY(till.queue().takeNumber());
        });
    };
    use(size / 2 - 1);
    QVERIFY(!link.run(true, false).tookBlock);
    QCOMPARE(till.queue().block()->next, first.first + size / 2 - 1);

    qint64 online = 0;
    server.work([&] { online = books::ReceiptCounter(server).take(); });
    QVERIFY(online > first.last);
    use(1);
    QVERIFY(link.run(true, false).tookBlock);
    const auto second = *till.queue().block();
    QVERIFY(second.first > online);
    QCOMPARE(second.next, second.first);

    use(size);
    std::optional<qint64> none = 1;
    till.db.work([&] { none = till.queue().takeNumber(); });
    QVERIFY(!none);
    QCOMPARE(till.queue().block()->left(), qint64(0));
}

// The server stops: the round says it is away, with the message, and leaves
// what the till holds; the receipt sold meanwhile waits; back, the next
// round sends it and reports the queue empty.
void TestTillLink::serverStoppedAndBack()
{
    fb::Connection server;
    server.attach(params_);
    LocalTill till;
    checkout::TillLink link(server, till.db, kTill);
    QVERIFY(link.run(true).online);
    const auto block = *till.queue().block();

    QVERIFY(server_->stop());
    till.queueSoda(block.first);
    auto round = link.run(true);
    QVERIFY(!round.online);
    QVERIFY2(round.error.contains(QStringLiteral("Veritabanı")), qPrintable(round.error));
    QCOMPARE(round.waiting, 1);
    QCOMPARE(till.queue().block()->first, block.first);
    QCOMPARE(sodaPrice(till.db), 2.5);
    round = link.run(true);
    QVERIFY(!round.online);

    QVERIFY(server_->restart());
    round = link.run(true);
    QVERIFY2(round.online, qPrintable(round.error));
    QCOMPARE(round.sent.stored, 1);
    QCOMPARE(round.waiting, 0);
    QCOMPARE(books::OfflineReceipts(server).queues().value(0).waiting, 0);
    QCOMPARE(fb::scalar(server, QStringLiteral("select STOK_MEVCUTU from STOK where STK_IDN = 1")).toDouble(), 99.0);
}

// The runner on its thread, a round every 100 ms: its reports arrive; a
// price changed on the server reaches the copy; stopped, the server reads
// the screen closed. Started while the server is away it reports that and
// stops without waiting for it.
void TestTillLink::runnerOnItsThread()
{
    fb::Connection server;
    server.attach(params_);
    QTemporaryDir home;
    const QString path = books::tillDatabasePath(home.path(), kTill);
    {
        checkout::TillLinkRunner runner(params_, path, kTill, 100, 100);
        QSignalSpy reports(&runner, &checkout::TillLinkRunner::reported);
        runner.start();
        QTRY_VERIFY_WITH_TIMEOUT(!reports.isEmpty(), 20000);
        const auto first = reports.first().first().value<checkout::TillLink::Round>();
        QVERIFY2(first.online, qPrintable(first.error));

        setSodaPrice(server, 3.25);
        fb::Connection local;
        local.attach({path, params_.user, params_.password});
        QTRY_COMPARE_WITH_TIMEOUT(sodaPrice(local), 3.25, 20000);
        QVERIFY(books::OfflineReceipts(server).queues().value(0).open);
    }
    QVERIFY(!books::OfflineReceipts(server).queues().value(0).open);

    QVERIFY(server_->stop());
    {
        checkout::TillLinkRunner runner(params_, path, kTill, 100, 100);
        QSignalSpy reports(&runner, &checkout::TillLinkRunner::reported);
        runner.start();
        QTRY_VERIFY_WITH_TIMEOUT(reports.size() >= 2, 20000);
        const auto round = reports.last().first().value<checkout::TillLink::Round>();
        QVERIFY(!round.online);
    }
    QVERIFY(server_->restart());
}

// The program's sales screen on a database of the server: open, its till is
// heard of with the screen open and its database made in the home folder;
// closed, the server reads it closed.
void TestTillLink::salesScreenRunsItsLink()
{
    QTemporaryDir home;
    core::Settings settings(home.path());
    settings.setDbUser(params_.user);
    settings.setDbPassword(params_.password);
    settings.setTill(kTill);
    ui::ScriptedPrompter prompter;
    Sound sound;
    Ports ports;
    Launcher launcher;
    fb::Connection main;
    fb::Connection server;
    server.attach(params_);
    {
        checkout::SalesDesk desk(main, cashier(), settings, prompter);
        desk.setErrorSound(sound);
        desk.setDevices(ports);
        desk.setProgramLauncher(launcher);
        desk.keepTillLink();
        QVERIFY(desk.open(params_.path));
        QTRY_VERIFY_WITH_TIMEOUT(books::OfflineReceipts(server).queues().value(0).open, 20000);
        QVERIFY(desk.serverAnswered());
        QCOMPARE(desk.receiptsWaiting(), 0);
        QVERIFY(QFileInfo::exists(books::tillDatabasePath(home.path(), kTill)));
        QVERIFY(books::ReceiptCounter(server).blockOf(kTill));
        desk.close();
        QCOMPARE(books::OfflineReceipts(server).queues().value(0).till, kTill);
        QVERIFY(!books::OfflineReceipts(server).queues().value(0).open);
    }
    QCOMPARE(prompter.remainingAnswers(), 0);
}

QTEST_GUILESS_MAIN(TestTillLink)
#include "tst_tilllink.moc"
