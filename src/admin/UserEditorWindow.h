#pragma once
// The window "kullanıcı işlemleri": one user at a time under a record
// navigator, the name fields, the password field (masked, never showing the
// stored password; "Caps Lock açık" under it while Caps Lock is on), the seven
// right check boxes and the commands. The main menu is hidden while it is open
// and shown again on closed().

#include "session/Rights.h"
#include "admin/UserEditorDesk.h"

#include <QHash>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace fb {
class Connection;
}
namespace ui {
class Navigator;
class Prompter;
} // namespace ui

namespace admin {

class UserEditorWindow : public QWidget {
    Q_OBJECT
public:
    UserEditorWindow(fb::Connection& login, const session::LoggedInUser& user, ui::Prompter& prompter,
                     QWidget* parent = nullptr);

    UserEditorDesk& desk() { return desk_; }
    ui::Navigator* navigator() const { return navigator_; }
    QLabel* capsLockHintLabel() const { return capsLockHint_; }

Q_SIGNALS:
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void redraw();
    void focusTo(UserEditorDesk::Focus where);
    void showCapsLockHint();
    void openLanAddress();

    ui::Prompter& prompter_;
    UserEditorDesk desk_;
    ui::Navigator* navigator_ = nullptr;
    QLineEdit* id_ = nullptr;
    QLabel* serial_ = nullptr;
    QLineEdit* firstName_ = nullptr;
    QLineEdit* surname_ = nullptr;
    QLineEdit* userName_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLabel* capsLockHint_ = nullptr;
    QTimer* capsLockPoll_ = nullptr;
    QHash<QString, QCheckBox*> rights_;
    QPushButton* newUser_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* lanAddress_ = nullptr;
    QPushButton* close_ = nullptr;
};

} // namespace admin
