/*
 * Keeps one customer's account open and books the cash that moves on it outside a sale. The
 * account is the number in customer_, where 0 means none is open and the commands return at once.
 * A money command asks for its amounts first, then gives run() a function that calls detail(),
 * books::Accounts and books::CashBook in that order inside one unit of work. After the unit, run()
 * calls reload(), which fills the movements, row_ and balanceWord_ from the database and emits
 * changed() for the view. Printing goes through prints_, which does nothing until setPrints() is
 * called.
 */
#include "accounts/CustomerAccountDesk.h"

#include "accounts/Records.h"
#include "books/Accounts.h"
#include "books/CashBook.h"
#include "core/Clock.h"
#include "core/Dataset.h"
#include "core/Numbers.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"
#include "ui/Prompter.h"

#include <algorithm>

namespace accounts {

// Both texts are passed to detail() as the kind and so are stored with the cash move. Changing one
// would leave new rows under a different word from those already written.
const QString CustomerAccountDesk::kDealerCollection = QStringLiteral("Cariden Tahsilat");
const QString CustomerAccountDesk::kExpense = QStringLiteral("Masraf");

// user_ and prompter_ are references, so what the context refers to must outlive the desk. In the
// query a null :tar switches the date condition off; the cast gives the parameter a type in the
// "is null" test, where no column supplies one. The order by CARIID is what makes last() in
// reload() land on the highest CARIID.
CustomerAccountDesk::CustomerAccountDesk(const session::Context& context, QObject* parent)
    : QObject(parent),
      user_(context.user),
      prompter_(context.prompter),
      moves_(std::make_unique<core::Dataset>(
          context.sales, core::Dataset::forTable(QStringLiteral("CARIDETAY"),
                                                 QStringLiteral("select * from CARIDETAY where MUSNO = :no and (cast(:tar as timestamp) is null "
                                                                "or TARIH > cast(:tar as timestamp)) order by CARIID"))))
{
}

// Defined here because the header only forward-declares core::Dataset, and unique_ptr needs the
// complete type to delete it.
CustomerAccountDesk::~CustomerAccountDesk() = default;

// One database column can stand under different captions: KALAN is "Kalan" among the purchases and
// "Bakiye" among the payments, GENELTOPLAM is "Alınan" in one and "Toplam" in the other. Look up
// by column name, not by caption.
QList<ui::GridColumn> CustomerAccountDesk::columns(Presentation p)
{
    const QString money = QStringLiteral("0.00");
    const QString date = QStringLiteral("dd.MM.yyyy hh:mm");
    if (p == Presentation::Purchases)
        return {{QStringLiteral("TARIH"), QStringLiteral("Tarih"), date, 130},
                {QStringLiteral("SATNO"), QStringLiteral("Fiş No"), {}, 70},
                {QStringLiteral("BARKOD"), QStringLiteral("Barkod"), {}, 130},
                {QStringLiteral("ADI"), QStringLiteral("Ürün Adı"), {}, 220},
                {QStringLiteral("ADEDI"), QStringLiteral("Adedi"), {}, 70},
                {QStringLiteral("FIYATI"), QStringLiteral("Fiyatı"), money, 90},
                {QStringLiteral("TUTARI"), QStringLiteral("Tutarı"), money, 100},
                {QStringLiteral("GENELTOPLAM"), QStringLiteral("Alınan"), money, 100},
                {QStringLiteral("KALAN"), QStringLiteral("Kalan"), money, 100}};
    return {{QStringLiteral("TARIH"), QStringLiteral("Tarih"), date, 130},
            {QStringLiteral("KASIYER"), QStringLiteral("Kasiyer"), {}, 110},
            {QStringLiteral("ADI"), QStringLiteral("İşlem"), {}, 180},
            {QStringLiteral("TUTAR"), QStringLiteral("Nakit"), money, 90},
            {QStringLiteral("KREDIKARTI"), QStringLiteral("Kredi Kartı"), money, 90},
            {QStringLiteral("GENELTOPLAM"), QStringLiteral("Toplam"), money, 100},
            {QStringLiteral("BORCVER"), QStringLiteral("Borç Verilen"), money, 100},
            {QStringLiteral("KALAN"), QStringLiteral("Bakiye"), money, 100}};
}

// The list has two entries for Purchases but one for Payments, so a caller must check its length
// before taking the second.
QStringList CustomerAccountDesk::headings(Presentation p)
{
    return p == Presentation::Purchases
               ? QStringList{QStringLiteral("Müşteriye Şatışı Yapılan Ürünler"), QStringLiteral("Alınan Ödemeler")}
               : QStringList{QStringLiteral("Ödeme Detayı")};
}

// The moment stays in after_ when another customer is opened, because open() reads through the
// same reload(). The comparison is strict: a movement at exactly this moment is left out.
void CustomerAccountDesk::after(const QDateTime& moment)
{
    after_ = moment;
    reload();
}

// The focus request goes out even when the purchases already show, but changed() only on a real
// switch. Focus lands on the command that leads to the other presentation.
void CustomerAccountDesk::showPurchases()
{
    if (presentation_ != Presentation::Purchases) {
        presentation_ = Presentation::Purchases;
        Q_EMIT changed();
    }
    Q_EMIT focusRequested(Focus::PaymentsCommand);
}

void CustomerAccountDesk::showPayments()
{
    if (presentation_ != Presentation::Payments) {
        presentation_ = Presentation::Payments;
        Q_EMIT changed();
    }
    Q_EMIT focusRequested(Focus::PurchasesCommand);
}

// customer_ must be set before reload(), which uses it as the parameter of both queries. On
// failure changed() goes out a second time, so that listeners also see the number back at 0.
void CustomerAccountDesk::open(qint64 customer)
{
    customer_ = customer;
    // An account that could not be read is not open: its commands ask
    // nothing and store nothing after the message.
    if (!reload()) {
        customer_ = 0;
        Q_EMIT changed();
    }
}

// The row and the balance word are replaced only after the movements were read, so an error there
// leaves the previous ones in place. changed() is emitted on success and on failure alike.
bool CustomerAccountDesk::reload()
{
    fb::Connection& c = moves_->connection();
    bool read = true;
    try {
        moves_->setParam(QStringLiteral("no"), customer_);
        // Without a chosen moment a null value is bound, and the query then lists the customer's
        // movements of any date.
        moves_->setParam(QStringLiteral("tar"), after_ ? fb::Value(*after_) : fb::Value());
        if (moves_->isOpen())
            moves_->reread();
        else
            moves_->open();
        moves_->last();
        row_ = readRow(c, QStringLiteral("select MUSNO, MUS_ADI, MUS_TEL, BAKIYE, TUTAR, KALAN, ODENEN, TARIH, CARIBAK "
                                         "from CARILER where MUSNO = :id"),
                       customer_);
        // The sign is taken from a whole number of kurus, not from the double, so a tiny remainder
        // of floating-point arithmetic does not count as a debt or a claim.
        const qint64 k = core::Numbers::kurus(row_.value(QStringLiteral("BAKIYE")).toDouble());
        balanceWord_ = k < 0 ? QStringLiteral("BORCUMUZ VAR") : k > 0 ? QStringLiteral("ALACAGIMIZ VAR")
                                                                   : QStringLiteral("HESAP NÖTR");
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), {}, ui::Icon::Error);
        read = false;
    }
    Q_EMIT changed();
    return read;
}

