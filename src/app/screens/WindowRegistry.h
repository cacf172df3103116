#pragma once
// The program's windows by name (ui::Windows). Each window is registered once
// with a factory; open(name) makes it on first use and shows it in front, and
// from then on it is the same window until the program ends.
//
// Who owns what: the registry owns everything a factory makes, the window and
// its desk. It destroys them when it goes, the last made first, each window
// before its desk. A factory may give its window a parent among the windows
// made before it (a window that stays above another): that child goes first.
//
// The registry makes the session::Context every factory gets, with itself as
// the context's windows, so desks and screens open other windows by name.
//
// Every window of the program is one line of the start-up code: its desk is
// made from the context, the window from its desk, above the window it is
// opened over (made first when it is not yet):
//
//     windows.add<stock::GroupDesk, stock::GroupWindow>(ui::window::Groups, ui::window::Sales);
//
// A small window (ui::SmallWindow) over a ui::KeyboardHome gives the keyboard
// back to it; a window with showOn(argument) opens that way (the sales screen
// on its data path), any other is shown, raised and activated. What only the
// start-up code knows (a window's signals to another's desk) it wires in the
// line's last argument, which runs once both are made.
//
// A factory of one's own (a test's) still goes through add(name, factory).
//
// Every window made is remembered (ui::WindowMemory) per user in the home
// folder's pencereler.ini: its size and place (not the sales screen's), its
// grids' widths and order.

#include "session/Context.h"
#include "ui/screens/SmallWindow.h"
#include "ui/Windows.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace app {

// What a factory makes; the registry owns all of it.
struct Made {
    Made() = default;
    template <class Window>
    Made(std::unique_ptr<Window> w) : window(std::move(w))
    {
    }
    template <class Desk, class Window>
    Made(std::unique_ptr<Desk> d, std::unique_ptr<Window> w, std::function<void(const QVariant&)> how = {})
        : desk(std::move(d)), window(std::move(w)), open(std::move(how))
    {
    }

    std::unique_ptr<QObject> desk; // empty when the window holds its desk itself
    std::unique_ptr<QWidget> window;
    // How open(name, argument) shows the window; empty: show, raise and activate it.
    std::function<void(const QVariant&)> open;
};

class WindowRegistry : public ui::Windows {
public:
    using Factory = std::function<Made(const session::Context&)>;

    WindowRegistry(core::Settings& settings, const session::LoggedInUser& user, ui::Prompter& prompter,
                   fb::Connection& login, fb::Connection& sales);
    ~WindowRegistry() override;
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    const session::Context& context() const { return context_; }

    // Registers the window `name`. A name registered twice is a mistake in
    // the start-up code: the program ends with a message saying which.
    void add(const QString& name, Factory factory);
    // A window made as Window(desk, the window `over`) over a Desk(context);
    // wire (if any) runs once both are made.
    template <class Desk, class Window>
    void add(const QString& name, const QString& over = {}, std::function<void(Desk&, Window&)> wire = {})
    {
        add(name, [this, over, wire](const session::Context& c) {
            QWidget* parent = over.isEmpty() ? nullptr : createWindow(over);
            auto desk = std::make_unique<Desk>(c);
            auto window = std::make_unique<Window>(*desk, parent);
            Window* w = window.get();
            giveKeyboardBack(*w, parent);
            if (wire)
                wire(*desk, *w);
            std::function<void(const QVariant&)> open;
            if constexpr (requires(Window& shown, const QVariant& argument) { shown.showOn(argument); })
                open = [w](const QVariant& argument) { w->showOn(argument); };
            return Made(std::move(desk), std::move(window), std::move(open));
        });
    }

    bool isRegistered(const QString& name) const;

    // Asked before a window is opened by name: false keeps it closed (the
    // gate says why). None: every window opens.
    void setGate(std::function<bool(const QString& name)> gate) { gate_ = std::move(gate); }

    // The window `name`, made now when it was not yet (and not shown);
    // nullptr when no window is registered as `name` or it is no W.
    template <class W = QWidget>
    W* create(const QString& name)
    {
        return qobject_cast<W*>(createWindow(name));
    }
    // The window or desk made as `name`; nullptr while it is not made (or of another class).
    template <class W>
    W* window(const QString& name) const
    {
        return qobject_cast<W*>(madeWindow(name));
    }
    template <class D>
    D* desk(const QString& name) const
    {
        return qobject_cast<D*>(madeDesk(name));
    }

    // Hides every window made so far (the program ends).
    void hideAll();

protected:
    bool openWindow(const QString& name, const QVariant& argument) override;

private:
    std::function<bool(const QString&)> gate_;
    // A small window over a keyboard home gives the keyboard back to it.
    static void giveKeyboardBack(QWidget& window, QWidget* parent);

    struct Entry;
    Entry* find(const QString& name) const;
    QWidget* createWindow(const QString& name);
    QWidget* madeWindow(const QString& name) const;
    QObject* madeDesk(const QString& name) const;

    session::Context context_;
    std::vector<std::unique_ptr<Entry>> entries_; // in the order registered
    std::vector<Entry*> made_;                    // in the order made
};

} // namespace app
