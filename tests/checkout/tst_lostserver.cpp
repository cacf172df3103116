// ctest-label: server
// A till whose database server goes away in the middle of a receipt: a
// server of the test's own is stopped between two scans, inside a line's unit
// of work, or at the closing, and started again. The action under way fails
// with one Turkish message and keeps nothing; the cashier goes on selling as
// soon as the server is back, without restarting the program, and the closed
// receipt holds exactly the lines that were confirmed.

#include "PrivateServer.h"
#include "core/Schema.h"
#include "Shop.h"

#include <QTemporaryDir>
#include <QUuid>

using namespace shop;

class TestLostServer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void receiptOutlivesTheServer_data();
    void receiptOutlivesTheServer();
    void programEndsWhileTheServerIsGone_data();
    void programEndsWhileTheServerIsGone();

private:
    std::unique_ptr<testsupport::PrivateServer> server_;
};

namespace {

// The sales desk on a database of the private server.
struct ServerTill {
    explicit ServerTill(testsupport::PrivateServer& server)
        : params(server.database(QStringLiteral("till-%1.fdb").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)))),
          settings(home.path())
    {
        createShop(params);
        settings.setDbUser(params.user);
        settings.setDbPassword(params.password);
        desk = std::make_unique<checkout::SalesDesk>(main, cashier(), settings, prompter);
        desk->setErrorSound(sound);
        desk->setDevices(ports);
        desk->setProgramLauncher(launcher);
    }
    ~ServerTill()
    {
        desk.reset();
        core::Clock::reset();
        QVERIFY2(prompter.remainingAnswers() == 0, "queued answers never asked for");
    }

    void scan(const QString& text)
    {
        for (int i = 1; i <= text.size(); ++i)
            desk->engine().barcodeTextChanged(text.left(i));
        desk->engine().enter();
    }

    // The database as another program sees it, on an attachment of its own.
    QList<QHash<QString, fb::Value>> rows(const QString& sql)
    {
        fb::Connection c;
        c.attach(params);
        return selectRows(c, sql);
    }

    fb::ConnectParams params;
    QTemporaryDir home;
    core::Settings settings;
    ui::ScriptedPrompter prompter;
    Sound sound;
    Ports ports;
    Launcher launcher;
    fb::Connection main;
    std::unique_ptr<checkout::SalesDesk> desk;
};

const QString kLost = QStringLiteral("Veritabanı bağlantısı koptu");
const QString kCannotAttach = QStringLiteral("Veritabanına bağlanılamıyor");

} // namespace

void TestLostServer::initTestCase()
{
    server_ = std::make_unique<testsupport::PrivateServer>(QStringLiteral("fbserver-lostserver"), 3450);
    if (!server_->isUp())
        QFAIL(qPrintable(server_->why()));
}

void TestLostServer::cleanupTestCase()
{
    server_.reset();
}

// A case that failed half way may have left the server stopped.
void TestLostServer::cleanup()
{
    if (QTest::currentTestFailed())
        server_->restart();
}

void TestLostServer::receiptOutlivesTheServer_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("between two scans") << "scan";
    QTest::newRow("inside a line's unit of work") << "line";
    QTest::newRow("at the closing") << "closing";
}

