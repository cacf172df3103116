#pragma once
// A new .xlsx workbook with one worksheet ("Sayfa1"), filled cell by cell the
// way a spreadsheet program's automation fills one: rows and columns counted
// from 1. Nothing reaches the disk before close(), which writes the whole
// file; a file that cannot be created (no folder, no right to write) or a
// cell that cannot be written (beyond the sheet's last row, 1,048,576) is
// reported by close(), never thrown, and leaves no file.
//
//   ExportWorkbook book(path);
//   book.text(1, 1, QStringLiteral("BARKODNO"));
//   book.number(2, 4, 2.5);
//   if (const QString why = book.close(); !why.isEmpty()) ... // not written

#include <QHash>
#include <QString>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

namespace stock {

class ExportWorkbook {
public:
    explicit ExportWorkbook(const QString& path);
    ~ExportWorkbook(); // writes the file when close() was not called
    ExportWorkbook(const ExportWorkbook&) = delete;
    ExportWorkbook& operator=(const ExportWorkbook&) = delete;

    const QString& path() const { return path_; }

    // An empty text leaves the cell empty.
    void text(int row, int column, const QString& value);
    void number(int row, int column, double value);
    // A number shown by a spreadsheet number format ("0.000\" kg\"", "#,##0.00").
    void number(int row, int column, double value, const QString& numberFormat);

    // Writes the file and ends the workbook: empty when it was written, else
    // why not (the writer library's own words). A second call returns the first result.
    QString close();

private:
    void failed(int error);

    QString path_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    QHash<QString, lxw_format*> formats_; // owned by the workbook
    QString error_;
    bool closed_ = false;
};

} // namespace stock
