#pragma once
// A prepared statement with named parameters (":name", the same name may
// stand several times) and typed values. A select is read with open()/next();
// any other statement runs with execute(), and a statement that returns one
// row (update ... returning, execute procedure) makes that row current.

#include "core/fb/Value.h"
#include <QStringList>
#include <memory>
#include <vector>

namespace fb {

class Connection;

struct ColumnInfo {
    QString name;      // alias or field name, upper case as the engine reports it
    QString relation;  // table the column comes from, empty for expressions
    QString field;     // column name in that table
    Value::Type type = Value::Type::Null;
    int width = 0;     // characters, for text columns
    bool nullable = true;
};

class Statement {
public:
    Statement(Connection& connection, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&&) noexcept;

    const QString& sql() const;
    // The engine's plan for the statement ("PLAN (STOK ORDER IX_STOK_ADI_IDN)"),
    // to see which index a select walks.
    QString plan() const;
    const QStringList& parameterNames() const;
    bool hasParameter(const QString& name) const;
    // Names compare without regard to case; binding an unknown name is a usage error.
    Statement& bind(const QString& name, const Value& value);
    void clearBindings();

    // Runs a statement that is not a select; returns the rows it changed.
    int execute();
    // Runs a select; next() moves to each row in turn.
    void open();
    bool next();
    void close();
    bool isOpen() const;
    bool isSelect() const;

    int columnCount() const;
    const ColumnInfo& column(int i) const;
    int columnIndex(const QString& name) const; // -1 when absent
    Value value(int i) const;
    Value value(const QString& name) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Convenience: runs a statement with the given bindings and returns the number of rows changed.
int exec(Connection& connection, const QString& sql,
         std::initializer_list<std::pair<QString, Value>> bindings = {});
// Convenience: the first column of the first row of a select, or null when there is none.
Value scalar(Connection& connection, const QString& sql,
             std::initializer_list<std::pair<QString, Value>> bindings = {});

} // namespace fb
