// ctest-label: db
// The grid model over a real dataset: pages fetched as the grid asks, texts
// formatted as the shop sees them, and every change of the dataset shown.

#include "core/Dataset.h"
#include "ui/Captions.h"
#include "ui/screens/DatasetModel.h"
#include "ui/screens/Look.h"
#include "TempDatabase.h"
#include "core/fb/Statement.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>
#include <memory>

using ui::DatasetModel;
using ui::GridColumn;

namespace {

// Fills a temporary database once with numbered products, then drives a DatasetModel over a
// Dataset on it, both directly and through a QTableView. initTestCase() writes the rows, and
// init() opens a fresh dataset before each test, which cleanup() drops afterwards. Each test puts
// its own model on that dataset, changes or scrolls one side and checks what the other shows. The
// tests share the table, so those that edit it take their changes back at the end.
constexpr int productCount = 450;
// The order makes rows predictable: row r holds product r + 1. Checks by row number, such as row 5
// showing STK_IDN 6, rest on it.
const QString bySelect = QStringLiteral("select * from STOK order by STK_IDN");

// Reads with the default display role, so it gives the formatted text a grid would paint rather
// than the raw value.
QString text(const DatasetModel& model, int row, const QString& field)
{
    return model.data(model.index(row, model.columnOf(field))).toString();
}

// The role's value comes back as an int and is turned into flags again; it may carry vertical bits
// too, which the caller masks out.
Qt::Alignment alignment(const DatasetModel& model, int row, const QString& field)
{
    return Qt::Alignment(model.data(model.index(row, model.columnOf(field)), Qt::TextAlignmentRole).toInt());
}

// The order matters, since tests use positions: 0 and 3 have captions, 1 has the width 120, and 4
// has no caption and so falls back to its field name. KDV has no format, which leaves a double to
// the general one.
QList<GridColumn> stockColumns()
{
    return {
        {QStringLiteral("STK_IDN"), QStringLiteral("Stok No"), {}, 0},
        {QStringLiteral("STOK_BARKOD"), QStringLiteral("Barkod"), {}, 120},
        {QStringLiteral("STK_ADI"), QStringLiteral("Ürün Adı"), {}, 0},
        {QStringLiteral("STK_SATIS"), QStringLiteral("Satış Fiyatı"), QStringLiteral("0.00"), 0},
        {QStringLiteral("STKSATIS2"), {}, QStringLiteral("0.00"), 0},
        {QStringLiteral("KDV"), QStringLiteral("KDV"), {}, 0},
        {QStringLiteral("SONGIRISTAR"), QStringLiteral("Son Giriş"), QStringLiteral("dd.MM.yyyy hh:mm"), 0},
    };
}

} // namespace

class TestDatasetModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void fetchesInPages();
    void viewFetchesAsItScrolls();
    void texts_data();
    void texts();
    void allColumnsWhenNoneGiven();
    void followsEditsOfTheDataset();
    void followsReopenAndClose();
    void viewAndDatasetShareTheCurrentRow();
    void databaseErrorOfPagingStaysInTheModel();

private:
    std::unique_ptr<testsupport::TempDatabase> db_;
    // Declared after db_ so that it is destroyed first: the dataset works on the connection db_
    // owns.
    std::unique_ptr<core::Dataset> ds_;
};

void TestDatasetModel::initTestCase()
{
    db_ = std::make_unique<testsupport::TempDatabase>();
    fb::Connection& c = db_->connection();
    fb::Statement insert(c, QStringLiteral(
        "insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS, STKSATIS2, SONGIRISTAR) "
        "values (:id, :barkod, :adi, :kdv, :alis, :satis, :satis2, :tarih)"));
    // One unit spans the whole loop, so the 450 inserts are committed together.
    fb::Unit unit(c);
    for (int i = 1; i <= productCount; ++i) {
        // Product 1 carries the special cases: Turkish capitals, another KDV, a null STKSATIS2 and
        // the one date. The barcode is 869 and the number padded to six digits, so product 100
        // gets 869000100, which a later test locates. Every parameter is bound on each pass, nulls
        // included, so nothing is left over from the product before.
        insert.bind(QStringLiteral("id"), i)
            .bind(QStringLiteral("barkod"), QStringLiteral("869%1").arg(i, 6, 10, QLatin1Char('0')))
            .bind(QStringLiteral("adi"), i == 1 ? QStringLiteral("ÇAY ŞEKERİ 1 KG") : QStringLiteral("Ürün %1").arg(i))
            .bind(QStringLiteral("kdv"), i == 1 ? 18.0 : 8.0)
            .bind(QStringLiteral("alis"), 10.0)
            .bind(QStringLiteral("satis"), i * 12.5) // row 0: 12.50, row 1: 25.00
            .bind(QStringLiteral("satis2"), i == 1 ? fb::Value() : fb::Value(1234.567))
            .bind(QStringLiteral("tarih"), i == 1 ? fb::Value(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)))
                                                  : fb::Value());
        insert.execute();
    }
    // Without the commit, the second connection in databaseErrorOfPagingStaysInTheModel() would
    // not see these rows.
    unit.commit();
}

