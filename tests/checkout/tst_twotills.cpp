// ctest-label: server
// Two tills on one database through the server, each a sales desk on its own
// attachment with its own home and till name, their steps interleaved one by
// one: each receipt books exactly its own lines, the stock and the journal
// agree, two receipts never share a number, and a row the other till holds
// is waited for and then reported in Turkish with nothing kept.

#include "PrivateServer.h"
#include "checkout/FastSaleDesk.h"
#include "core/Schema.h"
#include "Shop.h"

#include <QTemporaryDir>

using namespace shop;

class TestTwoTills : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void eachReceiptBooksItsOwnLines();
    void heldRowsAreWaitedForThenReportedInTurkish();
    void fastSaleBesideAnotherTill();
    void fastSaleListAndKeyBesideAnotherTill();

private:
    fb::ConnectParams params_;
};

void TestTwoTills::init()
{
    QString why;
    params_ = createServerShop(QStringLiteral("twotills"), &why);
    if (params_.path.isEmpty())
        QFAIL(qPrintable(why));
}

void TestTwoTills::cleanup()
{
    dropServerShop(params_);
}

void TestTwoTills::eachReceiptBooksItsOwnLines()
{
    SharedTill a(params_, QStringLiteral("KASA-1"));
    SharedTill b(params_, QStringLiteral("KASA-2"));

    // 1. Each scans: A milk, B soda and bread. Each screen shows its own receipt only.
    a.scan(kMilk);
    b.scan(kSoda);
    b.scan(kBread);
    QCOMPARE(a.desk->engine().totalText(), QStringLiteral("10,00 TL."));
    QCOMPARE(b.desk->engine().totalText(), QStringLiteral("7,50 TL."));
    QCOMPARE(a.desk->lines().rowCount(), 1);
    QCOMPARE(b.desk->lines().rowCount(), 2);
    QCOMPARE(a.desk->receiptNumberText(), QStringLiteral("41"));
    QCOMPARE(b.desk->receiptNumberText(), QStringLiteral("42"));

    // 2. A closes: its own line only; B's lines and their links stay.
    a.desk->functionKey(8);
    QVERIFY2(a.prompter.asked().isEmpty(), qPrintable(a.prompter.texts().join(u'|')));
    fb::Connection look;
    look.attach(params_);
    auto count = [&](const QString& sql) { return fb::scalar(look, sql).toInt(); };
    QCOMPARE(count(QStringLiteral("select count(*) from GECICI where TERMINAL = 'KASA-2'")), 2);
    QCOMPARE(count(QStringLiteral("select count(*) from FISSATIR_KAYIT")), 2);
    QCOMPARE(b.desk->engine().totalText(), QStringLiteral("7,50 TL."));

    // 3. B closes: its soda and bread.
    b.desk->functionKey(8);
    QVERIFY2(b.prompter.asked().isEmpty(), qPrintable(b.prompter.texts().join(u'|')));

    // 4. B's "S" afterwards finds nothing to remove and changes nothing.
    b.desk->engine().barcodeTextChanged(QStringLiteral("S"));
    QCOMPARE(b.prompter.texts(), QStringList{QStringLiteral("Silinecek Kayıt YOK ")});

    const auto sales = selectRows(look, QStringLiteral("select FIS_NO, TUTAR from SATIS order by SATIS_ID"));
    QCOMPARE(sales.size(), 2);
    QCOMPARE(sales[0][u"FIS_NO"_qs].toInt(), 41);
    QCOMPARE(sales[0][u"TUTAR"_qs].toDouble(), 10.0);
    QCOMPARE(sales[1][u"FIS_NO"_qs].toInt(), 42);
    QCOMPARE(sales[1][u"TUTAR"_qs].toDouble(), 7.5);
    // Each receipt's journal rows carry its number and add up to what it booked.
    const auto journal = selectRows(look, QStringLiteral(
        "select SATISNO, sum(SATISTUTARI) as T, count(*) as N from GUNLUKSATIS group by SATISNO order by SATISNO"));
    QCOMPARE(journal.size(), 2);
    QCOMPARE(journal[0][u"T"_qs].toDouble(), 10.0);
    QCOMPARE(journal[1][u"T"_qs].toDouble(), 7.5);
    QCOMPARE(journal[1][u"N"_qs].toInt(), 2);
    QCOMPARE(fb::scalar(look, QStringLiteral("select STOK_MEVCUTU from STOK where STK_IDN = 3")).toDouble(), 39.0);
    QCOMPARE(fb::scalar(look, QStringLiteral("select STOK_MEVCUTU from STOK where STK_IDN = 1")).toDouble(), 99.0);
    QCOMPARE(fb::scalar(look, QStringLiteral("select STOK_MEVCUTU from STOK where STK_IDN = 2")).toDouble(), 49.0);
    QCOMPARE(count(QStringLiteral("select count(*) from GECICI")), 0);
    QCOMPARE(count(QStringLiteral("select count(*) from FISSATIR_KAYIT")), 0);
    // The cash book carries both, one after the other.
    QCOMPARE(fb::scalar(look, QStringLiteral("select first 1 BAKIYE from KASA order by KASID desc")).toDouble(), 17.5);
    QCOMPARE(a.desk->receiptNumberText(), QStringLiteral("43"));
    QCOMPARE(b.desk->receiptNumberText(), QStringLiteral("43"));
}

