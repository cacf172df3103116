// ctest-label: unit
// Reading and showing numbers with the program's locale.

#include "core/Numbers.h"

#include <QTest>

#include <cmath>
#include <limits>

using core::Numbers;

namespace {

// Only the exact name "C" gives the C locale. Any other text, the tables' "tr" included, falls
// through to Turkish.
QLocale localeNamed(const QString& name)
{
    return name == u"C" ? QLocale::c() : QLocale(QLocale::Turkish, QLocale::Turkey);
}

} // namespace

// Each slot with a "_data" partner runs once per row of that partner's table, with a fresh Numbers
// or the static functions. Only the last slot changes the program-wide locale, and it puts Turkish
// back before it ends.
class TestNumbers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        // For text that must be refused this column holds 0.0, because read() returns zero along
        // with a false flag.
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("ok");

        QTest::newRow("tr decimal comma") << "tr" << "1234,5" << 1234.5 << true;
        QTest::newRow("tr grouped") << "tr" << "1.234,5" << 1234.5 << true;
        // With no comma in the text, a single point is the decimal sign, even where three digits
        // follow: 1.25 and not 1250. In "1.234,5" above, the comma makes the same point a group
        // separator.
        QTest::newRow("tr point from a scale") << "tr" << "1.250" << 1.25 << true;
        QTest::newRow("tr blanks around") << "tr" << "  3 " << 3.0 << true;
        QTest::newRow("tr no leading zero") << "tr" << "-,5" << -0.5 << true;
        QTest::newRow("tr empty") << "tr" << "" << 0.0 << false;
        QTest::newRow("tr blank") << "tr" << "   " << 0.0 << false;
        QTest::newRow("tr letters") << "tr" << "abc" << 0.0 << false;
        QTest::newRow("tr trailing letters") << "tr" << "12a" << 0.0 << false;
        QTest::newRow("tr two commas") << "tr" << "1,2,3" << 0.0 << false;
        // The comma turns the point into a group separator, and a group of two digits is not
        // valid, so the whole text is refused rather than read as 1234.5.
        QTest::newRow("tr bad grouping") << "tr" << "12.34,5" << 0.0 << false;
        QTest::newRow("tr infinity") << "tr" << "inf" << 0.0 << false;
        QTest::newRow("tr nan") << "tr" << "nan" << 0.0 << false;
        // The value is beyond the range of a double. It must be refused like bad text and not come
        // back as infinity.
        QTest::newRow("tr overflow") << "tr" << "1e999" << 0.0 << false;
        QTest::newRow("C decimal point") << "C" << "1234.5" << 1234.5 << true;
        QTest::newRow("C negative") << "C" << "-0.25" << -0.25 << true;
        // In the C locale the comma groups digits, and one digit after it is no group. The text
        // must not turn into 15 or 1.5.
        QTest::newRow("C comma is no decimal") << "C" << "1,5" << 0.0 << false;
        QTest::newRow("C empty") << "C" << "" << 0.0 << false;
    }

    void read()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(bool, ok);

        const Numbers numbers(localeNamed(locale));
        // Starts as the opposite of what is expected, so a read() that left the flag alone would
        // fail in both the good and the bad rows.
        bool readOk = !ok;
        QCOMPARE(numbers.read(text, &readOk), value);
        QCOMPARE(readOk, ok);
        // The flag is optional. Without it, refused text and a typed zero both give 0.
        QCOMPARE(numbers.read(text), value);
    }

    void format_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");

        // "0.00"
        QTest::newRow("money two decimals") << "tr" << "0.00" << 1234.5 << "1234,50";
        QTest::newRow("money zero") << "tr" << "0.00" << 0.0 << "0,00";
        // The sign is decided after rounding: -0.004 becomes zero at two decimals, and "-0,00"
        // must not appear.
        QTest::newRow("money no minus for zero") << "tr" << "0.00" << -0.004 << "0,00";
        // The nearest double to 1.005 lies slightly below it, so rounding the binary value would
        // give 1,00. Taken to 15 significant digits it is 1.005 again, and the half goes up to
        // 1,01. The same holds for 2.675.
        QTest::newRow("money 1.005 up") << "tr" << "0.00" << 1.005 << "1,01";
        QTest::newRow("money 2.675 up") << "tr" << "0.00" << 2.675 << "2,68";
        QTest::newRow("money half away from zero") << "tr" << "0.00" << -2.675 << "-2,68";
        // The carry runs through both decimals into the whole part and makes the number one digit
        // longer.
        QTest::newRow("money carry") << "tr" << "0.00" << 9.995 << "10,00";
        QTest::newRow("money half a cent") << "tr" << "0.00" << 0.005 << "0,01";
        QTest::newRow("money no grouping") << "tr" << "0.00" << 1234567.891 << "1234567,89";
        QTest::newRow("money large") << "tr" << "0.00" << 1e15 << "1000000000000000,00";
        QTest::newRow("money sum of tenths") << "tr" << "0.00" << (0.1 + 0.2) << "0,30";
        // "#"
        QTest::newRow("whole zero") << "tr" << "#" << 0.0 << "";
        // "#" asks for no digit, so zero shows as empty text. The test for zero comes after
        // rounding: 0.4 becomes 0 and then nothing.
        QTest::newRow("whole rounds to zero") << "tr" << "#" << 0.4 << "";
        QTest::newRow("whole half up") << "tr" << "#" << 2.5 << "3";
        // Halves go away from zero here, giving -3, whereas wholeHalfEven() below turns the same
        // -2.5 into -2.
        QTest::newRow("whole negative half") << "tr" << "#" << -2.5 << "-3";
        QTest::newRow("whole no grouping") << "tr" << "#" << 1234.49 << "1234";
        // "###.##"
        QTest::newRow("upToTwo no leading zero") << "tr" << "###.##" << 0.5 << ",5";
        QTest::newRow("upToTwo trailing zero dropped") << "tr" << "###.##" << 12.30 << "12,3";
        QTest::newRow("upToTwo zero") << "tr" << "###.##" << 0.0 << "";
        QTest::newRow("upToTwo whole") << "tr" << "###.##" << 12.0 << "12";
        // Rounding comes before the optional decimals are dropped: 1.999 becomes 2.00, then both
        // zeros and the comma go.
        QTest::newRow("upToTwo rounds to whole") << "tr" << "###.##" << 1.999 << "2";
        QTest::newRow("upToTwo tiny") << "tr" << "###.##" << 0.004 << "";
        QTest::newRow("upToTwo negative") << "tr" << "###.##" << -0.5 << "-,5";
        QTest::newRow("upToTwo long integer") << "tr" << "###.##" << 123456.785 << "123456,79";
        // general
        QTest::newRow("general fraction") << "tr" << "" << 1234.5 << "1234,5";
        QTest::newRow("general integer") << "tr" << "" << 3.0 << "3";
        QTest::newRow("general zero") << "tr" << "" << 0.0 << "0";
        QTest::newRow("general sum of tenths") << "tr" << "" << (0.1 + 0.2) << "0,3";
        QTest::newRow("general negative") << "tr" << "" << -0.25 << "-0,25";
        // The empty pattern shows at most 15 significant digits, which also hides the binary tail
        // of 0.1 + 0.2 above.
        QTest::newRow("general third") << "tr" << "" << (1.0 / 3.0) << "0,333333333333333";
        QTest::newRow("general 15 digits") << "tr" << "" << 123456789012345.0 << "123456789012345";
        QTest::newRow("general small fixed") << "tr" << "" << 0.00001 << "0,00001";
        // The change to exponent form lies between this row and the one before: 0.00001 is still
        // written out, 0.000001 is not. The exponent has no padding zeros.
        QTest::newRow("general very small") << "tr" << "" << 0.000001 << "1E-6";
        QTest::newRow("general very large") << "tr" << "" << 1.5e20 << "1,5E+20";
        // other patterns
        QTest::newRow("grouped money") << "tr" << "#,##0.00" << 1234567.5 << "1.234.567,50";
        // The pattern's comma only asks for grouping and its point only marks the decimals; the
        // signs shown come from the locale. Twelve is too short to need a separator.
        QTest::newRow("grouped short") << "tr" << "#,##0.00" << 12.0 << "12,00";
        QTest::newRow("three decimals") << "tr" << "0.000" << 1.2 << "1,200";
        // C locale
        QTest::newRow("C money") << "C" << "0.00" << 1234.5 << "1234.50";
        QTest::newRow("C upToTwo") << "C" << "###.##" << 0.5 << ".5";
        QTest::newRow("C general") << "C" << "" << (0.1 + 0.2) << "0.3";
        QTest::newRow("C grouped") << "C" << "#,##0.00" << 1234567.5 << "1,234,567.50";
    }

    void format()
    {
        QFETCH(QString, locale);
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QFETCH(QString, shown);

        const Numbers numbers(localeNamed(locale));
        QCOMPARE(numbers.format(value, pattern), shown);

        // The named helpers show what their pattern shows.
        if (pattern == u"0.00")
            QCOMPARE(numbers.money(value), shown);
        else if (pattern == u"#")
            QCOMPARE(numbers.whole(value), shown);
        else if (pattern == u"###.##")
            QCOMPARE(numbers.upToTwo(value), shown);
        else if (pattern.isEmpty())
            QCOMPARE(numbers.general(value), shown);
    }

    // What is shown reads back as the value shown, in both locales.
    void shownTextReadsBack()
    {
        // 1e-7 and 1.5e20 are shown in exponent form by general(), so read() must accept that form
        // too.
        const double values[] = {0.5, -0.5, 1234.5, 12.3, 1.0 / 3.0, -2.675, 1e-7, 1.5e20};
        for (const QLocale& locale : {QLocale(QLocale::Turkish, QLocale::Turkey), QLocale::c()}) {
            const Numbers numbers(locale);
            for (double v : values) {
                const QString general = numbers.general(v);
                bool ok = false;
                const double back = numbers.read(general, &ok);
                QVERIFY2(ok, qPrintable(general));
                // Fifteen significant digits are off by at most 5e-15 of the value, so 1e-14
                // leaves room for the conversion back.
                QVERIFY2(qAbs(back - v) <= qAbs(v) * 1e-14, qPrintable(general));

                const QString money = numbers.money(v);
                // Two decimals move a value by at most 0.005. The relative part covers binary
                // error, as for -2.675, shown as -2,68 and so right at that limit.
                QVERIFY2(qAbs(numbers.read(money) - v) <= 0.005 + qAbs(v) * 1e-14, qPrintable(money));
                const QString upToTwo = numbers.upToTwo(v);
                // Below this limit upToTwo() shows empty text, which is no number to read back. Of
                // the values here only 1e-7 is left out.
                if (qAbs(v) >= 0.005)
                    QCOMPARE(numbers.read(upToTwo), numbers.read(money));
            }
        }
    }

    // Half to even on the value as shown to 15 digits: a sum that lands a hair
    // above .5 rounds as the .5 it shows.
    void wholeHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("whole");
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("3.5") << 3.5 << 4.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
        QTest::newRow("-0.4 has no minus") << -0.4 << 0.0;
        QTest::newRow("2.51") << 2.51 << 3.0;
        QTest::newRow("1500 grams") << 1500.0 << 1500.0;
        QTest::newRow("0.1+0.2+2.2") << 0.1 + 0.2 + 2.2 << 2.0;
        // Values that are not finite give 0, so the result can be used as a number without a
        // check.
        QTest::newRow("infinity") << qInf() << 0.0;
        QTest::newRow("NaN") << qQNaN() << 0.0;
    }
    void wholeHalfEven()
    {
        QFETCH(double, value);
        QFETCH(double, whole);
        const double got = Numbers::wholeHalfEven(value);
        QCOMPARE(got, whole);
        // QCOMPARE takes -0.0 and 0.0 as equal, so the sign bit needs its own check.
        QVERIFY(!std::signbit(got) || whole < 0);
    }

    // Money as written: half away from zero at the kuruş, on the value as
    // shown to 15 digits, so that the stored amount is the one "0.00" shows.
    void roundMoney_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::newRow("four decimals") << 210.5318 << 210.53;
        QTest::newRow("1.005 as shown") << 1.005 << 1.01;
        QTest::newRow("2.675 as shown") << 2.675 << 2.68;
        QTest::newRow("-2.675 away from zero") << -2.675 << -2.68;
        QTest::newRow("-0.004 has no minus") << -0.004 << 0.0;
        QTest::newRow("0.1+0.2") << 0.1 + 0.2 << 0.3;
        QTest::newRow("VAT of 37.50 at 20") << 37.5 * 20 / 120 << 6.25;
        QTest::newRow("a carry over the nines") << 9.995 << 10.0;
        // This value is exact in binary and so a true half. Half to even would give .12.
        QTest::newRow("large") << 123456789.125 << 123456789.13;
        QTest::newRow("whole") << 15.0 << 15.0;
        QTest::newRow("zero") << 0.0 << 0.0;
    }
    void roundMoney()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        const double got = Numbers::roundMoney(value);
        QCOMPARE(got, rounded);
        QVERIFY(!std::signbit(got) || rounded < 0);
        // kurus() gives the rounded amount as a whole count of hundredths: 1.005 gives 101.
        // llround absorbs the small error that multiplying by 100 can bring in.
        QCOMPARE(Numbers::kurus(value), qint64(std::llround(rounded * 100)));
        const Numbers tr;
        QCOMPARE(tr.money(got), tr.money(value)); // written as shown
        QCOMPARE(Numbers::roundMoney(got), got);  // and stays so when written again
    }

    void programLocaleIsSettable()
    {
        // Needs Turkish to be the locale in force before any call of setLocale().
        QCOMPARE(Numbers::instance().money(1.5), QStringLiteral("1,50"));
        Numbers::setLocale(QLocale::c());
        QCOMPARE(Numbers::instance().money(1.5), QStringLiteral("1.50"));
        QCOMPARE(Numbers::instance().read(QStringLiteral("2.5")), 2.5);
        // The locale is shared by the whole program, so it is set back rather than left at C.
        Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        QCOMPARE(Numbers::instance().read(QStringLiteral("2,5")), 2.5);
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
