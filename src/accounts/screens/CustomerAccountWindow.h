#pragma once
// The account view over a CustomerAccountDesk, shown from the customer
// window for its current customer: the customer's balances with the balance
// word, the movements in two presentations with their navigator, the date
// filter, "&Tahsilat", "Borcu sıfırla", "Yazdır", "&Mal Alısları raporunu
// hazırla" with its progress bar and "Kapat"; in the dealer mode "Çari
// Bakiye" as a field (stored when left), "Para Ver", "caridentah", "masraf".
// Given the customer screen's desk (setCustomers), it steps through the
// customers with a navigator of its own (delete included), each step showing
// the new current customer's account.
// It prints for its desk (CustomerPrints): the statement and the collection
// slip, previews of the report module's layouts (cash/reports).

#include "accounts/CustomerAccountDesk.h"
#include "accounts/CustomerDesk.h"

#include <QHash>
#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QVBoxLayout;
class QDateTimeEdit;
class QPushButton;
class QTableView;

namespace accounts {

class CustomerAccountWindow : public QWidget, public CustomerPrints {
    Q_OBJECT
public:
    explicit CustomerAccountWindow(CustomerAccountDesk& desk, QWidget* parent = nullptr);

    void collectionSlip(const QVariantHash& shop, const QVariantHash& movement, const QVariantHash& customer) override;
    void statement(qint64 customer) override;
    // The dealer mode ("Bayiler") adds "Çari Bakiye", "Para Ver", "caridentah" and "masraf".
    void setDealerMode(bool dealer);
    // The customer navigator over the customer screen's list.
    void setCustomers(CustomerDesk& customers);

private:
    void redraw();

    CustomerAccountDesk& desk_;
    QHash<QString, QLabel*> values_;
    QLabel* word_ = nullptr;
    QPushButton* collect_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* purchases_ = nullptr;
    QPushButton* payments_ = nullptr;
    QDateTimeEdit* date_ = nullptr;
    QLabel* heading_ = nullptr;
    QTableView* moves_ = nullptr;
    CustomerAccountDesk::Presentation shown_ = CustomerAccountDesk::Presentation::Purchases;
    QList<QWidget*> dealerOnly_;
    QLineEdit* dealerBalance_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QVBoxLayout* root_ = nullptr;
};

} // namespace accounts
