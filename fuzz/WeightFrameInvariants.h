#pragma once
// What must hold for any frame the scale's port may deliver, checked by the
// fuzz target (fuzz/weightframe.cpp) and by the corpus replay in the devices
// tests. Cheap enough to run on every input.

#include "devices/WeightFrame.h"

#include <cmath>

namespace serial {

// The first rule a frame breaks, nullptr when it keeps all of them.
inline const char* weightFrameFault(QByteArrayView frame)
{
    const serial::WeightFrame f = serial::readWeightFrame(frame);
    const QString& text = f.weightText;
    if (text.size() > 8)
        return "weight text longer than the window";
    if (f.accepted != (text.size() >= 5))
        return "accepted does not match the weight text's length";
    if (f.accepted && (text.front().unicode() <= 32 || text.back().unicode() <= 32))
        return "weight text not trimmed";
    if (f.window == serial::WeightFrame::Window::None && (f.accepted || !text.isEmpty()))
        return "a reading without a window";
    if (f.minus != frame.contains('-'))
        return "minus does not match the frame";
    if (!text.isEmpty() && !QString::fromLatin1(frame).contains(text))
        return "weight text is not part of the frame";

    const QString before = QStringLiteral("prtkpl");
    const QString shown = f.display(before);
    if (shown.size() > 10)
        return "display longer than 10";
    if (!f.accepted && shown != (f.minus ? QStringLiteral("-") : before))
        return "a frame without a reading changed the display";

    for (const QString& decimals : {QStringLiteral("3"), QStringLiteral("0")}) {
        const std::optional<double> kg = f.kilograms(decimals);
        if (kg.has_value() != f.accepted)
            return "kilograms without a reading, or none with one";
        if (kg && !std::isfinite(*kg))
            return "kilograms not finite";
        const QString preview = serial::previewText(kg.value_or(0), 12.5);
        if (preview.isEmpty())
            return "empty preview";
        if (kg.value_or(0) == 0 && preview != u"0")
            return "zero previewed as something else than 0";
    }
    return nullptr;
}

} // namespace serial
