// ctest-label: db
// The stock list's searches on a small stock in name order: with Caps Lock on
// typing moves to the first name (or barcode) beginning with the text, letter
// for letter, and stays where it was when none does; with Caps Lock off the
// user is told once and the field emptied (unless the keyboard cannot be
// read at all); a barcode typed into the name field and Enter finds its
// product in any letter case, also among products of one name and far down
// a list the grid has not fetched.

#include "ui/screens/DatasetModel.h"
#include "Messages.h"
#include "TempDatabase.h"
#include "core/Dataset.h"
#include "core/Numbers.h"
#include "core/fb/Statement.h"
#include "stock/StockListDesk.h"
#include "ui/keyboard/CapsLock.h"

#include <QSignalSpy>
#include <QtTest>

using Desk = stock::StockListDesk;
using Search = Desk::Search;

namespace {

struct FakeCapsLock : ui::CapsLock {
    bool on = true;
    bool known = true;
    bool isOn() const override { return on; }
    void switchOn() override { on = true; }
    bool isKnown() const override { return known; }
};

} // namespace

class TestStockList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void searchAsTyped_data();
    void searchAsTyped();
    void capsLockOff_data();
    void capsLockOff();
    void aBarcodeInTheNameField();
    void farDownALongList();
    void readWhenOpened();

private:
    void product(int id, const QString& barcode, const QString& name, double stock = 1);
    QString current() const { return desk_->list().text(u"STK_ADI"_qs) + u'/' + desk_->list().text(u"STOK_BARKOD"_qs); }

    std::unique_ptr<testsupport::TempDatabase> db_;
    ui::ScriptedPrompter prompter_;
    FakeCapsLock caps_;
    std::unique_ptr<Desk> desk_;
};

void TestStockList::initTestCase()
{
    core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
}

void TestStockList::product(int id, const QString& barcode, const QString& name, double stock)
{
    fb::exec(db_->connection(),
             u"insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS, STOK_MEVCUTU) "
             u"values (:id, :b, :n, 8, 1, 2, :s)"_qs,
             {{u"id"_qs, id}, {u"b"_qs, barcode}, {u"n"_qs, name}, {u"s"_qs, stock}});
}

void TestStockList::init()
{
    db_ = std::make_unique<testsupport::TempDatabase>();
    // In name order: ARMUT, EBRU, EKMEK, EKMEK (a second one), ELMA, ekmek küçük.
    product(1, u"8690005"_qs, u"ELMA"_qs);
    product(2, u"8690002"_qs, u"EKMEK"_qs, 50);
    product(3, u"1100"_qs, u"ARMUT"_qs);
    product(4, u"8691111"_qs, u"EBRU"_qs);
    product(5, u"abc12"_qs, u"EKMEK"_qs, 7);
    product(6, u"8690001"_qs, u"ekmek küçük"_qs);
    prompter_.clear();
    caps_ = FakeCapsLock();
    desk_ = std::make_unique<Desk>(db_->connection(), prompter_, caps_);
    desk_->start();
}

void TestStockList::cleanup()
{
    QCOMPARE(prompter_.remainingAnswers(), 0);
    desk_.reset();
    db_.reset();
}

void TestStockList::searchAsTyped_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QStringList>("typed");   // the field's text after each key
    QTest::addColumn<QStringList>("shown");   // the current product after each
    QTest::newRow("E then EK") << int(Search::Name) << QStringList{u"E"_qs, u"EK"_qs}
                               << QStringList{u"EBRU/8691111"_qs, u"EKMEK/8690002"_qs};
    QTest::newRow("no such name stays") << int(Search::Name) << QStringList{u"EL"_qs, u"ELX"_qs, u"EL"_qs}
                                        << QStringList{u"ELMA/8690005"_qs, u"ELMA/8690005"_qs, u"ELMA/8690005"_qs};
    QTest::newRow("letter for letter") << int(Search::Name) << QStringList{u"ek"_qs}
                                       << QStringList{u"ekmek küçük/8690001"_qs};
    QTest::newRow("barcode, first in name order") << int(Search::Barcode) << QStringList{u"869"_qs, u"86900"_qs}
                                                  << QStringList{u"EBRU/8691111"_qs, u"EKMEK/8690002"_qs};
    QTest::newRow("barcode letter for letter") << int(Search::Barcode) << QStringList{u"ABC"_qs, u"abc"_qs}
                                               << QStringList{u"ARMUT/1100"_qs, u"EKMEK/abc12"_qs};
}

