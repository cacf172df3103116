/*
 * The mark's position is not used for scaling: it is dropped and the decimal setting alone gives
 * the factor.
 */
#include "devices/WeightText.h"

#include "core/Numbers.h"

#include <cmath>

namespace serial {

double gramsFactor(const QString& decimals)
{
    if (decimals == u"0")
        return 1000;
    if (decimals == u"1")
        return 100;
    if (decimals == u"2")
        return 10;
    return 1;
}

std::optional<double> gramsOfReading(const QString& shown, const QString& decimals, QString* read)
{
    QString text = shown.trimmed();
    for (int i = 1; i <= 3 && i < text.size(); ++i) {
        if (text[i] == u'.' || text[i] == u',') {
            text.remove(i, 1);
            break;
        }
    }
    if (read)
        *read = text;
    bool ok = false;
    const double value = core::Numbers::instance().read(text, &ok);
    if (!ok)
        return std::nullopt;
    // "1.250" with setting "3" gives 1250 × 1; "12.5" with "1" gives 125 × 100 = 12500.
    return std::trunc(value) * gramsFactor(decimals);
}

} // namespace serial
