// ctest-label: server
// The server's side of selling without it, on two attachments of the shared
// test server as two tills: the number blocks and the online receipts never
// share a number, the day end starts above the blocks held, an offline
// receipt's identity is stored once however often and from wherever it is
// sent, and the day end's list of the tills that may still hold receipts.

#include "books/OfflineReceipts.h"
#include "books/ReceiptCounter.h"
#include "books/Receipts.h"
#include "PrivateServer.h"
#include "core/Clock.h"
#include "core/Schema.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"

#include <QSet>
#include <QtTest>

class TestOfflineReceipts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void numbersNeverShared();
    void dayEndStartsAboveTheBlocks();
    void identityStoredOnce_data();
    void identityStoredOnce();
    void sentFromTwoAttachmentsAtOnce();
    void tillsTheDayEndWaitsFor();

private:
    fb::ConnectParams params_;
    fb::Connection a_, b_;
};

namespace {

const QString kTillA = QStringLiteral("KASA-1");
const QString kTillB = QStringLiteral("KASA-2");

books::ReceiptIdentity identity(const QString& till, qint64 seq, const QString& uuid)
{
    return {till, seq, uuid};
}

const QString kUuid1 = QStringLiteral("0d5b3c1e-8a7f-4c21-9a0e-6f1b2c3d4e51");
const QString kUuid2 = QStringLiteral("0d5b3c1e-8a7f-4c21-9a0e-6f1b2c3d4e52");

qint64 count(fb::Connection& c, const QString& table)
{
    return fb::scalar(c, QStringLiteral("select count(*) from ") + table).toInt();
}

} // namespace

void TestOfflineReceipts::init()
{
    QString why;
    params_ = testsupport::sharedServerDatabase(QStringLiteral("offlinereceipts"), &why);
    if (params_.path.isEmpty())
        QFAIL(qPrintable(why));
    core::Clock::set(QDateTime(QDate(2026, 3, 3), QTime(9, 0)));
    {
        fb::Connection c;
        c.create(params_);
        core::createSchema(c);
    }
    a_.attach(params_);
    b_.attach(params_);
}

void TestOfflineReceipts::cleanup()
{
    b_.detach();
    a_.detach();
    core::Clock::reset();
    fb::Connection c;
    c.attach(params_);
    c.drop();
}

// Till A takes a block, B sells online and takes a block, A sells online
// and takes a second block: every number given is given once, each block is
// whole, and the server keeps each till's latest block.
void TestOfflineReceipts::numbersNeverShared()
{
    books::ReceiptCounter ca(a_), cb(b_);
    QList<qint64> given;
    auto takeOnline = [&](fb::Connection& c, books::ReceiptCounter& counter, int n) {
        for (int i = 0; i < n; ++i)
            c.work([&] { given << counter.take(); });
    };
    QStringList wrongSizes;
    auto takeBlock = [&](fb::Connection& c, books::ReceiptCounter& counter, const QString& till, int size) {
        books::ReceiptCounter::Block b;
        c.work([&] { b = counter.takeBlock(till, size); });
        if (b.last - b.first + 1 != size)
            wrongSizes << till;
        for (qint64 n = b.first; n <= b.last; ++n)
            given << n;
        return b;
    };
    takeOnline(a_, ca, 2);
    takeBlock(a_, ca, kTillA, 10);
    takeOnline(b_, cb, 3);
    const auto bBlock = takeBlock(b_, cb, kTillB, 5);
    takeOnline(a_, ca, 1);
    const auto aBlock = takeBlock(a_, ca, kTillA, 10);
    takeOnline(b_, cb, 2);
    QVERIFY2(wrongSizes.isEmpty(), qPrintable(wrongSizes.join(u' ')));

    QCOMPARE(QSet<qint64>(given.cbegin(), given.cend()).size(), given.size());
    QCOMPARE(given.size(), 2 + 10 + 3 + 5 + 1 + 10 + 2);
    QCOMPARE(*std::min_element(given.cbegin(), given.cend()), qint64(1));
    QCOMPARE(*std::max_element(given.cbegin(), given.cend()), qint64(given.size()));
    QCOMPARE(cb.blockOf(kTillA)->first, aBlock.first);
    QCOMPARE(ca.blockOf(kTillB)->last, bBlock.last);
    QCOMPARE(count(a_, QStringLiteral("FISBLOK")), qint64(2));
    QVERIFY(!ca.blockOf(QStringLiteral("KASA-3")));
}

void TestOfflineReceipts::dayEndStartsAboveTheBlocks()
{
    books::ReceiptCounter counter(a_);
    a_.work([&] { counter.take(); });
    books::ReceiptCounter::Block b;
    a_.work([&] { b = counter.takeBlock(kTillB, 20); });
    a_.work([&] { counter.take(); });
    a_.work([&] { counter.restart(); });
    QCOMPARE(counter.next(), b.last + 1);

    // With no block held the day starts at 1 again.
    fb::exec(a_, QStringLiteral("delete from FISBLOK"));
    a_.work([&] { counter.restart(); });
    QCOMPARE(counter.next(), qint64(1));
}

