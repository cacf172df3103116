/*
 * Writes one sheet of an .xlsx file through libxlsxwriter, row by row from the top, in the mode
 * that keeps only the current row in memory. Cells pass through writable(), which guards the order
 * and the sheet's limits, and leave their text length in widest_. close() turns those lengths into
 * column widths, adds the header's filter and writes the file. The first error is kept in error_
 * and makes close() remove the file, so callers need check only its result.
 */
#include "ui/ExportWorkbook.h"

#include <QDate>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <xlsxwriter.h>

namespace ui {

namespace {

// The spreadsheet's number formats.
const char* formatCode(CellFormat f)
{
    switch (f) {
    case CellFormat::General:
        return nullptr;
    case CellFormat::Whole:
        return "0";
    case CellFormat::Money:
        return "#,##0.00";
    case CellFormat::Kilograms:
        return "0.000";
    case CellFormat::Date:
        return "dd.mm.yyyy";
    case CellFormat::DateTime:
        return "dd.mm.yyyy hh:mm";
    }
    return nullptr;
}

// A date as the spreadsheet counts it: days since 30.12.1899, the time of
// day as the fraction.
double serial(const QDateTime& t)
{
    // Midnight on 17.05.2024 is 45429, and 09:30 that day 45429.3958. The count agrees with
    // Excel's from 01.03.1900 on; before that Excel counts a 29.02.1900 that never was.
    static const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
    const QTime time = t.time();
    return double(t.date().toJulianDay() - epoch) + time.msecsSinceStartOfDay() / 86400000.0;
}

// How many characters the value shows with in its format.
qsizetype shownLength(double value, CellFormat f)
{
    const double magnitude = std::fabs(value);
    auto grouped = [&](int decimals) {
        // Rounding comes before counting, as it can add a digit: 999.996 becomes 1000, so 4
        // digits, 1 separator and 3 for ".00" make the 8 characters of "1,000.00". A minus sign
        // adds one.
        const QString digits = QString::number(std::floor(magnitude + 0.5 * std::pow(10.0, -decimals)), 'f', 0);
        return digits.size() + (digits.size() - 1) / 3 + (decimals > 0 ? decimals + 1 : 0) + (value < 0);
    };
    switch (f) {
    case CellFormat::Money:
        return grouped(2);
    case CellFormat::Whole:
        return QString::number(std::llround(value)).size();
    case CellFormat::Kilograms:
        return QString::number(value, 'f', 3).size();
    case CellFormat::Date:
        return 10;
    case CellFormat::DateTime:
        return 16;
    case CellFormat::General:
        break;
    }
    return QString::number(value, 'g', 11).size();
}

// Excel refuses these characters, names over 31 characters and an apostrophe at either end.
// Apostrophes go last, because the cut to 31 can leave one at the end.
QString sheetName(const QString& wanted)
{
    QString name;
    for (const QChar c : wanted)
        if (!QStringLiteral("[]:*?/\\").contains(c))
            name += c;
    name = name.left(31).trimmed();
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    while (name.endsWith(u'\''))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Sayfa1") : name;
}

// The sheet's full height, header included, hence one more than Exports::kMaxRows.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

} // namespace

ExportWorkbook::ExportWorkbook(const QString& path, const QString& sheet) : path_(path)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    book_ = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (book_)
        sheet_ = workbook_add_worksheet(book_, sheetName(sheet).toUtf8().constData());
    // Nothing is thrown: the error is noted, later writes do nothing without a sheet, and close()
    // reports it.
    if (!sheet_)
        failed(LXW_ERROR_MEMORY_MALLOC_FAILED);
}

ExportWorkbook::~ExportWorkbook()
{
    // Writes the file if close() was not called, but the error text is lost here; a caller who
    // needs it calls close() first.
    close();
}

void ExportWorkbook::failed(int error)
{
    // Only the first error is kept, as later ones often follow from it.
    if (error != LXW_NO_ERROR && error_.isEmpty())
        error_ = QString::fromUtf8(lxw_strerror(lxw_error(error)));
}

void ExportWorkbook::setTitle(const QString& title)
{
    if (!book_ || closed_)
        return;
    title_ = title.toUtf8();
    lxw_doc_properties properties{};
    properties.title = title_.data();
    failed(workbook_set_properties(book_, &properties));
}

