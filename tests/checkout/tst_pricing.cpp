// ctest-label: unit
// Pricing and VAT of a line, and reading what a scale gives: pure rules, no
// database, as tables of cases.

#include "checkout/Pricing.h"
#include "checkout/ScaleBarcode.h"
#include "devices/WeightText.h"
#include "devices/RegisterProtocol.h"
#include "core/Numbers.h"

#include <QtTest>

using namespace checkout;

namespace {

// Feeds tables of hand-computed cases to the pricing, barcode and scale functions and compares the
// results, with no state kept between calls except the number locale one test sets. Most line
// tests build their product here and hand it to productLine, gramLine or listLine, which return a
// LineWrite holding price, amount, VAT, net, profit and stock change. Prices of weighed goods are
// per kilogram while quantities are in grams, so an amount is price x grams / 1000. Amounts
// include their VAT, which is taken out of them and never added on top.
Product product(const QString& kind, double vat, double buy, double price1, double price2)
{
    Product p;
    // productLines expects this id back in the line it builds.
    p.id = 7;
    p.barcode = QStringLiteral("8690001");
    p.name = QStringLiteral("DANA KIYMA");
    p.group = QStringLiteral("ET");
    p.kind = kind;
    p.vat = vat;
    p.buyPrice = buy;
    p.price1 = price1;
    p.price2 = price2;
    p.number = 11;
    return p;
}

} // namespace

// Qt runs a slot that has a _data partner once for each row of its table, and the others once.
class TestPricing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void productLines_data();
    void productLines();
    void vatInside_data();
    void vatInside();
    void gramLines();
    void carcasses();
    void scaleBarcodes_data();
    void scaleBarcodes();
    void scaleReadings_data();
    void scaleReadings();
    void registerLines();
};

void TestPricing::productLines_data()
{
    QTest::addColumn<bool>("weighed");
    QTest::addColumn<bool>("scale");    // a weight barcode of a labelling scale
    QTest::addColumn<bool>("selling");  // mode "satis"
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("discount");
    QTest::addColumn<double>("price2"); // STKSATIS2
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("price");  // expected GCC_FIYATI
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("vat");
    // The marker is usable because no selling row expects a profit of exactly -1; a real loss,
    // such as -15, is compared as a number.
    QTest::addColumn<double>("profit"); // -1: none (mode "giris")
    // Positive when goods leave, negative when they come in; grams for weighed goods, pieces
    // otherwise.
    QTest::addColumn<double>("stockDecrease");

    // Product: VAT 8, bought at 15, sold at 20 (level 1). The VAT is inside
    // every amount: amount x 8 / 108, in kuruş.
    QTest::newRow("3 pieces") << false << false << true << "1" << 0 << 18.0 << 3.0
                              << 20.0 << 60.0 << 4.44 << 15.0 << 3.0;
    QTest::newRow("level 2 with its own price") << false << false << true << "2" << 0 << 18.0 << 1.0
                                                << 18.0 << 18.0 << 1.33 << 3.0 << 1.0;
    // A second price of 0 counts as not set for a piece line, so the first price, 20, is charged.
    QTest::newRow("level 2 without one falls back") << false << false << true << "2" << 0 << 0.0 << 1.0
                                                    << 20.0 << 20.0 << 1.48 << 5.0 << 1.0;
    // 20 less 10 percent is 18, twice is 36. Profit is 36 - 2 x 15 = 6: the VAT is not deducted
    // from it.
    QTest::newRow("10 percent off") << false << false << true << "1" << 10 << 0.0 << 2.0
                                    << 18.0 << 36.0 << 2.67 << 6.0 << 2.0;
    // 19,99 x 0,93 = 18,5907, kept as 18,59; three make 55,77, and less the cost of 45 the profit
    // is 10,77.
    QTest::newRow("7 percent off 19,99: the price in kuruş, then the amount") << false << false << true << "2" << 7
                                                                             << 19.99 << 3.0 << 18.59 << 55.77
                                                                             << 4.13 << 10.77 << 3.0;
    // 1250 g at 20,00 a kilogram is 25,00; the cost is scaled the same way, 1,25 x 15 = 18,75,
    // leaving 6,25.
    QTest::newRow("grams typed, per kilogram") << true << false << true << "1" << 0 << 0.0 << 1250.0
                                               << 20.0 << 25.0 << 1.85 << 6.25 << 1250.0;
    // 1,25 x 23,50 = 29,375, which becomes 29,38; the profit is 29,38 - 18,75 = 10,63.
    QTest::newRow("grams: half a kuruş rounds up") << true << false << true << "2" << 0 << 23.5 << 1250.0
                                                   << 23.5 << 29.38 << 2.18 << 10.63 << 1250.0;
    QTest::newRow("scale barcode") << true << true << true << "1" << 0 << 0.0 << 500.0
                                   << 20.0 << 10.0 << 0.74 << 2.5 << 500.0;
    // Unlike a piece line, a scale label does not fall back to the first price: the kilogram goes
    // out at 0 and its whole cost of 15 shows as a loss.
    QTest::newRow("scale barcode at level 2 takes STKSATIS2, 0 too") << true << true << true << "2" << 0 << 0.0
                                                                     << 1000.0 << 0.0 << 0.0 << 0.0 << -15.0
                                                                     << 1000.0;
    // Four at the buying price of 15 make 60, and the -4 raises the stock when it is subtracted.
    QTest::newRow("goods in: buying price, stock grows, no profit") << false << false << false << "1" << 0 << 0.0
                                                                    << 4.0 << 15.0 << 60.0 << 4.44 << -1.0 << -4.0;
}

