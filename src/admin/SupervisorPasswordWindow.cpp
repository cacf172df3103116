/*
 * Builds the window around the desk and slips its own prompter between the desk and the program's
 * prompter. A click on the change button runs the desk's prompts; each masked one passes through
 * PasswordBoxes, which keeps an application-wide event filter alive just for that call. The filter
 * catches the input dialog as it is shown and adds the Caps Lock label to it. The hint belongs to
 * the desk, while the label, its timer and its key watcher belong to the dialog and go with it.
 */
#include "admin/SupervisorPasswordWindow.h"

#include "ui/Prompter.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace admin {

namespace {

// Runs a function on every key pressed or released in the object it watches.
class OnKeys : public QObject {
public:
    // The parent decides how long the watching lasts: once it is deleted, this object goes too and
    // Qt drops the filter from the watched object.
    OnKeys(QObject* watched, std::function<void()> run, QObject* parent)
        : QObject(parent)
        , run_(std::move(run))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            run_();
        // False lets the key go on to the field; true would swallow it and nothing could be typed.
        return false;
    }

private:
    std::function<void()> run_;
};

// While it lives, the password box that opens (an input box of the program's
// prompter, masked) gets the hint under its field: read at once, on every key
// in the field and every 300 ms while the box is up.
class HintUnderPasswordBox : public QObject {
public:
    explicit HintUnderPasswordBox(CapsLockHint& hint)
        : hint_(hint)
    {
        // The prompter creates the dialog inside its own call, so there is no pointer to it here.
        // Filtering on the application sees the show event of any widget, and the QObject
        // destructor removes the filter again.
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* box = qobject_cast<QInputDialog*>(watched);
            // The name lookup stops a second label when the same box receives another show event,
            // for instance after being hidden and shown again.
            if (box && box->textEchoMode() == QLineEdit::Password && !box->findChild<QLabel*>(QString::fromLatin1(kName)))
                decorate(box);
        }
        return false;
    }

private:
    static constexpr const char* kName = "capsLockHint";

    void decorate(QInputDialog* box)
    {
        auto* label = new QLabel(box);
        label->setObjectName(QLatin1String(kName));
        label->setStyleSheet(QStringLiteral("color: #a01818; font-weight: bold;"));
        auto* field = box->findChild<QLineEdit*>();
        auto* column = qobject_cast<QBoxLayout*>(box->layout());
        // Places the label directly after the field: a field at index 1 puts the label at 2 and
        // moves the rest down. If the field is not a direct item of a box layout, the label goes
        // to the end of whatever layout there is.
        if (column && field && column->indexOf(field) >= 0)
            column->insertWidget(column->indexOf(field) + 1, label);
        else if (box->layout())
            box->layout()->addWidget(label);

        // The lambdas below capture this reference, which binds to the desk's hint itself and not
        // to the filter object, so they do not depend on the filter's lifetime.
        CapsLockHint& hint = hint_;
        auto show = [label, &hint] {
            label->setText(hint.text());
            label->setVisible(hint.shown());
        };
        // The label is the context object, so the connection ends when the dialog deletes it. The
        // hint lives longer than the dialog and would otherwise call into a deleted label.
        connect(&hint, &CapsLockHint::changed, label, show);
        // Polling catches a Caps Lock change that reaches the field as no key event, such as one
        // made while another window has the keyboard.
        auto* poll = new QTimer(label);
        poll->setInterval(300);
        connect(poll, &QTimer::timeout, &hint, &CapsLockHint::refresh);
        poll->start();
        if (field)
            new OnKeys(field, [&hint] { hint.refresh(); }, label);
        hint.refresh();
        // Called directly as well, so the label has its first text and visibility even if
        // refresh() found nothing new to announce.
        show();
        if (box->layout())
            box->layout()->activate(); // the box opens with the hint in place
    }

    CapsLockHint& hint_;
};

} // namespace

// The program's prompter, with the Caps Lock hint under the field of every
// password box.
class SupervisorPasswordWindow::PasswordBoxes : public ui::Prompter {
public:
    explicit PasswordBoxes(ui::Prompter& boxes)
        : boxes_(boxes)
    {
    }
    // Set after construction because the hint sits in the desk, and the desk needs this prompter
    // for its own constructor. Until then masked inputs pass through without a hint.
    void setHint(CapsLockHint& hint) { hint_ = &hint; }

    void message(const QString& text, const QString& title, ui::Icon icon) override
    {
        boxes_.message(text, title, icon);
    }
    bool question(const QString& text, const QString& title, ui::Icon icon) override
    {
        return boxes_.question(text, title, icon);
    }
    QString input(const QString& caption, const QString& prompt, const QString& defaultValue, bool masked) override
    {
        if (!masked || !hint_)
            return boxes_.input(caption, prompt, defaultValue, masked);
        // Must stay a named local: it has to live through the blocking call on the next line, and
        // its end on return keeps later password boxes elsewhere in the program undecorated.
        HintUnderPasswordBox hinted(*hint_);
        return boxes_.input(caption, prompt, defaultValue, masked);
    }
    QString openFile(const QString& caption, const QString& folder, const QString& filter) override
    {
        return boxes_.openFile(caption, folder, filter);
    }

private:
    ui::Prompter& boxes_;
    CapsLockHint* hint_ = nullptr;
};

// The members are built in declaration order, so boxes_ exists before desk_ takes a reference to
// it, and it is destroyed after desk_. Swapping the two in the header would break both.
SupervisorPasswordWindow::SupervisorPasswordWindow(fb::Connection& conn, ui::Prompter& prompter, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , boxes_(std::make_unique<PasswordBoxes>(prompter))
    , desk_(conn, *boxes_)
{
    boxes_->setHint(desk_.capsLockHint());
    setWindowTitle(QStringLiteral("Şifre Degiştir"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 20, 24, 20);
    root->setSpacing(6);
    for (const QString& line : {QStringLiteral("YETKİLİ ŞİFRE DEGİŞTİRME"), QStringLiteral("FORMU")}) {
        auto* heading = new QLabel(line, this);
        heading->setAlignment(Qt::AlignCenter);
        QFont f = heading->font();
        f.setPointSize(f.pointSize() + 4);
        f.setBold(true);
        heading->setFont(f);
        root->addWidget(heading);
    }
    root->addSpacing(18);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    change_ = new QPushButton(QStringLiteral("Şifre &Degiştir"), this);
    change_->setObjectName(QStringLiteral("sifreDegistir"));
    close_ = new QPushButton(QStringLiteral("&Kapat"), this);
    close_->setObjectName(QStringLiteral("kapat"));
    for (QPushButton* b : {change_, close_}) {
        b->setMinimumSize(150, 34);
        b->setAutoDefault(true);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    connect(change_, &QPushButton::clicked, &desk_, &SupervisorPasswordDesk::change);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    connect(&desk_, &SupervisorPasswordDesk::closeFocusRequested, this,
            [this] { close_->setFocus(Qt::OtherFocusReason); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    // At least 420 wide, with the height the layout asks for: a hint of 360 by 150 becomes 420 by
    // 150.
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
}

// Defined here because the unique_ptr needs the complete PasswordBoxes type to delete it, and the
// header only declares it.
SupervisorPasswordWindow::~SupervisorPasswordWindow() = default;

void SupervisorPasswordWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimising; the
    // focus then stays where the user left it.
    if (!event->spontaneous())
        change_->setFocus(Qt::OtherFocusReason);
}

void SupervisorPasswordWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A box the window opens itself (the password inputs) is modal; that is not losing the focus.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !QApplication::activeModalWidget())
        Q_EMIT focusLost();
}

} // namespace admin
