#pragma once
// The window "Müşteriler" over a CustomerDesk: the record's fields (Enter
// moves on, leaving "ACIKLAMA" stores), the commands, the two searches, the
// navigator and the list of every customer. Opened modally over the sales
// screen; closing it writes what is pending.

#include "accounts/CustomerDesk.h"

namespace accounts {
class CustomerAccountDesk;
class CustomerAccountWindow;
} // namespace accounts

#include <QHash>
#include "ui/screens/SmallWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace accounts {

class CustomerWindow : public ui::SmallWindow {
    Q_OBJECT
public:
    explicit CustomerWindow(CustomerDesk& desk, QWidget* parent = nullptr);

    CustomerDesk& desk() const { return desk_; }
    // The account view that "Cari İşlemler Tahsilat Yap  işlemleri incele"
    // shows for the current customer; without one the command is disabled.
    void setAccountView(CustomerAccountDesk& account);

protected:
    void showEvent(QShowEvent* event) override;
    void closing() override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void redraw();
    void focusTo(CustomerDesk::Focus where);

    CustomerDesk& desk_;
    QHash<QString, QLineEdit*> fields_;
    QLabel* number_ = nullptr;
    QLabel* balance_ = nullptr;
    QLabel* word_ = nullptr;
    QPushButton* enter_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* account_ = nullptr;
    QPushButton* dealers_ = nullptr;
    QLineEdit* nameSearch_ = nullptr;
    QLineEdit* phoneSearch_ = nullptr;
    QTableView* grid_ = nullptr;
    CustomerAccountDesk* accountDesk_ = nullptr;
    CustomerAccountWindow* accountView_ = nullptr;
    bool shown_ = false; // the activation that follows showing is not a return
};

} // namespace accounts
