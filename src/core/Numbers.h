#pragma once
// Numbers: reading and showing money and quantities with the program's locale.
//
// Money is a double. Values are shown with the display patterns "0.00", "#",
// "###.##" and the general format, using the locale's decimal and group
// separators and ASCII digits.
//
// Rounding: a value is first taken to 15 significant decimal digits (all that a
// double holds reliably), and that decimal value is rounded half away from
// zero. So 1.005 shows as "1,01" and 2.675 as "2,68", as a till would show,
// although neither is exactly representable as a double. A result that rounds
// to zero has no minus sign: -0.004 in "0.00" shows "0,00".

#include <QLocale>
#include <QString>

namespace core {

class Numbers {
public:
    explicit Numbers(const QLocale& locale = QLocale(QLocale::Turkish, QLocale::Turkey));

    // The program's helper; setLocale() changes it (at start-up, from the settings).
    static Numbers& instance();
    static void setLocale(const QLocale& locale);

    const QLocale& locale() const { return locale_; }

    // "Read as a number": never throws. Empty, non-numeric, infinite or NaN text
    // gives 0 (and *ok false). Surrounding blanks are ignored. The locale's own
    // reading is used (decimal separator, valid group separators), and a text
    // without the locale's decimal separator may use '.' as decimal point: a
    // scanner or a scale sends "1.250", which reads as 1.25.
    double read(const QString& text, bool* ok = nullptr) const;
    // "Read as a whole number": an optional sign and ASCII digits, blanks
    // around allowed; anything else (empty, "1,5", "1e3", too large) is 0 with *ok false.
    static qint64 readWhole(const QString& text, bool* ok = nullptr);
    // An optional sign and ASCII digits only (blanks around allowed): a whole
    // number, whether or not readWhole() can hold it.
    static bool looksWhole(const QString& text);

    // Money as it is written: rounded half away from zero to whole kuruş, by
    // the rule the display follows (15 significant digits first), so that
    // what "0.00" shows is what is stored: 210.5318 -> 210.53, 1.005 -> 1.01,
    // -2.675 -> -2.68, -0.004 -> 0. A non-finite value is returned as it is.
    static double roundMoney(double v);
    // Money in kuruş, rounded as roundMoney(): two amounts are the same
    // money when their kuruş are (0.1 + 0.2 and 0.3 are; 3.3000000000000003 and 3.3 are).
    static qint64 kurus(double v);
    static bool sameMoney(double a, double b) { return kurus(a) == kurus(b); }
    // A whole number, rounded half to even after taking the value to 15
    // significant digits: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2, 2.5000000000000004 -> 2.
    // A non-finite value gives 0.
    static double wholeHalfEven(double v);

    QString money(double v) const;    // "0.00": 1234.5 -> "1234,50"
    QString whole(double v) const;    // "#": 2.5 -> "3"; 0 -> ""
    QString upToTwo(double v) const;  // "###.##": 0.5 -> ",5", 12.30 -> "12,3", 0 -> ""
    // Shortest text with up to 15 significant digits, no grouping: 1234.5 ->
    // "1234,5", 0.1 + 0.2 -> "0,3". Values of 10^15 and above or below 0.00001
    // are shown in scientific form, e.g. "1,5E+20", "1E-6".
    QString general(double v) const;

    // A quantity with its unit where a product is weighed (SATISTURU "KİLO":
    // the quantity is grams): kilograms "15,000 kg" for stock, grams "750 g"
    // for a line; pieces ("ADET", empty or anything else) in the general format.
    static bool weighedKind(const QString& kind) { return kind == QStringLiteral("KİLO"); }
    QString kilograms(double grams) const; // 15000 -> "15,000 kg"
    QString grams(double grams) const;     // 750 -> "750 g"
    QString stockQuantity(double quantity, const QString& kind) const { return weighedKind(kind) ? kilograms(quantity) : general(quantity); }
    QString lineQuantity(double quantity, const QString& kind) const { return weighedKind(kind) ? grams(quantity) : general(quantity); }

    // A display pattern made of '0' (a digit always shown), '#' (a digit shown
    // when significant), at most one '.' (the decimal separator) and ',' in the
    // integer part (use group separators), e.g. "0.00", "#", "###.##", "0.000",
    // "#,##0.00". Other characters are ignored. An empty pattern gives general().
    QString format(double v, const QString& pattern) const;

private:
    QLocale locale_;
};

} // namespace core
