/*
 * Fills the settings that make one line engine behave as either sales screen. Each function starts
 * from the defaults in the struct, which already suit the main screen's switches, and sets the
 * texts; the fast-sale screen also turns every boolean switch round. A new field therefore needs a
 * default that fits mainScreen(), or a line in both functions.
 */
#include "checkout/ReceiptConfig.h"

namespace checkout {

ReceiptConfig ReceiptConfig::mainScreen()
{
    ReceiptConfig c;
    c.table = QStringLiteral("GECICI");
    c.generator = QStringLiteral("GECICI_GSC_IDN_GEN");
    // Has to name the same table as c.table, and keeps :till so that the screen reads the lines of
    // its own till alone.
    c.select = QStringLiteral("select * from GECICI where TERMINAL = :till order by GSC_IDN");
    c.gateMarker = QStringLiteral("ak");
    c.resetDiscountAfterStore = true;
    c.scaleAndRegister = true;
    c.notFoundWithLines = QStringLiteral("   Stok Bulunamadı ");
    c.notFoundEmpty = QStringLiteral("Stok Bulunamadı");
    c.removeLastQuestion = QStringLiteral("Son satış Silinecek");
    c.removeLastTitle = QStringLiteral("satış Silme");
    c.cancelQuestion = QStringLiteral("Fiş komple silinecek");
    c.cancelTitle = QStringLiteral("Fiş Silme");
    // These words go into SATIS.KIME, so another spelling would set new rows apart from the ones
    // already stored.
    c.cashTo = QStringLiteral("Perakende Müşteri");
    c.cardTo = c.returnTo = c.ownUseTo = QStringLiteral("Parekende Müşteri");
    c.ownUseManner = QStringLiteral("Promasyon/Tüketimim");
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
    c.beepOnEnter = true;
    c.shortScaleBarcodeRefused = false;
    c.fixedScaleDecimals = QStringLiteral("3");
    c.plainWeight27 = true;
    c.weight25 = true;
    c.kindOnWeighedLines = true;
    c.repeatRefusesQuantity = true;
    c.notFoundWithLines = QStringLiteral("Stok Bulunamadı");
    c.notFoundEmpty = QStringLiteral("Stok Bulunamadi");
    c.notFoundAlarm = false;
    c.removeLastQuestion = QStringLiteral("Aktif Fis Silinecek");
    c.removeLastTitle = QStringLiteral("Fis Silme");
    c.cancelQuestion = QStringLiteral("Satıs iptal Edilecek");
    c.cancelTitle = QStringLiteral("Satis Silme");
    c.cashierOnCancel = false;
    c.emptyPriceIsZero = true;
    c.weighedSaleAtLevel = false;
    c.cashTo = QStringLiteral("Perakende Müşteri2");
    c.cardTo = QStringLiteral("Parekende Müşteri2kk");
    c.returnTo = c.ownUseTo = QStringLiteral(" ");
    c.ownUseManner = QStringLiteral("EveGiden");
    c.cashierOnPayOuts = false;
    return c;
}

} // namespace checkout
