// fb::Statement's values in the engine's messages: the output columns'
// description (names, types, widths), the input message built from the bound
// values, and a fetched row's values read from the output message (blobs
// read whole).
#include "core/fb/Connection.h"
#include "core/fb/StatementImpl.h"

#include <algorithm>
#include <cstring>

using namespace Firebird;

namespace fb {

namespace {

constexpr unsigned kOctets = 1; // CHARACTER SET OCTETS: bytes, not text

// Turns a column's byte length into characters for ColumnInfo::width: a UTF8 column of 20
// characters has length 80, and 80 / 4 gives 20.
int bytesPerChar(unsigned charSet)
{
    switch (charSet) {
    case 3: return 3; // UNICODE_FSS
    case 4: return 4; // UTF8
    default: return 1;
    }
}

// Must stay in step with read(), which picks the Value's type from the same engine type and scale.
// A whole-number type with a scale is reported as Double: a NUMERIC(9,2) comes as SQL_LONG with
// scale -2. Types not listed give Null here and a null value there.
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

// Copies the bytes instead of casting the pointer: a byte buffer may not be read through a T*, and
// the copy needs no alignment of p.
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

// Applies the engine's power-of-ten scale one step at a time: 12345 with scale -2 becomes 1234.5,
// then 123.45. A double holds whole numbers exactly only up to 2^53, so longer ones are rounded.
double scaled(qint64 v, int scale)
{
    double d = double(v);
    for (int s = scale; s < 0; ++s)
        d /= 10.0;
    for (int s = scale; s > 0; --s)
        d *= 10.0;
    return d;
}

} // namespace

// prepare() calls this after each new preparation, so everything is rebuilt from outMeta. A
// statement without output leaves outFields empty, which is how execute() knows to pass no output
// buffer.
void Statement::Impl::describeOutput()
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
        // valueType() knows nothing of the character set, so binary columns are turned from Text
        // to Bytes here.
        if ((f.type == SQL_TEXT || f.type == SQL_VARYING) && f.charSet == kOctets)
            c.type = Value::Type::Bytes;
        c.nullable = outMeta->isNullable(&st, i);
        if (f.type == SQL_TEXT || f.type == SQL_VARYING)
            c.width = int(f.length) / bytesPerChar(f.charSet);
        // The first of several equal names wins: with two columns called ID at 0 and 1, the name
        // finds 0 and the other is reached by index only. Keys are upper case because
        // Statement::columnIndex() upper-cases what it looks for.
        if (!columnIndex.contains(c.name))
            columnIndex.insert(c.name, int(i));
    }
    st.check("describe");
    outBuf.assign(outMeta->getMessageLength(&st), 0);
}

// Builds the input message from the bound values. The metadata is coerced
// to each value's own type; the engine converts to the column's type.
void Statement::Impl::buildInput(const std::vector<Value>& values)
{
    detail::Status st;
    const unsigned count = unsigned(values.size());
    std::vector<std::pair<unsigned, unsigned>> sig(count);
    std::vector<QByteArray> texts(count);
    for (unsigned i = 0; i < count; ++i) {
        const Value& v = values[i];
        switch (v.type()) {
        case Value::Type::Null: sig[i] = {inMeta->getType(&st, i), inMeta->getLength(&st, i)}; break;
        case Value::Type::Integer: sig[i] = {SQL_INT64, 8}; break;
        case Value::Type::Double: sig[i] = {SQL_DOUBLE, 8}; break;
        case Value::Type::DateTime: sig[i] = {SQL_TIMESTAMP, 8}; break;
        // SQL_TEXT carries no length of its own, so the exact size goes into the signature and a
        // value of another size gets new metadata.
        case Value::Type::Bytes: sig[i] = {SQL_TEXT, unsigned(std::max<qsizetype>(1, v.toBytes().size()))}; break;
        case Value::Type::Text: {
            texts[i] = v.toString().toUtf8();
            // Lengths grow in steps so that most executions reuse the metadata.
            unsigned len = std::max<unsigned>(64, unsigned(texts[i].size()));
            // Rounds up to a multiple of 64, counted in UTF-8 bytes: 10 bytes take 64, 65 take
            // 128, and 128 stay 128.
            len = (len + 63) / 64 * 64;
            sig[i] = {SQL_VARYING, len};
            break;
        }
        }
    }
    // The test on sendMeta is needed besides the signature: without parameters the signature is
    // empty, equal to the cleared one, and the first build would be skipped.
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
            // The low bit of an SQL type marks it nullable.
            b->setType(&st, i, sig[i].first + 1);
            b->setSubType(&st, i, 0);
            // Clears the scale taken over from the column: for a NUMERIC(9,2) parameter, a 5 sent
            // with scale -2 would mean 0.05.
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
        inBuf.assign(sendMeta->getMessageLength(&st), 0);
    }
    // Offsets come from sendMeta, not inMeta, since the coerced types and lengths move the fields.
    for (unsigned i = 0; i < count; ++i) {
        const unsigned off = sendMeta->getOffset(&st, i);
        const unsigned nullOff = sendMeta->getNullOffset(&st, i);
        const Value& v = values[i];
        // The indicator is written for null and non-null alike, as the buffer is reused between
        // executions: -1 is null, 0 a value.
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
            // A varying text is a two-byte length followed by its bytes. The engine reads no
            // further than that length, so the rest of a longer earlier text needs no clearing.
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

// Runs whenever a blob column's value is asked for, in the transaction the connection chooses for
// a read at that moment, so asking twice reads the blob twice.
QString Statement::Impl::readBlob(const ISC_QUAD& id) const
{
    detail::Status st;
    IBlob* blob = conn.attachment()->openBlob(&st, conn.transactionFor(false), const_cast<ISC_QUAD*>(&id), 0,
                                              nullptr);
    if (st.failed())
        raise(st, "open blob");
    QByteArray data;
    char chunk[8192];
    for (;;) {
        unsigned got = 0;
        const int r = blob->getSegment(&st, sizeof chunk, chunk, &got);
        // RESULT_SEGMENT means the segment is longer than the chunk and its rest comes with the
        // next call: a 20000-byte segment arrives as 8192, 8192 and 3616.
        if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
            data.append(chunk, int(got));
        else
            break;
    }
    blob->close(&st);
    return QString::fromUtf8(data);
}

// Decodes from outBuf on each call, so it shows the row last fetched or returned by execute().
// Without a current row, or with an index out of range, it gives null and does not throw.
Value Statement::Impl::read(int i) const
{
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
        // Binary data keeps its full declared length, since a trailing 0x20 may be part of it.
        if (f.charSet == kOctets)
            return Value::bytes(QByteArray(reinterpret_cast<const char*>(p), int(f.length)));
        QString s = QString::fromUtf8(reinterpret_cast<const char*>(p), int(f.length));
        // The engine pads CHAR columns with spaces. Spaces stored at the end of the text go too,
        // and an all-blank column gives "", not null.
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
    // The half a DATE or TIME lacks is passed as 0: midnight for a date, and the engine's day
    // zero, 17 November 1858, for a time.
    case SQL_TYPE_DATE: return Value(detail::fromIsc(load<ISC_DATE>(p), 0));
    case SQL_TYPE_TIME: return Value(detail::fromIsc(0, load<ISC_TIME>(p)));
    // The message holds only the blob's eight-byte id; the content is fetched now.
    case SQL_BLOB: return Value(readBlob(load<ISC_QUAD>(p)));
    default: return {};
    }
}

} // namespace fb
