#pragma once
// What every export of the program shares: the folder the .xlsx files go to
// (<home>/export), a new file's name, the messages when one cannot be
// written, and handing the written file to the spreadsheet program; and the
// rows of a list written under the columns its grid shows.
//
//   ui::Exports exports(folder, prompter);
//   const QString path = exports.newFile(QStringLiteral("kasa")); // <folder>/kasa-20240517-093000.xlsx
//   if (path.isEmpty()) return;                                  // said: no folder
//   ui::ExportWorkbook book(path);
//   ...
//   exports.handOn(path, book.close());

#include "core/fb/Statement.h"
#include "ui/ExportWorkbook.h"
#include "ui/GridColumn.h"

#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace ui {

class Prompter;
class SpreadsheetProgram;

class Exports {
public:
    // title: the title of its messages (none: the program's).
    Exports(const QString& folder, Prompter& prompter, const QString& title = {});
    ~Exports();

    const QString& folder() const { return folder_; }
    void setFolder(const QString& folder) { folder_ = folder; }
    // The program the written files open in (not owned); by default the desktop's.
    void setProgram(SpreadsheetProgram& program) { program_ = &program; }

    // A new file of the folder, made first when missing:
    // <folder>/<stem>-<yyyyMMdd-HHmmss>.xlsx at the clock's moment, "-2",
    // "-3", ... after it for a second file in the same second, so none is
    // ever overwritten. Empty when the folder cannot be made: "Excel dosyası
    // yazılamadı: <folder>\rKlasör oluşturulamadı." is said.
    QString newFile(const QString& stem);
    // The workbook at `path` closed with `failure` (ExportWorkbook::close()):
    // a failure is said ("Excel dosyası yazılamadı: <path>\r<why>") and false.
    // Else the file is handed to the spreadsheet program, or, where there is
    // none, where it lies is said; true.
    bool handOn(const QString& path, const QString& failure);
    // A workbook holds at most kMaxRows rows under its header: a longer list
    // is said ("... satır var; bir Excel sayfası en çok ... satır alır ...") and false.
    bool fits(int rows);
    static constexpr int kMaxRows = 1048575;

private:
    void say(const QString& text, bool error);

    QString folder_;
    Prompter& prompter_;
    QString title_;
    std::unique_ptr<SpreadsheetProgram> desktop_;
    SpreadsheetProgram* program_ = nullptr;
};

// The rows of a select written under the columns of the grid that shows
// them: the grid's captions in its order make the header, and each value is
// written as its column shows it:
//   - a "0.00" column: money ("#,##0.00");
//   - a date column ("dd.MM.yyyy"): the day; with a time in its format
//     ("dd.MM.yyyy hh:mm"), the date and time; a date-time field without a
//     format likewise;
//   - a quantity that may be a weighed product's grams (GridColumn::unit):
//     on a weighed row kilograms ("0.000"), on the others whole pieces;
//   - other whole-number fields whole, other numbers as they are, texts as texts.
// A column whose field the select lacks is left out, and so is a field
// shown a second time. A column without a caption is headed by its field
// until its list gives it one.
class GridExport {
public:
    GridExport(const QList<GridColumn>& columns, const std::vector<fb::ColumnInfo>& fields);

    QStringList captions() const;
    int columnCount() const { return int(columns_.size()); }
    // One row of the select (values in the order of `fields`) into `row`.
    void write(ExportWorkbook& book, int row, const std::vector<fb::Value>& values) const;

private:
    struct Column {
        QString caption;
        int field = -1;
        int unitField = -1; // weighed rows: grams into kilograms
        CellFormat format = CellFormat::General;
        bool text = false;
        bool date = false;
    };
    std::vector<Column> columns_;
};

} // namespace ui
