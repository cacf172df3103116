// A price list saved as text: UTF-8 (with or without its mark), UTF-16 with
// its mark (Excel's "Unicode text"), else Windows-1254, the Turkish code page
// of older programs; fields separated by ';', ',' or tab, whichever the first
// line has most of outside quotes; quoted fields may hold separators, line
// breaks and doubled quotes.

#include "pricelist/Table.h"

#include <QStringDecoder>

namespace pricelist {

namespace {

// Windows-1254 from 0x80 up (0 where the code page leaves the byte undefined).
constexpr char16_t kHigh[128] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0,      0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x011E, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x0130, 0x015E, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x011F, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x0131, 0x015F, 0x00FF,
};

// Each byte gives one character, so this cannot fail: 0xD0 becomes U+011E, and the undefined 0x81
// becomes U+FFFD.
QString fromWindows1254(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        out += b < 0x80 ? QChar(b) : kHigh[b - 0x80] ? QChar(kHigh[b - 0x80]) : QChar(0xFFFD);
    }
    return out;
}

// Goes from the surest sign to the fallback. A byte order mark settles the encoding; without one
// the bytes must be valid UTF-8 throughout; the single-byte code page accepts anything and so has
// to come last. Plain ASCII is reported as UTF-8.
QString decode(const QByteArray& bytes, QString* encoding)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        *encoding = QStringLiteral("UTF-8");
        return QString::fromUtf8(bytes.mid(3));
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        *encoding = QStringLiteral("UTF-16");
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return utf16(bytes.mid(2));
    }
    // The bytes are the whole text, so a sequence cut off at the end has to count as an error, not
    // as a start to be continued by a later call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError()) {
        *encoding = QStringLiteral("UTF-8");
        return text;
    }
    *encoding = QStringLiteral("Windows-1254");
    return fromWindows1254(bytes);
}

// A doubled quote flips quoted twice, so it leaves the state as it was.
QChar separatorOf(const QString& text)
{
    int semicolons = 0, commas = 0, tabs = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r')) {
            // A line end stops the count once a separator has been seen; a title line without
            // separators is passed over and the next line decides.
            if (semicolons + commas + tabs > 0)
                break;
        } else if (!quoted && c == u';')
            ++semicolons;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u'\t')
            ++tabs;
    }
    // A tie goes to ';', then to tab: "Ad;1,5" has one semicolon and one comma and is split at the
    // semicolon.
    if (semicolons >= commas && semicolons >= tabs && semicolons > 0)
        return u';';
    if (tabs >= commas && tabs > 0)
        return u'\t';
    return u',';
}

} // namespace

// Walks the decoded text once. quoted tells whether the current character lies inside quotes;
// wasQuoted lasts until the field ends and decides whether its blanks are kept.
Table readCsv(const QByteArray& bytes)
{
    Table t;
    const QString text = decode(bytes, &t.encoding);
    const QChar sep = separatorOf(text);
    Row row;
    QString field;
    bool quoted = false, wasQuoted = false;
    auto endField = [&] {
        row.append(Cell{wasQuoted ? field : field.trimmed(), false});
        field.clear();
        wasQuoted = false;
    };
    auto endRow = [&] {
        endField();
        const bool empty = std::all_of(row.cbegin(), row.cend(), [](const Cell& c) { return c.text.isEmpty(); });
        // A line of empty fields such as ";;" is kept as a row without cells, so the rows after it
        // keep their positions.
        t.rows.append(empty ? Row() : row);
        row.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                // Inside quotes, two quotes stand for one: "a""b" in quotes reads as a"b. The
                // second one is skipped here, or it would close the field.
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == u'"' && field.trimmed().isEmpty()) {
            // Blanks before the opening quote are thrown away. A quote after other text, as in 5"
            // TV, does not reach this branch and stays a plain character.
            field.clear();
            quoted = wasQuoted = true;
        } else if (c == sep) {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            // "\r\n" is one line end; taken as two it would put an empty row after each line.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endRow();
        } else {
            field += c;
        }
    }
    // Ends a last line that has no line break; after a final break both are empty and no extra row
    // is added.
    if (!field.isEmpty() || !row.isEmpty())
        endRow();
    return t;
}

} // namespace pricelist
