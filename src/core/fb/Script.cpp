// fb::Connection's scripts: the statements of a script split at their
// terminator (strings and comments aside, "SET TERM" as in isql), and run one
// after the other, each a unit of its own.
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QRegularExpression>

namespace fb {

// Splits a script into statements at ';' outside strings and comments. As in
// isql, "SET TERM ^ ;" makes '^' the end of a statement until "SET TERM ; ^",
// for the bodies of triggers, whose statements end in ';'.
QStringList splitScript(const QString& script)
{
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    QString cur;
    QString term = QStringLiteral(";");
    auto endStatement = [&] {
        const QString sql = cur.trimmed();
        cur.clear();
        if (sql.isEmpty())
            return;
        const QRegularExpressionMatch m = setTerm.match(sql);
        if (m.hasMatch())
            term = m.captured(1);
        else
            out << sql;
    };
    const int n = script.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = script[i];
        if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            while (i < n && script[i] != u'\n')
                ++i;
            cur += u'\n';
            continue;
        }
        if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            const int end = script.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 1;
            cur += u' ';
            continue;
        }
        if (c == u'\'' || c == u'"') {
            const int start = i;
            for (++i; i < n; ++i) {
                if (script[i] == c) {
                    if (i + 1 < n && script[i + 1] == c)
                        ++i;
                    else
                        break;
                }
            }
            cur += script.mid(start, i - start + 1);
            continue;
        }
        if (QStringView(script).mid(i, term.size()) == term) {
            i += int(term.size()) - 1;
            endStatement();
            continue;
        }
        cur += c;
    }
    endStatement();
    return out;
}

void Connection::executeScript(const QString& script)
{
    if (inUnit())
        throw Error(QStringLiteral("a script runs outside a unit of work"), Error::Kind::Usage);
    // Each statement commits: later statements of a script (indexes, rows) need the tables.
    for (const QString& sql : splitScript(script)) {
        Statement st(*this, sql);
        st.execute();
    }
}

} // namespace fb
