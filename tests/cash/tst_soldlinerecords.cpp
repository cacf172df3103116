// ctest-label: db
// "KAYIT": the sold lines of a day or a range (whole days), the three totals
// in either mode, short and long ranges alike, the grid shown, letting go of
// the list, and "Tüm Kayıtları Sil" behind the supervisor password.

#include "Journals.h"
#include "ui/Captions.h"
#include "cash/SoldLineRecordsDesk.h"
#include "core/Dataset.h"
#include "ui/ScriptedPrompter.h"

#include <QtTest>

using cash::SoldLineRecordsDesk;
using Grid = cash::SoldLineRecordsDesk::Grid;
using testsupport::Journals;

namespace {

// The listed rows as "FIELD=value|..." of the given fields, in the order
// listed; a date as its day and month, or in the given format.
QStringList listed(const SoldLineRecordsDesk& desk, const QStringList& fields,
                   const QString& dateFormat = QStringLiteral("dd.MM"))
{
    QStringList out;
    core::Dataset* ds = desk.dataset();
    if (!ds)
        return out;
    ds->fetchAll();
    for (int i = 0; i < ds->rowCount(); ++i) {
        QStringList cells;
        for (const QString& f : fields) {
            const fb::Value v = ds->value(i, ds->columnIndex(f));
            cells << (v.type() == fb::Value::Type::DateTime ? v.toDateTime().toString(dateFormat) : v.toString());
        }
        out << cells.join(u'|');
    }
    return out;
}

// The same, sorted.
QStringList rows(const SoldLineRecordsDesk& desk, const QStringList& fields)
{
    QStringList out = listed(desk, fields);
    out.sort();
    return out;
}

QDate day(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

// Bread sold three times on 03.03 (once a return's time of day) and received
// once; milk sold on 01.03 and 02.03; a line on 28.02 and 04.03 outside.
struct Lines : Journals {
    Lines()
    {
        soldLine("28.02.2026 00:00", QStringLiteral("EKMEK"), QStringLiteral("cikis"), 100, 100, 1);
        soldLine("01.03.2026 00:00", QStringLiteral("SÜT"), QStringLiteral("cikis"), 1, 20, 2);
        soldLine("02.03.2026 00:00", QStringLiteral("SÜT"), QStringLiteral("cikis"), 2, 40, 4);
        soldLine("03.03.2026 00:00", QStringLiteral("EKMEK"), QStringLiteral("cikis"), 1, 10, 1);
        soldLine("03.03.2026 00:00", QStringLiteral("EKMEK"), QStringLiteral("giris"), 1, 8, 0.5);
        soldLine("03.03.2026 00:00", QStringLiteral("EKMEK"), QStringLiteral("cikis"), 1, 10, 1);
        soldLine("03.03.2026 17:45", QStringLiteral("EKMEK"), QStringLiteral("cikis"), 1, 10, 1);
        soldLine("04.03.2026 00:00", QStringLiteral("SÜT"), QStringLiteral("cikis"), 100, 100, 1);
    }
};

} // namespace

class SoldLineRecordsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { testsupport::prepareEmbeddedEngine(); }

    void linesOfADayAndARange()
    {
        Lines j;
        ui::ScriptedPrompter prompter;
        SoldLineRecordsDesk desk(j.conn(), prompter);
        desk.show();
        QCOMPARE(desk.mode(), QStringLiteral("tarihe göre"));
        QCOMPARE(desk.grid(), Grid::Lines);
        QCOMPARE(desk.dataset()->rowCount(), 4); // 03.03, the one at 17:45 too
        QCOMPARE(desk.dataset()->position(), 3);
        QCOMPARE(desk.dataset()->text(QStringLiteral("KASIYER")), QStringLiteral("cikis"));

        desk.setStartDate(day("01.03.2026"));
        desk.betweenDates();
        QCOMPARE(desk.mode(), QStringLiteral("iki tarih arası"));
        QCOMPARE(rows(desk, {QStringLiteral("TARIH")}),
                 (QStringList{"01.03", "02.03", "03.03", "03.03", "03.03", "03.03"}));
        QCOMPARE(desk.firstDateText(), QStringLiteral("01.03.2026"));
        QCOMPARE(desk.secondDateText(), QStringLiteral("03.03.2026"));
    }

