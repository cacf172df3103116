#pragma once
// The receipt of a closing as the bytes an ESC/POS receipt printer prints: the
// texts, fields and order of the printed receipt in fixed columns (32 on
// 58 mm paper, 42 on 80 mm), numbers through core::Numbers.
//
//   head       with the shop's own details: its name centred and bold, the
//              address (with the city) and the tax line centred under it
//   header     the user's AD (the shop's name) centred and bold; "Tarih Saat"
//              with the short date and the time of printing; "Kasiyer";
//              "Fis no:"; the column titles in bold; a rule
//   lines      name, quantity (general format: 1, 0,25, 1,5; a weighed
//              line's grams with their unit, "750 g"), unit price and
//              amount ("0.00"), the numbers right-aligned in their columns. A
//              name wider than its column is printed whole on a line of its
//              own (wrapped at the paper's width) and the numbers under it, so
//              no product is cut to an unreadable stump
//   closing    a rule; "Toplam Tutar" amount "TL" (bold, double height);
//              "Toplam Kdv" vat "TL" (no vat: no number); a mixed
//              collection's "Nakit" and "Kredi Kartı" parts; "Satış Şekli";
//              "Kime"; "Teşekkür eder yine bekleriz" and "Mal değeri yoktur"
//              centred; "İade için fiş gereklidir"
//   end        paper fed past the cutter, a partial cut (GS V), then the cash
//              drawer kick (ESC p, pin 2) when asked for
//
// The stream starts with ESC @ and ESC t with the settings' code-page slot;
// the texts are encoded in the settings' code page.

#include "print/ReceiptToPrint.h"
#include "print/PrinterSettings.h"
#include "core/Clock.h"

#include <QByteArray>
#include <QDateTime>

namespace printing {

QByteArray escPosReceipt(const ReceiptToPrint& receipt, const QString& shopName,
                         const EscPosSettings& settings, bool drawerKick,
                         const QDateTime& printedAt = core::Clock::now());

} // namespace printing
