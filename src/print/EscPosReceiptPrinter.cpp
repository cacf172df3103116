/*
 * Joins the receipt's rendering to the printer link and turns a failed send into a warning for the
 * user.
 */
#include "print/EscPosReceiptPrinter.h"

#include "print/EscPosReceipt.h"
#include "print/PrinterLink.h"
#include "ui/Prompter.h"

namespace printing {

EscPosReceiptPrinter::EscPosReceiptPrinter(const EscPosSettings& settings, const QString& shopName,
                                           ui::Prompter& prompter)
    : settings_(settings)
    , shopName_(shopName)
    , prompter_(prompter)
{
}

bool EscPosReceiptPrinter::movesCash(const QString& manner)
{
    // The match is exact, letter case included; another or an empty manner leaves the drawer shut.
    return manner == u"Pesin" || manner == u"iade";
}

void EscPosReceiptPrinter::print(const ReceiptToPrint& receipt)
{
    const bool kick = settings_.drawerKick && movesCash(receipt.manner);
    // An empty text means success, otherwise it is the finished message.
    const QString error =
        sendToPrinter(settings_.device, escPosReceipt(receipt, shopName_, settings_, kick), settings_.baud);
    if (!error.isEmpty())
        prompter_.message(error, {}, ui::Icon::Warning);
}

} // namespace printing
