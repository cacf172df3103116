/*
 * Reads a package out of typed text or the end of a product name, and works out a price per
 * kilogram, litre or piece from it. Both readers go through match(), which upper-cases the text,
 * applies one regular expression and scales the number to the stored unit. Text that gives no
 * positive quantity comes out as an empty Package, for which unitPrice() has no answer unless the
 * product is weighed.
 */
#include "Package.h"

#include "core/Numbers.h"

#include <QLocale>
#include <QRegularExpression>

namespace etiket {

namespace {

// The words also go unescaped into the regular expression in match(), so a new one must hold no
// special characters and be spelled as upper() leaves it.
struct UnitWord {
    const char* word;
    Unit unit;
    double factor; // of the stored unit
};

// The words a package is written with, upper case as a Turkish name is, the
// longer first. "LI", "LU" and their kin are the suffix of a count ("30 LU"
// eggs, "6'LI" a six-pack); "CL" is kept as millilitres.
const UnitWord kWords[] = {
    {"KİLOGRAM", Unit::Kilogram, 1}, {"KİLO", Unit::Kilogram, 1},  {"KILO", Unit::Kilogram, 1},
    {"KG", Unit::Kilogram, 1},       {"GRAM", Unit::Gram, 1},      {"GR", Unit::Gram, 1},
    {"G", Unit::Gram, 1},            {"LİTRE", Unit::Litre, 1},    {"LITRE", Unit::Litre, 1},
    {"LT", Unit::Litre, 1},          {"L", Unit::Litre, 1},        {"ML", Unit::Millilitre, 1},
    {"CL", Unit::Millilitre, 10},    {"ADET", Unit::Piece, 1},     {"AD", Unit::Piece, 1},
    {"LI", Unit::Piece, 1},          {"Lİ", Unit::Piece, 1},       {"LU", Unit::Piece, 1},
    {"LÜ", Unit::Piece, 1},
};

// Turkish rules turn "i" into "İ" and "ı" into "I", so "kilo" becomes "KİLO" and "litre" becomes
// "LİTRE", as kWords spells them.
QString upper(const QString& text)
{
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return turkish.toUpper(text);
}

// "1,5" and "1.5" are one and a half; "1.000" is a thousand, as a Turkish name writes it.
double number(const QString& text)
{
    static const QRegularExpression thousands(QStringLiteral("^\\d{1,3}\\.\\d{3}$"));
    QString t = text;
    if (thousands.match(t).hasMatch())
        t.remove(u'.');
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

// "<number> [X <number>] ['] <word> [.]" at the end of the text; `whole`:
// the text is nothing else.
Package match(const QString& text, bool whole)
{
    static const QString words = [] {
        QStringList w;
        for (const UnitWord& u : kWords)
            w << QString::fromUtf8(u.word);
        return w.join(u'|');
    }();
    static const QString body = QStringLiteral(
        "(\\d+(?:[.,]\\d+)?)\\s*(?:[X×]\\s*(\\d+(?:[.,]\\d+)?)\\s*)?['’]?\\s*(%1)\\.?\\s*$").arg(words);
    static const QRegularExpression alone(QStringLiteral("^\\s*") + body);
    // What stands before the number must be the start, a space or one of ( / -, so "BAL 850 G"
    // gives 850 g but "B850 G" gives nothing.
    static const QRegularExpression atEnd(QStringLiteral("(?:^|[\\s(/-])") + body);
    const QRegularExpressionMatch m = (whole ? alone : atEnd).match(upper(text));
    if (!m.hasMatch())
        return {};
    double quantity = number(m.captured(1));
    if (!m.captured(2).isEmpty())
        quantity *= number(m.captured(2)); // 6 X 200 ML
    for (const UnitWord& u : kWords)
        if (m.captured(3) == QString::fromUtf8(u.word)) {
            // "33 CL" becomes 330 ML here. "0 G" matches the pattern but ends as the empty
            // Package, so no unit is left without a quantity.
            const Package p{quantity * u.factor, u.unit};
            return p.isSet() ? p : Package{};
        }
    return {};
}

} // namespace

Package Package::parse(const QString& text)
{
    return match(text, true);
}

Package Package::fromName(const QString& name)
{
    return match(name, false);
}

QString Package::code(Unit unit)
{
    switch (unit) {
    case Unit::Kilogram: return QStringLiteral("KG");
    case Unit::Gram: return QStringLiteral("G");
    case Unit::Litre: return QStringLiteral("L");
    case Unit::Millilitre: return QStringLiteral("ML");
    case Unit::Piece: return QStringLiteral("ADET");
    case Unit::None: break;
    }
    return {};
}

// Ignores case and outer spaces but knows only what code() writes: "g" is Gram, while "GR" or "CL"
// gives None.
Unit Package::fromCode(const QString& code)
{
    for (Unit u : {Unit::Kilogram, Unit::Gram, Unit::Litre, Unit::Millilitre, Unit::Piece})
        if (code.trimmed().compare(Package::code(u), Qt::CaseInsensitive) == 0)
            return u;
    return Unit::None;
}

QString Package::text(const core::Numbers& numbers) const
{
    if (!isSet())
        return {};
    return numbers.general(quantity) + u' ' + code(unit);
}

std::optional<UnitPrice> unitPrice(double price, const Package& package, bool weighed)
{
    if (weighed)
        return UnitPrice{price, QStringLiteral("TL/kg")};
    // Also keeps the divisor below above zero.
    if (!package.isSet())
        return std::nullopt;
    const double q = package.quantity;
    switch (package.unit) {
    case Unit::Kilogram: return UnitPrice{price / q, QStringLiteral("TL/kg")};
    case Unit::Gram: return UnitPrice{price / q * 1000, QStringLiteral("TL/kg")};
    case Unit::Litre: return UnitPrice{price / q, QStringLiteral("TL/L")};
    // 15.00 for 300 ML is 15 / 300 * 1000 = 50 per litre; the result is not rounded.
    case Unit::Millilitre: return UnitPrice{price / q * 1000, QStringLiteral("TL/L")};
    case Unit::Piece: return UnitPrice{price / q, QStringLiteral("TL/adet")};
    case Unit::None: break;
    }
    return std::nullopt;
}

} // namespace etiket
