/*
 * Keeps one dataset of customer rows on the sales connection and works out the sum of their
 * balances on request. start() opens the dataset the first time and reads it again later, while
 * total() puts its own query to the same connection, so it needs no open list. Database errors end
 * at the prompter.
 */
#include "accounts/CustomerListDesk.h"

#include "core/Dataset.h"
#include "core/Numbers.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"
#include "ui/Prompter.h"

namespace accounts {

CustomerListDesk::CustomerListDesk(const session::Context& context, QObject* parent)
    : QObject(parent),
      prompter_(context.prompter),
      customers_(std::make_unique<core::Dataset>(
          context.sales, core::Dataset::forTable(QStringLiteral("CARILER"),
                                                 QStringLiteral("select MUSNO, MUS_ADI, MUS_TEL, MUS_CEP, BAKIYE, LIMIT "
                                                                "from CARILER order by MUS_ADI"))))
{
}

CustomerListDesk::~CustomerListDesk() = default;

void CustomerListDesk::start()
{
    try {
        if (customers_->isOpen())
            customers_->reread();
        else
            customers_->open();
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), {}, ui::Icon::Error);
    }
}

void CustomerListDesk::total()
{
    try {
        // The database adds up the whole table. On an error the previous total stays and changed()
        // is not emitted.
        const fb::Value sum = fb::scalar(customers_->connection(),
                                         QStringLiteral("select sum(coalesce(BAKIYE, 0)) from CARILER"));
        total_ = core::Numbers::instance().money(sum.toDouble());
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), {}, ui::Icon::Error);
        return;
    }
    Q_EMIT changed();
}

} // namespace accounts
