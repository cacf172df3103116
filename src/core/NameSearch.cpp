/*
 * Turns typed text into the key of a matching row, and a key into a place in a list sorted by
 * name, then key. first() finds the key; moveTo() takes a key to its row in a Dataset by counting
 * the rows that sort before it. For a list shown in part, partStart() and tailStart() return a
 * name and key that serve as :ad and :idn in the condition from fromStart(). They rely on one
 * order, null names lowest, so a change to it in one query must be made in the others and in the
 * list's own select.
 */
#include "core/NameSearch.h"

#include "core/Dataset.h"
#include "core/Text.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QStringList>

namespace core {

// A name as the comparisons that ignore case see it: its Turkish upper case
// (the column's collation; the bound text put in it by core::text::sqlText).
QString NameSearch::folded(const QString& expression) const
{
    return QStringLiteral("upper(%1)").arg(expression);
}

std::optional<qint64> NameSearch::first(NameMatch match, const QString& text) const
{
    const NamedList& l = list_;
    std::optional<qint64> id;
    if (text.size() > l.width)
        return id; // longer than any name
    if (match == NameMatch::PrefixSameCase || text.isEmpty()) {
        if (match == NameMatch::EqualAnyCase) {
            // min() yields a row even when nothing matches, holding null, so next() alone does not
            // tell whether a key was found.
            fb::Statement& s = conn_.statement(
                QStringLiteral("select min(%1) from %2 where %3 = ''").arg(l.key, l.table, l.name));
            s.open();
            if (s.next() && !s.value(0).isNull())
                id = s.value(0).toInt();
            s.close();
            return id;
        }
        // Two steps: the first name in order that begins with the text, then the smallest key
        // among the rows with exactly that name. Together they give the first row in list order.
        fb::Statement& s = conn_.statement(
            QStringLiteral("select first 1 %1 from %2 where %1 starting with :t order by %1").arg(l.name, l.table));
        s.bind(QStringLiteral("t"), text);
        s.open();
        const bool found = s.next();
        const fb::Value name = found ? s.value(0) : fb::Value();
        s.close();
        if (!found)
            return id;
        fb::Statement& k = conn_.statement(QStringLiteral("select min(%1) from %2 where %3 = :n").arg(l.key, l.table, l.name));
        k.bind(QStringLiteral("n"), name);
        k.open();
        if (k.next() && !k.value(0).isNull())
            id = k.value(0).toInt();
        k.close();
        return id;
    }
    const QString c = text.left(1);
    // The first letter in both its Turkish cases: i and İ, ı and I.
    QStringList letters{c, core::text::upper(c), core::text::lower(c)};
    auto caseless = [](const QString& ch) { return core::text::upper(ch) == core::text::lower(ch); };
    if (caseless(c)) {
        // No case to the first character (a digit, say): the text's whole head
        // without case narrows the rows, so "8690001a" does not read every
        // barcode that begins with 8.
        int n = 1;
        while (n < text.size() && caseless(text.mid(n, 1)))
            ++n;
        letters = QStringList{text.left(n)};
    }
    // The statement has four fixed places, :c1 to :c4, and each needs a value. Spare ones repeat
    // the first entry, which adds no rows: "i" gives i, İ, i, i, and "8690001a" gives "8690001"
    // four times.
    while (letters.size() < 4)
        letters << letters.first();
    const QString compare = match == NameMatch::EqualAnyCase ? QStringLiteral("=") : QStringLiteral("starting with");
    // The "starting with" terms only narrow the rows; the folded comparison after them decides.
    // The parentheses keep the or-terms together, as "and" binds tighter.
    fb::Statement& s = conn_.statement(QStringLiteral(
        "select first 1 %1 from %2 where (%3 starting with :c1 or %3 starting with :c2 or %3 starting with :c3 "
        "or %3 starting with :c4) and %4 %5 %6 order by %3, %1")
                                           .arg(l.key, l.table, l.name, folded(l.name), compare,
                                                folded(core::text::sqlText(QStringLiteral("t"), l.width))));
    for (int i = 0; i < 4; ++i)
        s.bind(QStringLiteral("c%1").arg(i + 1), letters.at(i));
    s.bind(QStringLiteral("t"), text);
    s.open();
    if (s.next())
        id = s.value(0).toInt();
    s.close();
    return id;
}

bool NameSearch::named(qint64 key, const QString& text) const
{
    if (text.size() > list_.width)
        return false;
    return fb::scalar(conn_,
                      QStringLiteral("select count(*) from %1 where %2 = :id and %3 = %4")
                          .arg(list_.table, list_.key, folded(list_.name),
                               folded(core::text::sqlText(QStringLiteral("t"), list_.width))),
                      {{QStringLiteral("id"), key}, {QStringLiteral("t"), text}})
               .toInt()
        > 0;
}

bool NameSearch::moveTo(core::Dataset& rows, qint64 key) const
{
    if (!rows.isOpen())
        return false;
    const NamedList& l = list_;
    if (!rows.order().isEmpty()) // sorted by a header click: counted in that order
        return rows.moveToKey(l.key, key) || (rows.reread(), rows.locate(l.key, key));
    const fb::Value name =
        fb::scalar(conn_, QStringLiteral("select %1 from %2 where %3 = :id").arg(l.name, l.table, l.key), {{QStringLiteral("id"), key}});
    // Rows before it: null names first (as the list orders them), then smaller names, then smaller keys.
    fb::Statement& s = conn_.statement(
        name.isNull()
            ? QStringLiteral("select count(*) from %1 where %2 is null and %3 < :id").arg(l.table, l.name, l.key)
            : QStringLiteral("select count(*) from %1 where %2 is null or %2 < :n or (%2 = :n and %3 < :id)")
                  .arg(l.table, l.name, l.key));
    if (!name.isNull())
        s.bind(QStringLiteral("n"), name);
    s.bind(QStringLiteral("id"), key);
    s.open();
    // The count of rows before the key is its zero-based position: 2 null names, 5 smaller names
    // and 1 equal name with a smaller key put it at row 8.
    const int row = s.next() ? int(s.value(0).toInt()) : -1;
    s.close();
    rows.moveTo(row);
    if (rows.position() != row || rows.integer(l.key) != key) {
        // Other tills changed the list since it was read: read it again.
        rows.reread();
        rows.locate(l.key, key);
    }
    // Checked on the row itself, so a key that is not in the list gives false even after the
    // second read.
    return rows.position() >= 0 && rows.integer(l.key) == key;
}

std::optional<NameSearch::Start> NameSearch::partStart(qint64 key, int above) const
{
    const NamedList& l = list_;
    const fb::Value name =
        fb::scalar(conn_, QStringLiteral("select %1 from %2 where %3 = :id").arg(l.name, l.table, l.key), {{QStringLiteral("id"), key}});
    if (name.isNull())
        return std::nullopt; // the rows without a name stand first
    // Reads backwards from the row just before the key, so the last row fetched is where the part
    // begins. With above = 2 and the list Ali/1, Ali/4, Can/2, Ece/7, the key 7 fetches Can/2,
    // then Ali/4, and Ali/4 is the start. The number goes in by a second arg() because the first
    // fills only %1 to %3.
    fb::Statement& s = conn_.statement(
        QStringLiteral("select first %4 %1, %3 from %2 where %1 <= :n and (%1 < :n or %3 < :id) order by %1 desc, %3 desc")
            .arg(l.name, l.table, l.key)
            .arg(above));
    s.bind(QStringLiteral("n"), name).bind(QStringLiteral("id"), key);
    s.open();
    int rows = 0;
    Start start;
    while (s.next()) {
        start = {s.value(0).toString(), s.value(1).toInt()};
        ++rows;
    }
    s.close();
    if (rows < above)
        return std::nullopt;
    return start;
}

std::optional<NameSearch::Start> NameSearch::tailStart(int above) const
{
    const NamedList& l = list_;
    fb::Statement& s = conn_.statement(QStringLiteral("select first %4 %1, %3 from %2 order by %1 desc, %3 desc")
                                           .arg(l.name, l.table, l.key)
                                           .arg(above));
    s.open();
    int rows = 0;
    bool named = true;
    Start start;
    while (s.next()) {
        // Overwritten on each row, so the last one decides. That is enough, because null names
        // sort lowest and so come last in this descending order.
        named = !s.value(0).isNull();
        start = {s.value(0).toString(), s.value(1).toInt()};
        ++rows;
    }
    s.close();
    if (rows < above || !named)
        return std::nullopt;
    return start;
}

// The caller binds :ad to the start's name and :idn to its key. From Can/2 on, Can/2, Can/5 and
// Ece/1 stay while Can/1 drops out; rows with a null name never satisfy it.
QString NameSearch::fromStart() const
{
    return QStringLiteral("%1 >= :ad and (%1 > :ad or %2 >= :idn)").arg(list_.name, list_.key);
}

} // namespace core
