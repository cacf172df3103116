#pragma once
// The order a list is read in: columns of its select, each ascending or
// descending, and how a select is read in another order than its own, in the
// database (a new ORDER BY), never by sorting fetched rows.
//
// The new ORDER BY names the select's columns by their places ("order by 3
// desc"), so a column under an alias or an expression sorts like any other,
// and the engine walks an index of the column where it has one. Ties are
// broken by the list's key, in the same direction, where it has one: with an
// index on (column, key) both ways (the products' name) the list is walked,
// not sorted. Texts sort in Turkish order by the columns' collation.

#include <QList>
#include <QString>
#include <QStringList>

namespace core {

struct SortKey {
    QString column;         // a column of the select, by its name
    bool descending = false;
    bool operator==(const SortKey&) const = default;
};
using SortOrder = QList<SortKey>;

namespace sql {

// The select without the ORDER BY that ends it (outside brackets and quotes),
// and that clause's items ("STK_ADI", "KAY_IDN + 0 desc"), in order.
QString withoutOrder(const QString& select, QStringList* items = nullptr);

// One column of an order by its place in the select (0 the first).
struct PlacedKey {
    int place = 0;
    bool descending = false;
};
// The ORDER BY clause for the keys ("order by 3 desc, 1 desc").
QString orderBy(const QList<PlacedKey>& keys);
// The condition that a row of the derived table `alias` (its columns named
// C1, C2, ...) stands before the row whose key values are bound as :sv1,
// :sv2, ... in the order of `keys`, nulls placed as the engine places them
// (first ascending, last descending). nullAt[i] says that the i-th value is
// null (and so not bound).
QString before(const QString& alias, const QList<PlacedKey>& keys, const QList<bool>& nullAt);

} // namespace sql

} // namespace core
