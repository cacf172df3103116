#pragma once
// Sends bytes to a receipt printer and says in Turkish what went wrong.
//
// The device is a path or "host:port" (EscPosSettings::device):
//   - "host:port" ("192.168.1.50:9100", "[::1]:9100"): a raw TCP connection,
//     given 2 s to connect;
//   - a path ("/dev/usb/lp0", "/dev/ttyUSB0", "COM1" for /dev/ttyS0): opened
//     for writing without being created (a printer that is not plugged in
//     leaves no file behind under /dev), appended to; a serial port is set
//     raw at `baud`, 8N1, no flow control, so every byte leaves as it is.
// Writing is given 5 s in all; a printer that takes nothing for that long
// is a failure, never a till that hangs.
//
// Returns an empty text when every byte went out, else the message for the
// user: "Fiş yazıcısına ulaşılamadı: DEVICE" when it cannot be opened or
// reached, "Fiş yazıcısına yazılamadı: DEVICE" when it stopped taking the
// bytes; the system's reason follows on a line of its own. Never throws.

#include <QByteArray>
#include <QString>

namespace printing {

QString sendToPrinter(const QString& device, const QByteArray& bytes, qint32 baud = 9600);

} // namespace printing
