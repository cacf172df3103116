// ctest-label: db
// Goods receipt and shrinkage on a fresh database: whole numbers change the
// stock in the database and the product shown is read back; anything else
// changes nothing; unknown barcodes leave the current product current.

#include "Messages.h"
#include "TempDatabase.h"
#include "core/Numbers.h"
#include "core/fb/Statement.h"
#include "stock/GoodsReceiptDesk.h"
#include "ui/ScriptedPrompter.h"

#include <QSignalSpy>
#include <QtTest>

using Focus = stock::GoodsReceiptDesk::Focus;

// Drives a GoodsReceiptDesk through a scripted prompter against a real database, and checks each
// outcome both in the STOK table and in the product the desk shows. Every test function, and every
// row of a data-driven one, gets its own database, prompter and desk from init(), so stock changed
// in one case can't reach the next. Answers must be queued before the command that asks for them,
// and cleanup() fails a case that leaves one unused.
class TestGoodsReceipt : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void changesTheStock_data();
    void changesTheStock();
    void changesWhatTheDatabaseHoldsNow();
    void unknownBarcodesKeepTheCurrentProduct();

private:
    double stockOf(int id);
    // The desk is built on the other two, so it is declared last: members are destroyed in reverse
    // order, which matches the resets in cleanup().
    std::unique_ptr<testsupport::TempDatabase> db_;
    std::unique_ptr<ui::ScriptedPrompter> prompter_;
    std::unique_ptr<stock::GoodsReceiptDesk> desk_;
};

namespace {
// init() stores these under ids 1, 2 and 3; the literal ids in the tests below rely on that order.
const QString kMince = QStringLiteral("2000100"); // weighed, 2000 g
const QString kSoda = QStringLiteral("8690001");  // by the piece, 10
const QString kTea = QStringLiteral("8690002");   // by the piece, -7
} // namespace

void TestGoodsReceipt::init()
{
    // Fixed here so that the answers "1,5" and "1.5" don't depend on the machine's locale.
    core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    db_ = std::make_unique<testsupport::TempDatabase>();
    prompter_ = std::make_unique<ui::ScriptedPrompter>();
    desk_ = std::make_unique<stock::GoodsReceiptDesk>(db_->connection(), *prompter_);
    fb::Connection& c = db_->connection();
    c.work([&] {
        const QString insert = QStringLiteral(
            "insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS, SATISTURU, STOK_MEVCUTU) "
            "values (:id, :b, :n, 8, 10, 12, :k, :s)");
        fb::exec(c, insert, {{u"id"_qs, 1}, {u"b"_qs, kMince}, {u"n"_qs, u"DANA KIYMA"_qs}, {u"k"_qs, u"KİLO"_qs}, {u"s"_qs, 2000.0}});
        fb::exec(c, insert, {{u"id"_qs, 2}, {u"b"_qs, kSoda}, {u"n"_qs, u"GAZOZ"_qs}, {u"k"_qs, u"ADET"_qs}, {u"s"_qs, 10.0}});
        fb::exec(c, insert, {{u"id"_qs, 3}, {u"b"_qs, kTea}, {u"n"_qs, u"ÇAY"_qs}, {u"k"_qs, u"ADET"_qs}, {u"s"_qs, -7.0}});
    });
}

void TestGoodsReceipt::cleanup()
{
    // An answer left over means the desk never asked the question the test expected.
    QCOMPARE(prompter_->remainingAnswers(), 0);
    desk_.reset();
    prompter_.reset();
    db_.reset();
}

// Reads the table directly, so a wrong value shown by the desk can't hide a wrong one stored, or
// the reverse.
double TestGoodsReceipt::stockOf(int id)
{
    return fb::scalar(db_->connection(), QStringLiteral("select STOK_MEVCUTU from STOK where STK_IDN = :id"),
                      {{u"id"_qs, id}})
        .toDouble();
}

void TestGoodsReceipt::changesTheStock_data()
{
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<double>("expected");
    // A null caption marks a command that asks nothing; otherwise it is the exact title of the
    // input, double blank included.
    QTest::addColumn<QString>("caption");

    const QString in = QStringLiteral("Adet  Girin ");
    const QString off = QStringLiteral("Fire Miktari Gir ");
    QTest::newRow("1500 g received") << kMince << "receive" << "1500" << 3500.0 << in;
    // 10 - 12 = -2: shrinkage may take the stock below zero.
    QTest::newRow("12 shrinkage of 10") << kSoda << "shrink" << "12" << -2.0 << off;
    QTest::newRow("blanks around") << kSoda << "receive" << " 5 " << 15.0 << in;
    QTest::newRow("a decimal") << kSoda << "receive" << "1,5" << 10.0 << in;
    QTest::newRow("a decimal point") << kSoda << "shrink" << "1.5" << 10.0 << off;
    QTest::newRow("no number") << kSoda << "receive" << "abc" << 10.0 << in;
    QTest::newRow("empty or cancelled") << kSoda << "shrink" << "" << 10.0 << off;
    QTest::newRow("zeroed") << kTea << "zero" << QString() << 0.0 << QString();
}

