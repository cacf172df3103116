#include "cash/JournalDesk.h"

#include "core/Clock.h"
#include "core/Dataset.h"
#include "core/SelectCursor.h"
#include "core/Settings.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"
#include "session/Passwords.h"
#include "ui/Export.h"
#include "ui/ExportWorkbook.h"
#include "ui/Progress.h"
#include "ui/Prompter.h"

#include <QFile>
#include <optional>
#include <utility>

namespace cash {

// The end is exclusive, so bind() and opened() both pass the day after the last one.
const QString kPeriodWhere = QStringLiteral("TARIH >= :bas and TARIH < :son");

QString Period::text() const
{
    const QString format = QStringLiteral("dd.MM.yyyy");
    return first == last ? last.toString(format)
                         : QStringLiteral("%1 - %2").arg(first.toString(format), last.toString(format));
}

// From 1 January to 3 March of a common year is 61 days apart, so short and sorted; to 4 March it
// is 62 and the index is walked. The key goes into the SQL as text and must be a column name.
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
    // For the single day 5 March this binds 5 March and 6 March, which takes in a row written at
    // 23:59.
    st.bind(QStringLiteral("bas"), first).bind(QStringLiteral("son"), last.addDays(1));
}

namespace {

const QString kReading = QStringLiteral("Liste okunuyor");
const QString kWriting = QStringLiteral("Excel dosyası yazılıyor");

} // namespace

JournalDesk::JournalDesk(fb::Connection& connection, ui::Prompter& prompter, QObject* parent)
    : QObject(parent), conn_(connection), prompter_(prompter),
      exports_(std::make_unique<ui::Exports>(QString(), prompter)), quiet_(std::make_unique<ui::QuietProgress>())
{
    resetDates();
}

// Defined here because the header only declares core::Dataset, and destroying the unique_ptr needs
// the full type.
JournalDesk::~JournalDesk() = default;

ui::Progress& JournalDesk::progress() const
{
    return progress_ ? *progress_ : *quiet_;
}

void JournalDesk::setExportFolder(const QString& folder)
{
    exports_->setFolder(folder);
}

void JournalDesk::setSpreadsheetProgram(ui::SpreadsheetProgram& program)
{
    exports_->setProgram(program);
}

QString JournalDesk::exportFolder() const
{
    return exports_->folder();
}

QString JournalDesk::exportFolderOf(const session::Context& context)
{
    return context.settings.homeFile(QStringLiteral("export"));
}

// Setting the same date again emits nothing, which stops a picker and the desk from answering each
// other endlessly.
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

// On 15 March this gives 8 to 15 March. Unlike the setters it emits even when nothing changed.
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

// The period's parameters and the others, on a dataset or a cursor.
template <typename Reader>
void bindAll(Reader& reader, const Period& period, const JournalDesk::Params& more)
{
    reader.setParam(QStringLiteral("bas"), period.first);
    reader.setParam(QStringLiteral("son"), period.last.addDays(1));
    for (const auto& [name, value] : more)
        reader.setParam(name, value);
}

std::unique_ptr<core::Dataset> opened(fb::Connection& conn, const QString& table, const QString& select,
                                      const QString& key, const Period& period, const JournalDesk::Params& more)
{
    core::Dataset::Options o;
    o.table = table;
    o.select = select;
    o.key = key;
    auto ds = std::make_unique<core::Dataset>(conn, o);
    bindAll(*ds, period, more);
    ds->open();
    return ds;
}

} // namespace

bool JournalDesk::beyondLastRowReach(const QString& table, const QString& filter, const Period& period,
                                     const Params& more) const
{
    const QString probe = QStringLiteral("select count(*) as N from (select first %1 1 as X from %2 where %3 "
                                         "order by TARIH)")
                              .arg(kLastRowReach + 1)
                              .arg(table, filter);
    return opened(conn_, table, probe, {}, period, more)->value(QStringLiteral("N")).toInt() > kLastRowReach;
}

