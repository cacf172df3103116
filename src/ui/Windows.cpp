/*
 * Builds the list of window names afresh on each call; a name added to the header must be added
 * here too.
 */
#include "ui/Windows.h"

namespace ui::window {

QStringList all()
{
    return {MainMenu,  Sales,      UserEditor,    Reports,  SupervisorPassword, ReceiptRecords, SoldLineRecords,
            DaySales,  CashBook,   Customers,     CustomerList, Suppliers,      OwnCompany,     GoodsReceipt,
            Groups,    ProductMaster, PriceCheck, StockList, ProductLists,      Stocktake,      PriceLists};
}

} // namespace ui::window
