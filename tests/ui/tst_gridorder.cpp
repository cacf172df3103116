// ctest-label: db
// A header click on a paged grid: the list read again in the database in the
// column's order (only its first pages), the current record kept, the
// other way round on a second click, the arrow on the header, the keys and
// the edits on the right row afterwards; and a list of rows held in memory
// sorted in Turkish order.

#include "core/Dataset.h"
#include "core/Text.h"
#include "ui/screens/DatasetModel.h"
#include "ui/screens/GridOrder.h"
#include "ui/screens/Look.h"
#include "ui/screens/RowsModel.h"
#include "TempDatabase.h"
#include "core/fb/Statement.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QtTest>

using core::Dataset;

namespace {

constexpr int kProducts = 1500;

const QStringList kWords{"AYRAN", "AYÇİÇEK", "BUĞDAY", "BULAŞIK", "ILIK", "İNCİR", "ÇAY", "CEVİZ", "ŞEKER", "SU",
                         "ÖRDEK", "OTLU", "ÜZÜM", "UN", "ığdır", "iğde"};

// Products 1..kProducts, their names Turkish words with a number, prices
// with many ties, every seventh one's purchase date missing.
void fill(fb::Connection& c)
{
    c.work([&] {
        fb::Statement st(c, QStringLiteral("insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS, "
                                           "SONGIRISTAR) values (:id, :b, :n, 8, 1, :p, :t)"));
        for (int i = 1; i <= kProducts; ++i) {
            st.bind(QStringLiteral("id"), i);
            st.bind(QStringLiteral("b"), QString::number(8690000000 + i));
            st.bind(QStringLiteral("n"), QStringLiteral("%1 %2").arg(kWords[(i * 7) % kWords.size()]).arg(i % 97));
            st.bind(QStringLiteral("p"), double(i % 13));
            st.bind(QStringLiteral("t"), i % 7 == 0 ? fb::Value() : fb::Value(QDateTime(QDate(2024, 1, 1 + i % 28), QTime(9, 0))));
            st.execute();
        }
    });
}

QStringList firstNames(fb::Connection& c, const QString& sql, int n)
{
    fb::Statement st(c, sql);
    st.open();
    QStringList out;
    while (out.size() < n && st.next())
        out << st.value(0).toString();
    return out;
}

void clickHeader(QTableView& view, int section)
{
    QHeaderView* header = view.horizontalHeader();
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class GridOrderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void headerClickSortsAPagedListInTheDatabase()
    {
        testsupport::TempDatabase db;
        fb::Connection& c = db.connection();
        fill(c);
        Dataset ds(c, Dataset::forTable(QStringLiteral("STOK"),
                                        QStringLiteral("select STK_IDN, STK_ADI, STK_SATIS, SONGIRISTAR from STOK order by STK_IDN"),
                                        Dataset::WriteMode::Immediate));
        ds.open();
        QTableView view;
        ui::setupGrid(&view);
        ui::DatasetModel model(ds, {{QStringLiteral("STK_IDN"), QStringLiteral("No"), {}, 0},
                                    {QStringLiteral("STK_ADI"), QStringLiteral("Adı"), {}, 0},
                                    {QStringLiteral("STK_SATIS"), QStringLiteral("Fiyatı"), QStringLiteral("0.00"), 0},
                                    {QStringLiteral("SONGIRISTAR"), QStringLiteral("Son Giriş"), {}, 0}});
        view.setModel(&model);
        ui::bindCurrentRow(&view, ds);
        view.resize(700, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QHeaderView* header = view.horizontalHeader();
        // The list's own order shows its arrow.
        QCOMPARE(header->sortIndicatorSection(), 0);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);

        ds.moveTo(136);
        QCOMPARE(ds.integer(QStringLiteral("STK_IDN")), qint64(137));
        const QString name137 = ds.text(QStringLiteral("STK_ADI"));

        clickHeader(view, 1);
        QCOMPARE(header->sortIndicatorSection(), 1);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        QVERIFY2(!ds.allFetched(), "the list is read in pages, not whole");
        const QStringList ascending =
            firstNames(c, QStringLiteral("select STK_ADI from STOK order by STK_ADI, STK_IDN"), 50);
        for (int i = 0; i < 50; ++i)
            QCOMPARE(model.data(model.index(i, 1)).toString(), ascending[i]);
        QVERIFY(ascending.first().startsWith(QStringLiteral("AYÇİÇEK")));
        QCOMPARE(ds.integer(QStringLiteral("STK_IDN")), qint64(137));
        QCOMPARE(ds.text(QStringLiteral("STK_ADI")), name137);
        QCOMPARE(view.currentIndex().row(), ds.position());

        clickHeader(view, 1);
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        QVERIFY(!ds.allFetched());
        const QStringList descending =
            firstNames(c, QStringLiteral("select STK_ADI from STOK order by STK_ADI desc, STK_IDN desc"), 50);
        for (int i = 0; i < 50; ++i)
            QCOMPARE(model.data(model.index(i, 1)).toString(), descending[i]);
        QVERIFY(descending.first().startsWith(QStringLiteral("ÜZÜM")));
        QCOMPARE(ds.integer(QStringLiteral("STK_IDN")), qint64(137));
        if (const QString grabs = qEnvironmentVariable("ROZEZO_GRAB_DIR"); !grabs.isEmpty())
            view.grab().save(grabs + QStringLiteral("/grid-order.png"));

        // The keys walk the new order.
        const int at = ds.position();
        view.setFocus();
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(ds.position(), at + 1);
        QCOMPARE(ds.text(QStringLiteral("STK_ADI")), model.data(model.index(at + 1, 1)).toString());
        QTest::keyClick(&view, Qt::Key_Up);
        QCOMPARE(ds.integer(QStringLiteral("STK_IDN")), qint64(137));

        // Columns with ties and with nulls keep the record too, both ways.
        for (int section : {2, 3}) {
            for (int click = 0; click < 2; ++click) {
                clickHeader(view, section);
                QCOMPARE(header->sortIndicatorSection(), section);
                QCOMPARE(ds.integer(QStringLiteral("STK_IDN")), qint64(137));
                QCOMPARE(view.currentIndex().row(), ds.position());
            }
        }
        // A product without a date stands first ascending, last descending.
        clickHeader(view, 3);
        QVERIFY(ds.value(0, 3).isNull());

        // An edit posts to the record on the current row.
        ds.edit();
        ds.setValue(QStringLiteral("STK_SATIS"), 99.5);
        ds.post();
        QCOMPARE(fb::scalar(c, QStringLiteral("select STK_SATIS from STOK where STK_IDN = 137")).toDouble(), 99.5);
        QCOMPARE(fb::scalar(c, QStringLiteral("select count(*) from STOK where STK_SATIS = 99.5")).toInt(), qint64(1));

        // The order holds for a re-read; a record far down is found by its key.
        ds.reread();
        QCOMPARE(ds.integer(QStringLiteral("STK_IDN")), qint64(137));
        QCOMPARE(header->sortIndicatorSection(), 3);
        QVERIFY(ds.moveToKey(QStringLiteral("STK_IDN"), 1499));
        QCOMPARE(ds.integer(QStringLiteral("STK_IDN")), qint64(1499));
    }

    // While a row is being edited the order stays as it is.
    void noSortWhileEditing()
    {
        testsupport::TempDatabase db;
        fill(db.connection());
        Dataset ds(db.connection(), Dataset::forTable(QStringLiteral("STOK"), QStringLiteral("select * from STOK order by STK_IDN")));
        ds.open();
        ds.edit();
        QVERIFY(!ds.setOrder({{QStringLiteral("STK_ADI")}}));
        QVERIFY(!ds.setOrder({{QStringLiteral("NO_SUCH_COLUMN")}}));
        ds.cancel();
        QVERIFY(ds.setOrder({{QStringLiteral("STK_ADI"), true}}));
        QCOMPARE(ds.shownOrder().first().column, QStringLiteral("STK_ADI"));
    }

    // Rows a window holds itself sort in memory: Turkish order for texts,
    // numbers by their value; the model tells the window's row of a view row.
    void rowsInMemory()
    {
        const QStringList names{"ÇAY", "AYRAN", "İNCİR", "ILIK", "AYÇİÇEK"};
        const QStringList amounts{"10,50", "2,00", "100,00", "-3,00", "9,99"};
        ui::RowsModel model({{QStringLiteral("Adı")}, {QStringLiteral("Tutar"), true}}, [&] { return int(names.size()); },
                            [&](int r, int col) { return col == 0 ? names[r] : amounts[r]; });
        QTableView view;
        ui::setupGrid(&view);
        view.setModel(&model);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto column = [&](int col) {
            QStringList out;
            for (int r = 0; r < model.rowCount(); ++r)
                out << model.data(model.index(r, col), Qt::DisplayRole).toString();
            return out;
        };
        QCOMPARE(view.horizontalHeader()->sortIndicatorSection(), -1);
        clickHeader(view, 0);
        QCOMPARE(column(0), (QStringList{"AYÇİÇEK", "AYRAN", "ÇAY", "ILIK", "İNCİR"}));
        QCOMPARE(model.sourceRow(0), 4);
        QCOMPARE(model.viewRow(4), 0);
        clickHeader(view, 0);
        QCOMPARE(column(0), (QStringList{"İNCİR", "ILIK", "ÇAY", "AYRAN", "AYÇİÇEK"}));
        QCOMPARE(view.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        clickHeader(view, 1);
        QCOMPARE(column(1), (QStringList{"-3,00", "2,00", "9,99", "10,50", "100,00"}));
        QCOMPARE(view.horizontalHeader()->sortIndicatorSection(), 1);
    }
};

QTEST_MAIN(GridOrderTest)
#include "tst_gridorder.moc"
