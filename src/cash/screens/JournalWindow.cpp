/*
 * Lays out the frame of the journal windows and keeps it in step with a desk. Dates travel both
 * ways between the pickers and the desk, while listChanged leads to rebind, which gives the grid a
 * fresh model and navigator. Subclasses add their buttons through addCommand, set a column source
 * and fill the side area in their constructors; their shown() is called later, from the show
 * event. The desk is held by reference and is used as long as the window lives.
 */
#include "cash/screens/JournalWindow.h"

#include "cash/JournalDesk.h"
#include "core/Dataset.h"
#include "ui/screens/DatasetModel.h"
#include "ui/screens/Look.h"
#include "ui/screens/Navigator.h"
#include "ui/screens/ProgressPanel.h"
#include "ui/Prompter.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace cash {

JournalWindow::JournalWindow(JournalDesk& desk, const QString& title, const QString& startCaption, QWidget* parent)
    : ui::SmallWindow(parent), desk_(desk), prompter_(desk.prompter())
{
    setWindowTitle(title);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 10, 12, 10);
    root->setSpacing(8);

    auto* dates = new QHBoxLayout;
    dates->setSpacing(8);
    // Each call appends a label and its editor to the end of the row, so the order of the calls is
    // the order on screen.
    auto picker = [&](const QString& caption, const QString& name) {
        auto* label = new QLabel(caption, this);
        label->setProperty("role", QStringLiteral("caption"));
        auto* edit = new QDateEdit(this);
        edit->setObjectName(name);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        edit->setMinimumWidth(130);
        label->setBuddy(edit);
        dates->addWidget(label);
        dates->addWidget(edit);
        return edit;
    };
    start_ = picker(startCaption, QStringLiteral("baslangic"));
    firstUsed_ = new QLabel(this);
    firstUsed_->setObjectName(QStringLiteral("ilkTarih"));
    firstUsed_->setMinimumWidth(90);
    dates->addWidget(firstUsed_);
    dates->addSpacing(16);
    end_ = picker(QStringLiteral("Bitiş Tarihi"), QStringLiteral("bitis"));
    secondUsed_ = new QLabel(this);
    secondUsed_->setObjectName(QStringLiteral("ikinciTarih"));
    secondUsed_->setMinimumWidth(90);
    dates->addWidget(secondUsed_);
    dates->addSpacing(24);
    auto* modeCaption = new QLabel(QStringLiteral("İşlem Şekli"), this);
    modeCaption->setProperty("role", QStringLiteral("caption"));
    dates->addWidget(modeCaption);
    mode_ = new QLabel(this);
    mode_->setObjectName(QStringLiteral("islemSekli"));
    QFont bold = mode_->font();
    bold.setBold(true);
    mode_->setFont(bold);
    // Reserves room for this text in bold, so the row does not shift when the mode changes to it.
    // The bold font has to be set first, because fontMetrics measures with the label's current
    // font.
    mode_->setMinimumWidth(mode_->fontMetrics().horizontalAdvance(QStringLiteral("İki Tarih Arası")) + 8);
    dates->addWidget(mode_);
    dates->addStretch(1);
    root->addLayout(dates);

    commands_ = new QHBoxLayout;
    commands_->setSpacing(6);
    root->addLayout(commands_);

    body_ = new QHBoxLayout;
    body_->setSpacing(10);
    gridBox_ = new QVBoxLayout;
    gridBox_->setSpacing(4);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid"));
    ui::setupGrid(grid_);
    gridBox_->addWidget(grid_, 1);
    // Only the grid side has a stretch factor, so extra width goes to the grid and the side area
    // keeps the width it asks for.
    body_->addLayout(gridBox_, 1);
    side_ = new QVBoxLayout;
    body_->addLayout(side_, 0);
    root->addLayout(body_, 1);
    // The long actions' bar: a long period's list, the export, the day end.
    progress_ = new ui::ProgressPanel(this);
    root->addWidget(progress_);
    desk_.setProgress(*progress_);

    // Does not loop with the connections below: setDate emits dateChanged only when the date
    // differs, so the round trip stops as soon as picker and desk agree.
    auto syncDates = [this] {
        start_->setDate(desk_.startDate());
        end_->setDate(desk_.endDate());
    };
    connect(&desk_, &JournalDesk::datesChanged, this, syncDates);
    connect(start_, &QDateEdit::dateChanged, &desk_, &JournalDesk::setStartDate);
    connect(end_, &QDateEdit::dateChanged, &desk_, &JournalDesk::setEndDate);
    connect(&desk_, &JournalDesk::listChanged, this, &JournalWindow::rebind);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    syncDates();
    resize(1300, 700);
}

