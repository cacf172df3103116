#pragma once
// Checking the passwords the program stores: the users' login passwords
// (SIFRE.SIFRE) and the supervisor password (PASS of the first USERS row).
//
// Both are kept as salted hashes. Comparison is exact: letter case and blanks
// count, and an empty stored password accepts an empty field. A clear-text
// value left in an older database is accepted once, when typed exactly, and
// the caller replaces it by its hash (needsUpgrade).

#include <QString>
#include <optional>

namespace fb {
class Connection;
}
namespace ui {
class Prompter;
}

namespace session {

struct PasswordCheck {
    bool accepted = false;
    bool needsUpgrade = false; // accepted against a clear-text value: store hash(typed)
};

PasswordCheck checkPassword(const QString& stored, const QString& typed);

// The supervisor password as read once (a screen reads it when it opens; a
// change applies from the next start).
class SupervisorPassword {
public:
    // PASS of the first USERS row in the table's natural order; empty when there is none.
    static SupervisorPassword read(fb::Connection& connection);

    SupervisorPassword() = default;
    explicit SupervisorPassword(QString stored) : stored_(std::move(stored)) {}

    bool matches(const QString& typed) const;
    // Input box caption "Kullanıcı sifre", prompt "sifre", empty default. True when the
    // answer matches; otherwise shows "yetkili degilsiniz" and returns false.
    bool ask(ui::Prompter& prompter) const;

    // As ask(), and a clear-text PASS that matched is replaced by its hash on the way.
    bool ask(ui::Prompter& prompter, fb::Connection& connection);

    // Replaces a clear-text PASS of the first USERS row by its hash after a match.
    void upgradeIfNeeded(fb::Connection& connection, const QString& typed);

    // Stores the hash of plain as PASS of the first USERS row (a first row is
    // made when the table has none), as one unit of work.
    static void store(fb::Connection& connection, const QString& plain);

private:
    // The typed text when it matches; otherwise the refusal is shown.
    std::optional<QString> askTyped(ui::Prompter& prompter) const;
    QString stored_;
};

} // namespace session
