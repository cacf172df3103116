#pragma once
// What the parts of the main sales screen share: the desk, the windows it
// opens by name, and the screen's ways with buttons. A button never takes
// the focus (the keys stay in the barcode field) and runs its command
// guarded (the screen then does not take the command's own boxes for the
// cashier coming back from another window); a key button clears the barcode
// field and posts its key there, so that it takes the path of a key typed.

#include <QColor>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace ui {
class Windows;
}

namespace checkout {

class SalesDesk;

struct SalesScreenKit {
    SalesDesk& desk;
    ui::Windows* windows = nullptr;
    // Runs a command of the desk; activation is not passed on meanwhile.
    std::function<void(const std::function<void()>&)> guarded;
    // Clears the barcode field, posts the key to it and gives it the focus.
    std::function<void(int key, const QString& text)> typeKey;
    // Posts the key to the barcode field as it stands (the keypad's keys).
    std::function<void(int key, const QString& text)> postKey;
    std::function<void()> focusBarcode;
    // The barcode field cleared, with the focus.
    std::function<void()> takeKeyboardBack;

    // Opens a window by name (nothing without windows).
    void open(const QString& window, const QString& command = {}) const;

    QPushButton* button(QWidget* parent, const QString& caption, const std::function<void()>& run,
                        const QString& hint = {}) const;
    QToolButton* picture(QWidget* parent, const QString& caption, const QString& glyph, const QColor& colour,
                         const std::function<void()>& run) const;
    // A button that posts its key to the barcode field; runAfter (if any) runs after the post.
    QPushButton* keyButton(QWidget* parent, const QString& caption, int key, const QString& text,
                           const std::function<void()>& runAfter = {}) const;
};

// A value shown on a white field, so it reads as data, not as a caption.
QLabel* valueLabel(QWidget* parent, int points = 13, bool bold = true);
// A field the screen fills and the cashier does not type into.
QLineEdit* readOnlyField(QWidget* parent, int points, int width);

} // namespace checkout
