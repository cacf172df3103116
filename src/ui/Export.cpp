/*
 * Names, checks and opens exported workbooks, and lays a select's rows out under a grid's columns.
 * Exports gives the path first and takes it back in handOn() with the text the workbook's close()
 * returned. In between, GridExport fills the sheet: its constructor matches grid columns to select
 * fields once, and write() then goes by the stored indexes for each row.
 */
#include "ui/Export.h"

#include "core/Clock.h"
#include "ui/Captions.h"
#include "core/Numbers.h"
#include "ui/Prompter.h"
#include "ui/SpreadsheetProgram.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace ui {

Exports::Exports(const QString& folder, Prompter& prompter, const QString& title)
    : folder_(folder), prompter_(prompter), title_(title)
{
}

// Defined here, where SpreadsheetProgram is a complete type: the header only forward-declares it,
// and unique_ptr needs the full type to delete desktop_.
Exports::~Exports() = default;

void Exports::say(const QString& text, bool error)
{
    prompter_.message(text, title_, error ? Icon::Error : Icon::Information);
}

QString Exports::newFile(const QString& stem)
{
    if (!QDir().mkpath(folder_)) {
        say(QStringLiteral("Excel dosyası yazılamadı: %1\rKlasör oluşturulamadı.").arg(folder_), true);
        return {};
    }
    const QString base = stem + u'-' + core::Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = QDir(folder_).filePath(base + QStringLiteral(".xlsx"));
    // The first name has no number, so counting starts at 2. The name is only chosen here; no file
    // is created.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder_).filePath(QStringLiteral("%1-%2.xlsx").arg(base).arg(n));
    return path;
}

bool Exports::handOn(const QString& path, const QString& failure)
{
    if (!failure.isEmpty()) {
        say(QStringLiteral("Excel dosyası yazılamadı: %1\r%2").arg(path, failure), true);
        return false;
    }
    // The desktop's program is made only when a file is first handed on and setProgram() has named
    // no other.
    if (!program_) {
        desktop_ = std::make_unique<DesktopSpreadsheet>();
        program_ = desktop_.get();
    }
    // Failing to open is no failed export: the file is written, so the message is informational
    // and the result stays true.
    if (!program_->open(path))
        say(QStringLiteral("Bu bilgisayarda Excel dosyalarını açacak bir hesap tablosu programı bulunamadı.\r"
                           "Dosya şuraya yazıldı: %1")
                .arg(path),
            false);
    return true;
}

bool Exports::fits(int rows)
{
    if (rows <= kMaxRows)
        return true;
    // Turkish grouping writes the limit as 1.048.575.
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    say(QStringLiteral("Listede %1 satır var; bir Excel sayfası en çok %2 satır alır.\r"
                       "Daha kısa bir dönem seçip yeniden aktarın.")
            .arg(turkish.toString(rows), turkish.toString(kMaxRows)),
        true);
    return false;
}

namespace {

int fieldOf(const std::vector<fb::ColumnInfo>& fields, const QString& name)
{
    // Case is ignored, so a grid's "stokadi" finds the field "STOKADI"; of two fields with the
    // same name the first wins.
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool dateFormat(const QString& format)
{
    return format.contains(QStringLiteral("yy")) || format.contains(QStringLiteral("dd"));
}

} // namespace

GridExport::GridExport(const QList<GridColumn>& columns, const std::vector<fb::ColumnInfo>& fields)
{
    QList<int> taken;
    for (const GridColumn& g : columns) {
        Column c;
        c.field = fieldOf(fields, g.field);
        // Skipped columns leave no gap: later ones move left, in captions() and write() alike.
        if (c.field < 0 || taken.contains(c.field))
            continue;
        taken << c.field;
        c.caption = g.caption.isEmpty() ? ui::fieldCaption(g.field) : g.caption;
        const fb::ColumnInfo& f = fields[size_t(c.field)];
        if (f.type == fb::Value::Type::Bytes)
            continue; // an engine's row key is nobody's figure
        if (g.unit != GridColumn::Unit::None && !g.unitField.isEmpty())
            c.unitField = fieldOf(fields, g.unitField);
        // The grid's format is asked before the field's type, and a date before money.
        // "dd.MM.yyyy" has no "h" and gives Date; "dd.MM.yyyy hh:mm", or no format on a date-time
        // field, gives DateTime.
        if (dateFormat(g.format) || f.type == fb::Value::Type::DateTime) {
            c.date = true;
            c.format = g.format.isEmpty() || g.format.contains(QStringLiteral("h"), Qt::CaseInsensitive)
                           ? CellFormat::DateTime
                           : CellFormat::Date;
        } else if (g.format.contains(QStringLiteral("0.00")) || g.format.contains(QStringLiteral("0,00"))) {
            c.format = CellFormat::Money;
        } else if (c.unitField >= 0 || f.type == fb::Value::Type::Integer) {
            c.format = CellFormat::Whole;
        } else if (f.type == fb::Value::Type::Text) {
            c.text = true;
        }
        columns_.push_back(c);
    }
}

QStringList GridExport::captions() const
{
    QStringList out;
    for (const Column& c : columns_)
        out << c.caption;
    return out;
}

// `values` must have the order and length of the constructor's `fields`, as the stored indexes are
// used unchecked.
void GridExport::write(ExportWorkbook& book, int row, const std::vector<fb::Value>& values) const
{
    for (size_t i = 0; i < columns_.size(); ++i) {
        const Column& c = columns_[i];
        const int at = int(i) + 1;
        const fb::Value& v = values[size_t(c.field)];
        if (v.isNull())
            continue;
        if (c.date) {
            book.date(row, at, v.toDateTime(), c.format);
        } else if (c.text || v.type() == fb::Value::Type::Text) {
            book.text(row, at, v.toString());
        } else if (c.unitField >= 0 && core::Numbers::weighedKind(values[size_t(c.unitField)].toString())) {
            // The unit is read from the same row, so one column can mix both: 1250 on a weighed
            // row is written as 1.25 and shows "1.250", while 3 on another row keeps the column's
            // own format.
            book.number(row, at, v.toDouble() / 1000, CellFormat::Kilograms);
        } else {
            book.number(row, at, v.toDouble(), c.format);
        }
    }
}

} // namespace ui
