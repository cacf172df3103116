#pragma once
// Search as you type in a pick list that is shown in name order: the rows of
// one table ordered by a name column, ties broken by the key, so that the
// list's order and the row counted here agree on every row.
//
// Every query is led by the name column's index: a same-case prefix walks the
// index in name order; a comparison that ignores case first narrows the rows
// to the names beginning with the first letter in either of its cases, then
// compares their Turkish upper case in the database's collation (i and İ one
// letter, ı and I another: "ismail" is "İSMAİL", "ılık" is "ILIK", "ilik" is
// not "ILIK"). The text searched for is always bound, never
// part of the statement. Used by the account picks and the product list.

#include <QString>
#include <optional>
#include <utility>

namespace fb {
class Connection;
}

namespace core {

class Dataset;

// The table a pick list shows; the names are the program's own, never typed.
struct NamedList {
    QString table; // "CARILER"
    QString key;   // "MUSNO"
    QString name;  // "MUS_ADI"
    int width = 0; // the name column's width: no longer text can match
};

enum class NameMatch {
    PrefixSameCase, // the name begins with the text, letter for letter
    PrefixAnyCase,  // the name begins with the text, case ignored
    EqualAnyCase,   // the name is the text, case ignored
};

class NameSearch {
public:
    NameSearch(fb::Connection& connection, NamedList list) : conn_(connection), list_(std::move(list)) {}

    const NamedList& list() const { return list_; }

    // The key of the first row in list order whose name matches the text.
    std::optional<qint64> first(NameMatch match, const QString& text) const;
    // Whether the row with this key has the text as its name, case ignored.
    bool named(qint64 key, const QString& text) const;
    // Moves the list (a dataset over the table in this order) to the row with
    // this key: the row is counted with the list's order, so the list is
    // fetched only up to it; when other writers changed the table since it was
    // read, it is read again. True when the list stands on that key.
    bool moveTo(core::Dataset& rows, qint64 key) const;

    // A long list is shown as its part from one row on (a name and its key):
    // partStart() gives where the part begins that shows the row with this
    // key under `above` rows before it, tailStart() the part of the last
    // `above` rows. Each walks the table backwards along a descending index
    // on (name, key), so nothing before the part is read; none when fewer
    // rows stand there or a name is empty: the whole list is then as cheap.
    using Start = std::pair<QString, qint64>;
    std::optional<Start> partStart(qint64 key, int above) const;
    std::optional<Start> tailStart(int above) const;
    // "<name> >= :ad and (<name> > :ad or <key> >= :idn)": the rows from a start on.
    QString fromStart() const;

private:
    QString folded(const QString& expression) const;

    fb::Connection& conn_;
    NamedList list_;
};

} // namespace core
