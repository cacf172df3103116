/*
 * Builds the texts for the cash register and picks out 5-character entries as product codes.
 */
#include "devices/RegisterProtocol.h"

namespace serial {

bool forwardedAsScanned(const QString& entry)
{
    return entry.size() != 5;
}

QString registerLine(const QString& entry)
{
    return entry + QChar(13);
}

QString registerWeightLine(const QString& code, double grams)
{
    // The cast drops fractions: 250.9 grams becomes 00250.
    return QStringLiteral("27") + code + QStringLiteral("%1").arg(qint64(grams), 5, 10, QChar(u'0'))
         + QStringLiteral("0") + QChar(13);
}

} // namespace serial
