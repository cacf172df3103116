/*
 * Turns a report described as bands of items, measured in millimetres, into pages on a printer, a
 * PDF, a preview or another paint device. Small builder functions produce the page, item and band
 * values, and row sources hide whether the rows come from a dataset or from hashes. The renderer
 * then walks the rows, breaks pages by adding up band heights, and turns each item into text
 * through formatValue when its page is drawn. Counting pages and drawing a single page use that
 * same walk with the drawing switched off where it is not wanted.
 */
#include "ui/BandReport.h"

#include "core/Clock.h"
#include "core/Dataset.h"
#include "core/Numbers.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextLayout>
#include <cmath>

namespace ui::report {

// ---- page

namespace {

Page makePage(const QPageSize& size, QPageLayout::Orientation orientation, const QMarginsF& margins)
{
    Page p;
    p.size = size;
    p.orientation = orientation;
    p.margins = margins;
    return p;
}

QPageSize customSize(double width, double height, const QString& name)
{
    // ExactMatch keeps Qt from replacing the measured size with a standard paper size that is
    // merely close to it.
    return QPageSize(QSizeF(width, height), QPageSize::Millimeter, name, QPageSize::ExactMatch);
}

} // namespace

Page Page::a4Portrait(const QMarginsF& margins)
{
    return makePage(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins);
}

Page Page::a5Landscape(const QMarginsF& margins)
{
    return makePage(QPageSize(QPageSize::A5), QPageLayout::Landscape, margins);
}

Page Page::roll57(const QMarginsF& margins)
{
    // The roll has a fixed length too, so a long list on it breaks into pages like any other
    // paper.
    return makePage(customSize(57.4, 382.9, QStringLiteral("Rulo 57 mm")), QPageLayout::Portrait, margins);
}

Page Page::card58x100(const QMarginsF& margins)
{
    return makePage(customSize(58, 100, QStringLiteral("58 x 100 mm")), QPageLayout::Portrait, margins);
}

QPageLayout Page::pageLayout() const
{
    // Full-page mode: the renderer keeps the margins itself, so that a
    // printer's own minimum margins never move or refuse the layout.
    QPageLayout layout(size, orientation, margins, QPageLayout::Millimeter);
    // The mode comes before the margins, because in full-page mode setMargins takes values that a
    // minimum margin would otherwise refuse. It also puts the painter's origin at the paper's
    // corner, which is why Renderer::atX and atY add the margins themselves.
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(margins);
    return layout;
}

double Page::printableWidth() const
{
    const QSizeF s = size.size(QPageSize::Millimeter);
    // The stored size does not turn with the orientation, so landscape swaps the sides here: A5 is
    // 148 x 210 mm, and with 10 mm margins left and right a landscape page offers 210 - 20 = 190
    // mm.
    const double w = orientation == QPageLayout::Landscape ? s.height() : s.width();
    return w - margins.left() - margins.right();
}

double Page::printableHeight() const
{
    const QSizeF s = size.size(QPageSize::Millimeter);
    const double h = orientation == QPageLayout::Landscape ? s.width() : s.height();
    return h - margins.top() - margins.bottom();
}

// ---- items

namespace {

// A copy of `thing` with `change` applied: the modifiers' one shape.
template <typename T, typename Change>
T changed(const T& thing, Change change)
{
    // The original stays as it was, so a modifier only has an effect through its returned value,
    // and calls can be chained.
    T copy = thing;
    change(copy);
    return copy;
}

} // namespace

// Takes the right edge, not a width: an item at left 20 with to(80) becomes 60 mm wide. An edge at
// or before the left gives a width of zero or less, which drawItem reads as "up to the right
// margin".
Item Item::to(double right) const { return changed(*this, [&](Item& i) { i.box.width = right - box.left; }); }
Item Item::width(double mm) const { return changed(*this, [&](Item& i) { i.box.width = mm; }); }
// The height decides how many lines a long text may wrap into; without a positive height it gets
// one line.
Item Item::height(double mm) const { return changed(*this, [&](Item& i) { i.box.height = mm; }); }
Item Item::size(double points) const { return changed(*this, [&](Item& i) { i.font.points = points; }); }
Item Item::bold(bool on) const { return changed(*this, [&](Item& i) { i.font.bold = on; }); }
Item Item::narrow() const { return changed(*this, [](Item& i) { i.font.face = Face::Narrow; }); }
Item Item::right() const { return changed(*this, [](Item& i) { i.align = Align::Right; }); }
Item Item::centre() const { return changed(*this, [](Item& i) { i.align = Align::Centre; }); }
Item Item::as(Format f) const { return changed(*this, [&](Item& i) { i.format = f; }); }
// Matters only for the Money, General and Integer formats; a null text or date stays empty even
// with it.
Item Item::orZero() const { return changed(*this, [](Item& i) { i.orZeroWhenNull = true; }); }
// Names the column that holds the unit in the same row; textOf reads it while drawing and switches
// to kilograms for a weighed unit, whatever the item's format.
Item Item::weighedBy(const QString& unitColumn) const
{
    return changed(*this, [&](Item& i) { i.unitColumn = unitColumn; });
}

namespace {

Item makeItem(Item::Kind kind, double left, double top, Format format = Format::Text)
{
    Item i;
    i.kind = kind;
    i.box.left = left;
    i.box.top = top;
    i.format = format;
    return i;
}

} // namespace

Item text(const QString& text, double left, double top)
{
    Item i = makeItem(Item::Kind::Text, left, top);
    i.text = text;
    return i;
}

Item field(const QString& column, double left, double top)
{
    // An empty record name means the row being printed, as textOf tests for it.
    return field(QString(), column, left, top);
}

Item field(const QString& record, const QString& column, double left, double top)
{
    Item i = makeItem(Item::Kind::Field, left, top);
    i.record = record;
    i.column = column;
    return i;
}

Item pageNumber(double left, double top)
{
    return makeItem(Item::Kind::PageNumber, left, top, Format::Integer);
}

Item rowCount(double left, double top)
{
    // Prints the rows placed so far, not the total: in a page footer it is the running count up to
    // the end of that page.
    return makeItem(Item::Kind::RowCount, left, top, Format::Integer);
}

Item printDate(double left, double top)
{
    return makeItem(Item::Kind::PrintDate, left, top, Format::Date);
}

Item printTime(double left, double top)
{
    return makeItem(Item::Kind::PrintTime, left, top, Format::Time);
}

Item printDateTime(double left, double top)
{
    return makeItem(Item::Kind::PrintDateTime, left, top, Format::DateTime);
}

// ---- bands

Band Band::frame(double dots) const { return changed(*this, [&](Band& b) { b.frameDots = dots; }); }
// Rules and frames are given in dots of 1/96 inch, and they take no height of their own: the
// band's height alone moves the next band down.
Band Band::ruleAbove(double dots) const { return changed(*this, [&](Band& b) { b.aboveDots = dots; }); }
Band Band::ruleBelow(double dots) const { return changed(*this, [&](Band& b) { b.belowDots = dots; }); }

namespace {

Band makeBand(Band::Kind kind, double height, QList<Item> items)
{
    Band b;
    b.kind = kind;
    b.height = height;
    b.items = std::move(items);
    return b;
}

} // namespace

Band pageHeader(double height, QList<Item> items) { return makeBand(Band::Kind::PageHeader, height, std::move(items)); }
Band title(double height, QList<Item> items) { return makeBand(Band::Kind::Title, height, std::move(items)); }
Band columnHeader(double height, QList<Item> items) { return makeBand(Band::Kind::ColumnHeader, height, std::move(items)); }
// A layout may hold several detail bands; all of them are printed for each row, in layout order,
// and a page break may fall between them.
Band detail(double height, QList<Item> items) { return makeBand(Band::Kind::Detail, height, std::move(items)); }
Band summary(double height, QList<Item> items) { return makeBand(Band::Kind::Summary, height, std::move(items)); }
Band pageFooter(double height, QList<Item> items) { return makeBand(Band::Kind::PageFooter, height, std::move(items)); }

// ---- data

namespace {

QVariant toVariant(const fb::Value& v)
{
    switch (v.type()) {
    case fb::Value::Type::Null:
        return {};
    case fb::Value::Type::Integer:
        return QVariant::fromValue(v.toInt());
    case fb::Value::Type::Double:
        return v.toDouble();
    case fb::Value::Type::Text:
        return v.toString();
    case fb::Value::Type::DateTime:
        return v.toDateTime();
    case fb::Value::Type::Bytes:
        // Binary values have no text form here, so they print as nothing, just like a null.
        return {};
    }
    return {};
}

// Serves the rows the dataset has loaded and never fetches more. It holds a reference, so the
// dataset must outlive this source.
class DatasetRows : public RowSource {
public:
    explicit DatasetRows(core::Dataset& dataset) : dataset_(dataset) {}
    int count() const override { return dataset_.rowCount(); }
    QVariant value(int row, const QString& column) const override
    {
        const int c = dataset_.columnIndex(column);
        // A negative column index or a row out of range yields an invalid value, which formatValue
        // prints as empty or, for numeric formats with orZero, as zero.
        if (c < 0 || row < 0 || row >= dataset_.rowCount())
            return {};
        return toVariant(dataset_.value(row, c));
    }

private:
    core::Dataset& dataset_;
};

// Fetches rows only when the renderer is about to draw them, so a preview of a long list need not
// load it whole first. The dataset is held by reference and must outlive this source.
class RowsAsDrawn : public RowSource {
public:
    explicit RowsAsDrawn(core::Dataset& dataset) : dataset_(dataset), expected_(dataset.countAll()) {}
    int count() const override
    {
        // Until the dataset is fully read the count is an estimate taken once at construction. If
        // 500 rows were expected and the data ends at 480, the count drops to 480 as soon as that
        // is known.
        return dataset_.allFetched() ? dataset_.rowCount() : std::max(expected_, dataset_.rowCount());
    }
    bool reaches(int row) const override
    {
        // Asks for at least kFetch rows, or for the whole gap if it is larger: with 200 rows
        // loaded, row 1000 asks for 801. The loop ends when the row is there or fetchMore reports
        // no more.
        while (row >= dataset_.rowCount() && dataset_.fetchMore(std::max(kFetch, row + 1 - dataset_.rowCount()))) {
        }
        return row < dataset_.rowCount();
    }
    QVariant value(int row, const QString& column) const override
    {
        const int c = dataset_.columnIndex(column);
        // Calls reaches() itself, so reading a value can fetch too, and a row past the real end
        // gives an empty value.
        if (c < 0 || row < 0 || !reaches(row))
            return {};
        return toVariant(dataset_.value(row, c));
    }

private:
    static constexpr int kFetch = 200; // about three pages of a list
    core::Dataset& dataset_;
    int expected_;
};

// Owns its rows, unlike the dataset sources, so the caller's list may go away.
class HashRows : public RowSource {
public:
    explicit HashRows(QList<QVariantHash> rows) : rows_(std::move(rows)) {}
    int count() const override { return int(rows_.size()); }
    QVariant value(int row, const QString& column) const override
    {
        return row >= 0 && row < rows_.size() ? rows_.at(row).value(column) : QVariant();
    }

private:
    QList<QVariantHash> rows_;
};

} // namespace

// With fetchAll false, only the rows already loaded are printed. The dataset must live as long as
// the returned source.
std::shared_ptr<const RowSource> rowsOf(core::Dataset& dataset, bool fetchAll)
{
    if (fetchAll)
        dataset.fetchAll();
    return std::make_shared<DatasetRows>(dataset);
}

std::shared_ptr<const RowSource> rowsAsDrawn(core::Dataset& dataset)
{
    return std::make_shared<RowsAsDrawn>(dataset);
}

std::shared_ptr<const RowSource> rowsOf(QList<QVariantHash> rows)
{
    return std::make_shared<HashRows>(std::move(rows));
}

// ---- formats

namespace {

// Goes by the stored type and not the content, so a text such as "00123" is no number and keeps
// its leading zeros in the Text format.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A value as a number: numbers as they are, texts read with the program's rules.
double numberOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString)
        return core::Numbers::instance().read(v.toString());
    return v.toDouble();
}

