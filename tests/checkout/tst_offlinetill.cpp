// ctest-label: server
// The sales screen's desk of a till on a server of the test's own, with its
// link: started while the server is away it opens on the till's copy and
// sells into its queue, with the banner; the server back, it is on the
// server again and the receipt stored there once; the server lost between
// two receipts, it goes on on the copy by itself, and not while a receipt
// is open; what needs the server is refused offline with one message.
// The sales screen shows the banner.

#include "books/OfflineQueue.h"
#include "books/TillDatabase.h"
#include "checkout/Closing.h"
#include "checkout/TillLink.h"
#include "checkout/screens/SalesScreen.h"
#include "Shop.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QUuid>

using namespace shop;

class TestOfflineTill : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void startedWithoutTheServer();
    void serverLostBetweenReceipts();
    void refusedOffline();

private:
    std::unique_ptr<testsupport::PrivateServer> server_;
    fb::ConnectParams params_;
};

namespace {

const int kWait = 40000; // a link round every 10 s, and a lost server's time-out

struct Till {
    explicit Till(const fb::ConnectParams& params) : params(params), settings(home.path())
    {
        settings.setDbUser(params.user);
        settings.setDbPassword(params.password);
        settings.setTill(kTill);
        desk = std::make_unique<checkout::SalesDesk>(main, cashier(), settings, prompter);
        desk->setErrorSound(sound);
        desk->setDevices(ports);
        desk->setProgramLauncher(launcher);
        desk->keepTillLink();
    }
    ~Till() { desk.reset(); }

