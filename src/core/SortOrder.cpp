/*
 * Takes the ORDER BY off a select's text and writes the SQL pieces that read it in another order.
 * withoutOrder finds the clause through topLevel, which scans the text character by character.
 * orderBy and before work on the same kind of key list, one sorting by it, the other testing which
 * rows stand ahead of a given one, so both need the keys in the same order.
 */
#include "core/SortOrder.h"

namespace core::sql {

namespace {

// Where each top-level word "keyword" (two words: "order by") stands in sql,
// outside brackets, quotes and comments: the indexes of its first letter.
QList<qsizetype> topLevel(const QString& sql, const QStringList& words)
{
    QList<qsizetype> at;
    int depth = 0;
    const qsizetype n = sql.size();
    auto isWord = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            // A doubled quote ends the text here and opens a new one at the next character, so
            // 'it''s' is still skipped whole.
            for (++i; i < n && sql.at(i) != c; ++i) {
            }
            continue;
        }
        if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            while (i < n && sql.at(i) != u'\n')
                ++i;
            continue;
        }
        if (c == u'(') {
            ++depth;
            continue;
        }
        if (c == u')') {
            --depth;
            continue;
        }
        if (depth != 0 || (i > 0 && isWord(sql.at(i - 1))))
            continue;
        qsizetype j = i;
        bool matched = true;
        for (const QString& w : words) {
            while (j < n && sql.at(j).isSpace() && j > i)
                ++j;
            if (sql.mid(j, w.size()).compare(w, Qt::CaseInsensitive) != 0) {
                matched = false;
                break;
            }
            j += w.size();
        }
        if (matched && (j >= n || !isWord(sql.at(j))))
            at.append(i);
    }
    return at;
}

} // namespace

QString withoutOrder(const QString& select, QStringList* items)
{
    const QList<qsizetype> at = topLevel(select, {QStringLiteral("order"), QStringLiteral("by")});
    if (items)
        items->clear();
    if (at.isEmpty())
        return select.trimmed();
    const qsizetype start = at.last();
    if (items) {
        QString clause = select.mid(start).trimmed();
        clause = clause.mid(5).trimmed(); // "order"
        clause = clause.mid(2).trimmed(); // "by"
        int depth = 0;
        QString item;
        for (const QChar c : clause) {
            if (c == u'(')
                ++depth;
            else if (c == u')')
                --depth;
            // A comma inside brackets belongs to its item: "coalesce(A, B) desc, C" gives two
            // items, not three.
            if (c == u',' && depth == 0) {
                items->append(item.simplified());
                item.clear();
            } else {
                item += c;
            }
        }
        if (!item.trimmed().isEmpty())
            items->append(item.simplified());
    }
    return select.left(start).trimmed();
}

QString orderBy(const QList<PlacedKey>& keys)
{
    QStringList items;
    for (const PlacedKey& k : keys)
        items << (k.descending ? QStringLiteral("%1 desc") : QStringLiteral("%1")).arg(k.place + 1);
    return items.isEmpty() ? QString() : QStringLiteral("order by ") + items.join(QStringLiteral(", "));
}

// Built from the last key outwards. Two ascending keys at places 2 and 0, neither null, give in
// essence: C3 is null or C3 < :sv1, or else C3 = :sv1 and (C1 is null or C1 < :sv2).
QString before(const QString& alias, const QList<PlacedKey>& keys, const QList<bool>& nullAt)
{
    // From the last key to the first: before on key i, or equal there and
    // before on the keys after it.
    QString rest; // empty: nothing stands before on the keys after
    for (qsizetype i = keys.size() - 1; i >= 0; --i) {
        const QString c = QStringLiteral("%1.C%2").arg(alias).arg(keys[i].place + 1);
        // The number follows the key's position in the list, not its column, and a null key still
        // uses up its number: with the second of three null, :sv1 and :sv3 remain.
        const QString v = QStringLiteral(":sv%1").arg(i + 1);
        QString strictly;
        QString equal;
        if (nullAt.value(i)) {
            // Nulls stand first ascending (nothing before them), last descending.
            strictly = keys[i].descending ? QStringLiteral("%1 is not null").arg(c) : QString();
            equal = QStringLiteral("%1 is null").arg(c);
        } else {
            // Descending needs no null test: "C > v" is not true for a null, which stands last
            // anyway.
            strictly = keys[i].descending ? QStringLiteral("%1 > %2").arg(c, v)
                                          : QStringLiteral("(%1 is null or %1 < %2)").arg(c, v);
            equal = QStringLiteral("%1 = %2").arg(c, v);
        }
        QStringList either;
        if (!strictly.isEmpty())
            either << strictly;
        if (!rest.isEmpty())
            either << QStringLiteral("(%1 and %2)").arg(equal, rest);
        rest = either.isEmpty() ? QString() : QStringLiteral("(%1)").arg(either.join(QStringLiteral(" or ")));
    }
    // Reached with no keys, or when every key is ascending and null: nothing stands before such a
    // row, so the condition must hold for none.
    return rest.isEmpty() ? QStringLiteral("1 = 0") : rest;
}

} // namespace core::sql