// A plain date becomes the start of its day. A bare time does not convert and comes out invalid,
// which the Time format relies on to handle it separately.
QDateTime dateTimeOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

QString timeText(const QTime& t)
{
    return t.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

// Nulls are settled first, so the cases below only meet one when a numeric format asked for zero.
// A value that gives no valid date or time prints as empty rather than as an error.
QString formatValue(const QVariant& value, Format format, bool orZeroWhenNull)
{
    const core::Numbers& numbers = core::Numbers::instance();
    const bool null = !value.isValid() || value.isNull();
    const bool numeric = format == Format::Money || format == Format::General || format == Format::Integer;
    if (null && !(numeric && orZeroWhenNull))
        return {};
    switch (format) {
    case Format::Text:
        if (isNumber(value))
            return numbers.general(value.toDouble());
        // The second call arrives with DateTime and cannot come back here. A plain date in the
        // Text format therefore prints with a time part as well.
        if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
            return formatValue(value, Format::DateTime);
        return value.toString();
    case Format::Money:
        return numbers.money(null ? 0 : numberOf(value));
    case Format::General:
        return numbers.general(null ? 0 : numberOf(value));
    case Format::Integer:
        // Rounds halves away from zero: 2.5 prints as 3 and -2.5 as -3.
        return QString::number(null ? 0 : std::llround(numberOf(value)));
    case Format::Date: {
        const QDateTime when = dateTimeOf(value);
        return when.isValid() ? numbers.locale().toString(when.date(), QLocale::ShortFormat) : QString();
    }
    case Format::DateTime: {
        const QDateTime when = dateTimeOf(value);
        // The date follows the program's locale, but the time is always written as HH:mm:ss.
        return when.isValid() ? numbers.locale().toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                                    + timeText(when.time())
                              : QString();
    }
    case Format::Time: {
        const QDateTime when = dateTimeOf(value);
        if (when.isValid())
            return timeText(when.time());
        // Reached by values that hold only a time of day, since those made no valid date above.
        return value.typeId() == QMetaType::QTime ? timeText(value.toTime()) : QString();
    }
    }
    return {};
}

// ---- drawing

namespace {

// The font list is searched once per run, in order of preference. An empty result tells fontOf to
// condense the normal font instead.
QString narrowFamily()
{
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const char* name : {"DejaVu Sans Condensed", "Liberation Sans Narrow", "Nimbus Sans Narrow", "Arial Narrow"})
            if (families.contains(QLatin1String(name)))
                return QString::fromLatin1(name);
        return QString();
    }();
    return family;
}

