#include "stock/ProductListDesk.h"

#include "core/Clock.h"
#include "core/Dataset.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "core/fb/Error.h"
#include "stock/ExportProgram.h"
#include "stock/ExportWorkbook.h"
#include "ui/Captions.h"
#include "ui/Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <utility>

namespace stock {

namespace {

// The lists' queries, each as the window runs it.
const QString kListed = QStringLiteral(
    "select STOK_BARKOD barkodno, STK_ADI stokadi, STK_GRUBU, STK_SATIS satisfiyati,KOLIF_BARKOD verilen, "
    "STOK_MEVCUTU mevcutu, STK_ALIS alisfiyati, STOK_DEG, SATISTURU from STOK ");

QString queryOf(ProductListDesk::List list)
{
    using List = ProductListDesk::List;
    switch (list) {
    case List::Opening:
        return QStringLiteral("select STOK_BARKOD, STK_ADI, STK_GRUBU, STK_SATIS, STOK_MEVCUTU, STK_ALIS, STOK_DEG, "
                              "SATISTURU from STOK");
    case List::All:
        return kListed + QStringLiteral(" ORDER BY STK_ADI");
    case List::Weighed:
        return kListed + QStringLiteral("Where SATISTURU=:SATT ORDER BY STK_ADI");
    case List::ByBarcode:
        return kListed + QStringLiteral(" ORDER BY STOK_BARKOD");
    case List::BelowMinimum:
        // STOK_MEVCUTU < MINSTOK as the index IX_STOK_MINIMUM_ALTI has it: only those products are read.
        return QStringLiteral("select STOK_BARKOD barkodno, STK_ADI stokadi, STK_GRUBU, KOLIF_BARKOD verilen, "
                              "STOK_MEVCUTU mevcutu,MINSTOK,MAXSTOK,  SATISTURU from STOK WHERE "
                              "iif(STOK_MEVCUTU < MINSTOK, 1, 0) = 1  ORDER BY STK_ADI");
    }
    return {};
}

// The export's seven columns, by the STOK column they come from.
enum class Cell { Text, Number, Whole };
struct Written {
    const char* field;
    Cell cell;
};
constexpr std::array<Written, 7> kWritten{{
    {"STOK_BARKOD", Cell::Text},
    {"STK_ADI", Cell::Text},
    {"STK_GRUBU", Cell::Text},
    {"STK_SATIS", Cell::Number},
    {"STK_ALIS", Cell::Number},
    {"STOK_MEVCUTU", Cell::Whole},
    {"SATISTURU", Cell::Text},
}};

// A weighed product's stock in the spreadsheet: kilograms with their unit.
const QString kKilograms = QStringLiteral("0.000\" kg\"");

bool isMoney(const QString& field)
{
    return field == u"STK_SATIS" || field == u"STK_ALIS" || field == u"STOK_DEG";
}

} // namespace

ProductListDesk::ProductListDesk(fb::Connection& connection, ui::Prompter& prompter, const QString& exportFolder,
                                 SpreadsheetProgram& program, QObject* parent)
    : QObject(parent), conn_(connection), prompter_(prompter), folder_(exportFolder), program_(program)
{
}

ProductListDesk::ProductListDesk(const session::Context& context, QObject* parent)
    : QObject(parent), conn_(context.sales), prompter_(context.prompter),
      folder_(context.settings.homeFile(QStringLiteral("export"))),
      ownProgram_(std::make_unique<DesktopSpreadsheet>()), program_(*ownProgram_)
{
}

ProductListDesk::~ProductListDesk() = default;

QString ProductListDesk::modeWord(List list)
{
    switch (list) {
    case List::Opening:
    case List::All:
        return QStringLiteral("Hepsi");
    case List::Weighed:
        return QStringLiteral("Tartılarak Genel");
    case List::ByBarcode:
        return QStringLiteral("Barkod sırasına göre");
    case List::BelowMinimum:
        return QStringLiteral("Minumum altı");
    }
    return {};
}

QList<ui::GridColumn> ProductListDesk::columns() const
{
    QList<ui::GridColumn> out;
    if (!list_)
        return out;
    for (int i = 0; i < list_->columnCount(); ++i) {
        const fb::ColumnInfo& c = list_->column(i);
        const QString field = c.field.toUpper();
        ui::GridColumn column{c.name, ui::fieldCaption(c.name), isMoney(field) ? QStringLiteral("0.00") : QString(),
                              field == u"STK_ADI" ? 260 : field == u"STK_GRUBU" ? 150 : 0};
        if (field == u"STOK_MEVCUTU") { // a weighed product's grams as "15,000 kg"
            column.unitField = QStringLiteral("SATISTURU");
            column.unit = ui::GridColumn::Unit::Kilograms;
        }
        out.append(column);
    }
    return out;
}

void ProductListDesk::start()
{
    showList(List::Opening);
}

void ProductListDesk::showList(List list)
{
    // A list that cannot be run leaves the shown one and its mode word.
    std::unique_ptr<core::Dataset> previous;
    try {
        core::Dataset::Options o;
        o.table = QStringLiteral("STOK");
        o.select = queryOf(list);
        auto ds = std::make_unique<core::Dataset>(conn_, o);
        if (list == List::Weighed)
            ds->setParam(QStringLiteral("SATT"), QStringLiteral("KİLO"));
        ds->open();
        previous = std::exchange(list_, std::move(ds));
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), QString(), ui::Icon::Error);
        return;
    }
    shown_ = list;
    mode_ = modeWord(list);
    Q_EMIT listChanged(); // the grid lets go of the previous list, which goes after it
}

