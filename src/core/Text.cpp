#include "core/Text.h"

#include <QHash>
#include <QVarLengthArray>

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

// The characters of the code page that the collation gives no case.
constexpr char16_t kCaseless[] = {0x0192, 0x0160, 0x0161, 0x0152, 0x0153, 0x0178, 0x00B5, 0x00D8, 0x00F8};

bool caseless(QChar c)
{
    for (char16_t x : kCaseless)
        if (c.unicode() == x)
            return true;
    return false;
}

QChar upperOf(QChar c)
{
    if (c.unicode() < 0x80)
        return c == u'i' ? QChar(0x0130) : QChar(c.toUpper());
    if (c.unicode() == 0x0131)
        return QChar(u'I');
    if (c.unicode() == 0x00FF) // ÿ
        return QChar(u'Y');
    return caseless(c) ? c : c.toUpper();
}

QChar lowerOf(QChar c)
{
    if (c.unicode() < 0x80)
        return c == u'I' ? QChar(0x0131) : QChar(c.toLower());
    if (c.unicode() == 0x0130)
        return QChar(u'i');
    return caseless(c) ? c : c.toLower();
}

// The collation's order: one group of characters per place in it, the
// characters of a group in the order they take when all else is equal (the
// small letters, then the capitals, each with their marks). Every other
// character comes after them all, by its code.
const char16_t* const kGroups[] = {
    u" ", u"!", u"\"", u"#", u"$", u"%", u"&", u"'", u"(", u")", u"*", u"+", u",", u"-", u".", u"/",
    u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u":", u";", u"<", u"=", u">", u"?", u"@",
    u"aåàâáãæAÅÀÂÁÃÆ", u"äÄ", u"bB", u"cC", u"çÇ", u"dD", u"eéêëèEÉÊËÈ", u"fF", u"gG", u"ğĞ", u"hH",
    u"ıïîíìIÍÎÏÌ", u"iİ", u"jJ", u"kK", u"lL", u"mM", u"nñNÑ", u"oóòôõOÓÔÒÕ", u"öÖ", u"pP", u"qQ", u"rR",
    u"sS", u"şŞ", u"tT", u"uûùúUÚÛÙ", u"üÜ", u"vV", u"wW", u"xX", u"yÿY", u"zZ",
    u"[", u"\\", u"]", u"^", u"_", u"`", u"{", u"|", u"}", u"~", u"\u007F"};
// The signs of 0x80-0xFF that follow, each a place of its own.
const char16_t kSigns[] = u"\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u2018\u2019"
                          u"\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u0178\u00A0\u00A1\u00A2"
                          u"\u00A3\u00A4\u00A5\u00A6\u00A7\u00A8\u00A9\u00AA\u00AB\u00AC\u00AD\u00AE\u00AF\u00B0"
                          u"\u00B1\u00B2\u00B3\u00B4\u00B5\u00B6\u00B7\u00B8\u00B9\u00BA\u00BB\u00BC\u00BD\u00BE"
                          u"\u00BF\u00D7\u00D8\u00F7\u00F8";

struct Weight {
    quint32 place = 0; // the group's place: the letter, case and marks aside
    quint32 within = 0; // the character's place in its group
};

struct Weights {
    QHash<char16_t, Weight> of;
    quint32 sharpS = 0; // ß: two s, after ss
    Weights()
    {
        quint32 place = 1;
        of.insert(u' ', {place++, 0});
        for (char16_t c = 1; c < 0x20; ++c) // the controls, right after the blank
            of.insert(c, {place++, 0});
        for (const char16_t* g : kGroups) {
            quint32 within = 0;
            for (const char16_t* c = g; *c; ++c)
                of.insert(*c, {place, within++});
            ++place;
        }
        for (const char16_t* c = kSigns; *c; ++c)
            of.insert(*c, {place++, 0});
        sharpS = of.value(u's').place;
    }
    static constexpr quint32 kBeyond = 0x10000;
};

const Weights& weights()
{
    static const Weights w;
    return w;
}

// The weights of a text, its trailing blanks left out.
QVarLengthArray<Weight, 64> weighed(const QString& s)
{
    const Weights& w = weights();
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    QVarLengthArray<Weight, 64> out;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s.at(i).unicode();
        if (c == 0x00DF) { // ß weighs as ss, just after it
            out.append({w.sharpS, 2});
            out.append({w.sharpS, 2});
            continue;
        }
        const auto it = w.of.constFind(c);
        out.append(it != w.of.cend() ? *it : Weight{Weights::kBeyond + c, 0});
    }
    return out;
}

} // namespace

QString upper(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        c = upperOf(c);
    return out;
}

QString lower(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        c = lowerOf(c);
    return out;
}

QString sqlText(const QString& parameter, int width)
{
    return QStringLiteral("cast(:%1 as varchar(%2) character set WIN1254) collate %3")
        .arg(parameter)
        .arg(qMax(1, width))
        .arg(kCollation);
}

QString fold(const QString& s)
{
    return upper(s);
}

bool sameIgnoringCase(const QString& a, const QString& b)
{
    return a.size() == b.size() && fold(a) == fold(b);
}

bool startsWithIgnoringCase(const QString& s, const QString& prefix)
{
    return fold(s).startsWith(fold(prefix));
}

bool containsIgnoringCase(const QString& s, const QString& part)
{
    return fold(s).contains(fold(part));
}

int compare(const QString& a, const QString& b)
{
    const auto x = weighed(a);
    const auto y = weighed(b);
    const qsizetype n = qMin(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i)
        if (x[i].place != y[i].place)
            return x[i].place < y[i].place ? -1 : 1;
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    for (qsizetype i = 0; i < n; ++i)
        if (x[i].within != y[i].within)
            return x[i].within < y[i].within ? -1 : 1;
    return 0;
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

QString turkishHelp(QString text)
{
    text.replace(QStringLiteral("Usage: "), QStringLiteral("Kullanım: "));
    text.replace(QStringLiteral("[options]"), QStringLiteral("[seçenekler]"));
    text.replace(QStringLiteral("\nOptions:\n"), QStringLiteral("\nSeçenekler:\n"));
    text.replace(QStringLiteral("\nArguments:\n"), QStringLiteral("\nBağımsız değişkenler:\n"));
    return text;
}

} // namespace core::text
