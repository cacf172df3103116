#pragma once
// What the scale simulator sends and shows: the frames of the scale styles it
// plays, line noise, and bytes written as C escapes and read back from them.

#include <QByteArray>
#include <QString>

#include <optional>

namespace scalesim {

enum class Style {
    Cas,   // "ST,GS,+001.250"
    Kg,    // "  1.250 kg"
    Minus, // "-  0.500": the weight after a minus
    Plus,  // "+001.250"
};

// "cas", "kg", "minus", "plus"; nothing for any other name.
std::optional<Style> styleNamed(const QString& name);

// One reading of kilograms in the style, without the line end.
QByteArray frame(Style style, double kilograms);

// 1 to 8 random bytes, a quarter of them NULs, never '+', '-', '.' or '$':
// noise between frames that leaves the readings readable.
QByteArray garbage();

// \r \n \t \0 \\ and \xNN decoded; any other backslash is kept as it is.
QByteArray unescape(QByteArrayView text);
// Printable ASCII as it is (a backslash doubled), \r \n \t, everything else \xNN.
QByteArray escape(QByteArrayView bytes);

} // namespace scalesim
