/*
 * Makes the bytes of a simulated scale: styleNamed() turns a name into a Style, and frame() writes
 * a weight in that style, without a line ending. garbage() supplies random noise, while unescape()
 * and escape() convert between raw bytes and a printable backslash notation. The functions keep no
 * state of their own; only garbage() draws on Qt's global random generator.
 */
#include "Frames.h"

#include <QRandomGenerator>

#include <cmath>

namespace scalesim {

std::optional<Style> styleNamed(const QString& name)
{
    if (name == u"cas")
        return Style::Cas;
    if (name == u"kg")
        return Style::Kg;
    if (name == u"minus")
        return Style::Minus;
    if (name == u"plus")
        return Style::Plus;
    return std::nullopt;
}

// For -1.25 the styles give "ST,GS,-001.250", " -1.250 kg", "-  1.250" and "-001.250". The padding
// is a minimum width: 1234.5 becomes eight characters and is not cut.
QByteArray frame(Style style, double kilograms)
{
    const char sign = kilograms < 0 ? '-' : '+';
    const double size = std::fabs(kilograms);
    switch (style) {
    case Style::Cas:
        return QByteArray("ST,GS,") + sign + QByteArray::number(size, 'f', 3).rightJustified(7, '0');
    case Style::Kg:
        return QByteArray::number(kilograms, 'f', 3).rightJustified(7, ' ') + " kg";
    case Style::Minus:
        // The dash is a fixed part of this style, so 1.25 and -1.25 give the same frame.
        return '-' + QByteArray::number(size, 'f', 3).rightJustified(7, ' ');
    case Style::Plus:
        return sign + QByteArray::number(size, 'f', 3).rightJustified(7, '0');
    }
    return {};
}

QByteArray garbage()
{
    QRandomGenerator* random = QRandomGenerator::global();
    QByteArray bytes;
    // The upper bound is exclusive: 1 to 8 bytes.
    const int count = random->bounded(1, 9);
    while (bytes.size() < count) {
        const char c = random->bounded(4) == 0 ? '\0' : char(random->bounded(256));
        // A sign, point or dollar is drawn again, not counted, so the length stays as chosen.
        if (c != '+' && c != '-' && c != '.' && c != '$')
            bytes.append(c);
    }
    return bytes;
}

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

QByteArray unescape(QByteArrayView text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\' || i + 1 == text.size()) {
            out.append(c);
            continue;
        }
        const char e = text[i + 1];
        if (e == 'r' || e == 'n' || e == 't' || e == '0' || e == '\\') {
            out.append(e == 'r' ? '\r' : e == 'n' ? '\n' : e == 't' ? '\t' : e == '0' ? '\0' : '\\');
            ++i;
        } else if (e == 'x' && i + 3 < text.size() && hexDigit(text[i + 2]) >= 0 && hexDigit(text[i + 3]) >= 0) {
            out.append(char(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3])));
            i += 3;
        } else {
            // An unknown or incomplete escape keeps its backslash, and the next round copies what
            // follows: "\q" and "\x4" come out unchanged.
            out.append(c);
        }
    }
    return out;
}

QByteArray escape(QByteArrayView bytes)
{
    static const char hex[] = "0123456789abcdef";
    QByteArray out;
    for (const char c : bytes) {
        // Unsigned, so that bytes from 0x80 up give valid indexes into hex: 0xe7 becomes "\xe7".
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\')
            out.append("\\\\");
        else if (c == '\r')
            out.append("\\r");
        else if (c == '\n')
            out.append("\\n");
        else if (c == '\t')
            out.append("\\t");
        else if (u >= 0x20 && u < 0x7f)
            out.append(c);
        else
            out.append("\\x").append(hex[u >> 4]).append(hex[u & 15]);
    }
    return out;
}

} // namespace scalesim
