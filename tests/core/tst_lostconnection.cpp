// ctest-label: server
// The attachment lost under a running program: a server of the test's own is
// stopped in the middle of a unit of work and started again. Nothing of the
// unit stays, the failure says so in Turkish, and the next statement attaches
// again by itself: prepared statements prepare again and a dataset reads on
// from the row it had reached.

#include "core/Dataset.h"
#include "PrivateServer.h"
#include "core/Schema.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"

#include <QUuid>
#include <QtTest>
#include <memory>

class TestLostConnection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void unitInProgressKeepsNothingAndTheNextActionAttaches();

private:
    std::unique_ptr<testsupport::PrivateServer> server_;
};

void TestLostConnection::initTestCase()
{
    server_ = std::make_unique<testsupport::PrivateServer>(QStringLiteral("fbserver-lostconnection"), 3300);
    if (!server_->isUp())
        QFAIL(qPrintable(server_->why()));
}

void TestLostConnection::cleanupTestCase()
{
    server_.reset();
}

void TestLostConnection::unitInProgressKeepsNothingAndTheNextActionAttaches()
{
    const fb::ConnectParams params =
        server_->database(QStringLiteral("lost-%1.fdb").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    fb::Connection c;
    c.create(params);
    c.executeScript(QStringLiteral("create table T (A integer not null primary key); create table L (B integer);"));
    c.work([&] {
        fb::Statement fill(c, QStringLiteral("insert into L (B) values (:b)"));
        for (int i = 0; i < 250; ++i)
            fill.bind(QStringLiteral("b"), i).execute();
    });
    core::Dataset list(c, {QStringLiteral("L"), QStringLiteral("select B from L order by B"), {}, {}});
    list.open(); // the first page; the cursor stays open for the rest
    QVERIFY(!list.allFetched());
    fb::Statement insert(c, QStringLiteral("insert into T (A) values (:a)"));
    insert.bind(QStringLiteral("a"), 1).execute();

    // The server goes away half way through a unit.
    try {
        c.work([&] {
            insert.bind(QStringLiteral("a"), 2).execute();
            QVERIFY2(server_->stop(), qPrintable(server_->why()));
            insert.bind(QStringLiteral("a"), 3).execute();
        });
        QFAIL("the unit went on without its server");
    } catch (const fb::Error& e) {
        QVERIFY2(e.isConnectionLost(), qPrintable(e.message()));
        QVERIFY2(e.message().startsWith(QStringLiteral("Veritabanı bağlantısı koptu")), qPrintable(e.message()));
    }
    QVERIFY(!c.inUnit());
    QVERIFY(c.isLost());

    // Still gone: the next action tries to attach and says that it cannot.
    try {
        fb::scalar(c, QStringLiteral("select count(*) from T"));
        QFAIL("read without a server");
    } catch (const fb::Error& e) {
        QVERIFY2(e.isConnectionLost(), qPrintable(e.message()));
        QVERIFY2(e.message().startsWith(QStringLiteral("Veritabanına bağlanılamıyor")), qPrintable(e.message()));
    }

    // Back: the prepared statement runs on the new attachment.
    QVERIFY2(server_->restart(), qPrintable(server_->why()));
    insert.bind(QStringLiteral("a"), 4).execute();
    QVERIFY(!c.isLost());
    QCOMPARE(fb::scalar(c, QStringLiteral("select list(A, ',') from (select A from T order by A)")).toString(),
             QStringLiteral("1,4"));
    // The list reads on from its row: every row once, in order.
    list.fetchAll();
    QCOMPARE(list.rowCount(), 250);
    for (int i = 0; i < 250; ++i)
        QCOMPARE(list.value(i, 0).toInt(), qint64(i));
    c.drop();
}

QTEST_GUILESS_MAIN(TestLostConnection)
#include "tst_lostconnection.moc"
