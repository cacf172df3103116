// ctest-label: server
// Two and then four till processes (rozezo-till) on one database of the test
// server, mixing every closing of the sales screen, the fast-sale screen,
// goods receipts, customer collections, supplier payments and (with four) a
// day end while the others sell. Afterwards the books must agree with what
// the tills' logs say they did: each product's stock with the journal and
// the receipts, each closed receipt with its one SATIS row and no number
// used twice in a day, the cash book's balances (today's and those the day
// end rolled into GUNGUNSATIS) with every closing, collection and payment,
// every account's balance with the sum of its movement rows, each
// collection and payment with its cash-detail row; and
// every lock conflict was retried and logged, none dropped or shown raw.

#include "Tills.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>

using namespace shop;
using namespace tills;

namespace {

struct Expected {
    double cash = 0, card = 0, accounts = 0, own = 0, returns = 0;
    double customer = 0, supplierPaid = 0, supplierBought = 0;
    std::map<QString, double> received;
};

struct Closed {
    QString till; // the cashier its SATIS row names; empty for a cancel on the fast-sale screen
    qint64 number;
    double total;
    qint64 ms;
};

} // namespace

class TestTills : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void tillsKeepTheBooks_data();
    void tillsKeepTheBooks();
    void heldRowsAreRetried();

private:
    fb::ConnectParams params_;
};

void TestTills::init()
{
    QString why;
    params_ = createServerShop(QStringLiteral("tills"), &why);
    if (params_.path.isEmpty())
        QFAIL(qPrintable(why));
    prepare(params_);
}

void TestTills::cleanup()
{
    if (!keepForLooking())
        dropServerShop(params_);
}

void TestTills::tillsKeepTheBooks_data()
{
    QTest::addColumn<int>("tills");
    QTest::addColumn<int>("receipts");
    QTest::addColumn<bool>("dayEnd");
    QTest::newRow("two tills") << 2 << 60 << false;
    QTest::newRow("four tills, a day end") << 4 << 50 << true;
}

