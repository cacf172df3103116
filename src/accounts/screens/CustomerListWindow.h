#pragma once
// The window "Müşteri Listesi" over a CustomerListDesk: every customer with
// the balance, the navigator, "Toplam Cari" and the sum beside "Toplam çari".
// Opened modally over the sales screen.

#include "accounts/CustomerListDesk.h"

#include "ui/screens/SmallWindow.h"

class QLabel;
class QPushButton;

namespace accounts {

class CustomerListWindow : public ui::SmallWindow {
    Q_OBJECT
public:
    explicit CustomerListWindow(CustomerListDesk& desk, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    CustomerListDesk& desk_;
    QLabel* total_ = nullptr;
    QPushButton* totalCommand_ = nullptr;
};

} // namespace accounts