// Must be called inside the function given to run(), so that the cash row belongs to the same unit
// as the account and cash-book changes. The move carries the start of today as its date, while the
// account movements get the current time from their callers.
void CustomerAccountDesk::detail(const QString& manner, const QString& kind, double amount)
{
    fb::Connection& c = moves_->connection();
    books::CashMove m;
    m.date = core::Clock::today().startOfDay();
    m.amount = amount;
    m.manner = manner;
    m.kind = kind;
    m.cashier = user_.userName;
    m.customer = customer_;
    m.customerName = fb::scalar(c, QStringLiteral("select MUS_ADI from CARILER where MUSNO = :no"),
                                {{QStringLiteral("no"), customer_}})
                         .toString();
    books::CashBook(c).appendMove(m);
    // The hook runs while the unit is still open, between the cash row and the account booking.
    if (afterDetail_)
        afterDetail_();
}

// Returns whether the unit went through, not whether the view could be refreshed: a failed
// reload() shows its own message and the result is still true. After a database error nothing is
// read again and no focus moves. Only fb::Error is caught; other exceptions pass to the caller.
bool CustomerAccountDesk::run(const std::function<void()>& book)
{
    try {
        moves_->connection().work(book);
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), {}, ui::Icon::Error);
        return false;
    }
    reload();
    Q_EMIT focusRequested(Focus::Close);
    return true;
}

