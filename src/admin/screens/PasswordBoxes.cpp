/*
 * Wraps another prompter and adds the Caps Lock hint to masked input boxes. For the length of one
 * masked input() call, a filter on the whole application waits for a password QInputDialog to be
 * shown and puts a label into it. The label follows a shared CapsLockHint, which a timer and the
 * key filter on the field refresh. The inner prompter needs no knowledge of this, and if it opens
 * no such dialog, the input runs as usual.
 */
#include "admin/screens/PasswordBoxes.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <functional>

namespace admin {

namespace {

// Runs a function on every key pressed or released in the object it watches.
class OnKeys : public QObject {
public:
    OnKeys(QObject* watched, std::function<void()> run, QObject* parent)
        : QObject(parent)
        , run_(std::move(run))
    {
        watched->installEventFilter(this);
    }
    // The filter sees the key before the field does; returning false lets the key go on to it.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            run_();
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
        // The box is created inside the inner prompter and cannot be reached from here, so its
        // Show event is caught application-wide. Destroying this object removes the filter.
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* box = qobject_cast<QInputDialog*>(watched);
            // The label's object name marks a box that already has the hint, so a second Show
            // event adds no second label.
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
        // In a column of prompt, field and buttons the field is at 1, so the label goes in at 2
        // and the buttons move to 3. With another arrangement the label is simply added to the
        // layout.
        auto* column = qobject_cast<QBoxLayout*>(box->layout());
        if (column && field && column->indexOf(field) >= 0)
            column->insertWidget(column->indexOf(field) + 1, label);
        else if (box->layout())
            box->layout()->addWidget(label);

        // A local reference lets the functions below use the hint itself without capturing this
        // helper, which lives only as long as the input() call.
        CapsLockHint& hint = hint_;
        auto show = [label, &hint] {
            label->setText(hint.text());
            label->setVisible(hint.shown());
        };
        // The label is the context here and the parent of the timer and key filter, so all of them
        // end with the box while the hint lives on.
        connect(&hint, &CapsLockHint::changed, label, show);
        auto* poll = new QTimer(label);
        poll->setInterval(300);
        connect(poll, &QTimer::timeout, &hint, &CapsLockHint::refresh);
        poll->start();
        if (field)
            new OnKeys(field, [&hint] { hint.refresh(); }, label);
        hint.refresh();
        // Called directly too, so the first display does not depend on refresh() emitting
        // changed().
        show();
        if (box->layout())
            box->layout()->activate(); // the box opens with the hint in place
    }

    CapsLockHint& hint_;
};

} // namespace

PasswordBoxes::PasswordBoxes(ui::Prompter& boxes)
    : boxes_(boxes)
    , own_(std::make_unique<CapsLockHint>())
    , hint_(own_.get())
{
}

PasswordBoxes::~PasswordBoxes() = default;

void PasswordBoxes::message(const QString& text, const QString& title, ui::Icon icon)
{
    boxes_.message(text, title, icon);
}

bool PasswordBoxes::question(const QString& text, const QString& title, ui::Icon icon)
{
    return boxes_.question(text, title, icon);
}

QString PasswordBoxes::input(const QString& caption, const QString& prompt, const QString& defaultValue, bool masked)
{
    if (!masked)
        return boxes_.input(caption, prompt, defaultValue, masked);
    // Has to be a named local: it stays alive until the inner input() has returned, while a
    // temporary would be gone before the box opens.
    HintUnderPasswordBox hinted(*hint_);
    return boxes_.input(caption, prompt, defaultValue, masked);
}

QString PasswordBoxes::offer(const QString& caption, const QString& prompt, const QString& offered)
{
    return boxes_.offer(caption, prompt, offered);
}

QString PasswordBoxes::openFile(const QString& caption, const QString& folder, const QString& filter)
{
    return boxes_.openFile(caption, folder, filter);
}

} // namespace admin
