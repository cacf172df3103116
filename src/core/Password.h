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

// The length of a generated password: 15 characters of the 27 below hold
// 71 bits, at least as much as the 12 mixed-case characters that came before.
inline constexpr int generatedLength = 15;

// A random password of length characters, capitals and digits only, so that it
// is typed the same with Caps Lock on or off (the sales screen switches it on),
// and without characters that look alike on a printout: no O, Q or 0; no I, L
// or 1 (I also because a Turkish keyboard's i key gives İ with Caps Lock on);
// no S, Z or B (5, 2 and 8 stay). The alphabet is ACDEFGHJKMNPRTUVWXY23456789.
QString generate(int length = generatedLength);

// True when stored looks like a hash made by hash().
bool isHash(const QString& stored);

} // namespace core::password
