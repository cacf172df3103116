#pragma once
// Private to the statement's files: the state behind fb::Statement (its
// handles, its bound values, its message buffers, its cursor as the
// connection knows it) and the helpers they share. Statement.cpp holds its
// life (prepare, open, fetch, execute, release), Params.cpp the named
// parameters and the binding, ValueCodec.cpp the conversion between the
// engine's messages and Values and the output columns' description.

#include "core/fb/Client.h"
#include "core/fb/Statement.h"

#include <QHash>
#include <vector>

namespace fb {

namespace detail {

// Params.cpp: the SQL text with its ":name" parameters as '?' (and their
// names), and whether a select locks the rows it reads.
QString translate(const QString& sql, QStringList* names);
bool locksRows(const QString& sql);

} // namespace detail

// Where one output column stands in the output message, and its engine type.
struct Field {
    unsigned type = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned charSet = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

struct Statement::Impl final : detail::Cursor {
    Connection& conn;
    QString sql;
    QString translated;
    QStringList names;     // one per '?', in order
    QStringList distinct;  // each name once
    std::vector<Value> bound; // one per '?'
    quint64 generation = 0;
    Firebird::IStatement* stmt = nullptr;
    unsigned stmtType = 0;
    Firebird::IMessageMetadata* inMeta = nullptr;   // as described by the engine
    Firebird::IMessageMetadata* sendMeta = nullptr; // coerced to the bound values
    std::vector<std::pair<unsigned, unsigned>> sendSignature;
    std::vector<unsigned char> inBuf;
    Firebird::IMessageMetadata* outMeta = nullptr;
    std::vector<Field> outFields;
    std::vector<ColumnInfo> columns;
    QHash<QString, int> columnIndex;
    std::vector<unsigned char> outBuf;
    Firebird::IResultSet* cursor = nullptr;
    bool hasRow = false;
    // The open cursor as the connection knows it.
    bool cursorInUnit = false;
    bool suspended = false;       // its transaction ended (or the attachment went): open again at next()
    qint64 fetched = 0;           // rows fetched since open()
    std::vector<Value> openedWith; // the values bound at open()
    bool locks = false;           // a select that locks the rows it reads

    Impl(Connection& c, const QString& s) : conn(c), sql(s) {}
    ~Impl();

    // Statement.cpp
    void releaseAll();
    void releaseStatement();
    void dropHandle(bool alive);
    void closeCursor();
    void suspend(bool alive) noexcept override;
    bool inUnit() const noexcept override;
    [[noreturn]] void raise(detail::Status& st, const char* what) const;
    void prepare();
    void openCursor(const std::vector<Value>& values);
    void resume();
    bool selects() const;

    // ValueCodec.cpp
    void describeOutput();
    void buildInput(const std::vector<Value>& values);
    QString readBlob(const ISC_QUAD& id) const;
    Value read(int i) const;
};

} // namespace fb
