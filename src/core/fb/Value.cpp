/*
 * Builds values from dates and bytes and converts a held value to the type a caller asks for. Each
 * conversion switches on type(), which is the variant's index, so std::get names the alternative
 * actually held and cannot throw.
 */
#include "core/fb/Value.h"

#include <cmath>

namespace fb {

Value::Value(const QDateTime& v)
{
    // An invalid date-time leaves the variant empty, so the value is null.
    if (v.isValid())
        v_ = v;
}

Value::Value(const QDate& v)
{
    if (v.isValid())
        v_ = QDateTime(v, QTime(0, 0));
}

Value Value::bytes(const QByteArray& b)
{
    Value v;
    v.v_ = b;
    return v;
}

QByteArray Value::toBytes() const
{
    return type() == Type::Bytes ? std::get<QByteArray>(v_) : QByteArray();
}

qint64 Value::toInt() const
{
    switch (type()) {
    case Type::Integer: return std::get<qint64>(v_);
    case Type::Double: {
        const double d = std::get<double>(v_);
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
        return std::isfinite(d) ? qint64(std::llround(d)) : 0;
    }
    case Type::Text: {
        bool ok = false;
        const QString s = std::get<QString>(v_).trimmed();
        const qint64 i = s.toLongLong(&ok);
        if (ok)
            return i;
        // Text that is no whole number is tried as a double and rounded, so "2.6" gives 3.
        const double d = s.toDouble(&ok);
        return ok && std::isfinite(d) ? qint64(std::llround(d)) : 0;
    }
    default: return 0;
    }
}

double Value::toDouble() const
{
    switch (type()) {
    case Type::Integer: return double(std::get<qint64>(v_));
    case Type::Double: return std::get<double>(v_);
    case Type::Text: {
        bool ok = false;
        const double d = std::get<QString>(v_).trimmed().toDouble(&ok);
        return ok && std::isfinite(d) ? d : 0.0;
    }
    default: return 0.0;
    }
}

QString Value::toString() const
{
    switch (type()) {
    case Type::Integer: return QString::number(std::get<qint64>(v_));
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 reads as 0.3.
    case Type::Double: return QString::number(std::get<double>(v_), 'g', 15);
    case Type::Text: return std::get<QString>(v_);
    case Type::DateTime: return std::get<QDateTime>(v_).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case Type::Bytes: return QString::fromLatin1(std::get<QByteArray>(v_).toHex());
    default: return {};
    }
}

QDateTime Value::toDateTime() const
{
    switch (type()) {
    case Type::DateTime: return std::get<QDateTime>(v_);
    case Type::Text: {
        const QString s = std::get<QString>(v_).trimmed();
        QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
        // Text not readable as a date-time is tried as a date at midnight; if that fails too, the
        // result is invalid.
        if (!dt.isValid())
            dt = QDateTime(QDate::fromString(s, Qt::ISODate), QTime(0, 0));
        return dt;
    }
    default: return {};
    }
}

bool Value::operator==(const Value& other) const
{
    // Types must match as well as contents: integer 1 differs from double 1.0, while two nulls are
    // equal.
    return v_ == other.v_;
}

} // namespace fb
