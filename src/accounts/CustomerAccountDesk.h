#pragma once
// The customer's account view: one customer's balance and movements, and what
// happens to the account outside a sale: "&Tahsilat" (a collection in cash
// and by card), "Para Ver" (money handed to the customer) and "Borcu sıfırla"
// (settling the whole balance).
//
// Each command is one unit of work, in this order: the cash detail
// (KASASETAY), the customer's movement and row (books::Accounts), the change
// of the latest cash-book row (held under its lock). On a database error none
// of it stays. What is asked is asked before the unit; the collection slip is
// offered after the commit.
//
// The collection slip and the statement are printed through CustomerPrints,
// which the screen implements with the report module's layouts.

#include "session/Context.h"

#include <QObject>
#include <QString>
#include <QVariantHash>
#include <functional>
#include <memory>

namespace core {
class Dataset;
}

namespace accounts {

class CustomerPrints {
public:
    virtual ~CustomerPrints() = default;
    // The collection slip's preview: the shop (TBL_TABLO1), the collection's
    // movement (CARIDETAY) and the customer (CARILER).
    virtual void collectionSlip(const QVariantHash& shop, const QVariantHash& movement,
                                const QVariantHash& customer) = 0;
    // "Yazdır": the statement's preview over the customer's listed movements.
    virtual void statement(qint64 customer) = 0;
};

class NoCustomerPrints : public CustomerPrints {
public:
    void collectionSlip(const QVariantHash&, const QVariantHash&, const QVariantHash&) override {}
    void statement(qint64) override {}
};

class CustomerAccountDesk : public QObject {
    Q_OBJECT
public:
    enum class Focus { Collect, Close };
    Q_ENUM(Focus)

    explicit CustomerAccountDesk(const session::Context& context, QObject* parent = nullptr);
    ~CustomerAccountDesk() override;

    core::Dataset& moves() const { return *moves_; }
    ui::Prompter& prompter() const { return prompter_; }
    void setPrints(CustomerPrints& prints) { prints_ = &prints; }
    qint64 customer() const { return customer_; }
    // "BORCUMUZ VAR", "ALACAGIMIZ VAR", "HESAP NÖTR", read from the database.
    QString balanceWord() const { return balanceWord_; }
    // The customer's row as read after the last command (MUSNO, MUS_ADI, MUS_TEL, BAKIYE, TUTAR, KALAN, ODENEN, TARIH).
    const QVariantHash& customerRow() const { return row_; }

    // Shows the customer's account: the movements read, on the last one.
    void open(qint64 customer);
    void collect(); // "&Tahsilat"
    void lend();    // "Para Ver"
    void settle();  // "Borcu sıfırla"
    void print();   // "Yazdır"

    // A test seam: runs inside a command's unit right after its cash detail row is written.
    void setAfterDetailHook(std::function<void()> hook) { afterDetail_ = std::move(hook); }

Q_SIGNALS:
    void focusRequested(accounts::CustomerAccountDesk::Focus where);
    void changed();

private:
    void reload();
    // Runs a command's unit: the cash detail first (manner, kind, amount, or
    // the settled balance when amount is empty), then `book`.
    bool run(const std::function<void()>& book);
    void detail(const QString& manner, const QString& kind, double amount);

    const session::LoggedInUser& user_;
    ui::Prompter& prompter_;
    std::unique_ptr<core::Dataset> moves_;
    NoCustomerPrints noPrints_;
    CustomerPrints* prints_ = &noPrints_;
    std::function<void()> afterDetail_;
    qint64 customer_ = 0;
    QString balanceWord_;
    QVariantHash row_;
};

} // namespace accounts
