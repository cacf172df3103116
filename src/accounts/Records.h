#pragma once
// What the customer and the supplier screens do alike with their records.

#include <QVariantHash>

namespace fb {
class Connection;
}
namespace core {
class Dataset;
}
namespace ui {
class Prompter;
}

namespace accounts {

enum class Removal { Last, Declined, Removed, Failed };

// Deletes the current record of a list after the Yes of "kayıt silinsinmi"
// (caption "kayıt sil", error icon), in a unit of its own: "Son Kaydı
// Silemezsiniz" for the last record of the list, "kaydın silinmesi iptal
// edildi" after No, the database's message on a failure (nothing deleted).
Removal removeRecord(core::Dataset& list, ui::Prompter& prompter);

// The first row of a select as column name to value (empty when none), the
// select's :id bound to key unless it is 0: the rows a slip prints.
QVariantHash readRow(fb::Connection& connection, const QString& sql, qint64 key = 0);

} // namespace accounts
