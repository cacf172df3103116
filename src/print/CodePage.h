#pragma once
// The two Turkish code pages of the receipt printers: CP857 (the DOS page,
// what most ESC/POS printers call "PC857 Turkish") and CP1254 (Windows-1254).
// The tables are written here, so printing needs neither ICU nor iconv.
//
// A text is put in composed form (NFC) first, so "I" + combining dot above
// prints as one "İ". A character the page has no code for prints as '?', and
// so does a control character (a name with an ESC in it must not reach the
// printer as a command) other than a tab or a line break, which print as a
// blank: every character is one byte.

#include <QByteArray>
#include <QString>
#include <optional>

namespace printing {

enum class CodePage { Cp857, Cp1254 };

QByteArray encode(const QString& text, CodePage page);
// The inverse, for showing printed bytes as text; a byte the page leaves
// undefined shows as U+FFFD.
QString decode(QByteArrayView bytes, CodePage page);

// "CP857", "CP1254"; fromName ignores letter case and blanks, nothing for another name.
QString codePageName(CodePage page);
std::optional<CodePage> codePageFromName(const QString& name);

} // namespace printing
