#pragma once
// The window "Şifre Degiştir" (heading "YETKİLİ ŞİFRE DEGİŞTİRME" "FORMU"),
// opened from the sales screen: "Şifre Degiştir" and "Kapat". focusLost()
// tells the sales screen to clear and focus its barcode field.

#include "admin/SupervisorPasswordDesk.h"

#include <QWidget>

class QPushButton;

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

    SupervisorPasswordDesk& desk() { return desk_; }

Q_SIGNALS:
    // The window lost the focus to another window (not to a box of its own).
    void focusLost();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    SupervisorPasswordDesk desk_;
    QPushButton* change_ = nullptr;
    QPushButton* close_ = nullptr;
};

} // namespace admin
