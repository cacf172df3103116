#pragma once
// The cash book's printouts: the cash statement of the current KASA row (A5
// landscape), the list of the cash movements it shows (A4), and the Z report
// of the day end on the receipt printer's 58 x 100 mm page. Money as "0.00".

#include "cash/reports/Document.h"

namespace cash::reports {

ui::report::Layout cashStatementLayout();  // records KASA and TBL_TABLO1
ui::report::Layout cashDetailListLayout(); // rows of KASASETAY
ui::report::Layout zReportLayout();        // record KASA

// "Kasa Dökümü  Yazdır": the current KASA row and the shop's details (shopDetails()).
Document cashStatement(const QVariantHash& kasa, const QVariantHash& shop);
void previewCashStatement(const QVariantHash& kasa, const QVariantHash& shop, QWidget* parent);

// "Kasa Detayı Yazdir": the movements the cash book lists, in its order.
Document cashDetailList(core::Dataset& movements);
void previewCashDetails(core::Dataset& movements, QWidget* parent);

// The day end's "bilgi fişi basılsınmı" answered Yes: the current KASA row,
// taken before the day end zeroes it.
Document zReport(const QVariantHash& kasa);
void previewZReport(const QVariantHash& kasa, QWidget* parent);

} // namespace cash::reports
