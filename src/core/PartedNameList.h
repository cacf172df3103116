#pragma once
// A long list of one table in its names' order (the name, ties by the key),
// read whole or, far down, as its part from a few rows above the row wanted,
// so that the rows before the part are never read (core::NameSearch finds
// where a part starts, walking a descending index back from the row). A part
// stands in the names' order only: in an order chosen by a header click
// (Dataset::setOrder) the whole list is read in that order, at the same row.
// The stock list and the till's product list ("L") are such lists.

#include "core/Dataset.h"
#include "core/NameSearch.h"

#include <QObject>
#include <QString>
#include <optional>

namespace fb {
class Connection;
}

namespace core {

class PartedNameList : public QObject {
    Q_OBJECT
public:
    // columns: "select … from <table> " (the list's columns, the key among
    // them); rowsAbove: how many rows a part shows above the row wanted.
    PartedNameList(fb::Connection& connection, const QString& columns, NamedList names, int rowsAbove,
                   QObject* parent = nullptr);

    Dataset& list() { return list_; }
    const Dataset& list() const { return list_; }
    const NameSearch& names() const { return names_; }
    // Whether the list shows a part (not from its first row).
    bool isPart() const { return from_.has_value(); }

    // The whole list, opened afresh.
    void openWhole() { open(std::nullopt); }
    // To the row with this key: far down, in the names' order, the part from
    // rowsAbove rows above it; else the whole list, moved to it.
    void moveTo(qint64 key);
    // The first row (the whole list again after a part).
    void first();
    // The row before; at a part's top read again with the rows above it.
    void prior();
    // The last row: in the names' order the part of the last rows.
    void last();

Q_SIGNALS:
    // A part was read whole again in the order a header click chose.
    void readWhole();

private:
    void open(const std::optional<NameSearch::Start>& start);
    qint64 currentKey() const;

    Dataset list_;
    NameSearch names_;
    QString columns_;
    int rowsAbove_;
    std::optional<NameSearch::Start> from_; // the part's first row (none: the whole list)
};

} // namespace core
