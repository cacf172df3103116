#pragma once
// Passwords of the program's users, kept as Argon2id hashes (libsodium).
// A hash is ASCII and shorter than maxHashLength characters, so it fits the
// user table's password column.

#include <QString>

namespace core::password {

inline constexpr int maxHashLength = 128;

// A salted Argon2id hash (interactive limits) of plain. Throws std::runtime_error
// only when the system cannot give the memory the hash needs.
QString hash(const QString& plain);

// True when plain is the password of stored. Letter case and blanks count. An
// empty stored value matches only an empty password; any other stored value that
// is not a hash matches nothing (no clear-text passwords are accepted).
bool verify(const QString& stored, const QString& plain);

// A random password of length characters from an alphabet without look-alikes
// (no 0/O/o, 1/l/I).
QString generate(int length = 12);

// True when stored looks like a hash made by hash().
bool isHash(const QString& stored);

} // namespace core::password