void TestOfflineReceipts::identityStoredOnce_data()
{
    QTest::addColumn<QString>("secondTill");
    QTest::addColumn<int>("secondSequence");
    QTest::addColumn<QString>("secondUuid");
    QTest::addColumn<bool>("stored");
    QTest::newRow("sent again whole") << kTillA << 7 << kUuid1 << false;
    QTest::newRow("same till and sequence, another UUID") << kTillA << 7 << kUuid2 << false;
    QTest::newRow("same UUID, another sequence") << kTillA << 8 << kUuid1 << false;
    QTest::newRow("another till's sequence 7") << kTillB << 7 << kUuid2 << true;
}

// The identity is the unit's first row: a second sending fails on it, and
// the receipt-journal row written after it in the same unit goes with it.
void TestOfflineReceipts::identityStoredOnce()
{
    QFETCH(QString, secondTill);
    QFETCH(int, secondSequence);
    QFETCH(QString, secondUuid);
    QFETCH(bool, stored);
    books::OfflineReceipts ra(a_), rb(b_);
    auto send = [&](fb::Connection& c, const books::ReceiptIdentity& id) {
        c.work([&] {
            const qint64 sale = books::Receipts(c).append({501, QDate(2026, 3, 3), 12.5, QStringLiteral("Perakende Müşteri"),
                                                           QStringLiteral("Pesin"), 1.0, QStringLiteral("AYŞE")});
            books::OfflineReceipts(c).record(id, 501, sale, core::Clock::now());
        });
    };
    send(a_, identity(kTillA, 7, kUuid1));
    QVERIFY(rb.stored(identity(kTillA, 7, QString())));
    try {
        send(b_, identity(secondTill, secondSequence, secondUuid));
        QVERIFY(stored);
    } catch (const fb::Error& e) {
        QVERIFY2(!stored, qPrintable(e.message()));
        QCOMPARE(e.kind(), fb::Error::Kind::KeyViolation);
    }
    QCOMPARE(count(a_, QStringLiteral("KASAFIS")), qint64(stored ? 2 : 1));
    QCOMPARE(count(a_, QStringLiteral("SATIS")), qint64(stored ? 2 : 1));
    QCOMPARE(fb::scalar(a_, QStringLiteral("select count(*) from KASAFIS where UUID = :u"), {{"u", kUuid1}}).toInt(),
             qint64(1));
    QCOMPARE(ra.stored(identity(kTillA, 8, {})), false);
}

// Two attachments send the same receipt at once (a till that timed out and
// its second sending): the second waits on the first's uncommitted row and
// then fails on the key; one receipt is stored.
void TestOfflineReceipts::sentFromTwoAttachmentsAtOnce()
{
    b_.setLockWait(0);
    const auto id = identity(kTillA, 1, kUuid1);
    fb::Unit first(a_);
    books::OfflineReceipts(a_).record(id, 77, 0, core::Clock::now());
    try {
        b_.work([&] { books::OfflineReceipts(b_).record(id, 77, 0, core::Clock::now()); });
        QFAIL("stored beside an uncommitted sending");
    } catch (const fb::Error& e) {
        QVERIFY2(e.isLockConflict() || e.kind() == fb::Error::Kind::KeyViolation, qPrintable(e.message()));
    }
    first.commit();
    try {
        b_.work([&] { books::OfflineReceipts(b_).record(id, 77, 0, core::Clock::now()); });
        QFAIL("stored twice");
    } catch (const fb::Error& e) {
        QCOMPARE(e.kind(), fb::Error::Kind::KeyViolation);
    }
    QCOMPARE(count(b_, QStringLiteral("KASAFIS")), qint64(1));
}

// A holds receipts; B is open and heard of now; C is open and silent for two
// minutes (it may be selling offline); D left its sales screen long ago.
void TestOfflineReceipts::tillsTheDayEndWaitsFor()
{
    books::OfflineReceipts r(a_);
    const QDateTime start = core::Clock::now();
    r.report(QStringLiteral("KASA-C"), 0, true);
    r.report(QStringLiteral("KASA-D"), 0, false);
    core::Clock::set(start.addSecs(120));
    r.report(QStringLiteral("KASA-A"), 2, true);
    r.report(QStringLiteral("KASA-B"), 0, true);
    QStringList holding;
    for (const books::TillQueue& q : books::OfflineReceipts(b_).holding(core::Clock::now().addSecs(-60)))
        holding << QStringLiteral("%1:%2").arg(q.till).arg(q.waiting);
    QCOMPARE(holding, (QStringList{QStringLiteral("KASA-A:2"), QStringLiteral("KASA-C:0")}));

    // A sent its receipts: it reports 0 again, and only C is left.
    r.report(QStringLiteral("KASA-A"), 0, true);
    const auto after = r.holding(core::Clock::now().addSecs(-60));
    QCOMPARE(after.size(), 1);
    QCOMPARE(after[0].till, QStringLiteral("KASA-C"));
    QCOMPARE(r.queues().size(), 4);
}

QTEST_GUILESS_MAIN(TestOfflineReceipts)
#include "tst_offlinereceipts.moc"