// Runs before each test, so position, fetched pages and pending edits start anew.
void TestDatasetModel::init()
{
    ds_ = std::make_unique<core::Dataset>(db_->connection(), core::Dataset::forTable(QStringLiteral("STOK"), bySelect));
    ds_->open();
}

// Runs once the test function has returned, also after a failed check, so the models on its stack
// are gone before the dataset they refer to.
void TestDatasetModel::cleanup()
{
    ds_.reset();
}

void TestDatasetModel::fetchesInPages()
{
    // No QAbstractItemModelTester here: it fetches every page itself.
    DatasetModel model(*ds_, stockColumns());
    model.setPageSize(200);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    // How many rows opening brings is left to the dataset; the later counts build on this number
    // instead of assuming one.
    const int opened = model.rowCount();
    QCOMPARE(opened, ds_->rowCount());
    QVERIFY2(opened < productCount, "opening must not read the whole table");
    int expected = opened;
    int pages = 0;
    while (model.canFetchMore({})) {
        model.fetchMore({});
        // The last page is cut at the table's end: from 400 rows the next page leads to 450, not
        // 600.
        expected = qMin(productCount, expected + 200);
        QCOMPARE(model.rowCount(), expected);
        // Even from no rows at all, three pages are enough (200, 400, 450). The limit also ends
        // the loop if canFetchMore() stays true.
        QVERIFY(++pages <= 3);
    }
    QCOMPARE(model.rowCount(), productCount);
    QVERIFY(ds_->allFetched());
    // Each page was announced as one block at the end, no larger than a page.
    QCOMPARE(inserted.size(), pages);
    int next = opened;
    for (const QList<QVariant>& args : inserted) {
        // The arguments of rowsInserted are parent, first and last. Each block must begin right
        // after the one before: after 200 to 399, which is 399 - 200 + 1 = 200 rows, the next
        // starts at 400.
        QCOMPARE(args.at(1).toInt(), next);
        QVERIFY(args.at(2).toInt() - args.at(1).toInt() + 1 <= 200);
        next = args.at(2).toInt() + 1;
    }
    QCOMPARE(text(model, productCount - 1, QStringLiteral("STK_IDN")), QString::number(productCount));
}

