/*
 * Converts between doubles and text, and rounds amounts on decimal digits instead of on the binary
 * value. For display, toDecimal() gives the digits, roundTo() cuts them to the pattern's places,
 * and integerDigits() and fractionDigits() split them around the point for format() to assemble.
 * roundMoney() takes the same first two steps and then parses the digits back to a double, so
 * stored and displayed amounts agree. The locale affects read() and the display methods, but not
 * the static rounding and whole-number functions.
 */
#include "core/Numbers.h"

#include <charconv>
#include <cmath>

namespace core {

namespace {

// A finite value as decimal digits: value = 0.d1d2d3... x 10^pointPos.
// digits has no leading or trailing zeros; it is empty for zero.
struct Decimal {
    // May stay true after rounding has emptied digits, so format() looks at both before it writes
    // a sign.
    bool negative = false;
    QByteArray digits;
    int pointPos = 0; // how many digits stand before the decimal point
};

void stripTrailingZeros(Decimal& d)
{
    while (!d.digits.isEmpty() && d.digits.endsWith('0'))
        d.digits.chop(1);
}

// The value to 15 significant digits (std::to_chars does not depend on the C locale).
Decimal toDecimal(double v)
{
    Decimal d;
    if (v == 0)
        return d;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p != res.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            d.digits.append(*p);
    }
    int exponent = 0;
    // from_chars() does not accept a leading plus, so it is stepped over; a minus is left for it
    // to read.
    if (p != res.ptr)
        std::from_chars(p[1] == '+' ? p + 2 : p + 1, res.ptr, exponent);
    d.pointPos = exponent + 1;
    stripTrailingZeros(d);
    return d;
}

// Rounds to `decimals` digits after the point, half away from zero.
void roundTo(Decimal& d, int decimals)
{
    // Index of the first digit to drop. A negative one means the value is below a tenth of the
    // last place kept, so it rounds to zero: 0.0004 to two places has pointPos -3 and keep -1.
    const qsizetype keep = qsizetype(d.pointPos) + decimals;
    if (keep >= d.digits.size())
        return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits.at(keep) >= '5';
    d.digits.truncate(keep);
    if (up) {
        // Carries through the nines. 9.995 to two places: "9995" is cut to "999", turns to "000",
        // gets a 1 in front and pointPos 2, which is 10. With keep 0 there is no digit to raise,
        // so 0.005 also takes the prepend path and becomes 0.01.
        qsizetype i = keep - 1;
        while (i >= 0 && d.digits.at(i) == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            d.digits[i] = char(d.digits.at(i) + 1);
        } else {
            d.digits.prepend('1');
            ++d.pointPos;
        }
    }
    stripTrailingZeros(d);
}

// Empty for values below one, which is how "###.##" shows ",5". Zeros stripped earlier are put
// back: "12" with pointPos 4 gives "1200".
QByteArray integerDigits(const Decimal& d)
{
    if (d.digits.isEmpty() || d.pointPos <= 0)
        return {};
    QByteArray s = d.digits.left(d.pointPos);
    if (s.size() < d.pointPos)
        s.append(QByteArray(d.pointPos - s.size(), '0'));
    return s;
}

QByteArray fractionDigits(const Decimal& d)
{
    if (d.digits.isEmpty())
        return {};
    if (d.pointPos >= 0)
        return d.digits.mid(d.pointPos);
    // Zeros between the point and the first digit: "5" with pointPos -2 gives "005", for 0.005.
    return QByteArray(-d.pointPos, '0') + d.digits;
}

QString nonFinite(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

struct Pattern {
    int minInt = 0;
    int minDec = 0;
    int maxDec = 0;
    bool group = false;
};

// A '0' after the point also makes the '#' places before it mandatory, since minDec takes the new
// maxDec. A '#' before the point has no effect, as integer digits are not cut. Without a point
// maxDec stays 0 and the value rounds to a whole number.
Pattern parsePattern(const QString& pattern)
{
    Pattern p;
    bool inFraction = false;
    for (const QChar c : pattern) {
        if (c == u'.') {
            inFraction = true;
        } else if (c == u'0') {
            if (inFraction)
                p.minDec = ++p.maxDec;
            else
                ++p.minInt;
        } else if (c == u'#') {
            if (inFraction)
                ++p.maxDec;
        } else if (c == u',' && !inFraction) {
            p.group = true;
        }
    }
    return p;
}

} // namespace

Numbers::Numbers(const QLocale& locale)
    : locale_(locale)
{
}

Numbers& Numbers::instance()
{
    static Numbers numbers;
    return numbers;
}

void Numbers::setLocale(const QLocale& locale)
{
    // Changes the shared object in place, so references from instance() see the new locale, while
    // separately built Numbers keep their own.
    instance().locale_ = locale;
}

qint64 Numbers::readWhole(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    bool good = !t.isEmpty();
    const int start = good && (t[0] == u'+' || t[0] == u'-') ? 1 : 0;
    if (start == t.size())
        good = false;
    for (int i = start; good && i < t.size(); ++i)
        good = t[i] >= u'0' && t[i] <= u'9';
    // toLongLong() clears good when the digits exceed 64 bits.
    qint64 v = good ? t.toLongLong(&good) : 0;
    if (!good)
        v = 0;
    if (ok)
        *ok = good;
    return v;
}

QString Numbers::kilograms(double grams) const
{
    return format(grams / 1000, QStringLiteral("0.000")) + QStringLiteral(" kg");
}

QString Numbers::grams(double grams) const
{
    return general(grams) + QStringLiteral(" g");
}

double Numbers::roundMoney(double v)
{
    if (!std::isfinite(v))
        return v;
    Decimal d = toDecimal(v);
    roundTo(d, 2);
    // Returns plain zero, so -0.004 does not come back as negative zero.
    if (d.digits.isEmpty())
        return 0.0;
    // 0.d1d2... x 10^pointPos back to the nearest double.
    QByteArray text = d.negative ? QByteArray("-0.") : QByteArray("0.");
    text += d.digits + 'e' + QByteArray::number(d.pointPos);
    double out = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), out);
    return out;
}

