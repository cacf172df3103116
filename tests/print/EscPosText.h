#pragma once
// Reads an ESC/POS stream back as a printer would lay it out, for the
// receipt tests and for a person reading the golden files: the printed
// lines, centred ones padded to the paper's width, a feed as empty lines, the
// control sequences stripped. A byte sequence that is no command the receipt
// uses (or is cut short) is an error, so a golden file is also a well-formed
// stream.

#include "print/CodePage.h"

#include <QStringList>

namespace escpos {

struct Reading {
    QStringList lines;
    QString error; // empty for a well-formed stream
    QString text() const { return lines.join(u'\n') + u'\n'; }
};

inline Reading read(QByteArrayView bytes, printing::CodePage page, int width)
{
    Reading r;
    QByteArray line;
    bool centred = false;
    auto endLine = [&] {
        QString t = printing::decode(line, page);
        if (centred)
            t = QString((width - int(t.size())) / 2, u' ') + t;
        r.lines << t;
        line.clear();
    };
    // The argument count of each command the receipt uses.
    auto arguments = [](char first, char second) -> int {
        if (first == 0x1B) {
            switch (second) {
            case '@': return 0;
            case 't': case 'E': case 'a': case 'd': return 1;
            case 'p': return 3;
            }
        } else if (first == 0x1D) {
            switch (second) {
            case '!': case 'V': return 1;
            }
        }
        return -1;
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char b = bytes[i];
        if (b == '\n') {
            endLine();
        } else if (b == 0x1B || b == 0x1D) {
            const int n = i + 1 < bytes.size() ? arguments(b, bytes[i + 1]) : -1;
            if (n < 0 || i + 1 + n >= bytes.size()) {
                r.error = QStringLiteral("no command at byte %1").arg(i);
                return r;
            }
            if (b == 0x1B && bytes[i + 1] == 'a')
                centred = bytes[i + 2] == 1;
            if (b == 0x1B && bytes[i + 1] == 'd')
                for (int k = 0; k < bytes[i + 2]; ++k)
                    endLine();
            i += 1 + n;
        } else if (uchar(b) < 0x20 || b == 0x7F) {
            r.error = QStringLiteral("control byte 0x%1 at byte %2").arg(uchar(b), 2, 16, QChar(u'0')).arg(i);
            return r;
        } else {
            line += b;
        }
    }
    if (!line.isEmpty())
        r.error = QStringLiteral("text after the last line: %1").arg(printing::decode(line, page));
    return r;
}

} // namespace escpos
