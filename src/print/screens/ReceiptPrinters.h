#pragma once
// The shop's receipt printer as its settings choose it ([printer] kind of
// rozezo.ini, see EscPosSettings): the system's printer with the graphic
// 58 mm layout, or an ESC/POS printer spoken to directly. Failures are told
// through the prompter; the sale is stored whatever the printer does.
//
//     desk.setReceiptPrinter(printing::makeReceiptPrinter(settings, user, prompter));

#include "print/ReceiptToPrint.h"

#include <memory>

namespace core {
class Settings;
}
namespace session {
struct LoggedInUser;
}
namespace ui {
class Prompter;
}

namespace printing {

std::unique_ptr<ReceiptPrinter> makeReceiptPrinter(const core::Settings& settings, const session::LoggedInUser& user,
                                                   ui::Prompter& prompter);

} // namespace printing
