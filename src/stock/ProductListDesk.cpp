/*
 * Runs one of five fixed queries on STOK into a dataset, describes its columns for a grid and
 * copies its rows into a workbook. showList() installs the dataset together with its mode word;
 * columns() and exportList() work from whatever dataset is installed and return empty before there
 * is one. The export takes its captions from the same column descriptions the grid gets, and finds
 * its columns by the STOK field beneath them, because the queries rename some.
 */
#include "stock/ProductListDesk.h"

#include "core/Clock.h"
#include "core/Dataset.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "core/fb/Error.h"
#include "ui/Captions.h"
#include "ui/Export.h"
#include "ui/ExportWorkbook.h"
#include "ui/Progress.h"
#include "ui/Prompter.h"

#include <QFile>
#include <array>
#include <utility>

namespace stock {

namespace {

// The lists' queries, each as the window runs it.
const QString kListed = QStringLiteral(
    "select STOK_BARKOD barkodno, STK_ADI stokadi, STK_GRUBU, STK_SATIS satisfiyati,KOLIF_BARKOD verilen, "
    "STOK_MEVCUTU mevcutu, STK_ALIS alisfiyati, STOK_DEG, SATISTURU from STOK ");

// Most of these queries give columns an alias (STK_SATIS becomes satisfiyati), so code that needs
// a certain column must go by the field, not by the name in the result. A query with a parameter
// needs it bound in showList() before the dataset is opened.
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

// The export's seven columns, by the STOK column they come from. The
// header takes the caption the grid gives the column; these stand where the
// grid shows it under its own name, or does not show it (the prices of
// "Minumum altı").
enum class Cell { Text, Money, Stock };
struct Written {
    const char* field;
    Cell cell;
    const char* caption;
};
// The order here is the order of the workbook's columns. SATISTURU must stay last, because
// exportList() takes the unit of the stock figures from the last entry.
constexpr std::array<Written, 7> kWritten{{
    {"STOK_BARKOD", Cell::Text, "Barkod"},
    {"STK_ADI", Cell::Text, "Ürün Adı"},
    {"STK_GRUBU", Cell::Text, "Stok Grubu"},
    {"STK_SATIS", Cell::Money, "Satış Fiyatı"},
    {"STK_ALIS", Cell::Money, "Alış Fiyatı"},
    {"STOK_MEVCUTU", Cell::Stock, "Mevcut"},
    {"SATISTURU", Cell::Text, "Satış Türü"},
}};

const QString kReading = QStringLiteral("Liste okunuyor");
const QString kWriting = QStringLiteral("Excel dosyası yazılıyor");

// Expects the field name in upper case, since the comparison is case sensitive; columns() converts
// it first.
bool isMoney(const QString& field)
{
    return field == u"STK_SATIS" || field == u"STK_ALIS" || field == u"STOK_DEG";
}

} // namespace

ProductListDesk::ProductListDesk(fb::Connection& connection, ui::Prompter& prompter, const QString& exportFolder,
                                 ui::SpreadsheetProgram& program, QObject* parent)
    : QObject(parent), conn_(connection), prompter_(prompter),
      exports_(std::make_unique<ui::Exports>(exportFolder, prompter)), quiet_(std::make_unique<ui::QuietProgress>())
{
    exports_->setProgram(program);
}

ProductListDesk::ProductListDesk(const session::Context& context, QObject* parent)
    : QObject(parent), conn_(context.sales), prompter_(context.prompter),
      exports_(std::make_unique<ui::Exports>(context.settings.homeFile(QStringLiteral("export")), context.prompter)),
      quiet_(std::make_unique<ui::QuietProgress>())
{
}

ProductListDesk::~ProductListDesk() = default;

QString ProductListDesk::exportFolder() const
{
    return exports_->folder();
}

// progress_ is borrowed, so the object given to setProgress() must outlive its use here; until one
// is set, quiet_ stands in and callers need no null check.
ui::Progress& ProductListDesk::progress() const
{
    return progress_ ? *progress_ : *quiet_;
}

QStringList ProductListDesk::exportCaptions()
{
    QStringList out;
    for (const Written& w : kWritten)
        out << QString::fromUtf8(w.caption);
    return out;
}

// Opening and All share a word although only All sorts its rows, so the word alone does not tell
// which of the two is shown.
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

// The format and width follow the STOK field, so a column aliased satisfiyati is still shown as
// money, while the grid column itself is keyed by the name in the result.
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
            // All queries in queryOf() select SATISTURU without an alias; renaming it in one of
            // them would break this link.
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
        // SATT appears in the weighed list's query alone, and it has to be bound before open()
        // runs that query.
        if (list == List::Weighed)
            ds->setParam(QStringLiteral("SATT"), QStringLiteral("KİLO"));
        ds->open();
        // previous is declared outside the try block so that the old dataset outlives the signal
        // below. A receiver on a queued connection would run after it is gone, so the grid must be
        // connected directly.
        previous = std::exchange(list_, std::move(ds));
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), QString(), ui::Icon::Error);
        return;
    }
    shown_ = list;
    mode_ = modeWord(list);
    Q_EMIT listChanged(); // the grid lets go of the previous list, which goes after it
}