void TestPricing::productLines()
{
    QFETCH(bool, weighed);
    QFETCH(bool, scale);
    QFETCH(bool, selling);
    QFETCH(QString, level);
    QFETCH(int, discount);
    QFETCH(double, price2);
    QFETCH(double, quantity);
    QFETCH(double, price);
    QFETCH(double, amount);
    QFETCH(double, vat);
    QFETCH(double, profit);
    QFETCH(double, stockDecrease);
    PriceRules rules;
    rules.selling = selling;
    rules.priceLevel = level;
    rules.discount = discount;
    rules.cashier = QStringLiteral("AYŞE");
    rules.mode = selling ? QStringLiteral("satis") : QStringLiteral("giris");
    const Product p = product(weighed ? QStringLiteral("KİLO") : QString(), 8, 15, 20, price2);
    const LineWrite w = productLine(p, QStringLiteral("8690001"), quantity, weighed, scale, rules);
    QCOMPARE(w.price, price);
    QCOMPARE(w.amount, amount);
    QCOMPARE(w.vat.toDouble(), vat);
    // Net is what remains after the rounded VAT, so the two add up to the amount again: 55,56 +
    // 4,44 = 60,00.
    QCOMPARE(w.net.toDouble(), core::Numbers::roundMoney(amount - vat));
    QCOMPARE(w.vatRate.toDouble(), 8.0);
    if (profit == -1.0)
        QVERIFY(w.profit.isNull());
    else
        QCOMPARE(w.profit.toDouble(), profit);
    QCOMPARE(w.stockDecrease, stockDecrease);
    QCOMPARE(w.productId, qint64(7));
    QCOMPARE(w.direction, selling ? QStringLiteral("cikis") : QStringLiteral("giris"));
    QCOMPARE(w.user, QStringLiteral("AYŞE"));
    QCOMPARE(w.kind, weighed ? QString() : rules.mode); // KAYSE for piece lines only
    QVERIFY(w.finite());
}

// The VAT inside a VAT-inclusive amount, amount x r / (100 + r), in kuruş,
// at the rates a Turkish shop sells at, the same for every kind of line.
void TestPricing::vatInside_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("vat");
    QTest::newRow("37,50 at 20") << 20.0 << 37.5 << 6.25;
    QTest::newRow("100 at 20") << 20.0 << 100.0 << 16.67;
    QTest::newRow("11 at 10") << 10.0 << 11.0 << 1.0;
    QTest::newRow("329,90 at 10") << 10.0 << 329.9 << 29.99;
    QTest::newRow("101 at 1") << 1.0 << 101.0 << 1.0;
    // 0,50 x 1 / 101 is about 0,00495, under half a kuruş, so no VAT is left.
    QTest::newRow("0,50 at 1") << 1.0 << 0.5 << 0.0;
    QTest::newRow("at 0") << 0.0 << 12.34 << 0.0;
}

