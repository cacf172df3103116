#pragma once
// The closing's receipt printer for an ESC/POS printer: renders the receipt
// (escPosReceipt), sends it (sendToPrinter) and, when that fails, shows the
// message once through the prompter; the closing has committed by then and
// goes on as if printed. Never throws.
//
// The cash drawer hangs on the printer, so with drawerKick set it opens with
// the receipt of a closing that moves cash through the till: SAT_SEKLI
// "Pesin", which the cash sale (F8) and the mixed collection (F11) write, and
// "iade", the return (F4) paid out of the till. A card sale, a sale on
// account, a customer's return to the account, own use, a stock entry and a
// purchase leave it shut. The mixed collection opens it whatever its cash
// part, as its SAT_SEKLI is the cash sale's. A closing printed with the print
// switch off prints nothing and opens nothing.
//
//     EscPosReceiptPrinter printer(EscPosSettings::read(ini), user.firstName, prompter);
//     closing.setPrinter(printer);

#include "print/ReceiptToPrint.h"
#include "print/PrinterSettings.h"

namespace ui {
class Prompter;
}

namespace printing {

class EscPosReceiptPrinter : public ReceiptPrinter {
public:
    EscPosReceiptPrinter(const EscPosSettings& settings, const QString& shopName, ui::Prompter& prompter);

    void print(const ReceiptToPrint& receipt) override;

    // Whether a closing with this SAT_SEKLI pays cash through the till's drawer.
    static bool movesCash(const QString& manner);

private:
    EscPosSettings settings_;
    QString shopName_;
    ui::Prompter& prompter_;
};

} // namespace printing
