// ctest-label: server
// The till's copy of the products, from a database on a server of the
// test's own: the first refresh copies every product, a later one writes
// only what changed on the server (a price, a new product, one removed) and
// the sale's look-ups find the server's product in the copy; with the server
// stopped the refresh fails as a lost connection and the copy stays whole.

#include "books/ProductCopy.h"
#include "books/Products.h"
#include "books/TillDatabase.h"
#include "PrivateServer.h"
#include "core/Schema.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"

#include <QTemporaryDir>
#include <QtTest>

class TestProductCopy : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void copiesAndFollowsTheServer();
    void serverGoneLeavesTheCopy();

private:
    std::unique_ptr<testsupport::PrivateServer> server_;
};

namespace {

void addProduct(fb::Connection& c, int id, const QString& barcode, const QString& name, double price,
                const QString& kind = QString(), const QString& carcass = QString())
{
    fb::exec(c,
             QStringLiteral("insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS, STKSATIS2, "
                            "SATISTURU, STOK_MEVCUTU, HAMURUNKODU, STOK_NUM) "
                            "values (:id, :b, :n, 8, 1, :p, :p2, :k, 40, :h, :num)"),
             {{"id", id}, {"b", barcode}, {"n", name}, {"p", price}, {"p2", price - 0.5},
              {"k", kind.isEmpty() ? fb::Value() : fb::Value(kind)},
              {"h", carcass.isEmpty() ? fb::Value() : fb::Value(carcass)}, {"num", id * 10}});
}

// Every product row of a database as text, by key: what the two must share.
QStringList rows(fb::Connection& c)
{
    fb::Statement st(c, QStringLiteral("select * from STOK order by STK_IDN"));
    st.open();
    QStringList out;
    while (st.next()) {
        QStringList r;
        for (int i = 0; i < st.columnCount(); ++i)
            r << st.value(i).toString();
        out << r.join(u'|');
    }
    return out;
}

} // namespace

void TestProductCopy::initTestCase()
{
    server_ = std::make_unique<testsupport::PrivateServer>(QStringLiteral("fbserver-productcopy"), 3800);
    if (!server_->isUp())
        QFAIL(qPrintable(server_->why()));
}

void TestProductCopy::cleanupTestCase()
{
    server_.reset();
}

void TestProductCopy::copiesAndFollowsTheServer()
{
    fb::Connection server;
    server.create(server_->database(QStringLiteral("follows.fdb")));
    core::createSchema(server);
    addProduct(server, 1, QStringLiteral("8690001"), QStringLiteral("GAZOZ"), 2.5);
    addProduct(server, 2, QStringLiteral("12345"), QStringLiteral("DANA KIYMA"), 20, QStringLiteral("KİLO"),
               QStringLiteral("91000"));
    addProduct(server, 3, QStringLiteral("91000"), QStringLiteral("DANA KARKAS"), 15, QStringLiteral("KİLO"));
    addProduct(server, 4, QStringLiteral("8690004"), QStringLiteral("ŞEKER 1 KG"), 30);

    QTemporaryDir home;
    fb::Connection local;
    books::openTillDatabase(local, books::tillDatabasePath(home.path(), QStringLiteral("KASA-1")));
    books::ProductCopy copy(server, local);
    auto c = copy.refresh();
    QCOMPARE(c.added, 4);
    QCOMPARE(c.total, 4);
    QCOMPARE(rows(local), rows(server));

    // Nothing changed: nothing written.
    c = copy.refresh();
    QCOMPARE(c.added + c.changed + c.removed, 0);

    fb::exec(server, QStringLiteral("update STOK set STK_SATIS = 2.75, KDV = 18 where STK_IDN = 1"));
    fb::exec(server, QStringLiteral("delete from STOK where STK_IDN = 4"));
    addProduct(server, 5, QStringLiteral("8690005"), QStringLiteral("AYRAN 300 ML"), 11);
    // A sale at this till took the copy's stock down: the server's stands.
    fb::exec(local, QStringLiteral("update STOK set STOK_MEVCUTU = 39 where STK_IDN = 3"));
    c = copy.refresh();
    QCOMPARE(c.added, 1);
    QCOMPARE(c.changed, 2);
    QCOMPARE(c.removed, 1);
    QCOMPARE(rows(local), rows(server));

    books::Products products(local);
    const auto soda = products.byBarcode(QStringLiteral("8690001"));
    QVERIFY(soda);
    QCOMPARE(soda->price1, 2.75);
    QCOMPARE(soda->vat, 18.0);
    QVERIFY(products.byBarcode(QStringLiteral("12345"))->weighed());
    QVERIFY(!products.byBarcode(QStringLiteral("8690004")));
    QCOMPARE(products.byBarcode(QStringLiteral("8690005"))->name, QStringLiteral("AYRAN 300 ML"));
    // The copy writes no price history of its own.
    QCOMPARE(fb::scalar(local, QStringLiteral("select count(*) from FIYATGECMISI")).toInt(), qint64(0));

    // The copy opened again after the till's restart is as it was left.
    local.detach();
    books::openTillDatabase(local, books::tillDatabasePath(home.path(), QStringLiteral("KASA-1")));
    QCOMPARE(rows(local), rows(server));
    server.drop();
}

void TestProductCopy::serverGoneLeavesTheCopy()
{
    fb::Connection server;
    server.create(server_->database(QStringLiteral("gone.fdb")));
    core::createSchema(server);
    for (int i = 1; i <= 50; ++i)
        addProduct(server, i, QStringLiteral("86900%1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("ÜRÜN %1").arg(i), i);
    QTemporaryDir home;
    fb::Connection local;
    books::openTillDatabase(local, books::tillDatabasePath(home.path(), QStringLiteral("KASA 2/ön")));
    books::ProductCopy copy(server, local);
    copy.refresh();
    const QStringList before = rows(local);
    fb::exec(server, QStringLiteral("update STOK set STK_SATIS = STK_SATIS + 1"));

    QVERIFY2(server_->stop(), qPrintable(server_->why()));
    try {
        copy.refresh();
        QFAIL("refreshed without a server");
    } catch (const fb::Error& e) {
        QVERIFY2(e.isConnectionLost(), qPrintable(e.message()));
    }
    QCOMPARE(rows(local), before);
    QVERIFY2(server_->restart(), qPrintable(server_->why()));

    QCOMPARE(copy.refresh().changed, 50);
    QCOMPARE(rows(local), rows(server));
    server.drop();
}

QTEST_GUILESS_MAIN(TestProductCopy)
#include "tst_productcopy.moc"
