// ctest-label: server
// A till process (rozezo-till) killed with SIGKILL at a random moment of a
// script of sales, 50 times, and started again each time. After each kill:
// every open-receipt line has its journal row and its stock change, no
// receipt is half closed (a SATIS row means its cash-book row, its journal
// and no line left open; no cash-book row of a closing without its SATIS row), and the
// restarted till opens its sales screen and closes or cancels the receipt
// the killed one left open, in the mode its lines were entered in (a stock
// entry's lines stay goods coming in). The scripts mix in goods receipts, customer
// collections and supplier payments: a killed one is wholly there or wholly
// absent (the stock changed by its whole quantity or not at all; the
// collection's movement, cash-detail row, balance and cash-book totals
// together; the payment's likewise). The seed is printed; ROZEZO_CRASH_SEED
// replays it.

#include "Tills.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <signal.h>

using namespace shop;
using namespace tills;

class TestCrashes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void killedTillLosesNothing();

private:
    // `received`: what the goods receipts so far put on each product, brought
    // up to date from `events` (the killed till's log; empty after a restart).
    void checkBooks(int round, std::map<QString, double>& received, const QList<Event>& events);
    fb::ConnectParams params_;
};

void TestCrashes::init()
{
    QString why;
    params_ = createServerShop(QStringLiteral("crashes"), &why);
    if (params_.path.isEmpty())
        QFAIL(qPrintable(why));
    prepare(params_);
}

void TestCrashes::cleanup()
{
    if (!keepForLooking())
        dropServerShop(params_);
}

