#pragma once
// The supplier screen ("FİRMA"): the FIRMA records with "Firma &Gir" and its
// "Yeni Kayıt Girecekmisiniz" loop, and their accounts: "&Mal Alıs" (a
// purchase on credit) and "&Ödeme Yap" (a payment in cash, by card, by
// promissory note and by cheque), with the current supplier's movements in
// two presentations.
//
// Each money command is one unit of work over books::Accounts and
// books::CashBook: a purchase writes the supplier row, then its movement; a
// payment its movement, the cash detail, the supplier row and the change of
// the latest cash-book row (held under its lock). On a database error none of
// it stays and the error is shown. What is asked is asked before the unit;
// the payment slip is offered after the commit.
//
// The cash detail of a payment carries the cash part only: the till's book
// lists what went through the till, and its running row changes by that part;
// the card, note and cheque parts stand on the supplier's movement.
//
// The printed supplier statement ("&Rapor Al") and the payment slip go
// through SupplierPrints, which the screen implements.

#include "session/Context.h"
#include "ui/GridColumn.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantHash>
#include <functional>
#include <memory>

namespace core {
class Dataset;
}

namespace accounts {

// What the supplier screen prints. The rows are as read from their tables
// (see print/PaymentSlip.h).
class SupplierPrints {
public:
    virtual ~SupplierPrints() = default;
    // The payment slip's preview: the shop (TBL_TABLO1), the payment's movement
    // (FCARIDETAY) and the supplier (FIRMA).
    virtual void paymentSlip(const QVariantHash& shop, const QVariantHash& movement, const QVariantHash& supplier) = 0;
    // "&Rapor Al": the statement's preview over the supplier's listed movements
    // (FCARIDETAY where FIRMAID = supplier, in FCARIID order).
    virtual void statement(qint64 supplier) = 0;
};

class NoSupplierPrints : public SupplierPrints {
public:
    void paymentSlip(const QVariantHash&, const QVariantHash&, const QVariantHash&) override {}
    void statement(qint64) override {}
};

class SupplierDesk : public QObject {
    Q_OBJECT
public:
    enum class Focus { EnterCommand, Phone, Close, Purchase, Payment, PurchasesCommand, PaymentsCommand };
    Q_ENUM(Focus)
    enum class Presentation { Purchases, Payments };

    struct Field {
        QString column;
        QString caption;
        int width = 0;
    };
    static const QList<Field>& fields(); // in entry order, "FİRMA ADI" to "FİRMAFAX"
    static QList<ui::GridColumn> columns(Presentation p);
    static QString heading(Presentation p);

    explicit SupplierDesk(const session::Context& context, QObject* parent = nullptr);
    ~SupplierDesk() override;

    core::Dataset& suppliers() const { return *suppliers_; }
    core::Dataset& moves() const { return *moves_; }
    ui::Prompter& prompter() const { return prompter_; }
    ui::Windows& windows() const { return windows_; }
    // Not owned; without one nothing is printed.
    void setPrints(SupplierPrints& prints) { prints_ = &prints; }

    // "&Ödeme Yap" is offered: the logged-in user's ODEME right.
    bool canPay() const;
    bool isEntering() const { return entering_; } // "Kaydet" is shown
    Presentation presentation() const { return presentation_; }
    QString balanceWord() const { return balanceWord_; }
    QString balanceText() const { return balanceText_; }
    QString title() const { return title_; }

    // The window is shown or activated: the list read again, the movements on their last row.
    void start();
    bool setField(const QString& column, const QString& text);
    QString fieldText(const QString& column) const;

    void enterSupplier();       // "Firma &Gir"
    bool store();               // "Kaydet", leaving "FİRMAFAX"
    bool post();                // the navigator's store: written and read again, nothing asked
    void discard();             // the navigator's discard: the open supplier's changes dropped
    void purchase();            // "&Mal Alıs"
    void pay();                 // "&Ödeme Yap"
    void removeSupplier();      // "Firma Sil"
    void showPurchases();       // "Mal Alışlar"
    void showPayments();        // "Ödeme Detayı"
    void report();              // "&Rapor Al"
    void ownCompany();          // "Firma bilgilerinizi girin"
    void moved();               // after a supplier-navigator step
    void leave();               // the window closes: an open supplier is stored

    // A test seam: runs inside a money command's unit right after its movement row is written.
    void setAfterMoveHook(std::function<void()> hook) { afterMove_ = std::move(hook); }

Q_SIGNALS:
    void focusRequested(accounts::SupplierDesk::Focus where);
    void changed();

private:
    enum class Words { Movement, Stored };
    void loadMoves();
    void showBalance(Words words);
    bool writePending();
    void openByName(const QString& name, const QString& existsMessage);
    qint64 current() const;
    void showError(const QString& text);
    void rereadSuppliers();

    const session::LoggedInUser& user_;
    ui::Prompter& prompter_;
    ui::Windows& windows_;
    std::unique_ptr<core::Dataset> suppliers_;
    std::unique_ptr<core::Dataset> moves_;
    NoSupplierPrints noPrints_;
    SupplierPrints* prints_ = &noPrints_;
    std::function<void()> afterMove_;
    Presentation presentation_ = Presentation::Purchases;
    bool entering_ = false;
    QString balanceWord_;
    QString balanceText_;
    QString title_;
};

} // namespace accounts
