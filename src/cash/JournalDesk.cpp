#include "cash/JournalDesk.h"

#include "core/Clock.h"
#include "core/Dataset.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"
#include "session/Passwords.h"
#include "ui/Prompter.h"

#include <utility>

namespace cash {

const QString kPeriodWhere = QStringLiteral("TARIH >= :bas and TARIH < :son");

QString Period::keyOrder(const QString& key) const
{
    return isShort() ? QStringLiteral(" order by %1 + 0").arg(key) : QStringLiteral(" order by %1").arg(key);
}

QString Period::groupPlan(const QString& table, const QString& dateIndex) const
{
    return isShort() ? QStringLiteral(" plan sort (%1 index (%2))").arg(table, dateIndex) : QString();
}

void Period::bind(fb::Statement& st) const
{
    st.bind(QStringLiteral("bas"), first).bind(QStringLiteral("son"), last.addDays(1));
}

JournalDesk::JournalDesk(fb::Connection& connection, ui::Prompter& prompter, QObject* parent)
    : QObject(parent), conn_(connection), prompter_(prompter)
{
    resetDates();
}

JournalDesk::~JournalDesk() = default;

void JournalDesk::setStartDate(const QDate& d)
{
    if (d == start_)
        return;
    start_ = d;
    Q_EMIT datesChanged();
}

void JournalDesk::setEndDate(const QDate& d)
{
    if (d == end_)
        return;
    end_ = d;
    Q_EMIT datesChanged();
}

void JournalDesk::resetDates()
{
    end_ = core::Clock::today();
    start_ = end_.addDays(-7);
    Q_EMIT datesChanged();
}

bool JournalDesk::hasRows() const
{
    return list_ && list_->isOpen() && !list_->isEmpty();
}

void JournalDesk::release()
{
    if (!list_)
        return;
    // Freed once the window has let go of it (its grid may still ask it).
    const std::unique_ptr<core::Dataset> old = std::move(list_);
    Q_EMIT listChanged();
}

namespace {

std::unique_ptr<core::Dataset> opened(fb::Connection& conn, const QString& table, const QString& select,
                                      const QString& key, const Period& period,
                                      const std::function<void(core::Dataset&)>& bindMore)
{
    core::Dataset::Options o;
    o.table = table;
    o.select = select;
    o.key = key;
    auto ds = std::make_unique<core::Dataset>(conn, o);
    ds->setParam(QStringLiteral("bas"), period.first);
    ds->setParam(QStringLiteral("son"), period.last.addDays(1));
    if (bindMore)
        bindMore(*ds);
    ds->open();
    return ds;
}

} // namespace

bool JournalDesk::beyondLastRowReach(const QString& table, const QString& filter, const Period& period,
                                     const std::function<void(core::Dataset&)>& bindMore) const
{
    const QString probe = QStringLiteral("select count(*) as N from (select first %1 1 as X from %2 where %3 "
                                         "order by TARIH)")
                              .arg(kLastRowReach + 1)
                              .arg(table, filter);
    return opened(conn_, table, probe, {}, period, bindMore)->value(QStringLiteral("N")).toInt() > kLastRowReach;
}

void JournalDesk::list(const QString& table, const QString& select, const Period& period, bool atLast,
                       const std::function<void(core::Dataset&)>& bindMore, const QString& key,
                       const QString& filter, std::optional<qint64> rows)
{
    auto ds = opened(conn_, table, select.arg(filter), key, period, bindMore);
    if (atLast && (rows ? *rows <= kLastRowReach : !beyondLastRowReach(table, filter, period, bindMore))) {
        ds->fetchMore(kLastRowReach);
        if (ds->allFetched())
            ds->last();
    }
    // The previous list is freed once the window shows the new one: until
    // then its grid may still ask it for rows.
    const std::unique_ptr<core::Dataset> old = std::exchange(list_, std::move(ds));
    Q_EMIT listChanged();
}

bool JournalDesk::deleteAll(const std::function<int()>& remover)
{
    int removed = 0;
    const bool ran = guarded([&] {
        if (!session::SupervisorPassword::read(conn_).ask(prompter_, conn_))
            return;
        if (!hasRows())
            return;
        conn_.work([&] { removed = remover(); });
        list_->emptied();
        Q_EMIT listChanged();
    });
    return ran && removed > 0;
}

bool JournalDesk::guarded(const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), QString(), ui::Icon::Error);
        return false;
    }
}

} // namespace cash