QFont fontOf(const Font& f)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    if (f.face == Face::Narrow) {
        const QString family = narrowFamily();
        if (family.isEmpty())
            font.setStretch(QFont::Condensed);
        else
            font.setFamily(family);
    }
    // No shaping for Latin text: no "fi" ligature, which swallows the dot of
    // a Turkish i and leaves the word unreadable to a search in the PDF.
    font.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    font.setPointSizeF(f.points);
    font.setBold(f.bold);
    return font;
}

// The lines a text wraps into at `width`, at most `maxLines` of them.
QStringList wrappedLines(const QString& text, const QFont& font, QPaintDevice* device, qreal width, int maxLines)
{
    QString flat = text;
    // QTextLayout breaks lines at the Unicode line separator, not at "\n". The "\r\n" pairs go
    // first so that no "\r" is left in the text.
    flat.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    flat.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(flat, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    // Text beyond maxLines is dropped without any mark.
    while (int(lines.size()) < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The line's length is only known once its width is set, so this must come before
        // textLength() is read.
        line.setLineWidth(width);
        QString part = flat.mid(line.textStart(), line.textLength());
        // A line's text includes the blanks and the separator it was broken at. Left in, they
        // would add to its measured width and shift right-aligned and centred lines.
        while (!part.isEmpty() && (part.back().isSpace() || part.back() == QChar::LineSeparator))
            part.chop(1);
        lines << part;
    }
    layout.endLayout();
    return lines;
}

// Lays the bands out page by page and draws them. Every page is laid out
// (the bands never grow, so where each one stands needs no drawing), and only
// the pages asked for are drawn: all of them, one of them, or none (a count).
class Renderer {
public:
    // Real pages start at 1, so 0 and -1 are free as markers; past() relies on both being no more
    // than zero.
    static constexpr int kEveryPage = 0;
    static constexpr int kNoPage = -1;

    Renderer(const Layout& layout, const Data& data, int only = kEveryPage)
        : layout_(layout), data_(data), only_(only)
    {
        // Taken once, so every page carries the same date and time even when rendering is slow.
        printed_ = data.printed.isValid() ? data.printed : core::Clock::now();
        pageHeight_ = layout_.page.printableHeight();
        pageWidth_ = layout_.page.printableWidth();
        // The footers' total height is needed before the first row, as the body must stop above
        // them.
        for (const Band& b : layout_.bands)
            if (b.kind == Band::Kind::PageFooter)
                footerHeight_ += b.height;
    }

    // Every page (or the one asked for) on the device; its page layout is set
    // first when it is a paged one. Returns the pages laid out, 0 when the
    // device could not be painted on.
    int run(QPaintDevice& device)
    {
        paged_ = dynamic_cast<QPagedPaintDevice*>(&device);
        // The page layout has to be set before the painter begins, or the first page would keep
        // the device's old size.
        if (paged_)
            paged_->setPageLayout(layout_.page.pageLayout());
        if (!painter_.begin(&device))
            return 0;
        device_ = &device;
        // Converts through the logical resolution: at 300 dpi a millimetre is 300 / 25.4, about
        // 11.8 pixels.
        pxPerMmX_ = device.logicalDpiX() / 25.4;
        pxPerMmY_ = device.logicalDpiY() / 25.4;
        const int pages = layOut();
        painter_.end();
        return pages;
    }

    // The pages, laid out without drawing anything or reading a value.
    int count()
    {
        // No painter is begun and device_ stays null here, so nothing on this path may draw;
        // kNoPage makes drawing() false for all pages.
        only_ = kNoPage;
        return layOut();
    }

private:
    int layOut()
    {
        startPage();
        // Without a row source the detail bands print once with row -1, where named records and
        // fixed texts still work. A source with zero rows prints no detail band at all.
        if (!data_.rows) {
            printFlowing(Band::Kind::Detail, -1);
        } else {
            // The count is asked again at each row: a source that reads its
            // rows as they are drawn may find more or fewer than it expected.
            for (int row = 0; row < data_.rows->count(); ++row) {
                if (past())
                    return page_;
                // The next page counts as well, because printFlowing may move this row onto it.
                // Rows bound for pages that are not drawn are thus not fetched for their own sake.
                if (drawing(page_) || drawing(page_ + 1)) {
                    if (!data_.rows->reaches(row))
                        break;
                }
                printFlowing(Band::Kind::Detail, row);
            }
        }
        if (past())
            return page_;
        printFlowing(Band::Kind::Summary, -1);
        if (past())
            return page_;
        finishPage();
        return page_;
    }

    bool drawing(int page) const { return only_ == kEveryPage || page == only_; }
    bool drawing() const { return drawing(page_); }
    // The one page asked for is done: nothing after it is laid out.
    bool past() const { return only_ > 0 && page_ > only_; }

    void startPage()
    {
        // A single requested page goes on the device's first page, so newPage() is called only
        // when all pages are drawn.
        ++page_;
        if (page_ > 1 && only_ == kEveryPage && paged_)
            paged_->newPage();
        y_ = 0;
        printKind(Band::Kind::PageHeader, -1);
        if (page_ == 1)
            printKind(Band::Kind::Title, -1);
        // Page and column headers repeat on each page, with the title between them on the first
        // page only. Whatever they take up sets where the body begins.
        printKind(Band::Kind::ColumnHeader, -1);
        bodyTop_ = y_;
    }

    void finishPage()
    {
        // Jumps to the bottom, so the footer stands at the same height however short the page is:
        // with 277 mm printable and a 10 mm footer it starts at 267.
        y_ = pageHeight_ - footerHeight_;
        printKind(Band::Kind::PageFooter, -1);
    }

    void printKind(Band::Kind kind, int row)
    {
        for (const Band& b : layout_.bands)
            if (b.kind == kind)
                draw(b, row);
    }

    // Detail and summary bands: a new page first when the band does not fit
    // above the footer, unless the page has nothing on it yet but its headers.
    void printFlowing(Band::Kind kind, int row)
    {
        // Added-up heights carry small rounding errors; this margin keeps a band that exactly
        // fills the page from being pushed to the next one.
        constexpr double slack = 0.001;
        for (const Band& b : layout_.bands) {
            if (b.kind != kind)
                continue;
            // With 267 mm above the footer, a 6 mm band at 261 still fits and one at 262 moves on.
            // The second test lets a band taller than the body print where it is, as moving it
            // would only leave a page of bare headers.
            if (y_ + b.height > pageHeight_ - footerHeight_ + slack && y_ > bodyTop_ + slack) {
                finishPage();
                startPage();
                if (past())
                    return;
            }
            // Counted once it is on its page: the footer of the page before
            // counts only the rows printed there.
            if (row >= 0)
                rowsPrinted_ = row + 1;
            draw(b, row);
        }
    }

    // Device pixels: lengths, and positions from the printable area's corner.
    qreal px(double mm) const { return mm * pxPerMmX_; }
    qreal py(double mm) const { return mm * pxPerMmY_; }
    qreal atX(double mm) const { return px(layout_.page.margins.left() + mm); }
    qreal atY(double mm) const { return py(layout_.page.margins.top() + mm); }
    // One dot is 1/96 inch, so rules keep their thickness on any device: 1 dot is 6.25 pixels at
    // 600 dpi.
    qreal penWidth(double dots) const { return dots * device_->logicalDpiX() / 96.0; }

    void draw(const Band& band, int row)
    {
        if (drawing()) {
            for (const Item& item : band.items)
                drawItem(item, y_, row);
            drawLines(band, y_);
        }
        // Added even when the page is not drawn, so counting and drawing break pages by the same
        // sums.
        y_ += band.height;
    }

    void drawLines(const Band& band, double top)
    {
        auto line = [&](double dots, double atMm) {
            QPen pen(Qt::black, penWidth(dots));
            // A flat cap ends the rule exactly at the margins; Qt's default cap would stick out by
            // half the pen's width.
            pen.setCapStyle(Qt::FlatCap);
            painter_.setPen(pen);
            painter_.drawLine(QPointF(atX(0), atY(atMm)), QPointF(atX(pageWidth_), atY(atMm)));
        };
        if (band.aboveDots > 0)
            line(band.aboveDots, top);
        if (band.belowDots > 0)
            line(band.belowDots, top + band.height);
        if (band.frameDots > 0) {
            const qreal w = penWidth(band.frameDots);
            QPen pen(Qt::black, w);
            pen.setJoinStyle(Qt::MiterJoin);
            painter_.setPen(pen);
            painter_.setBrush(Qt::NoBrush);
            // A pen draws centred on its path, so the rectangle is drawn in by half the thickness
            // to keep the frame inside the band.
            painter_.drawRect(QRectF(QPointF(atX(0) + w / 2, atY(top) + w / 2),
                                     QPointF(atX(pageWidth_) - w / 2, atY(top + band.height) - w / 2)));
        }
    }

    QString textOf(const Item& item, int row) const
    {
        switch (item.kind) {
        case Item::Kind::Text:
            return item.text;
        case Item::Kind::Field: {
            QVariant v;
            if (item.record.isEmpty()) {
                if (data_.rows && row >= 0)
                    v = data_.rows->value(row, item.column);
            } else {
                // A record or column that is not there gives an empty value, so the item prints
                // like a null.
                v = data_.records.value(item.record).value(item.column);
            }
            // The unit always comes from the current row, even for a field of a named record. A
            // null value skips this and goes to formatValue, so orZero still applies.
            if (!item.unitColumn.isEmpty() && data_.rows && row >= 0 && !v.isNull()
                && core::Numbers::weighedKind(data_.rows->value(row, item.unitColumn).toString()))
                return core::Numbers::instance().kilograms(v.toDouble());
            return formatValue(v, item.format, item.orZeroWhenNull);
        }
        case Item::Kind::PageNumber:
            return formatValue(page_, item.format);
        case Item::Kind::RowCount:
            return formatValue(rowsPrinted_, item.format);
        case Item::Kind::PrintDate:
        case Item::Kind::PrintTime:
        case Item::Kind::PrintDateTime:
            return formatValue(printed_, item.format);
        }
        return {};
    }

    void drawItem(const Item& item, double bandTop, int row)
    {
        const QString s = textOf(item, row);
        if (s.isEmpty())
            return;
        const QFont font = fontOf(item.font);
        const QFontMetricsF fm(font, device_);
        const double widthMm = item.box.width > 0 ? item.box.width : pageWidth_ - item.box.left;
        const qreal width = px(widthMm);
        const qreal lineHeight = fm.lineSpacing();
        const int maxLines = item.box.height > 0
                                 ? std::max(1, int(std::floor((py(item.box.height) + 0.5) / lineHeight)))
                                 : 1;
        const QStringList lines = wrappedLines(s, font, device_, width, maxLines);
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        // drawText places text by its baseline, so the ascent is added to bring the top of the
        // letters to the top of the box.
        qreal baseline = atY(bandTop + item.box.top) + fm.ascent();
        for (const QString& line : lines) {
            const qreal advance = fm.horizontalAdvance(line);
            qreal x = atX(item.box.left);
            if (item.align == Align::Right)
                x += width - advance;
            else if (item.align == Align::Centre)
                x += (width - advance) / 2;
            painter_.drawText(QPointF(x, baseline), line);
            baseline += lineHeight;
        }
    }

    // Layout and data are references and must outlive the renderer; the callers below use it
    // within a single call.
    const Layout& layout_;
    const Data& data_;
    int only_ = kEveryPage;
    QPaintDevice* device_ = nullptr;
    QPagedPaintDevice* paged_ = nullptr;
    QPainter painter_;
    QDateTime printed_;
    qreal pxPerMmX_ = 1, pxPerMmY_ = 1;
    double pageWidth_ = 0, pageHeight_ = 0, footerHeight_ = 0;
    double y_ = 0;       // mm from the top of the printable area
    double bodyTop_ = 0; // where the page's flowing bands begin
    int page_ = 0;
    int rowsPrinted_ = 0;
};

} // namespace

