/*
 * Opens a whole table as a dataset and lends it to the viewer for as long as show() runs.
 * showList() picks the connection first, then runs the query, and lets go of a connection of its
 * own last.
 */
#include "cash/ReportMenuDesk.h"

#include "core/Dataset.h"
#include "core/Settings.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "ui/Prompter.h"

#include <memory>

namespace cash {

using reports::ListReport;

namespace {

struct Query {
    QString table;
    QString sql;
};

Query queryOf(ListReport report)
{
    switch (report) {
    case ListReport::Customers:
        return {QStringLiteral("CARILER"), QStringLiteral("select * from CARILER")};
    case ListReport::DayByDay:
        return {QStringLiteral("GUNGUNSATIS"), QStringLiteral("select * from GUNGUNSATIS")};
    case ListReport::Stock:
        return {QStringLiteral("STOK"), QStringLiteral("select * from STOK")};
    case ListReport::Suppliers:
        return {QStringLiteral("FIRMA"), QStringLiteral("select * from FIRMA")};
    }
    return {};
}

} // namespace

ReportMenuDesk::ReportMenuDesk(const session::Context& context, QObject* parent)
    : QObject(parent)
    , sales_(context.sales)
    , settings_(context.settings)
    , prompter_(context.prompter)
{
}

ReportMenuDesk::~ReportMenuDesk() = default;

void ReportMenuDesk::showList(ListReport report)
{
    const Query query = queryOf(report);
    // Declared outside the try block so that it outlives rows: the dataset is gone, even after an
    // exception, before the connection is detached.
    std::unique_ptr<fb::Connection> own;
    try {
        fb::Connection* connection = &sales_;
        if (!sales_.isAttached()) {
            own = std::make_unique<fb::Connection>();
            own->attach(settings_.connectParams(dataPath_));
            connection = own.get();
        }
        core::Dataset rows(*connection, core::Dataset::forTable(query.table, query.sql));
        rows.open();
        if (viewer_)
            viewer_->show(report, rows);
        rows.close();
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), QString(), ui::Icon::Error);
    }
    // own is null when the sales connection was used, so that one is never detached here. It can
    // also be set but unattached, when attach() failed.
    if (own && own->isAttached()) {
        try {
            own->detach();
        } catch (const fb::Error& e) {
            qWarning("Letting go of the report database: %s", qPrintable(e.message()));
        }
    }
}

} // namespace cash
