/*
 * Turns SQL with named parameters into prepared engine statements, sends bound values to them and
 * decodes their rows into Values. Construction rewrites the parameters and prepares; after that
 * open() and next() read a select, while execute() runs other statements. The connection chooses
 * the transaction for each call, and prepare() compares attachment generations so that a statement
 * is prepared again after a re-attach. An open cursor is registered with the connection, which can
 * suspend it; next() then opens it again with the values kept by open() and skips the rows already
 * read. The current row lives in one output buffer, which value() decodes on demand.
 */
#include "core/fb/Statement.h"
#include "core/fb/Client.h"
#include "core/fb/Connection.h"

#include <QElapsedTimer>
#include <QHash>
#include <QThread>
#include <QRegularExpression>
#include <cstring>

using namespace Firebird;

namespace fb {

namespace {

// Replaces each ":name" outside strings and comments by '?' and returns the
// names in order of appearance (upper case).
QString translate(const QString& sql, QStringList* names)
{
    // "where A = :id or B = :Id" becomes "where A = ? or B = ?" with the names ID, ID: a repeated
    // name gets one entry per '?', so that positions in the list match the engine's parameter
    // positions.
    QString out;
    out.reserve(sql.size());
    const int n = sql.size();
    auto isIdentStart = [](QChar c) { return c.isLetter() || c == u'_'; };
    auto isIdent = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            const int start = i;
            // A doubled quote inside a literal is an escaped quote, not its end: in 'it''s :x' the
            // scan goes on to the last quote, and :x stays text. An unclosed literal runs to the
            // end of the SQL.
            for (++i; i < n; ++i) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c)
                        ++i;
                    else
                        break;
                }
            }
            out += QStringView(sql).mid(start, i - start + 1);
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                out += sql[i++];
            if (i < n)
                out += sql[i];
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            const int stop = end < 0 ? n : end + 2;
            out += QStringView(sql).mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        // A colon counts only when a letter or '_' follows, so the "1:2" of an array slice is
        // copied unchanged.
        if (c == u':' && i + 1 < n && isIdentStart(sql[i + 1])) {
            int j = i + 1;
            while (j < n && isIdent(sql[j]))
                ++j;
            names->append(sql.mid(i + 1, j - i - 1).toUpper());
            out += u'?';
            // The loop's own ++i then lands on the first character after the name.
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

// True when the select locks the rows it reads ("with lock", "for update"),
// strings and comments aside: such a select belongs in a unit of work.
bool locksRows(const QString& sql)
{
    QString bare;
    const int n = sql.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            for (++i; i < n && sql[i] != c; ++i) {
            }
            bare += u' ';
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
            bare += u' ';
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            // Stops on the closing '/', which the loop's ++i then passes; an unclosed comment ends
            // the scan.
            i = end < 0 ? n : end + 1;
            bare += u' ';
        } else {
            bare += c;
        }
    }
    static const QRegularExpression lock(QStringLiteral("\\b(with\\s+lock|for\\s+update)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return lock.match(bare).hasMatch();
}

constexpr unsigned kOctets = 1; // CHARACTER SET OCTETS: bytes, not text

// Divisor that turns a column's byte length into characters: a UTF8 column described with 80 bytes
// is 20 characters wide. Character sets not listed count as one byte per character.
int bytesPerChar(unsigned charSet)
{
    switch (charSet) {
    case 3: return 3; // UNICODE_FSS
    case 4: return 4; // UTF8
    default: return 1;
    }
}

// Integer types with a scale are decimals, so NUMERIC(9,2), stored as a long with scale -2, is
// reported as Double. This choice must agree with the one Impl::read() makes for the same field.
Value::Type valueType(unsigned sqlType, int scale)
{
    switch (sqlType) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: return scale == 0 ? Value::Type::Integer : Value::Type::Double;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return Value::Type::Double;
    case SQL_TEXT:
    case SQL_VARYING:
    case SQL_BLOB: return Value::Type::Text;
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME: return Value::Type::DateTime;
    case SQL_BOOLEAN: return Value::Type::Integer;
    default: return Value::Type::Null;
    }
}

