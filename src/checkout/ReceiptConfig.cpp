#include "checkout/ReceiptConfig.h"

namespace checkout {

ReceiptConfig ReceiptConfig::mainScreen()
{
    ReceiptConfig c;
    c.table = QStringLiteral("GECICI");
    c.generator = QStringLiteral("GECICI_GSC_IDN_GEN");
    c.select = QStringLiteral("select * from GECICI where TERMINAL = :till order by GSC_IDN");
    c.gateMarker = QStringLiteral("ak");
    c.resetDiscountAfterStore = true;
    c.scaleAndRegister = true;
    return c;
}

ReceiptConfig ReceiptConfig::fastSale()
{
    ReceiptConfig c;
    c.table = QStringLiteral("GCR");
    c.generator = QStringLiteral("GCR_GSC_IDN_GEN");
    c.select = QStringLiteral("select * from GCR where TERMINAL = :till order by GSC_IDN");
    c.gateMarker = QStringLiteral("as");
    c.fixedMode = QStringLiteral("satis");
    c.resetDiscountAfterStore = false;
    c.scaleAndRegister = false;
    return c;
}

} // namespace checkout
