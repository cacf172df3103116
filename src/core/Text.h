#pragma once
// Texts as the database holds them: Turkish upper case, Turkish alphabetical
// order, the Windows-1254 code page of the database's text columns, and
// cutting to a column's width.
//
// Every comparison of the shop's texts that ignores letter case (names,
// barcodes, words the user types) goes through fold() and its companions
// here, and every order of them through compare(): both follow the Turkish
// rules (i and İ are one letter, ı and I another; ç after c, ğ after g,
// ı before i, ö after o, ş after s, ü after u), as the database's collation
// (kCollation) does in SQL, character for character. Names the program
// itself spells (columns, parameters, files, protocol words) are no Turkish
// text: they compare by QString's invariant rules.

#include <QString>

namespace core::text {

// The collation of every text column of the database: Turkish alphabetical
// order, Turkish upper and lower case in SQL's UPPER, LOWER and CONTAINING.
inline const QString kCollation = QStringLiteral("PXW_TURK");

// Turkish upper case: i -> İ, ı -> I, every other letter by Unicode, one
// character for one (ß stays ß). The few characters of the code page that
// the collation gives no case (ƒ š œ Ÿ µ ø and their partners) keep theirs,
// and ÿ becomes Y, as in SQL.
QString upper(const QString& s);
// Turkish lower case: I -> ı, İ -> i, every other letter by Unicode, with the
// same exceptions.
QString lower(const QString& s);

// A bound text parameter in SQL as the database's text columns see it: in
// their code page and collation ("cast(:t as varchar(40) character set
// WIN1254) collate PXW_TURK"), so that UPPER, LOWER, CONTAINING and the
// comparisons on it follow the Turkish rules. A bare parameter comes in the
// attachment's UTF8, whose UPPER makes "i" an "I".
QString sqlText(const QString& parameter, int width);

// A text as the comparisons that ignore case see it (its Turkish upper case).
QString fold(const QString& s);
// "ali" and "ALİ", "ılık" and "ILIK" are the same; "ilik" and "ILIK" are not.
bool sameIgnoringCase(const QString& a, const QString& b);
bool startsWithIgnoringCase(const QString& s, const QString& prefix);
bool containsIgnoringCase(const QString& s, const QString& part);

// Turkish alphabetical order, as kCollation orders texts in the database:
// negative when a comes first, 0 when they are equal, positive after. The
// letters count first (by the alphabet, case and marks aside: AYÇİÇEK before
// AYRAN, BUĞDAY before BULAŞIK, ILIK before İNCİR), then the case, small
// before capital, then the marks (a before â); blanks and signs before
// digits, digits before letters; trailing blanks count for nothing.
int compare(const QString& a, const QString& b);

// True when every character of s exists in Windows-1254, the code page of the
// database. Otherwise false, with *badIndex the index in s of the first
// character that does not fit (-1 when all fit). The bytes 1254 leaves undefined
// (0x81, 0x8D-0x90, 0x9D, 0x9E) hold nothing, so the C1 controls U+0080-U+009F
// do not fit, as the database engine refuses them too.
bool fitsCodePage(const QString& s, int* badIndex = nullptr);

// The first width characters of s (nothing for width <= 0). A character made of
// two UTF-16 units is never split.
QString cut(const QString& s, int width);

// A command line's help as QCommandLineParser writes it, its own English
// headings ("Usage:", "[options]", "Options:", "Arguments:") in Turkish.
QString turkishHelp(QString helpText);

} // namespace core::text
