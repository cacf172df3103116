#pragma once
// Rows for the report tests, written as another till would: each insert
// committed at once.

#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace testsupport {

using Row = QList<QPair<QString, fb::Value>>;

inline void insert(fb::Connection& connection, const QString& table, const Row& row)
{
    QStringList columns, parameters;
    for (const auto& [column, value] : row) {
        columns << column;
        parameters << QLatin1Char(':') + column;
    }
    fb::Statement s(connection, QStringLiteral("insert into %1 (%2) values (%3)")
                                    .arg(table, columns.join(QLatin1Char(',')), parameters.join(QLatin1Char(','))));
    for (const auto& [column, value] : row)
        s.bind(column, value);
    s.execute();
}

} // namespace testsupport
