/*
 * Shows one row of the desk's user dataset as a form and hands each edit straight to the desk.
 * What is typed or ticked goes to a desk setter, and then redraw() fills the widgets again from
 * the dataset and the desk, so the form keeps no copy of the row that would need saving. The
 * navigator and the desk's own commands change the dataset too, and its signals lead to the same
 * redraw(). showEvent() starts the desk and the Caps Lock polling, and hideEvent() stops the
 * polling.
 */
#include "admin/screens/UserEditorWindow.h"
#include "core/Dataset.h"
#include "ui/screens/FieldChain.h"
#include "admin/screens/LanAddressWindow.h"
#include "ui/screens/Navigator.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace admin {

namespace {

// Column names of the user dataset. The three name columns use the same constant for writing
// through setText() and for reading back in redraw(), so both sides stay on one column.
const QString kId = QStringLiteral("SIFID");
const QString kFirstName = QStringLiteral("AD");
const QString kSurname = QStringLiteral("SOYAD");
const QString kUserName = QStringLiteral("KULLANICIADI");

QPushButton* commandButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a dialog an auto-default button would take Enter for itself; here Enter has to stay free
    // to walk the fields.
    b->setAutoDefault(false);
    b->setMinimumHeight(32);
    return b;
}

QLineEdit* field(const QString& name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMinimumWidth(260);
    return e;
}

} // namespace

// prompter_ is set before the body runs because build() passes it to the navigator. build() comes
// before the connections and the first redraw(), which uses the widgets without checking them for
// null.
UserEditorWindow::UserEditorWindow(UserEditorDesk& desk, QWidget* parent)
    : ui::SmallWindow(parent, GivesBack::OnClose)
    , desk_(desk)
    , prompter_(desk.prompter())
{
    setWindowTitle(QStringLiteral("kullanıcı işlemleri"));
    build();

    // Each kind of dataset change leads to the same full redraw(). It compares before it
    // overwrites a field, so several signals for one action do no more than repeat the work.
    core::Dataset& users = desk_.users();
    connect(&users, &core::Dataset::currentChanged, this, &UserEditorWindow::redraw);
    connect(&users, &core::Dataset::rowChanged, this, &UserEditorWindow::redraw);
    connect(&users, &core::Dataset::stateChanged, this, &UserEditorWindow::redraw);
    connect(&users, &core::Dataset::rowsReset, this, &UserEditorWindow::redraw);
    connect(&users, &core::Dataset::rowRemoved, this, &UserEditorWindow::redraw);
    connect(&desk_, &UserEditorDesk::focusRequested, this, &UserEditorWindow::focusTo);
    redraw();
}

