#pragma once
// What both receipt printers (the system's and ESC/POS) print alike beyond
// the fixed texts: a line's quantity, and the parts of a mixed collection.

#include "print/ReceiptToPrint.h"
#include "core/Numbers.h"

#include <QString>

namespace printing {

// Pieces in the general format (1, 0,25, 1,5); a weighed line's grams with
// their unit: "750 g".
inline QString receiptQuantity(const ReceiptLine& line)
{
    const QString n = core::Numbers::instance().general(line.quantity);
    return line.weighed ? n + QStringLiteral(" g") : n;
}

// The captions of a mixed collection's parts, under "Toplam Kdv".
inline const QString kReceiptCashPart = QStringLiteral("Nakit");
inline const QString kReceiptCardPart = QStringLiteral("Kredi Kartı");

} // namespace printing
