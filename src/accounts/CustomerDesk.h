#pragma once
// The customer screen ("Müşteriler"): the CARILER records, one at a time and
// in a list in name order, with "Müşteri GİR", "Kaydet", "Müşteri Sil", the
// name and phone searches and the navigators.
//
// The desk writes a customer's record columns only. Its list reads BAKIYE and
// TARIH as expressions, so storing a record never writes back a balance read
// earlier while another till sells on the account; the balances change only
// through books::Accounts. The list lives on the sales connection: reading in
// its read-only transaction, every store or delete one short unit of work.
//
// The screen calls setField() as the user types, store() when "ACIKLAMA" is
// left or "Kaydet" pressed, and follows focusRequested() and changed().

#include "session/Context.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

namespace core {
class Dataset;
}

namespace accounts {

class CustomerDesk : public QObject {
    Q_OBJECT
public:
    enum class Focus { EnterCommand, Name, Phone, Close, AccountCommand, PhoneSearch };
    Q_ENUM(Focus)

    // The record's fields in entry order; in the first six typed letters a-z become capitals.
    struct Field {
        QString column;
        QString caption;
        bool capitals = false;
        bool number = false;
    };
    static const QList<Field>& fields();

    explicit CustomerDesk(const session::Context& context, QObject* parent = nullptr);
    ~CustomerDesk() override;

    core::Dataset& customers() const { return *customers_; }
    const session::LoggedInUser& user() const { return user_; }
    ui::Prompter& prompter() const { return prompter_; }

    // The window opens: the list read again, on its last customer.
    void start();
    // "Kaydet" is shown: a customer opened by "Müşteri GİR" is being entered.
    bool isEntering() const { return entering_; }
    // The current customer's balance word ("BORCUMUZ VAR", "ALACAGIMIZ VAR", "HESAP NÖTR"), read from the database.
    QString balanceWord() const { return balanceWord_; }
    QString balanceText() const { return balanceText_; }
    // The window title: the customer's name and "ADLI MÜSTERİNİN CARİ HESAP
    // HAREKETLERİ" after a step, "ADLI Müsterinin CARİ HESAP HAREKETLERİ"
    // when the window has been activated again.
    QString title() const { return title_; }

    // A field typed into: puts the current customer into edit. False when there is none.
    bool setField(const QString& column, const QString& text);
    QString fieldText(const QString& column) const;

    void enterCustomer();   // "Müşteri GİR"
    bool store();           // "Kaydet", leaving "ACIKLAMA", "KAYDET"
    void removeCustomer();  // "Müşteri Sil"
    void editCurrent();     // "DÜZENLE"
    void reread();          // "GÜNCELLE"
    void discard();         // the navigator's discard: the open customer's changes dropped
    // The list's navigator wrote (a delete in the account view): the balance
    // word shown again and the sales screen's pick list read again.
    void listWritten();
    void moved();           // after a navigator step (also "ÖNCEKİ", "SONRAKİ", "SON KAYIT")
    // The window is active again (back from the account view or another
    // window): the title's activation form, the focus on the account command
    // unless a customer is being entered or edited.
    void activated();
    void nameSearchChanged(const QString& text);
    void nameSearchEnter();
    void phoneSearch(const QString& text);
    // The window lets go of the focus or closes: pending changes are written.
    void leave();

Q_SIGNALS:
    void focusRequested(accounts::CustomerDesk::Focus where);
    void changed();            // entering state, balance word or title
    void customersChanged();   // a customer was stored or deleted: the sales screen's pick list reads again

private:
    bool writePending();
    void showBalance();
    void showError(const QString& text);

    const session::LoggedInUser& user_;
    ui::Prompter& prompter_;
    std::unique_ptr<core::Dataset> customers_;
    bool entering_ = false;
    QString balanceWord_;
    QString balanceText_;
    QString title_;
};

} // namespace accounts