// The grid's connection goes while rows are still to come: scrolling on
// reports the error through failed() (the screen shows it), keeps the rows
// shown, and throws nothing into the event loop.
void TestDatasetModel::databaseErrorOfPagingStaysInTheModel()
{
    // A connection of its own, so that detaching it leaves the one in db_ working for the other
    // tests.
    fb::Connection other;
    other.attach(db_->params());
    core::Dataset ds(other, core::Dataset::forTable(QStringLiteral("STOK"), bySelect));
    ds.open();
    DatasetModel model(ds, stockColumns());
    QSignalSpy failed(&model, &DatasetModel::failed);
    QTableView view;
    view.setModel(&model);
    view.resize(600, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Counted after the window is exposed, because the view may fetch pages while it lays itself
    // out.
    const int before = model.rowCount();
    other.detach();
    view.scrollToBottom();
    QApplication::processEvents();
    // Asks directly as well, so the test does not depend on the view having asked while scrolling.
    // Both attempts may fail, hence at least one signal below rather than exactly one.
    model.fetchMore({});
    QVERIFY(failed.size() >= 1);
    QVERIFY(!failed.first().at(0).toString().isEmpty());
    QCOMPARE(model.rowCount(), before);
}

void TestDatasetModel::viewFetchesAsItScrolls()
{
    DatasetModel model(*ds_, stockColumns());
    model.setPageSize(50);
    QTableView view;
    ui::setupGrid(&view);
    view.setModel(&model);
    view.resize(600, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const int before = model.rowCount();
    view.scrollToBottom();
    QApplication::processEvents();
    QVERIFY2(model.rowCount() > before, "scrolling to the end must fetch the next page");
    // One page at most may have come, 50 rows, unless the end of the table was reached.
    QVERIFY(model.rowCount() <= before + 50 || model.rowCount() == productCount);
}

void TestDatasetModel::texts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("right");

    // The column "right" is the expected alignment. It goes with the field and not the value: null
    // money is still right-aligned, while dates are left-aligned whether set or null. The stored
    // time 14:30:15 loses its seconds to the column's format, and 1234.567 rounds to 1234,57
    // without a thousands separator.
    QTest::newRow("money 0.00") << 0 << QStringLiteral("STK_SATIS") << QStringLiteral("12,50") << true;
    QTest::newRow("money whole") << 1 << QStringLiteral("STK_SATIS") << QStringLiteral("25,00") << true;
    QTest::newRow("money rounded") << 1 << QStringLiteral("STKSATIS2") << QStringLiteral("1234,57") << true;
    QTest::newRow("null money is empty") << 0 << QStringLiteral("STKSATIS2") << QString() << true;
    QTest::newRow("double, general") << 0 << QStringLiteral("KDV") << QStringLiteral("18") << true;
    QTest::newRow("integer") << 0 << QStringLiteral("STK_IDN") << QStringLiteral("1") << true;
    QTest::newRow("text") << 0 << QStringLiteral("STK_ADI") << QStringLiteral("ÇAY ŞEKERİ 1 KG") << false;
    QTest::newRow("barcode text") << 0 << QStringLiteral("STOK_BARKOD") << QStringLiteral("869000001") << false;
    QTest::newRow("date and time") << 0 << QStringLiteral("SONGIRISTAR") << QStringLiteral("05.03.2024 14:30") << false;
    QTest::newRow("null date is empty") << 1 << QStringLiteral("SONGIRISTAR") << QString() << false;
}

void TestDatasetModel::texts()
{
    QFETCH(int, row);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    QFETCH(bool, right);
    DatasetModel model(*ds_, stockColumns());
    QCOMPARE(text(model, row, field), shown);
    QCOMPARE(alignment(model, row, field) & Qt::AlignHorizontal_Mask, right ? Qt::AlignRight : Qt::AlignLeft);
}

void TestDatasetModel::allColumnsWhenNoneGiven()
{
    DatasetModel given(*ds_, stockColumns());
    QCOMPARE(given.columnCount(), stockColumns().size());
    QCOMPARE(given.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Stok No"));
    QCOMPARE(given.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Satış Fiyatı"));
    QCOMPARE(given.headerData(4, Qt::Horizontal).toString(), QStringLiteral("STKSATIS2")); // no caption given, none known

    // Without columns every column of the query shows, under its Turkish caption where one is known.
    DatasetModel all(*ds_);
    QCOMPARE(all.columnCount(), ds_->columnCount());
    for (int i = 0; i < ds_->columnCount(); ++i)
        QCOMPARE(all.headerData(i, Qt::Horizontal).toString(), ui::fieldCaption(ds_->column(i).name));
    QCOMPARE(all.headerData(all.columnOf(QStringLiteral("STK_ADI")), Qt::Horizontal).toString(), QStringLiteral("Ürün Adı"));
    QCOMPARE(all.headerData(all.columnOf(QStringLiteral("SONGIRISTAR")), Qt::Horizontal).toString(),
             QStringLiteral("Son Giriş Tarihi"));
    QCOMPARE(text(all, 0, QStringLiteral("STK_ADI")), QStringLiteral("ÇAY ŞEKERİ 1 KG"));
    // Without a format, money shows in the general format.
    QCOMPARE(text(all, 0, QStringLiteral("STK_SATIS")), QStringLiteral("12,5"));
    // With no format given the seconds show, unlike in the grid's own column.
    QCOMPARE(text(all, 0, QStringLiteral("SONGIRISTAR")), QStringLiteral("05.03.2024 14:30:15"));

    QTableView view;
    view.setModel(&given);
    // Comes after setModel(), since the view has no columns to size before that.
    ui::applyColumnWidths(&view, given);
    QCOMPARE(view.columnWidth(1), 120);
}

void TestDatasetModel::followsEditsOfTheDataset()
{
    DatasetModel model(*ds_, stockColumns());
    // Checks the model's signals against its rows through every step below and reports a breach as
    // a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // With everything fetched, row counts change only through the edits, and an appended row lands
    // at index productCount.
    ds_->fetchAll();
    QCOMPARE(model.rowCount(), productCount);

    // Edit and post: the row shows the new price.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    ds_->moveTo(1);
    ds_->edit();
    ds_->setValue(QStringLiteral("STK_SATIS"), 99.9);
    ds_->post();
    QVERIFY(!changed.isEmpty());
    // Setting the value may announce a change as well as posting it, so only the last signal is
    // checked.
    QCOMPARE(changed.last().at(0).toModelIndex().row(), 1);
    QCOMPARE(text(model, 1, QStringLiteral("STK_SATIS")), QStringLiteral("99,90"));

    // Append and post: a new last row.
    ds_->append();
    QCOMPARE(model.rowCount(), productCount + 1);
    ds_->setValue(QStringLiteral("STK_IDN"), 9001);
    ds_->setValue(QStringLiteral("STOK_BARKOD"), QStringLiteral("8690001"));
    ds_->setValue(QStringLiteral("STK_ADI"), QStringLiteral("Yeni ürün"));
    ds_->setValue(QStringLiteral("KDV"), 8.0);
    ds_->setValue(QStringLiteral("STK_ALIS"), 1.0);
    ds_->setValue(QStringLiteral("STK_SATIS"), 3.5);
    ds_->post();
    QCOMPARE(model.rowCount(), productCount + 1);
    QCOMPARE(text(model, productCount, QStringLiteral("STK_ADI")), QStringLiteral("Yeni ürün"));
    QCOMPARE(text(model, productCount, QStringLiteral("STK_SATIS")), QStringLiteral("3,50"));

    // Append and cancel: the row goes again.
    ds_->append();
    QCOMPARE(model.rowCount(), productCount + 2);
    ds_->cancel();
    QCOMPARE(model.rowCount(), productCount + 1);

    // Remove: the rows below move up.
    ds_->moveTo(0);
    ds_->remove();
    QCOMPARE(model.rowCount(), productCount);
    QCOMPARE(text(model, 0, QStringLiteral("STK_IDN")), QStringLiteral("2"));
    // The price posted earlier on row 1 has moved up with its product.
    QCOMPARE(text(model, 0, QStringLiteral("STK_SATIS")), QStringLiteral("99,90"));

    // Later tests count on productCount rows starting with product 1.
    ds_->cancelUpdates();
}

void TestDatasetModel::followsReopenAndClose()
{
    DatasetModel all(*ds_);
    QAbstractItemModelTester tester(&all, QAbstractItemModelTester::FailureReportingMode::QtTest);
    ds_->fetchAll();
    QCOMPARE(all.rowCount(), productCount);

    ds_->close();
    QCOMPARE(all.rowCount(), 0);
    // This model was given no columns, so its columns come from the dataset and go when it closes.
    QCOMPARE(all.columnCount(), 0);
    QVERIFY(!all.canFetchMore({}));

    // Reopened on a narrower select: the columns follow, and paging starts again.
    core::Dataset narrow(db_->connection(),
                         core::Dataset::forTable(QStringLiteral("STOK"),
                                                 QStringLiteral("select STK_ADI, STK_SATIS, STOK_BARKOD, STK_IDN from STOK")));
    // Built on a dataset not yet open: it has no columns until open(), then takes the four of the
    // select.
    DatasetModel model(narrow);
    QCOMPARE(model.columnCount(), 0);
    narrow.open();
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Ürün Adı"));
    QCOMPARE(model.rowCount(), narrow.rowCount());
    QVERIFY(model.canFetchMore({}));

    // (The tester fetches on after each reset, so only the agreement is checked here.)
    ds_->open();
    QCOMPARE(all.columnCount(), ds_->columnCount());
    QCOMPARE(all.rowCount(), ds_->rowCount());
}

void TestDatasetModel::viewAndDatasetShareTheCurrentRow()
{
    DatasetModel model(*ds_, stockColumns());
    QTableView view;
    ui::setupGrid(&view);
    view.setModel(&model);
    // Bound after setModel(), which gives the view a new selection model.
    ui::bindCurrentRow(&view, *ds_);
    QSignalSpy moved(ds_.get(), &core::Dataset::currentChanged);

    // The user picks a row: the dataset follows, once.
    view.setCurrentIndex(model.index(5, 2));
    QCOMPARE(ds_->position(), 5);
    QCOMPARE(ds_->text(QStringLiteral("STK_IDN")), QStringLiteral("6"));
    // Exactly one signal: the view and the dataset must not echo each other's moves.
    QCOMPARE(moved.size(), 1);

    // The desk moves the dataset: the view follows, keeping its column and selecting the row.
    ds_->next();
    QCOMPARE(view.currentIndex().row(), 6);
    QCOMPARE(view.currentIndex().column(), 2);
    QVERIFY(view.selectionModel()->isRowSelected(6, {}));
    QCOMPARE(moved.size(), 2);

    // last() fetches the rest; the view lands on the true last row.
    ds_->last();
    QCOMPARE(model.rowCount(), productCount);
    QCOMPARE(view.currentIndex().row(), productCount - 1);

    QVERIFY(ds_->locate(QStringLiteral("STOK_BARKOD"), QStringLiteral("869000100")));
    // Barcode 869000100 belongs to product 100, on row 99.
    QCOMPARE(view.currentIndex().row(), 99);

    // Removing the current row: the view's own shuffle of its current index must
    // not move the dataset; both end on the row that took its place.
    ds_->moveTo(3);
    ds_->remove();
    QCOMPARE(ds_->position(), 3);
    QCOMPARE(ds_->text(QStringLiteral("STK_IDN")), QStringLiteral("5"));
    QCOMPARE(view.currentIndex().row(), 3);
    ds_->cancelUpdates();
}

QTEST_MAIN(TestDatasetModel)
#include "tst_datasetmodel.moc"
