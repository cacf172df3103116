// ctest-label: db
// "Gün Gün Satış Degerleri": the day ends of a day or a range (two on one
// date are two rows), the chart's days, "Yazdır" handing the listed rows to
// the printout, "Kayıtları sil", and one row of a date changed or deleted.

#include "Journals.h"
#include "cash/DaySalesDesk.h"
#include "core/Dataset.h"
#include "ui/ScriptedPrompter.h"

#include <QtTest>

using cash::DaySalesDesk;
using testsupport::Journals;

namespace {

QDate day(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

// The TARIH of each row handed to the printout.
struct Printout : cash::DaySalesPrintout {
    QList<QList<QDateTime>> previews;
    void preview(core::Dataset& listed) override
    {
        listed.fetchAll();
        QList<QDateTime> dates;
        for (int i = 0; i < listed.rowCount(); ++i)
            dates << listed.value(i, listed.columnIndex(QStringLiteral("TARIH"))).toDateTime();
        previews << dates;
    }
};

// Day ends on 28.02, 01.03, twice on 02.03 (the second in the evening), 03.03, 04.03.
struct Days : Journals {
    Days()
    {
        daySummary("28.02.2026 21:00", 1, 0, 0);
        daySummary("01.03.2026 21:00", 10, 5, 1);
        daySummary("02.03.2026 00:00", 20, 0, 2);
        daySummary("02.03.2026 22:30", 30, 7, 0);
        daySummary("03.03.2026 21:00", 40, 1, 1);
        daySummary("04.03.2026 21:00", 1, 1, 1);
    }
};

} // namespace

class DaySalesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { testsupport::prepareEmbeddedEngine(); }

    void daysAndRange()
    {
        Days j;
        ui::ScriptedPrompter prompter;
        DaySalesDesk desk(j.conn(), prompter);
        desk.show();
        QCOMPARE(desk.mode(), QStringLiteral("Tarihe Göre"));
        QCOMPARE(desk.rows().size(), 1);
        QCOMPARE(desk.rows()[0].cash, 40.0);

        desk.setEndDate(day("02.03.2026"));
        desk.byDate();
        QCOMPARE(desk.rows().size(), 2);
        QCOMPARE(desk.dataset()->position(), 1);

        desk.setStartDate(day("01.03.2026"));
        desk.setEndDate(day("03.03.2026"));
        desk.betweenDates();
        QCOMPARE(desk.mode(), QStringLiteral("İki Tarih Arası"));
        QList<double> cash;
        for (const books::DaySummary& r : desk.rows())
            cash << r.cash;
        QCOMPARE(cash, (QList<double>{10, 20, 30, 40}));

        // The chart: one bar per day, its day ends added.
        const QList<DaySalesDesk::Day> days = desk.days();
        QCOMPARE(days.size(), 3);
        QCOMPARE(days[1].date, day("02.03.2026"));
        QCOMPARE(days[1].cash, 50.0);
        QCOMPARE(days[1].card, 7.0);
        QCOMPARE(days[1].account, 2.0);
    }

    // A day end while a past range is listed: its row shows only when its day is in the period.
    void refreshListsANewRowOfThePeriod()
    {
        Days j;
        ui::ScriptedPrompter prompter;
        DaySalesDesk desk(j.conn(), prompter);
        desk.setStartDate(day("01.03.2026"));
        desk.setEndDate(day("02.03.2026"));
        desk.betweenDates();
        QCOMPARE(desk.rows().size(), 3);
        j.daySummary("03.03.2026 23:00", 5, 0, 0); // today's day end, outside the period
        desk.refresh();
        QCOMPARE(desk.rows().size(), 3);
        QCOMPARE(desk.mode(), QStringLiteral("İki Tarih Arası"));
        desk.setEndDate(day("03.03.2026"));
        desk.refresh();
        QCOMPARE(desk.rows().size(), 5);
    }

    void printHandsTheListedRows()
    {
        Days j;
        ui::ScriptedPrompter prompter;
        DaySalesDesk desk(j.conn(), prompter);
        Printout printout;
        desk.setPrintout(&printout);
        desk.setStartDate(day("02.03.2026"));
        desk.setEndDate(day("03.03.2026"));
        desk.betweenDates();
        desk.print();
        QCOMPARE(printout.previews.size(), 1);
        QCOMPARE(printout.previews[0].size(), 3);
        QCOMPARE(printout.previews[0][1], testsupport::at("02.03.2026 22:30"));
    }