// Copies instead of casting the pointer, because a message buffer is plain bytes and reading it
// through a T* would break the aliasing and alignment rules of C++.
template <typename T> T load(const unsigned char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T> void store(unsigned char* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// The engine's scale is a power of ten: 1234 with scale -2 is divided by ten twice and gives
// 12.34; a positive scale multiplies.
double scaled(qint64 v, int scale)
{
    double d = double(v);
    for (int s = scale; s < 0; ++s)
        d /= 10.0;
    for (int s = scale; s > 0; --s)
        d *= 10.0;
    return d;
}

// Where one output column lies in the message buffer and how to decode it. Both offsets count
// bytes from the start of outBuf and are valid for the current outMeta only.
struct Field {
    unsigned type = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned charSet = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

// The retries of a statement that met a row held by another transaction (the
// engine waited for it, and the holder committed, or gave up): after()
// returns when the statement is to be tried again, and throws when the error
// is another one or the connection's lock wait is over.
class LockRetry {
public:
    // The clock starts with the object. execute() creates it before its first attempt, so the
    // engine's own waiting there counts; next() creates it after the first failed fetch.
    explicit LockRetry(const Connection& c) : waitMs_(c.lockWait()) { clock_.start(); }
    void after(const Error& e)
    {
        if (!e.isLockConflict())
            throw e;
        // With a lock wait of 0 this holds at once, so the first conflict is final. The codes of
        // the engine's error are kept in the new one.
        if (clock_.elapsed() >= waitMs_)
            throw Error(Connection::kBusy, Error::Kind::LockConflict, e.codes());
        QThread::msleep(2); // the engine did the waiting; a short breath against a deadlock's fast repeats
    }

private:
    QElapsedTimer clock_;
    qint64 waitMs_;
};

} // namespace

// The state behind a Statement. The connection holds a pointer to this object while a cursor is
// open, so it stays at one heap address even when the Statement is moved.
struct Statement::Impl final : detail::Cursor {
    Connection& conn;
    QString sql;
    QString translated;
    QStringList names;     // one per '?', in order
    QStringList distinct;  // each name once
    std::vector<Value> bound; // one per '?'
    // The attachment generation that stmt was prepared under; when it differs from the
    // connection's, the handles belong to an attachment that is gone.
    quint64 generation = 0;
    IStatement* stmt = nullptr;
    unsigned stmtType = 0;
    IMessageMetadata* inMeta = nullptr;   // as described by the engine
    IMessageMetadata* sendMeta = nullptr; // coerced to the bound values
    // Type and length per parameter for which sendMeta and inBuf were built; while they stay the
    // same both are reused.
    std::vector<std::pair<unsigned, unsigned>> sendSignature;
    std::vector<unsigned char> inBuf;
    IMessageMetadata* outMeta = nullptr;
    std::vector<Field> outFields;
    std::vector<ColumnInfo> columns;
    QHash<QString, int> columnIndex;
    std::vector<unsigned char> outBuf;
    IResultSet* cursor = nullptr;
    bool hasRow = false;
    // The open cursor as the connection knows it.
    bool cursorInUnit = false;
    bool suspended = false;       // its transaction ended (or the attachment went): open again at next()
    qint64 fetched = 0;           // rows fetched since open()
    // A copy, so that bind() or clearBindings() during reading does not change what a suspended
    // cursor opens with.
    std::vector<Value> openedWith; // the values bound at open()
    bool locks = false;           // a select that locks the rows it reads

    Impl(Connection& c, const QString& s) : conn(c), sql(s) {}

    // Reaches into the connection to unregister the cursor and compare generations, so the
    // connection must outlive its statements.
    ~Impl() { releaseAll(); }

    void releaseAll()
    {
        closeCursor();
        releaseStatement();
    }

    // Expects the cursor to be gone already; the callers drop it first.
    void releaseStatement()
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
            // A successful free() also gives up the interface, so release() is called only when
            // free() failed or was not tried. Doing both would release the handle twice.
            if (st.failed() || !current)
                stmt->release();
            stmt = nullptr;
        }
    }

    // Lets the cursor handle go (closing it while its attachment is current).
    void dropHandle(bool alive)
    {
        if (cursor) {
            detail::Status st;
            if (alive && generation == conn.generation())
                cursor->close(&st);
            // As with free(), a successful close() consumes the handle; release() is for a failed
            // close or a handle of an attachment that is gone.
            if (st.failed() || !alive || generation != conn.generation())
                cursor->release();
            cursor = nullptr;
        }
    }

    void closeCursor()
    {
        // Must come before the handle goes. A suspended cursor has no handle left, so it is not
        // taken off the connection's list here.
        if (cursor)
            conn.removeCursor(this);
        dropHandle(true);
        suspended = false;
        hasRow = false;
    }

    // detail::Cursor: the connection ends the cursor's transaction (or lost it).
    void suspend(bool alive) noexcept override
    {
        // hasRow, outBuf, openedWith and fetched stay as they are: the current row can still be
        // decoded, and resume() has what it needs to find its place.
        dropHandle(alive);
        suspended = true;
    }
    bool inUnit() const noexcept override { return cursorInUnit; }

    // Throws the failure of the last call, after the connection has seen it.
    [[noreturn]] void raise(detail::Status& st, const char* what) const
    {
        const Error e = st.error(what);
        st.clear();
        throw conn.failed(e);
    }

    void prepare()
    {
        // Attaches again first when the attachment was lost.
        conn.attachment();
        // Checked after attachment(), since that call may attach again and raise the generation;
        // an earlier check could keep a dead handle.
        if (stmt && generation == conn.generation())
            return;
        if (stmt) {
            // The old attachment cannot be asked to close anything, so the handles are just let
            // go.
            dropHandle(false);
            releaseStatement();
        }
        detail::Status st;
        const QByteArray text = translated.toUtf8();
        IAttachment* att = conn.attachment();
        // Preparing counts as a read even for an insert or update, so outside a unit it runs in
        // the reading transaction and starts no write transaction.
        ITransaction* tra = conn.transactionFor(false);
        stmt = att->prepare(&st, tra, text.size(), text.constData(), 1, IStatement::PREPARE_PREFETCH_METADATA);
        if (st.failed()) {
            stmt = nullptr;
            // The SQL text is added for ordinary engine errors; a lost connection keeps its own
            // message, which is meant for the user.
            Error e = conn.failed(st.error("prepare"));
            throw Error(e.isConnectionLost() ? e.message() : e.message() + QStringLiteral("\n") + sql, e.kind(),
                        e.codes());
        }
        generation = conn.generation();
        stmtType = stmt->getType(&st);
        inMeta = stmt->getInputMetadata(&st);
        if (st.failed())
            raise(st, "input metadata");
        // Catches SQL that mixes both styles: "A = ? and B = :b" has two parameters for the engine
        // but one name here, so one value could never be bound.
        if (inMeta->getCount(&st) != unsigned(names.size()))
            throw Error(QStringLiteral("Parameter count does not match: %1").arg(sql), Error::Kind::Usage);
        outMeta = stmt->getOutputMetadata(&st);
        if (st.failed())
            raise(st, "output metadata");
        describeOutput();
    }

    // Opens the cursor with the given values in the transaction the
    // connection chooses for a read now.
    void openCursor(const std::vector<Value>& values)
    {
        // Needs a prepared statement and no open cursor, as the new handle overwrites the old one.
        // The message is built first, since sendMeta and inBuf are passed to the engine below.
        buildInput(values);
        ITransaction* tra = conn.transactionFor(false);
        detail::Status st;
        cursor = stmt->openCursor(&st, tra, sendMeta, inBuf.data(), outMeta, 0);
        if (st.failed()) {
            cursor = nullptr;
            raise(st, "open cursor");
        }
        // Remembers whether the cursor runs in the unit's transaction, which is what inUnit()
        // reports to the connection.
        cursorInUnit = conn.inUnit();
        suspended = false;
        conn.addCursor(this);
    }

    // A suspended cursor opens again and passes the rows it had fetched.
    void resume()
    {
        // The attachment may be a new one, so the statement is prepared before the cursor opens;
        // this can also replace outMeta and outBuf.
        prepare();
        openCursor(openedWith);
        detail::Status st;
        // The place is a row count, not a key. With fetched = 3 three rows are read and dropped,
        // and next() then fetches the fourth; the same row is reached only if the select returns
        // its rows in the same order.
        for (qint64 i = 0; i < fetched; ++i) {
            const int r = cursor->fetchNext(&st, outBuf.data());
            if (st.failed())
                raise(st, "fetch");
            if (r != IStatus::RESULT_OK) {
                // Fewer rows than before: the cursor closes, and next() finds no handle and
                // reports the end.
                closeCursor();
                return;
            }
        }
    }

    void describeOutput()
    {
        detail::Status st;
        const unsigned count = outMeta->getCount(&st);
        outFields.assign(count, {});
        columns.assign(count, {});
        columnIndex.clear();
        for (unsigned i = 0; i < count; ++i) {
            Field& f = outFields[i];
            f.type = outMeta->getType(&st, i);
            f.scale = outMeta->getScale(&st, i);
            f.length = outMeta->getLength(&st, i);
            f.charSet = outMeta->getCharSet(&st, i);
            f.offset = outMeta->getOffset(&st, i);
            f.nullOffset = outMeta->getNullOffset(&st, i);
            ColumnInfo& c = columns[i];
            c.name = QString::fromUtf8(outMeta->getAlias(&st, i)).trimmed().toUpper();
            c.relation = QString::fromUtf8(outMeta->getRelation(&st, i)).trimmed();
            c.field = QString::fromUtf8(outMeta->getField(&st, i)).trimmed();
            c.type = valueType(f.type, f.scale);
            // Text types in the OCTETS character set hold raw bytes, which decoding as UTF-8 would
            // damage.
            if ((f.type == SQL_TEXT || f.type == SQL_VARYING) && f.charSet == kOctets)
                c.type = Value::Type::Bytes;
            c.nullable = outMeta->isNullable(&st, i);
            if (f.type == SQL_TEXT || f.type == SQL_VARYING)
                c.width = int(f.length) / bytesPerChar(f.charSet);
            // When two columns share a name, as in a join, the first one wins; the later one is
            // reached by its index.
            if (!columnIndex.contains(c.name))
                columnIndex.insert(c.name, int(i));
        }
        st.check("describe");
        // Sized for one whole row; fetches and execute() write into it directly, so it must match
        // outMeta.
        outBuf.assign(outMeta->getMessageLength(&st), 0);
    }

    // Builds the input message from the bound values. The metadata is coerced
    // to each value's own type; the engine converts to the column's type.
    void buildInput(const std::vector<Value>& values)
    {
        detail::Status st;
        const unsigned count = unsigned(values.size());
        // First pass: picks a wire type and length per value, without touching the metadata. A
        // null takes the engine's own description of the parameter.
        std::vector<std::pair<unsigned, unsigned>> sig(count);
        std::vector<QByteArray> texts(count);
        for (unsigned i = 0; i < count; ++i) {
            const Value& v = values[i];
            switch (v.type()) {
            case Value::Type::Null: sig[i] = {inMeta->getType(&st, i), inMeta->getLength(&st, i)}; break;
            case Value::Type::Integer: sig[i] = {SQL_INT64, 8}; break;
            case Value::Type::Double: sig[i] = {SQL_DOUBLE, 8}; break;
            case Value::Type::DateTime: sig[i] = {SQL_TIMESTAMP, 8}; break;
            case Value::Type::Bytes: sig[i] = {SQL_TEXT, unsigned(std::max<qsizetype>(1, v.toBytes().size()))}; break;
            case Value::Type::Text: {
                texts[i] = v.toString().toUtf8();
                // Lengths grow in steps so that most executions reuse the metadata.
                unsigned len = std::max<unsigned>(64, unsigned(texts[i].size()));
                // Rounds up to a multiple of 64: 5 bytes give 64, 70 bytes give 128. Texts that
                // differ a little in length thus share one signature.
                len = (len + 63) / 64 * 64;
                sig[i] = {SQL_VARYING, len};
                break;
            }
            }
        }
        // Building metadata is the costly step, so it is skipped while types and lengths match the
        // last run.
        if (!sendMeta || sig != sendSignature) {
            if (sendMeta)
                sendMeta->release();
            sendMeta = nullptr;
            IMetadataBuilder* b = inMeta->getBuilder(&st);
            st.check("metadata builder");
            for (unsigned i = 0; i < count; ++i) {
                const Value::Type t = values[i].type();
                if (t == Value::Type::Null)
                    continue; // the engine's own description, sent as null
                // In the engine's type codes an odd number means nullable, so adding 1 lets the
                // same metadata carry a null indicator.
                b->setType(&st, i, sig[i].first + 1);
                b->setSubType(&st, i, 0);
                // Scale 0 because values travel as whole integers or doubles; the engine applies
                // the column's scale when it converts.
                b->setScale(&st, i, 0);
                b->setLength(&st, i, sig[i].second);
                if (t == Value::Type::Text)
                    b->setCharSet(&st, i, 4); // UTF8
                else if (t == Value::Type::Bytes)
                    b->setCharSet(&st, i, kOctets);
            }
            sendMeta = b->getMetadata(&st);
            b->release();
            st.check("input metadata");
            sendSignature = sig;
            // Message length and offsets come from the new metadata, so the buffer has to be
            // resized together with it.
            inBuf.assign(sendMeta->getMessageLength(&st), 0);
        }
        for (unsigned i = 0; i < count; ++i) {
            const unsigned off = sendMeta->getOffset(&st, i);
            const unsigned nullOff = sendMeta->getNullOffset(&st, i);
            const Value& v = values[i];
            // The indicator is a short: -1 for null, 0 for a value. It is written on each run
            // because the buffer still holds the previous one.
            store<short>(&inBuf[nullOff], v.isNull() ? -1 : 0);
            unsigned char* p = &inBuf[off];
            switch (v.type()) {
            case Value::Type::Null: break;
            case Value::Type::Integer: store<ISC_INT64>(p, v.toInt()); break;
            case Value::Type::Double: store<double>(p, v.toDouble()); break;
            case Value::Type::DateTime: {
                ISC_TIMESTAMP ts;
                detail::toIsc(v.toDateTime(), &ts.timestamp_date, &ts.timestamp_time);
                store(p, ts);
                break;
            }
            case Value::Type::Text: {
                const QByteArray& t = texts[i];
                // A VARYING value is a two-byte length followed by the bytes, so the rest of the
                // rounded-up space needs no clearing.
                store<ISC_USHORT>(p, ISC_USHORT(t.size()));
                std::memcpy(p + 2, t.constData(), size_t(t.size()));
                break;
            }
            case Value::Type::Bytes: {
                const QByteArray b = v.toBytes();
                std::memcpy(p, b.constData(), size_t(b.size()));
                break;
            }
            }
        }
        if (st.failed())
            raise(st, "input message");
    }

    QString readBlob(const ISC_QUAD& id) const
    {
        detail::Status st;
        // A row holds only the blob's id; the contents are fetched here, in the transaction that a
        // read gets at this moment.
        IBlob* blob = conn.attachment()->openBlob(&st, conn.transactionFor(false), const_cast<ISC_QUAD*>(&id), 0,
                                                  nullptr);
        if (st.failed())
            raise(st, "open blob");
        QByteArray data;
        char chunk[8192];
        for (;;) {
            unsigned got = 0;
            const int r = blob->getSegment(&st, sizeof chunk, chunk, &got);
            // RESULT_SEGMENT means the segment is longer than the chunk and more of it follows, so
            // reading continues just as after a full segment.
            if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
                data.append(chunk, int(got));
            else
                break;
        }
        blob->close(&st);
        // Decoded after all chunks are joined, since a UTF-8 character may be split at a chunk's
        // edge.
        return QString::fromUtf8(data);
    }

    Value read(int i) const
    {
        // Without a current row, or with an index out of range, the result is a Null value and not
        // an error.
        if (!hasRow || i < 0 || i >= int(outFields.size()))
            return {};
        const Field& f = outFields[size_t(i)];
        if (load<short>(&outBuf[f.nullOffset]) != 0)
            return {};
        const unsigned char* p = &outBuf[f.offset];
        switch (f.type) {
        case SQL_SHORT: return f.scale ? Value(scaled(load<short>(p), f.scale)) : Value(int(load<short>(p)));
        case SQL_LONG: return f.scale ? Value(scaled(load<ISC_LONG>(p), f.scale)) : Value(int(load<ISC_LONG>(p)));
        case SQL_INT64: return f.scale ? Value(scaled(load<ISC_INT64>(p), f.scale)) : Value(qint64(load<ISC_INT64>(p)));
        case SQL_FLOAT: return Value(double(load<float>(p)));
        case SQL_DOUBLE:
        case SQL_D_FLOAT: return Value(load<double>(p));
        case SQL_BOOLEAN: return Value(int(*p != 0));
        case SQL_TEXT: {
            if (f.charSet == kOctets)
                return Value::bytes(QByteArray(reinterpret_cast<const char*>(p), int(f.length)));
            QString s = QString::fromUtf8(reinterpret_cast<const char*>(p), int(f.length));
            // CHAR columns come padded with blanks to their full length, so "AB   " is returned as
            // "AB". VARCHAR values below keep their trailing blanks.
            while (s.endsWith(u' '))
                s.chop(1);
            return Value(s);
        }
        case SQL_VARYING: {
            const auto len = load<ISC_USHORT>(p);
            if (f.charSet == kOctets)
                return Value::bytes(QByteArray(reinterpret_cast<const char*>(p + 2), int(len)));
            return Value(QString::fromUtf8(reinterpret_cast<const char*>(p + 2), int(len)));
        }
        case SQL_TIMESTAMP: {
            const auto ts = load<ISC_TIMESTAMP>(p);
            return Value(detail::fromIsc(ts.timestamp_date, ts.timestamp_time));
        }
        case SQL_TYPE_DATE: return Value(detail::fromIsc(load<ISC_DATE>(p), 0));
        case SQL_TYPE_TIME: return Value(detail::fromIsc(0, load<ISC_TIME>(p)));
        // Each call for a blob column reads it from the database again; keep the Value when it is
        // needed more than once.
        case SQL_BLOB: return Value(readBlob(load<ISC_QUAD>(p)));
        default: return {};
        }
    }

    // Decided by the engine's statement type and not by the text, so it is meaningful only after
    // prepare().
    bool selects() const { return stmtType == isc_info_sql_stmt_select || stmtType == isc_info_sql_stmt_select_for_upd; }
};

