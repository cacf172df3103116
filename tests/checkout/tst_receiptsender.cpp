// ctest-label: server
// Receipts a till closed without the server, sent back from its queue to a
// database on a server of the test's own: stored in order and exactly (the
// stock, the journals, the cash book); the server stopped while a receipt is
// being sent; a till killed inside the sending unit and after its commit
// (the receipt then sent twice, stored once); the queue surviving the till's
// restart; a receipt whose product was removed meanwhile refused for good
// without blocking the others; two tills' queues sent on two attachments.

#include "books/CashBook.h"
#include "books/OfflineQueue.h"
#include "books/OfflineReceipts.h"
#include "books/TillDatabase.h"
#include "checkout/Closing.h"
#include "checkout/ReceiptSender.h"
#include "Shop.h"

#include <QTemporaryDir>
#include <QUuid>
#include <stdexcept>

using namespace shop;

class TestReceiptSender : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void sentInOrderExactly();
    void serverStoppedWhileSending();
    void killedWhileSending_data();
    void killedWhileSending();
    void refusedReceiptBlocksNoOther();
    void twoTillsSendTheSameProducts();

private:
    std::unique_ptr<testsupport::PrivateServer> server_;
    fb::ConnectParams params_;
};

namespace {

// A till's own database in a folder of its own.
struct LocalTill {
    explicit LocalTill(const QString& name) : name(name)
    {
        path = books::tillDatabasePath(home.path(), name);
        books::openTillDatabase(db, path);
    }
    void restart()
    {
        db.detach();
        books::openTillDatabase(db, path);
    }
    // A receipt closed offline: the lines (product id, quantity, price) of
    // the fixture's piece products.
    books::QueuedReceipt queue(checkout::ClosingKind kind, qint64 number,
                               const QList<std::tuple<qint64, QString, double, double>>& lines, double cashPart = 0)
    {
        books::QueuedReceipt r;
        r.number = number;
        r.date = core::Clock::today();
        r.soldAt = core::Clock::now();
        r.closing = int(kind);
        r.manner = kind == checkout::ClosingKind::Card ? QStringLiteral("Kredikarti") : QStringLiteral("Pesin");
        r.to = kind == checkout::ClosingKind::Mixed ? QStringLiteral("Karışık Tahsilat") : QStringLiteral("Perakende Müşteri");
        r.cashier = kCashier;
        for (const auto& [id, name, q, price] : lines) {
            books::QueuedLine l;
            l.productId = id;
            l.name = name;
            l.barcode = QStringLiteral("869000%1").arg(id);
            l.quantity = q;
            l.price = price;
            l.amount = q * price;
            l.vat = l.amount * 8 / 100;
            l.net = l.amount - l.vat.toDouble();
            l.vatRate = 8.0;
            l.direction = QStringLiteral("cikis");
            l.journalStock = 1;
            l.stockDecrease = q;
            r.amount += l.amount;
            r.vat += l.vat.toDouble();
            r.profit += q * 0.5;
            r.lines << l;
        }
        r.cashPart = kind == checkout::ClosingKind::Mixed ? cashPart : 0;
        r.cardPart = kind == checkout::ClosingKind::Mixed ? r.amount - cashPart : 0;
        books::QueuedReceipt stored;
        db.work([&] { stored = books::OfflineQueue(db).append(r); });
        return stored;
    }
    int waiting() { return books::OfflineQueue(db).waitingCount(); }

    QString name;
    QTemporaryDir home;
    QString path;
    fb::Connection db;
};

qint64 number(fb::Connection& c, const QString& sql)
{
    return fb::scalar(c, sql).toInt();
}

double amount(fb::Connection& c, const QString& sql)
{
    return fb::scalar(c, sql).toDouble();
}

// The books of the server after the sending: each product's stock, the
// receipts' count and total, the latest cash-book balances.
struct Books {
    explicit Books(fb::Connection& c)
    {
        fb::Statement st(c, QStringLiteral("select STK_IDN, STOK_MEVCUTU from STOK order by STK_IDN"));
        st.open();
        while (st.next())
            stock.insert(st.value(0).toInt(), st.value(1).toDouble());
        receipts = number(c, QStringLiteral("select count(*) from SATIS"));
        lines = number(c, QStringLiteral("select count(*) from GUNLUKSATIS"));
        total = amount(c, QStringLiteral("select coalesce(sum(TUTAR), 0) from SATIS"));
        balances = books::CashBook(c).current();
    }
    QMap<qint64, double> stock;
    qint64 receipts = 0, lines = 0;
    double total = 0;
    books::CashBalances balances;
};

} // namespace

void TestReceiptSender::initTestCase()
{
    server_ = std::make_unique<testsupport::PrivateServer>(QStringLiteral("fbserver-receiptsender"), 3700);
    if (!server_->isUp())
        QFAIL(qPrintable(server_->why()));
}

void TestReceiptSender::cleanupTestCase()
{
    server_.reset();
}

