#pragma once
// A new .xlsx workbook with one worksheet, filled cell by cell with rows and
// columns counted from 1, as an accountant expects to find it: numbers as
// numbers in their formats (money "#,##0.00", pieces whole, kilograms
// "0.000"), dates as the spreadsheet's own dates shown dd.mm.yyyy (with the
// time where there is one), a bold header whose row stays in view as the
// sheet scrolls and carries the filter buttons, and every column as wide as
// its longest text.
//
// Rows are written in order, from the first to the last (the workbook keeps
// only the row being written in memory, so a list of a million rows costs
// no more memory than one of ten); cells of one row in any order. Nothing
// reaches the disk before close(), which writes the whole file; a file that
// cannot be created (no folder, no right to write), a cell that cannot be
// written (beyond the sheet's last row, 1,048,576, or above a row written
// already) is reported by close(), never thrown, and leaves no file.
//
//   ExportWorkbook book(path, QStringLiteral("Ürünler"));
//   book.header(1, {QStringLiteral("Barkod"), QStringLiteral("Satış Fiyatı")});
//   book.text(2, 1, QStringLiteral("8690001"));
//   book.number(2, 2, 12.5, ui::CellFormat::Money);
//   if (const QString why = book.close(); !why.isEmpty()) ... // not written

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

namespace ui {

// How a number or a date shows in its cell.
enum class CellFormat {
    General,   // as the spreadsheet shows any number (1,5; 750)
    Whole,     // "0": pieces, counts, receipt numbers
    Money,     // "#,##0.00"
    Kilograms, // "0.000": a weight in kilograms
    Date,      // the day only, shown dd.mm.yyyy
    DateTime,  // dd.mm.yyyy hh:mm
};

class ExportWorkbook {
public:
    // The worksheet's name: cut to the 31 characters a sheet's name may
    // have, without the characters it may not ([ ] : * ? / \).
    explicit ExportWorkbook(const QString& path, const QString& sheet = QStringLiteral("Sayfa1"));
    ~ExportWorkbook(); // writes the file when close() was not called
    ExportWorkbook(const ExportWorkbook&) = delete;
    ExportWorkbook& operator=(const ExportWorkbook&) = delete;

    const QString& path() const { return path_; }
    // The workbook's title among the file's properties.
    void setTitle(const QString& title);

    // The table's header in `row`: the captions in bold from column 1. The
    // rows down to it stay in view; the filter buttons stand on it and
    // reach to the last row written. One header per sheet.
    void header(int row, const QStringList& captions);
    // An empty text leaves the cell empty.
    void text(int row, int column, const QString& value);
    // Date and DateTime are no formats of a number: such a number is written General.
    void number(int row, int column, double value, CellFormat format = CellFormat::General);
    // Date (the day, its time dropped) or DateTime; an invalid one leaves the cell empty.
    void date(int row, int column, const QDateTime& value, CellFormat format = CellFormat::Date);

    // The width given to a column at close(), in the spreadsheet's
    // characters: its longest text (the header's too), with a little room.
    double width(int column) const;

    // Writes the file and ends the workbook: empty when it was written, else
    // why not (the writer library's own words). A second call returns the first result.
    QString close();

private:
    void failed(int error);
    bool writable(int row, int column);
    lxw_format* format(CellFormat format);
    void measure(int column, qsizetype characters);

    QString path_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    QHash<int, lxw_format*> formats_; // owned by the workbook
    lxw_format* bold_ = nullptr;
    std::vector<qsizetype> widest_;    // characters per column, from column 1
    QByteArray title_;
    int headerRow_ = 0;
    int headerColumns_ = 0;
    int lastRow_ = 0;
    QString error_;
    bool closed_ = false;
};

} // namespace ui
