#include "admin/CapsLock.h"

namespace admin {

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
