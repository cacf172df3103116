/*
 * Reads and writes the users' table through a cached dataset: edits gather in the list and go to
 * the database inside one unit of work on the list's own connection.
 */
#include "session/Users.h"

#include "core/Dataset.h"
#include "core/Password.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"

namespace session::users {

std::unique_ptr<core::Dataset> list(fb::Connection& login)
{
    return std::make_unique<core::Dataset>(
        login, core::Dataset::forTable(QStringLiteral("SIFRE"), QStringLiteral("select * from SIFRE")));
}

void save(core::Dataset& list)
{
    list.connection().work([&] { list.applyUpdates(); });
}

void storeHash(core::Dataset& list, const QString& typed)
{
    const QString hashed = core::password::hash(typed);
    try {
        list.connection().work([&] {
            list.edit();
            list.setValue(QStringLiteral("SIFRE"), hashed);
            list.post();
            list.applyUpdates();
        });
    } catch (const fb::Error&) {
        // Drops the open edit and then the cached change; left pending, the hash would go out with
        // the next save().
        list.cancel();
        list.cancelUpdates();
        throw;
    }
}

} // namespace session::users
