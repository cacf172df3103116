/*
 * Ties a table header's clicks and arrow to the order its model reports. A helper object owned by
 * the view turns a click into the model's sort() and then sets the arrow from sortedColumn(),
 * never from the click itself. A property on the view records that sorting has been settled, so
 * the helper is made at most once and keepWrittenOrder() can rule it out.
 */
#include "ui/screens/GridOrder.h"

#include <QHeaderView>
#include <QPointer>
#include <QTableView>

namespace ui {

// Takes the first column with a valid answer; *order is left untouched when there is none, so
// callers set it beforehand.
int sortedColumn(const QAbstractItemModel* model, Qt::SortOrder* order)
{
    if (!model)
        return -1;
    for (int c = 0; c < model->columnCount(); ++c) {
        const QVariant v = model->headerData(c, Qt::Horizontal, kSortOrderRole);
        if (v.isValid()) {
            if (order)
                *order = Qt::SortOrder(v.toInt());
            return c;
        }
    }
    return -1;
}

namespace {

// Keeps the header's arrow where the model's order is, and turns clicks into sort() calls.
class HeaderOrder : public QObject {
public:
    explicit HeaderOrder(QTableView* view) : QObject(view), view_(view)
    {
        setObjectName(QStringLiteral("headerOrder"));
        QHeaderView* header = view->horizontalHeader();
        header->setSectionsClickable(true);
        header->setSortIndicatorShown(true);
        header->setSortIndicator(-1, Qt::AscendingOrder);
        connect(header, &QHeaderView::sectionClicked, this, &HeaderOrder::clicked);
        // The view has no signal for a new model, so a change in the number of sections stands in
        // for it.
        connect(header, &QHeaderView::sectionCountChanged, this, &HeaderOrder::follow);
        follow();
    }

private:
    void clicked(int section)
    {
        QAbstractItemModel* model = view_->horizontalHeader()->model();
        if (!model || section < 0)
            return;
        Qt::SortOrder order = Qt::AscendingOrder;
        const int now = sortedColumn(model, &order);
        // Only the column now sorted ascending turns to descending; any other click, a third one
        // on the same column included, asks for ascending.
        const Qt::SortOrder wanted =
            now == section && order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        model->sort(section, wanted);
        // The header flips its arrow by itself on a click, so it is set back to what the model
        // reports, even if the model did not sort.
        show();
    }

    // The model may be new: listen to it, then show its order.
    void follow()
    {
        QAbstractItemModel* model = view_->horizontalHeader()->model();
        if (model != model_) {
            if (model_)
                disconnect(model_, nullptr, this, nullptr);
            model_ = model;
            if (model) {
                connect(model, &QAbstractItemModel::modelReset, this, &HeaderOrder::show);
                connect(model, &QAbstractItemModel::layoutChanged, this, &HeaderOrder::show);
                connect(model, &QAbstractItemModel::headerDataChanged, this, &HeaderOrder::show);
            }
        }
        show();
    }

    void show()
    {
        Qt::SortOrder order = Qt::AscendingOrder;
        const int column = sortedColumn(view_->horizontalHeader()->model(), &order);
        QHeaderView* header = view_->horizontalHeader();
        // Setting the indicator emits a signal, so it is touched only on a real change.
        if (header->sortIndicatorSection() != column || header->sortIndicatorOrder() != order)
            header->setSortIndicator(column, order);
    }

    QTableView* view_;
    QPointer<QAbstractItemModel> model_;
};

} // namespace

void sortOnHeaderClick(QTableView* view)
{
    if (view->property("sortsOnHeaderClick").toBool())
        return;
    view->setProperty("sortsOnHeaderClick", true);
    new HeaderOrder(view);
}

void keepWrittenOrder(QTableView* view)
{
    view->setProperty("sortsOnHeaderClick", true); // no sorting from here on
    // Found by object name among the view's direct children. findChildren() returns its own list,
    // so deleting during the loop is fine.
    for (auto* order : view->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly))
        if (order->objectName() == QLatin1String("headerOrder"))
            delete order;
    view->horizontalHeader()->setSortIndicatorShown(false);
    view->horizontalHeader()->setSectionsClickable(false);
}

} // namespace ui
