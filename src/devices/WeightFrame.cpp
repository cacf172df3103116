/*
 * Cuts one weight out of raw scale bytes by fixed rules and turns it into display text, kilograms
 * and a price preview. readWeightFrame() fills the struct; display() and kilograms() then work
 * from its fields, so nothing passes between frames except the earlier text given to display().
 */
#include "devices/WeightFrame.h"

#include "devices/WeightText.h"

#include <QLocale>

#include <cmath>

namespace serial {

namespace {

constexpr qsizetype windowSize = 8;
constexpr qsizetype shortestReading = 5;

bool blank(char c)
{
    // Unsigned, since a signed char would make bytes above 127 negative and trim them as blanks.
    return static_cast<unsigned char>(c) <= 32;
}

// The number a weight text shows with '.' as the decimal mark; 0 when it shows none.
double pointNumber(const QString& text)
{
    QLocale c = QLocale::c();
    // Without this "1,250" would be read as 1250; now it counts as no number.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(text, &ok);
    return ok && std::isfinite(v) ? v : 0;
}

} // namespace

WeightFrame readWeightFrame(QByteArrayView frame)
{
    WeightFrame f;
    const qsizetype plus = frame.indexOf('+');
    const qsizetype minus = frame.indexOf('-');
    f.minus = minus >= 0;

    qsizetype start = 0;
    if (plus >= 0) {
        f.window = WeightFrame::Window::AfterPlus;
        start = plus + 1;
    } else if (const qsizetype point = frame.indexOf('.'); point >= 0) {
        f.window = WeightFrame::Window::AroundPoint;
        // In "-  0.500" the point is at index 4, so the window starts at 2 and trims to "0.500",
        // shown as "-0.500".
        start = point >= 2 ? point - 2 : 0;
    } else if (f.minus) {
        f.window = WeightFrame::Window::AfterMinus;
        start = minus + 1;
    } else {
        return f;
    }

    // A '+' as the last byte puts start at the frame's size, which gives an empty window.
    QByteArrayView window = frame.sliced(start, std::min(windowSize, frame.size() - start));
    while (!window.isEmpty() && blank(window.front()))
        window = window.sliced(1);
    while (!window.isEmpty() && blank(window.back()))
        window.chop(1);
    f.weightText = QString::fromLatin1(window);
    f.accepted = f.weightText.size() >= shortestReading;
    return f;
}

QString WeightFrame::display(const QString& before) const
{
    if (accepted) {
        const bool signApplies = window != Window::AfterPlus;
        return signApplies && minus ? QStringLiteral("-") + weightText : weightText;
    }
    return minus ? QStringLiteral("-") : before;
}

std::optional<double> WeightFrame::kilograms(const QString& decimals) const
{
    if (!accepted)
        return std::nullopt;
    if (window == Window::AfterMinus) {
        // No point in the frame: the text is read as a sale reads the scale.
        return gramsOfReading(weightText, decimals).value_or(0) / 1000;
    }
    return pointNumber(weightText);
}

QString previewText(double kilograms, double unitPrice, QLocale locale)
{
    double amount = kilograms * unitPrice;
    if (amount == 0)
        amount = 0; // no "-0"
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // Fifteen significant digits hide binary remainders: 3 times 0.1 gives 0.3.
    return locale.toString(amount, 'g', 15);
}

} // namespace serial
