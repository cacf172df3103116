// ctest-label: db
// The stocktake's boxes (the count's name, the barcode field, the quantity
// field) and a price list's cells, each given every hostile answer
// (tests/support/HostileAnswers.h): nothing throws, no engine text is shown,
// a refused answer writes nothing, an accepted one writes what it reads as.

#include "Counter.h"
#include "HostileAnswers.h"
#include "pricelist/PriceList.h"
#include "core/Text.h"
#include "stocktake/Quantity.h"

#include <cmath>

using namespace counting;
using namespace shop;

namespace {

void noEngineText(const ui::ScriptedPrompter& p)
{
    for (const QString& t : p.texts())
        for (const char* word : {"SQL", "gds", "Firebird", "transliterate", "violation", "Dynamic"})
            QVERIFY2(!t.contains(QLatin1String(word), Qt::CaseInsensitive), qPrintable(t));
}

} // namespace

class TestHostile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void boxes_data();
    void boxes();
};

void TestHostile::boxes_data()
{
    QTest::addColumn<QString>("answer");
    for (const testsupport::HostileAnswer& a : testsupport::hostileAnswers())
        QTest::newRow(a.name) << a.text;
}

void TestHostile::boxes()
{
    QFETCH(QString, answer);
    Shop s;
    fb::exec(s.conn(), QStringLiteral("set generator STOK_STK_IDN_GEN to 100")); // past the fixture's own keys
    Counter c(s.conn(), QStringLiteral("KASA-1"));

    // The count's name: taken as it is when it fits the column and the code page.
    const bool named = c.desk->open(answer);
    noEngineText(c.prompter);
    const QString trimmed = answer.trimmed();
    QCOMPARE(named, !trimmed.isEmpty() && trimmed.size() <= 40 && core::text::fitsCodePage(trimmed));
    QCOMPARE(s.count(QStringLiteral("SAYIM")), qint64(named ? 1 : 0));
    if (named)
        QCOMPARE(s.scalar(QStringLiteral("select ADI from SAYIM")).toString(), trimmed);
    else
        QVERIFY(c.desk->open(QStringLiteral("Raf 1")));
    c.prompter.clear();

    // The barcode field: no product has such a barcode; kept as an unknown one when it can be.
    c.desk->scan(answer);
    noEngineText(c.prompter);
    QCOMPARE(stockOf(s.conn(), kSoda), 100.0);
    const qint64 unknown = s.count(QStringLiteral("SAYIMSATIR"));
    QVERIFY(unknown <= 1);
    if (unknown == 1)
        QCOMPARE(s.scalar(QStringLiteral("select BARKOD from SAYIMSATIR")).toString(), trimmed.left(22));
    c.prompter.clear();

    // The quantity field with a known barcode: counted as read, or refused with nothing written.
    const stocktake::Quantity q = stocktake::readQuantity(answer, false);
    c.desk->scan(kSoda, answer);
    noEngineText(c.prompter);
    const bool counted = q.ok && q.value > 0;
    QCOMPARE(s.scalar(QStringLiteral("select count(*) from SAYIMSATIR where STK_IDN = 1")).toInt(), qint64(counted ? 1 : 0));
    if (counted)
        QCOMPARE(s.scalar(QStringLiteral("select MIKTAR from SAYIMSATIR where STK_IDN = 1")).toDouble(), q.value);
    else
        QCOMPARE(c.prompter.asked().size(), 1);
    c.prompter.clear();

    // A price list whose cells hold it: a new product's name and price, the soda's price.
    pricelist::Table t;
    t.rows << pricelist::Row{{"Barkod"}, {"Ürün Adı"}, {"Satış Fiyatı"}, {"Alış Fiyatı"}}
           << pricelist::Row{{"8699999000011"}, {answer}, {"2,50"}, {"1,00"}}
           << pricelist::Row{{kSoda}, {"GAZOZ"}, {answer}, {"2,00"}}
           << pricelist::Row{{answer}, {"X"}, {"1"}, {"1"}};
    const pricelist::Preview p =
        pricelist::apply(s.conn(), t, pricelist::recognise({"Barkod", "Ürün Adı", "Satış Fiyatı", "Alış Fiyatı"}),
                         core::Clock::now());
    QVERIFY(p.applied);
    QCOMPARE(p.rows.size(), 3);
    const double soda = s.scalar(QStringLiteral("select STK_SATIS from STOK where STK_IDN = 1")).toDouble();
    QVERIFY(soda == 2.5 || p.rows[1].kind == pricelist::ListRow::Kind::Changed);
    QVERIFY(std::isfinite(soda) && soda >= 0);
    for (const pricelist::ListRow& r : p.rows)
        QVERIFY2(r.kind != pricelist::ListRow::Kind::Error || !r.why.isEmpty(), "an error without its reason");
    const qint64 made = s.scalar(QStringLiteral("select count(*) from STOK where STOK_BARKOD = '8699999000011'")).toInt();
    QCOMPARE(made, qint64(p.rows[0].kind == pricelist::ListRow::Kind::New ? 1 : 0));
}

QTEST_GUILESS_MAIN(TestHostile)
#include "tst_hostile.moc"
