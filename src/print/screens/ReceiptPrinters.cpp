/*
 * Picks one of two ReceiptPrinter implementations by the kind read from the ini file behind the
 * settings; the file is read on each call, so a printer already made keeps its kind.
 */
#include "print/screens/ReceiptPrinters.h"

#include "print/EscPosReceiptPrinter.h"
#include "print/PrinterSettings.h"
#include "print/screens/Receipt.h"
#include "core/Settings.h"
#include "session/Rights.h"

#include <QSettings>

namespace printing {

std::unique_ptr<ReceiptPrinter> makeReceiptPrinter(const core::Settings& settings, const session::LoggedInUser& user,
                                                   ui::Prompter& prompter)
{
    const QSettings ini(settings.iniPath(), QSettings::IniFormat);
    const EscPosSettings printer = EscPosSettings::read(ini);
    if (printer.kind == EscPosSettings::Kind::EscPos)
        return std::make_unique<EscPosReceiptPrinter>(printer, user.firstName, prompter);
    // Any kind other than EscPos ends here, which makes this printer the fallback.
    return std::make_unique<SystemReceiptPrinter>(user, &prompter);
}

} // namespace printing