// Order matters: translate() fills the names that size the bound values and that prepare() checks
// against the engine's count. Because it prepares at once, wrong SQL throws here and not at the
// first run.
Statement::Statement(Connection& connection, const QString& sql)
    : d(std::make_unique<Impl>(connection, sql))
{
    d->translated = translate(sql, &d->names);
    d->locks = locksRows(sql);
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

const QStringList& Statement::parameterNames() const
{
    return d->distinct;
}

// Ignores case but, unlike bind(), does not accept a leading ':'.
bool Statement::hasParameter(const QString& name) const
{
    return d->distinct.contains(name.toUpper());
}

// Sets every '?' that stands for the name, with or without its leading ':' and in any case.
// Parameters never bound are sent as null, and an open cursor keeps the values it was opened with.
Statement& Statement::bind(const QString& name, const Value& value)
{
    const QString key = name.startsWith(u':') ? name.mid(1).toUpper() : name.toUpper();
    bool found = false;
    for (int i = 0; i < d->names.size(); ++i) {
        if (d->names[i] == key) {
            d->bound[size_t(i)] = value;
            found = true;
        }
    }
    if (!found)
        throw Error(QStringLiteral("Unknown parameter :%1 in %2").arg(name, d->sql), Error::Kind::Usage);
    return *this;
}

void Statement::clearBindings()
{
    std::fill(d->bound.begin(), d->bound.end(), Value());
}

int Statement::execute()
{
    if (!d->conn.inUnit()) {
        // Outside a unit of work a statement that writes is a unit of its own.
        Unit own(d->conn);
        // Calls itself once: the Unit makes inUnit() true, so the second call takes the path
        // below. If it throws, the Unit is destroyed without commit() and rolls back.
        const int n = execute();
        own.commit();
        return n;
    }
    d->prepare();
    if (d->selects())
        throw Error(QStringLiteral("A select is read with open(): %1").arg(d->sql), Error::Kind::Usage);
    d->closeCursor();
    d->buildInput(d->bound);
    const bool output = !d->outFields.empty();
    detail::Status st;
    LockRetry retry(d->conn);
    for (;;) {
        // Asked for again on each attempt, so that a retry uses whatever transaction the
        // connection has for the unit at that time.
        ITransaction* tra = d->conn.transactionFor(true);
        d->stmt->execute(&st, tra, d->sendMeta, d->inBuf.data(), output ? d->outMeta : nullptr,
                         output ? d->outBuf.data() : nullptr);
        if (!st.failed())
            break;
        // The connection sees the error before the retry does: a lost attachment becomes
        // ConnectionLost, which after() passes on without another attempt.
        const Error e = d->conn.failed(st.error("execute"));
        st.clear();
        retry.after(e); // throws unless the statement is to be tried again
    }
    // Output columns of a non-select, such as those of RETURNING or a procedure, are then read
    // with value() without next().
    d->hasRow = output;
    const ISC_UINT64 n = d->stmt->getAffectedRecords(&st);
    // The statement has already run, so a failure to get its count is not raised as a failure of
    // the statement.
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
    // Covers a statement never opened, one read to its end and one whose resume() found too few
    // rows.
    if (!d->cursor)
        return false;
    detail::Status st;
    int r = d->cursor->fetchNext(&st, d->outBuf.data());
    if (st.failed()) {
        Error e = d->conn.failed(st.error("fetch"));
        st.clear();
        // A select with lock meets a held row at its first fetch: open it
        // again and fetch again while the wait lasts.
        if (!e.isLockConflict() || !d->locks || d->fetched != 0)
            throw e;
        // Reached only before the first row was delivered, so opening again cannot give the caller
        // a row twice.
        LockRetry retry(d->conn);
        for (;;) {
            retry.after(e);
            // Unregisters and drops the failed handle before openCursor() stores and registers a
            // new one.
            d->closeCursor();
            d->openCursor(d->openedWith);
            r = d->cursor->fetchNext(&st, d->outBuf.data());
            if (!st.failed())
                break;
            e = d->conn.failed(st.error("fetch"));
            st.clear();
        }
    }
    // At the end the cursor closes by itself and hasRow is false, so value() then gives Null and
    // isOpen() false.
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