void TestTwoTills::heldRowsAreWaitedForThenReportedInTurkish()
{
    SharedTill a(params_, QStringLiteral("KASA-1"));
    a.conn.setLockWait(500);
    SharedTill b(params_, QStringLiteral("KASA-2"));
    b.scan(kSoda);

    // The other till's unit holds the milk's stock row: A's scan waits, then says so.
    {
        fb::Unit holding(b.conn);
        fb::exec(b.conn, QStringLiteral("update STOK set STOK_MEVCUTU = STOK_MEVCUTU - 1 where STK_IDN = 3"));
        a.scan(kMilk);
        QCOMPARE(a.prompter.texts(), QStringList{fb::Connection::kBusy});
        QCOMPARE(a.desk->lines().rowCount(), 0);
    } // rolled back
    a.prompter.clear();
    a.scan(kMilk);
    QVERIFY2(a.prompter.asked().isEmpty(), qPrintable(a.prompter.texts().join(u'|')));

    // The other till holds the cash book: A's closing waits, then says so in the
    // cash book's words; its receipt stays open.
    fb::exec(b.conn, QStringLiteral("insert into KASA (KASID, BAKIYE) values (gen_id(KASA_KASID_GEN1, 1), 100)"));
    {
        fb::Unit holding(b.conn);
        fb::Statement lock(b.conn, QStringLiteral(
            "select KASID from KASA where KASID = (select max(KASID) from KASA) with lock"));
        lock.open();
        QVERIFY(lock.next());
        a.desk->functionKey(8);
        QCOMPARE(a.prompter.texts(), QStringList{checkout::Closing::kLockMessage});
        QCOMPARE(a.desk->lines().rowCount(), 1);
        lock.close();
    }
    a.prompter.clear();
    a.desk->functionKey(8);
    QVERIFY2(a.prompter.asked().isEmpty(), qPrintable(a.prompter.texts().join(u'|')));
    fb::Connection look;
    look.attach(params_);
    QCOMPARE(fb::scalar(look, QStringLiteral("select count(*) from SATIS")).toInt(), 1);
    QCOMPARE(fb::scalar(look, QStringLiteral("select STOK_MEVCUTU from STOK where STK_IDN = 3")).toDouble(), 39.0);
    QCOMPARE(fb::scalar(look, QStringLiteral("select count(*) from GUNLUKSATIS where BARKODNO = :b"),
                        {{QStringLiteral("b"), kMilk}}).toInt(), 1);
}