void UserEditorWindow::build()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    root->setSpacing(10);

    // No re-read button: the list is read whenever the window opens and after every "Kaydet",
    // and a re-read would have to drop unsaved changes.
    navigator_ = new ui::Navigator(desk_.users(), prompter_,
                                   ui::Navigator::First | ui::Navigator::Prior | ui::Navigator::Next
                                       | ui::Navigator::Last,
                                   this);
    root->addWidget(navigator_);

    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    root->addLayout(body);

    // The user's names and password.
    auto* fields = new QFrame(this);
    fields->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(fields);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    id_ = field(QStringLiteral("sifid"), fields);
    // Accepts 0 up to the largest 32-bit signed number: 2147483647 can be typed, 2147483648
    // cannot, and neither can a minus sign.
    id_->setValidator(new QIntValidator(0, 2147483647, id_));
    serial_ = new QLabel(fields);
    serial_->setObjectName(QStringLiteral("kayitSirano"));
    firstName_ = field(QStringLiteral("ad"), fields);
    surname_ = field(QStringLiteral("soyad"), fields);
    userName_ = field(QStringLiteral("kullaniciAdi"), fields);
    password_ = field(QStringLiteral("sifre"), fields);
    password_->setEchoMode(QLineEdit::Password);
    // Sends the field's key and focus events through eventFilter() first, which needs them for the
    // Caps Lock hint and for passwordLeft().
    password_->installEventFilter(this);
    const QList<QPair<QString, QWidget*>> rows = {
        {QStringLiteral("Kullanıcı id"), id_},   {QStringLiteral("kayıt sırano"), serial_},
        {QStringLiteral("Rozezo Adı"), firstName_}, {QStringLiteral("Soyad"), surname_},
        {QStringLiteral("Kullanici Adı"), userName_}, {QStringLiteral("Sifre"), password_},
    };
    for (int i = 0; i < rows.size(); ++i) {
        auto* label = new QLabel(rows[i].first, fields);
        label->setBuddy(rows[i].second);
        grid->addWidget(label, i, 0);
        grid->addWidget(rows[i].second, i, 1);
    }
    capsLockHint_ = new QLabel(fields);
    capsLockHint_->setObjectName(QStringLiteral("capsLockHint"));
    capsLockHint_->setStyleSheet(QStringLiteral("color: #a01818; font-weight: bold;"));
    capsLockHint_->hide();
    // The six captioned rows take grid rows 0 to 5, so the hint lands in row 6, right under the
    // password, and the empty row 7 takes up the spare height.
    grid->addWidget(capsLockHint_, rows.size(), 1);
    grid->setRowStretch(rows.size() + 1, 1);
    // Caps Lock is read while the window is up, and at once on a key in the password field.
    capsLockPoll_ = new QTimer(this);
    capsLockPoll_->setInterval(300);
    // Caps Lock can be switched while another program has the keyboard, and then no key event
    // arrives here; the timer catches that case. It is created stopped and runs from showEvent()
    // to hideEvent().
    connect(capsLockPoll_, &QTimer::timeout, &desk_.capsLockHint(), &CapsLockHint::refresh);
    connect(&desk_.capsLockHint(), &CapsLockHint::changed, this, &UserEditorWindow::showCapsLockHint);
    body->addWidget(fields, 3);

    // The rights.
    auto* rightsFrame = new QFrame(this);
    rightsFrame->setFrameShape(QFrame::StyledPanel);
    auto* rightsLayout = new QVBoxLayout(rightsFrame);
    rightsLayout->setSpacing(8);
    for (const auto& box : UserEditorDesk::rightBoxes()) {
        auto* check = new QCheckBox(box.caption, rightsFrame);
        check->setObjectName(box.column);
        rightsLayout->addWidget(check);
        // Keyed by the column name, which is how redraw() asks for each right and how the Enter
        // order below finds its boxes.
        rights_.insert(box.column, check);
        const QString column = box.column;
        // clicked comes from the user, not from setChecked(), so redraw() can set the boxes
        // without writing rights back to the desk. The column is captured by value because the
        // handler outlives this loop.
        connect(check, &QCheckBox::clicked, this, [this, column](bool on) {
            desk_.setRight(column, on);
            redraw();
        });
    }
    rightsLayout->addStretch();
    body->addWidget(rightsFrame, 2);

    // The commands.
    auto* commands = new QHBoxLayout;
    commands->setSpacing(8);
    newUser_ = commandButton(QStringLiteral("&Yeni Kayıt"), QStringLiteral("yeniKayit"), this);
    edit_ = commandButton(QStringLiteral("&DÜZENLE"), QStringLiteral("duzenle"), this);
    remove_ = commandButton(QStringLiteral("&Sil"), QStringLiteral("sil"), this);
    save_ = commandButton(QStringLiteral("&Kaydet"), QStringLiteral("kaydet"), this);
    lanAddress_ = commandButton(QStringLiteral("&Lan ip ögren"), QStringLiteral("lanIp"), this);
    close_ = commandButton(QStringLiteral("Ka&pat"), QStringLiteral("kapat"), this);
    for (QPushButton* b : {newUser_, edit_, remove_, save_, lanAddress_})
        commands->addWidget(b);
    commands->addStretch();
    commands->addWidget(close_);
    root->addLayout(commands);

    // These go to the desk without passing through the window; the outcome comes back through the
    // dataset signals and focusRequested connected in the constructor.
    connect(newUser_, &QPushButton::clicked, &desk_, &UserEditorDesk::newUser);
    connect(edit_, &QPushButton::clicked, &desk_, &UserEditorDesk::editRow);
    connect(remove_, &QPushButton::clicked, &desk_, &UserEditorDesk::removeRow);
    connect(save_, &QPushButton::clicked, &desk_, &UserEditorDesk::save);
    connect(lanAddress_, &QPushButton::clicked, this, &UserEditorWindow::openLanAddress);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);

    // Asked once, while the window is built. Without the right to change users the window becomes
    // a viewer: the four changing commands are hidden, while the address and close buttons stay.
    const bool canChange = desk_.canChange();
    for (QPushButton* b : {newUser_, edit_, remove_, save_})
        b->setVisible(canChange);
    // Read-only instead of disabled, so the text can still be focused and selected.
    for (QLineEdit* e : {id_, firstName_, surname_, userName_, password_})
        e->setReadOnly(!canChange);
    for (QCheckBox* c : std::as_const(rights_))
        c->setEnabled(canChange);

    // textEdited is sent for typing but not for setText(), so redraw() can fill the fields without
    // calling the desk setters again. The redraw() after each setter also brings the other
    // widgets, such as the serial label, up to date.
    connect(id_, &QLineEdit::textEdited, this, [this](const QString& t) { desk_.setId(t); redraw(); });
    connect(firstName_, &QLineEdit::textEdited, this, [this](const QString& t) { desk_.setText(kFirstName, t); redraw(); });
    connect(surname_, &QLineEdit::textEdited, this, [this](const QString& t) { desk_.setText(kSurname, t); redraw(); });
    connect(userName_, &QLineEdit::textEdited, this, [this](const QString& t) { desk_.setText(kUserName, t); redraw(); });
    connect(password_, &QLineEdit::textEdited, this, [this](const QString& t) { desk_.setPassword(t); redraw(); });

    // Enter walks the fields and the right boxes; it stops at "Kasa".
    auto* upToKasa = new ui::FieldChain(this);
    // value() gives null for a column that rightBoxes() does not list, so the rights named in both
    // chains must each have a box.
    upToKasa->setFields({id_, firstName_, surname_, userName_, password_, rights_.value(session::right::Tanimlama),
                         rights_.value(session::right::StokGirisi), rights_.value(session::right::NakitGiris)});
    // A chain of its own, because nothing is connected to the end of the first one: from here
    // Enter goes on to the commands.
    auto* afterKasa = new ui::FieldChain(this);
    afterKasa->setFields({rights_.value(session::right::Alis), rights_.value(session::right::Tahsilat),
                          rights_.value(session::right::Guncelleme), rights_.value(session::right::Odeme)});
    // Visibility is asked when Enter is pressed, since the button does not count as visible until
    // the window is shown. A viewer without "Kaydet" lands on "Kapat".
    connect(afterKasa, &ui::FieldChain::lastFieldEntered, this, [this] {
        (save_->isVisible() ? save_ : close_)->setFocus(Qt::TabFocusReason);
    });

    // The navigator from the keyboard.
    const QList<QPair<QKeySequence, ui::Navigator::Button>> keys = {
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), ui::Navigator::First},
        {QKeySequence(Qt::Key_PageUp), ui::Navigator::Prior},
        {QKeySequence(Qt::Key_PageDown), ui::Navigator::Next},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), ui::Navigator::Last},
    };
    for (const auto& [key, button] : keys) {
        QToolButton* b = navigator_->button(button);
        b->setToolTip(b->toolTip() + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + u')');
        // The key clicks the button instead of moving the dataset itself, so it follows the
        // navigator's own path and does nothing while that button is disabled.
        connect(new QShortcut(key, this), &QShortcut::activated, b, &QToolButton::click);
    }

    setMinimumWidth(720);
    // expandedTo() takes the larger value in each direction: a hint of 700 by 400 opens as 760 by
    // 400.
    resize(sizeHint().expandedTo(QSize(760, 0)));
}