    void totals_data()
    {
        QTest::addColumn<bool>("range"); // start 01.03, end 03.03
        QTest::addColumn<int>("command"); // 0 amount, 1 quantity, 2 VAT
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("expected");
        const QStringList amount{"ADI", "TOPLAMTUTAR"};
        QTest::newRow("day amount: only 03.03") << false << 0 << QStringList{"ADI", "TARIH", "TOPLAMTUTAR"}
                                                << QStringList{"EKMEK|03.03|38"};
        QTest::newRow("range amount") << true << 0 << amount << QStringList{"EKMEK|38", "SÜT|60"};
        QTest::newRow("day quantity: per direction")
            << false << 1 << QStringList{"ADI", "TARIH", "ISLEM", "TOPLAMMIKTAR"}
            << QStringList{"EKMEK|03.03|cikis|3", "EKMEK|03.03|giris|1"};
        QTest::newRow("range quantity: directions together")
            << true << 1 << QStringList{"ADI", "TOPLAMMIKTAR"} << QStringList{"EKMEK|4", "SÜT|3"};
        QTest::newRow("day VAT") << false << 2 << QStringList{"TOPLAMKDV"} << QStringList{"3.5"};
        QTest::newRow("range VAT") << true << 2 << QStringList{"TOPLAMKDV"} << QStringList{"9.5"};
    }
    void totals()
    {
        QFETCH(bool, range);
        QFETCH(int, command);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, expected);
        Lines j;
        ui::ScriptedPrompter prompter;
        SoldLineRecordsDesk desk(j.conn(), prompter);
        desk.show();
        desk.setStartDate(day("01.03.2026"));
        if (range)
            desk.betweenDates();
        const QString mode = desk.mode();
        switch (command) {
        case 0: desk.totalAmount(); break;
        case 1: desk.totalQuantity(); break;
        default: desk.totalVat(); break;
        }
        QCOMPARE(desk.mode(), mode);
        QCOMPARE(desk.grid(), command == 0 ? Grid::FirstTotal : Grid::SecondTotal);
        // Every column of the query, under its Turkish caption; sums of money as money.
        QStringList names;
        for (const ui::GridColumn& c : desk.columns()) {
            names << c.field;
            QCOMPARE(c.caption, ui::fieldCaption(c.field));
            QVERIFY2(c.caption != c.field, qPrintable(c.field));
            if (c.field.startsWith(u"TOPLAM") && c.field != u"TOPLAMMIKTAR")
                QCOMPARE(c.format, QStringLiteral("0.00"));
        }
        QCOMPARE(names.size(), desk.dataset()->columnCount());
        QCOMPARE(rows(desk, fields), expected);
        QVERIFY(prompter.asked().isEmpty());
    }

    // A range one day short of the length from which the lists and the
    // totals per product walk an index in order, that length, and a year:
    // the same rows in the same order. Bread has lines on the range's first
    // day and a return at 17:45 on its last, and lines just before and after
    // it; pears only outside; the lines are written out of date order.
    void rangesAroundTheSortedLength_data()
    {
        QTest::addColumn<int>("days"); // end − start
        QTest::newRow("short: sorted") << cash::Period::kSortedDays - 1;
        QTest::newRow("long: walked") << cash::Period::kSortedDays;
        QTest::newRow("a year") << 365;
    }
    void rangesAroundTheSortedLength()
    {
        QFETCH(int, days);
        Journals j;
        const QDate end = day("03.03.2026");
        const QDate start = end.addDays(-days);
        auto line = [&](const QDateTime& when, const QString& name, const QString& direction, double quantity,
                        double amount, double vat) {
            const QByteArray text = when.toString(QStringLiteral("dd.MM.yyyy hh:mm")).toLatin1();
            j.soldLine(text.constData(), name, direction, quantity, amount, vat);
        };
        const QString bread = QStringLiteral("EKMEK");
        line(QDateTime(end, QTime(17, 45)), bread, QStringLiteral("giris"), 1, 8, 0.5);
        line(QDateTime(start.addDays(-1), QTime(23, 59)), bread, QStringLiteral("cikis"), 100, 100, 10);
        line(QDateTime(start, QTime(0, 0)), bread, QStringLiteral("cikis"), 1, 10, 1);
        line(QDateTime(start.addDays(days / 2), QTime(0, 0)), QStringLiteral("ÇAY"), QStringLiteral("cikis"), 1, 5, 0.5);
        line(QDateTime(start.addDays(1), QTime(0, 0)), QStringLiteral("SÜT"), QStringLiteral("cikis"), 2, 20, 2);
        line(QDateTime(end.addDays(1), QTime(0, 0)), bread, QStringLiteral("cikis"), 1000, 1000, 100);
        line(QDateTime(start.addDays(-40), QTime(0, 0)), QStringLiteral("ARMUT"), QStringLiteral("cikis"), 3, 30, 3);

        ui::ScriptedPrompter prompter;
        SoldLineRecordsDesk desk(j.conn(), prompter);
        desk.show();
        desk.setStartDate(start);
        desk.betweenDates();
        const QString mid = start.addDays(days / 2).toString(QStringLiteral("dd.MM"));
        const QString first = start.toString(QStringLiteral("dd.MM"));
        QCOMPARE(listed(desk, {QStringLiteral("TARIH"), QStringLiteral("ADI")}, QStringLiteral("dd.MM hh:mm")),
                 (QStringList{QStringLiteral("03.03 17:45|EKMEK"), first + QStringLiteral(" 00:00|EKMEK"),
                              mid + QStringLiteral(" 00:00|ÇAY"),
                              start.addDays(1).toString(QStringLiteral("dd.MM")) + QStringLiteral(" 00:00|SÜT")}));
        desk.totalAmount(); // in Turkish order: Ç after C, before E
        QCOMPARE(listed(desk, {QStringLiteral("ADI"), QStringLiteral("TOPLAMTUTAR")}),
                 (QStringList{"ÇAY|5", "EKMEK|18", "SÜT|20"}));
        desk.totalQuantity(); // the return and the sale together
        QCOMPARE(listed(desk, {QStringLiteral("ADI"), QStringLiteral("TOPLAMMIKTAR")}),
                 (QStringList{"ÇAY|1", "EKMEK|2", "SÜT|2"}));
        desk.totalVat();
        QCOMPARE(listed(desk, {QStringLiteral("TOPLAMKDV")}), QStringList{"4"});
        QVERIFY(prompter.asked().isEmpty());
        QVERIFY(prompter.texts().isEmpty());
    }

    void vatOfAnEmptyDayIsOneEmptyRow()
    {
        Journals j;
        ui::ScriptedPrompter prompter;
        SoldLineRecordsDesk desk(j.conn(), prompter);
        desk.show();
        desk.totalVat();
        QCOMPARE(desk.dataset()->rowCount(), 1);
        QVERIFY(desk.dataset()->value(QStringLiteral("TOPLAMKDV")).isNull());
    }

    void releaseEmptiesTheGridUntilTheNextCommand()
    {
        Lines j;
        ui::ScriptedPrompter prompter;
        SoldLineRecordsDesk desk(j.conn(), prompter);
        desk.show();
        QSignalSpy changed(&desk, &cash::JournalDesk::listChanged);
        desk.release();
        QCOMPARE(changed.count(), 1);
        QVERIFY(!desk.dataset());
        desk.totalAmount();
        QCOMPARE(desk.dataset()->rowCount(), 1);
    }

    void deleteAllBehindThePassword()
    {
        Lines j;
        ui::ScriptedPrompter prompter;
        SoldLineRecordsDesk desk(j.conn(), prompter);
        desk.show();
        desk.setEndDate(day("05.03.2026"));
        desk.byDate(); // nothing on 05.03
        prompter.answerInput(QStringLiteral("Patron"));
        QVERIFY(!desk.deleteAll());
        QCOMPARE(j.count(QStringLiteral("GUNLUKSATIS")), 8);

        prompter.answerInput(QStringLiteral("yanlış"));
        desk.setEndDate(day("03.03.2026"));
        desk.byDate();
        QVERIFY(!desk.deleteAll());
        QCOMPARE(prompter.texts().last(), QStringLiteral("yetkili degilsiniz"));
        QCOMPARE(j.count(QStringLiteral("GUNLUKSATIS")), 8);

        prompter.answerInput(QStringLiteral("Patron"));
        QVERIFY(desk.deleteAll());
        QCOMPARE(j.count(QStringLiteral("GUNLUKSATIS")), 0);
        QVERIFY(desk.dataset()->isEmpty());
    }
};

QTEST_GUILESS_MAIN(SoldLineRecordsTest)
#include "tst_soldlinerecords.moc"