    // The till's copy and block, as its link makes them while online.
    void prepare()
    {
        fb::Connection server, local;
        server.attach(params);
        books::openTillDatabase(local, books::tillDatabasePath(home.path(), kTill));
        const auto round = checkout::TillLink(server, local, kTill).run(false);
        QVERIFY2(round.online && round.canSellOffline, qPrintable(round.error));
    }
    void scan(const QString& text)
    {
        for (int i = 1; i <= text.size(); ++i)
            desk->engine().barcodeTextChanged(text.left(i));
        desk->engine().enter();
    }
    bool closeCash()
    {
        checkout::ClosingRequest r;
        return desk->closing().close(r);
    }
    qint64 onServer(const QString& sql)
    {
        fb::Connection c;
        c.attach(params);
        return fb::scalar(c, sql).toInt();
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

} // namespace

void TestOfflineTill::initTestCase()
{
    server_ = std::make_unique<testsupport::PrivateServer>(QStringLiteral("fbserver-offlinetill"), 4300);
    if (!server_->isUp())
        QFAIL(qPrintable(server_->why()));
}

void TestOfflineTill::cleanupTestCase()
{
    server_.reset();
}

void TestOfflineTill::init()
{
    params_ = server_->database(QStringLiteral("otill-%1.fdb").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    createShop(params_);
}

void TestOfflineTill::cleanup()
{
    server_->restart();
    fb::Connection c;
    c.attach(params_);
    c.drop();
    core::Clock::reset();
}

// Opened with the server stopped: on the copy, the banner saying so, a
// receipt sold into the queue; the server started, the desk is on it again
// between receipts and the receipt is stored there once.
void TestOfflineTill::startedWithoutTheServer()
{
    Till till(params_);
    till.prepare();
    QVERIFY(server_->stop());
    QVERIFY(till.desk->open(params_.path));
    QVERIFY(till.desk->sellingOffline());
    QCOMPARE(till.desk->serverBannerText(),
             QStringLiteral("Sunucuya ulaşılamıyor: satışlar bu kasada saklanıyor (0 fiş bekliyor)"));
    till.scan(kSoda);
    till.scan(kBread);
    QVERIFY(till.closeCash());
    QCOMPARE(till.prompter.texts(), QStringList());
    QTRY_COMPARE_WITH_TIMEOUT(till.desk->receiptsWaiting(), 1, kWait);
    QVERIFY(till.desk->serverBannerText().endsWith(QStringLiteral("(1 fiş bekliyor)")));
    {
        // The sales screen shows it above the receipt.
        checkout::SalesScreen screen(*till.desk);
        screen.resize(1376, 768);
        screen.show();
        QCoreApplication::processEvents();
        Q_EMIT till.desk->stateChanged();
        auto* banner = screen.findChild<QLabel*>(QStringLiteral("serverBanner"));
        QVERIFY(banner);
        QTRY_VERIFY(banner->isVisible());
        QCOMPARE(banner->text(), till.desk->serverBannerText());
        const QString dir = qEnvironmentVariable("ROZEZO_GRAB_DIR");
        if (!dir.isEmpty())
            screen.grab().save(dir + QStringLiteral("/offline-banner.png"));
    }

    QVERIFY(server_->restart());
    QTRY_VERIFY_WITH_TIMEOUT(!till.desk->sellingOffline(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(till.desk->receiptsWaiting(), 0, kWait);
    QCOMPARE(till.desk->serverBannerText(), QString());
    QCOMPARE(till.onServer(QStringLiteral("select count(*) from SATIS")), qint64(1));
    QCOMPARE(till.onServer(QStringLiteral("select count(*) from KASAFIS")), qint64(1));
    QCOMPARE(till.onServer(QStringLiteral("select STOK_MEVCUTU from STOK where STK_IDN = 1")), qint64(99));

    // Online again: the next receipt is the server's.
    till.scan(kMilk);
    QVERIFY(till.closeCash());
    QCOMPARE(till.onServer(QStringLiteral("select count(*) from SATIS")), qint64(2));
    QCOMPARE(till.onServer(QStringLiteral("select count(*) from KASAFIS")), qint64(1));
}

// The server stops while a receipt is open: the desk stays on it (the open
// lines are there); closed once the server is back, the next loss finds no
// open receipt and the desk goes on on the copy.
void TestOfflineTill::serverLostBetweenReceipts()
{
    Till till(params_);
    QVERIFY(till.desk->open(params_.path));
    QVERIFY(!till.desk->sellingOffline());
    QTRY_VERIFY_WITH_TIMEOUT(till.onServer(QStringLiteral("select count(*) from KASADURUM")) == 1, kWait);
    till.scan(kSoda);
    till.desk->followServer(false, true);
    QVERIFY(!till.desk->sellingOffline());

    QVERIFY(server_->stop());
    till.desk->followServer(false, true);
    QVERIFY(!till.desk->sellingOffline());
    QVERIFY(server_->restart());
    // The first action after the loss says it (as without a till's
    // database), the next one closes.
    QVERIFY(!till.closeCash());
    QVERIFY(till.closeCash());
    QCOMPARE(till.onServer(QStringLiteral("select count(*) from SATIS")), qint64(1));

    QVERIFY(server_->stop());
    QTRY_VERIFY_WITH_TIMEOUT(till.desk->sellingOffline(), kWait);
    till.prompter.clear();
    till.scan(kBread);
    QVERIFY(till.closeCash());
    QCOMPARE(till.prompter.texts(), QStringList());
    QCOMPARE(books::OfflineQueue(till.main).waitingCount(), 1);

    QVERIFY(server_->restart());
    QTRY_VERIFY_WITH_TIMEOUT(!till.desk->sellingOffline(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(till.onServer(QStringLiteral("select count(*) from SATIS")), qint64(2), kWait);
    QCOMPARE(till.onServer(QStringLiteral("select STOK_MEVCUTU from STOK where STK_IDN = 2")), qint64(49));
}

// Offline: the fast-sale screen, a deposit, carrying the cash forward, the
// day end, the product master and lending the database each say the one
// message and do nothing.
void TestOfflineTill::refusedOffline()
{
    Till till(params_);
    till.prepare();
    QVERIFY(server_->stop());
    QVERIFY(till.desk->open(params_.path));
    QVERIFY(till.desk->sellingOffline());
    const QStringList one{checkout::Closing::kNeedsServer};
    till.desk->setActiveMarker(QStringLiteral("ak"));
    const std::vector<std::function<void()>> actions{
        [&] { till.desk->functionKey(2); },
        [&] { till.desk->depositRefund(); },
        [&] { QVERIFY(!till.desk->carryCashForward()); },
        [&] { QVERIFY(!till.desk->mayEndDay()); },
        [&] { QVERIFY(!till.desk->productMasterAllowed()); },
        [&] { QVERIFY(!till.desk->lendDatabase()); },
    };
    for (const auto& action : actions) {
        till.prompter.clear();
        action();
        QCOMPARE(till.prompter.texts(), one);
    }
    QVERIFY(till.desk->sellingOffline());
}

QTEST_MAIN(TestOfflineTill)
#include "tst_offlinetill.moc"
