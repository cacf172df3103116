#include "app/screens/WindowRegistry.h"

#include "core/Settings.h"
#include "ui/screens/WindowMemory.h"

#include <algorithm>

namespace app {

struct WindowRegistry::Entry {
    QString name;
    Factory factory;
    Made made;
    bool making = false;
};

WindowRegistry::WindowRegistry(core::Settings& settings, const session::LoggedInUser& user, ui::Prompter& prompter,
                               fb::Connection& login, fb::Connection& sales)
    : context_{settings, user, prompter, login, sales, *this}
{
}

WindowRegistry::~WindowRegistry()
{
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
        (*it)->made.window.reset();
        (*it)->made.desk.reset();
    }
}

void WindowRegistry::add(const QString& name, Factory factory)
{
    if (find(name))
        qFatal("rozezo: the window \"%s\" is registered twice", qPrintable(name));
    auto entry = std::make_unique<Entry>();
    entry->name = name;
    entry->factory = std::move(factory);
    entries_.push_back(std::move(entry));
}

bool WindowRegistry::isRegistered(const QString& name) const
{
    return find(name) != nullptr;
}

WindowRegistry::Entry* WindowRegistry::find(const QString& name) const
{
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->name == name; });
    return it == entries_.end() ? nullptr : it->get();
}

QWidget* WindowRegistry::createWindow(const QString& name)
{
    Entry* e = find(name);
    if (!e)
        return nullptr;
    if (!e->made.window) {
        if (e->making)
            qFatal("rozezo: the window \"%s\" is asked for while it is being made", qPrintable(name));
        e->making = true;
        Made made = e->factory(context_);
        e->making = false;
        if (!made.window)
            qFatal("rozezo: the factory of the window \"%s\" made no window", qPrintable(name));
        e->made = std::move(made);
        // Its size, place, widths and order as this user left them; the sales
        // screen keeps its own rule for its size.
        ui::WindowMemory::attach(e->made.window.get(), context_.settings.homeFile(QStringLiteral("pencereler.ini")),
                                 context_.user.userName, name,
                                 name == ui::window::Sales ? ui::WindowMemory::Geometry::OwnRule
                                                           : ui::WindowMemory::Geometry::Remembered);
        // After any window its factory made first: destroyed the other way round.
        made_.push_back(e);
    }
    return e->made.window.get();
}

QWidget* WindowRegistry::madeWindow(const QString& name) const
{
    const Entry* e = find(name);
    return e ? e->made.window.get() : nullptr;
}

QObject* WindowRegistry::madeDesk(const QString& name) const
{
    const Entry* e = find(name);
    return e ? e->made.desk.get() : nullptr;
}

bool WindowRegistry::openWindow(const QString& name, const QVariant& argument)
{
    if (gate_ && !gate_(name))
        return false;
    QWidget* window = createWindow(name);
    if (!window)
        return false;
    const Entry* e = find(name);
    if (e->made.open) {
        e->made.open(argument);
    } else {
        window->show();
        window->raise();
        window->activateWindow();
    }
    return true;
}

void WindowRegistry::giveKeyboardBack(QWidget& window, QWidget* parent)
{
    auto* small = qobject_cast<ui::SmallWindow*>(&window);
    auto* home = dynamic_cast<ui::KeyboardHome*>(parent);
    if (small && home)
        QObject::connect(small, &ui::SmallWindow::keyboardReturned, parent, [home] { home->takeKeyboardBack(); });
}

void WindowRegistry::hideAll()
{
    for (Entry* e : made_)
        e->made.window->hide();
}

} // namespace app