void TestLostServer::receiptOutlivesTheServer()
{
    QFETCH(QString, when);
    ServerTill till(*server_);
    QVERIFY(till.desk->open(till.params.path));
    till.scan(kSoda);
    till.scan(kBread);
    QVERIFY2(till.prompter.asked().isEmpty(), qPrintable(till.prompter.texts().join(u'|')));

    // The server goes away.
    if (when == u"scan") {
        QVERIFY2(server_->stop(), qPrintable(server_->why()));
        till.scan(kMilk);
    } else if (when == u"line") {
        bool stopped = false;
        till.desk->engine().setBeforeJournalHook([&] {
            if (!stopped)
                stopped = server_->stop();
        });
        till.scan(kMilk); // its open-receipt row and stock change are written, then the server goes
        till.desk->engine().setBeforeJournalHook({});
        QVERIFY2(stopped, qPrintable(server_->why()));
    } else {
        QVERIFY2(server_->stop(), qPrintable(server_->why()));
        till.desk->functionKey(8);
    }
    QVERIFY2(till.prompter.texts().size() == 1, qPrintable(till.prompter.texts().join(u'|')));
    QVERIFY2(till.prompter.texts().constFirst().startsWith(kLost), qPrintable(till.prompter.texts().join(u'|')));
    QCOMPARE(till.desk->lines().rowCount(), 2);
    QCOMPARE(till.desk->engine().totalText(), QStringLiteral("7,50 TL."));
    QCOMPARE(till.desk->receiptNumberText(), QStringLiteral("41"));

    // Still gone: the next scan tries once more and says that it cannot attach.
    till.prompter.clear();
    till.scan(kEggs);
    QCOMPARE(till.prompter.texts().size(), 1);
    QVERIFY2(till.prompter.texts().constFirst().startsWith(kCannotAttach),
             qPrintable(till.prompter.texts().join(u'|')));
    QCOMPARE(till.desk->lines().rowCount(), 2);

    // Back: selling goes on in the same program, and the receipt closes.
    QVERIFY2(server_->restart(), qPrintable(server_->why()));
    till.prompter.clear();
    till.scan(kMilk);
    QCOMPARE(till.desk->lines().rowCount(), 3);
    QCOMPARE(till.desk->engine().totalText(), QStringLiteral("17,50 TL."));
    till.desk->functionKey(8);
    QVERIFY2(till.prompter.asked().isEmpty(), qPrintable(till.prompter.texts().join(u'|')));
    QVERIFY(!till.desk->engine().hasLines());
    QCOMPARE(till.desk->receiptNumberText(), QStringLiteral("42"));

    // Exactly the confirmed lines, once each.
    const auto sales = till.rows(QStringLiteral("select FIS_NO, TUTAR, SAT_SEKLI from SATIS"));
    QCOMPARE(sales.size(), 1);
    QCOMPARE(sales[0][u"FIS_NO"_qs].toInt(), 41);
    QCOMPARE(sales[0][u"TUTAR"_qs].toDouble(), 17.5);
    QCOMPARE(sales[0][u"SAT_SEKLI"_qs].toString(), QStringLiteral("Pesin"));
    QStringList journal;
    for (const auto& r : till.rows(QStringLiteral("select BARKODNO from GUNLUKSATIS order by KAY_IDN")))
        journal << r[u"BARKODNO"_qs].toString();
    QCOMPARE(journal, (QStringList{kSoda, kBread, kMilk}));
    QStringList stock;
    for (const auto& r : till.rows(QStringLiteral(
             "select STOK_BARKOD, STOK_MEVCUTU from STOK where STK_IDN in (1, 2, 3, 7) order by STK_IDN")))
        stock << QStringLiteral("%1=%2").arg(r[u"STOK_BARKOD"_qs].toString()).arg(r[u"STOK_MEVCUTU"_qs].toDouble());
    QCOMPARE(stock, (QStringList{kSoda + QStringLiteral("=99"), kBread + QStringLiteral("=49"),
                                 kMilk + QStringLiteral("=39"), kEggs + QStringLiteral("=30")}));
    QCOMPARE(till.rows(QStringLiteral("select * from GECICI")).size(), 0);
    QCOMPARE(till.rows(QStringLiteral("select * from FISSATIR_KAYIT")).size(), 0);
    const auto cash = till.rows(QStringLiteral("select NAKIT, BAKIYE from KASA"));
    QCOMPARE(cash.size(), 1);
    QCOMPARE(cash[0][u"BAKIYE"_qs].toDouble(), 17.5);
    till.desk->close();
}

void TestLostServer::programEndsWhileTheServerIsGone_data()
{
    QTest::addColumn<bool>("noticed");
    QTest::newRow("the loss already seen") << true;
    QTest::newRow("the loss not seen yet") << false;
}

// The program ends (the sales screen closed, its desk and connection gone)
// while the server is away: no crash, and the confirmed lines wait in the
// database for the next start.
void TestLostServer::programEndsWhileTheServerIsGone()
{
    QFETCH(bool, noticed);
    {
        ServerTill till(*server_);
        QVERIFY(till.desk->open(till.params.path));
        till.scan(kSoda);
        QVERIFY2(server_->stop(), qPrintable(server_->why()));
        if (noticed)
            till.scan(kBread);
        till.desk->close();
        till.desk.reset();
        till.main.detach();
        QVERIFY2(server_->restart(), qPrintable(server_->why()));
        const auto lines = till.rows(QStringLiteral("select GCC_BARKOD from GECICI"));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0][u"GCC_BARKOD"_qs].toString(), kSoda);
    }
}

QTEST_GUILESS_MAIN(TestLostServer)
#include "tst_lostserver.moc"
