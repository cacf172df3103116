#pragma once
// The window "Şifre Degiştir" (heading "YETKİLİ ŞİFRE DEGİŞTİRME" "FORMU"),
// opened from the sales screen: "Şifre Degiştir" and "Kapat". focusLost()
// tells the sales screen to clear and focus its barcode field. The password
// boxes it opens show "Caps Lock açık" under their field while Caps Lock is on.

#include "admin/SupervisorPasswordDesk.h"

#include <QWidget>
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

class SupervisorPasswordWindow : public QWidget {
    Q_OBJECT
public:
    SupervisorPasswordWindow(fb::Connection& conn, ui::Prompter& prompter, QWidget* parent = nullptr);
    ~SupervisorPasswordWindow() override;

    SupervisorPasswordDesk& desk() { return desk_; }

Q_SIGNALS:
    // The window lost the focus to another window (not to a box of its own).
    void focusLost();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<PasswordBoxes> boxes_; // the prompter the desk asks through
    SupervisorPasswordDesk desk_;
    QPushButton* change_ = nullptr;
    QPushButton* close_ = nullptr;
};

} // namespace admin
