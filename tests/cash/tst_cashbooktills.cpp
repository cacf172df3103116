// ctest-label: server
// The cash book on two tills sharing one database through the server, their
// entries interleaved: every entry moves the one latest KASA row in the
// database, so none is lost; an entry while the other till holds the cash
// book waits, then says so and keeps nothing; a day end on one till zeroes
// what both booked. "Kar" typed on both tills keeps both corrections; of two
// day ends on one date each till changes or deletes the row it chose, and a
// row the other till changed or deleted since it was listed is refused.

#include "CashRows.h"
#include "PrivateServer.h"
#include "books/OfflineReceipts.h"
#include "cash/CashBookDesk.h"
#include "cash/DaySalesDesk.h"
#include "core/Dataset.h"
#include "core/Clock.h"
#include "core/Numbers.h"
#include "core/Schema.h"
#include "core/fb/Statement.h"
#include "ui/ScriptedPrompter.h"

#include <QtTest>

using cash::CashBookDesk;

namespace {

struct Till {
    Till(const fb::ConnectParams& params, const QString& name)
    {
        conn.attach(params);
        session::LoggedInUser u;
        u.userName = name;
        u.rights = session::Rights({{QStringLiteral("ODEME"), QStringLiteral("True")}});
        desk = std::make_unique<CashBookDesk>(conn, u, prompter);
        desk->show();
    }
    bool collect(const QString& amount)
    {
        prompter.answerInput(amount);
        prompter.answerInput(QStringLiteral("VELİ"));
        return desk->collect();
    }
    bool pay(const QString& amount)
    {
        prompter.answerInput(amount);
        prompter.answerInput(QStringLiteral("TOPTANCI"));
        prompter.answerInput(QStringLiteral("mal"));
        return desk->pay();
    }
    fb::Connection conn;
    ui::ScriptedPrompter prompter;
    std::unique_ptr<CashBookDesk> desk;
};

} // namespace

class CashBookTillsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QString why;
        params_ = testsupport::sharedServerDatabase(QStringLiteral("cashbook"), &why);
        if (params_.path.isEmpty())
            QFAIL(qPrintable(why));
        core::Clock::set(QDateTime(QDate(2026, 3, 3), QTime(9, 0)));
        core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        fb::Connection c;
        c.create(params_);
        core::createSchema(c);
        books::CashBalances b;
        b.cash = 100;
        b.total = 100;
        testsupport::startCashBook(c, b);
    }
    void cleanup()
    {
        fb::Connection c;
        c.attach(params_);
        c.drop();
        core::Clock::reset();
    }

    void interleavedEntriesAllCount()
    {
        Till a(params_, QStringLiteral("KASA-1"));
        Till b(params_, QStringLiteral("KASA-2"));
        QVERIFY(a.collect(QStringLiteral("50")));
        QVERIFY(b.pay(QStringLiteral("20")));
        QCOMPARE(a.desk->totals().cash, 150.0); // A has not seen B's payment yet
        QVERIFY(a.collect(QStringLiteral("5")));
        QCOMPARE(a.desk->totals().cash, 135.0); // now it has
        QVERIFY(b.collect(QStringLiteral("10")));

        fb::Connection look;
        look.attach(params_);
        const books::CashBalances end = testsupport::cashNow(look);
        QCOMPARE((QList<double>{end.cash, end.total, end.collections, end.payments}),
                 (QList<double>{145, 145, 65, 20}));
        QCOMPARE(fb::scalar(look, QStringLiteral("select count(*) from KASASETAY")).toInt(), 4);
        QCOMPARE(fb::scalar(look, QStringLiteral("select count(*) from KASA")).toInt(), 1);

        // A day end on B zeroes what both booked; A's next entry starts from 0.
        b.prompter.answerQuestion(true);
        b.prompter.answerQuestion(false);
        b.prompter.answerInput(QString());
        QVERIFY(b.desk->dayEnd());
        QVERIFY(a.collect(QStringLiteral("7")));
        const books::CashBalances next = testsupport::cashNow(look);
        QCOMPARE((QList<double>{next.cash, next.total, next.collections}), (QList<double>{7, 7, 7}));
        QCOMPARE(fb::scalar(look, QStringLiteral("select NAKIT from GUNGUNSATIS")).toDouble(), 145.0);
        QVERIFY2(a.prompter.asked().size() == 6 && b.prompter.remainingAnswers() == 0,
                 qPrintable(a.prompter.texts().join(u'|')));
    }

    void heldCashBookIsWaitedForThenReported()
    {
        Till a(params_, QStringLiteral("KASA-1"));
        a.conn.setLockWait(300);
        Till b(params_, QStringLiteral("KASA-2"));
        {
            // B is closing a receipt: it holds the latest KASA row.
            fb::Unit holding(b.conn);
            books::CashBook(b.conn).latest();
            QVERIFY(!a.collect(QStringLiteral("50")));
            QCOMPARE(a.prompter.texts().last(), CashBookDesk::kLockMessage);
        } // rolled back
        fb::Connection look;
        look.attach(params_);
        QCOMPARE(fb::scalar(look, QStringLiteral("select count(*) from KASASETAY")).toInt(), 0);
        QCOMPARE(testsupport::cashNow(look).cash, 100.0);
        QVERIFY(a.collect(QStringLiteral("50")));
        QCOMPARE(testsupport::cashNow(look).cash, 150.0);
    }

    void profitTypedOnTwoTills()
    {
        Till a(params_, QStringLiteral("KASA-1"));
        Till b(params_, QStringLiteral("KASA-2"));
        QVERIFY(a.desk->setProfit(QStringLiteral("10")));  // 0 shown: +10
        QVERIFY(b.desk->setProfit(QStringLiteral("4")));   // 0 shown there too: +4
        fb::Connection look;
        look.attach(params_);
        QCOMPARE(testsupport::cashNow(look).profit, 14.0);
        QCOMPARE(b.desk->totals().profit, 14.0); // read back after its own write
        {
            fb::Unit holding(b.conn); // B closes a receipt: it holds the latest row
            books::CashBook(b.conn).latest();
            a.conn.setLockWait(300);
            QVERIFY(!a.desk->setProfit(QStringLiteral("1")));
            QCOMPARE(a.prompter.texts().last(), CashBookDesk::kLockMessage);
        }
        QCOMPARE(testsupport::cashNow(look).profit, 14.0);
        QCOMPARE(testsupport::cashNow(look).cash, 100.0);
    }

    void dayRowsOfOneDateOnTwoTills()
    {
        {
            fb::Connection c;
            c.attach(params_);
            for (double cash : {20.0, 30.0})
                books::DaySummaries(c).append({QDateTime(QDate(2026, 3, 3), QTime(0, 0)), {}, QStringLiteral("ALİ"),
                                               cash, 0, 0, cash});
        }
        Till a(params_, QStringLiteral("KASA-1"));
        Till b(params_, QStringLiteral("KASA-2"));
        cash::DaySalesDesk daysA(a.conn, a.prompter), daysB(b.conn, b.prompter);
        daysA.show();
        daysB.show();
        QCOMPARE(daysA.rows().size(), 2);
        QCOMPARE(daysB.rows().size(), 2);
        // A changes the first row, B (its list older) deletes the second: each touches its own.
        daysA.dataset()->first();
        QVERIFY(daysA.changeField(QStringLiteral("NAKIT"), QStringLiteral("21")));
        daysB.dataset()->moveTo(1);
        b.prompter.answerQuestion(true);
        QVERIFY(daysB.deleteRow());
        // B's list still shows the first row as it was: its change is refused, A's value stays.
        daysB.dataset()->first();
        QVERIFY(!daysB.changeField(QStringLiteral("NAKIT"), QStringLiteral("99")));
        QVERIFY(b.prompter.texts().last().startsWith(QStringLiteral("Kayıt okunduktan sonra")));
        QCOMPARE(daysB.rows().size(), 1);
        QCOMPARE(daysB.rows()[0].cash, 21.0); // read anew
        // A's list still holds the deleted row: deleting it again deletes nothing else.
        daysA.dataset()->moveTo(1);
        a.prompter.answerQuestion(true);
        QVERIFY(!daysA.deleteRow());
        fb::Connection look;
        look.attach(params_);
        QCOMPARE(fb::scalar(look, QStringLiteral("select count(*) from GUNGUNSATIS")).toInt(), 1);
        QCOMPARE(fb::scalar(look, QStringLiteral("select NAKIT from GUNGUNSATIS")).toDouble(), 21.0);
    }

    // The day end waits for the tills that sold without the server: one
    // still holding receipts, and one open and unheard of for a minute, are
    // named, nothing is asked or booked; once they reported, it goes on.
    void dayEndWaitsForTheTillsQueues()
    {
        Till a(params_, QStringLiteral("KASA-1"));
        Till b(params_, QStringLiteral("KASA-2"));
        QVERIFY(a.collect(QStringLiteral("50")));
        books::OfflineReceipts queues(b.conn);
        queues.report(QStringLiteral("KASA-3"), 0, true);
        core::Clock::set(core::Clock::now().addSecs(90));
        queues.report(QStringLiteral("KASA-2"), 3, true);
        QVERIFY(!b.desk->dayEnd());
        QCOMPARE(b.prompter.texts(),
                 QStringList{QStringLiteral("Gün sonu yapılamaz: KASA-2 kasasında sunucuya gönderilmemiş 3 fiş var. "
                                            "KASA-3 kasasından bir dakikadır haber alınamıyor; sunucuya gönderilmemiş "
                                            "fişleri olabilir. Kasaların fişleri sunucuya ulaşınca tekrar deneyin.")});
        fb::Connection look;
        look.attach(params_);
        QCOMPARE(fb::scalar(look, QStringLiteral("select count(*) from GUNGUNSATIS")).toInt(), qint64(0));

        queues.report(QStringLiteral("KASA-2"), 0, true);
        queues.report(QStringLiteral("KASA-3"), 0, false);
        b.prompter.answerQuestion(true);
        b.prompter.answerQuestion(false);
        b.prompter.answerInput(QString());
        QVERIFY(b.desk->dayEnd());
        QCOMPARE(fb::scalar(look, QStringLiteral("select NAKIT from GUNGUNSATIS")).toDouble(), 150.0);
    }

private:
    fb::ConnectParams params_;
};

QTEST_GUILESS_MAIN(CashBookTillsTest)
#include "tst_cashbooktills.moc"
