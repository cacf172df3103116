#include "admin/CapsLock.h"

#include <QGuiApplication>

#if __has_include(<X11/XKBlib.h>) && QT_CONFIG(xcb)
#define ROZEZO_HAVE_XKB 1
// Xlib defines macros (None, Bool, Status, ...) that clash with Qt: include it last.
#include <X11/XKBlib.h>
#endif

namespace admin {

namespace {

class NoCapsLock : public CapsLock {
public:
    bool isOn() const override { return false; }
    void switchOn() override {}
};

#ifdef ROZEZO_HAVE_XKB
class XkbCapsLock : public CapsLock {
public:
    explicit XkbCapsLock(Display* display) : display_(display) {}

    bool isOn() const override
    {
        XkbStateRec state{};
        if (XkbGetState(display_, XkbUseCoreKbd, &state) != Success)
            return false;
        return (state.locked_mods & LockMask) != 0;
    }

    void switchOn() override
    {
        XkbLockModifiers(display_, XkbUseCoreKbd, LockMask, LockMask);
        XFlush(display_);
    }

private:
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

CapsLockHint::CapsLockHint(QObject* parent) : QObject(parent) {}

CapsLockHint::~CapsLockHint() = default;

void CapsLockHint::setCapsLock(CapsLock& capsLock)
{
    capsLock_ = &capsLock;
}

void CapsLockHint::refresh()
{
    // The system's keyboard is looked for at the first reading, once the
    // application (and its connection to the display) exists.
    if (!capsLock_) {
        own_ = systemCapsLock();
        capsLock_ = own_.get();
    }
    const bool on = capsLock_->isOn();
    if (on == shown_)
        return;
    shown_ = on;
    Q_EMIT changed();
}

QString CapsLockHint::text() const
{
    return shown_ ? QStringLiteral("Caps Lock açık") : QString();
}

} // namespace admin
