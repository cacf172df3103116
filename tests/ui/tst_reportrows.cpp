// ctest-label: db
// A dataset as the rows of a band report: the values as the renderer reads
// them (null, whole numbers, money, text, date-times), every row fetched or
// only those fetched so far.

#include "ui/screens/BandReport.h"
#include "core/Dataset.h"
#include "TempDatabase.h"
#include "core/fb/Statement.h"

#include <QtTest>

class TestReportRows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void valuesOfADataset();
    void rowsFetchedSoFar();
};

namespace {

// Supplier movements 1..n of supplier 7: TUTAR i * 1.5, KASIYER "AYŞE", TARIH
// 5 March 2024 at 14:07:09, KREDIKARTI null.
void movements(fb::Connection& c, int n)
{
    c.work([&] {
        for (int i = 1; i <= n; ++i)
            fb::exec(c, QStringLiteral("insert into FCARIDETAY (FCARIID, FIRMAID, TUTAR, KASIYER, TARIH) "
                                       "values (:i, 7, :t, 'AYŞE', '2024-03-05 14:07:09')"),
                     {{QStringLiteral("i"), i}, {QStringLiteral("t"), i * 1.5}});
    });
}

} // namespace

void TestReportRows::valuesOfADataset()
{
    testsupport::TempDatabase db;
    movements(db.connection(), 3);
    core::Dataset ds(db.connection(), core::Dataset::forTable(QStringLiteral("FCARIDETAY"),
                                                              QStringLiteral("select * from FCARIDETAY order by FCARIID")));
    ds.open();
    const auto rows = ui::report::rowsOf(ds);
    QCOMPARE(rows->count(), 3);
    QCOMPARE(rows->value(1, QStringLiteral("FCARIID")), QVariant::fromValue(qint64(2)));
    QCOMPARE(rows->value(1, QStringLiteral("TUTAR")), QVariant(3.0));
    QCOMPARE(rows->value(2, QStringLiteral("KASIYER")), QVariant(QStringLiteral("AYŞE")));
    QCOMPARE(rows->value(0, QStringLiteral("TARIH")).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    const QVariant none = rows->value(0, QStringLiteral("KREDIKARTI"));
    QVERIFY(none.isNull());
    QCOMPARE(ui::report::formatValue(none, ui::report::Format::Money), QString());
    QVERIFY(!rows->value(0, QStringLiteral("NO_SUCH_COLUMN")).isValid());
    QVERIFY(!rows->value(3, QStringLiteral("TUTAR")).isValid());
}

void TestReportRows::rowsFetchedSoFar()
{
    testsupport::TempDatabase db;
    movements(db.connection(), 300);
    core::Dataset ds(db.connection(), core::Dataset::forTable(QStringLiteral("FCARIDETAY")));
    ds.open();
    const int fetched = ds.rowCount();
    QVERIFY(fetched < 300);
    QCOMPARE(ui::report::rowsOf(ds, false)->count(), fetched);
    QCOMPARE(ui::report::rowsOf(ds)->count(), 300);
}

QTEST_MAIN(TestReportRows)
#include "tst_reportrows.moc"
