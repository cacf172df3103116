#pragma once
// A read-only grid model over rows that a window holds in a list of its own
// (a desk's plain rows, not a dataset): the column captions, how many rows
// there are and each cell's text, given as functions. reset() after the
// rows changed. Numbers are right-aligned where the column says so.
//
// A header click sorts the rows shown (sort()): texts in Turkish order
// (core::text::compare), a number column by its value, dates "dd.MM.yyyy"
// by their day; the window's own rows stay as they are, so a screen that
// acts on the row under the cursor asks sourceRow() which one that is, and
// viewRow() where one of its rows is shown.
//
//     auto* model = new ui::RowsModel({{"Barkod"}, {"Adet", true}},
//                                     [&] { return int(rows.size()); },
//                                     [&](int r, int c) { return c == 0 ? rows[r].barcode : ...; }, view);

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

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

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // The window's row shown at view row r, and the view row of its row s.
    int sourceRow(int r) const;
    int viewRow(int s) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void arrange() const;

    QList<Column> columns_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    mutable std::vector<int> order_; // source row per view row, while sorted
    Count count_;
    Cell cell_;
};

} // namespace ui
