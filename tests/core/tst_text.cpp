// ctest-label: unit
// Turkish upper and lower case, the database's code page and cutting to a column's width.

#include "core/Text.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

namespace text = core::text;

// Checks the text functions with tables: each _data slot fills rows, and the slot of the same name
// runs once per row and compares the result with the expected column. The code page check gets a
// second test that needs no table, comparing it with Qt's own converter over every single byte and
// then over the 16-bit characters from A0 up, surrogates left out.
class TestText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void upper_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // QString::toUpper() ignores the locale and would give ISTANBUL with a plain I.
        QTest::newRow("dotted i") << "istanbul" << "İSTANBUL";
        QTest::newRow("dotless i") << "ılık" << "ILIK";
        QTest::newRow("other Turkish letters") << "çöğüş" << "ÇÖĞÜŞ";
        QTest::newRow("mixed") << "Şişli ıİiI 12,50 tl" << "ŞİŞLİ IİİI 12,50 TL";
        QTest::newRow("already upper") << "İZMİR" << "İZMİR";
        QTest::newRow("empty") << "" << "";
    }

    void upper()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(text::upper(in), out);
    }

    void lower_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("dotted and dotless") << "İSTANBUL ILIK" << "istanbul ılık";
        QTest::newRow("other Turkish letters") << "ÇÖĞÜŞ" << "çöğüş";
        QTest::newRow("mixed") << "Şişli ıİiI 12,50 TL" << "şişli ıiiı 12,50 tl";
        QTest::newRow("empty") << "" << "";
    }

    void lower()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(text::lower(in), out);
    }

    // Turkish alphabetical order in memory (the database's own is checked
    // against it in tst_turkishorder): the sign of compare(a, b).
    void compare_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        // Ç has a higher code point than R, so a plain comparison of code points would put these
        // two the other way round.
        QTest::newRow("ç after c") << "AYÇİÇEK" << "AYRAN" << -1;
        QTest::newRow("ğ after g") << "BUĞDAY" << "BULAŞIK" << -1;
        QTest::newRow("ı before i") << "ILIK" << "İNCİR" << -1;
        QTest::newRow("ı before i, small") << "ılık" << "incir" << -1;
        QTest::newRow("ö after o, before p") << "ÖRDEK" << "PİDE" << -1;
        QTest::newRow("ş after s") << "SU" << "ŞEKER" << -1;
        QTest::newRow("ü after u") << "UN" << "ÜZÜM" << -1;
        // Case is looked at only when the letters are equal. Here ali matches ALİ and the extra Ş
        // decides; in the next row nothing but case is left to decide.
        QTest::newRow("letters before case") << "ali" << "ALİŞ" << -1;
        QTest::newRow("small before capital") << "ali" << "ALİ" << -1;
        QTest::newRow("mark after plain") << "KAR" << "KÂR" << -1;
        QTest::newRow("digits before letters") << "10 ADET" << "ADET" << -1;
        QTest::newRow("shorter first") << "ÇAY" << "ÇAYIR" << -1;
        QTest::newRow("trailing blanks count nothing") << "UN  " << "UN" << 0;
        QTest::newRow("same") << "İZMİR" << "İZMİR" << 0;
        QTest::newRow("empty first") << "" << "A" << -1;
    }

    void compare()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        // Clamping reduces a result of any size to its sign: -7 becomes -1, and 0 stays 0.
        QCOMPARE(qBound(-1, text::compare(a, b), 1), order);
        // Swapping the arguments must turn the sign round, or a sort using compare() would have no
        // consistent order.
        QCOMPARE(qBound(-1, text::compare(b, a), 1), -order);
    }

    // badIndex is the position of the first character that does not fit, or -1 if all do. In the
    // Cyrillic row "süt " takes places 0 to 3, so the answer is 4 although more bad letters
    // follow.
    void fitsCodePage_data()
    {
        QTest::addColumn<QString>("s");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<int>("badIndex");
        QTest::newRow("Turkish letters") << "Çiğ köfte İŞ ğüşıöç ÂÎÛ" << true << -1;
        QTest::newRow("euro") << "€ 12,50" << true << -1;
        QTest::newRow("1254 bytes 80-9F") << "‚ƒ„…†‡ˆ‰Š‹Œ‘’“”•–—˜™š›œŸ" << true << -1;
        QTest::newRow("Latin-1 upper half") << "ÄÖÜßàéñ÷ÿ ¡¿©®°±µ¶" << true << -1;
        QTest::newRow("empty") << "" << true << -1;
        // Windows-1254 gives the place of Ð to Ğ, so this Latin-1 letter has no byte.
        QTest::newRow("Latin-1 letters replaced") << "abÐ" << false << 2;
        QTest::newRow("thorn") << "þ" << false << 0;
        QTest::newRow("Cyrillic") << "süt Привет" << false << 4;
        QTest::newRow("CJK") << "日本" << false << 0;
        QTest::newRow("emoji") << "çay 😀" << false << 4;
        QTest::newRow("undefined byte's control") << QStringLiteral(u"a\u0081") << false << 1;
        QTest::newRow("Greek") << "ĞΔ" << false << 1;
    }

    void fitsCodePage()
    {
        QFETCH(QString, s);
        QFETCH(bool, fits);
        QFETCH(int, badIndex);
        // Starts at a value that no row expects, so the -1 of a fitting text must have been
        // written by the call.
        int index = -2;
        QCOMPARE(text::fitsCodePage(s, &index), fits);
        QCOMPARE(index, badIndex);
        QCOMPARE(text::fitsCodePage(s), fits);
    }

    // The table agrees with the platform's Windows-1254 converter, where there is one.
    void fitsCodePageAgreesWithConverter()
    {
        QStringDecoder decoder("windows-1254");
        QStringEncoder encoder("windows-1254");
        if (!decoder.isValid() || !encoder.isValid())
            QSKIP("this Qt has no windows-1254 converter");

        for (int byte = 0; byte < 256; ++byte) {
            const QString c = decoder.decode(QByteArray(1, char(byte)));
            QCOMPARE(c.size(), 1);
            // The converter maps the undefined bytes to C1 controls; the engine refuses those.
            const bool control = c.at(0).unicode() >= 0x80 && c.at(0).unicode() <= 0x9F;
            QVERIFY2(text::fitsCodePage(c) == !control, qPrintable(QString::number(byte, 16)));
        }
        // Starts above the C1 controls, on which the two sides differ on purpose. The counter is
        // wider than 16 bits because a char16_t would wrap from FFFF to 0 and the loop would not
        // end.
        for (char32_t u = 0xA0; u <= 0xFFFF; ++u) {
            // Half of a surrogate pair is not a character by itself, so there is nothing to
            // convert.
            if (u >= 0xD800 && u <= 0xDFFF)
                continue;
            const QString c = QChar(char16_t(u));
            const QByteArray bytes = encoder.encode(c);
            // One byte alone proves nothing, since an encoder may put a substitute such as ? for a
            // letter it lacks. Only decoding back to the same character counts as fitting.
            const bool roundTrips = bytes.size() == 1 && decoder.decode(bytes) == c;
            QVERIFY2(text::fitsCodePage(c) == roundTrips, qPrintable(QString::number(u, 16)));
        }
    }

    void cut_data()
    {
        QTest::addColumn<QString>("s");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("out");
        QTest::newRow("longer") << "ABCDEF" << 3 << "ABC";
        QTest::newRow("shorter") << "AB" << 5 << "AB";
        QTest::newRow("exact") << "ABC" << 3 << "ABC";
        // The width counts characters, not UTF-8 bytes: two letters are kept although they take
        // four bytes in UTF-8.
        QTest::newRow("Turkish") << "ĞÜŞİ" << 2 << "ĞÜ";
        QTest::newRow("zero") << "ABC" << 0 << "";
        QTest::newRow("negative") << "ABC" << -1 << "";
        // The emoji takes two UTF-16 units, so a width of 2 ends between its halves. The whole
        // pair is dropped and the result is one unit shorter than allowed.
        QTest::newRow("pair not split") << "a😀b" << 2 << "a";
    }

    void cut()
    {
        QFETCH(QString, s);
        QFETCH(int, width);
        QFETCH(QString, out);
        QCOMPARE(text::cut(s, width), out);
    }
};

QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
