#pragma once
// Numbers of a price list as its file writes them: "1.234,56" (Turkish: a
// decimal comma, dots between thousands), "1234.56" and "1,234.56" (a
// decimal point), "12,5 TL", "%20", "1 234,56"; an .xlsx numeric cell as the
// number it is.
//
// Where one text reads two ways ("1.234": a thousand and some, or one and a
// bit) the column decides: a column whose other numbers use the decimal
// comma (styleOf) reads the dot as grouping, one whose numbers use the
// decimal point reads it as the decimal mark; a column that tells nothing
// takes the dot as the decimal mark, as a program writes it.

#include "pricelist/Table.h"

#include <QList>
#include <optional>

namespace pricelist {

enum class NumberStyle { Unknown, Comma, Point };

// The style of the texts of one column (numeric cells tell nothing).
NumberStyle styleOf(const QList<Cell>& column);

// The number, none when the cell holds no readable number (empty included).
std::optional<double> readAmount(const Cell& cell, NumberStyle style = NumberStyle::Unknown);

} // namespace pricelist