void TestGoodsReceipt::changesTheStock()
{
    QFETCH(QString, barcode);
    QFETCH(QString, command);
    QFETCH(QString, answer);
    QFETCH(double, expected);
    QFETCH(QString, caption);

    // Created before the barcode is entered, so it counts that step's focus request as well as the
    // command's.
    QSignalSpy focus(desk_.get(), &stock::GoodsReceiptDesk::focusRequested);
    desk_->barcodeEntered(barcode);
    QVERIFY(desk_->product());
    const int id = int(desk_->product()->id);

    // Queued only where a question is expected; for "zeroed" it would remain and fail cleanup().
    if (!caption.isNull())
        prompter_->answerInput(answer);
    if (command == u"receive")
        desk_->receive();
    else if (command == u"shrink")
        desk_->shrink();
    else
        desk_->zero();

    QCOMPARE(stockOf(id), expected);
    QCOMPARE(desk_->product()->stock, expected); // shown as it is now
    QVERIFY(messages(*prompter_).isEmpty());
    if (!caption.isNull()) {
        // Counts everything asked, so a second question or a confirmation would fail here too.
        QCOMPARE(prompter_->asked().size(), 1);
        QCOMPARE(prompter_->asked().first().title, caption);
    }
    // The barcode field is emptied and focused for the next product.
    QCOMPARE(focus.size(), 2);
    QCOMPARE(focus.last().first().value<Focus>(), Focus::Barcode);
}

void TestGoodsReceipt::changesWhatTheDatabaseHoldsNow()
{
    desk_->barcodeEntered(kSoda);
    // A till sells 3 after the window read the product: the receipt adds to 7, not to 10.
    fb::exec(db_->connection(), QStringLiteral("update STOK set STOK_MEVCUTU = STOK_MEVCUTU - 3 where STK_IDN = 2"));
    prompter_->answerInput(QStringLiteral("20"));
    desk_->receive();
    // 10 - 3 + 20 = 27; adding to the 10 read earlier would give 30 and undo the sale.
    QCOMPARE(stockOf(2), 27.0);
    QCOMPARE(desk_->product()->stock, 27.0);
}

void TestGoodsReceipt::unknownBarcodesKeepTheCurrentProduct()
{
    desk_->barcodeEntered(kSoda);
    desk_->barcodeEntered(QStringLiteral("999"));
    QCOMPARE(messages(*prompter_), QStringList{QStringLiteral("STOK BULUNAMADi")});
    QCOMPARE(desk_->product()->barcode, kSoda);
    // The barcode is compared letter for letter.
    fb::exec(db_->connection(), QStringLiteral("update STOK set STOK_BARKOD = 'AB12' where STK_IDN = 3"));
    // Only the letter case differs from the stored AB12, so soda has to stay current.
    desk_->barcodeEntered(QStringLiteral("ab12"));
    QCOMPARE(desk_->product()->barcode, kSoda);

    // "Ürün&Ara": unknown, empty, then found.
    prompter_->clear();
    // Starts after the barcode entries above, so the focus checked below comes from the searches.
    QSignalSpy focus(desk_.get(), &stock::GoodsReceiptDesk::focusRequested);
    prompter_->answerInput(QStringLiteral("777"));
    desk_->search();
    QCOMPARE(messages(*prompter_), QStringList{QStringLiteral("Stok Bulunamadı")});
    prompter_->answerInput(QString());
    desk_->search();
    // An empty answer sends the focus back to the search command, not to the barcode field.
    QCOMPARE(focus.last().first().value<Focus>(), Focus::Search);
    prompter_->answerInput(QStringLiteral("AB12"));
    desk_->search();
    QCOMPARE(desk_->product()->name, QStringLiteral("ÇAY"));
    // Still the one message from 777: neither the empty answer nor the found product added
    // another.
    QCOMPARE(messages(*prompter_).size(), 1);
    QCOMPARE(stockOf(3), -7.0); // looking it up changes nothing
}

QTEST_GUILESS_MAIN(TestGoodsReceipt)
#include "tst_goodsreceipt.moc"
