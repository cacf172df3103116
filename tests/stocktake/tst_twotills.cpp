// ctest-label: server
// Two counters on two tills counting one stocktake through the server while a
// third till sells: both count the same product into one count, the sales
// after its first scan come off it, and a scan that meets the closing waits
// for it and is then refused, never lost between the two.

#include "Counter.h"
#include "books/Stocktakes.h"

using namespace counting;
using namespace shop;
using books::Stocktakes;

class TestTwoTills : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void twoCountersOneProductWhileAThirdSells();
    void aScanMeetingTheClosingWaitsThenIsRefused();

private:
    fb::ConnectParams params_;
};

void TestTwoTills::init()
{
    QString why;
    params_ = createServerShop(QStringLiteral("stocktake"), &why);
    if (params_.path.isEmpty())
        QFAIL(qPrintable(why));
}

void TestTwoTills::cleanup()
{
    dropServerShop(params_);
}

void TestTwoTills::twoCountersOneProductWhileAThirdSells()
{
    fb::Connection one, two;
    one.attach(params_);
    two.attach(params_);
    Counter a(one, QStringLiteral("KASA-1"));
    Counter b(two, QStringLiteral("KASA-2"));
    SharedTill till(params_, QStringLiteral("KASA-3"));

    QVERIFY(a.desk->open(QStringLiteral("Tüm Mağaza")));
    QVERIFY(b.desk->open(QStringLiteral("TÜM MAĞAZA")));
    QCOMPARE(b.desk->current()->id, a.desk->current()->id);

    // Shelf and store room: the soda on both tills, one scan after the other.
    a.desk->scan(kSoda, QStringLiteral("10")); // first scan: stock 100
    till.scan(kSoda);
    b.desk->scan(kSoda, QStringLiteral("20"));
    till.scan(kSoda);
    a.desk->scan(kSoda);
    b.desk->scan(kBread, QStringLiteral("45"));
    till.scan(kBread); // after the bread's scan
    till.desk->functionKey(8);
    QVERIFY2(till.prompter.asked().isEmpty(), qPrintable(till.prompter.texts().join(u'|')));
    QVERIFY2(a.prompter.asked().isEmpty() && b.prompter.asked().isEmpty(),
             qPrintable(a.prompter.texts().join(u'|') + b.prompter.texts().join(u'|')));

    // Each till sees the other's scans.
    QCOMPARE(Stocktakes(one).countedOf(a.desk->current()->id, 1), 31.0);
    a.desk->refresh();
    QCOMPARE(a.desk->counted().size(), 2);
    QCOMPARE(a.desk->counted()[1].counted, 31.0); // GAZOZ after EKMEK
    QCOMPARE(a.desk->counted()[1].scans, 3);

    b.prompter.answerQuestion(true);
    b.prompter.answerQuestion(false);
    QVERIFY(b.desk->finish());
    fb::Connection look;
    look.attach(params_);
    QCOMPARE(stockOf(look, kSoda), 29.0);  // 31 counted, 2 sold after the first scan
    QCOMPARE(stockOf(look, kBread), 44.0); // 45 counted, 1 sold after
    QCOMPARE(fb::scalar(look, QStringLiteral("select count(*) from SAYIMKASA where ACIK = 0")).toInt(), qint64(2));
    QCOMPARE(fb::scalar(look, QStringLiteral("select KASALAR from SAYIM")).toInt(), qint64(2));
    QCOMPARE(fb::scalar(look, QStringLiteral("select sum(OKUTMA) from SAYIMKASA")).toInt(), qint64(4));
    QCOMPARE(fb::scalar(look, QStringLiteral("select count(*) from SAYIMFARK")).toInt(), qint64(2));

    // The other counter is told at its next scan; nothing of it is kept.
    a.desk->scan(kSoda);
    QCOMPARE(a.prompter.texts(), QStringList{QStringLiteral("\"Tüm Mağaza\" sayımı kapatılmış; okutulan sayılmadı.")});
    QCOMPARE(fb::scalar(look, QStringLiteral("select count(*) from SAYIMSATIR")).toInt(), qint64(4));
}

void TestTwoTills::aScanMeetingTheClosingWaitsThenIsRefused()
{
    fb::Connection one, two;
    one.attach(params_);
    two.attach(params_);
    two.setLockWait(1000);
    Counter a(one, QStringLiteral("KASA-1"));
    Counter b(two, QStringLiteral("KASA-2"));
    QVERIFY(a.desk->open(QStringLiteral("Raf 4")));
    QVERIFY(b.desk->open(QStringLiteral("Raf 4")));
    a.desk->scan(kMilk);
    b.desk->scan(kMilk);
    const qint64 id = a.desk->current()->id;

    // A's closing holds the count and both tills' rows: B's scan waits for it,
    // then gives up with the lock message and keeps nothing.
    {
        fb::Unit closing(one);
        QVERIFY(Stocktakes(one).finish(id, books::Stocktake::kClosed, false, kCashier, core::Clock::now()));
        b.desk->scan(kMilk);
        QCOMPARE(b.prompter.texts(), QStringList{fb::Connection::kBusy});
        closing.commit();
    }
    b.prompter.clear();
    b.desk->scan(kMilk); // the count is shut now
    QCOMPARE(b.prompter.texts(), QStringList{QStringLiteral("\"Raf 4\" sayımı kapatılmış; okutulan sayılmadı.")});
    QCOMPARE(fb::scalar(one, QStringLiteral("select count(*) from SAYIMSATIR")).toInt(), qint64(2));

    // A till that had not joined yet is refused the same way.
    fb::Connection three;
    three.attach(params_);
    Counter c(three, QStringLiteral("KASA-3"));
    QVERIFY(c.desk->resume(id));
    QVERIFY(!c.desk->counting());
    QCOMPARE(Stocktakes(three).byId(id)->tills, 2);
}

QTEST_GUILESS_MAIN(TestTwoTills)
#include "tst_twotills.moc"