QString ProductListDesk::newFile(const QString& stem) const
{
    const QString base = stem + u'-' + core::Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = QDir(folder_).filePath(base + QStringLiteral(".xlsx"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder_).filePath(QStringLiteral("%1-%2.xlsx").arg(base).arg(n));
    return path;
}

bool ProductListDesk::makeFolder()
{
    if (QDir().mkpath(folder_))
        return true;
    prompter_.message(QStringLiteral("Excel dosyası yazılamadı: %1\rKlasör oluşturulamadı.").arg(folder_), QString(),
                      ui::Icon::Error);
    return false;
}

QString ProductListDesk::exportList()
{
    if (!list_)
        return {};
    try {
        list_->first();
        list_->fetchAll(); // the rows the list holds, before anything is written
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), QString(), ui::Icon::Error);
        return {};
    }
    if (!makeFolder())
        return {};
    const QString path = newFile(QStringLiteral("urunler"));
    ExportWorkbook book(path);
    const int maximum = write(book);
    const QString failure = book.close();
    Q_EMIT progressChanged(0, maximum);
    return handOn(path, failure) ? path : QString();
}

int ProductListDesk::write(ExportWorkbook& book)
{
    const core::Dataset& ds = *list_;
    std::array<int, kWritten.size()> from{};
    for (size_t c = 0; c < kWritten.size(); ++c) {
        from[c] = -1;
        for (int i = 0; i < ds.columnCount() && from[c] < 0; ++i) {
            if (ds.column(i).field.compare(QLatin1String(kWritten[c].field), Qt::CaseInsensitive) == 0)
                from[c] = i;
        }
    }
    const int unit = from[kWritten.size() - 1]; // SATISTURU
    const int rows = ds.rowCount();
    const int maximum = int(kWritten.size()) + rows;
    int step = 0;
    Q_EMIT progressChanged(step, maximum);
    for (size_t c = 0; c < kWritten.size(); ++c) {
        if (from[c] >= 0)
            book.text(1, int(c) + 1, ds.column(from[c]).name);
        Q_EMIT progressChanged(++step, maximum);
    }
    for (int r = 0; r < rows; ++r) {
        for (size_t c = 0; c < kWritten.size(); ++c) {
            const fb::Value v = from[c] >= 0 ? ds.value(r, from[c]) : fb::Value();
            if (v.isNull())
                continue;
            switch (kWritten[c].cell) {
            case Cell::Text:
                book.text(r + 2, int(c) + 1, v.toString());
                break;
            case Cell::Number:
                book.number(r + 2, int(c) + 1, v.toDouble());
                break;
            case Cell::Whole:
                // A weighed product's grams as kilograms ("15,000 kg"), pieces as a whole number.
                if (unit >= 0 && core::Numbers::weighedKind(ds.value(r, unit).toString()))
                    book.number(r + 2, int(c) + 1, v.toDouble() / 1000, kKilograms);
                else
                    book.number(r + 2, int(c) + 1, core::Numbers::wholeHalfEven(v.toDouble()));
                break;
            }
        }
        Q_EMIT progressChanged(++step, maximum);
    }
    return maximum;
}

QString ProductListDesk::emptyWorkbook()
{
    if (!makeFolder())
        return {};
    const QString path = newFile(QStringLiteral("bos"));
    ExportWorkbook book(path);
    return handOn(path, book.close()) ? path : QString();
}

bool ProductListDesk::handOn(const QString& path, const QString& failure)
{
    if (!failure.isEmpty()) {
        prompter_.message(QStringLiteral("Excel dosyası yazılamadı: %1\r%2").arg(path, failure), QString(),
                          ui::Icon::Error);
        return false;
    }
    if (!program_.open(path))
        prompter_.message(QStringLiteral("Bu bilgisayarda Excel dosyalarını açacak bir hesap tablosu programı "
                                         "bulunamadı.\rDosya şuraya yazıldı: %1")
                              .arg(path));
    return true;
}

} // namespace stock
