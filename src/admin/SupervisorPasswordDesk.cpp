/*
 * Runs the whole password change as one chain of blocking prompts. The stored password is read
 * first, the typed current one is checked against it, and the new one is asked for twice before it
 * is stored. Each early return comes before the store, so a cancelled check or a mismatch leaves
 * the database untouched.
 */
#include "admin/SupervisorPasswordDesk.h"
#include "session/Passwords.h"
#include "ui/Prompter.h"
#include "core/fb/Error.h"

namespace admin {

SupervisorPasswordDesk::SupervisorPasswordDesk(fb::Connection& connection, ui::Prompter& prompter, QObject* parent)
    : QObject(parent)
    , conn_(connection)
    , prompter_(&prompter)
{
}

bool SupervisorPasswordDesk::change()
{
    const QString prompt = QStringLiteral("sifre");
    try {
        const session::SupervisorPassword current = session::SupervisorPassword::read(conn_);
        if (!current.matches(prompter_->input(QStringLiteral("gecerli sifre"), prompt, QString(), true))) {
            Q_EMIT closeFocusRequested();
            return false;
        }
        const QString first = prompter_->input(QStringLiteral("yeni sifre"), prompt, QString(), true);
        const QString second = prompter_->input(QStringLiteral("yeni sifre"), prompt, QString(), true);
        if (first != second) {
            prompter_->message(QStringLiteral("iki sifre aynı degil"));
            return false;
        }
        // Inside the try block, so a failed write shows the database error and returns false, and
        // the closing message about restarting is not reached.
        session::SupervisorPassword::store(conn_, first);
    } catch (const fb::Error& e) {
        prompter_->message(e.message(), QString(), ui::Icon::Error);
        return false;
    }
    prompter_->message(QStringLiteral(" Sifrenizin gecerli olması\r icin programı kapatın tekrar acın"));
    return true;
}

} // namespace admin