// Makes the widgets match the current row. With a closed dataset or no row the texts become empty,
// and the edit and delete commands are disabled.
void UserEditorWindow::redraw()
{
    const core::Dataset& users = desk_.users();
    const bool hasRow = users.isOpen() && users.position() >= 0;
    auto fill = [hasRow, &users](QLineEdit* edit, const QString& column) {
        const QString text = hasRow ? users.text(column) : QString();
        // setText() moves the cursor to the end, so an unchanged text is left alone; otherwise
        // typing in the middle of a name would throw the cursor back after each letter.
        if (edit->text() != text)
            edit->setText(text);
        if (users.isOpen()) {
            // Limits typing to the column's width. An unknown column, or one that reports no
            // width, leaves the field's limit as it was.
            const int c = users.columnIndex(column);
            if (c >= 0 && users.column(c).width > 0)
                edit->setMaxLength(users.column(c).width);
        }
    };
    // The id as typed stays while it means the same number ("007" is 7).
    const fb::Value id = hasRow ? users.value(kId) : fb::Value();
    const QString idText = id.isNull() ? QString() : QString::number(id.toInt());
    const QString typedId = id_->text().trimmed();
    // An empty field matches a null id but not 0. With 7 in the row, "007" stays as typed, while
    // "12" or an empty field is replaced by "7".
    const bool sameId = typedId.isEmpty() ? id.isNull() : !id.isNull() && typedId.toLongLong() == id.toInt();
    if (!sameId)
        id_->setText(idText);
    // Shows the number as stored, so it reads 7 while the field above still says "007".
    serial_->setText(idText);
    fill(firstName_, kFirstName);
    fill(surname_, kSurname);
    fill(userName_, kUserName);
    // Only what was typed for the shown row; the stored password is never shown.
    if (password_->text() != desk_.typedPassword())
        password_->setText(desk_.typedPassword());
    const session::Rights rights = hasRow ? session::Rights::fromCurrentRow(users) : session::Rights();
    for (auto it = rights_.cbegin(); it != rights_.cend(); ++it)
        it.value()->setChecked(rights.granted(it.key()));
    // Enabling is separate from the visibility set in build(): a command hidden there stays hidden
    // here.
    edit_->setEnabled(hasRow);
    remove_->setEnabled(hasRow);
}

