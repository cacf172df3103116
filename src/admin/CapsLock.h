#pragma once
// The keyboard's Caps Lock, which the sales screen wants on (its searches
// compare upper-case text). On X11 it is read and set through XKB; on any
// other platform (Wayland, offscreen) nothing can be done and nothing is.

#include <memory>

namespace admin {

class CapsLock {
public:
    virtual ~CapsLock() = default;
    virtual bool isOn() const = 0;
    virtual void switchOn() = 0;
};

// The keyboard of the running GUI application: XKB when the platform is xcb,
// else an implementation that reports "off" and does nothing.
std::unique_ptr<CapsLock> systemCapsLock();

} // namespace admin