void TestReceiptSender::init()
{
    params_ = server_->database(QStringLiteral("sender-%1.fdb").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    createShop(params_);
}

void TestReceiptSender::cleanup()
{
    if (QTest::currentTestFailed())
        server_->restart();
    fb::Connection c;
    c.attach(params_);
    c.drop();
    core::Clock::reset();
}

// Cash, card and a mixed collection, sent in the order sold: every row of
// each on the server, the stock and the cash book moved by exactly them,
// the queue empty, each identity kept with its receipt-journal row.
void TestReceiptSender::sentInOrderExactly()
{
    fb::Connection server;
    server.attach(params_);
    LocalTill till(kTill);
    till.queue(checkout::ClosingKind::Cash, 501, {{1, "GAZOZ", 3, 2.5}, {2, "EKMEK", 1, 5}});
    till.queue(checkout::ClosingKind::Card, 502, {{3, "SÜT", 2, 10}});
    till.queue(checkout::ClosingKind::Mixed, 503, {{1, "GAZOZ", 2, 2.5}, {7, "YUMURTA", 4, 3}}, 7);
    QCOMPARE(till.waiting(), 3);

    checkout::ReceiptSender sender(server, till.db, kTill);
    const auto report = sender.sendAll();
    QCOMPARE(report.stored, 3);
    QCOMPARE(report.waiting, 0);
    QVERIFY(!report.stopped);

    const Books b(server);
    QCOMPARE(b.stock.value(1), 100.0 - 5);
    QCOMPARE(b.stock.value(2), 50.0 - 1);
    QCOMPARE(b.stock.value(3), 40.0 - 2);
    QCOMPARE(b.stock.value(7), 30.0 - 4);
    QCOMPARE(b.receipts, qint64(3));
    QCOMPARE(b.lines, qint64(5));
    QCOMPARE(b.total, 12.5 + 20 + 17);
    QCOMPARE(b.balances.cash, 12.5 + 7);
    QCOMPARE(b.balances.card, 20.0 + 10);
    QCOMPARE(b.balances.total, 12.5 + 20 + 17);
    QCOMPARE(number(server, QStringLiteral("select count(*) from KASA")), qint64(3));
    QCOMPARE(amount(server, QStringLiteral("select NAKIT from KARISIKTAHSILAT")), 7.0);
    QCOMPARE(number(server, QStringLiteral("select count(*) from SATIS s join KASAFIS k on k.SATIS_ID = s.SATIS_ID "
                                           "and k.FIS_NO = s.FIS_NO where k.TERMINAL = 'KASA-1'")),
             qint64(3));
    QCOMPARE(fb::scalar(server, QStringLiteral("select list(FIS_NO) from (select FIS_NO from SATIS order by SATIS_ID)"))
                 .toString(),
             QStringLiteral("501,502,503"));
    QCOMPARE(number(server, QStringLiteral("select count(*) from GUNLUKSATIS where SATISNO = 501 and STOKMEVCUTU is not null")),
             qint64(2));
}

// The server stops inside the sending unit of the second receipt: the first
// is stored, the second and third wait; when it is back they follow, once.
void TestReceiptSender::serverStoppedWhileSending()
{
    fb::Connection server;
    server.attach(params_);
    LocalTill till(kTill);
    for (int i = 0; i < 3; ++i)
        till.queue(checkout::ClosingKind::Cash, 601 + i, {{1, "GAZOZ", 1, 2.5}});
    checkout::ReceiptSender sender(server, till.db, kTill);
    int sending = 0;
    sender.setBeforeCommitHook([&] {
        if (++sending == 2)
            QVERIFY(server_->stop());
    });
    auto report = sender.sendAll();
    QCOMPARE(report.stored, 1);
    QVERIFY(report.stopped);
    QVERIFY2(report.error.contains(QStringLiteral("Veritabanı")), qPrintable(report.error));
    QCOMPARE(report.waiting, 2);
    QVERIFY(server_->restart());

    report = sender.sendAll();
    QCOMPARE(report.stored, 2);
    QCOMPARE(report.waiting, 0);
    const Books b(server);
    QCOMPARE(b.receipts, qint64(3));
    QCOMPARE(b.stock.value(1), 97.0);
    QCOMPARE(b.balances.cash, 7.5);
    QCOMPARE(number(server, QStringLiteral("select count(*) from KASAFIS")), qint64(3));
}

void TestReceiptSender::killedWhileSending_data()
{
    QTest::addColumn<bool>("afterCommit");
    QTest::newRow("inside the sending unit") << false;
    QTest::newRow("after the server's commit, before the queue forgot it") << true;
}

// The till dies at that moment (the hook throws, nothing after it runs) and
// starts again: its queue is read from its database, the receipt is sent
// again and stored once.
void TestReceiptSender::killedWhileSending()
{
    QFETCH(bool, afterCommit);
    fb::Connection server;
    server.attach(params_);
    LocalTill till(kTill);
    const auto queued = till.queue(checkout::ClosingKind::Cash, 701, {{2, "EKMEK", 2, 5}});
    till.queue(checkout::ClosingKind::Card, 702, {{2, "EKMEK", 1, 5}});
    {
        checkout::ReceiptSender sender(server, till.db, kTill);
        auto kill = [] { throw std::runtime_error("killed"); };
        if (afterCommit)
            sender.setAfterServerCommitHook(kill);
        else
            sender.setBeforeCommitHook(kill);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, sender.sendAll());
    }
    QCOMPARE(number(server, QStringLiteral("select count(*) from SATIS")), qint64(afterCommit ? 1 : 0));
    till.restart();
    const auto waiting = books::OfflineQueue(till.db).waiting();
    QCOMPARE(waiting.size(), 2);
    QCOMPARE(waiting[0].uuid, queued.uuid);
    QCOMPARE(waiting[0].lines.size(), 1);
    QCOMPARE(waiting[0].lines[0].name, QStringLiteral("EKMEK"));

    server.detach();
    server.attach(params_);
    checkout::ReceiptSender sender(server, till.db, kTill);
    const auto report = sender.sendAll();
    QCOMPARE(report.alreadyStored, afterCommit ? 1 : 0);
    QCOMPARE(report.stored, afterCommit ? 1 : 2);
    const Books b(server);
    QCOMPARE(b.receipts, qint64(2));
    QCOMPARE(b.stock.value(2), 47.0);
    QCOMPARE(b.balances.cash, 10.0);
    QCOMPARE(b.balances.card, 5.0);
    QCOMPARE(till.waiting(), 0);
}