void TestCrashes::checkBooks(int round, std::map<QString, double>& received, const QList<Event>& events)
{
    // The goods receipts the log says were stored, and the one the kill may
    // have caught: stored or not, but never told (its line started, not booked).
    std::map<QString, double> booked;
    QString inFlight;
    double inFlightQuantity = 0;
    for (const Event& e : events) {
        const QStringList w = e.fields.value(1).split(u' ');
        if (e.kind == u"line") {
            inFlight = w[0] == u"receive" ? w.value(1) : QString();
            inFlightQuantity = w.value(2).toDouble();
        } else if (e.kind == u"booked" && w[0] == u"receive") {
            booked[w.value(1)] += w.value(2).toDouble();
            inFlight.clear();
        }
    }
    fb::Connection c;
    c.attach(params_);
    auto number = [&](const QString& sql) { return fb::scalar(c, sql).toDouble(); };
    const QString at = QStringLiteral("round %1: ").arg(round);

    // Every open line, on either screen, has its journal row: same product,
    // quantity and receipt number.
    for (const QString& table : {QStringLiteral("GECICI"), QStringLiteral("GCR")}) {
        const double unlinked = number(QStringLiteral(
            "select count(*) from %1 g where not exists (select 1 from FISSATIR_KAYIT k join GUNLUKSATIS j "
            "on j.KAY_IDN = k.KAY_IDN where k.TABLO = '%1' and k.GSC_IDN = g.GSC_IDN and j.BARKODNO = g.GCC_BARKOD "
            "and j.SATIS_ADEDI = g.GCC_ADEDI and j.SATISNO = g.GCC_FIS and j.KASIYER in ('cikis', 'giris'))").arg(table));
        QVERIFY2(unlinked == 0, qPrintable(at + QStringLiteral("%1 lines of %2 without their journal row").arg(unlinked).arg(table)));
    }
    // Every journal row is that of an open line or of a closed receipt.
    QCOMPARE(number(QStringLiteral(
                 "select count(*) from GUNLUKSATIS j where j.KASIYER in ('cikis', 'giris') and not exists (select 1 from SATIS s "
                 "where s.FIS_NO = j.SATISNO) and not exists (select 1 from FISSATIR_KAYIT k where k.KAY_IDN = j.KAY_IDN)")),
             0.0);
    // Stock: the start and what the journal moved, plus the goods received
    // (the caught one wholly or not at all).
    for (const Item& it : kItems + QList<Item>{{kMince, 0}}) {
        const double extra = fb::scalar(c, QStringLiteral("select STOK_MEVCUTU from STOK where STOK_BARKOD = :b"),
                                        {{QStringLiteral("b"), it.barcode}}).toDouble()
            - (kStartStock + journaledStock(c, it.barcode) + received[it.barcode] + booked[it.barcode]);
        QVERIFY2(extra == 0 || (inFlight == it.barcode && extra == inFlightQuantity),
                 qPrintable(at + QStringLiteral("stock of %1 off by %2").arg(it.barcode).arg(extra)));
        received[it.barcode] += booked[it.barcode] + extra;
    }
    // No receipt half closed: one SATIS row per number; a closing that books
    // money has its one KASA row, and the cash book has no receipt row
    // without its SATIS row; no line of a closed receipt is still open; the
    // journal of a closed receipt adds up to its total.
    QCOMPARE(number(QStringLiteral("select count(*) from (select FIS_NO from SATIS group by FIS_NO having count(*) > 1)")), 0.0);
    QCOMPARE(number(QStringLiteral(
                 "select count(*) from SATIS s where s.SAT_SEKLI in ('Pesin', 'Kredikarti', 'iade', 'Promasyon/Tüketimim') "
                 "and (select count(*) from KASA k where k.FISNO = s.FIS_NO and k.ISLEMSEK <> 'anamenu') <> 1")),
             0.0);
    QCOMPARE(number(QStringLiteral(
                 "select count(*) from KASA k where k.FISNO is not null and k.ISLEMSEK <> 'anamenu' and not exists (select 1 from SATIS s where s.FIS_NO = k.FISNO)")),
             0.0);
    QCOMPARE(number(QStringLiteral(
                 "select count(*) from SATIS s where exists (select 1 from GECICI g where g.GCC_FIS = s.FIS_NO) "
                 "or exists (select 1 from GCR g where g.GCC_FIS = s.FIS_NO)")),
             0.0);
    QCOMPARE(number(QStringLiteral(
                 "select count(*) from SATIS s where s.SAT_SEKLI <> 'iptal' and abs(s.TUTAR - (select coalesce(sum(j.SATISTUTARI), 0) "
                 "from GUNLUKSATIS j where j.SATISNO = s.FIS_NO and j.KASIYER in ('cikis', 'giris'))) > 0.005")),
             0.0);

    // The accounts and the cash book's collections and payments: every
    // collection and payment with all of its rows, or none.
    checkAccounts(c, at, true);
}