void CustomerAccountDesk::collect()
{
    if (customer_ == 0)
        return;
    const core::Numbers& n = core::Numbers::instance();
    const double cash = n.read(prompter_.input(QStringLiteral("Nakit tahsil edilen "), QStringLiteral("Nakit miktar ")));
    const double card =
        n.read(prompter_.input(QStringLiteral("kredi kartı "), QStringLiteral("kredi kartı ile tahil edilen ")));
    // Refused before the unit begins, so nothing has to be undone, and focus returns to the
    // collect command for another try.
    if (cash + card == 0) {
        prompter_.message(QStringLiteral("Gecerli bir deger\rgirmediniz islem iptal edilecek"));
        Q_EMIT focusRequested(Focus::Collect);
        return;
    }
    fb::Connection& c = moves_->connection();
    // Declared outside the function because the slip below needs the movement's number after the
    // unit has ended.
    qint64 move = 0;
    const bool done = run([&] {
        // With 30 in cash and 20 by card the cash detail gets the sum, 50, while the account
        // movement and the cash book get 30 and 20 separately.
        detail(QStringLiteral("Giris"), QStringLiteral("Müsteriden  Tahsilat"), cash + card);
        move = books::Accounts(c).customerCollection(customer_, cash, card, user_.userName, core::Clock::now()).move;
        books::CashBook(c).takeIn(cash, card);
    });
    if (!done)
        return;
    if (prompter_.question(QStringLiteral("tahsilat fişi yazdırılsınmı"), QStringLiteral("tahsilat fişi yazdır"))) {
        // The collection is already stored here. An error while reading the slip's rows is shown
        // and costs only the slip.
        try {
            prints_->collectionSlip(readRow(c, QStringLiteral("select first 1 * from TBL_TABLO1 order by KODU")),
                                    readRow(c, QStringLiteral("select * from CARIDETAY where CARIID = :id"), move),
                                    readRow(c, QStringLiteral("select * from CARILER where MUSNO = :id"), customer_));
        } catch (const fb::Error& e) {
            prompter_.message(e.message(), {}, ui::Icon::Error);
        }
    }
}

void CustomerAccountDesk::lend()
{
    if (customer_ == 0)
        return;
    const double amount = core::Numbers::instance().read(
        prompter_.input(QStringLiteral("Verilen Miktar"), QStringLiteral("Ödenen Miktar")));
    fb::Connection& c = moves_->connection();
    run([&] {
        detail(QStringLiteral("Cıkıs"), QStringLiteral("Borc verilen "), amount);
        books::Accounts(c).customerLoan(customer_, amount, core::Clock::now());
        books::CashBook(c).payOut(amount);
    });
}

// Asks for no amount: the figure comes from lockCustomer() inside the unit. It must be fetched
// before detail(), because the cash detail, the settlement and the cash book all have to carry
// that same figure. The whole of it is booked as cash, with 0 for the card.
void CustomerAccountDesk::settle()
{
    if (customer_ == 0)
        return;
    fb::Connection& c = moves_->connection();
    run([&] {
        books::Accounts accounts(c);
        const double settled = accounts.lockCustomer(customer_);
        detail(QStringLiteral("Giris"), QStringLiteral("Hesap Kapama"), settled);
        accounts.customerSettlement(customer_, settled, user_.userName, core::Clock::now());
        books::CashBook(c).takeIn(settled, 0);
    });
}

