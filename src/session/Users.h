#pragma once
// SIFRE, the users with their rights and passwords: what writes the table is
// here. The login and the user editor show and edit its rows as a cached
// list (a core::Dataset over "select * from SIFRE"); the changes reach the
// database only through save() and storeHash(), each one unit of work.

#include <QString>
#include <memory>

namespace core {
class Dataset;
}
namespace fb {
class Connection;
}

namespace session::users {

// The users' list: every SIFRE row, its changes cached until save().
std::unique_ptr<core::Dataset> list(fb::Connection& login);

// The list's changes written as one unit; on failure none is, and the error is thrown.
void save(core::Dataset& list);

// The current row's password replaced by its hash as one unit (a clear-text
// password left by an older database, once it was typed right). On failure
// the row stays as it was and the error is thrown.
void storeHash(core::Dataset& list, const QString& typed);

} // namespace session::users