void TestCrashes::killedTillLosesNothing()
{
    const quint32 seed = quint32(qEnvironmentVariableIntValue("ROZEZO_CRASH_SEED")) ?: 1913u;
    qInfo("seed %u (ROZEZO_CRASH_SEED replays it)", seed);
    QRandomGenerator rng(seed);
    QTemporaryDir folder;
    folder.setAutoRemove(!keepForLooking());
    qInfo("tills' scripts and logs in %s", qPrintable(folder.path()));
    const int rounds = 50;
    int leftOpen = 0, entriesLeftOpen = 0, scans = 0, backOffice = 0, caught = 0;
    std::map<QString, double> received;
    for (int round = 1; round <= rounds; ++round) {
        ScriptWriter w(seed * 100 + quint32(round));
        for (int r = 0; r < 200; ++r) {
            w.receipt(w.bounded(5) == 0);
            w.backOffice(9); // after one receipt in three
        }
        TillProcess p;
        p.name = QStringLiteral("KASA-1");
        p.start(params_, folder.path(), w.lines);
        // Killed once it has opened, somewhere in its first receipts.
        QElapsedTimer opened;
        opened.start();
        while (!p.events().value(0).kind.startsWith(QStringLiteral("open")) && opened.elapsed() < 30000)
            QThread::msleep(5);
        QThread::msleep(10 + rng.bounded(400));
        const qint64 pid = p.process.processId();
        QVERIFY(attachmentsOf(params_, pid) > 0);
        ::kill(pid_t(pid), SIGKILL);
        QVERIFY(p.process.waitForFinished(10000));
        QVERIFY2(serverLetGoOf(params_, pid), qPrintable(QStringLiteral("round %1: the server kept the killed till's attachment").arg(round)));
        if (p.process.exitStatus() != QProcess::CrashExit) {
            QFile log(p.log);
            log.open(QIODevice::ReadOnly);
            QFAIL(qPrintable(QStringLiteral("round %1: the till ended before the kill (%2):\n%3")
                                 .arg(round).arg(p.process.exitCode()).arg(QString::fromUtf8(log.readAll().right(3000)))));
        }
        const QList<Event> events = p.events();
        QString last; // the back-office command the kill caught, if any
        for (const Event& e : events) {
            scans += e.kind == u"line" && e.fields.value(1).front().isDigit() && !e.fields.value(1).endsWith(QStringLiteral(" tl"));
            backOffice += e.kind == u"booked";
            if (e.kind == u"line")
                last = e.fields.value(1).section(u' ', 0, 0);
            else if (e.kind == u"booked")
                last.clear();
        }
        caught += last == u"receive" || last == u"collect" || last == u"pay";

        checkBooks(round, received, events);
        if (QTest::currentTestFailed())
            return;

        // Started again: the sales screen opens with what was left open, in
        // the mode it was entered in, and it is closed (in cash, or as the
        // stock entry it was) or cancelled; the fast-sale screen's too.
        fb::Connection c;
        c.attach(params_);
        const int mainOpen = fb::scalar(c, QStringLiteral("select count(*) from GECICI")).toInt();
        const int fastOpen = fb::scalar(c, QStringLiteral("select count(*) from GCR")).toInt();
        const bool entry = fb::scalar(c, QStringLiteral(
            "select count(*) from GECICI g join FISSATIR_KAYIT k on k.TABLO = 'GECICI' and k.GSC_IDN = g.GSC_IDN "
            "join GUNLUKSATIS j on j.KAY_IDN = k.KAY_IDN where j.KASIYER = 'giris'")).toInt() > 0;
        leftOpen += (mainOpen > 0) + (fastOpen > 0);
        entriesLeftOpen += entry;
        const bool cancel = round % 2 == 0;
        QStringList again;
        auto finish = [&](bool stockEntry) {
            if (cancel)
                again << QStringLiteral("yes") << QStringLiteral("type Y");
            else if (stockEntry)
                again << QStringLiteral("yes") << QStringLiteral("F9");
            else
                again << QStringLiteral("F8");
        };
        if (mainOpen)
            finish(entry);
        if (fastOpen) {
            again << QStringLiteral("F2");
            finish(false);
            again << QStringLiteral("F1");
        }
        c.detach();
        TillProcess restarted;
        restarted.name = QStringLiteral("KASA-1");
        restarted.start(params_, folder.path(), again, QStringLiteral("restart-%1").arg(round));
        QVERIFY2(restarted.finish(), qPrintable(QStringLiteral("round %1: the till did not start again").arg(round)));
        c.attach(params_);
        QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from GECICI")).toInt(), 0);
        QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from GCR")).toInt(), 0);
        c.detach();
        checkBooks(round, received, {});
        if (QTest::currentTestFailed())
            return;
    }
    qInfo("%d kills, %d receipts left open (%d of them stock entries) and then closed or cancelled, %d scans and "
          "%d back-office commands played before the kills, %d kills inside one",
          rounds, leftOpen, entriesLeftOpen, scans, backOffice, caught);
}

QTEST_GUILESS_MAIN(TestCrashes)
#include "tst_crashes.moc"
