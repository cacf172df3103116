// ctest-label: db
// "Kasa İşlemleri": the latest KASA row's totals, the movements of a day or
// a range, the three cash entries moving the totals in the database, deleting
// the movements behind the supervisor password, "Kar" corrected in the
// database, and the day end (the summary row from the totals, the totals
// zeroed, numbering from 1, the opening cash; refused while a receipt is
// open; nothing of it kept when the database fails half way; what it shows
// on the progress, with no "İptal", and a second day end refused meanwhile).

#include "CashRows.h"
#include "Journals.h"
#include "cash/CashBookDesk.h"
#include "core/Dataset.h"
#include "core/Numbers.h"
#include "ui/RecordedProgress.h"
#include "ui/ScriptedPrompter.h"

#include <QtTest>

using cash::CashBookDesk;
using testsupport::Journals;

namespace {

// The only thing that varies is the ODEME right. The name AYŞE matters too: the desk writes it as
// KASIYER on movements and on the day's summary row, and tests compare it there.
session::LoggedInUser user(bool payments = true)
{
    session::LoggedInUser u;
    u.userName = QStringLiteral("AYŞE");
    // The right is stored as text and its letter case varies on purpose: "true" here and "True" in
    // the two-till test must both allow a payment, while "False" must not.
    u.rights = session::Rights({{QStringLiteral("ODEME"), payments ? QStringLiteral("true") : QStringLiteral("False")}});
    return u;
}

// A cash book with one known starting row. All eight figures differ, so a total written to or read
// from the wrong column shows up in a comparison instead of passing by chance.
struct Book : Journals {
    Book()
    {
        books::CashBalances b;
        b.cash = 100;
        // The total is the sum of the three ways of paying: 100 cash + 30 card + 10 on account =
        // 140. The day end tests rely on this sum.
        b.total = 140;
        b.card = 30;
        b.accounts = 10;
        b.collections = 5;
        b.payments = 2;
        b.dayStart = 20;
        b.profit = 12;
        testsupport::startCashBook(conn(), b);
    }
    // Adds a movement row without touching the KASA totals, so a test can fill the list for
    // several days and still expect 100 in cash.
    void move(const char* when, double amount)
    {
        books::CashBook(conn()).appendMove(
            {testsupport::at(when), amount, QStringLiteral("giris"), QStringLiteral("tahsilat"), QStringLiteral("ALİ"), {}});
    }
};

struct Printouts : cash::CashBookPrintouts {
    QList<books::CashBalances> zReports;
    void zReport(const cash::DayReport& d) override { zReports << d.totals; }
    void statement(const CashBookDesk&) override {}
    void detail(const CashBookDesk&) override {}
};

// Turns the listed movements into one text per row, so a whole row is compared at once and a
// failure prints it readably. The day is cut to dd.MM.
QStringList moves(const CashBookDesk& desk)
{
    QStringList out;
    core::Dataset* ds = desk.dataset();
    // Fetch everything first: the loop runs to rowCount(), which should cover the whole list and
    // not just the rows read so far.
    ds->fetchAll();
    for (int i = 0; i < ds->rowCount(); ++i) {
        // Columns are found by name, so the texts keep their order whatever order the desk's query
        // selects them in.
        auto v = [&](const char* f) { return ds->value(i, ds->columnIndex(QLatin1String(f))); };
        out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                   .arg(v("TARIH").toDateTime().toString(QStringLiteral("dd.MM")), v("ISLEMSEK").toString(),
                        v("ISLEMTUR").toString(), v("TUTAR").toString(), v("MUSADI").toString(),
                        v("KASIYER").toString());
    }
    return out;
}

} // namespace

class CashBookTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        testsupport::prepareEmbeddedEngine();
        // The Turkish locale makes the comma the decimal mark, so "12,5" typed at the prompt is
        // booked as 12.5 and "12,00" is recognised as 12.
        core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    }

    // Each row starts from Book's figures (100, 140, 5, 2, 20). The answers stand in the order the
    // desk asks for them: the amount, then the name, then for a payment its kind.
    void entries_data()
    {
        QTest::addColumn<int>("command"); // 0 collection, 1 payment, 2 cash put in
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QList<double>>("after"); // BAKIYE, TOPLAM, TAHTOP, ODTOP, GUNBASI
        QTest::addColumn<QString>("listed");
        QTest::newRow("collection") << 0 << QStringList{"50", "VELİ"} << QList<double>{150, 190, 55, 2, 20}
                                    << "03.03|giris|tahsilat|50|VELİ|AYŞE";
        // A payment lowers cash and total by 12.5 (100 to 87.5, 140 to 127.5) and raises the
        // payments total from 2 to 14.5. The collections stay at 5.
        QTest::newRow("payment") << 1 << QStringList{"12,5", "ELEKTRİK", "fatura"}
                                 << QList<double>{87.5, 127.5, 5, 14.5, 20} << "03.03|cıkıs|fatura|12.5|ELEKTRİK|AYŞE";
        // The sign typed is kept, not dropped: paying -20 adds 20 to cash and total and takes the
        // payments total from 2 to -18, which is how a wrong payment is taken back.
        QTest::newRow("payment typed negative") << 1 << QStringList{"-20", "X", "düzeltme"}
                                                << QList<double>{120, 160, 5, -18, 20}
                                                << "03.03|cıkıs|düzeltme|-20|X|AYŞE";
        // Cash put in counts as a collection and as opening cash as well: 5 becomes 35 and 20
        // becomes 50. It asks for the amount only, so the name in the listed row is empty.
        QTest::newRow("cash put in") << 2 << QStringList{"30"} << QList<double>{130, 170, 35, 2, 50}
                                     << "03.03|giris|Nakit Koyulan|30||AYŞE";
    }
    void entries()
    {
        QFETCH(int, command);
        QFETCH(QStringList, answers);
        QFETCH(QList<double>, after);
        QFETCH(QString, listed);
        Book j;
        ui::ScriptedPrompter prompter;
        CashBookDesk desk(j.conn(), user(), prompter);
        desk.show();
        // The answers must be queued before the command runs, because the desk asks its questions
        // inside the call.
        for (const QString& a : answers)
            prompter.answerInput(a);
        const bool done = command == 0 ? desk.collect() : command == 1 ? desk.pay() : desk.putIn();
        QVERIFY(done);
        const books::CashBalances b = testsupport::cashNow(j.conn());
        QCOMPARE((QList<double>{b.cash, b.total, b.collections, b.payments, b.dayStart}), after);
        // The desk's own totals must follow the entry too, not just the row in the database.
        QCOMPARE(desk.totals().cash, after[0]);
        QCOMPARE(moves(desk), QStringList{listed});
        QCOMPARE(j.count(QStringLiteral("KASA")), 1); // changed in place
        // An answer left over would mean the desk asked fewer questions than the entry needs.
        QCOMPARE(prompter.remainingAnswers(), 0);
    }

    // A new database whose cash book has no row yet: the money of an entry
    // is booked on a first row, not on none.
    void entriesOnAnEmptyCashBook()
    {
        Journals j;
        // Removes the KASA row so that the first entry finds none to change.
        j.conn().work([&] { fb::exec(j.conn(), QStringLiteral("delete from KASA")); });
        ui::ScriptedPrompter prompter;
        CashBookDesk desk(j.conn(), user(), prompter);
        desk.show();
        prompter.answerInput(QStringLiteral("50"));
        prompter.answerInput(QStringLiteral("VELİ"));
        QVERIFY(desk.collect());
        prompter.answerInput(QStringLiteral("20"));
        prompter.answerInput(QStringLiteral("ELEKTRİK"));
        prompter.answerInput(QStringLiteral("fatura"));
        QVERIFY(desk.pay());
        // The collection creates the row and the payment after it must change that same row, not
        // add a second.
        QCOMPARE(j.count(QStringLiteral("KASA")), 1);
        const books::CashBalances b = testsupport::cashNow(j.conn());
        // Starting from nothing, 50 in and 20 out leave 30 in cash and total, while collections
        // and payments keep their gross 50 and 20.
        QCOMPARE((QList<double>{b.cash, b.total, b.collections, b.payments}), (QList<double>{30, 30, 50, 20}));
        QCOMPARE(prompter.remainingAnswers(), 0);
    }

    // An empty answer, a zero and a text that is no number all count as no amount. None of them
    // may be booked as an entry of 0.
    void noAmountNoEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("zero") << "0";
        QTest::newRow("no number") << "elli";
    }
    void noAmountNoEntry()
    {
        QFETCH(QString, typed);
        Book j;
        ui::ScriptedPrompter prompter;
        CashBookDesk desk(j.conn(), user(), prompter);
        desk.show();
        QSignalSpy focus(&desk, &CashBookDesk::byDateFocusRequested);
        // All three commands run on one desk, so the counts below are sums over the three.
        for (int command = 0; command < 3; ++command) {
            prompter.answerInput(typed);
            QVERIFY(!(command == 0 ? desk.collect() : command == 1 ? desk.pay() : desk.putIn()));
        }
        // Only one of the three commands hands the focus back to the "by date" control, hence one
        // signal and not three.
        QCOMPARE(focus.count(), 1);
        QCOMPARE(prompter.asked().size(), 3); // the amount only
        QCOMPARE(j.count(QStringLiteral("KASASETAY")), 0);
        QCOMPARE(testsupport::cashNow(j.conn()).cash, 100.0);
    }

    // "Kasa İşlemleri" opened twice: two carry-forward rows, "Toplam" equal to
    // "Nakit" after each; the day end still records and prints the day's
    // sales, cash + card + on account, not the TOPLAM the openings cut back
    // to the cash.
    void openingsThenDayEnd()
    {
        Book j;
        ui::ScriptedPrompter prompter;
        CashBookDesk desk(j.conn(), user(), prompter);
        for (int opening = 1; opening <= 2; ++opening) {
            // Each opening adds a KASA row instead of changing the latest one, which is why the
            // count of such rows below equals the number of openings.
            j.conn().work([&] { books::CashBook(j.conn()).carryForward(41); });
            desk.show();
            // Carrying forward cuts the total from 140 to the 100 in cash. The day's 30 by card
            // and 10 on account are then no longer in it.
            QCOMPARE(desk.totals().total, desk.totals().cash);
            QCOMPARE(desk.totals().cash, 100.0);
            QCOMPARE(fb::scalar(j.conn(), QStringLiteral("select count(*) from KASA where ISLEMTUR = 'anamenu' "
                                                         "and ISLEMSEK = 'anamenu'")).toInt(),
                     opening);
        }
        Printouts printouts;
        desk.setPrintouts(&printouts);
        // The answers in the order the day end asks: go ahead, print the Z report, and an empty
        // opening cash, which books none.
        prompter.answerQuestion(true);
        prompter.answerQuestion(true);
        prompter.answerInput(QString());
        QVERIFY(desk.dayEnd());
        // The day's sales are added up again as 100 + 30 + 10. Taking the latest row's total would
        // give 100 here.
        QCOMPARE(fb::scalar(j.conn(), QStringLiteral("select TUTAR from GUNGUNSATIS")).toDouble(), 140.0);
        QCOMPARE(printouts.zReports.size(), 1);
        QCOMPARE(printouts.zReports[0].total, 140.0); // the Z report says what the day's row says
        QCOMPARE(fb::scalar(j.conn(), QStringLiteral("select NAKIT from GUNGUNSATIS")).toDouble(), 100.0);
    }

    // "Kar" typed: the latest row's KAR moves by the difference to the figure
    // shown, so profit another till booked meanwhile stays.
    void profitTyped()
    {
        Book j;
        ui::ScriptedPrompter prompter;
        CashBookDesk desk(j.conn(), user(), prompter);
        desk.show();
        QVERIFY(!desk.setProfit(QStringLiteral("12,00"))); // as shown: nothing written
        // The change written is the typed figure less the one shown: 15.5 - 12 = +3.5.
        QVERIFY(desk.setProfit(QStringLiteral("15,5")));
        QCOMPARE(testsupport::cashNow(j.conn()).profit, 15.5);
        QCOMPARE(desk.totals().profit, 15.5);
        // Another till closes a receipt with a profit of 2 while this one still shows 15,50.
        j.conn().work([&] { books::CashBook(j.conn()).adjust({0, 0, 0, 0, 2}); });
        // The desk still shows 15.5, so typing 20 writes +4.5. The database already holds 17.5
        // with the other till's 2, which makes 22 and not 20.
        QVERIFY(desk.setProfit(QStringLiteral("20")));
        QCOMPARE(testsupport::cashNow(j.conn()).profit, 22.0);
        const books::CashBalances b = testsupport::cashNow(j.conn());
        // A profit correction moves no money: the other totals stay, and no movement row or new
        // KASA row is written.
        QCOMPARE((QList<double>{b.cash, b.total, b.collections}), (QList<double>{100, 140, 5}));
        QCOMPARE(j.count(QStringLiteral("KASA")), 1);
        QCOMPARE(j.count(QStringLiteral("KASASETAY")), 0);
        QVERIFY(prompter.asked().isEmpty());
    }

    void paymentNeedsItsRight()
    {
        Book j;
        ui::ScriptedPrompter prompter;
        CashBookDesk desk(j.conn(), user(false), prompter);
        QVERIFY(!desk.canPay());
        // The command itself must refuse, not just canPay(), and it does so before the first
        // question is asked.
        QVERIFY(!desk.pay());
        QVERIFY(prompter.asked().isEmpty());
    }

    // The movements all stand at midnight, the edge between two days, so a period that takes in
    // the following midnight or leaves out its own first one gives a wrong count.
    void listsWholeDays()
    {
        Book j;
        j.move("28.02.2026 00:00", 1);
        j.move("01.03.2026 00:00", 2);
        j.move("02.03.2026 00:00", 3);
        j.move("03.03.2026 00:00", 4);
        j.move("04.03.2026 00:00", 5);
        ui::ScriptedPrompter prompter;
        CashBookDesk desk(j.conn(), user(), prompter);
        desk.show();
        QCOMPARE(desk.mode(), QStringLiteral("Tarihe Göre"));
        // show() lists the current day alone, here the one movement of 3 March.
        QCOMPARE(desk.dataset()->rowCount(), 1);
        // The totals come from the KASA row, not from adding up the listed movements.
        QCOMPARE(desk.totals().cash, 100.0);
        // Only the start is set. The end stays on 3 March, so the range takes in 1, 2 and 3 March,
        // both ends included: three rows.
        desk.setStartDate(QDate(2026, 3, 1));
        desk.betweenDates();
        QCOMPARE(desk.mode(), QStringLiteral("İki Tarih Arası"));
        QCOMPARE(moves(desk).size(), 3);
        // The list opens on its last row, index 2 of three.
        QCOMPARE(desk.dataset()->position(), 2);
    }

    void deleteMovesBehindThePassword()
    {
        Book j;
        j.move("01.03.2026 00:00", 2);
        j.move("03.03.2026 00:00", 4);
        ui::ScriptedPrompter prompter;
        CashBookDesk desk(j.conn(), user(), prompter);
        desk.show();
        // The "by date" list goes by the end date. No movement falls on 2 March, so the list is
        // empty.
        desk.setEndDate(QDate(2026, 3, 2));
        desk.byDate();
        prompter.answerInput(QStringLiteral("Patron"));
        // The password is asked for and used up even though nothing is listed. Were this answer
        // still queued, the next attempt would take it and succeed.
        QVERIFY(!desk.deleteMoves()); // nothing listed: nothing deleted
        QCOMPARE(j.count(QStringLiteral("KASASETAY")), 2);
        desk.setEndDate(QDate(2026, 3, 3));
        desk.byDate();
        prompter.answerInput(QStringLiteral("patron"));
        // The password is compared with its letter case: the same word with a small first letter
        // is refused.
        QVERIFY(!desk.deleteMoves());
        QCOMPARE(prompter.texts().last(), QStringLiteral("yetkili degilsiniz"));
        prompter.answerInput(QStringLiteral("Patron"));
        QVERIFY(desk.deleteMoves());
        // The deletion is not limited to the listed day: the movement of 1 March goes along with
        // the listed one of 3 March.
        QCOMPARE(j.count(QStringLiteral("KASASETAY")), 0);
    }

    // The day end says what it does before its unit and after it, and while
    // the Z report's day is read; none of it may be stopped. A day end
    // started meanwhile (the sales screen's command) neither asks nor runs.
    void dayEndProgress()
    {
        Book j;
        fb::exec(j.conn(), QStringLiteral("insert into FIS (TARIH, FISNO) values (:t, 41)"),
                 {{QStringLiteral("t"), testsupport::at("03.03.2026 08:00")}});
        ui::ScriptedPrompter prompter;
        ui::RecordedProgress progress;
        Printouts printouts;
        CashBookDesk desk(j.conn(), user(), prompter);
        desk.setPrintouts(&printouts);
        desk.setProgress(progress);
        desk.show();
        progress.cancelAtUpdate(1); // asked at once: the day end goes on all the same
        bool second = true;
        progress.duringAction([&] { second = desk.dayEnd(); });
        prompter.answerQuestion(true);
        prompter.answerQuestion(true);
        prompter.answerInput(QStringLiteral("25"));
        QVERIFY(desk.dayEnd());
        QVERIFY(!second);
        QCOMPARE(progress.refused(), 0); // refused before it asked anything
        QCOMPARE(prompter.texts(), (QStringList{QStringLiteral(" Gun Sonu Onaylama"), QStringLiteral("bilgi fişi basılsınmı"),
                                               QStringLiteral("Kasaya Nakit Koyulan Miktar")}));
        QCOMPARE(progress.texts(), (QStringList{QStringLiteral("Gün sonu yapılıyor: günün toplamları yazılıyor"),
                                                QStringLiteral("Gün sonu yapılıyor: kasa yeniden okunuyor"),
                                                QStringLiteral("Gün sonu raporu hazırlanıyor")}));
        QCOMPARE(progress.values(QStringLiteral("Gün sonu yapılıyor: günün toplamları yazılıyor")), QList<int>{0});
        QCOMPARE(progress.values(QStringLiteral("Gün sonu yapılıyor: kasa yeniden okunuyor")), QList<int>{1});
        QCOMPARE(progress.count(ui::RecordedProgress::Report::Begin), 2);
        QCOMPARE(progress.count(ui::RecordedProgress::Report::End), 2);
        for (const ui::RecordedProgress::Report& r : progress.reports())
            QCOMPARE(r.cancel, ui::Cancel::No);
        QCOMPARE(j.count(QStringLiteral("GUNGUNSATIS")), qint64(1));
        QCOMPARE(printouts.zReports.size(), 1);
    }

    void dayEndRefused()
    {
        Book j;
        fb::exec(j.conn(), QStringLiteral("insert into FIS (TARIH, FISNO) values (:t, 41)"),
                 {{QStringLiteral("t"), testsupport::at("03.03.2026 08:00")}});
        ui::ScriptedPrompter prompter;
        CashBookDesk desk(j.conn(), user(), prompter);
        desk.show();
        QSignalSpy closing(&desk, &CashBookDesk::closeRequested);
        prompter.answerQuestion(false);
        QVERIFY(!desk.dayEnd());
        // Answering no still asks for the screen to be closed, though the day end itself returns
        // false and changes nothing.
        QCOMPARE(closing.count(), 1);
        QCOMPARE(prompter.asked()[0].title, QStringLiteral("Gun bası yabılsınmı"));
        QCOMPARE(testsupport::cashNow(j.conn()).total, 140.0);
        QCOMPARE(fb::scalar(j.conn(), QStringLiteral("select FISNO from FIS")).toInt(), 41);
        QCOMPARE(j.count(QStringLiteral("GUNGUNSATIS")), 0);
    }

    // A sales screen of the till holds a receipt: the gate says so, nothing is asked or changed.
    void dayEndRefusedWhileAReceiptIsOpen()
    {
        Book j;
        ui::ScriptedPrompter prompter;
        CashBookDesk desk(j.conn(), user(), prompter);
        int asked = 0;
        // Closed on the first call and open from the second on, as if the receipt were finished
        // between the two attempts.
        desk.setDayEndGate([&] { return ++asked > 1; });
        desk.show();
        QVERIFY(!desk.dayEnd());
        // The gate is asked once per attempt, and before any question to the user.
        QCOMPARE(asked, 1);
        QVERIFY(prompter.asked().isEmpty());
        QCOMPARE(j.count(QStringLiteral("GUNGUNSATIS")), 0);
        QCOMPARE(testsupport::cashNow(j.conn()).total, 140.0);
        prompter.answerQuestion(true); // the receipt closed: the day end goes ahead
        prompter.answerQuestion(false);
        prompter.answerInput(QString());
        QVERIFY(desk.dayEnd());
        QCOMPARE(j.count(QStringLiteral("GUNGUNSATIS")), 1);
    }

    // The database refuses the day's summary row, the last write of the day
    // end: the numbering restarted and the zeroed totals go back with it.
    void failedDayEndLeavesTheDayOpen()
    {
        Book j;
        fb::exec(j.conn(), QStringLiteral("insert into FIS (TARIH, FISNO) values (:t, 41)"),
                 {{QStringLiteral("t"), testsupport::at("03.03.2026 08:00")}});
        fb::exec(j.conn(), QStringLiteral("create exception DISK_FULL 'disk dolu'"));
        // The trigger fires before the insert, so the summary row is what fails, after the other
        // writes of the day end have been made in the same unit of work.
        fb::exec(j.conn(), QStringLiteral("create trigger GUNGUNSATIS_FAILS for GUNGUNSATIS before insert as "
                                          "begin exception DISK_FULL; end"));
        ui::ScriptedPrompter prompter;
        Printouts printouts;
        CashBookDesk desk(j.conn(), user(), prompter);
        desk.setPrintouts(&printouts);
        desk.show();
        QSignalSpy ended(&desk, &CashBookDesk::dayEnded);
        QSignalSpy closing(&desk, &CashBookDesk::closeRequested);
        // Only the first question gets an answer, as the failure must come before the Z report and
        // the opening cash are asked about.
        prompter.answerQuestion(true);
        QVERIFY(!desk.dayEnd());
        QCOMPARE(prompter.asked().size(), 2); // the question, then the error; no Z report, no opening cash
        QVERIFY(prompter.texts().last().contains(QStringLiteral("disk dolu")));
        QCOMPARE(ended.count(), 0);
        QCOMPARE(closing.count(), 0);
        QVERIFY(printouts.zReports.isEmpty());
        QCOMPARE(fb::scalar(j.conn(), QStringLiteral("select FISNO from FIS")).toInt(), 41);
        QCOMPARE(j.count(QStringLiteral("GUNGUNSATIS")), 0);
        const books::CashBalances b = testsupport::cashNow(j.conn());
        // All eight figures must be back at their starting values. A partial rollback would leave
        // some of them at zero.
        QCOMPARE((QList<double>{b.cash, b.total, b.card, b.accounts, b.collections, b.payments, b.dayStart, b.profit}),
                 (QList<double>{100, 140, 30, 10, 5, 2, 20, 12}));
        QCOMPARE(desk.totals().total, 140.0);
    }

    // Another till's receipt begun before the day end keeps its number: the
    // new day's numbers start above it, so the two never meet.
    void dayEndAboveAnotherTillsOpenReceipt()
    {
        Book j;
        j.conn().work([&] {
            // Numbering stands at 61 while two other tills hold receipts 57 and 60 in two
            // different tables. Both tables have to be looked at to find the highest open number.
            fb::exec(j.conn(), QStringLiteral("insert into FIS (TARIH, FISNO) values (:t, 61)"),
                     {{QStringLiteral("t"), testsupport::at("03.03.2026 08:00")}});
            fb::exec(j.conn(), QStringLiteral("insert into GECICI (GSC_IDN, GCC_FIS, TERMINAL) values (1, 57, 'KASA-2')"));
            fb::exec(j.conn(), QStringLiteral("insert into GCR (GSC_IDN, GCC_FIS, TERMINAL) values (1, 60, 'KASA-3')"));
        });
        ui::ScriptedPrompter prompter;
        CashBookDesk desk(j.conn(), user(), prompter);
        desk.show();
        prompter.answerQuestion(true);
        prompter.answerQuestion(false);
        prompter.answerInput(QStringLiteral("0"));
        QVERIFY(desk.dayEnd());
        // The highest open receipt is 60, so the next number is 61 instead of 1.
        QCOMPARE(fb::scalar(j.conn(), QStringLiteral("select FISNO from FIS")).toInt(), 61);
        j.conn().work([&] { fb::exec(j.conn(), QStringLiteral("delete from GCR")); });
        prompter.answerQuestion(true);
        prompter.answerQuestion(false);
        prompter.answerInput(QStringLiteral("0"));
        QVERIFY(desk.dayEnd());
        // With receipt 60 gone the highest is 57, so numbering drops to 58. This also shows that
        // the 61 above was worked out and not simply left alone.
        QCOMPARE(fb::scalar(j.conn(), QStringLiteral("select FISNO from FIS")).toInt(), 58);
    }

    void dayEnd_data()
    {
        QTest::addColumn<bool>("zReport");
        QTest::addColumn<QString>("openingCash");
        QTest::newRow("Z report, opening cash") << true << "25";
        QTest::newRow("no Z report, no opening cash") << false << "0";
    }
    void dayEnd()
    {
        QFETCH(bool, zReport);
        QFETCH(QString, openingCash);
        Book j;
        fb::exec(j.conn(), QStringLiteral("insert into FIS (TARIH, FISNO) values (:t, 41)"),
                 {{QStringLiteral("t"), testsupport::at("03.03.2026 08:00")}});
        ui::ScriptedPrompter prompter;
        Printouts printouts;
        CashBookDesk desk(j.conn(), user(), prompter);
        desk.setPrintouts(&printouts);
        desk.show();
        QSignalSpy closing(&desk, &CashBookDesk::closeRequested);
        QSignalSpy ended(&desk, &CashBookDesk::dayEnded);
        prompter.answerQuestion(true);
        prompter.answerQuestion(zReport);
        prompter.answerInput(openingCash);
        QVERIFY(desk.dayEnd());
        QCOMPARE(closing.count(), 1);
        QCOMPARE(ended.count(), 1);
        // The questions are compared letter for letter and in order, including the leading blank
        // of the first one.
        QCOMPARE(prompter.texts(), (QStringList{QStringLiteral(" Gun Sonu Onaylama"), QStringLiteral("bilgi fişi basılsınmı"),
                                               QStringLiteral("Kasaya Nakit Koyulan Miktar")}));
        QCOMPARE(printouts.zReports.size(), zReport ? 1 : 0);
        if (zReport)
            QCOMPARE(printouts.zReports[0].total, 140.0); // before zeroing

        // No receipt is open in this test, so numbering goes from 41 back to 1.
        QCOMPARE(fb::scalar(j.conn(), QStringLiteral("select FISNO from FIS")).toInt(), 1);
        fb::Statement s(j.conn(), QStringLiteral("select TARIH, TUTAR, NAKIT, CARI, KREDIKARTI, TAHTOP, ODTOP, "
                                                 "GUNBASI, KAR, KASIYER from GUNGUNSATIS"));
        s.open();
        QVERIFY(s.next());
        // The row carries the day at midnight, not the time of the day end, so a plain comparison
        // with a date finds it.
        QCOMPARE(s.value(0).toDateTime(), testsupport::at("03.03.2026 00:00"));
        // The columns put on account before card, so the 10 comes before the 30 here, the other
        // way round from the balances compared further down.
        QCOMPARE((QList<double>{s.value(1).toDouble(), s.value(2).toDouble(), s.value(3).toDouble(),
                                s.value(4).toDouble(), s.value(5).toDouble(), s.value(6).toDouble(),
                                s.value(7).toDouble(), s.value(8).toDouble()}),
                 (QList<double>{140, 100, 10, 30, 5, 2, 20, 12}));
        QCOMPARE(s.value(9).toString(), QStringLiteral("AYŞE"));
        QVERIFY(!s.next());
        s.close();

        const double opening = openingCash.toDouble();
        const books::CashBalances b = testsupport::cashNow(j.conn());
        // The opening cash is booked after the zeroing, just like cash put in: 25 goes to cash,
        // total, collections and day start, and the other four stay at 0.
        QCOMPARE((QList<double>{b.cash, b.total, b.card, b.accounts, b.collections, b.payments, b.dayStart, b.profit}),
                 (QList<double>{opening, opening, 0, 0, opening, 0, opening, 0}));

        // A second day end on the same date: a second row of that date.
        prompter.answerQuestion(true);
        prompter.answerQuestion(false);
        prompter.answerInput(QString());
        QVERIFY(desk.dayEnd());
        // Nothing makes the date unique: a second day end adds its own row and does not overwrite
        // or add to the first.
        QCOMPARE(fb::scalar(j.conn(), QStringLiteral("select count(*) from GUNGUNSATIS where TARIH = :t"),
                            {{QStringLiteral("t"), QDate(2026, 3, 3)}})
                     .toInt(),
                 2);
        // Each row holds its own day: the second one the opening cash booked after the first.
        fb::Statement cash(j.conn(), QStringLiteral("select NAKIT from GUNGUNSATIS order by NAKIT"));
        cash.open();
        QList<double> days;
        while (cash.next())
            days << cash.value(0).toDouble();
        cash.close();
        QCOMPARE(days, (QList<double>{opening, 100}));
        // The second day end takes the opening cash out again, and its empty answer puts in
        // nothing new.
        QCOMPARE(testsupport::cashNow(j.conn()).cash, 0.0);
    }
};

// Runs without a GUI application. That is enough because the desk talks to the scripted prompter
// and never opens a window.
QTEST_GUILESS_MAIN(CashBookTest)
#include "tst_cashbook.moc"
