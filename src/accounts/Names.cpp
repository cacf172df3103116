/*
 * Raises a-z by arithmetic on code units, so no locale turns "i" into "İ".
 */
#include "accounts/Names.h"

namespace accounts {

QString raiseLatin(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return out;
}

} // namespace accounts
