// ctest-label: db
// The price check on a small stock: a barcode is found whatever the letter
// case it is scanned in (Turkish i and İ too), the price shows as money
// (2.5 as "2,50"), and an unknown code empties what
// the previous scan showed and says "STOK BULUNAMADI".

#include "Messages.h"
#include "TempDatabase.h"
#include "core/Numbers.h"
#include "core/fb/Statement.h"
#include "stock/PriceCheckDesk.h"

#include <QSignalSpy>
#include <QtTest>

using Desk = stock::PriceCheckDesk;

class TestPriceCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void aScan_data();
    void aScan();
    void opensEmpty();

private:
    std::unique_ptr<testsupport::TempDatabase> db_;
    ui::ScriptedPrompter prompter_;
    std::unique_ptr<Desk> desk_;
};

void TestPriceCheck::initTestCase()
{
    core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
}

void TestPriceCheck::init()
{
    db_ = std::make_unique<testsupport::TempDatabase>();
    const QList<std::tuple<int, const char*, const char*, double>> products = {
        {1, "8690001", "GAZOZ", 2.5},  {2, "ABC123", "LİMON", 12},   {3, "KİLİT7", "ASMA KİLİT", 149.9},
        {4, "abc999", "KÜÇÜK KOD", 1.25}, {5, "IŞIK1", "AMPUL", 0.1 + 0.2},
    };
    for (const auto& [id, barcode, name, price] : products)
        fb::exec(db_->connection(),
                 u"insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS) values (:id, :b, :n, 8, 1, :p)"_qs,
                 {{u"id"_qs, id}, {u"b"_qs, QString::fromUtf8(barcode)}, {u"n"_qs, QString::fromUtf8(name)},
                  {u"p"_qs, price}});
    prompter_.clear();
    desk_ = std::make_unique<Desk>(db_->connection(), prompter_);
    desk_->start();
}

void TestPriceCheck::cleanup()
{
    QCOMPARE(prompter_.remainingAnswers(), 0);
    desk_.reset();
    db_.reset();
}

void TestPriceCheck::aScan_data()
{
    QTest::addColumn<QString>("scanned");
    QTest::addColumn<QString>("name");  // empty: not found
    QTest::addColumn<QString>("price");
    QTest::newRow("as stored, 2.5") << u"8690001"_qs << u"GAZOZ"_qs << u"2,50"_qs;
    QTest::newRow("small letters") << u"abc123"_qs << u"LİMON"_qs << u"12,00"_qs;
    QTest::newRow("mixed case") << u"aBc123"_qs << u"LİMON"_qs << u"12,00"_qs;
    QTest::newRow("stored small, scanned capital") << u"ABC999"_qs << u"KÜÇÜK KOD"_qs << u"1,25"_qs;
    QTest::newRow("Turkish i for İ") << u"kilit7"_qs << u"ASMA KİLİT"_qs << u"149,90"_qs;
    QTest::newRow("Turkish ı for I") << u"ışık1"_qs << u"AMPUL"_qs << u"0,30"_qs;
    QTest::newRow("unknown") << u"8690009"_qs << QString() << QString();
    QTest::newRow("unknown with letters") << u"abc124"_qs << QString() << QString();
    QTest::newRow("empty") << QString() << QString() << QString();
    QTest::newRow("longer than a barcode") << u"ABC123ABC123ABC123ABC123"_qs << QString() << QString();
    QTest::newRow("outside the code page") << u"ABC€✓"_qs << QString() << QString();
}

void TestPriceCheck::aScan()
{
    QFETCH(QString, scanned);
    QFETCH(QString, name);
    QFETCH(QString, price);
    // Something shown before: a code not found must not leave it standing.
    desk_->barcodeEntered(u"8690001"_qs);
    QCOMPARE(desk_->name(), u"GAZOZ"_qs);

    QSignalSpy focus(desk_.get(), &Desk::focusBarcode);
    desk_->barcodeEntered(scanned);
    QCOMPARE(desk_->name(), name);
    QCOMPARE(desk_->price(), price);
    QCOMPARE(focus.count(), 1); // the entry cleared for the next scan either way
    QCOMPARE(messages(prompter_), name.isEmpty() ? QStringList{u"STOK BULUNAMADI"_qs} : QStringList{});
}

void TestPriceCheck::opensEmpty()
{
    desk_->barcodeEntered(u"ABC123"_qs);
    QSignalSpy changed(desk_.get(), &Desk::changed);
    desk_->start(); // opened again
    QVERIFY(changed.count() >= 1);
    QVERIFY(desk_->name().isEmpty() && desk_->price().isEmpty());
}

QTEST_GUILESS_MAIN(TestPriceCheck)
#include "tst_pricecheck.moc"
