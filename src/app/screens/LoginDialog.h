#pragma once
// The login window: no title bar, shaped as an ellipse where the platform can
// shape windows, the user name (read only), the masked password field (the
// first to take the focus), a navigator over the users and the commands
// "Sonraki Kullanıcı", "Önceki Kullanıcı", "TAMAM" (Enter) and "CIKIS"
// (Escape). Under the password field "Caps Lock açık" while Caps Lock is on.
// The rules are LoginDesk's.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace ui {
class Navigator;
class Prompter;
} // namespace ui

namespace app {

class LoginDesk;

class LoginDialog : public QDialog {
    Q_OBJECT
public:
    LoginDialog(LoginDesk& desk, ui::Prompter& prompter, QWidget* parent = nullptr);

    // False on the platforms that draw every window as a rectangle (offscreen,
    // minimal): there the window stays rectangular, the ellipse painted in it.
    static bool platformShapesWindows();

    // Cuts the window to the ellipse that fills it, where the platform shapes
    // windows. False when shaping failed: the window has no area to cut the
    // ellipse from, or the mask did not take.
    bool applyShape();

    QLineEdit* userNameBox() const { return userName_; }
    QLineEdit* passwordField() const { return password_; }
    QLabel* capsLockHintLabel() const { return capsLockHint_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* priorButton() const { return prior_; }
    ui::Navigator* navigator() const { return navigator_; }

public Q_SLOTS:
    // "CIKIS", Escape and closing the window.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void okPressed();
    void showUser();
    void restartPassword();
    void showCapsLockHint();
    QRegion ellipse() const;

    LoginDesk& desk_;
    QLineEdit* userName_;
    QLineEdit* password_;
    QLabel* capsLockHint_;
    QTimer* capsLockPoll_;
    ui::Navigator* navigator_;
    QPushButton* next_;
    QPushButton* prior_;
    QPushButton* ok_;
    QPushButton* cancel_;
    bool shaped_ = false;
};

} // namespace app