void TestTills::tillsKeepTheBooks()
{
    QFETCH(int, tills);
    QFETCH(int, receipts);
    QFETCH(bool, dayEnd);
    const quint32 seed = quint32(qEnvironmentVariableIntValue("ROZEZO_TILLS_SEED")) ?: 4242u;
    qInfo("seed %u (ROZEZO_TILLS_SEED replays it)", seed);

    QTemporaryDir folder;
    folder.setAutoRemove(!keepForLooking());
    qInfo("tills' scripts and logs in %s", qPrintable(folder.path()));
    std::vector<std::unique_ptr<TillProcess>> procs;
    std::vector<ScriptWriter> writers;
    for (int t = 0; t < tills; ++t) {
        ScriptWriter w(seed + quint32(t));
        for (int r = 0; r < receipts; ++r) {
            w.receipt(w.bounded(6) == 0);
            w.backOffice(20);
            if (dayEnd && t == 0 && r == receipts / 2)
                w.add(QStringLiteral("dayend"));
        }
        writers.push_back(std::move(w));
    }
    for (int t = 0; t < tills; ++t) {
        auto p = std::make_unique<TillProcess>();
        p->name = QStringLiteral("KASA-%1").arg(t + 1);
        p->start(params_, folder.path(), writers[size_t(t)].lines);
        procs.push_back(std::move(p));
    }

    Expected ex;
    QList<Closed> closed;
    qint64 dayEndStart = 0, dayEndDone = 0;
    int locks = 0, dayEnds = 0, scans = 0;
    for (int t = 0; t < tills; ++t) {
        TillProcess& p = *procs[size_t(t)];
        const bool ok = p.finish();
        const QList<Event> events = p.events();
        QVERIFY2(ok, qPrintable(QStringLiteral("%1 failed, log %2").arg(p.name, p.log)));
        QString lastLine;
        for (int i = 0; i < events.size(); ++i) {
            const Event& e = events[i];
            if (e.kind == u"line") {
                lastLine = e.fields.value(1);
                scans += lastLine.front().isDigit() && !lastLine.endsWith(QStringLiteral(" tl"));
                if (lastLine == u"dayend")
                    dayEndStart = e.ms;
            } else if (e.kind == u"lock") {
                ++locks;
                // Retried, never dropped: the next event of the till is its retry.
                QCOMPARE(events.value(i + 1).kind, QStringLiteral("retry"));
            } else if (e.kind == u"msg") {
                const QString& text = e.fields.value(0);
                // A lock conflict is told in Turkish; the engine's own English never reaches the cashier.
                QVERIFY2(!text.contains(QStringLiteral("conflict")) && !text.contains(QStringLiteral("deadlock")),
                         qPrintable(p.name + QStringLiteral(": ") + text));
                const bool known = text.contains(QStringLiteral("başka bir kasada"))
                    || text.endsWith(QStringLiteral("adlı müşteri seçildi"))
                    || text.endsWith(QStringLiteral("adlı firma seçildi"))
                    || text.startsWith(QStringLiteral("Para Ustu ")); // the change for a banknote
                QVERIFY2(known, qPrintable(p.name + QStringLiteral(" was told: ") + text));
            } else if (e.kind == u"unanswered") {
                // Only the slip and report questions after a back-office command go unanswered (No).
                QVERIFY2(lastLine.startsWith(QStringLiteral("collect")) || lastLine.startsWith(QStringLiteral("pay"))
                             || lastLine == u"dayend",
                         qPrintable(p.name + QStringLiteral(": unanswered ") + e.fields.value(0) + QStringLiteral(" at ") + lastLine));
            } else if (e.kind == u"closed" || e.kind == u"cancelled") {
                const qint64 no = e.fields.value(1).toLongLong();
                const double total = e.fields.value(2).toDouble();
                const int line = e.fields.value(3).toInt();
                const QString cmd = e.fields.value(4);
                const bool fastCancel = e.kind == u"cancelled" && e.fields.value(0) == u"fast";
                closed << Closed{fastCancel ? QString() : p.name, no, total, e.ms};
                if (e.kind == u"cancelled")
                    continue;
                if (cmd == u"F8" || cmd.endsWith(QStringLiteral(" tl"))) {
                    ex.cash += total;
                } else if (cmd == u"F7") {
                    ex.card += total;
                } else if (cmd == u"F11") {
                    const auto split = writers[size_t(t)].mixed.at(line);
                    QCOMPARE(kurus(split.first + split.second), kurus(total));
                    ex.cash += split.first;
                    ex.card += split.second;
                } else if (cmd == u"pick") {
                    switch (writers[size_t(t)].picks.at(line)) {
                    case 6: // on account
                        ex.accounts += total;
                        ex.customer += total;
                        break;
                    case 3: // the customer's return, onto its account
                        ex.customer -= total;
                        break;
                    default: // bought from the supplier on credit
                        ex.supplierBought += total;
                    }
                } else if (cmd == u"F9") { // stock entry: no money moves
                } else if (cmd == u"F4") {
                    ex.cash -= total;
                    ex.returns += total;
                } else if (cmd == u"F5") {
                    ex.own += total;
                } else {
                    QFAIL(qPrintable(QStringLiteral("closed by %1?").arg(cmd)));
                }
            } else if (e.kind == u"booked") {
                const QStringList w = e.fields.value(1).split(u' ');
                if (w[0] == u"receive") {
                    ex.received[w[1]] += w[2].toDouble();
                } else if (w[0] == u"collect") {
                    const double c = core::Numbers::instance().read(w[2]), k = core::Numbers::instance().read(w[3]);
                    ex.cash += c;
                    ex.card += k;
                    ex.customer -= c + k;
                } else if (w[0] == u"pay") {
                    const double c = core::Numbers::instance().read(w[2]);
                    ex.cash -= c;
                    ex.supplierPaid += c;
                } else if (w[0] == u"dayend") {
                    ++dayEnds;
                    dayEndDone = e.ms;
                }
            }
        }
    }
    QCOMPARE(dayEnds, dayEnd ? 1 : 0);

    fb::Connection c;
    c.attach(params_);
    auto number = [&](const QString& sql, std::initializer_list<std::pair<QString, fb::Value>> b = {}) {
        return fb::scalar(c, sql, b).toDouble();
    };
    // Nothing is left open, on either screen of any till.
    QCOMPARE(number(QStringLiteral("select count(*) from GECICI")), 0.0);
    QCOMPARE(number(QStringLiteral("select count(*) from GCR")), 0.0);

    // Each product: its start, less what the journal sold, plus twice what a
    // return or a customer's return booked back (its sale took it once), plus
    // the stock entries and purchases and the goods received.
    for (const Item& it : kItems + QList<Item>{{kMince, 0}}) {
        const double stock = number(QStringLiteral("select STOK_MEVCUTU from STOK where STOK_BARKOD = :b"),
                                    {{QStringLiteral("b"), it.barcode}});
        QCOMPARE(stock, kStartStock + journaledStock(c, it.barcode) + ex.received[it.barcode]);
    }
    // No journal row of a kind these scripts never write.
    QCOMPARE(number(QStringLiteral("select count(*) from GUNLUKSATIS where KASIYER not in ('cikis', ' Giris', ' M.İade', 'giris')")), 0.0);

    // Every receipt a till closed or cancelled: a SATIS row of its number, its
    // cashier and its total. A number can come twice to one till, before and
    // after the day end started the numbers again: then as many rows as
    // receipts, with the same totals.
    QMap<QPair<QString, qint64>, QList<qint64>> logged;
    for (const Closed& r : closed)
        logged[{r.till, r.number}] << kurus(r.total);
    for (auto it = logged.begin(); it != logged.end(); ++it) {
        const auto rows = selectRows(c, QStringLiteral("select TUTAR from SATIS where FIS_NO = %1 and coalesce(KASIYER, '') = '%2'")
                                            .arg(it.key().second).arg(it.key().first));
        QList<qint64> stored;
        for (const auto& row : rows)
            stored << kurus(row.value(QStringLiteral("TUTAR")).toDouble());
        QList<qint64> expected = it.value();
        std::sort(stored.begin(), stored.end());
        std::sort(expected.begin(), expected.end());
        QVERIFY2(stored == expected, qPrintable(QStringLiteral("%1 receipt %2: %3 SATIS rows for %4 receipts")
                                                   .arg(it.key().first).arg(it.key().second)
                                                   .arg(rows.size()).arg(expected.size())));
    }
    QCOMPARE(number(QStringLiteral("select count(*) from SATIS")), double(closed.size()));
    // No number twice in one day: the day end starts the numbers again, so
    // receipts closed before it and after it are looked at apart (those
    // closed while it ran belong to neither side for certain).
    auto unique = [&](auto&& inDay) {
        QMap<qint64, QString> seen;
        for (const Closed& r : closed) {
            if (!inDay(r))
                continue;
            QVERIFY2(!seen.contains(r.number),
                     qPrintable(QStringLiteral("number %1 by %2 and %3").arg(r.number).arg(seen.value(r.number), r.till)));
            seen.insert(r.number, r.till);
        }
    };
    if (dayEnd) {
        unique([&](const Closed& r) { return r.ms < dayEndStart; });
        unique([&](const Closed& r) { return r.ms > dayEndDone; });
    } else {
        unique([](const Closed&) { return true; });
    }

    // The cash book: today's balances plus what the day end rolled over
    // equal every movement the tills made.
    const QList<std::tuple<QString, QString, double>> balances = {
        {QStringLiteral("BAKIYE"), QStringLiteral("NAKIT"), ex.cash},
        {QStringLiteral("KBAKIYE"), QStringLiteral("KREDIKARTI"), ex.card},
        {QStringLiteral("CBAKIYE"), QStringLiteral("CARI"), ex.accounts},
        {QStringLiteral("EBAKIYE"), QStringLiteral("EVEGIDEN"), ex.own},
        {QStringLiteral("IBAKIYE"), QStringLiteral("IADE"), ex.returns}};
    for (const auto& [now, rolled, expected] : balances) {
        const double today = number(QStringLiteral("select first 1 coalesce(%1, 0) from KASA order by KASID desc").arg(now));
        const double before = number(QStringLiteral("select coalesce(sum(%1), 0) from GUNGUNSATIS").arg(rolled));
        QVERIFY2(kurus(today + before) == kurus(expected),
                 qPrintable(QStringLiteral("%1: %2 + %3 booked, %4 moved").arg(now).arg(today).arg(before).arg(expected)));
    }
    QCOMPARE(number(QStringLiteral("select count(*) from GUNGUNSATIS")), dayEnd ? 1.0 : 0.0);

    // The accounts: the customer's balance is its sales on account less its
    // collections, the supplier's its start less the payments.
    QCOMPARE(kurus(number(QStringLiteral("select BAKIYE from CARILER where MUSNO = 1"))), kurus(ex.customer));
    QCOMPARE(kurus(number(QStringLiteral("select BAKIYE from FIRMA where FIRMAID = 1"))),
             kurus(kSupplierStart + ex.supplierBought - ex.supplierPaid));
    // And each account against its movement rows, the collections and
    // payments against the cash detail and (no day end between) the cash book's totals.
    checkAccounts(c, {}, !dayEnd);
    if (QTest::currentTestFailed())
        return;

    qInfo("%d tills, %d scans, %d receipts, %d lock conflicts retried", tills, scans, int(closed.size()), locks);
}

