#include "core/PartedNameList.h"

#include "core/fb/Connection.h"

namespace core {

namespace {

QString orderOf(const NamedList& names)
{
    return QStringLiteral(" order by %1, %2").arg(names.name, names.key);
}

} // namespace

PartedNameList::PartedNameList(fb::Connection& connection, const QString& columns, NamedList names, int rowsAbove,
                               QObject* parent)
    : QObject(parent)
    , list_(connection, Dataset::forTable(names.table, columns + orderOf(names)))
    , names_(connection, names)
    , columns_(columns)
    , rowsAbove_(rowsAbove)
{
    // A part in another order would be a piece of the list cut by name.
    connect(&list_, &Dataset::orderChanged, this, [this] {
        if (!isPart())
            return;
        const fb::Value key = list_.value(names_.list().key);
        open(std::nullopt);
        if (!key.isNull())
            list_.moveToKey(names_.list().key, key);
        Q_EMIT readWhole();
    });
}

void PartedNameList::open(const std::optional<NameSearch::Start>& start)
{
    from_ = start;
    // From one row on (its name :ad, its key :idn), walked along the (name, key) index.
    list_.setSelect(columns_ + (start ? QStringLiteral("where ") + names_.fromStart() : QString())
                    + orderOf(names_.list()));
    if (start) {
        list_.setParam(QStringLiteral("ad"), start->first);
        list_.setParam(QStringLiteral("idn"), start->second);
    }
    if (list_.isOpen())
        list_.close();
    list_.open();
}

qint64 PartedNameList::currentKey() const
{
    return list_.integer(names_.list().key);
}

void PartedNameList::moveTo(qint64 key)
{
    const auto start = list_.order().isEmpty() ? names_.partStart(key, rowsAbove_) : std::nullopt;
    if (start) {
        open(start);
        list_.moveTo(rowsAbove_);
        if (list_.position() != rowsAbove_ || currentKey() != key)
            list_.locate(names_.list().key, key); // another till changed the names between
        return;
    }
    if (isPart())
        open(std::nullopt);
    names_.moveTo(list_, key);
}

void PartedNameList::first()
{
    if (isPart())
        open(std::nullopt);
    list_.first();
}

void PartedNameList::prior()
{
    if (isPart() && list_.position() == 0)
        moveTo(currentKey()); // read again with the rows above it
    list_.prior();
}

void PartedNameList::last()
{
    if (list_.order().isEmpty())
        open(names_.tailStart(rowsAbove_)); // the last rows, or a short list whole
    list_.last();
}

} // namespace core
