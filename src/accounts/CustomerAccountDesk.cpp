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

namespace accounts {

CustomerAccountDesk::CustomerAccountDesk(const session::Context& context, QObject* parent)
    : QObject(parent),
      user_(context.user),
      prompter_(context.prompter),
      moves_(std::make_unique<core::Dataset>(
          context.sales, core::Dataset::forTable(QStringLiteral("CARIDETAY"),
                                                 QStringLiteral("select*from CARIDETAY  where MUSNO=:no  ORDER BY cariid"))))
{
}

CustomerAccountDesk::~CustomerAccountDesk() = default;

void CustomerAccountDesk::open(qint64 customer)
{
    customer_ = customer;
    reload();
}

void CustomerAccountDesk::reload()
{
    fb::Connection& c = moves_->connection();
    try {
        moves_->setParam(QStringLiteral("no"), customer_);
        if (moves_->isOpen())
            moves_->reread();
        else
            moves_->open();
        moves_->last();
        row_ = readRow(c, QStringLiteral("select MUSNO, MUS_ADI, MUS_TEL, BAKIYE, TUTAR, KALAN, ODENEN, TARIH "
                                         "from CARILER where MUSNO = :id"),
                       customer_);
        const qint64 k = core::Numbers::kurus(row_.value(QStringLiteral("BAKIYE")).toDouble());
        balanceWord_ = k < 0 ? QStringLiteral("BORCUMUZ VAR") : k > 0 ? QStringLiteral("ALACAGIMIZ VAR")
                                                                   : QStringLiteral("HESAP NÖTR");
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), {}, ui::Icon::Error);
    }
    Q_EMIT changed();
}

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
    if (afterDetail_)
        afterDetail_();
}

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
    if (cash + card == 0) {
        prompter_.message(QStringLiteral("Gecerli bir deger\rgirmediniz islem iptal edilecek"));
        Q_EMIT focusRequested(Focus::Collect);
        return;
    }
    fb::Connection& c = moves_->connection();
    qint64 move = 0;
    const bool done = run([&] {
        detail(QStringLiteral("Giris"), QStringLiteral("Müsteriden  Tahsilat"), cash + card);
        move = books::Accounts(c).customerCollection(customer_, cash, card, user_.userName, core::Clock::now()).move;
        books::CashBook(c).takeIn(cash, card);
    });
    if (!done)
        return;
    if (prompter_.question(QStringLiteral("tahsilat fişi yazdırılsınmı"), QStringLiteral("tahsilat fişi yazdır"))) {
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

void CustomerAccountDesk::print()
{
    if (customer_ != 0)
        prints_->statement(customer_);
}

} // namespace accounts
