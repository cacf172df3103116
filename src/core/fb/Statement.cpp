// fb::Statement's life: prepared (again after a re-attach), executed in the
// transaction the connection chooses (a row another transaction holds fails
// it, and the connection plays its unit again), opened and fetched, suspended when its transaction ends and opened
// again at its row, released; its columns and values as the caller reads
// them. The named parameters are in Params.cpp, the messages' values and the
// columns' description in ValueCodec.cpp.
#include "core/fb/Statement.h"
#include "core/fb/Connection.h"
#include "core/fb/StatementImpl.h"

using namespace Firebird;

namespace fb {

Statement::Impl::~Impl()
{
    releaseAll();
}

void Statement::Impl::releaseAll()
{
    closeCursor();
    releaseStatement();
}

void Statement::Impl::releaseStatement()
{
    if (sendMeta)
        sendMeta->release();
    if (inMeta)
        inMeta->release();
    if (outMeta)
        outMeta->release();
    sendMeta = inMeta = outMeta = nullptr;
    sendSignature.clear();
    if (stmt) {
        detail::Status st;
        const bool current = generation == conn.generation() && conn.att_ != nullptr;
        if (current)
            stmt->free(&st);
        if (st.failed() || !current)
            stmt->release();
        stmt = nullptr;
    }
}

// Lets the cursor handle go (closing it while its attachment is current).
void Statement::Impl::dropHandle(bool alive)
{
    if (cursor) {
        detail::Status st;
        if (alive && generation == conn.generation())
            cursor->close(&st);
        if (st.failed() || !alive || generation != conn.generation())
            cursor->release();
        cursor = nullptr;
    }
}

void Statement::Impl::closeCursor()
{
    if (cursor)
        conn.removeCursor(this);
    dropHandle(true);
    suspended = false;
    hasRow = false;
}

// detail::Cursor: the connection ends the cursor's transaction (or lost it).
void Statement::Impl::suspend(bool alive) noexcept
{
    dropHandle(alive);
    suspended = true;
}

bool Statement::Impl::inUnit() const noexcept { return cursorInUnit; }

// Throws the failure of the last call, after the connection has seen it.
void Statement::Impl::raise(detail::Status& st, const char* what) const
{
    const Error e = st.error(what);
    st.clear();
    throw conn.failed(e);
}

void Statement::Impl::prepare()
{
    // Attaches again first when the attachment was lost.
    conn.attachment();
    if (stmt && generation == conn.generation())
        return;
    if (stmt) {
        dropHandle(false);
        releaseStatement();
    }
    detail::Status st;
    const QByteArray text = translated.toUtf8();
    IAttachment* att = conn.attachment();
    ITransaction* tra = conn.transactionFor(false);
    stmt = att->prepare(&st, tra, text.size(), text.constData(), 1, IStatement::PREPARE_PREFETCH_METADATA);
    if (st.failed()) {
        stmt = nullptr;
        Error e = conn.failed(st.error("prepare"));
        throw Error(e.isConnectionLost() ? e.message() : e.message() + QStringLiteral("\n") + sql, e.kind(),
                    e.codes());
    }
    generation = conn.generation();
    stmtType = stmt->getType(&st);
    inMeta = stmt->getInputMetadata(&st);
    if (st.failed())
        raise(st, "input metadata");
    if (inMeta->getCount(&st) != unsigned(names.size()))
        throw Error(QStringLiteral("Parameter count does not match: %1").arg(sql), Error::Kind::Usage);
    outMeta = stmt->getOutputMetadata(&st);
    if (st.failed())
        raise(st, "output metadata");
    describeOutput();
}

// Opens the cursor with the given values in the transaction the
// connection chooses for a read now.
void Statement::Impl::openCursor(const std::vector<Value>& values)
{
    buildInput(values);
    ITransaction* tra = conn.transactionFor(false);
    detail::Status st;
    cursor = stmt->openCursor(&st, tra, sendMeta, inBuf.data(), outMeta, 0);
    if (st.failed()) {
        cursor = nullptr;
        raise(st, "open cursor");
    }
    cursorInUnit = conn.inUnit();
    suspended = false;
    conn.addCursor(this);
}

// A suspended cursor opens again and passes the rows it had fetched.
void Statement::Impl::resume()
{
    prepare();
    openCursor(openedWith);
    detail::Status st;
    for (qint64 i = 0; i < fetched; ++i) {
        const int r = cursor->fetchNext(&st, outBuf.data());
        if (st.failed())
            raise(st, "fetch");
        if (r != IStatus::RESULT_OK) {
            closeCursor();
            return;
        }
    }
}

bool Statement::Impl::selects() const
{
    return stmtType == isc_info_sql_stmt_select || stmtType == isc_info_sql_stmt_select_for_upd;
}

Statement::Statement(Connection& connection, const QString& sql)
    : d(std::make_unique<Impl>(connection, sql))
{
    d->translated = detail::translate(sql, &d->names);
    d->locks = detail::locksRows(sql);
    for (const QString& n : d->names)
        if (!d->distinct.contains(n))
            d->distinct << n;
    d->bound.assign(size_t(d->names.size()), Value());
    d->prepare();
}

// Defined here because unique_ptr needs the complete Impl to destroy it.
Statement::~Statement() = default;
// Hands over the Impl without moving it, so an open cursor stays registered under the same
// address. The source is left without an Impl and can only be destroyed.
Statement::Statement(Statement&&) noexcept = default;

const QString& Statement::sql() const
{
    return d->sql;
}

QString Statement::plan() const
{
    d->prepare();
    detail::Status st;
    const char* text = d->stmt->getPlan(&st, false);
    if (st.failed())
        d->raise(st, "plan");
    return QString::fromUtf8(text ? text : "").trimmed();
}

int Statement::execute()
{
    if (!d->conn.inUnit()) {
        // Outside a unit of work a statement that writes is a unit of its own
        // (played again, as any unit, when it meets a row another till holds).
        int n = 0;
        d->conn.work([&] { n = execute(); });
        return n;
    }
    d->prepare();
    if (d->selects())
        throw Error(QStringLiteral("A select is read with open(): %1").arg(d->sql), Error::Kind::Usage);
    d->closeCursor();
    d->buildInput(d->bound);
    const bool output = !d->outFields.empty();
    detail::Status st;
    ITransaction* tra = d->conn.transactionFor(true);
    d->stmt->execute(&st, tra, d->sendMeta, d->inBuf.data(), output ? d->outMeta : nullptr,
                     output ? d->outBuf.data() : nullptr);
    if (st.failed()) {
        // A row another transaction holds ends the statement (the engine
        // waited for it first): the unit is undone and played again whole
        // (Connection::work), never this statement alone inside a unit that
        // keeps the rows it already holds.
        const Error e = d->conn.failed(st.error("execute"));
        st.clear();
        throw e;
    }
    d->hasRow = output;
    const ISC_UINT64 n = d->stmt->getAffectedRecords(&st);
    st.clear();
    return int(n);
}

void Statement::open()
{
    // Comes first because the lock check below needs stmtType, which prepare() sets.
    d->prepare();
    d->closeCursor();
    if (!d->conn.inUnit() && (d->stmtType == isc_info_sql_stmt_select_for_upd || d->locks))
        throw Error(QStringLiteral("A select with lock is read inside a unit of work: %1").arg(d->sql),
                    Error::Kind::Usage);
    // Kept together with the row count for resume() and for the retries in next(). No row is read
    // yet; the first next() fetches it.
    d->openedWith = d->bound;
    d->fetched = 0;
    d->openCursor(d->openedWith);
}

bool Statement::next()
{
    if (d->suspended)
        d->resume();
    if (!d->cursor)
        return false;
    detail::Status st;
    int r = d->cursor->fetchNext(&st, d->outBuf.data());
    if (st.failed()) {
        // A select with lock meets a held row at its fetch: as a write
        // above, the unit is played again.
        const Error e = d->conn.failed(st.error("fetch"));
        st.clear();
        throw e;
    }
    d->hasRow = (r == IStatus::RESULT_OK);
    if (d->hasRow)
        ++d->fetched;
    else
        d->closeCursor();
    return d->hasRow;
}

void Statement::close()
{
    d->closeCursor();
}

bool Statement::isOpen() const
{
    // A suspended cursor counts as open, because next() can still continue it.
    return d->cursor != nullptr || d->suspended;
}

bool Statement::isSelect() const
{
    return d->selects();
}

int Statement::columnCount() const
{
    return int(d->columns.size());
}

const ColumnInfo& Statement::column(int i) const
{
    // An index out of range throws std::out_of_range, while value() with such an index returns
    // Null.
    return d->columns.at(size_t(i));
}

int Statement::columnIndex(const QString& name) const
{
    return d->columnIndex.value(name.toUpper(), -1);
}

Value Statement::value(int i) const
{
    return d->read(i);
}

// A misspelt column name throws, so it cannot pass for a null in the data.
Value Statement::value(const QString& name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("Unknown column %1 in %2").arg(name, d->sql), Error::Kind::Usage);
    return d->read(i);
}

int exec(Connection& connection, const QString& sql, std::initializer_list<std::pair<QString, Value>> bindings)
{
    // Prepares anew on each call and frees the statement at the end; for SQL run again and again
    // Connection::statement() keeps it prepared.
    Statement st(connection, sql);
    for (const auto& [name, value] : bindings)
        st.bind(name, value);
    return st.execute();
}

Value scalar(Connection& connection, const QString& sql, std::initializer_list<std::pair<QString, Value>> bindings)
{
    Statement st(connection, sql);
    for (const auto& [name, value] : bindings)
        st.bind(name, value);
    st.open();
    // No row and a null in the first column give the same Null result.
    if (!st.next())
        return {};
    // Read before close(), which clears hasRow and would turn the result into Null.
    Value v = st.value(0);
    st.close();
    return v;
}

} // namespace fb
