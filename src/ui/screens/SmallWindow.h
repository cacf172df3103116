#pragma once
// The small windows opened over a screen of the program (the sales screen's
// journals, stock and account windows, the supervisor's password window;
// the product master's lists over it) share one base. Each is a window of its
// own above its parent, and says keyboardReturned() when it gives the
// keyboard back: it closed, or (for the windows that stay open beside the
// screen) another window of the program took the keyboard. A question or an
// input box the window opens itself is modal, stands over it and does not
// count, nor does the moment between two windows when none is active.
//
// The window registry connects keyboardReturned() to the parent when the
// parent is a KeyboardHome: the sales screen then clears its barcode field
// and gives it the focus.

#include <QWidget>

namespace ui {

// A screen that holds the keyboard for the cashier.
class KeyboardHome {
public:
    virtual ~KeyboardHome() = default;
    // A window over it gave the keyboard back.
    virtual void takeKeyboardBack() = 0;
};

class SmallWindow : public QWidget {
    Q_OBJECT
public:
    enum class GivesBack {
        OnClose,        // a modal window: only when it closes
        OnCloseOrLeave, // a window beside the screen: also when another window takes the keyboard
    };
    explicit SmallWindow(QWidget* parent, GivesBack when = GivesBack::OnCloseOrLeave);

Q_SIGNALS:
    void keyboardReturned();

protected:
    // What closing the window does first (its desk's leaving); the close may then be refused.
    virtual void closing() {}
    // After a close that was not refused (the window is hidden).
    virtual void closed() {}
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    GivesBack when_;
};

// True when EVENT tells WINDOW that another window of the program took the keyboard.
bool lostTheKeyboard(const QWidget& window, const QEvent& event);

} // namespace ui
