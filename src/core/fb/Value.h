#pragma once
// A typed value as it travels between the program and the database:
// null, whole number, double, text or date-time (a dialect-1 date holds both),
// or bytes (a binary column such as the engine's row key RDB$DB_KEY).

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <variant>

namespace fb {

class Value {
public:
    enum class Type { Null, Integer, Double, Text, DateTime, Bytes };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : v_(qint64(v)) {}
    Value(qint64 v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(const QString& v) : v_(v) {}
    Value(const char* v) : v_(QString::fromUtf8(v)) {}
    Value(const QDateTime& v);
    Value(const QDate& v);
    // Binary data (sent and read as CHARACTER SET OCTETS).
    static Value bytes(const QByteArray& b);

    Type type() const { return Type(v_.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Conversions never throw: a null or unconvertible value gives 0, "" or an invalid date-time.
    qint64 toInt() const;
    double toDouble() const;
    QString toString() const;
    QDateTime toDateTime() const;
    QByteArray toBytes() const; // empty unless bytes

    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, qint64, double, QString, QDateTime, QByteArray> v_;
};

} // namespace fb
