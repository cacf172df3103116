// ctest-label: server
// The sales desk selling without the server, on the till's own database
// (its copy of the products, its block of numbers): the lines and the cash,
// card or mixed closing go into the till's queue in the closing's unit, and
// once sent the server holds exactly what the same sale made online would
// have made (the journals' rows, the stock, the cash book); lines removed or
// a receipt cancelled leave nothing in the queue; the other closings are
// refused with one message and the receipt stays open; a used-up block
// refuses the first line.

#include "books/CashBook.h"
#include "books/OfflineQueue.h"
#include "books/ProductCopy.h"
#include "books/ReceiptCounter.h"
#include "books/TillDatabase.h"
#include "checkout/Closing.h"
#include "checkout/LineStore.h"
#include "checkout/ReceiptSender.h"
#include "Shop.h"

#include <QTemporaryDir>

using namespace shop;

class TestOfflineSale : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void sentAsIfSoldOnline_data();
    void sentAsIfSoldOnline();
    void removedLinesLeaveNothing();
    void otherClosingsRefused();
    void usedUpBlockRefusesTheFirstLine();

private:
    fb::ConnectParams params_;
};

namespace {

const QString kOfflineTill = QStringLiteral("KASA-2");

// A sales desk on a database: the server's (online) or the till's own
// (offline, its copy refreshed and a block of numbers taken first).
struct Desk {
    Desk(const fb::ConnectParams& server, bool offline, int blockSize = books::ReceiptCounter::kBlockSize)
        : settings(home.path())
    {
        settings.setDbUser(server.user);
        settings.setDbPassword(server.password);
        settings.setTill(offline ? kOfflineTill : kTill);
        QString path = server.path;
        if (offline) {
            path = books::tillDatabasePath(home.path(), kOfflineTill);
            books::openTillDatabase(local, path);
            fb::Connection s;
            s.attach(server);
            books::ProductCopy(s, local).refresh();
            books::ReceiptCounter::Block b;
            s.work([&] { b = books::ReceiptCounter(s).takeBlock(kOfflineTill, blockSize); });
            local.work([&] { books::OfflineQueue(local).keepBlock(b.first, b.last); });
            block = b.first;
        }
        desk = std::make_unique<checkout::SalesDesk>(main, cashier(), settings, prompter);
        desk->setErrorSound(sound);
        desk->setDevices(ports);
        desk->setProgramLauncher(launcher);
        if (!desk->open(path))
            qFatal("the desk did not open: %s", qPrintable(prompter.texts().join(u' ')));
        desk->engine().setOffline(offline);
        desk->engine().readReceiptNumber();
    }
    ~Desk() { desk.reset(); }

    void scan(const QString& text)
    {
        for (int i = 1; i <= text.size(); ++i)
            desk->engine().barcodeTextChanged(text.left(i));
        desk->engine().enter();
    }
    bool close(checkout::ClosingKind kind, double cashPart = 0, double cardPart = 0)
    {
        checkout::ClosingRequest r;
        r.kind = kind;
        r.cashPart = cashPart;
        r.cardPart = cardPart;
        return desk->closing().close(r);
    }
    books::OfflineQueue queue() { return books::OfflineQueue(local); }

    QTemporaryDir home;
    core::Settings settings;
    ui::ScriptedPrompter prompter;
    Sound sound;
    Ports ports;
    Launcher launcher;
    fb::Connection local;
    fb::Connection main;
    std::unique_ptr<checkout::SalesDesk> desk;
    qint64 block = 0;
};

// A receipt's rows on the server, without what differs by nature between
// two receipts (keys, numbers, times, the stock each line saw).
QList<QHash<QString, fb::Value>> journalOf(fb::Connection& c, qint64 receipt)
{
    return selectRows(c, QStringLiteral("select BARKODNO, ADI, SATIS_FIYATI, SATISTUTARI, GRUBU, KASIYER, SATIS_ADEDI, "
                                        "KDV, NETF, STK_GRUBU, KAYSE, KDVORANI, cast(TARIH as date) as GUN, "
                                        "STOKMEVCUTU is null as STOKSUZ from GUNLUKSATIS where SATISNO = %1 order by KAY_IDN")
                             .arg(receipt));
}

QHash<QString, fb::Value> saleOf(fb::Connection& c, qint64 receipt)
{
    return selectRows(c, QStringLiteral("select TARIH, TUTAR, KIME, SAT_SEKLI, SATIS_TKDV, KASIYER from SATIS where FIS_NO = %1")
                             .arg(receipt))
        .value(0);
}

} // namespace