// An empty text means there is nothing to warn about; the hidden label then takes no room in the
// grid.
void UserEditorWindow::showCapsLockHint()
{
    const QString text = desk_.capsLockHint().text();
    capsLockHint_->setText(text);
    capsLockHint_->setVisible(!text.isEmpty());
}

// The desk names a place and this maps it to a widget. There is no default branch, so a new Focus
// value moves nothing until it gets a case here.
void UserEditorWindow::focusTo(UserEditorDesk::Focus where)
{
    switch (where) {
    case UserEditorDesk::Focus::NewUser: newUser_->setFocus(Qt::OtherFocusReason); break;
    case UserEditorDesk::Focus::FirstName: firstName_->setFocus(Qt::OtherFocusReason); break;
    }
}

void UserEditorWindow::openLanAddress()
{
    // Lives on the stack, so it is destroyed once exec() has returned.
    LanAddressWindow window(this);
    window.exec();
}

void UserEditorWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimized
    // window. Starting the desk again then would read the list anew in the middle of an edit.
    if (!event->spontaneous()) {
        desk_.start();
        redraw();
        id_->setFocus(Qt::OtherFocusReason);
    }
    // Runs for both kinds of show, because minimizing also goes through hideEvent() and stops the
    // timer. The label is set directly so that it is right before the first tick.
    desk_.capsLockHint().refresh();
    showCapsLockHint();
    capsLockPoll_->start();
}

void UserEditorWindow::hideEvent(QHideEvent* event)
{
    capsLockPoll_->stop();
    QWidget::hideEvent(event);
}

// Watches without consuming: the event is passed on, so the password field still handles its keys
// and focus as usual.
bool UserEditorWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == password_
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusIn))
        desk_.capsLockHint().refresh();
    if (watched == password_ && event->type() == QEvent::FocusOut) {
        // Leaving for another field of this window, not for another window.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A popup, such as the field's own context menu, also takes the focus without the user
        // having left the field. The call is queued so that the desk runs from the event loop,
        // after the focus change is complete.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(&desk_, &UserEditorDesk::passwordLeft, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace admin
