#pragma once
// The login: the login connection with its user list ("select * from SIFRE",
// cached) and data-path record ("select * from VERI"), the choice of user and
// the password check with its wrong-password counter.
//
// LoginDialog shows it. The start-up listens to loggedIn() (show the main
// menu) and endRequested() ("CIKIS" or the third wrong password: the main
// menu's close command ends the program). While Caps Lock is on, the password
// field shows capsLockHint() under itself: the password is compared exactly,
// and the sales screen leaves Caps Lock on.

#include "admin/CapsLock.h"
#include "session/Rights.h"
#include "core/fb/Connection.h"

#include <QObject>
#include <memory>

namespace core {
class Dataset;
class Settings;
} // namespace core
namespace ui {
class Prompter;
}

namespace app {

class LoginDesk : public QObject {
    Q_OBJECT
public:
    enum class Result {
        LoggedIn,        // the password was right
        Wrong,           // wrong: clear the field, try again
        WrongLastChance, // second wrong in a row: the warning was shown
        Ended,           // third wrong in a row: the program ends as with "CIKIS"
    };

    LoginDesk(core::Settings& settings, ui::Prompter& prompter, QObject* parent = nullptr);
    ~LoginDesk() override;

    // Attaches the login connection to the default database (the file name's
    // letter case does not matter), reads the user list (the first user is
    // current) and the data-path record, and sets the counter to 0. Throws
    // fb::Error when the database cannot be attached or read.
    void open();

    fb::Connection& connection() { return connection_; }
    core::Dataset& users() { return *users_; }
    core::Dataset& dataPath() { return *dataPath_; }

    QString userName() const; // KULLANICIADI of the current user row
    int wrongPasswords() const { return wrong_; }

    // "Sonraki Kullanıcı" / "Önceki Kullanıcı": the message first when the
    // list stands at its end (start), then the move (none at the end).
    void nextUser();
    void priorUser();
    // Leaving the user name box selects the first user row with that name.
    void leaveUserNameBox(const QString& text);

    // "TAMAM": checks typed against the current user's password.
    Result okPressed(const QString& typed);
    // "CIKIS".
    void cancelPressed();

    // At the end of the run: writes what the user list still holds and closes
    // it and the data-path record (the main menu's close then detaches).
    void closeUserList();
    // The same, then detaches the login connection: the end of a
    // run that never reached the main menu.
    void finish();

    // The user who logged in (after okPressed() returned LoggedIn).
    const session::LoggedInUser& loggedInUser() const { return user_; }

    // "Caps Lock açık" under the password field while Caps Lock is on.
    admin::CapsLockHint& capsLockHint() { return capsLockHint_; }

Q_SIGNALS:
    void loggedIn();
    void endRequested();

private:
    void end();
    void storeHash(const QString& typed);

    core::Settings& settings_;
    ui::Prompter& prompter_;
    fb::Connection connection_;
    std::unique_ptr<core::Dataset> users_;
    std::unique_ptr<core::Dataset> dataPath_;
    int wrong_ = 0;
    session::LoggedInUser user_;
    admin::CapsLockHint capsLockHint_;
};

} // namespace app