// Rows and columns count from 1. Cells of the current row may follow one another, but going back
// up, say to row 4 after row 5, is recorded as an error and costs the whole file. After close() a
// write is ignored without an error.
bool ExportWorkbook::writable(int row, int column)
{
    if (!sheet_ || closed_)
        return false;
    // The sheet keeps only the row being written: one above it is lost.
    if (row < lastRow_ || row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns) {
        failed(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
        return false;
    }
    lastRow_ = row;
    return true;
}

lxw_format* ExportWorkbook::format(CellFormat f)
{
    const char* code = formatCode(f);
    if (!code)
        return nullptr;
    // A reference into the container, so the assignment below stores the new format. Each format
    // is made once and shared by later cells; the workbook owns it.
    lxw_format*& made = formats_[int(f)];
    if (!made) {
        made = workbook_add_format(book_);
        format_set_num_format(made, code);
    }
    return made;
}

void ExportWorkbook::measure(int column, qsizetype characters)
{
    if (size_t(column) > widest_.size())
        widest_.resize(size_t(column), 0);
    qsizetype& w = widest_[size_t(column - 1)];
    w = std::max(w, characters);
}

double ExportWorkbook::width(int column) const
{
    const qsizetype characters = column >= 1 && size_t(column) <= widest_.size() ? widest_[size_t(column - 1)] : 0;
    // Two characters of room (the filter button of the header stands there), at most 60.
    return std::clamp(double(characters) + 2, 6.0, 60.0);
}

void ExportWorkbook::header(int row, const QStringList& captions)
{
    // Only the first header counts; close() needs its row and column count for the filter.
    if (headerRow_ > 0 || !writable(row, 1))
        return;
    if (!bold_) {
        bold_ = workbook_add_format(book_);
        format_set_bold(bold_);
        format_set_bottom(bold_, LXW_BORDER_THIN);
        format_set_bg_color(bold_, 0xE4E4E4);
    }
    headerRow_ = row;
    headerColumns_ = int(captions.size());
    for (int c = 0; c < captions.size(); ++c) {
        // Bold letters are wider: a tenth more room.
        measure(c + 1, captions[c].size() + (captions[c].size() + 9) / 10);
        failed(worksheet_write_string(sheet_, lxw_row_t(row - 1), lxw_col_t(c), captions[c].toUtf8().constData(),
                                      bold_));
    }
    // The library counts rows from 0, so the header's own number names the row below it, and
    // everything down to the header stays in view.
    worksheet_freeze_panes(sheet_, lxw_row_t(row), 0);
}

void ExportWorkbook::text(int row, int column, const QString& value)
{
    if (value.isEmpty() || !writable(row, column))
        return;
    qsizetype longest = 0;
    // A text of several lines needs only the width of its longest line.
    for (const QStringView line : QStringView(value).split(u'\n'))
        longest = std::max(longest, line.size());
    measure(column, longest);
    failed(worksheet_write_string(sheet_, lxw_row_t(row - 1), lxw_col_t(column - 1), value.toUtf8().constData(),
                                  nullptr));
}

void ExportWorkbook::number(int row, int column, double value, CellFormat f)
{
    if (!writable(row, column))
        return;
    if (f == CellFormat::Date || f == CellFormat::DateTime)
        f = CellFormat::General;
    // A cell cannot hold NaN or infinity, so such a value fails the workbook instead of leaving a
    // silent gap.
    if (!std::isfinite(value)) {
        failed(LXW_ERROR_PARAMETER_VALIDATION);
        return;
    }
    measure(column, shownLength(value, f));
    failed(worksheet_write_number(sheet_, lxw_row_t(row - 1), lxw_col_t(column - 1), value, format(f)));
}

void ExportWorkbook::date(int row, int column, const QDateTime& value, CellFormat f)
{
    if (!value.isValid() || !writable(row, column))
        return;
    if (f != CellFormat::DateTime)
        f = CellFormat::Date;
    // A day-only cell drops the time from the value itself, not just from view, so equal days
    // compare and filter as equal.
    const QDateTime shown = f == CellFormat::Date ? value.date().startOfDay() : value;
    measure(column, shownLength(0, f));
    failed(worksheet_write_number(sheet_, lxw_row_t(row - 1), lxw_col_t(column - 1), serial(shown), format(f)));
}

QString ExportWorkbook::close()
{
    if (closed_)
        return error_;
    // Widths and filter must be set before workbook_close(), which writes the file and frees the
    // sheet. With a header in row 1, data down to row 50 and 5 columns, the filter spans rows 0 to
    // 49 and columns 0 to 4.
    if (sheet_) {
        for (size_t c = 0; c < widest_.size(); ++c)
            if (widest_[c] > 0)
                failed(worksheet_set_column(sheet_, lxw_col_t(c), lxw_col_t(c), width(int(c) + 1), nullptr));
        if (headerRow_ > 0 && headerColumns_ > 0)
            failed(worksheet_autofilter(sheet_, lxw_row_t(headerRow_ - 1), 0, lxw_row_t(std::max(lastRow_, headerRow_) - 1),
                                        lxw_col_t(headerColumns_ - 1)));
    }
    closed_ = true;
    if (book_)
        failed(workbook_close(book_)); // frees the workbook, written or not
    // The sheet and formats belonged to the workbook and went with it, so no pointer to them may
    // stay.
    book_ = nullptr;
    sheet_ = nullptr;
    bold_ = nullptr;
    formats_.clear();
    // A workbook that lacks a cell is no copy of the list: none is left behind.
    if (!error_.isEmpty())
        QFile::remove(path_);
    return error_;
}

} // namespace ui
