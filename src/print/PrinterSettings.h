#pragma once
// The receipt printer's settings, in the [printer] group of rozezo.ini:
//
//   kind          "system" (the system's printer, the graphic layout) or
//                 "escpos" (an ESC/POS receipt printer spoken to directly)
//   device        where the ESC/POS bytes go: a device path ("/dev/usb/lp0",
//                 a serial port "/dev/ttyUSB0" or "COM1") or "host:port" for a
//                 network printer's raw port ("192.168.1.50:9100")
//   baud          a serial port's speed (8N1, no flow control), default 9600
//   codePage      "CP857" or "CP1254": how the Turkish letters are encoded
//   codePageSlot  the number the printer selects that code page by (ESC t n;
//                 its self-test page lists them), default 13, PC857 on Epson's table
//   columns       characters a line: 32 (58 mm paper) or 42 (80 mm)
//   drawerKick    "true": the cash drawer opens after a closing that pays cash
//
// A missing or unusable value reads as its default: system printer,
// /dev/usb/lp0, 9600, CP857 in slot 13, 32 columns, no drawer kick.
//
//     QSettings ini(settings.iniPath(), QSettings::IniFormat);
//     const EscPosSettings p = EscPosSettings::read(ini);

#include "print/CodePage.h"

#include <QString>

class QSettings;

namespace printing {

struct EscPosSettings {
    enum class Kind { SystemPrinter, EscPos };

    Kind kind = Kind::SystemPrinter;
    QString device = QStringLiteral("/dev/usb/lp0");
    qint32 baud = 9600;
    CodePage codePage = CodePage::Cp857;
    int codePageSlot = 13; // 0..255
    int columns = 32;      // 32 or 42
    bool drawerKick = false;

    static EscPosSettings read(const QSettings& ini);
    // Writes every key (the caller syncs the file).
    void write(QSettings& ini) const;

    bool operator==(const EscPosSettings&) const = default;
};

} // namespace printing
