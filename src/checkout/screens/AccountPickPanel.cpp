/*
 * Turns one pick panel into a view over the shared AccountPicks object, which holds the visible
 * panel, the search text and the highlighted row. What the user does goes out as calls on that
 * object, and its signals come back to sync() and showHighlight(). Panels that share one
 * AccountPicks hear the same signals, so a panel checks visiblePanel() against its own pick before
 * it passes on typing, row moves or focus changes. WidgetPicture is separate and writes a grabbed
 * widget to a BMP file.
 */
#include "checkout/screens/AccountPickPanel.h"

#include "core/Dataset.h"
#include "ui/screens/DatasetModel.h"
#include "ui/screens/Look.h"

#include <QApplication>
#include <QHeaderView>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace checkout {

namespace {

// Picks other than SupplierPurchase count as one list, so a highlight meant for one of them also
// moves the row in the others.
bool sameList(Pick a, Pick b)
{
    return (a == Pick::SupplierPurchase) == (b == Pick::SupplierPurchase);
}

} // namespace

AccountPickPanel::AccountPickPanel(AccountPicks& picks, Pick pick, QWidget* parent)
    : QFrame(parent), picks_(picks), pick_(pick)
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setObjectName(QStringLiteral("accountPickPanel"));

    heading_ = new QLabel(AccountPicks::heading(pick), this);
    QFont f = heading_->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    heading_->setFont(f);
    prompt_ = new QLabel(AccountPicks::prompt(pick), this);
    search_ = new QLineEdit(this);
    view_ = new QTableView(this);
    ui::setupGrid(view_);
    model_ = new ui::DatasetModel(picks.list(pick), AccountPicks::columns(pick), view_);
    view_->setModel(model_);
    ui::applyColumnWidths(view_, *model_);
    connect(model_, &ui::DatasetModel::failed, this, [this](const QString& message) { picks_.showError(message); });
    close_ = new QPushButton(AccountPicks::closeCaption(), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(prompt_);
    layout->addWidget(search_);
    layout->addWidget(view_, 1);
    layout->addWidget(close_, 0, Qt::AlignRight);
    resize(520, 420);

    // textChanged fires for setText() too, so sync() has to block it when it writes the text
    // itself.
    connect(search_, &QLineEdit::textChanged, &picks_, [this](const QString& text) {
        if (picks_.visiblePanel() == pick_)
            picks_.searchTextChanged(text);
    });
    connect(search_, &QLineEdit::returnPressed, &picks_, [this] {
        if (picks_.visiblePanel() == pick_)
            picks_.enterInSearch();
    });
    // setModel() gives the view a new selection model, so this connect must stay after it.
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now, const QModelIndex&) {
                if (moving_ || model_->isChanging() || !now.isValid() || picks_.visiblePanel() != pick_)
                    return;
                picks_.selectRow(now.row());
            });
    connect(close_, &QPushButton::clicked, &picks_, [this] { picks_.closePanel(); });
    connect(&picks_, &AccountPicks::stateChanged, this, &AccountPickPanel::sync);
    connect(&picks_, &AccountPicks::highlightChanged, this, &AccountPickPanel::showHighlight);
    connect(&picks_, &AccountPicks::focusSearch, this, [this] {
        if (picks_.visiblePanel() == pick_)
            search_->setFocus(Qt::OtherFocusReason);
    });
    connect(qApp, &QApplication::focusChanged, this, &AccountPickPanel::onFocusChanged);
    view_->installEventFilter(this);
    // The double-click is taken from the mouse itself, not from the view's
    // signal: the view drops a double-click when its rows were reread since the
    // first press, and a click that activates the window rereads them.
    view_->viewport()->installEventFilter(this);
    // A child that was not hidden explicitly would appear together with its parent. sync() then
    // opens the panel if its pick is already the visible one.
    hide();
    sync();
}

void AccountPickPanel::sync()
{
    const bool mine = picks_.visiblePanel() == pick_;
    // Equal text is left alone because setText() moves the cursor to the end.
    if (mine && search_->text() != picks_.searchText()) {
        const QSignalBlocker block(search_);
        search_->setText(picks_.searchText());
    }
    if (mine && !isVisible()) {
        raise();
        show();
        showHighlight(pick_, picks_.highlighted(pick_));
    } else if (!mine && isVisible()) {
        hide();
    }
}

void AccountPickPanel::showHighlight(Pick pick, int row)
{
    if (!sameList(pick, pick_) || row < 0)
        return;
    // Without moving_, the row set here would come back through currentRowChanged as a selectRow()
    // of the user.
    moving_ = true;
    ui::showRow(view_, row);
    moving_ = false;
}

bool AccountPickPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && picks_.visiblePanel() == pick_) {
            picks_.enterInList();
            return true;
        }
    }
    if (watched == view_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // indexAt() expects viewport coordinates, which the event has because the filter sits on
        // the viewport. A double-click on the empty area gives an invalid index and goes on to the
        // view.
        const QModelIndex at = view_->indexAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && at.isValid() && picks_.visiblePanel() == pick_) {
            picks_.selectRow(at.row());
            picks_.doubleClickInList();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

bool AccountPickPanel::inside(const QWidget* w) const
{
    return w && (w == this || isAncestorOf(w));
}

// Qt passes null for a side that lies outside the application. A null old still counts as
// entering, but a null now does not count as leaving, so switching to another program reports
// nothing and coming back reports panelFocusIn().
void AccountPickPanel::onFocusChanged(QWidget* old, QWidget* now)
{
    if (picks_.visiblePanel() != pick_)
        return;
    // Only moves within the sales screen's window count (a message box does not).
    if (inside(now) && !inside(old) && (!old || old->window() == window()))
        picks_.panelFocusIn();
    else if (inside(old) && !inside(now) && now && now->window() == window())
        picks_.panelFocusOut();
}

// Returns an empty string on success, otherwise the writer's error text.
QString WidgetPicture::save(const QString& path)
{
    QImageWriter writer(path, "bmp");
    if (!writer.write(widget_.grab().toImage()))
        return writer.errorString();
    return {};
}

} // namespace checkout
