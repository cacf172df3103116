#include "accounts/Records.h"

#include "core/Dataset.h"
#include "core/fb/Error.h"
#include "ui/Prompter.h"

namespace accounts {

Removal removeRecord(core::Dataset& list, ui::Prompter& prompter)
{
    try {
        list.fetchAll();
    } catch (const fb::Error& e) {
        prompter.message(e.message(), {}, ui::Icon::Error);
        return Removal::Failed;
    }
    if (list.rowCount() == 1) {
        prompter.message(QStringLiteral("Son Kaydı Silemezsiniz"));
        return Removal::Last;
    }
    if (list.isEmpty())
        return Removal::Failed;
    if (!prompter.question(QStringLiteral("kayıt silinsinmi"), QStringLiteral("kayıt sil"), ui::Icon::Error)) {
        prompter.message(QStringLiteral("kaydın silinmesi iptal edildi"));
        return Removal::Declined;
    }
    try {
        list.remove();
        list.applyUpdates();
    } catch (const fb::Error& e) {
        list.cancelUpdates();
        prompter.message(e.message(), {}, ui::Icon::Error);
        return Removal::Failed;
    }
    return Removal::Removed;
}

} // namespace accounts
