/*
 * Binds one dataset of groups, owned by the desk, to three views of it: a navigator, a grid and a
 * name field. The dataset's position is the shared state: a click in the grid moves it, its
 * signals call redraw(), and redraw() brings the field and the grid back in line. Typed text goes
 * to the desk as it is edited, and leaving the field tells the desk so through nameLeft(). Each
 * direction of this traffic checks for a real difference first, which keeps the two sides from
 * calling each other without end.
 */
#include "stock/screens/GroupWindow.h"

#include "core/Dataset.h"
#include "ui/screens/DatasetModel.h"
#include "ui/screens/FieldChain.h"
#include "ui/screens/Look.h"
#include "ui/screens/Navigator.h"
#include "ui/Prompter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace stock {

namespace {
// The grid's column and redraw() both read this field, so the list and the name field show the
// same value.
const QString kName = QStringLiteral("GRUP_ADI");
} // namespace

GroupWindow::GroupWindow(GroupDesk& desk, QWidget* parent)
    : ui::SmallWindow(parent)
    , desk_(desk)
    , prompter_(desk.prompter())
{
    setWindowTitle(QStringLiteral("Grup Gir"));
    build();
    core::Dataset& groups = desk_.groups();
    // The loop takes only signals whose member pointers have one type; the others are connected
    // one by one below.
    for (auto signal : {&core::Dataset::currentChanged, &core::Dataset::rowChanged})
        connect(&groups, signal, this, &GroupWindow::redraw);
    connect(&groups, &core::Dataset::rowsReset, this, &GroupWindow::redraw);
    connect(&groups, &core::Dataset::rowRemoved, this, &GroupWindow::redraw);
    connect(&groups, &core::Dataset::stateChanged, this, &GroupWindow::redraw);
    connect(&desk_, &GroupDesk::focusRequested, this, [this] { add_->setFocus(Qt::OtherFocusReason); });
}

void GroupWindow::build()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    root->setSpacing(10);

    navigator_ = new ui::Navigator(desk_.groups(), prompter_, ui::Navigator::All, this);
    root->addWidget(navigator_);

    model_ = new ui::DatasetModel(desk_.groups(), {{kName, QStringLiteral("GRUP ADI"), {}, 320}}, this);
    connect(model_, &ui::DatasetModel::failed, this,
            [this](const QString& m) { prompter_.message(m, QString(), ui::Icon::Error); });
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("gruplar"));
    list_->setModel(model_);
    ui::setupGrid(list_);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setMinimumHeight(300);
    // The grid's current row drives the dataset, but not while the model is changing, when the
    // view can shift its current row without the user. The position test ends the round trip:
    // redraw() selects the dataset's row, this handler runs, finds the position equal and does
    // nothing.
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid() && !model_->isChanging() && desk_.groups().position() != i.row())
            desk_.groups().moveTo(i.row());
    });
    root->addWidget(list_, 1);

    auto* fields = new QGridLayout;
    auto* label = new QLabel(QStringLiteral("Grup Adı"), this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("grupAdi"));
    name_->setMaxLength(GroupDesk::kNameWidth);
    name_->installEventFilter(this);
    label->setBuddy(name_);
    fields->addWidget(label, 0, 0);
    fields->addWidget(name_, 0, 1);
    root->addLayout(fields);
    // textEdited comes from the user's edits only, so neither the setText() here nor the one in
    // redraw() runs this again.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Turkish rules are needed for the dotted and dotless i: "içki" becomes "İÇKİ", where the
        // plain rules would give "IÇKI".
        const QString upper = QLocale(QLocale::Turkish).toUpper(text);
        if (upper != text) {
            // setText() puts the cursor at the end, so a letter typed in the middle of a name
            // would throw the user out of place without this.
            const int at = name_->cursorPosition();
            name_->setText(upper);
            name_->setCursorPosition(at);
        }
        desk_.nameEdited(upper);
    });

    auto* commands = new QHBoxLayout;
    add_ = new QPushButton(QStringLiteral("&GRUP GİR"), this);
    add_->setObjectName(QStringLiteral("grupGir"));
    remove_ = new QPushButton(QStringLiteral("GRUP SİL"), this);
    remove_->setObjectName(QStringLiteral("grupSil"));
    close_ = new QPushButton(QStringLiteral("KAPAT"), this);
    close_->setObjectName(QStringLiteral("kapat"));
    for (QPushButton* b : {add_, remove_, close_}) {
        // With this set, Enter presses the button that has the focus, not only Space.
        b->setAutoDefault(true);
        b->setMinimumHeight(36);
    }
    commands->addWidget(add_);
    commands->addWidget(remove_);
    commands->addStretch();
    commands->addWidget(close_);
    root->addLayout(commands);
    connect(add_, &QPushButton::clicked, &desk_, &GroupDesk::addGroup);
    connect(remove_, &QPushButton::clicked, &desk_, &GroupDesk::removeGroup);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    // Enter in the name field moves on to the next control (and so stores the group).
    auto* chain = new ui::FieldChain(this);
    chain->setFields({name_, add_});

    resize(480, 560);
}

// With the dataset closed or no current row the name is emptied and "GRUP SİL" is disabled.
void GroupWindow::redraw()
{
    const core::Dataset& groups = desk_.groups();
    const bool hasRow = groups.isOpen() && groups.position() >= 0;
    const QString text = hasRow ? groups.text(kName) : QString();
    // Setting an equal text would still move the cursor to the end, so a redraw during typing must
    // leave it alone.
    if (name_->text() != text)
        name_->setText(text);
    remove_->setEnabled(hasRow);
    if (hasRow && list_->currentIndex().row() != groups.position())
        list_->setCurrentIndex(model_->index(groups.position(), 0));
}

void GroupWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimising, and
    // must not start the desk again in the middle of work.
    if (!event->spontaneous()) {
        desk_.start();
        redraw();
        add_->setFocus(Qt::OtherFocusReason);
    }
}

void GroupWindow::closing()
{
    // Called directly here, unlike the queued call in eventFilter(), so the name is handed over
    // before this returns.
    desk_.nameLeft();
}

bool GroupWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == name_ && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup, such as the field's context menu, does
        // not count as leaving the field. The call is queued so that the desk acts after the focus
        // change is complete, and it is dropped if the desk is destroyed first.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(&desk_, &GroupDesk::nameLeft, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace stock
