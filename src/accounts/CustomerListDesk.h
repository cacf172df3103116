#pragma once
// The customer list ("Müşteri Listesi"): every customer with the balance, in
// name order, read only, and "Toplam Cari", the sum of all balances.

#include "session/Context.h"

#include <QObject>
#include <QString>
#include <memory>

namespace core {
class Dataset;
}

namespace accounts {

class CustomerListDesk : public QObject {
    Q_OBJECT
public:
    explicit CustomerListDesk(const session::Context& context, QObject* parent = nullptr);
    ~CustomerListDesk() override;

    core::Dataset& customers() const { return *customers_; }
    ui::Prompter& prompter() const { return prompter_; }

    // The window opens: the list read again.
    void start();
    // "Toplam Cari": every balance added, an empty one as 0, shown in the general number form.
    void total();
    QString totalText() const { return total_; }

Q_SIGNALS:
    void changed();

private:
    ui::Prompter& prompter_;
    std::unique_ptr<core::Dataset> customers_;
    QString total_;
};

} // namespace accounts
