#pragma once
// A typed value as it travels between the program and the database:
// null, whole number, double, text or date-time (a dialect-1 date holds both).

#include <QDateTime>
#include <QString>
#include <variant>

namespace fb {

class Value {
public:
    enum class Type { Null, Integer, Double, Text, DateTime };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : v_(qint64(v)) {}
    Value(qint64 v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(const QString& v) : v_(v) {}
    Value(const char* v) : v_(QString::fromUtf8(v)) {}
    Value(const QDateTime& v);
    Value(const QDate& v);

    Type type() const { return Type(v_.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Conversions never throw: a null or unconvertible value gives 0, "" or an invalid date-time.
    qint64 toInt() const;
    double toDouble() const;
    QString toString() const;
    QDateTime toDateTime() const;

    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, qint64, double, QString, QDateTime> v_;
};

} // namespace fb
