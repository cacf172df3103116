#pragma once
// The window "FİRMA" over a SupplierDesk: the supplier's fields (Enter moves
// on, leaving "FİRMAFAX" stores), the balance and its word, the commands, the
// current supplier's movements in their two presentations, and the two
// navigators. Opened modally over the sales screen.
//
// It prints for its desk (SupplierPrints): the payment slip's preview and
// the supplier statement's (the report module's layout, cash/reports).

#include "accounts/SupplierDesk.h"

#include <QHash>
#include "ui/screens/SmallWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class DatasetModel;
}

namespace accounts {

class SupplierWindow : public ui::SmallWindow, public SupplierPrints {
    Q_OBJECT
public:
    explicit SupplierWindow(SupplierDesk& desk, QWidget* parent = nullptr);

    void paymentSlip(const QVariantHash& shop, const QVariantHash& movement, const QVariantHash& supplier) override;
    void statement(qint64 supplier) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void redraw();
    void focusTo(SupplierDesk::Focus where);
    void store();

    SupplierDesk& desk_;
    QHash<QString, QLineEdit*> fields_;
    QLabel* number_ = nullptr;
    QLabel* balance_ = nullptr;
    QLabel* word_ = nullptr;
    QLabel* date_ = nullptr;
    QLabel* heading_ = nullptr;
    QHash<int, QPushButton*> commands_; // by SupplierDesk::Focus
    QPushButton* save_ = nullptr;
    QTableView* moves_ = nullptr;
    ui::DatasetModel* movesModel_ = nullptr;
    SupplierDesk::Presentation shown_ = SupplierDesk::Presentation::Purchases;
    bool storing_ = false;
};

} // namespace accounts
