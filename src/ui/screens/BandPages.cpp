// Band reports, the pages: the renderer that lays the bands out page by page
// (headers, flowing details and summary, footers) and draws the pages asked
// for with a QPainter, with its fonts and line wrapping; render(),
// pageCount() and renderPage().
#include "ui/screens/BandReport.h"

#include "core/Clock.h"
#include "core/Numbers.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace ui::report {

// ---- drawing

namespace {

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
    flat.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    flat.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(flat, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    while (int(lines.size()) < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        QString part = flat.mid(line.textStart(), line.textLength());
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
    static constexpr int kEveryPage = 0;
    static constexpr int kNoPage = -1;

    Renderer(const Layout& layout, const Data& data, int only = kEveryPage,
             std::function<bool(int)> drawn = {})
        : layout_(layout), data_(data), only_(only), drawn_(std::move(drawn))
    {
        printed_ = data.printed.isValid() ? data.printed : core::Clock::now();
        pageHeight_ = layout_.page.printableHeight();
        pageWidth_ = layout_.page.printableWidth();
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
        if (paged_)
            paged_->setPageLayout(layout_.page.pageLayout());
        if (!painter_.begin(&device))
            return 0;
        device_ = &device;
        pxPerMmX_ = device.logicalDpiX() / 25.4;
        pxPerMmY_ = device.logicalDpiY() / 25.4;
        const int pages = layOut();
        painter_.end();
        return pages;
    }

    // The pages, laid out without drawing anything or reading a value.
    int count()
    {
        only_ = kNoPage;
        return layOut();
    }

private:
    int layOut()
    {
        startPage();
        if (!data_.rows) {
            printFlowing(Band::Kind::Detail, -1);
        } else {
            // The count is asked again at each row: a source that reads its
            // rows as they are drawn may find more or fewer than it expected.
            for (int row = 0; row < data_.rows->count(); ++row) {
                if (past())
                    return page_;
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
    // The one page asked for is done, or the drawing was stopped: nothing
    // after it is laid out.
    bool past() const { return stopped_ || (only_ > 0 && page_ > only_); }

    void startPage()
    {
        ++page_;
        if (page_ > 1 && only_ == kEveryPage && paged_)
            paged_->newPage();
        y_ = 0;
        printKind(Band::Kind::PageHeader, -1);
        if (page_ == 1)
            printKind(Band::Kind::Title, -1);
        printKind(Band::Kind::ColumnHeader, -1);
        bodyTop_ = y_;
    }

    void finishPage()
    {
        y_ = pageHeight_ - footerHeight_;
        printKind(Band::Kind::PageFooter, -1);
        if (drawn_ && only_ == kEveryPage && !drawn_(page_))
            stopped_ = true;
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
        constexpr double slack = 0.001;
        for (const Band& b : layout_.bands) {
            if (b.kind != kind)
                continue;
            if (y_ + b.height > pageHeight_ - footerHeight_ + slack && y_ > bodyTop_ + slack) {
                finishPage();
                if (stopped_)
                    return;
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
    qreal penWidth(double dots) const { return dots * device_->logicalDpiX() / 96.0; }

    void draw(const Band& band, int row)
    {
        if (drawing()) {
            for (const Item& item : band.items)
                drawItem(item, y_, row);
            drawLines(band, y_);
        }
        y_ += band.height;
    }

    void drawLines(const Band& band, double top)
    {
        auto line = [&](double dots, double atMm) {
            QPen pen(Qt::black, penWidth(dots));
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
                v = data_.records.value(item.record).value(item.column);
            }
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

    const Layout& layout_;
    const Data& data_;
    int only_ = kEveryPage;
    std::function<bool(int)> drawn_;
    bool stopped_ = false;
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

int render(const Layout& layout, const Data& data, QPagedPaintDevice& device, const std::function<bool(int)>& drawn)
{
    return Renderer(layout, data, Renderer::kEveryPage, drawn).run(device);
}

int pageCount(const Layout& layout, const Data& data)
{
    return Renderer(layout, data).count();
}

bool renderPage(const Layout& layout, const Data& data, int page, QPaintDevice& device)
{
    if (page < 1)
        return false;
    Renderer renderer(layout, data, page);
    return renderer.run(device) >= page;
}

} // namespace ui::report
