#pragma once
// The keyboard's Caps Lock (ui::CapsLock, read through XKB) as admin knows it.
//
// CapsLockHint is what a password field shows under itself while Caps Lock is
// on, as passwords are compared letter case and all.

#include "ui/keyboard/CapsLock.h"

#include <QObject>
#include <QString>
#include <memory>

namespace admin {

using CapsLock = ui::CapsLock;
using ui::systemCapsLock;

// The hint "Caps Lock açık" of a password field. A desk with a password field
// owns one; its window calls refresh() on the field's key events and on a
// timer while it is shown, and shows text() under the field (nothing while it
// is empty). Where Caps Lock cannot be read the hint never shows.
class CapsLockHint : public QObject {
    Q_OBJECT
public:
    explicit CapsLockHint(QObject* parent = nullptr);
    ~CapsLockHint() override;

    // Reads this keyboard instead of the system's (not owned; tests).
    void setCapsLock(CapsLock& capsLock);

    // Reads the keyboard; emits changed() when the hint appears or goes.
    void refresh();
    bool shown() const { return shown_; }
    // "Caps Lock açık" while shown, else empty.
    QString text() const;

Q_SIGNALS:
    void changed();

private:
    std::unique_ptr<CapsLock> own_;
    CapsLock* capsLock_ = nullptr;
    bool shown_ = false;
};

} // namespace admin