QPushButton* JournalWindow::addCommand(const QString& caption, const QString& name,
                                       const std::function<void()>& action, const QString& hint, QBoxLayout* into)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setAutoDefault(true);
    b->setMinimumHeight(32);
    // The lambda holds its own copy of the action, so the caller's function object may be a
    // temporary.
    connect(b, &QPushButton::clicked, this, [action] { action(); });
    // The mnemonic runs the command at once, as the main menu's do (the
    // button's own would animate a click and run it a moment later).
    const QKeySequence key = QKeySequence::mnemonic(caption);
    // "&Tahsilat" gives Alt+T; a caption without an ampersand gives an empty sequence and stays a
    // plain button. The button's own shortcut is cleared because the same key held twice in one
    // window is ambiguous, and Qt then triggers neither in the normal way.
    if (!key.isEmpty()) {
        b->setShortcut(QKeySequence());
        auto* shortcut = new QAction(b);
        shortcut->setShortcut(key);
        connect(shortcut, &QAction::triggered, this, [action] { action(); });
        // The button owns the action, but the window must carry it for the key to work wherever
        // the focus is inside the window.
        addAction(shortcut);
    }
    (into ? into : commands_)->addWidget(b);
    return b;
}

QPushButton* JournalWindow::addDangerousCommand(const QString& caption, const QString& name,
                                                const std::function<void()>& action)
{
    commands_->addSpacing(24);
    QPushButton* b = addCommand(caption, name, action);
    ui::markDangerous(b);
    return b;
}

void JournalWindow::setInfo(const QString& mode, const QString& first, const QString& second)
{
    mode_->setText(mode);
    firstUsed_->setText(first);
    secondUsed_->setText(second);
}

void JournalWindow::rebind()
{
    // The old model and navigator go with the list they showed.
    QAbstractItemModel* old = grid_->model();
    // The navigator goes at once, while the old model has to stay until the grid has been given
    // another, since the view still points to it.
    delete navigator_;
    navigator_ = nullptr;
    core::Dataset* ds = desk_.dataset();
    if (!ds) {
        auto* empty = new QStandardItemModel(0, 0, this);
        grid_->setModel(empty);
    } else {
        // The column source is asked again on each rebind, so the columns can follow the kind of
        // list. Without a source an empty column list is passed.
        auto* model = new ui::DatasetModel(*ds, columns_ ? columns_() : QList<ui::GridColumn>(), this);
        connect(model, &ui::DatasetModel::failed, this,
                [this](const QString& m) { prompter_.message(m, QString(), ui::Icon::Error); });
        // Has to come before the two calls below: setModel gives the view a new selection model,
        // and anything tied to the previous one would be lost.
        grid_->setModel(model);
        ui::applyColumnWidths(grid_, *model);
        ui::bindCurrentRow(grid_, *ds);
        auto* nav = new ui::Navigator(*ds, prompter_, ui::Navigator::All, this);
        nav->setObjectName(QStringLiteral("navigator"));
        gridBox_->insertWidget(0, nav);
        navigator_ = nav;
        // A negative position means there is no current record to scroll to.
        if (ds->position() >= 0)
            grid_->scrollTo(model->index(ds->position(), 0));
    }
    // Only a model made here, with the window as its parent, is removed; on the first call there
    // is none. Deletion waits for the event loop, because code further up the call stack, such as
    // DaySalesWindow::changeCell, may still be using the old model.
    if (old && old->parent() == this)
        old->deleteLater();
}

void JournalWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimized
    // window, and must not run the subclass's opening steps again.
    if (!event->spontaneous())
        shown();
}

} // namespace cash
