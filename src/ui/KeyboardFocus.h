#pragma once
// The small windows over the sales screen give the keyboard back to it when
// they lose it to another window; a question or an input box the window
// opens itself is modal (and stands over it), and the moment between two
// windows when none is active does not count as losing it.

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace ui {

// True when EVENT tells WINDOW that another window took the keyboard.
inline bool lostTheKeyboard(const QWidget& window, const QEvent& event)
{
    if (event.type() != QEvent::ActivationChange || window.isActiveWindow() || QApplication::activeModalWidget())
        return false;
    // A box of its own (a window whose parent chain leads to this one) is no other window.
    for (const QWidget* now = QApplication::activeWindow(); now; now = now->parentWidget())
        if (now == &window)
            return false;
    return QApplication::activeWindow() != nullptr;
}

} // namespace ui