qint64 Numbers::kurus(double v)
{
    // The product can fall just beside the whole number, 0.29 * 100 giving 28.999999999999996, so
    // it is rounded, not truncated.
    return std::llround(roundMoney(v) * 100);
}

double Numbers::wholeHalfEven(double v)
{
    if (!std::isfinite(v))
        return 0;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    double decimal = v;
    std::from_chars(buf, res.ptr, decimal);
    const double whole = std::nearbyint(decimal); // the default rounding mode: half to even
    // Turns negative zero, as from -0.5, into plain zero.
    return whole == 0 ? 0.0 : whole;
}

bool Numbers::looksWhole(const QString& text)
{
    const QString t = text.trimmed();
    const int start = !t.isEmpty() && (t[0] == u'+' || t[0] == u'-') ? 1 : 0;
    if (t.size() <= start)
        return false;
    for (int i = start; i < t.size(); ++i)
        if (t[i] < u'0' || t[i] > u'9')
            return false;
    return true;
}

double Numbers::read(const QString& text, bool* ok) const
{
    const QString t = text.trimmed();
    bool good = false;
    double v = 0;
    if (!t.isEmpty()) {
        const QString point = locale_.decimalPoint();
        // With a decimal comma, "1.250" is read here as 1.25, while "1.250,5" has the comma and
        // goes to the locale, giving 1250.5. "1.234.567" fails here and is then read with group
        // separators.
        if (point != u"." && !t.contains(point) && t.contains(u'.')) {
            QLocale c = QLocale::c();
            c.setNumberOptions(QLocale::RejectGroupSeparator);
            v = c.toDouble(t, &good);
        }
        if (!good)
            v = locale_.toDouble(t, &good);
    }
    if (!good || !std::isfinite(v)) {
        v = 0;
        good = false;
    }
    if (ok)
        *ok = good;
    return v;
}

QString Numbers::money(double v) const
{
    return format(v, QStringLiteral("0.00"));
}

QString Numbers::whole(double v) const
{
    return format(v, QStringLiteral("#"));
}

QString Numbers::upToTwo(double v) const
{
    return format(v, QStringLiteral("###.##"));
}

QString Numbers::general(double v) const
{
    if (!std::isfinite(v))
        return nonFinite(v);
    const Decimal d = toDecimal(v);
    if (d.digits.isEmpty())
        return QStringLiteral("0");

    QString out;
    if (d.negative)
        out += locale_.negativeSign();
    // pointPos is one more than the exponent, so 10^15 has 16 and turns scientific, while 0.00001
    // has -4 and is still written out.
    if (d.pointPos > 15 || d.pointPos < -4) {
        out += QLatin1Char(d.digits.at(0));
        if (d.digits.size() > 1)
            out += locale_.decimalPoint() + QString::fromLatin1(d.digits.mid(1));
        const int exponent = d.pointPos - 1;
        out += (exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) + QString::number(std::abs(exponent));
        return out;
    }
    const QByteArray integer = integerDigits(d);
    const QByteArray fraction = fractionDigits(d);
    out += integer.isEmpty() ? QStringLiteral("0") : QString::fromLatin1(integer);
    if (!fraction.isEmpty())
        out += locale_.decimalPoint() + QString::fromLatin1(fraction);
    return out;
}

QString Numbers::format(double v, const QString& pattern) const
{
    if (pattern.isEmpty())
        return general(v);
    if (!std::isfinite(v))
        return nonFinite(v);

    const Pattern p = parsePattern(pattern);
    Decimal d = toDecimal(v);
    roundTo(d, p.maxDec);

    QString integer = QString::fromLatin1(integerDigits(d));
    if (integer.size() < p.minInt)
        integer.prepend(QString(p.minInt - integer.size(), u'0'));
    if (p.group) {
        const QString sep = locale_.groupSeparator();
        // Works from the right so that positions further left stay valid: "1234567" gets a
        // separator at 4, then at 1. Stopping above 0 keeps one from leading "123".
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, sep);
    }
    QString fraction = QString::fromLatin1(fractionDigits(d));
    if (fraction.size() < p.minDec)
        fraction.append(QString(p.minDec - fraction.size(), u'0'));

    QString out;
    if (d.negative && !d.digits.isEmpty())
        out += locale_.negativeSign();
    out += integer;
    if (!fraction.isEmpty())
        out += locale_.decimalPoint() + fraction;
    return out;
}

} // namespace core