// Another till holds the soda's stock row past the lock wait, then the cash
// book: the till is told in Turkish each time, plays the command again, and
// in the end books the line and the closing once.
void TestTills::heldRowsAreRetried()
{
    QTemporaryDir folder;
    TillProcess till;
    till.name = QStringLiteral("KASA-1");
    fb::Connection other;
    other.attach(params_);
    auto waitFor = [&](int locks) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000) {
            const QList<Event> events = till.events();
            if (std::count_if(events.begin(), events.end(), [](const Event& e) { return e.kind == u"lock"; }) >= locks)
                return true;
            QThread::msleep(20);
        }
        return false;
    };
    {
        fb::Unit holding(other);
        fb::exec(other, QStringLiteral("update STOK set STOK_MEVCUTU = STOK_MEVCUTU - 1 where STOK_BARKOD = :b"),
                 {{QStringLiteral("b"), kSoda}});
        till.start(params_, folder.path(), {kSoda, QStringLiteral("sleep 4000"), QStringLiteral("F8")});
        QVERIFY(waitFor(1));
    } // rolled back: the scan goes through on a later try
    {
        fb::Unit holding(other);
        fb::Statement lock(other, QStringLiteral("select KASID from KASA where KASID = (select max(KASID) from KASA) with lock"));
        lock.open();
        QVERIFY(lock.next());
        QVERIFY(waitFor(2));
        lock.close();
    }
    QVERIFY(till.finish());

    const QList<Event> events = till.events();
    QStringList seen;
    for (const Event& e : events)
        if (e.kind == u"lock" || e.kind == u"msg" || e.kind == u"closed")
            seen << e.kind + u' ' + (e.kind == u"lock" ? e.fields.value(1) : e.fields.value(0));
    seen.removeDuplicates();
    QCOMPARE(seen, (QStringList{QStringLiteral("msg ") + fb::Connection::kBusy, QStringLiteral("lock ") + kSoda,
                                QStringLiteral("msg ") + checkout::Closing::kLockMessage, QStringLiteral("lock F8"),
                                QStringLiteral("closed main")}));
    for (int i = 0; i < events.size(); ++i)
        if (events[i].kind == u"lock")
            QCOMPARE(events.value(i + 1).kind, QStringLiteral("retry"));
    QCOMPARE(fb::scalar(other, QStringLiteral("select STOK_MEVCUTU from STOK where STOK_BARKOD = :b"), {{QStringLiteral("b"), kSoda}})
                 .toDouble(), kStartStock - 1);
    QCOMPARE(fb::scalar(other, QStringLiteral("select count(*) from GUNLUKSATIS")).toInt(), 1);
    QCOMPARE(fb::scalar(other, QStringLiteral("select count(*) from SATIS")).toInt(), 1);
    QCOMPARE(fb::scalar(other, QStringLiteral("select count(*) from KASA where ISLEMSEK = 'Pesinsatis'")).toInt(), 1);
    QCOMPARE(fb::scalar(other, QStringLiteral("select count(*) from GECICI")).toInt(), 0);
}

QTEST_GUILESS_MAIN(TestTills)
#include "tst_tills.moc"
