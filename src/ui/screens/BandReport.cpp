// Band reports, the layout model: the page presets and their printable area,
// the items and their chained modifiers, the bands. What a layout is made of;
// the row sources are in ReportRows.cpp, the value formats in
// ReportValues.cpp, laying out and drawing the pages in BandPages.cpp, the
// printer, preview and PDF in ReportOutput.cpp.
#include "ui/screens/BandReport.h"

#include <QSizeF>

namespace ui::report {

// ---- page

namespace {

// The size stays that of the upright sheet even for landscape; the orientation is stored beside it
// and applied only when the printable area is worked out.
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
    // ExactMatch keeps the given millimetres: a fuzzy match could swap them for a standard size
    // that is merely close.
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
    // In this mode the paint area is the whole sheet, so the renderer adds the left and top
    // margins to each position.
    layout.setMode(QPageLayout::FullPageMode);
    // Set after the mode, because in standard mode setMargins() refuses values below the minimum
    // margins, while full-page mode takes what it is given.
    layout.setMargins(margins);
    return layout;
}

double Page::printableWidth() const
{
    const QSizeF s = size.size(QPageSize::Millimeter);
    // The sides swap for landscape but the margins do not: A5 is 148 x 210 upright, so
    // a5Landscape() with 10 mm margins gives 210 - 10 - 10 = 190 mm.
    const double w = orientation == QPageLayout::Landscape ? s.height() : s.width();
    return w - margins.left() - margins.right();
}

double Page::printableHeight() const
{
    const QSizeF s = size.size(QPageSize::Millimeter);
    const double h = orientation == QPageLayout::Landscape ? s.width() : s.height();
    // The renderer takes the page footers' height off this to find where flowing bands must stop:
    // A4 portrait with 10 mm margins gives 277 mm, and a 7 mm footer leaves 270.
    return h - margins.top() - margins.bottom();
}

// ---- items

namespace {

// A copy of `thing` with `change` applied: the modifiers' one shape.
template <typename T, typename Change>
T changed(const T& thing, Change change)
{
    // Changing a copy leaves the original as it was, so one item or band can be the base of
    // several variants.
    T copy = thing;
    change(copy);
    return copy;
}

} // namespace

// `right` is measured from the left margin, not from the item: a box at 100 with to(130) is 30 mm
// wide. If `right` equals the left edge, the width is 0, which the renderer takes as reaching to
// the right margin.
Item Item::to(double right) const { return changed(*this, [&](Item& i) { i.box.width = right - box.left; }); }
Item Item::width(double mm) const { return changed(*this, [&](Item& i) { i.box.width = mm; }); }
Item Item::height(double mm) const { return changed(*this, [&](Item& i) { i.box.height = mm; }); }
Item Item::size(double points) const { return changed(*this, [&](Item& i) { i.font.points = points; }); }
Item Item::bold(bool on) const { return changed(*this, [&](Item& i) { i.font.bold = on; }); }
Item Item::narrow() const { return changed(*this, [](Item& i) { i.font.face = Face::Narrow; }); }
// Aligns within the box, so an item without a width ends at the right margin.
Item Item::right() const { return changed(*this, [](Item& i) { i.align = Align::Right; }); }
Item Item::centre() const { return changed(*this, [](Item& i) { i.align = Align::Centre; }); }
Item Item::as(Format f) const { return changed(*this, [&](Item& i) { i.format = f; }); }
Item Item::orZero() const { return changed(*this, [](Item& i) { i.orZeroWhenNull = true; }); }
// The unit is read from the detail row even when the value comes from a named record; outside a
// detail row, or for a null value, the item's own format applies.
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
    // An empty record name means the detail row. In headers, footers and the summary there is no
    // current row, so such a field has a null value there.
    return field(QString(), column, left, top);
}

Item field(const QString& record, const QString& column, double left, double top)
{
    // The names are looked up only when the item is drawn; an unknown record or column gives a
    // null value, not an error.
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
    // In a page footer this counts the rows up to the end of that page, in the summary all that
    // were printed.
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
// Rules are drawn on the band's edge and add nothing to its height.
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
Band detail(double height, QList<Item> items) { return makeBand(Band::Kind::Detail, height, std::move(items)); }
Band summary(double height, QList<Item> items) { return makeBand(Band::Kind::Summary, height, std::move(items)); }
// The heights of all page footer bands are added up and kept free on every page.
Band pageFooter(double height, QList<Item> items) { return makeBand(Band::Kind::PageFooter, height, std::move(items)); }

} // namespace ui::report