void TestPricing::vatInside()
{
    QFETCH(double, rate);
    QFETCH(double, amount);
    QFETCH(double, vat);
    // The amount serves as the first price, so one piece or 1000 g costs exactly that amount and
    // every path must give the same figures.
    Product p = product(QString(), rate, 1, amount, 0);
    const PriceRules rules;
    const QList<LineWrite> lines{
        productLine(p, QStringLiteral("8690001"), 1, false, false, rules), // scan, repeat, quantity keys
        listLine(p, amount, 1, true),                                      // the product list
    };
    // Changed only after the piece lines are built, since the lines below are for goods sold by
    // weight.
    p.kind = QStringLiteral("KİLO");
    const QList<LineWrite> weighed{
        productLine(p, QStringLiteral("12345"), 1000, true, true, rules),  // scale labels
        productLine(p, QStringLiteral("12345"), 1000, true, false, rules), // typed grams, the serial scale
        gramLine(p, QStringLiteral("12345"), amount, 1000, true),          // "F", "G"
    };
    for (const LineWrite& w : lines + weighed) {
        QCOMPARE(w.amount, amount);
        QCOMPARE(w.vat.toDouble(), vat);
        QCOMPARE(w.net.toDouble(), core::Numbers::roundMoney(amount - vat));
        QCOMPARE(w.vatRate.toDouble(), rate);
    }
}

void TestPricing::gramLines()
{
    const Product p = product(QStringLiteral("KİLO"), 8, 15, 20, 0);
    // The price is the argument, not the product's 20: 21,6 x 500 / 1000 = 10,80, holding 10,8 x 8
    // / 108 = 0,80 of VAT.
    const LineWrite w = gramLine(p, QStringLiteral("12345"), 21.6, 500, true);
    QCOMPARE(w.amount, 10.8);
    QCOMPARE(w.net.toDouble(), 10.0); // VAT taken out of the amount
    QCOMPARE(w.vat.toDouble(), 0.8);
    QCOMPARE(w.unit, QStringLiteral("KİLO"));
    // Gram lines carry no profit, even though the product has a buying price.
    QVERIFY(w.profit.isNull());
    QCOMPARE(w.stockDecrease, 500.0);
    // The last argument gives the direction: false turns the same 500 g into an addition to stock.
    QCOMPARE(gramLine(p, QStringLiteral("12345"), 21.6, 500, false).stockDecrease, -500.0);
    // 15 x 1e308 is no amount: such a line is refused before it is stored.
    LineWrite huge = productLine(product(QString(), 8, 0, 1e308, 0), QStringLiteral("1"), 15, false, false, {});
    QVERIFY(!huge.finite());
}

void TestPricing::carcasses()
{
    QCOMPARE(carcassOf(QStringLiteral("DANA KIYMA")), QStringLiteral("91000"));
    QCOMPARE(carcassOf(QStringLiteral("KUZU PİRZOLA")), QStringLiteral("92000"));
    QCOMPARE(carcassOf(QStringLiteral("TAVUK BUT")), QStringLiteral("93000"));
    // Three letters of DANA are not enough, and a name matching no animal gives an empty code.
    QCOMPARE(carcassOf(QStringLiteral("DAN")), QString());
    QCOMPARE(carcassOf(QStringLiteral("SÜT")), QString());
}