// Till A sells on both its screens while till B sells on its main one, step
// by step: three receipts under three numbers, each cash-book row continuing
// the one before it whichever till and screen wrote it, the parked lines and
// the stock as booked.
void TestTwoTills::fastSaleBesideAnotherTill()
{
    SharedTill a(params_, QStringLiteral("KASA-1"));
    SharedTill b(params_, QStringLiteral("KASA-2"));
    checkout::FastSaleDesk fast(*a.desk, params_.path);

    a.scan(kMilk);              // A main: 10,00
    a.desk->functionKey(2);
    QVERIFY(fast.isShown());
    SharedTill::scanInto(fast.engine(), kSoda); // A fast: 2,50
    b.scan(kBread);             // B: 5,00
    SharedTill::scanInto(fast.engine(), kSoda);
    fast.functionKey(8);
    b.desk->functionKey(8);
    fast.functionKey(1);
    a.desk->functionKey(8);
    QVERIFY2(a.prompter.asked().isEmpty(), qPrintable(a.prompter.texts().join(u'|')));
    QVERIFY2(b.prompter.asked().isEmpty(), qPrintable(b.prompter.texts().join(u'|')));

    fb::Connection look;
    look.attach(params_);
    const auto sales = selectRows(look, QStringLiteral("select FIS_NO, TUTAR, KIME from SATIS order by SATIS_ID"));
    QCOMPARE(sales.size(), 3);
    QSet<qint64> numbers;
    for (const auto& r : sales)
        numbers.insert(r[u"FIS_NO"_qs].toInt());
    QCOMPARE(numbers.size(), 3);
    QCOMPARE(sales[0][u"KIME"_qs].toString(), QStringLiteral("Perakende Müşteri2"));
    QCOMPARE(sales[0][u"TUTAR"_qs].toDouble(), 5.0);
    QList<double> balances;
    for (const auto& r : selectRows(look, QStringLiteral("select BAKIYE from KASA order by KASID")))
        balances << r[u"BAKIYE"_qs].toDouble();
    QCOMPARE(balances, (QList<double>{5.0, 10.0, 20.0}));
    QCOMPARE(fb::scalar(look, QStringLiteral("select count(*) from GCR")).toInt(), 0);
    QCOMPARE(fb::scalar(look, QStringLiteral("select STOK_MEVCUTU from STOK where STK_IDN = 1")).toDouble(), 98.0);
}

// Till A sells GAZOZ on its fast-sale screen from the product list (3) and by
// its picture key (the repeat: the line becomes 4, the stock one lower), while
// till B scans GAZOZ between the steps: every sale lowers the stock in the
// database from where the other till left it, and each journal row and
// receipt is the till's own.
void TestTwoTills::fastSaleListAndKeyBesideAnotherTill()
{
    {
        fb::Connection c;
        c.attach(params_);
        c.work([&] { fb::exec(c, QStringLiteral("insert into HTUS (TUSNO, TUSISMI, TBARKOD) values (1, 'GAZOZ', :b)"),
                              {{QStringLiteral("b"), kSoda}}); });
    }
    SharedTill a(params_, QStringLiteral("KASA-1"));
    SharedTill b(params_, QStringLiteral("KASA-2"));
    checkout::FastSaleDesk fast(*a.desk, params_.path);
    a.desk->functionKey(2);
    QVERIFY(fast.isShown());

    b.scan(kSoda);                             // B: 99
    SharedTill::scanInto(fast.engine(), QStringLiteral("L"));
    fast.engine().quantityKey(3);
    fast.productPick().searchTextChanged(QStringLiteral("GAZOZ"));
    b.scan(kSoda);                             // B, while A's list is up: 98
    fast.productPick().enterInSearch();        // A: 95
    fast.quickKeys().press(1);
    b.scan(kSoda);                             // B: 94
    fast.engine().enter();                     // A's key: the line of 4, 93
    fast.functionKey(8);
    b.desk->functionKey(8);
    QVERIFY2(a.prompter.asked().isEmpty(), qPrintable(a.prompter.texts().join(u'|')));
    QVERIFY2(b.prompter.asked().isEmpty(), qPrintable(b.prompter.texts().join(u'|')));

    fb::Connection look;
    look.attach(params_);
    QCOMPARE(fb::scalar(look, QStringLiteral("select STOK_MEVCUTU from STOK where STK_IDN = 1")).toDouble(), 93.0);
    QCOMPARE(fb::scalar(look, QStringLiteral("select sum(SATIS_ADEDI) from GUNLUKSATIS where BARKODNO = :b"),
                        {{QStringLiteral("b"), kSoda}}).toDouble(), 7.0);
    const auto sales = selectRows(look, QStringLiteral("select FIS_NO, TUTAR, KIME from SATIS order by SATIS_ID"));
    QCOMPARE(sales.size(), 2);
    QCOMPARE(sales[0][u"KIME"_qs].toString(), QStringLiteral("Perakende Müşteri2"));
    QCOMPARE(sales[0][u"TUTAR"_qs].toDouble(), 10.0);
    QCOMPARE(sales[1][u"TUTAR"_qs].toDouble(), 7.5);
    QVERIFY(sales[0][u"FIS_NO"_qs].toInt() != sales[1][u"FIS_NO"_qs].toInt());
    QCOMPARE(fb::scalar(look, QStringLiteral("select count(*) from GCR")).toInt(), 0);
}

QTEST_GUILESS_MAIN(TestTwoTills)
#include "tst_twotills.moc"
