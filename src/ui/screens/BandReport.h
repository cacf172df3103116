#pragma once
// Band reports: printed documents described as data (a page and its bands)
// and drawn by one renderer on any paged device: the default printer, the
// print preview window, a PDF file.
//
// A layout is a page and a list of bands. Each band has a height in mm and
// items placed in it by boxes in mm (left and top from the band's top-left
// corner at the page's left margin). The bands print by their kind:
//
//     page header    at the top of every page
//     title          once, on the first page, below the page header
//     column header  on every page, below the page header (and the title)
//     detail         once for each source row; once when the data has no row
//                    source at all (a form), never for a source without rows
//     summary        once, after the last detail
//     page footer    at the bottom of every page
//
// Several bands of one kind print in the order they stand in the list.
// Detail and summary bands flow down the page; when the next one does not fit
// above the page footer, a new page begins with the page header and column
// header again. A band never grows: an item's text wraps to its box's width
// and shows only the lines its box's height holds, at least the first.
//
// A layout is written as aggregate data with a few chained modifiers:
//
//     using namespace ui::report;
//     const Layout stockList{Page::a4Portrait(), {
//         pageHeader(8, {text("Stok Listesi", 0, 1).size(12).bold().centre(),
//                        printDate(160, 1), pageNumber(180, 1).to(190).right()})
//             .ruleBelow(2),
//         detail(4.2, {field("STOK_ADI", 0, 0).to(100),
//                      field("STOK_MEVCUTU", 100, 0).to(130).right().as(Format::General),
//                      field("SATIS_FIYATI", 130, 0).to(160).right().as(Format::Money)}),
//         summary(6, {text("Toplam", 100, 1).bold(),
//                     field("TOTALS", "TUTAR", 130, 1).to(160).right().as(Format::Money)}),
//     }};
//     Data data;
//     data.rows = rowsOf(stockDataset);          // or rowsOf(QList<QVariantHash>)
//     data.records["TOTALS"] = {{"TUTAR", 1234.5}};
//     preview(stockList, data, this, "Stok Listesi");
//
// Numbers and dates are shown with core::Numbers' locale (decimal comma under
// Turkish). A null value prints empty unless the item says orZero().

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPaintDevice;
class QWidget;

namespace core {
class Dataset;
}

namespace ui::report {

// ---- the page

struct Page {
    QPageSize size;                                       // the sheet, as the paper stands in the printer
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins;                                    // mm: left, top, right, bottom

    // The presets (margins 10 mm on every side unless given).
    static Page a4Portrait(const QMarginsF& margins = {10, 10, 10, 10});
    static Page a5Landscape(const QMarginsF& margins = {10, 10, 10, 10}); // 210 x 148
    static Page roll57(const QMarginsF& margins = {1, 2, 1, 2});          // the 57.4 mm roll, pages of 382.9 mm
    static Page card58x100(const QMarginsF& margins = {1, 2, 1, 2});      // 58 x 100 mm

    // The area inside the margins, in mm, as printed (orientation applied).
    double printableWidth() const;
    double printableHeight() const;
    QPageLayout pageLayout() const;
};

// ---- items

enum class Align { Left, Centre, Right };
enum class Face {
    Sans,   // DejaVu Sans, the program's face
    Narrow, // a condensed sans face (receipt lines)
};

// How a value is shown.
enum class Format {
    Text,     // as stored (a number in the general format, a date-time as DateTime)
    Money,    // "0.00": two decimals, the locale's decimal mark, no grouping
    General,  // no trailing zeros, no grouping: 1, 0,25, 1,5
    Integer,  // rounded to a whole number
    Date,     // the locale's short date
    DateTime, // short date, a space, Time
    Time,     // hours, minutes and seconds, 24-hour clock
};

struct Font {
    double points = 8;
    bool bold = false;
    Face face = Face::Sans;
};

// A box in mm inside its band. A width of 0 reaches to the right margin; a
// height of 0 holds one line of the item's font.
struct Box {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

struct Item {
    enum class Kind {
        Text,          // `text`
        Field,         // `column` of the named `record`, or of the detail row when `record` is empty
        PageNumber,    // 1, 2, ...
        RowCount,      // detail rows printed so far, the current one included
        PrintDate,     // the printing moment, Format::Date
        PrintTime,     // Format::Time
        PrintDateTime, // Format::DateTime
    };
    Kind kind = Kind::Text;
    QString text;
    QString record;
    QString column;
    Format format = Format::Text;
    bool orZeroWhenNull = false;
    Box box;
    Font font;
    Align align = Align::Left;
    // A quantity field of the detail row whose row may be a weighed product's
    // grams: where the row's `unitColumn` reads "KİLO" it prints in kilograms
    // ("15,000 kg"), otherwise in the item's format.
    QString unitColumn;

