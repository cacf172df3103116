#pragma once
// A read-only grid model over rows that a window holds in a list of its own
// (a desk's plain rows, not a dataset): the column captions, how many rows
// there are and each cell's text, given as functions. reset() after the
// rows changed. Numbers are right-aligned where the column says so.
//
//     auto* model = new ui::RowsModel({{"Barkod"}, {"Adet", true}},
//                                     [&] { return int(rows.size()); },
//                                     [&](int r, int c) { return c == 0 ? rows[r].barcode : ...; }, view);

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <functional>

namespace ui {

class RowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString caption;
        bool right = false; // a number: right-aligned
    };
    using Count = std::function<int()>;
    using Cell = std::function<QString(int row, int column)>;

    RowsModel(QList<Column> columns, Count count, Cell cell, QObject* parent = nullptr);

    void reset();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<Column> columns_;
    Count count_;
    Cell cell_;
};

} // namespace ui