// Booked like a collection in cash only, but through dealerCollection() and with a cash kind of
// its own.
void CustomerAccountDesk::collectFromDealer()
{
    if (customer_ == 0)
        return;
    const double amount = core::Numbers::instance().read(
        prompter_.input(QStringLiteral("Cariden tahsil edilen "), QStringLiteral("Nakit miktar ")));
    fb::Connection& c = moves_->connection();
    run([&] {
        detail(QStringLiteral("Giris"), kDealerCollection, amount);
        books::Accounts(c).dealerCollection(customer_, amount, core::Clock::now());
        books::CashBook(c).takeIn(amount, 0);
    });
}

void CustomerAccountDesk::expense()
{
    if (customer_ == 0)
        return;
    const double amount = core::Numbers::instance().read(
        prompter_.input(QStringLiteral("Masraf Tutarı"), QStringLiteral("Harcanan Miktar")));
    // The reason goes to dealerExpense() only; the cash detail carries the fixed kind instead. It
    // is asked here, before run(), so no transaction waits on the user.
    const QString reason = prompter_.input(QStringLiteral("Masraf Sebebi"), QStringLiteral("Nereye Ödendi"));
    fb::Connection& c = moves_->connection();
    run([&] {
        detail(QStringLiteral("Cıkıs"), kExpense, amount);
        books::Accounts(c).dealerExpense(customer_, amount, reason, core::Clock::now());
        books::CashBook(c).payOut(amount);
    });
}

// Calls work() directly instead of run(), so it writes no cash detail and sends no focus request.
// A true result means the typed value is stored or was already the one shown.
bool CustomerAccountDesk::setDealerBalance(const QString& text)
{
    if (customer_ == 0)
        return false;
    bool ok = true;
    const double typed = text.trimmed().isEmpty() ? 0 : core::Numbers::instance().read(text, &ok);
    if (!ok) {
        prompter_.message(QStringLiteral("Çari Bakiye için geçerli bir sayı girmediniz"), {}, ui::Icon::Warning);
        Q_EMIT changed(); // the balance as stored shows again
        return false;
    }
    // What is booked is the change, not the new balance: with 100 shown and 130 typed it is +30,
    // with an empty field -100. The shown value comes from row_, so it is as old as the last
    // reload().
    const double shown = row_.value(QStringLiteral("CARIBAK")).toDouble();
    if (core::Numbers::sameMoney(typed, shown)) {
        reload();
        return true;
    }
    fb::Connection& c = moves_->connection();
    try {
        c.work([&] { books::Accounts(c).changeDealerBalance(customer_, typed - shown); });
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), {}, ui::Icon::Error);
        // The balance as stored shows again: read anew, or as read last when
        // the database is out of reach (reading would only say so twice).
        if (e.isConnectionLost())
            Q_EMIT changed();
        else
            reload();
        return false;
    }
    reload();
    return true;
}

// Pending changes must be written before reload(), and a failed write ends the command so that no
// statement is offered over unsaved rows.
void CustomerAccountDesk::prepareReport()
{
    if (customer_ == 0)
        return;
    // The value is kept between calls and capped: 95 becomes 100, and a further call stays at 100.
    // It advances before the work, so a failed attempt counts too.
    progress_ = std::min(kProgressEnd, progress_ + kProgressStep);
    Q_EMIT progressChanged(progress_);
    try {
        if (moves_->isOpen() && moves_->hasPendingUpdates())
            moves_->applyUpdates();
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), {}, ui::Icon::Error);
        return;
    }
    // A statement of rows that could not be read again is not offered.
    if (reload())
        prints_->statement(customer_);
}

// Unlike prepareReport() this neither writes nor reads anything first.
void CustomerAccountDesk::print()
{
    if (customer_ != 0)
        prints_->statement(customer_);
}

} // namespace accounts
