#pragma once
// The keyboard's Caps Lock: the sales screen wants it on (its searches
// compare upper-case text), the stock list's searches refuse to run without
// it, password fields warn while it is on, and Qt's own dialogs have it off
// while they are up (ui::CapsLockRelease). On X11 it is read and set through
// XKB; on any other platform (Wayland, offscreen) nothing can be done and
// nothing is: it reads as off, and as not known.
//
// A desk takes a CapsLock& (tests hand it a fake); a window hands it the
// system's. The interface is QtCore-only; systemCapsLock() is in the small
// rozezo_ui_keyboard library (QtGui and X11).

#include <memory>

namespace ui {

class CapsLock {
public:
    virtual ~CapsLock() = default;
    virtual bool isOn() const = 0;
    virtual void switchOn() = 0;
    // A keyboard that cannot be switched keeps what it has.
    virtual void switchOff() {}
    // False where the state cannot be read at all (isOn() is then always
    // false): a rule that wants Caps Lock on cannot be enforced there.
    virtual bool isKnown() const { return true; }
};

// The keyboard of the running GUI application: XKB when the platform is xcb,
// else an implementation that reports "off" and does nothing.
std::unique_ptr<CapsLock> systemCapsLock();

} // namespace ui
