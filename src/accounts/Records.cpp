/*
 * Reads one row into a hash of variants for printing, and takes a list's current record through
 * checks, question and deletion. The outcome of a deletion is returned as a Removal, so the
 * calling desk decides what to reload or focus.
 */
#include "accounts/Records.h"

#include "core/Dataset.h"
#include "core/fb/Statement.h"
#include "core/fb/Error.h"
#include "ui/Prompter.h"

namespace accounts {

namespace {

QVariant variant(const fb::Value& v)
{
    switch (v.type()) {
    case fb::Value::Type::Null: return {};
    case fb::Value::Type::Integer: return v.toInt();
    case fb::Value::Type::Double: return v.toDouble();
    case fb::Value::Type::Text: return v.toString();
    case fb::Value::Type::DateTime: return v.toDateTime();
    case fb::Value::Type::Bytes: return {};
    }
    return {};
}

} // namespace

QVariantHash readRow(fb::Connection& c, const QString& sql, qint64 key)
{
    fb::Statement st(c, sql);
    if (key != 0)
        st.bind(QStringLiteral("id"), key);
    st.open();
    QVariantHash row;
    // Only the first row is taken. Of two columns with the same name, the later one wins.
    if (st.next())
        for (int i = 0; i < st.columnCount(); ++i)
            row.insert(st.column(i).name, variant(st.value(i)));
    st.close();
    return row;
}


Removal removeRecord(core::Dataset& list, ui::Prompter& prompter)
{
    try {
        // Rows may be loaded in pages. Without reading them all, a long list with one loaded row
        // would pass for a list with one record.
        list.fetchAll();
    } catch (const fb::Error& e) {
        prompter.message(e.message(), {}, ui::Icon::Error);
        return Removal::Failed;
    }
    if (list.rowCount() == 1) {
        prompter.message(QStringLiteral("Son Kaydı Silemezsiniz"));
        return Removal::Last;
    }
    // An empty list ends as Failed with no message and no question.
    if (list.isEmpty())
        return Removal::Failed;
    if (!prompter.question(QStringLiteral("kayıt silinsinmi"), QStringLiteral("kayıt sil"), ui::Icon::Error)) {
        prompter.message(QStringLiteral("kaydın silinmesi iptal edildi"));
        return Removal::Declined;
    }
    // The unit undone leaves the table as it was: the list shows the row
    // again without reading the table, which may be out of reach.
    const auto before = list.save();
    try {
        list.remove();
        list.applyUpdates();
    } catch (const fb::Error& e) {
        list.restore(*before);
        prompter.message(e.message(), {}, ui::Icon::Error);
        return Removal::Failed;
    }
    return Removal::Removed;
}

} // namespace accounts
