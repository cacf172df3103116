#pragma once
// Money as the books write it: rounded half away from zero to whole kuruş
// (core::Numbers::roundMoney), so that what a cashier saw is what is stored.
// In-place changes round in the database too (kurus("BAKIYE + :a")), so a
// balance moved ten thousand times stays in kuruş.

#include "core/Numbers.h"
#include "core/fb/Value.h"

#include <QString>
#include <optional>

namespace books {

inline double money(double v)
{
    return core::Numbers::roundMoney(v);
}

// A null value stays null; a number is rounded.
inline fb::Value money(const fb::Value& v)
{
    return v.type() == fb::Value::Type::Double ? fb::Value(money(v.toDouble())) : v;
}

inline fb::Value money(const std::optional<double>& v)
{
    return v ? fb::Value(money(*v)) : fb::Value();
}

// The SQL of EXPR rounded to kuruş in the database. From 10^15 on a double
// holds no kuruş and the engine's round() has no room: such a value stays.
inline QString kurus(const QString& expr)
{
    return QStringLiteral("iif(abs(%1) < 1e15, round(%1, 2), %1)").arg(expr);
}

} // namespace books
