/*
 * Splits a labelling scale's barcode by fixed character positions, with no checksum test;
 * scaleBarcodeKind() sorts the entry by its first two characters, and readScaleBarcode() uses that
 * to choose grams or a count.
 */
#include "checkout/ScaleBarcode.h"
#include "devices/WeightText.h"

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

ScaleBarcode readScaleBarcode(const QString& entry, const QString& decimals)
{
    ScaleBarcode b;
    if (entry.size() < 8) {
        b.tooShort = true;
        return b;
    }
    b.code = entry.mid(2, 5);
    // "2700123015004" gives code "00123" and digits "01500": with decimals "3" that is 1500 grams,
    // with "2" 15000. The 13th character is ignored.
    const QString text = entry.mid(7, 5);
    b.readable = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // The value is computed even when readable is false, so check that flag first.
    const double digits = double(core::Numbers::readWhole(text));
    b.value = scaleBarcodeKind(entry) == ScaleBarcodeKind::Weight ? digits * serial::gramsFactor(decimals) : digits;
    return b;
}

} // namespace checkout