// Goes through stages, each of which can end the export with an empty path: starting the progress,
// fetching the remaining rows, checking that they fit, getting a file name, writing and handing
// on.
QString ProductListDesk::exportList()
{
    if (!list_)
        return {};
    ui::ProgressRun run(progress(), kReading, 0, ui::Cancel::Allowed);
    if (!run.started())
        return {};
    core::Dataset& ds = *list_;
    try {
        // The rows the list holds, read to its end before anything is written.
        if (!ds.allFetched()) {
            run.phase(kReading, ds.countAll());
            // Fetches in blocks of 1000 and reports the rows held so far, so a cancel takes effect
            // between blocks, before a file name is asked for.
            while (ds.fetchMore(1000))
                if (!run.step(ds.rowCount()))
                    return {};
        }
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), QString(), ui::Icon::Error);
        return {};
    }
    const int rows = ds.rowCount();
    if (!exports_->fits(rows))
        return {};
    const QString path = exports_->newFile(QStringLiteral("urunler"));
    if (path.isEmpty())
        return {};

    // Maps each export column to its index in the dataset, or -1 where the list lacks the field.
    // The list below the minimum selects neither price, so from[3] and from[4] stay -1 there and
    // their cells stay empty.
    std::array<int, kWritten.size()> from{};
    for (size_t c = 0; c < kWritten.size(); ++c) {
        from[c] = -1;
        for (int i = 0; i < ds.columnCount() && from[c] < 0; ++i) {
            if (ds.column(i).field.compare(QLatin1String(kWritten[c].field), Qt::CaseInsensitive) == 0)
                from[c] = i;
        }
    }
    const int unit = from[kWritten.size() - 1]; // SATISTURU
    QStringList captions = exportCaptions();
    const QList<ui::GridColumn> shown = columns();
    // A grid caption replaces the default only when it is a real title. One that merely repeats
    // the column's name or its field, such as STK_ADI, leaves the default "Ürün Adı" in place.
    for (size_t c = 0; c < kWritten.size(); ++c) {
        if (from[c] < 0)
            continue;
        const QString name = ds.column(from[c]).name;
        for (const ui::GridColumn& g : shown)
            if (g.field == name && !g.caption.isEmpty() && g.caption.compare(name, Qt::CaseInsensitive) != 0
                && g.caption.compare(QLatin1String(kWritten[c].field), Qt::CaseInsensitive) != 0)
                captions[int(c)] = g.caption;
    }
    ui::ExportWorkbook book(path, QStringLiteral("Ürünler"));
    book.setTitle(QStringLiteral("Ürünler: %1").arg(mode_));
    book.header(1, captions);
    run.phase(kWriting, rows);
    for (int r = 0; r < rows; ++r) {
        for (size_t c = 0; c < kWritten.size(); ++c) {
            const fb::Value v = from[c] >= 0 ? ds.value(r, from[c]) : fb::Value();
            if (v.isNull())
                continue;
            // Workbook rows and columns count from 1 and row 1 holds the captions, so dataset row
            // 0 goes to row 2 and kWritten[0] to column 1.
            const int row = r + 2;
            const int column = int(c) + 1;
            switch (kWritten[c].cell) {
            case Cell::Text:
                book.text(row, column, v.toString());
                break;
            case Cell::Money:
                book.number(row, column, v.toDouble(), ui::CellFormat::Money);
                break;
            // A weighed 1500 is written as 1.5; for pieces 2.5 becomes 2 and 3.5 becomes 4.
            // Without a SATISTURU column the figure is taken as pieces.
            case Cell::Stock:
                // A weighed product's grams as kilograms, pieces as a whole number.
                if (unit >= 0 && core::Numbers::weighedKind(ds.value(r, unit).toString()))
                    book.number(row, column, v.toDouble() / 1000, ui::CellFormat::Kilograms);
                else
                    book.number(row, column, core::Numbers::wholeHalfEven(v.toDouble()), ui::CellFormat::Whole);
                break;
            }
        }
        if (!run.step(r + 1)) {
            // Closing comes before removing, as a book closed afterwards could still write to the
            // path and leave a file behind.
            book.close();
            QFile::remove(path); // "İptal": no half list is left
            return {};
        }
    }
    // close() runs as an argument, so the book is closed before handOn() starts.
    return exports_->handOn(path, book.close()) ? path : QString();
}

QString ProductListDesk::emptyWorkbook()
{
    const QString path = exports_->newFile(QStringLiteral("bos"));
    if (path.isEmpty())
        return {};
    ui::ExportWorkbook book(path);
    return exports_->handOn(path, book.close()) ? path : QString();
}

} // namespace stock
