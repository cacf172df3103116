#pragma once
// The cash book's printouts: the cash statement of the current KASA row (A5
// landscape), the list of the cash movements it shows (A4), and the Z report
// of the day end on the receipt printer's 58 mm paper, as long as it needs
// (100 mm at least). Money as "0.00".

#include "cash/reports/Document.h"
#include "core/ShopDetails.h"

namespace cash::reports {

ui::report::Layout cashStatementLayout();  // records KASA and TBL_TABLO1
ui::report::Layout cashDetailListLayout(); // rows of KASASETAY
// Records KASA and GUN (below); the head from the shop's details, and
// `vatRates` lines of the VAT table.
ui::report::Layout zReportLayout(const core::ShopDetails& shop, int vatRates);

// "Kasa Dökümü  Yazdır": the current KASA row and the shop's details (shopDetails()).
Document cashStatement(const QVariantHash& kasa, const QVariantHash& shop);
void previewCashStatement(const QVariantHash& kasa, const QVariantHash& shop, QWidget* parent);

// "Kasa Detayı Yazdir": the movements the cash book lists, in its order,
// read from its dataset as the pages that show them are drawn, in the
// page-by-page preview.
Document cashDetailList(core::Dataset& movements);
void previewCashDetails(core::Dataset& movements, QWidget* parent);

// The day end's "bilgi fişi basılsınmı" answered Yes: the current KASA row,
// taken before the day end zeroes it; the shop's own details at the head
// (nothing there when they are empty); and the day's figures, record "GUN":
//   FISSAYISI, ILKFIS, SONFIS        receipts closed, their first and last number
//   IPTALSAYISI, IPTALTUTARI         cancelled receipts and their total
//   KDVSAYISI                        the VAT rates sold, and for each i from 1:
//   ORAN<i>, MATRAH<i>, KDV<i>       the rate as printed ("%20"), its base and VAT
//   MATRAH, KDV                      the base and the VAT of the day
//   NAKITSATIS, KARTSATIS, CARISATIS the sales by means of payment
//   IADELER, SATISTOPLAMI            the returns taken off them, the sales' total
// A missing number prints 0 (the first and last receipt number: nothing).
Document zReport(const QVariantHash& kasa, const core::ShopDetails& shop = {}, const QVariantHash& day = {});
void previewZReport(const QVariantHash& kasa, const core::ShopDetails& shop, const QVariantHash& day,
                    QWidget* parent);

} // namespace cash::reports
