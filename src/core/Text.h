#pragma once
// Texts as the database holds them: Turkish upper case, the Windows-1254 code
// page of the database's text columns, and cutting to a column's width.

#include <QString>

namespace core::text {

// Turkish upper case: i -> İ, ı -> I, every other letter by Unicode.
QString upper(const QString& s);
// Turkish lower case: I -> ı, İ -> i, every other letter by Unicode.
QString lower(const QString& s);

// True when every character of s exists in Windows-1254, the code page of the
// database. Otherwise false, with *badIndex the index in s of the first
// character that does not fit (-1 when all fit). The bytes 1254 leaves undefined
// (0x81, 0x8D-0x90, 0x9D, 0x9E) hold nothing, so the C1 controls U+0080-U+009F
// do not fit, as the database engine refuses them too.
bool fitsCodePage(const QString& s, int* badIndex = nullptr);

// The first width characters of s (nothing for width <= 0). A character made of
// two UTF-16 units is never split.
QString cut(const QString& s, int width);

} // namespace core::text
