/*
 * Turns column descriptions into the items of a header and of a detail row, and captioned values
 * into a footer band. titles and values take left, right and alignment from the same Column, which
 * keeps a title over its figures. Lists that give widths instead of positions pass through
 * sideBySide first.
 */
#include "cash/reports/Parts.h"

namespace cash::reports {

using namespace ui::report;

namespace {

Item aligned(const Item& item, Align align)
{
    switch (align) {
    case Align::Right:
        return item.right();
    case Align::Centre:
        return item.centre();
    case Align::Left:
        break;
    }
    return item;
}

} // namespace

QList<Item> titles(const QList<Column>& columns, double top, double points)
{
    QList<Item> items;
    for (const Column& c : columns)
        items << aligned(text(c.title, c.left, top).to(c.right).size(points).bold(), c.align);
    return items;
}

QList<Item> values(const QList<Column>& columns, double top, double points)
{
    // A line of the font is a little under half its size in mm (DejaVu's line spacing).
    const double line = points * 0.42;
    QList<Item> items;
    for (const Column& c : columns) {
        Item value = field(c.field, c.left, top).to(c.right).size(points).bold(c.bold).as(c.format);
        if (c.lines > 1)
            value = value.height(line * c.lines);
        if (!c.unitField.isEmpty())
            value = value.weighedBy(c.unitField);
        items << aligned(value, c.align);
    }
    return items;
}

Band footer(const QList<Captioned>& parts)
{
    constexpr double top = 2.2, points = 9;
    QList<Item> items;
    for (const Captioned& p : parts) {
        Item value = p.value.size(points).bold(p.bold);
        // Callers can pass a top of 0, since it is replaced here, as are size and weight; the
        // value's left, right, alignment and format stay as given.
        value.box.top = top;
        items << text(p.caption, p.left, top).size(points).bold(p.bold) << value;
    }
    return pageFooter(8, items);
}

QList<Column> sideBySide(QList<Column> columns, const QList<double>& widths, double left, double gap)
{
    // Stops at the end of the shorter list. Widths 18 and 21.25 with a gap of 0.8 give boxes from
    // 0 to 17.2 and from 18 to 38.45: `left` advances by the full width, and only the right edge
    // gives up the gap.
    for (qsizetype i = 0; i < columns.size() && i < widths.size(); ++i) {
        columns[i].left = left;
        left += widths.at(i);
        columns[i].right = left - gap;
    }
    return columns;
}

} // namespace cash::reports
