#pragma once
// The desktop's spreadsheet program, which a written export is handed to.
// Every export of the program (the product lists, the journals, the
// stocktake's differences) opens its .xlsx file through it; tests give a
// recording one instead.
//
//   DesktopSpreadsheet program;
//   if (!program.open(path)) ... // say where the file is

#include <QString>

namespace ui {

class SpreadsheetProgram {
public:
    virtual ~SpreadsheetProgram() = default;
    // Shows the workbook file in the spreadsheet program; false when there is
    // none to show it in (the file stays where it was written).
    virtual bool open(const QString& file) = 0;
};

// The desktop's own choice for .xlsx files (xdg-mime's default application),
// started by xdg-open, detached. False when the desktop names no program for
// the type or xdg-utils is missing.
class DesktopSpreadsheet : public SpreadsheetProgram {
public:
    bool open(const QString& file) override;
};

} // namespace ui
