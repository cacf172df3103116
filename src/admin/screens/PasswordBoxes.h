#pragma once
// The program's boxes with "Caps Lock açık" under the field of every password
// box they open (a masked input), read at once, on every key in the field and
// every 300 ms while the box is up. Passwords are compared letter case and all.
// Everything else goes to the boxes unchanged.

#include "admin/CapsLock.h"
#include "ui/Prompter.h"

#include <memory>

namespace admin {

class PasswordBoxes : public ui::Prompter {
public:
    // Reads the system's keyboard until setHint() gives another hint.
    explicit PasswordBoxes(ui::Prompter& boxes);
    ~PasswordBoxes() override;

    // The hint the boxes show (a desk's own, for instance); not owned.
    void setHint(CapsLockHint& hint) { hint_ = &hint; }

    void message(const QString& text, const QString& title, ui::Icon icon) override;
    bool question(const QString& text, const QString& title, ui::Icon icon) override;
    QString input(const QString& caption, const QString& prompt, const QString& defaultValue, bool masked) override;
    QString offer(const QString& caption, const QString& prompt, const QString& offered) override;
    QString openFile(const QString& caption, const QString& folder, const QString& filter) override;

private:
    ui::Prompter& boxes_;
    std::unique_ptr<CapsLockHint> own_;
    CapsLockHint* hint_ = nullptr;
};

} // namespace admin
