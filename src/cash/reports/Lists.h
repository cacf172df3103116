#pragma once
// The lists of the report menu, on A4 over all rows of a table, and the
// day-by-day printout of the day summaries window.
//
// The report menu's queries carry no display format: their numbers print in
// the general number format (1, 0,25, 1234,5). The day-by-day printout comes
// from the sales screen's dataset and prints money as "0.00".
//
// The customer list's footer shows "TOPLAM ALACAK": the total of the BAKIYE
// of every customer listed (what the customers owe the shop, less what it
// owes them), the same figure on every page, so that the owner reads the sum
// of the column without adding it up.

#include "cash/reports/Document.h"
#include "cash/reports/ListReport.h"

namespace cash::reports {

ui::report::Layout customerListLayout();   // rows of CARILER; record "TOPLAM": ALACAK
ui::report::Layout stockListLayout();      // rows of STOK
ui::report::Layout dayByDayListLayout();   // rows of GUNGUNSATIS
ui::report::Layout supplierListLayout();   // rows of FIRMA
ui::report::Layout dayByDayPrintoutLayout(); // rows of GUNGUNSATIS, money "0.00"

// Every row of the dataset, with what the layout needs besides. The rows are
// counted first and fetched as the pages that show them are drawn (the
// customer list's total reads them all); the day-by-day printout's are the
// window's, fetched to their end.
Document customerList(core::Dataset& customers);
Document stockList(core::Dataset& products);
Document dayByDayList(core::Dataset& days);
Document supplierList(core::Dataset& suppliers);
Document listDocument(ListReport report, core::Dataset& rows);

// "Yazdır" of "Gün Gün Satış Degerleri": the rows the window lists, in its order.
Document dayByDayPrintout(core::Dataset& days);
void previewDayByDay(core::Dataset& days, QWidget* parent);

} // namespace cash::reports
