// fb::Statement's named parameters: the SQL text with each ":name" as '?'
// (strings and comments aside), whether a select locks the rows it reads,
// and the binding of values to the names.
#include "core/fb/StatementImpl.h"

#include <QRegularExpression>
#include <algorithm>

namespace fb {

namespace detail {

// Replaces each ":name" outside strings and comments by '?' and returns the
// names in order of appearance (upper case).
QString translate(const QString& sql, QStringList* names)
{
    QString out;
    out.reserve(sql.size());
    const int n = sql.size();
    auto isIdentStart = [](QChar c) { return c.isLetter() || c == u'_'; };
    auto isIdent = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            const int start = i;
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
        if (c == u':' && i + 1 < n && isIdentStart(sql[i + 1])) {
            int j = i + 1;
            while (j < n && isIdent(sql[j]))
                ++j;
            names->append(sql.mid(i + 1, j - i - 1).toUpper());
            out += u'?';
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

} // namespace detail

const QStringList& Statement::parameterNames() const
{
    return d->distinct;
}

bool Statement::hasParameter(const QString& name) const
{
    return d->distinct.contains(name.toUpper());
}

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

} // namespace fb
