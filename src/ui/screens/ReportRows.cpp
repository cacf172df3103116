// Band reports, the data: the row sources the detail bands print (a
// dataset's fetched rows, a dataset's rows read as they are drawn, plain
// rows).
#include "ui/screens/BandReport.h"

#include "core/Dataset.h"

#include <algorithm>

namespace ui::report {

// ---- data

namespace {

// Null and Bytes both give an invalid QVariant, so a null or binary column counts as null in
// formatValue() instead of printing raw data.
QVariant toVariant(const fb::Value& v)
{
    switch (v.type()) {
    case fb::Value::Type::Null:
        return {};
    case fb::Value::Type::Integer:
        return QVariant::fromValue(v.toInt());
    case fb::Value::Type::Double:
        return v.toDouble();
    case fb::Value::Type::Text:
        return v.toString();
    case fb::Value::Type::DateTime:
        return v.toDateTime();
    case fb::Value::Type::Bytes:
        return {};
    }
    return {};
}

// Reads only what the dataset has already fetched and never asks it for more: a row past
// rowCount() or an unknown column gives an empty value. It holds a reference, so the dataset must
// outlive it.
class DatasetRows : public RowSource {
public:
    explicit DatasetRows(core::Dataset& dataset) : dataset_(dataset) {}
    int count() const override { return dataset_.rowCount(); }
    QVariant value(int row, const QString& column) const override
    {
        const int c = dataset_.columnIndex(column);
        if (c < 0 || row < 0 || row >= dataset_.rowCount())
            return {};
        return toVariant(dataset_.value(row, c));
    }

private:
    core::Dataset& dataset_;
};

class RowsAsDrawn : public RowSource {
public:
    explicit RowsAsDrawn(core::Dataset& dataset) : dataset_(dataset), expected_(dataset.countAll()) {}
    int count() const override
    {
        // An estimate until the end is reached: with 500 expected and 520 fetched it says 520, and
        // once all are fetched the real count wins, even a smaller one.
        return dataset_.allFetched() ? dataset_.rowCount() : std::max(expected_, dataset_.rowCount());
    }
    bool reaches(int row) const override
    {
        // Fetches at least kFetch rows a time, or as many as the row needs: row 450 with 200
        // fetched asks for 251. It stops when fetchMore() returns false, and the row may then
        // still not exist.
        while (row >= dataset_.rowCount() && dataset_.fetchMore(std::max(kFetch, row + 1 - dataset_.rowCount()))) {
        }
        return row < dataset_.rowCount();
    }
    QVariant value(int row, const QString& column) const override
    {
        const int c = dataset_.columnIndex(column);
        // reaches() comes last, so an unknown column or a negative row fetches nothing.
        if (c < 0 || row < 0 || !reaches(row))
            return {};
        return toVariant(dataset_.value(row, c));
    }

private:
    static constexpr int kFetch = 200; // about three pages of a list
    core::Dataset& dataset_;
    int expected_;
};

// Owns its rows, so nothing of the caller's has to outlive it; a column missing from a row gives
// an invalid value.
class HashRows : public RowSource {
public:
    explicit HashRows(QList<QVariantHash> rows) : rows_(std::move(rows)) {}
    int count() const override { return int(rows_.size()); }
    QVariant value(int row, const QString& column) const override
    {
        return row >= 0 && row < rows_.size() ? rows_.at(row).value(column) : QVariant();
    }

private:
    QList<QVariantHash> rows_;
};

} // namespace

std::shared_ptr<const RowSource> rowsOf(core::Dataset& dataset, bool fetchAll)
{
    // Without fetchAll, the report has just the rows fetched by then.
    if (fetchAll)
        dataset.fetchAll();
    return std::make_shared<DatasetRows>(dataset);
}

std::shared_ptr<const RowSource> rowsAsDrawn(core::Dataset& dataset)
{
    return std::make_shared<RowsAsDrawn>(dataset);
}

std::shared_ptr<const RowSource> rowsOf(QList<QVariantHash> rows)
{
    return std::make_shared<HashRows>(std::move(rows));
}

} // namespace ui::report
