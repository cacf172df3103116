/*
 * Reads and switches Caps Lock through the X server's keyboard extension when the build has its
 * header and the application runs on X11. systemCapsLock() decides at run time and otherwise
 * returns a NoCapsLock, so the caller never gets null.
 */
#include "ui/keyboard/CapsLock.h"

#include <QGuiApplication>

#if __has_include(<X11/XKBlib.h>) && QT_CONFIG(xcb)
#define ROZEZO_HAVE_XKB 1
// Xlib defines macros (None, Bool, Status, ...) that clash with Qt: include it last.
#include <X11/XKBlib.h>
#endif

namespace ui {

namespace {

class NoCapsLock : public CapsLock {
public:
    bool isOn() const override { return false; }
    void switchOn() override {}
    bool isKnown() const override { return false; }
};

#ifdef ROZEZO_HAVE_XKB
class XkbCapsLock : public CapsLock {
public:
    explicit XkbCapsLock(Display* display) : display_(display) {}

    bool isOn() const override
    {
        XkbStateRec state{};
        // A failed query reads as off.
        if (XkbGetState(display_, XkbUseCoreKbd, &state) != Success)
            return false;
        return (state.locked_mods & LockMask) != 0;
    }

    void switchOn() override
    {
        // The first mask picks the modifier to change and the second its new state, so Num Lock
        // stays as it was.
        XkbLockModifiers(display_, XkbUseCoreKbd, LockMask, LockMask);
        // Xlib buffers requests; unflushed, the change could wait for later traffic.
        XFlush(display_);
    }

    void switchOff() override
    {
        XkbLockModifiers(display_, XkbUseCoreKbd, LockMask, 0);
        XFlush(display_);
    }

private:
    // Borrowed from the Qt application, so it is not closed here.
    Display* display_;
};
#endif

} // namespace

std::unique_ptr<CapsLock> systemCapsLock()
{
#ifdef ROZEZO_HAVE_XKB
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>()) {
            if (Display* display = x11->display())
                return std::make_unique<XkbCapsLock>(display);
        }
    }
#endif
    return std::make_unique<NoCapsLock>();
}

} // namespace ui