void TestOfflineSale::init()
{
    QString why;
    params_ = createServerShop(QStringLiteral("offlinesale"), &why);
    if (params_.path.isEmpty())
        QSKIP(qPrintable(why));
}

void TestOfflineSale::cleanup()
{
    if (!params_.path.isEmpty())
        dropServerShop(params_);
    core::Clock::reset();
}

void TestOfflineSale::sentAsIfSoldOnline_data()
{
    QTest::addColumn<checkout::ClosingKind>("kind");
    QTest::addColumn<double>("cashPart");
    QTest::newRow("cash") << checkout::ClosingKind::Cash << 0.0;
    QTest::newRow("card") << checkout::ClosingKind::Card << 0.0;
    QTest::newRow("mixed") << checkout::ClosingKind::Mixed << 10.0;
}

// The same lines sold online on one till and offline on another, the
// offline receipt sent: its rows equal the online one's, each product's
// stock went down twice, the cash book moved twice by the same.
void TestOfflineSale::sentAsIfSoldOnline()
{
    QFETCH(checkout::ClosingKind, kind);
    QFETCH(double, cashPart);
    fb::Connection server;
    server.attach(params_);
    const books::CashBalances start = books::CashBook(server).current();
    const double total = 3 * 2.5 + 5 + 10;

    Desk online(params_, false);
    const qint64 onlineNo = online.desk->engine().receiptNumber();
    online.desk->engine().setQuantity(QStringLiteral("3"));
    online.scan(kSoda);
    online.scan(kBread);
    online.scan(kMilk);
    QCOMPARE(online.prompter.texts(), QStringList());
    QVERIFY(online.close(kind, cashPart, total - cashPart));
    const books::CashBalances afterOnline = books::CashBook(server).current();

    Desk offline(params_, true);
    QCOMPARE(offline.desk->engine().receiptNumber(), offline.block);
    offline.desk->engine().setQuantity(QStringLiteral("3"));
    offline.scan(kSoda);
    offline.scan(kBread);
    offline.scan(kMilk);
    QCOMPARE(offline.queue().heldLines().size(), 3);
    QVERIFY(offline.close(kind, cashPart, total - cashPart));
    QCOMPARE(offline.prompter.texts(), QStringList());

    // In the queue, durably, before anything reaches the server.
    offline.local.detach();
    books::openTillDatabase(offline.local, books::tillDatabasePath(offline.home.path(), kOfflineTill));
    const auto waiting = offline.queue().waiting();
    QCOMPARE(waiting.size(), 1);
    QCOMPARE(waiting[0].number, offline.block);
    QCOMPARE(waiting[0].amount, total);
    QCOMPARE(waiting[0].lines.size(), 3);
    QVERIFY(offline.queue().heldLines().isEmpty());
    QCOMPARE(offline.desk->engine().receiptNumber(), offline.block + 1);
    QCOMPARE(fb::scalar(server, QStringLiteral("select count(*) from SATIS where FIS_NO = %1").arg(offline.block)).toInt(), 0);

    checkout::ReceiptSender sender(server, offline.local, kOfflineTill);
    const auto report = sender.sendAll();
    QCOMPARE(report.stored, 1);
    QCOMPARE(report.waiting, 0);

    QCOMPARE(journalOf(server, offline.block), journalOf(server, onlineNo));
    QCOMPARE(journalOf(server, onlineNo).size(), 3);
    QCOMPARE(saleOf(server, offline.block), saleOf(server, onlineNo));
    const auto stock = [&](int id) {
        return fb::scalar(server, QStringLiteral("select STOK_MEVCUTU from STOK where STK_IDN = %1").arg(id)).toDouble();
    };
    QCOMPARE(stock(1), 100.0 - 6);
    QCOMPARE(stock(2), 50.0 - 2);
    QCOMPARE(stock(3), 40.0 - 2);
    const books::CashBalances end = books::CashBook(server).current();
    QCOMPARE(end.total - afterOnline.total, afterOnline.total - start.total);
    QCOMPARE(end.cash - afterOnline.cash, afterOnline.cash - start.cash);
    QCOMPARE(end.card - afterOnline.card, afterOnline.card - start.card);
    QCOMPARE(end.profit - afterOnline.profit, afterOnline.profit - start.profit);
}

