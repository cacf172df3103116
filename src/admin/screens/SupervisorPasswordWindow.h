#pragma once
// The window "Şifre Degiştir" (heading "YETKİLİ ŞİFRE DEGİŞTİRME" "FORMU"),
// opened from the sales screen: "Şifre Degiştir" and "Kapat". A small window:
// when it closes or lets go of the keyboard, the sales screen clears and
// focuses its barcode field. The password
// boxes it opens show "Caps Lock açık" under their field while Caps Lock is on.

#include "admin/SupervisorPasswordDesk.h"

#include "ui/screens/SmallWindow.h"

#include <memory>

class QPushButton;

namespace admin {
class PasswordBoxes;
}

namespace fb {
class Connection;
}
namespace ui {
class Prompter;
}

namespace admin {

class SupervisorPasswordWindow : public ui::SmallWindow {
    Q_OBJECT
public:
    explicit SupervisorPasswordWindow(SupervisorPasswordDesk& desk, QWidget* parent = nullptr);
    ~SupervisorPasswordWindow() override;

    SupervisorPasswordDesk& desk() { return desk_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    SupervisorPasswordDesk& desk_;
    ui::Prompter& prompter_;               // the desk's own
    std::unique_ptr<PasswordBoxes> boxes_; // the prompter the desk asks through while the window stands
    QPushButton* change_ = nullptr;
    QPushButton* close_ = nullptr;
};

} // namespace admin