void TestPricing::scaleBarcodes_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<int>("kind"); // ScaleBarcodeKind
    QTest::addColumn<bool>("tooShort");
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("value");
    // Split as 28, 12345, 01250 and a last 5 that does not enter the weight; with 3 decimals the
    // digits are already grams.
    QTest::newRow("28, 3 decimals: grams as printed") << "2812345012505" << "3" << int(ScaleBarcodeKind::Weight)
                                                      << false << "12345" << 1250.0;
    // 00125 with 2 decimals is 1,25 kg, so it is multiplied by 10 to give grams.
    QTest::newRow("27, 2 decimals") << "2712345001257" << "2" << int(ScaleBarcodeKind::Weight) << false << "12345"
                                    << 1250.0;
    // Without decimals 00002 means whole kilograms, x 1000.
    QTest::newRow("29, 0 decimals: kilograms") << "2912345000021" << "0" << int(ScaleBarcodeKind::Weight) << false
                                               << "12345" << 2000.0;
    // The count 00003 is taken as it is; the decimals setting concerns weights only.
    QTest::newRow("25: a piece count") << "2554321000033" << "3" << int(ScaleBarcodeKind::Pieces) << false
                                       << "54321" << 3.0;
    // The kind comes from the prefix alone, so a cut-off label is still recognised as a weight and
    // only the reading reports it as too short.
    QTest::newRow("too short") << "2812345" << "3" << int(ScaleBarcodeKind::Weight) << true << "" << 0.0;
    QTest::newRow("an ordinary barcode") << "8690001" << "3" << int(ScaleBarcodeKind::None) << false << "90001"
                                         << 0.0;
}

void TestPricing::scaleBarcodes()
{
    QFETCH(QString, entry);
    QFETCH(QString, decimals);
    QFETCH(int, kind);
    QFETCH(bool, tooShort);
    QFETCH(QString, code);
    QFETCH(double, value);
    QCOMPARE(int(scaleBarcodeKind(entry)), kind);
    // Without a scale prefix there is no weight or count to read, so the kind is all that is
    // compared.
    if (kind == int(ScaleBarcodeKind::None))
        return;
    const ScaleBarcode b = readScaleBarcode(entry, decimals);
    QCOMPARE(b.tooShort, tooShort);
    QCOMPARE(b.code, code);
    QCOMPARE(b.value, value);
}

void TestPricing::scaleReadings_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<double>("grams"); // -1: no number
    QTest::newRow("1.250 at 3 decimals") << "1.250" << "3" << 1250.0;
    QTest::newRow("blanks and a comma") << " 0,500 " << "3" << 500.0;
    // Dropping the point gives 1250, and 2 decimals multiply that by 10.
    QTest::newRow("the point dropped, 2 decimals: x10") << "12.50" << "2" << 12500.0;
    // With the point left in, the fraction is lost; dropping it would have given 12505.
    QTest::newRow("a point after the fourth character stays") << "1250.5" << "3" << 1250.0;
    QTest::newRow("no number") << "abc" << "3" << -1.0;
}

void TestPricing::scaleReadings()
{
    QFETCH(QString, shown);
    QFETCH(QString, decimals);
    QFETCH(double, grams);
    // Set before reading, because how a comma or point is understood depends on this shared
    // locale.
    core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    QString read;
    const std::optional<double> g = serial::gramsOfReading(shown, decimals, &read);
    if (grams < 0) {
        QVERIFY(!g);
        // When no number is found the caller still gets the text, stripped of its outer blanks.
        QCOMPARE(read, shown.trimmed());
    } else {
        QVERIFY(g);
        QCOMPARE(*g, grams);
    }
}

void TestPricing::registerLines()
{
    QVERIFY(serial::forwardedAsScanned(QStringLiteral("8690001")));
    QVERIFY(!serial::forwardedAsScanned(QStringLiteral("12345")));
    QCOMPARE(serial::registerLine(QStringLiteral("8690001")), QStringLiteral("8690001\r"));
    // 750 g is padded to 00750 between the code and a closing 0, the same layout the scale labels
    // use with 3 decimals; the carriage return ends the line.
    QCOMPARE(serial::registerWeightLine(QStringLiteral("12345"), 750), QStringLiteral("2712345007500\r"));
}

// Creates no application object, which suits functions that need neither events nor a database.
QTEST_APPLESS_MAIN(TestPricing)
#include "tst_pricing.moc"
