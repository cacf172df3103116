/*
 * Checks typed passwords against stored ones and keeps the supervisor password in USERS. Every
 * check goes through checkPassword; the ask methods add the prompt and the refusal message. The
 * ask that takes a connection also lets upgradeIfNeeded replace a clear-text value through
 * writeFirstPass, which store uses as well.
 */
#include "session/Passwords.h"
#include "core/Password.h"
#include "ui/Prompter.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

namespace session {

PasswordCheck checkPassword(const QString& stored, const QString& typed)
{
    PasswordCheck r;
    if (stored.isEmpty()) {
        r.accepted = typed.isEmpty();
        return r;
    }
    // The form of the stored text picks the check: a hash goes to verify and is not compared as
    // plain text.
    if (core::password::isHash(stored)) {
        r.accepted = core::password::verify(stored, typed);
        return r;
    }
    // A clear-text password from an older database: exact match, then hashed.
    r.accepted = stored == typed;
    r.needsUpgrade = r.accepted;
    return r;
}

SupervisorPassword SupervisorPassword::read(fb::Connection& connection)
{
    // With no row, scalar gives null and toString an empty text, which only an empty answer
    // matches.
    return SupervisorPassword(fb::scalar(connection, QStringLiteral("select first 1 PASS from USERS")).toString());
}

bool SupervisorPassword::matches(const QString& typed) const
{
    return checkPassword(stored_, typed).accepted;
}

bool SupervisorPassword::ask(ui::Prompter& prompter) const
{
    return askTyped(prompter).has_value();
}

bool SupervisorPassword::ask(ui::Prompter& prompter, fb::Connection& connection)
{
    const std::optional<QString> typed = askTyped(prompter);
    if (typed)
        upgradeIfNeeded(connection, *typed);
    return typed.has_value();
}

std::optional<QString> SupervisorPassword::askTyped(ui::Prompter& prompter) const
{
    const QString typed = prompter.input(QStringLiteral("Kullanıcı sifre"), QStringLiteral("sifre"), QString(), true);
    if (matches(typed))
        return typed;
    prompter.message(QStringLiteral("yetkili degilsiniz"));
    return std::nullopt;
}

namespace {

void writeFirstPass(fb::Connection& connection, const QString& hashed)
{
    // Finding the row and writing to it form one unit of work. The ID read here ties the update to
    // that row; without one, a row with ID 1 is inserted.
    connection.work([&] {
        const fb::Value id = fb::scalar(connection, QStringLiteral("select first 1 ID from USERS"));
        if (id.isNull())
            fb::exec(connection, QStringLiteral("insert into USERS (ID, PASS) values (1, :p)"),
                     {{QStringLiteral("p"), hashed}});
        else
            fb::exec(connection, QStringLiteral("update USERS set PASS = :p where ID = :id"),
                     {{QStringLiteral("p"), hashed}, {QStringLiteral("id"), id}});
    });
}

} // namespace

void SupervisorPassword::upgradeIfNeeded(fb::Connection& connection, const QString& typed)
{
    // The match is tested again here, so a call with a wrong password or an already hashed value
    // writes nothing.
    if (!checkPassword(stored_, typed).needsUpgrade)
        return;
    const QString hashed = core::password::hash(typed);
    writeFirstPass(connection, hashed);
    // Set only after the write, so if that throws the object still holds the old value. Afterwards
    // a further match asks for no upgrade.
    stored_ = hashed;
}

void SupervisorPassword::store(fb::Connection& connection, const QString& plain)
{
    // Being static, this leaves SupervisorPassword objects already read with their old value.
    writeFirstPass(connection, core::password::hash(plain));
}

} // namespace session
