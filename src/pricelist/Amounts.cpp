/*
 * Reads amounts in two steps: styleOf() lets the texts of a column vote for comma or point, and
 * readAmount() uses that verdict where a lone mark could also be grouping. Both strip units and
 * blanks with bare() first, so they judge the same characters. The text is brought to a '.'
 * decimal and checked as a whole before conversion, so a leftover letter gives no number instead
 * of a partial one.
 */
#include "pricelist/Amounts.h"

#include <QRegularExpression>
#include <cmath>

namespace pricelist {

namespace {

// The text without its currency, percent sign and blanks.
QString bare(const QString& text)
{
    QString t = text.trimmed();
    for (const QString& unit : {QStringLiteral("TL"), QStringLiteral("tl"), QStringLiteral("₺"), QStringLiteral("%")}) {
        if (t.endsWith(unit))
            t.chop(unit.size());
        if (t.startsWith(unit))
            t.remove(0, unit.size());
    }
    t.remove(u' ');
    t.remove(QChar(0x00A0));
    t.remove(QChar(0x202F));
    return t;
}

// The whole text must be grouped: "12.345.678" matches, "1234.567" does not.
const QRegularExpression& groupedBy(QChar mark)
{
    static const QRegularExpression dots(QStringLiteral("^[-+]?\\d{1,3}(\\.\\d{3})+$"));
    static const QRegularExpression commas(QStringLiteral("^[-+]?\\d{1,3}(,\\d{3})+$"));
    return mark == u'.' ? dots : commas;
}

} // namespace

NumberStyle styleOf(const QList<Cell>& column)
{
    bool comma = false, point = false;
    for (const Cell& c : column) {
        if (c.number)
            continue;
        const QString t = bare(c.text);
        const qsizetype lastComma = t.lastIndexOf(u','), lastPoint = t.lastIndexOf(u'.');
        // "12,5" and "1.234,56" vote for the comma; "1,234" alone could be either and casts no
        // vote.
        if (lastComma > lastPoint && !(lastPoint < 0 && groupedBy(u',').match(t).hasMatch()))
            comma = true;
        else if (lastPoint > lastComma && !(lastComma < 0 && groupedBy(u'.').match(t).hasMatch()))
            point = true;
    }
    // No votes, or votes for both, settle nothing.
    if (comma == point)
        return NumberStyle::Unknown;
    return comma ? NumberStyle::Comma : NumberStyle::Point;
}

std::optional<double> readAmount(const Cell& cell, NumberStyle style)
{
    if (cell.number) {
        bool ok = false;
        const double v = cell.text.trimmed().toDouble(&ok);
        return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    }
    QString t = bare(cell.text);
    if (t.isEmpty())
        return std::nullopt;
    const qsizetype lastComma = t.lastIndexOf(u','), lastPoint = t.lastIndexOf(u'.');
    if (lastComma >= 0 && lastPoint >= 0) {
        // Both: the last is the decimal mark.
        const QChar decimal = lastComma > lastPoint ? u',' : u'.';
        // "1.234,56" loses its dot, then the comma becomes the point: 1234.56.
        t.remove(decimal == u',' ? u'.' : u',');
        t.replace(decimal, u'.');
    } else if (lastComma >= 0) {
        // A decimal mark cannot occur twice, so "1,234,567" is 1234567 in any style, while "1,234"
        // is 1234 for Point and 1.234 otherwise.
        if ((style == NumberStyle::Point && groupedBy(u',').match(t).hasMatch()) || t.count(u',') > 1)
            t.remove(u',');
        else
            t.replace(u',', u'.');
    } else if (lastPoint >= 0) {
        if ((style == NumberStyle::Comma && groupedBy(u'.').match(t).hasMatch()) || t.count(u'.') > 1)
            t.remove(u'.');
    }
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!number.match(t).hasMatch())
        return std::nullopt;
    const double v = t.toDouble();
    if (!std::isfinite(v))
        return std::nullopt;
    return v == 0 ? 0.0 : v; // "-0" is no negative price

}

} // namespace pricelist
