#pragma once
// The weight a scale gives as text: the digits of a scale's label or the
// text it sends on its serial port, and the scale decimal setting ("Terazi
// nokta yeri", the decimals the scale prints: "3" grams as printed, "2" ×10,
// "1" ×100, "0" ×1000). Pure rules.

#include <QString>
#include <optional>

namespace serial {

// Grams per unit of the weight digits for the scale decimal setting.
double gramsFactor(const QString& decimals);

// The scale's weight text ("1.250", " 0,500 ") as grams: the first '.' or ','
// among the second to fourth characters is dropped, the rest read as a number
// and its whole part multiplied by gramsFactor(decimals). Nothing when the
// text is no number; *read is the text as it was read.
std::optional<double> gramsOfReading(const QString& shown, const QString& decimals, QString* read = nullptr);

} // namespace serial