bool JournalDesk::list(const QString& table, const QString& select, const Period& period, bool atLast,
                       const Params& more, const QString& key, const QString& filter, std::optional<qint64> rows)
{
    // A short period reads in a moment; a long one says so, and may be
    // stopped. Inside an action of the desk's own (the day end lists the
    // cash book again) it is a part of that action.
    std::optional<ui::ProgressRun> run;
    if (!period.isShort() && !progress().running()) {
        run.emplace(progress(), kReading, 0, ui::Cancel::Allowed);
        if (!run->started())
            return false;
    }
    const QString sql = select.arg(filter);
    auto ds = opened(conn_, table, sql, key, period, more);
    if (atLast && (!run || run->step(0))
        && (rows ? *rows <= kLastRowReach : !beyondLastRowReach(table, filter, period, more))) {
        if (run) {
            // Read in pages, each a step: "İptal" leaves the list at its first row.
            run->phase(kReading, kLastRowReach);
            while (ds->rowCount() < kLastRowReach && ds->fetchMore(1000) && run->step(ds->rowCount())) {
            }
        } else {
            ds->fetchMore(kLastRowReach);
        }
        if (ds->allFetched())
            ds->last();
    }
    listed_ = {sql, table, filter, period, more};
    // The previous list is freed once the window shows the new one: until
    // then its grid may still ask it for rows.
    const std::unique_ptr<core::Dataset> old = std::exchange(list_, std::move(ds));
    Q_EMIT listChanged();
    return true;
}

int JournalDesk::countListed(const Listed& listed) const
{
    core::SelectCursor cursor(conn_);
    bindAll(cursor, listed.period, listed.more);
    try {
        return cursor.countAll(listed.select);
    } catch (const fb::Error& e) {
        if (e.isConnectionLost())
            throw;
        // A select the engine does not take as a derived table (one naming
        // RDB$DB_KEY): its rows are the table's that pass the filter.
        return cursor.countAll(QStringLiteral("select 1 as X from %1 where %2").arg(listed.table, listed.filter));
    }
}

QString JournalDesk::exportList(const QList<ui::GridColumn>& columns, const QString& stem, const QString& title)
{
    if (!list_) {
        prompter_.message(QStringLiteral("Aktarılacak liste yok: önce listeyi alın."));
        return {};
    }
    ui::ProgressRun run(progress(), kReading, 0, ui::Cancel::Allowed);
    if (!run.started())
        return {};
    const Listed listed = listed_;
    QString path;
    std::optional<ui::ExportWorkbook> book;
    QString failure;
    const bool read = guarded([&] {
        // The shown list's rows read again, one at a time: a year of a
        // journal is never held in memory whole.
        const int rows = countListed(listed);
        core::SelectCursor cursor(conn_);
        bindAll(cursor, listed.period, listed.more);
        if (!run.step(0) || !exports_->fits(rows))
            return;
        path = exports_->newFile(stem);
        if (path.isEmpty())
            return;
        cursor.open(listed.select);
        const ui::GridExport grid(columns, cursor.columns());
        book.emplace(path, listed.period.text());
        book->setTitle(QStringLiteral("%1 %2").arg(title, listed.period.text()));
        book->header(1, grid.captions());
        run.phase(kWriting, rows);
        std::vector<fb::Value> values;
        for (int n = 0; cursor.read(values);) {
            grid.write(*book, n + 2, values);
            if (!run.step(++n))
                return;
        }
        failure = book->close();
    });
    if (path.isEmpty())
        return {};
    if (!read || run.stopped()) {
        // Failed or stopped half way: no half list is left.
        if (book)
            book->close();
        QFile::remove(path);
        return {};
    }
    return exports_->handOn(path, failure) ? path : QString();
}

// A refused password or an empty list returns early without an error, so guarded() still gives
// true; the count of removed rows tells whether something was deleted.
bool JournalDesk::deleteAll(const std::function<int()>& remover)
{
    int removed = 0;
    const bool ran = guarded([&] {
        if (!session::SupervisorPassword::read(conn_).ask(prompter_, conn_))
            return;
        if (!hasRows())
            return;
        conn_.work([&] { removed = remover(); });
        // Reached only after the deletion went through, since an error in work() leaves the lambda
        // and keeps the list as it was.
        list_->emptied();
        Q_EMIT listChanged();
    });
    return ran && removed > 0;
}

// True means that no database error came up, not that the command did something. Exceptions of
// other types pass through to the caller.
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
