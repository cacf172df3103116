/*
 * Changes letter case by the Turkish rule for dotted and dotless i, checks texts against
 * Windows-1254 and cuts them to a width. The functions share no state and work on UTF-16 units.
 */
#include "core/Text.h"

namespace core::text {

namespace {

// The characters of Windows-1254 bytes 0x80-0x9F; 0 where the byte is undefined.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0,      0,      // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178, // 98-9F
};

// Latin-1 letters that Windows-1254 replaces by Turkish ones (Ğ İ Ş ğ ı ş).
constexpr char16_t kReplaced[] = {0x00D0, 0x00DD, 0x00DE, 0x00F0, 0x00FD, 0x00FE};
constexpr char16_t kTurkish[] = {0x011E, 0x0130, 0x015E, 0x011F, 0x0131, 0x015F};

// Ğ (U+011E) fits by kTurkish, while Ð (U+00D0) is refused although it lies in the Latin-1 range.
bool fits(char16_t c)
{
    if (c < 0x80)
        return true;
    if (c >= 0xA0 && c <= 0xFF) {
        for (char16_t r : kReplaced) {
            if (c == r)
                return false;
        }
        return true;
    }
    for (char16_t t : kTurkish) {
        if (c == t)
            return true;
    }
    for (char16_t s : kHighControls) {
        if (s != 0 && c == s)
            return true;
    }
    return false;
}

} // namespace

// The swap comes first because toUpper() alone turns i into I. The result can be longer than s (ß
// becomes SS), so cut to a width afterwards.
QString upper(const QString& s)
{
    QString out = s;
    for (QChar& c : out) {
        if (c == u'i')
            c = QChar(0x0130);
        else if (c == QChar(0x0131))
            c = u'I';
    }
    return out.toUpper();
}

QString lower(const QString& s)
{
    QString out = s;
    for (QChar& c : out) {
        if (c == u'I')
            c = QChar(0x0131);
        else if (c == QChar(0x0130))
            c = u'i';
    }
    return out.toLower();
}

// Half of a surrogate pair matches no table, so a letter followed by an emoji fails with index 1.
// An empty text fits.
bool fitsCodePage(const QString& s, int* badIndex)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (!fits(s.at(i).unicode())) {
            if (badIndex)
                *badIndex = int(i);
            return false;
        }
    }
    if (badIndex)
        *badIndex = -1;
    return true;
}

QString cut(const QString& s, int width)
{
    if (width <= 0)
        return {};
    if (width >= s.size())
        return s;
    // The result may be one unit short: a letter and an emoji (three units) cut to 2 leave just
    // the letter.
    qsizetype n = width;
    if (s.at(n - 1).isHighSurrogate() && s.at(n).isLowSurrogate())
        --n;
    return s.left(n);
}

} // namespace core::text