    // Two day ends share a date: a change or a delete through the list
    // touches the one row chosen (named by the engine's row key), never the
    // other row of its date; a row changed by someone else since it was
    // listed is not written over.
    void changeAndDeleteOneOfTwoRowsOnADate()
    {
        Days j;
        ui::ScriptedPrompter prompter;
        DaySalesDesk desk(j.conn(), prompter);
        desk.setEndDate(day("02.03.2026"));
        desk.byDate();
        core::Dataset* ds = desk.dataset();
        ds->first();
        QCOMPARE(ds->number(QStringLiteral("NAKIT")), 20.0);
        QVERIFY(desk.changeField(QStringLiteral("NAKIT"), QStringLiteral("99,5")));
        QVERIFY(desk.changeField(QStringLiteral("KASIYER"), QStringLiteral("VELİ")));
        QVERIFY(!desk.changeField(QStringLiteral("NAKIT"), QStringLiteral("99,50"))); // unchanged
        auto cashOf02 = [&] {
            fb::Statement st(j.conn(), QStringLiteral("select NAKIT, KASIYER from GUNGUNSATIS where TARIH >= :a and "
                                                      "TARIH < :b order by NAKIT"));
            st.bind(QStringLiteral("a"), day("02.03.2026")).bind(QStringLiteral("b"), day("03.03.2026"));
            st.open();
            QStringList out;
            while (st.next())
                out << st.value(0).toString() + u'|' + st.value(1).toString();
            st.close();
            return out;
        };
        QCOMPARE(cashOf02(), (QStringList{QStringLiteral("30|ALİ"), QStringLiteral("99.5|VELİ")}));
        QCOMPARE(desk.rows()[0].cash, 99.5); // the list shows what was written

        ds->moveTo(1); // the evening's row
        prompter.answerQuestion(false);
        QVERIFY(!desk.deleteRow());
        prompter.answerQuestion(true);
        QVERIFY(desk.deleteRow());
        QCOMPARE(prompter.texts().last(), QStringLiteral("Kayıt silinsin mi?"));
        QCOMPARE(cashOf02(), QStringList{QStringLiteral("99.5|VELİ")});
        QCOMPARE(j.count(QStringLiteral("GUNGUNSATIS")), 5);
        QCOMPARE(desk.rows().size(), 1);

        // Another till changes the listed row: this list's change is refused and it reads the row anew.
        fb::exec(j.conn(), QStringLiteral("update GUNGUNSATIS set NAKIT = 7 where NAKIT = 99.5"));
        ds->first();
        QVERIFY(!desk.changeField(QStringLiteral("NAKIT"), QStringLiteral("1")));
        QVERIFY(prompter.texts().last().startsWith(QStringLiteral("Kayıt okunduktan sonra")));
        QCOMPARE(cashOf02(), QStringList{QStringLiteral("7|VELİ")});
        QCOMPARE(desk.rows()[0].cash, 7.0);
    }

    void deleteAllThenTheDayAgain()
    {
        Days j;
        ui::ScriptedPrompter prompter;
        DaySalesDesk desk(j.conn(), prompter);
        desk.setStartDate(day("01.03.2026"));
        desk.betweenDates();
        prompter.answerInput(QStringLiteral("PATRON"));
        QVERIFY(!desk.deleteAll());
        QCOMPARE(prompter.texts().last(), QStringLiteral("yetkili degilsiniz"));
        QCOMPARE(j.count(QStringLiteral("GUNGUNSATIS")), 6);

        prompter.answerInput(QStringLiteral("Patron"));
        QVERIFY(desk.deleteAll());
        QCOMPARE(j.count(QStringLiteral("GUNGUNSATIS")), 0);
        QCOMPARE(desk.mode(), QStringLiteral("Tarihe Göre"));
        QVERIFY(desk.rows().isEmpty());
        QVERIFY(desk.days().isEmpty());
    }
};

QTEST_GUILESS_MAIN(DaySalesTest)
#include "tst_daysales.moc"
