/*
 * Writes the title and text of a prompt to stderr, then hands the same call to the wrapped
 * prompter and returns its answer unchanged. The echo comes first because a modal box holds the
 * call until it is answered. In the dismissing mode the echo also queues the closing of the box
 * that follows.
 */
#include "app/screens/EchoPrompter.h"

#include "ui/screens/QtPrompter.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <cstdio>

namespace app {

namespace {

// Closes the box that is about to run its own event loop.
void dismissNextBox()
{
    // The zero timer fires only once an event loop runs, which is the box's own loop; rejecting
    // here directly would find no box yet. If no QDialog is modal by then, the cast gives null and
    // nothing is closed.
    QTimer::singleShot(0, qApp, [] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            box->reject();
    });
}

} // namespace

// Only a reference is kept, so the wrapped prompter must outlive this object.
EchoPrompter::EchoPrompter(ui::Prompter& boxes, Mode mode)
    : boxes_(boxes)
    , mode_(mode)
{
}

EchoPrompter::Mode EchoPrompter::modeFromEnvironment()
{
    // Unset, empty and "0" are quiet; the match on "dismiss" is exact, so "1" or "Dismiss" only
    // echoes.
    const QByteArray value = qgetenv("ROZEZO_ECHO_MESSAGES");
    if (value.isEmpty() || value == "0")
        return Mode::Quiet;
    return value == "dismiss" ? Mode::EchoAndDismiss : Mode::Echo;
}

void EchoPrompter::echo(const QString& title, const QString& text) const
{
    if (mode_ == Mode::Quiet)
        return;
    const QString line = title.isEmpty() ? QStringLiteral("rozezo: %1\n").arg(ui::displayText(text))
                                         : QStringLiteral("rozezo: %1: %2\n").arg(title, ui::displayText(text));
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    if (mode_ == Mode::EchoAndDismiss)
        dismissNextBox();
}

void EchoPrompter::message(const QString& text, const QString& title, ui::Icon icon)
{
    echo(title, text);
    boxes_.message(text, title, icon);
}

bool EchoPrompter::question(const QString& text, const QString& title, ui::Icon icon)
{
    echo(title, text);
    return boxes_.question(text, title, icon);
}

QString EchoPrompter::input(const QString& caption, const QString& prompt, const QString& defaultValue,
                            bool masked)
{
    // Neither the default value nor the typed answer is echoed, which keeps masked input out of
    // stderr.
    echo(caption, prompt);
    return boxes_.input(caption, prompt, defaultValue, masked);
}

QString EchoPrompter::offer(const QString& caption, const QString& prompt, const QString& offered)
{
    echo(caption, prompt);
    return boxes_.offer(caption, prompt, offered);
}

QString EchoPrompter::openFile(const QString& caption, const QString& folder, const QString& filter)
{
    echo(caption, filter);
    return boxes_.openFile(caption, folder, filter);
}

} // namespace app
