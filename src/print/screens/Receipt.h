#pragma once
// The receipt of a closing on the shop's 58 mm roll printer: the header block
// (the user's first name, the printing moment, cashier, receipt number and
// the column titles) at the top of every page of the roll, one line per
// receipt line, and the closing block (totals, manner, customer, the thanks)
// once after the last line. A receipt without lines prints both blocks.
// Above the header block, on every page too, the shop's own details when
// it has them (name, address, tax office and number, centred); a weighed
// line's quantity is its grams with their unit ("750 g"); a mixed
// collection shows its cash and card parts under the VAT.
//
//     printing::SystemReceiptPrinter printer(context.user());
//     desk.closing().setPrinter(printer);        // printed after each commit
//
//     printing::writeReceiptPdf(receipt, user.firstName, path);  // the same receipt as a PDF

#include "print/ReceiptToPrint.h"
#include "ui/screens/BandReport.h"

#include <QDateTime>
#include <QString>

namespace session {
struct LoggedInUser;
}
namespace ui {
class Prompter;
}

namespace printing {

// The layout of a receipt, and the data it prints: records "SATIS" (FIS_NO,
// KASIYER, SAT_SEKLI, KIME, TUTAR, SATIS_TKDV; NAKIT and KREDIKARTI for the
// parts of a mixed collection) and "USER" (AD), the lines as rows of
// GCC_STOKADI, GCC_ADEDI (as printed), GCC_FIYATI, GCC_TUTARI.
ui::report::Layout receiptLayout(const ReceiptToPrint& receipt);
ui::report::Data receiptData(const ReceiptToPrint& receipt, const QString& firstName, const QDateTime& printed);

// The receipt as a PDF file, printed at `printed` (invalid: now, core::Clock).
// False when the file cannot be written.
bool writeReceiptPdf(const ReceiptToPrint& receipt, const QString& firstName, const QString& path,
                     const QDateTime& printed = {});

// Prints each receipt on the system's default printer, at once, without a
// preview or a dialog, at the time of core::Clock. A till without a printer
// prints nothing and says so: through the prompter when one is given (the
// sale itself is stored), else on the log.
class SystemReceiptPrinter : public ReceiptPrinter {
public:
    explicit SystemReceiptPrinter(const session::LoggedInUser& user, ui::Prompter* prompter = nullptr);
    void print(const ReceiptToPrint& receipt) override;

    static const QString kNotPrinted; // "Fiş yazdırılamadı: ..."

private:
    QString firstName_;
    ui::Prompter* prompter_;
};

} // namespace printing
