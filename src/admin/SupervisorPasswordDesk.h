#pragma once
// "Şifre Degiştir": changes the supervisor password (PASS of the first USERS
// row). The current password must be typed first; a wrong one sends the focus
// to "Kapat" without a word. The new password is typed twice and stored as a
// hash; it takes effect when the program is started again. While Caps Lock is
// on, the password boxes show capsLockHint() under their field.

#include "admin/CapsLock.h"
#include "session/Context.h"

#include <QObject>

namespace fb {
class Connection;
}
namespace ui {
class Prompter;
}

namespace admin {

class SupervisorPasswordDesk : public QObject {
    Q_OBJECT
public:
    SupervisorPasswordDesk(fb::Connection& connection, ui::Prompter& prompter, QObject* parent = nullptr);
    // On the session's sales connection.
    explicit SupervisorPasswordDesk(const session::Context& context, QObject* parent = nullptr)
        : SupervisorPasswordDesk(context.sales, context.prompter, parent)
    {
    }

    // The prompter the desk asks through: the window's password boxes while it stands.
    ui::Prompter& prompter() const { return *prompter_; }
    void askThrough(ui::Prompter& prompter) { prompter_ = &prompter; }

    // "Şifre Degiştir". True when a new password was stored.
    bool change();

    // "Caps Lock açık" under the password boxes' field while Caps Lock is on.
    CapsLockHint& capsLockHint() { return capsLockHint_; }

Q_SIGNALS:
    // The current password was wrong: the focus goes to "Kapat".
    void closeFocusRequested();

private:
    fb::Connection& conn_;
    ui::Prompter* prompter_;
    CapsLockHint capsLockHint_;
};

} // namespace admin