    // Modifiers: each returns the changed item, so that they chain.
    Item to(double right) const;        // the box ends at `right` mm (width = right - left)
    Item width(double mm) const;
    Item height(double mm) const;
    Item size(double points) const;
    Item bold(bool on = true) const;
    Item narrow() const;
    Item right() const;
    Item centre() const;
    Item as(Format format) const;
    Item orZero() const;                // a null value prints as 0 in the item's format
    Item weighedBy(const QString& unitColumn) const;
};

// Item makers; left and top in mm within the band.
Item text(const QString& text, double left, double top);
Item field(const QString& column, double left, double top);
Item field(const QString& record, const QString& column, double left, double top);
Item pageNumber(double left, double top);
Item rowCount(double left, double top);
Item printDate(double left, double top);
Item printTime(double left, double top);
Item printDateTime(double left, double top);

// ---- bands

struct Band {
    enum class Kind { PageHeader, Title, ColumnHeader, Detail, Summary, PageFooter };
    Kind kind = Kind::Detail;
    double height = 0; // mm
    QList<Item> items;
    // Line widths in dots (1/96 inch, about 0.26 mm); 0 draws none.
    double frameDots = 0;
    double aboveDots = 0;
    double belowDots = 0;

    Band frame(double dots) const;     // a frame around the band
    Band ruleAbove(double dots) const; // a rule across the band's top
    Band ruleBelow(double dots) const; // a rule across its bottom
};

Band pageHeader(double height, QList<Item> items);
Band title(double height, QList<Item> items);
Band columnHeader(double height, QList<Item> items);
Band detail(double height, QList<Item> items);
Band summary(double height, QList<Item> items);
Band pageFooter(double height, QList<Item> items);

struct Layout {
    Page page;
    QList<Band> bands;
};

// ---- data

// The rows the detail bands print, one value per row and column name.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int count() const = 0;
    virtual QVariant value(int row, const QString& column) const = 0; // invalid when there is no such column
    // Whether the row is there to be drawn: a source that reads its rows as
    // they are drawn reads up to it (and then counts exactly when it found
    // fewer rows than it expected).
    virtual bool reaches(int row) const { return row < count(); }
};

// A dataset's rows: with fetchAll, every row (fetched at once); else the rows
// fetched so far. Values as QVariant: null, qint64, double, QString, QDateTime.
std::shared_ptr<const RowSource> rowsOf(core::Dataset& dataset, bool fetchAll = true);
// A dataset's rows read as the pages that show them are drawn: the count
// comes first from one aggregate query over the dataset's select
// (Dataset::countAll), each row is fetched when a page that shows it is drawn.
// The first page of a list of 100,000 rows draws after reading the rows it
// shows; the last one, or the whole document, reads them all (the cursor
// reads forward only). Rows another till adds or removes meanwhile are
// printed as the cursor finds them.
std::shared_ptr<const RowSource> rowsAsDrawn(core::Dataset& dataset);
// Plain rows, each a map of column name to value.
std::shared_ptr<const RowSource> rowsOf(QList<QVariantHash> rows);

struct Data {
    std::shared_ptr<const RowSource> rows;   // none: the detail bands print once
    QHash<QString, QVariantHash> records;    // named single records ("SATIS", "USER", ...)
    QDateTime printed;                       // the printing moment; invalid: core::Clock::now()
};

// The text an item shows in `format` (what the renderer prints for a value).
QString formatValue(const QVariant& value, Format format, bool orZeroWhenNull = false);

// ---- output

// Draws the layout on the device (its page layout is set first, so the device
// must not be painting yet). Returns the pages drawn, 0 when the device could
// not be painted on. `drawn`, when given, hears of each page once it is drawn
// (from 1): a long printout's progress; false from it stops the drawing there.
int render(const Layout& layout, const Data& data, QPagedPaintDevice& device,
           const std::function<bool(int page)>& drawn = {});
// The pages the layout takes with this data: laid out, nothing drawn and no
// value read.
int pageCount(const Layout& layout, const Data& data);
// One page (from 1) alone on the device: a page of a PDF writer or printer, or
// a QImage holding the whole sheet at the image's dots per inch (the caller
// fills it white first). The pages before it are laid out without being drawn
// and without reading their rows' values. False when there is no such page or
// the device could not be painted on.
bool renderPage(const Layout& layout, const Data& data, int page, QPaintDevice& device);
// On the system's default printer, at once, without a dialog. False when no
// printer could take it.
bool print(const Layout& layout, const Data& data, const QString& documentName = {});
// The program's preview window (ui/screens/PagePreview.h), from which the
// user prints; returns when it is closed. It draws the page it shows.
void preview(const Layout& layout, const Data& data, QWidget* parent, const QString& windowTitle = {});
// A PDF file; false when the file cannot be written.
bool writePdf(const Layout& layout, const Data& data, const QString& path, const QString& documentTitle = {});

} // namespace ui::report
