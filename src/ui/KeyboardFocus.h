#pragma once
// The small windows over the sales screen give the keyboard back to it when
// they lose it; a question or an input box a window opens itself is modal
// and does not count as losing it.

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace ui {

// True when EVENT tells WINDOW that another window took the keyboard.
inline bool lostTheKeyboard(const QWidget& window, const QEvent& event)
{
    return event.type() == QEvent::ActivationChange && !window.isActiveWindow()
        && !QApplication::activeModalWidget();
}

} // namespace ui