int render(const Layout& layout, const Data& data, QPagedPaintDevice& device)
{
    return Renderer(layout, data).run(device);
}

int pageCount(const Layout& layout, const Data& data)
{
    return Renderer(layout, data).count();
}

bool renderPage(const Layout& layout, const Data& data, int page, QPaintDevice& device)
{
    // Zero and -1 must not get through, since the renderer would take them for "every page" and
    // "no page".
    if (page < 1)
        return false;
    Renderer renderer(layout, data, page);
    // Layout stops one page after the wanted one, so page 2 of 5 returns 3 and counts as drawn,
    // while page 4 of 3 returns 3 and gives false.
    return renderer.run(device) >= page;
}

namespace {

// The data with its printing moment fixed, so that a preview drawn again
// (a zoom, a printout from it) shows the same time.
Data withMoment(const Data& data)
{
    Data d = data;
    if (!d.printed.isValid())
        d.printed = core::Clock::now();
    return d;
}

} // namespace

bool print(const Layout& layout, const Data& data, const QString& documentName)
{
    QPrinter printer(QPrinter::HighResolution);
    // Without an installed printer QPrinter falls back to PDF output; this refuses that case
    // instead of writing a file nobody asked for.
    if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty())
        return false;
    printer.setDocName(documentName);
    return render(layout, withMoment(data), printer) > 0;
}

void preview(const Layout& layout, const Data& data, QWidget* parent, const QString& windowTitle)
{
    // A named copy, because the lambda below refers to it for as long as the dialog runs.
    const Data fixed = withMoment(data);
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog exists, so the preview opens with the report's paper and not the
    // printer's default.
    printer.setPageLayout(layout.page.pageLayout());
    printer.setDocName(windowTitle);
    QPrintPreviewDialog dialog(&printer, parent);
    if (!windowTitle.isEmpty())
        dialog.setWindowTitle(windowTitle);
    // The dialog may ask more than once, and each time the whole report is rendered from its first
    // row, so the row source must allow being read again.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter* p) { render(layout, fixed, *p); });
    dialog.exec();
}

bool writePdf(const Layout& layout, const Data& data, const QString& path, const QString& documentTitle)
{
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Rozezo"));
    writer.setTitle(documentTitle);
    // A file that cannot be opened stops the painter from starting, so render returns 0 and the
    // caller gets false.
    return render(layout, withMoment(data), writer) > 0;
}

} // namespace ui::report
