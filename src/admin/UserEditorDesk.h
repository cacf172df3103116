#pragma once
// The user editor ("kullanıcı işlemleri"): the SIFRE rows one at a time, their
// names, a new password and the seven rights the window offers, with the
// commands "Yeni Kayıt", "DÜZENLE", "Sil" and "Kaydet".
//
// Edits are cached in the desk's own dataset on the login connection until
// "Kaydet" writes them all in one unit of work. The password field never shows
// the stored value: what is typed into it becomes the row's new password,
// stored as a hash when the row is posted; an empty field keeps the stored one
// (a new user saved with an empty field has an empty password).
//
// Without the logged-in user's TANIMLAMA right nothing can be changed. While
// Caps Lock is on, the password field shows capsLockHint() under itself.

#include "admin/CapsLock.h"
#include "session/Context.h"
#include "session/Rights.h"

#include <QObject>
#include <QString>
#include <memory>

namespace core {
class Dataset;
}
namespace fb {
class Connection;
}
namespace ui {
class Prompter;
}

namespace admin {

class UserEditorDesk : public QObject {
    Q_OBJECT
public:
    // Where a command wants the focus to go.
    enum class Focus { NewUser, FirstName };
    Q_ENUM(Focus)

    // The seven rights the editor shows: column and caption, in screen order.
    struct RightBox {
        QString column;
        QString caption;
    };
    static const QList<RightBox>& rightBoxes();

    UserEditorDesk(fb::Connection& login, const session::LoggedInUser& user, ui::Prompter& prompter,
                   QObject* parent = nullptr);
    // On the session's login connection, for its user.
    explicit UserEditorDesk(const session::Context& context, QObject* parent = nullptr)
        : UserEditorDesk(context.login, context.user, context.prompter, parent)
    {
    }
    ~UserEditorDesk() override;
    ui::Prompter& prompter() const { return prompter_; }

    core::Dataset& users() const { return *users_; }
    const session::LoggedInUser& loggedInUser() const { return user_; }
    // The logged-in user may add, change and delete users (TANIMLAMA).
    bool canChange() const;

    // Reads the users again from the database, dropping unsaved changes
    // (whenever the window opens).
    void start();

    // Field changes from the screen. Each puts the shown row into edit and
    // returns false (changing nothing) when rows cannot be changed or there is none.
    bool setId(const QString& text);                               // empty: the generator decides at post
    bool setText(const QString& column, const QString& text);     // AD, SOYAD, KULLANICIADI
    bool setRight(const QString& column, bool granted);           // "True" / "False"
    bool setPassword(const QString& typed);                       // empty: keep the stored password
    // What has been typed into the password field of the shown row and not yet posted.
    const QString& typedPassword() const { return typedPassword_; }
    // The password field was left.
    void passwordLeft();
    // "Caps Lock açık" under the password field while Caps Lock is on.
    CapsLockHint& capsLockHint() { return capsLockHint_; }

    // The commands.
    void newUser();    // "Yeni Kayıt"
    void editRow();    // "DÜZENLE"
    void removeRow();  // "Sil"
    bool save();       // "Kaydet": true when everything was written

Q_SIGNALS:
    void focusRequested(admin::UserEditorDesk::Focus where);
    void saved();

private:
    bool startEdit();
    void onStateChanged();
    void showError(const QString& text);

    fb::Connection& conn_;
    const session::LoggedInUser& user_;
    ui::Prompter& prompter_;
    std::unique_ptr<core::Dataset> users_;
    QString typedPassword_;
    bool storingPassword_ = false;
    CapsLockHint capsLockHint_;
};

} // namespace admin