// A line removed ("S" asked and answered) and a receipt cancelled ("Y")
// leave no held line; the receipt closed after holds only what stayed.
void TestOfflineSale::removedLinesLeaveNothing()
{
    Desk offline(params_, true);
    offline.scan(kSoda);
    offline.scan(kBread);
    offline.prompter.answerQuestion(true);
    offline.desk->engine().removeLast();
    QCOMPARE(offline.queue().heldLines().size(), 1);
    offline.prompter.answerQuestion(true);
    offline.desk->engine().cancelReceipt();
    QVERIFY(offline.queue().heldLines().isEmpty());

    offline.scan(kMilk);
    offline.scan(kSoda);
    offline.prompter.answerQuestion(true);
    offline.desk->engine().removeLast();
    QVERIFY(offline.close(checkout::ClosingKind::Cash));
    const auto waiting = offline.queue().waiting();
    QCOMPARE(waiting.size(), 1);
    QCOMPARE(waiting[0].lines.size(), 1);
    QCOMPARE(waiting[0].lines[0].name, QStringLiteral("SÜT"));
    QCOMPARE(waiting[0].amount, 10.0);
    QVERIFY(offline.queue().heldLines().isEmpty());
}

// Returns, own use, stock entries and the account closings need the
// server: refused with the one message, the receipt left open, nothing queued.
void TestOfflineSale::otherClosingsRefused()
{
    Desk offline(params_, true);
    offline.scan(kSoda);
    for (const auto kind : {checkout::ClosingKind::Return, checkout::ClosingKind::OwnUse,
                            checkout::ClosingKind::StockEntry, checkout::ClosingKind::SaleOnAccount}) {
        offline.prompter.clear();
        QVERIFY(!offline.close(kind));
        QCOMPARE(offline.prompter.texts(), QStringList{checkout::Closing::kNeedsServer});
    }
    QCOMPARE(offline.queue().waitingCount(), 0);
    QCOMPARE(offline.queue().heldLines().size(), 1);
    QVERIFY(offline.close(checkout::ClosingKind::Cash));
    QCOMPARE(offline.queue().waitingCount(), 1);
}

// A block of one number: the first receipt takes it, the next one's first
// line is refused with the message and nothing is stored.
void TestOfflineSale::usedUpBlockRefusesTheFirstLine()
{
    Desk offline(params_, true, 1);
    offline.scan(kSoda);
    QVERIFY(offline.close(checkout::ClosingKind::Cash));
    offline.prompter.clear();
    offline.scan(kBread);
    QCOMPARE(offline.prompter.texts(), QStringList{checkout::LineStore::kNoNumbers});
    QVERIFY(offline.queue().heldLines().isEmpty());
    QCOMPARE(fb::scalar(offline.local, QStringLiteral("select count(*) from GECICI")).toInt(), 0);
    QCOMPARE(offline.queue().waitingCount(), 1);
}

QTEST_GUILESS_MAIN(TestOfflineSale)
#include "tst_offlinesale.moc"
