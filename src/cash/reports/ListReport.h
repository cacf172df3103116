#pragma once
// The four lists of the report menu ("Raporlar"), named apart from their
// layouts so that the menu's desk, which holds no widget, can say which one
// it shows (cash/reports/Lists.h makes each one's document).

namespace cash::reports {

enum class ListReport {
    Customers, // "Cari Listesi": CARILER
    DayByDay,  // "Gün Gün Satıs": GUNGUNSATIS
    Stock,     // "Stok Listesi": STOK
    Suppliers, // "Firma Cari": FIRMA
};

} // namespace cash::reports
