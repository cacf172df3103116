/*
 * Puts a product search and its list on screen for ProductPick, which holds the state: the widgets
 * pass typing, row moves, keys and clicks to it, and its signals come back to show or hide the
 * panel, set the search text and move the current row. Both directions touch the same widgets, so
 * changes the program makes are kept from returning as user input, by a signal blocker on the
 * search field and by moving_ on the list. Keys that the widgets would handle otherwise are taken
 * first in the event filter.
 */
#include "checkout/screens/ProductPickPanel.h"

#include "core/Dataset.h"
#include "ui/screens/DatasetModel.h"
#include "ui/screens/Look.h"
#include "ui/screens/Navigator.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace checkout {

ProductPickPanel::ProductPickPanel(ProductPick& pick, ui::Prompter& prompter, QWidget* parent)
    : QFrame(parent), pick_(pick)
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setObjectName(QStringLiteral("productListPanel"));

    auto* heading = new QLabel(ProductPick::heading(), this);
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    heading->setFont(f);
    auto* prompt = new QLabel(ProductPick::prompt(), this);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("productSearch"));
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("productList"));
    ui::setupGrid(view_);
    model_ = new ui::DatasetModel(pick.list(), ProductPick::columns(), view_);
    view_->setModel(model_);
    ui::applyColumnWidths(view_, *model_);
    view_->horizontalHeader()->setStretchLastSection(false);
    // The first column takes the spare width, so its mode is set after applyColumnWidths().
    view_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    connect(model_, &ui::DatasetModel::failed, this, [this](const QString& message) { pick_.showError(message); });
    navigator_ = new ui::Navigator(pick.list(), prompter,
                                   ui::Navigator::First | ui::Navigator::Prior | ui::Navigator::Next | ui::Navigator::Last,
                                   this);
    // The list may show only its part from a found product on: these moves read it where they lead.
    navigator_->setAction(ui::Navigator::First, [this] { pick_.first(); });
    navigator_->setAction(ui::Navigator::Prior, [this] { pick_.prior(); });
    navigator_->setAction(ui::Navigator::Last, [this] { pick_.last(); });
    close_ = new QPushButton(ProductPick::closeCaption(), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(prompt);
    layout->addWidget(search_);
    layout->addWidget(view_, 1);
    auto* foot = new QHBoxLayout;
    foot->addWidget(navigator_);
    foot->addStretch(1);
    foot->addWidget(close_);
    layout->addLayout(foot);
    resize(460, 460);

    connect(search_, &QLineEdit::textChanged, &pick_, [this](const QString& text) {
        // Text that changes while the pick is closed starts no search.
        if (pick_.isVisible())
            pick_.searchTextChanged(text);
    });
    connect(search_, &QLineEdit::returnPressed, &pick_, [this] { pick_.enterInSearch(); });
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now, const QModelIndex&) {
                // Only the user's own moves count: moving_ marks a row set by showHighlight(),
                // isChanging() a model that is changing its rows, and an invalid index means that
                // no row is current.
                if (moving_ || model_->isChanging() || !now.isValid())
                    return;
                pick_.selectRow(now.row());
            });
    connect(navigator_, &ui::Navigator::moved, &pick_, &ProductPick::navigated);
    connect(close_, &QPushButton::clicked, &pick_, &ProductPick::closePanel);
    connect(&pick_, &ProductPick::stateChanged, this, &ProductPickPanel::sync);
    connect(&pick_, &ProductPick::highlightChanged, this, &ProductPickPanel::showHighlight);
    connect(&pick_, &ProductPick::focusSearch, this, [this] {
        if (pick_.isVisible())
            search_->setFocus(Qt::OtherFocusReason);
    });
    for (QWidget* w : {static_cast<QWidget*>(search_), static_cast<QWidget*>(view_)})
        w->installEventFilter(this);
    // Each navigator button can hold the focus itself, so each needs the filter for Escape to work
    // there too.
    for (QToolButton* b : navigator_->findChildren<QToolButton*>())
        b->installEventFilter(this);
    close_->installEventFilter(this);
    // The double-click is taken from the mouse itself, as in the account picks:
    // the view drops one when its rows were read again since the first press.
    view_->viewport()->installEventFilter(this);
    // An explicit hide() keeps the child from appearing together with its parent; sync() then
    // shows it if the pick is already open.
    hide();
    sync();
}

void ProductPickPanel::sync()
{
    // Setting the text only when it differs leaves the cursor alone while the user types; the
    // blocker keeps textChanged from starting a search for text that came from the pick.
    if (search_->text() != pick_.searchText()) {
        const QSignalBlocker block(search_);
        search_->setText(pick_.searchText());
    }
    // Acts only where panel and pick disagree, so repeated state changes do no harm. The highlight
    // is set again on opening.
    if (pick_.isVisible() && !isVisible()) {
        raise();
        show();
        showHighlight(pick_.highlighted());
    } else if (!pick_.isVisible() && isVisible()) {
        hide();
    }
}

void ProductPickPanel::showHighlight(int row)
{
    // showRow() changes the current row, which would otherwise come back to the pick through
    // selectRow().
    moving_ = true;
    ui::showRow(view_, row);
    moving_ = false;
}

bool ProductPickPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends ShortcutOverride before the key press; accepting it for Escape makes the key arrive
    // here as a press instead of setting off a shortcut. The panel closes on the press alone, so
    // one Escape closes it once.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (key && watched != view_->viewport()) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Escape closes the panel: the screen's own Escape (leaving for the menu) waits.
        if (k->key() == Qt::Key_Escape) {
            event->accept();
            if (event->type() == QEvent::KeyPress)
                pick_.closePanel();
            return true;
        }
        if (event->type() == QEvent::KeyPress && watched == search_ && k->key() == Qt::Key_Down) {
            view_->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (event->type() == QEvent::KeyPress && watched == view_
            && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            pick_.enterInList();
            return true;
        }
        // Above the part of the list shown, and its ends, as the navigator's buttons.
        if (event->type() == QEvent::KeyPress && watched == view_) {
            // Up and PageUp are taken only at the top of a partial list: on row 0, or -1 without a
            // current row, Up calls prior(), while on row 3 the view moves to row 2 itself.
            const bool control = k->modifiers() & Qt::ControlModifier;
            if ((control && k->key() == Qt::Key_Home) || (control && k->key() == Qt::Key_End)
                || (pick_.isPart() && view_->currentIndex().row() <= 0
                    && (k->key() == Qt::Key_Up || k->key() == Qt::Key_PageUp))) {
                if (k->key() == Qt::Key_Home)
                    pick_.first();
                else if (k->key() == Qt::Key_End)
                    pick_.last();
                else
                    pick_.prior();
                // These keys bypass the navigator's buttons, so its moved signal does not come and
                // the pick is told here.
                pick_.navigated();
                return true;
            }
        }
    }
    if (watched == view_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex at = view_->indexAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && at.isValid()) {
            // The row under the mouse is selected first, so the double-click applies to it even if
            // the current row was another.
            pick_.selectRow(at.row());
            pick_.doubleClickInList();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace checkout
