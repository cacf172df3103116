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
// The dealer's "caridentah" and "masraf" move cash as well, so the till's book
// shows them like the other commands: "caridentah" is cash taken in ("Giris" /
// "Cariden Tahsilat"; TOPLAM, BAKIYE and TAHTOP up by it), "masraf" cash paid
// out ("Cıkıs" / "Masraf"; BAKIYE and TOPLAM down, ODTOP up).
//
// The collection slip and the statement are printed through CustomerPrints,
// which the screen implements with the report module's layouts.

#include "session/Context.h"
#include "ui/GridColumn.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <optional>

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
    enum class Focus { Collect, Close, PurchasesCommand, PaymentsCommand };
    Q_ENUM(Focus)
    enum class Presentation { Purchases, Payments };
    static QList<ui::GridColumn> columns(Presentation p);
    static QStringList headings(Presentation p); // "Müşteriye Şatışı Yapılan Ürünler", "Alınan Ödemeler" / "Ödeme Detayı"

    explicit CustomerAccountDesk(const session::Context& context, QObject* parent = nullptr);
    ~CustomerAccountDesk() override;

    core::Dataset& moves() const { return *moves_; }
    ui::Prompter& prompter() const { return prompter_; }
    void setPrints(CustomerPrints& prints) { prints_ = &prints; }
    qint64 customer() const { return customer_; }
    // "BORCUMUZ VAR", "ALACAGIMIZ VAR", "HESAP NÖTR", read from the database.
    QString balanceWord() const { return balanceWord_; }
    // The customer's row as read after the last command (MUSNO, MUS_ADI, MUS_TEL, BAKIYE, TUTAR, KALAN, ODENEN, TARIH, CARIBAK).
    const QVariantHash& customerRow() const { return row_; }

    // Shows the customer's account: the movements read, on the last one.
    void open(qint64 customer);
    void collect(); // "&Tahsilat"
    void lend();    // "Para Ver"
    void settle();  // "Borcu sıfırla"
    void collectFromDealer(); // "caridentah" (dealer mode): the dealer's own account, cash in
    void expense();           // "masraf" (dealer mode): cash out
    static const QString kDealerCollection; // their cash details' ISLEMTUR: "Cariden Tahsilat"
    static const QString kExpense;          // "Masraf"
    // "Çari Bakiye" typed in the dealer mode, stored when its field is left:
    // CARIBAK changed by the difference to the value shown, in a unit of its
    // own. Empty is 0; a text that is no number is refused and nothing is written.
    bool setDealerBalance(const QString& text);
    void print();   // "Yazdır"
    // "&Mal Alısları raporunu hazırla": the progress bar advanced by 5 (of
    // 100, staying at its end), pending movement changes written, the list
    // read again, the statement's preview (not when the list could not be read).
    void prepareReport();
    static constexpr int kProgressStep = 5;
    static constexpr int kProgressEnd = 100;
    int progress() const { return progress_; }
    // "Tarihten sonra": from now on, for the rest of the run, every customer's
    // movements are listed from after `moment` only.
    void after(const QDateTime& moment);
    void showPurchases(); // "Alışveriş Detayı"
    void showPayments();  // "Ödeme Detayı"
    Presentation presentation() const { return presentation_; }

    // A test seam: runs inside a command's unit right after its cash detail row is written.
    void setAfterDetailHook(std::function<void()> hook) { afterDetail_ = std::move(hook); }

Q_SIGNALS:
    void focusRequested(accounts::CustomerAccountDesk::Focus where);
    void changed();
    void progressChanged(int value);

private:
    // The movements and the customer's row read again; false (said) when they could not be.
    bool reload();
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
    std::optional<QDateTime> after_;
    Presentation presentation_ = Presentation::Purchases;
    int progress_ = 0;
};

} // namespace accounts