// The second receipt's product was removed on the server: it is refused
// with its reason on the server's list, kept here marked refused, and the
// first and the third are stored.
void TestReceiptSender::refusedReceiptBlocksNoOther()
{
    fb::Connection server;
    server.attach(params_);
    LocalTill till(kTill);
    till.queue(checkout::ClosingKind::Cash, 801, {{1, "GAZOZ", 1, 2.5}});
    const auto gone = till.queue(checkout::ClosingKind::Cash, 802, {{1, "GAZOZ", 1, 2.5}, {8, "ÇAY", 1, 7}});
    till.queue(checkout::ClosingKind::Card, 803, {{3, "SÜT", 1, 10}});
    fb::exec(server, QStringLiteral("delete from STOK where STK_IDN = 8"));

    checkout::ReceiptSender sender(server, till.db, kTill);
    const auto report = sender.sendAll();
    QCOMPARE(report.stored, 2);
    QCOMPARE(report.refused, 1);
    QCOMPARE(report.waiting, 0);
    const auto refused = books::OfflineReceipts(server).refused();
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused[0].number, qint64(802));
    QCOMPARE(refused[0].amount, 9.5);
    QCOMPARE(refused[0].reason, checkout::ReceiptSender::productGone(QStringLiteral("ÇAY")));
    QCOMPARE(refused[0].identity.uuid, gone.uuid);
    const auto kept = books::OfflineQueue(till.db).refused();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept[0].lines.size(), 2);
    const Books b(server);
    QCOMPARE(b.receipts, qint64(2));
    QCOMPARE(b.stock.value(1), 99.0);
    QCOMPARE(b.balances.total, 12.5);

    // Sent again, nothing changes.
    QCOMPARE(sender.sendAll().stored, 0);
    QCOMPARE(number(server, QStringLiteral("select count(*) from SATIS")), qint64(2));
}

// Two tills sold the same products offline, each with sequences of its own
// from 1: sent on two attachments, one receipt after the other's, both queues
// are stored whole and the stock and cash book add up.
void TestReceiptSender::twoTillsSendTheSameProducts()
{
    fb::Connection one, two;
    one.attach(params_);
    two.attach(params_);
    LocalTill a(QStringLiteral("KASA-1")), b(QStringLiteral("KASA-2"));
    for (int i = 0; i < 5; ++i) {
        a.queue(checkout::ClosingKind::Cash, 901 + i, {{1, "GAZOZ", 1, 2.5}, {7, "YUMURTA", 2, 3}});
        b.queue(checkout::ClosingKind::Cash, 951 + i, {{7, "YUMURTA", 1, 3}, {1, "GAZOZ", 2, 2.5}});
    }
    checkout::ReceiptSender sa(one, a.db, a.name), sb(two, b.db, b.name);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(sa.send(*books::OfflineQueue(a.db).first()), checkout::ReceiptSender::Outcome::Stored);
        QCOMPARE(sb.send(*books::OfflineQueue(b.db).first()), checkout::ReceiptSender::Outcome::Stored);
    }
    const Books books(one);
    QCOMPARE(books.receipts, qint64(10));
    QCOMPARE(books.stock.value(1), 100.0 - 15);
    QCOMPARE(books.stock.value(7), 30.0 - 15);
    QCOMPARE(books.balances.cash, 5 * 8.5 + 5 * 8.0);
    QCOMPARE(number(one, QStringLiteral("select count(distinct TERMINAL || '/' || SIRA) from KASAFIS")), qint64(10));
}

QTEST_GUILESS_MAIN(TestReceiptSender)
#include "tst_receiptsender.moc"
