#include "checkout/ScaleBarcode.h"

#include "core/Numbers.h"

#include <algorithm>
#include <cmath>

namespace checkout {

ScaleBarcodeKind scaleBarcodeKind(const QString& entry)
{
    const QString head = entry.left(2);
    if (head == u"27" || head == u"28" || head == u"29")
        return ScaleBarcodeKind::Weight;
    if (head == u"25")
        return ScaleBarcodeKind::Pieces;
    return ScaleBarcodeKind::None;
}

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

ScaleBarcode readScaleBarcode(const QString& entry, const QString& decimals)
{
    ScaleBarcode b;
    if (entry.size() < 8) {
        b.tooShort = true;
        return b;
    }
    b.code = entry.mid(2, 5);
    const QString text = entry.mid(7, 5);
    b.readable = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const double digits = double(core::Numbers::readWhole(text));
    b.value = scaleBarcodeKind(entry) == ScaleBarcodeKind::Weight ? digits * gramsFactor(decimals) : digits;
    return b;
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
    return std::trunc(value) * gramsFactor(decimals);
}

} // namespace checkout
