/*
 * Fills a one-sheet workbook through libxlsxwriter and writes it out on closing. The cell writers
 * return nothing: each passes its result to failed(), which keeps the first error, and close()
 * hands that back. After a failed start or after close() they do nothing, so a caller need check
 * only once, at the end.
 */
#include "stock/ExportWorkbook.h"

#include <QFile>
#include <xlsxwriter.h>

namespace stock {

ExportWorkbook::ExportWorkbook(const QString& path) : path_(path)
{
    book_ = workbook_new(QFile::encodeName(path).constData());
    if (book_)
        sheet_ = workbook_add_worksheet(book_, "Sayfa1");
    if (!sheet_)
        failed(LXW_ERROR_MEMORY_MALLOC_FAILED);
}

ExportWorkbook::~ExportWorkbook()
{
    close();
}

void ExportWorkbook::failed(int error)
{
    if (error != LXW_NO_ERROR && error_.isEmpty())
        error_ = QString::fromUtf8(lxw_strerror(lxw_error(error)));
}

void ExportWorkbook::text(int row, int column, const QString& value)
{
    if (!sheet_ || closed_ || value.isEmpty())
        return;
    // The library counts from 0: row 1, column 1 goes in as 0, 0.
    failed(worksheet_write_string(sheet_, lxw_row_t(row - 1), lxw_col_t(column - 1), value.toUtf8().constData(),
                                  nullptr));
}

void ExportWorkbook::number(int row, int column, double value)
{
    if (!sheet_ || closed_)
        return;
    failed(worksheet_write_number(sheet_, lxw_row_t(row - 1), lxw_col_t(column - 1), value, nullptr));
}

void ExportWorkbook::number(int row, int column, double value, const QString& numberFormat)
{
    if (!sheet_ || closed_)
        return;
    // For a new format string operator[] inserts a null pointer, filled through this reference, so
    // cells with the same string share one lxw_format.
    lxw_format*& format = formats_[numberFormat];
    if (!format) {
        format = workbook_add_format(book_);
        format_set_num_format(format, numberFormat.toUtf8().constData());
    }
    failed(worksheet_write_number(sheet_, lxw_row_t(row - 1), lxw_col_t(column - 1), value, format));
}

QString ExportWorkbook::close()
{
    if (closed_)
        return error_;
    closed_ = true;
    if (book_)
        failed(workbook_close(book_)); // frees the workbook, written or not
    book_ = nullptr;
    sheet_ = nullptr;
    // These pointers belonged to the workbook just freed.
    formats_.clear();
    // A workbook that lacks a cell is no copy of the list: none is left behind.
    if (!error_.isEmpty())
        QFile::remove(path_);
    return error_;
}

} // namespace stock
