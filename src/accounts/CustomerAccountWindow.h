#pragma once
// The account view over a CustomerAccountDesk, shown from the customer
// window for its current customer: the customer's balances with the balance
// word, the movements, "&Tahsilat", "Borcu sıfırla", "Yazdır" and "Kapat".
// It prints for its desk (CustomerPrints); the statement and the collection
// slip's layouts are the report module's and are called from here once that
// module is in the program.

#include "accounts/CustomerAccountDesk.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QPushButton;

namespace accounts {

class CustomerAccountWindow : public QWidget, public CustomerPrints {
    Q_OBJECT
public:
    explicit CustomerAccountWindow(CustomerAccountDesk& desk, QWidget* parent = nullptr);

    void collectionSlip(const QVariantHash& shop, const QVariantHash& movement, const QVariantHash& customer) override;
    void statement(qint64 customer) override;

private:
    void redraw();

    CustomerAccountDesk& desk_;
    QHash<QString, QLabel*> values_;
    QLabel* word_ = nullptr;
    QPushButton* collect_ = nullptr;
    QPushButton* close_ = nullptr;
};

} // namespace accounts
