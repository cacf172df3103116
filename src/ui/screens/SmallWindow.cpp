/*
 * Turns Qt's close and activation events into the keyboardReturned() signal. A close runs
 * closing() first, then closed() and the signal if the event is still accepted. An activation
 * change signals when lostTheKeyboard() finds the active window outside this one's own boxes.
 */
#include "ui/screens/SmallWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>

namespace ui {

bool lostTheKeyboard(const QWidget& window, const QEvent& event)
{
    if (event.type() != QEvent::ActivationChange || window.isActiveWindow() || QApplication::activeModalWidget())
        return false;
    // A box of its own (a window whose parent chain leads to this one) is no other window.
    for (const QWidget* now = QApplication::activeWindow(); now; now = now->parentWidget())
        if (now == &window)
            return false;
    return QApplication::activeWindow() != nullptr;
}

SmallWindow::SmallWindow(QWidget* parent, GivesBack when) : QWidget(parent, Qt::Window), when_(when)
{
}

void SmallWindow::closeEvent(QCloseEvent* event)
{
    closing();
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    closed();
    Q_EMIT keyboardReturned();
}

void SmallWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A window already hidden by its close has signalled once, so isVisible() keeps the activation
    // change that follows silent.
    if (when_ == GivesBack::OnCloseOrLeave && isVisible() && lostTheKeyboard(*this, *event))
        Q_EMIT keyboardReturned();
}

} // namespace ui