void TestStockList::searchAsTyped()
{
    QFETCH(int, field);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, shown);
    QCOMPARE(current(), u"ARMUT/1100"_qs); // opened on the first
    QSignalSpy cleared(desk_.get(), &Desk::clearSearch);
    for (int i = 0; i < typed.size(); ++i) {
        desk_->searchChanged(Search(field), typed[i]);
        QCOMPARE(current(), shown[i]);
    }
    QVERIFY(cleared.isEmpty());
    QVERIFY(messages(prompter_).isEmpty());
}

void TestStockList::capsLockOff_data()
{
    QTest::addColumn<int>("field");
    QTest::newRow("name") << int(Search::Name);
    QTest::newRow("barcode") << int(Search::Barcode);
}

void TestStockList::capsLockOff()
{
    QFETCH(int, field);
    caps_.on = false;
    QSignalSpy cleared(desk_.get(), &Desk::clearSearch);
    desk_->searchChanged(Search(field), u"E"_qs);
    desk_->searchChanged(Search(field), QString()); // the field emptied: no second message
    QCOMPARE(messages(prompter_), QStringList{u"Arama büyük harfe duyarlıdır caps lock u etkim hale getirin"_qs});
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(cleared.first().first().value<Search>(), Search(field));
    QCOMPARE(current(), u"ARMUT/1100"_qs);

    // A keyboard that cannot be read (no X11): the search runs, nothing is said.
    caps_.known = false;
    desk_->searchChanged(Search(field), field == int(Search::Name) ? u"EB"_qs : u"8691"_qs);
    QCOMPARE(current(), u"EBRU/8691111"_qs);
    QCOMPARE(messages(prompter_).size(), 1);
}

void TestStockList::aBarcodeInTheNameField()
{
    QSignalSpy cleared(desk_.get(), &Desk::clearSearch);
    QSignalSpy redraw(desk_.get(), &Desk::currentChanged);
    // Sold meanwhile: the product is read again when it is found.
    fb::exec(db_->connection(), u"update STOK set STOK_MEVCUTU = 5 where STK_IDN = 5"_qs);
    desk_->nameEntered(u"ABC12"_qs); // stored "abc12": case ignored; the second EKMEK
    QCOMPARE(desk_->list().integer(u"STK_IDN"_qs), qint64(5));
    QCOMPARE(desk_->barcode(), u"ABC12"_qs); // shown in capitals
    QCOMPARE(desk_->name(), u"EKMEK"_qs);
    QCOMPARE(desk_->stock(), u"5"_qs);
    QVERIFY(!redraw.isEmpty());
    desk_->nameEntered(u"8690002"_qs); // the first EKMEK
    QCOMPARE(desk_->list().integer(u"STK_IDN"_qs), qint64(2));
    QCOMPARE(desk_->stock(), u"50"_qs);
    // A weighed product's grams as kilograms, in the panel and in the grid.
    fb::exec(db_->connection(), u"update STOK set SATISTURU = 'KİLO', STOK_MEVCUTU = 15000 where STK_IDN = 2"_qs);
    desk_->nameEntered(u"8690002"_qs);
    QCOMPARE(desk_->stock(), u"15,000 kg"_qs);
    {
        ui::DatasetModel grid(desk_->list(), Desk::columns());
        const int at = desk_->list().position();
        QCOMPARE(grid.data(grid.index(at, grid.columnOf(u"STOK_MEVCUTU"_qs))).toString(), u"15,000 kg"_qs);
        QCOMPARE(grid.data(grid.index(at, grid.columnOf(u"STK_SATIS"_qs))).toString(), u"2,00"_qs);
    }
    desk_->nameEntered(u"404"_qs); // unknown: stays, no message
    QCOMPARE(desk_->list().integer(u"STK_IDN"_qs), qint64(2));
    QCOMPARE(cleared.count(), 4);
    for (const auto& c : cleared)
        QCOMPARE(c.first().value<Search>(), Search::Name);
    desk_->barcodeEntered();
    QCOMPARE(cleared.last().first().value<Search>(), Search::Barcode);
    QVERIFY(messages(prompter_).isEmpty());
}

