/*
 * Turns typed text into a count of pieces or into grams, or into a refusal with its reason. The
 * text is matched against one pattern of sign, number and unit, and the product's kind then
 * decides which units, decimals and limits are accepted.
 */
#include "stocktake/Quantity.h"
#include "core/Text.h"

#include <QRegularExpression>
#include <cmath>

namespace stocktake {

namespace {

Quantity refused(const QString& why)
{
    Quantity q;
    q.error = why;
    return q;
}

} // namespace

Quantity readQuantity(const QString& typed, bool weighed)
{
    const QString text = core::text::lower(typed.trimmed());
    if (text.isEmpty()) {
        if (!weighed)
            return {true, 1, {}, false};
        Quantity q = refused(QStringLiteral("Tartılan ürünün ağırlığını girin (gram ya da kg)"));
        q.missing = true;
        return q;
    }
    // The text is already in lower case, so "KG" matches too. A sign may be followed by spaces,
    // but a number needs digits on both sides of its decimal mark: ",5" is refused.
    static const QRegularExpression form(QStringLiteral("^([-+]?)\\s*(\\d+(?:[.,]\\d+)?)\\s*(kg|gr|g)?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return refused(QStringLiteral("Miktar okunamadı: \"%1\"").arg(typed.trimmed()));
    const QString digits = m.captured(2);
    const QString unit = m.captured(3);
    const bool decimal = digits.contains(u',') || digits.contains(u'.');
    double v = QString(digits).replace(u',', u'.').toDouble();
    if (m.captured(1) == u"-")
        v = -v;
    if (!weighed) {
        if (!unit.isEmpty())
            return refused(QStringLiteral("Adetle satılan ürün için gram ya da kg yazılmaz"));
        if (decimal)
            return refused(QStringLiteral("Adet tam sayı olmalı: \"%1\"").arg(typed.trimmed()));
        if (v == 0 || std::abs(v) > kMaxPieces)
            return refused(QStringLiteral("Adet 1 ile %1 arasında olmalı").arg(qint64(kMaxPieces)));
        return {true, v, {}, false};
    }
    const bool kilograms = unit == u"kg" || (unit.isEmpty() && decimal);
    if (!kilograms && decimal)
        return refused(QStringLiteral("Gram tam sayı olmalı: \"%1\"").arg(typed.trimmed()));
    // Rounds to a thousandth of a gram to drop the residue of binary fractions: "1,5" gives 1500
    // and "1,2345" gives 1234.5.
    const double grams = kilograms ? std::round(v * 1000 * 1000) / 1000 : v;
    if (grams == 0 || std::abs(grams) > kMaxGrams)
        return refused(QStringLiteral("Ağırlık 1 g ile %1 kg arasında olmalı").arg(qint64(kMaxGrams / 1000)));
    return {true, grams, {}, false};
}

} // namespace stocktake
