// ctest-label: unit
// What a label says of a price: the package read from a product's name or
// typed, the unit price per kilogram, litre or piece with two decimals and a
// decimal comma; which barcodes are EAN-13; and the sheets' labels within
// their paper.

#include "Barcode.h"
#include "Package.h"
#include "Sheets.h"

#include "core/Numbers.h"

#include <QtTest>

using namespace etiket;

// Checks the parsing, arithmetic and geometry behind a label on plain values, with no database or
// window. Three of the tests are table driven: Qt Test calls the slot ending in _data first, then
// the slot of the same name once for each row, so the two names must stay matched and each QFETCH
// must repeat its column's name and type. The sheet test has no table and loops over the presets
// itself. The class has no fields, so no test depends on another having run.
class TestUnitPrice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fromName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("price");
        QTest::addColumn<bool>("weighed");
        QTest::addColumn<QString>("package"); // as typed back
        QTest::addColumn<QString>("unitPrice");

        // 329.90 for 850 g is 329.90 / 0.85 = 388.1176, shown as 388,12.
        QTest::newRow("honey 850 g") << "SÜZME ÇİÇEK BALI 850 G" << 329.90 << false << "850 G" << "388,12 TL/kg";
        QTest::newRow("ayran 300 ml") << "AYRAN 300 ML" << 11.00 << false << "300 ML" << "36,67 TL/L";
        QTest::newRow("eggs 30 lu") << "YUMURTA 30 LU" << 144.90 << false << "30 ADET" << "4,83 TL/adet";
        QTest::newRow("water 5 l") << "İÇME SUYU 5 L" << 29.50 << false << "5 L" << "5,90 TL/L";
        QTest::newRow("soap 1,5 l") << "SIVI SABUN 1,5 L" << 74.90 << false << "1,5 L" << "49,93 TL/L";
        QTest::newRow("detergent 1,5 kg") << "DETERJAN 1,5 KG" << 120.00 << false << "1,5 KG" << "80,00 TL/kg";
        QTest::newRow("lentils 1 kg") << "KIRMIZI MERCİMEK 1 KG" << 59.90 << false << "1 KG" << "59,90 TL/kg";
        QTest::newRow("napkins 10 adet") << "PEÇETE 10 ADET" << 25.00 << false << "10 ADET" << "2,50 TL/adet";
        QTest::newRow("six-pack 6'lı") << "MADEN SUYU 6'lı" << 45.00 << false << "6 ADET" << "7,50 TL/adet";
        // A multipack counts as its total, 6 x 200 = 1200 ml, so the price is 60.00 / 1.2 = 50,00
        // per litre and not that of one 200 ml piece.
        QTest::newRow("6 x 200 ml") << "MEYVE SUYU 6X200 ML" << 60.00 << false << "1200 ML" << "50,00 TL/L";
        QTest::newRow("gr and a point") << "EKMEK 250 GR." << 10.00 << false << "250 G" << "40,00 TL/kg";
        // A point before three digits groups thousands, so this is 1000 g and not 1 g; "1.5 lt" in
        // the typed table holds the other case, a decimal point.
        QTest::newRow("thousand grams") << "UN 1.000 G" << 40.00 << false << "1000 G" << "40,00 TL/kg";
        QTest::newRow("lower case") << "ayran 300 ml" << 11.00 << false << "300 ML" << "36,67 TL/L";
        QTest::newRow("no package") << "SIVI SABUN" << 74.90 << false << "" << "";
        QTest::newRow("a number not at the end") << "5 L SU BİDONU" << 30.00 << false << "" << "";
        QTest::newRow("no space before") << "COLA1L" << 30.00 << false << "" << "";
        // A quantity of zero counts as no package, so the price is never divided by it.
        QTest::newRow("zero") << "AYRAN 0 ML" << 11.00 << false << "" << "";
        // A weighed product is priced per kilogram, whatever its name says.
        QTest::newRow("weighed") << "DANA KIYMA" << 499.90 << true << "" << "499,90 TL/kg";
        // The package is still read from the name, but the price is already per kilogram: dividing
        // by 0.5 would give 739,80.
        QTest::newRow("weighed, named 500 G") << "KAŞAR 500 G" << 369.90 << true << "500 G" << "369,90 TL/kg";
    }
    void fromName()
    {
        QFETCH(QString, name);
        QFETCH(double, price);
        QFETCH(bool, weighed);
        QFETCH(QString, package);
        QFETCH(QString, unitPrice);
        const core::Numbers numbers;
        const Package p = Package::fromName(name);
        QCOMPARE(p.text(numbers), package);
        // The qualifier is needed: QFETCH has declared a local string called unitPrice, which
        // hides the function.
        const auto u = etiket::unitPrice(price, p, weighed);
        // With no unit price the result is an empty string, which matches the rows whose expected
        // text is empty.
        QCOMPARE(u ? numbers.money(u->value) + u' ' + u->unit : QString(), unitPrice);
    }

    // What a person types into the package column, and what it is refused for.
    void typed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("package");
        QTest::newRow("850 G") << "850 G" << "850 G";
        QTest::newRow("1,5 kg") << " 1,5 kg " << "1,5 KG";
        QTest::newRow("1.5 lt") << "1.5 lt" << "1,5 L";
        QTest::newRow("30'LU") << "30'LU" << "30 ADET";
        QTest::newRow("33 cl") << "33 cl" << "330 ML";
        // Typed text must be a package from start to end, so a whole product name is refused here
        // although fromName reads 300 ML from the same words.
        QTest::newRow("a name") << "AYRAN 300 ML" << "";
        QTest::newRow("no unit") << "850" << "";
        QTest::newRow("no number") << "KG" << "";
        QTest::newRow("empty") << "" << "";
    }
    void typed()
    {
        QFETCH(QString, typed);
        QFETCH(QString, package);
        QCOMPARE(Package::parse(typed).text(core::Numbers()), package);
        const Package p = Package::parse(typed);
        if (p.isSet()) // stored and read back as the same package
            QCOMPARE((Package{p.quantity, Package::fromCode(Package::code(p.unit))}), p);
    }

    void ean13_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ean");
        QTest::addColumn<int>("kind");
        QTest::newRow("valid") << "8693114200187" << true << int(Barcode::Kind::Ean13);
        // The weighted sum of the first twelve digits is 30 + 3 x 10 = 60, already a multiple of
        // ten, so the check digit has to come out as 0 and not 10.
        QTest::newRow("check digit 0") << "8690526100210" << true << int(Barcode::Kind::Ean13);
        QTest::newRow("wrong check digit") << "8693114200188" << false << int(Barcode::Kind::Code128);
        QTest::newRow("12 digits") << "869311420018" << false << int(Barcode::Kind::Code128);
        QTest::newRow("14 digits") << "86931142001870" << false << int(Barcode::Kind::Code128);
        QTest::newRow("letters") << "ABC-123" << false << int(Barcode::Kind::Code128);
        QTest::newRow("scale code") << "11001" << false << int(Barcode::Kind::Code128);
        QTest::newRow("empty") << "" << false << int(Barcode::Kind::None);
    }
    void ean13()
    {
        QFETCH(QString, text);
        QFETCH(bool, ean);
        QFETCH(int, kind);
        QCOMPARE(isEan13(text), ean);
        QCOMPARE(int(Barcode(text).kind()), kind);
    }

    void sheetsKeepTheirLabelsOnThePaper()
    {
        for (const QString& name : Sheet::names()) {
            const Sheet s = Sheet::preset(name);
            QVERIFY2(s.fits(), qPrintable(name));
            const QRectF paper(QPointF(0, 0), s.paper);
            for (int i = 0; i < s.perPage(); ++i) {
                // The 0.01 mm slack absorbs floating point rounding for labels that end exactly at
                // the paper's edge.
                const QRectF r = s.labelRect(i);
                QVERIFY2(paper.adjusted(-0.01, -0.01, 0.01, 0.01).contains(r), qPrintable(name));
                // Comparing with earlier labels only covers each pair once; the earlier one is
                // shrunk slightly so that neighbours sharing an edge do not count as overlapping.
                for (int j = 0; j < i; ++j)
                    QVERIFY2(!s.labelRect(j).adjusted(0.01, 0.01, -0.01, -0.01).intersects(r), qPrintable(name));
            }
        }
        QCOMPARE(Sheet::preset("a4-3x8").perPage(), 24);
        QCOMPARE(Sheet::preset("a4-2x7").perPage(), 14);
        Sheet tooWide = Sheet::preset("a4-3x8");
        // On 210 mm paper this leaves 90 mm for three columns, too little for 30 mm labels once
        // anything else takes width.
        tooWide.margins.setLeft(120);
        QString why;
        QVERIFY(!tooWide.fits(&why));
        QVERIFY(why.contains(QStringLiteral("en az 30 × 20 mm")));
    }
};

// No application object is created, so code tested here must not need an event loop or fonts.
QTEST_APPLESS_MAIN(TestUnitPrice)
#include "tst_unitprice.moc"