// Far more products than a page: a search far down shows the part of the list
// from a screen of products above the found one on, in the list's own order,
// without reading the rows before them; first, prior at the part's top and
// last read the list again where they lead.
void TestStockList::farDownALongList()
{
    fb::Connection& c = db_->connection();
    c.work([&] {
        for (int i = 0; i < 3000; ++i)
            product(100 + i, u"7%1"_qs.arg(i, 6, 10, QLatin1Char('0')), u"URUN %1"_qs.arg(i % 1000, 4, 10, QLatin1Char('0')));
    });
    // The whole list, read to its end, to hold the parts against.
    core::Dataset whole(c, core::Dataset::forTable(u"STOK"_qs, u"select STK_IDN from STOK order by STK_ADI, STK_IDN"_qs));
    whole.open();
    whole.fetchAll();
    QCOMPARE(whole.rowCount(), 3006);
    auto idAt = [&](int row) { return whole.value(row, 0).toInt(); };
    core::Dataset& list = desk_->list();
    const int key = list.columnIndex(u"STK_IDN"_qs);
    // The part shown: rows as the whole list has them from `offset` on, the current one at `at`.
    auto isPartFrom = [&](int offset, int at, qint64 id) {
        QVERIFY(desk_->isPart());
        QCOMPARE(list.integer(u"STK_IDN"_qs), id);
        QCOMPARE(list.position(), at);
        QVERIFY2(list.rowCount() < 200, qPrintable(QString::number(list.rowCount())));
        for (int i = 0; i < list.rowCount(); ++i)
            QCOMPARE(list.value(i, key).toInt(), idAt(offset + i));
    };
    const int above = Desk::kRowsAbove;

    desk_->start();
    // Before "URUN 0000", in Turkish order: ARMUT, EBRU, EKMEK, EKMEK,
    // "ekmek küçük", ELMA; each URUN name three times (ids 100 + k, 1100 + k, 2100 + k).
    desk_->nameEntered(u"7002999"_qs); // the third URUN 0999
    isPartFrom(6 + 999 * 3 + 2 - above, above, 3099);
    desk_->searchChanged(Search::Name, u"URUN 05"_qs);
    isPartFrom(6 + 500 * 3 - above, above, 600);
    list.next(); // the list goes on below it
    QCOMPARE(list.integer(u"STK_IDN"_qs), qint64(1600));

    // Prior at the part's top: the row above it, with rows above that one read.
    list.moveTo(0);
    desk_->prior();
    isPartFrom(6 + 500 * 3 - above - above, above - 1, idAt(6 + 500 * 3 - above - 1));
    desk_->last();
    isPartFrom(3006 - above, above - 1, 3099); // the third URUN 0999
    desk_->first();
    QVERIFY(!desk_->isPart());
    QCOMPARE(current(), u"ARMUT/1100"_qs);

    // Near the top the whole list is opened at the row.
    desk_->searchChanged(Search::Name, u"URUN 0002"_qs);
    QVERIFY(!desk_->isPart());
    QCOMPARE(list.position(), 6 + 2 * 3);
    QCOMPARE(list.integer(u"STK_IDN"_qs), qint64(102));

    // A header click on a part: the whole list in the new order, at the same
    // product; a find far down in it then stays in that order.
    desk_->searchChanged(Search::Name, u"URUN 05"_qs);
    QVERIFY(desk_->isPart());
    QVERIFY(list.setOrder({{u"STOK_BARKOD"_qs, true}}));
    QVERIFY(!desk_->isPart());
    QCOMPARE(list.integer(u"STK_IDN"_qs), qint64(600));
    core::Dataset byBarcode(c, core::Dataset::forTable(u"STOK"_qs, u"select STK_IDN from STOK order by STOK_BARKOD desc"_qs));
    byBarcode.open();
    QCOMPARE(list.value(0, key).toInt(), byBarcode.value(0, 0).toInt());
    desk_->searchChanged(Search::Name, u"URUN 0999"_qs);
    QVERIFY(!desk_->isPart());
    QCOMPARE(list.value(0, key).toInt(), byBarcode.value(0, 0).toInt());
    QCOMPARE(list.text(u"STK_ADI"_qs), u"URUN 0999"_qs);
    desk_->last();
    QVERIFY(!desk_->isPart());
}

void TestStockList::readWhenOpened()
{
    const int before = desk_->list().rowCount();
    product(7, u"999"_qs, u"AAA"_qs);
    desk_->list().first();
    QCOMPARE(desk_->list().rowCount(), before); // not re-read while open
    desk_->start();
    QCOMPARE(current(), u"AAA/999"_qs);
}

QTEST_GUILESS_MAIN(TestStockList)
#include "tst_stocklist.moc"
