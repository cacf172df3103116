#pragma once
// Printing what a window shows, as several screens offer it ("Yazdır",
// "Sayfayı Yazdir"), and the printer set-up dialog ("Yazıcı Özellikleri").
//
// The program has one printer for the run: the system's default printer
// until the set-up dialog chooses another (or other paper); every later print
// of a window goes there, without a dialog.

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace ui {

QPrinter& programPrinter();

// The set-up dialog on the program's printer; true when it was accepted.
bool printerSetup(QWidget* parent);

// An image of the window on the program's printer: scaled to the page's
// printable width (never enlarged beyond 1:1 of the screen at 96 dpi),
// kept in proportion, at the top of the page.
void printWindowImage(QWidget* window);

// The same onto any paged device (a PDF, a printer of the caller's).
void paintWindowImage(QWidget* window, QPagedPaintDevice& device);

} // namespace ui
