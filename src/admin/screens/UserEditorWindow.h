#pragma once
// The window "kullanıcı işlemleri": one user at a time under a record
// navigator, the name fields, the password field (masked, never showing the
// stored password; "Caps Lock açık" under it while Caps Lock is on), the seven
// right check boxes and the commands. The main menu is hidden while it is open
// and shown again when it gives the keyboard back (it closed).

#include "session/Rights.h"
#include "admin/UserEditorDesk.h"

#include "ui/screens/SmallWindow.h"

#include <QHash>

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

class UserEditorWindow : public ui::SmallWindow {
    Q_OBJECT
public:
    explicit UserEditorWindow(UserEditorDesk& desk, QWidget* parent = nullptr);

    UserEditorDesk& desk() { return desk_; }
    ui::Navigator* navigator() const { return navigator_; }
    QLabel* capsLockHintLabel() const { return capsLockHint_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void redraw();
    void focusTo(UserEditorDesk::Focus where);
    void showCapsLockHint();
    void openLanAddress();

    UserEditorDesk& desk_;
    ui::Prompter& prompter_;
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
