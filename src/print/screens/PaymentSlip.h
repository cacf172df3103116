#pragma once
// The payment slip of a supplier payment on A4: who paid (the shop), how it
// was paid (the supplier movement's amounts, the date and time it is shown),
// and whom (the supplier), with room for the stamp. Amounts in "0.00", an
// empty one as 0,00.
//
// The records are rows as read from their tables:
//   shop      TBL_TABLO1: ADI, TEL1, TELCEP, ADRES
//   movement  FCARIDETAY: TUTAR (cash), MULTINET (cheque), SODEX (bill),
//             KREDIKARTI, GENELTOPLAM
//   supplier  FIRMA: FIRMAID, ADI, TEL1, YETKILICEP, ADRES1
//
//     printing::previewPaymentSlip(this, shop, movement, supplier);  // the user prints from there

#include "ui/screens/BandReport.h"

#include <QDateTime>
#include <QVariantHash>

class QWidget;

namespace printing {

const ui::report::Layout& paymentSlipLayout();
ui::report::Data paymentSlipData(const QVariantHash& shop, const QVariantHash& movement,
                                 const QVariantHash& supplier, const QDateTime& printed);

// The preview window; returns when it is closed. The slip shows the time of core::Clock.
void previewPaymentSlip(QWidget* parent, const QVariantHash& shop, const QVariantHash& movement,
                        const QVariantHash& supplier);
// The slip as a PDF file (printed: invalid for now); false when it cannot be written.
bool writePaymentSlipPdf(const QString& path, const QVariantHash& shop, const QVariantHash& movement,
                         const QVariantHash& supplier, const QDateTime& printed = {});

} // namespace printing
