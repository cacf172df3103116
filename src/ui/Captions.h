#pragma once
// The Turkish caption of a database column or a query's result column, for
// the grids that show whatever columns a query returns (the product lists,
// the sold-line totals) and for a column a desk lists without a caption of
// its own: a shop owner never reads "STK_ADI" or "EVEGIDEN" over a list.

#include <QString>

namespace ui {

// "STK_ADI" and "stokadi" -> "Ürün Adı", "EVEGIDEN" -> "Eve Giden", ...;
// a name the table does not know comes back as it is.
QString fieldCaption(const QString& field);

} // namespace ui
