/*
 * Stores labels as runs, each with a count and the index of its first label, and draws them page
 * by page in millimetres scaled to the device's pixels. An index is turned back into its run by a
 * binary search, so a run of 500 labels costs one entry. Preview, printer and PDF share
 * drawPageOn() and so get the same arrangement.
 */
#include "LabelSheet.h"

#include <QFile>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace etiket {

LabelSheet::LabelSheet(const Sheet& sheet) : sheet_(sheet) {}

void LabelSheet::add(const Label& label, int count)
{
    // Dropping empty runs keeps the first indexes strictly rising, which the search in entryOf()
    // relies on.
    if (count <= 0)
        return;
    // Consecutive labels of one barcode share its bars.
    std::shared_ptr<const Barcode> barcode;
    if (!entries_.empty() && entries_.back().label.barcode == label.barcode)
        barcode = entries_.back().barcode;
    else
        barcode = std::make_shared<const Barcode>(label.barcode);
    // Adding 3 of one label and then 2 of another gives first indexes 0 and 3, and count_ ends at
    // 5.
    entries_.push_back({label, barcode, count, count_});
    count_ += count;
}

int LabelSheet::pageCount() const
{
    const int per = std::max(1, sheet_.perPage());
    // Rounds up: 25 labels at 24 to a page give (25 + 23) / 24 = 2. An empty list still has one
    // blank page.
    return std::max(1, (count_ + per - 1) / per);
}

QPageLayout LabelSheet::pageLayout() const
{
    // A page size stands upright; a label wider than tall is its landscape.
    const QSizeF paper = sheet_.paper;
    const QPageSize size(QSizeF(std::min(paper.width(), paper.height()), std::max(paper.width(), paper.height())),
                         QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    const QPageLayout::Orientation orientation =
        paper.width() > paper.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

const LabelSheet::Entry& LabelSheet::entryOf(int index) const
{
    // Finds the first run starting after index and steps back one. With runs starting at 0, 3 and
    // 5, index 3 stops at 5 and returns the run at 3. The index must lie between 0 and count_ - 1.
    auto it = std::upper_bound(entries_.begin(), entries_.end(), index,
                               [](int i, const Entry& e) { return i < e.first; });
    return *(it - 1);
}

void LabelSheet::drawPageOn(QPainter& painter, int page, double k) const
{
    const int per = std::max(1, sheet_.perPage());
    const int from = (page - 1) * per;
    const int to = std::min(count_, from + per);
    for (int i = from; i < to; ++i) {
        const Entry& e = entryOf(i);
        const QRectF mm = sheet_.labelRect(i - from);
        const QRectF px(mm.left() * k, mm.top() * k, mm.width() * k, mm.height() * k);
        drawLabel(painter, px, k, e.label, *e.barcode);
    }
}

void LabelSheet::drawPage(int page, QPaintDevice& device) const
{
    QPainter painter(&device);
    if (!painter.isActive())
        return;
    drawPageOn(painter, page, device.logicalDpiX() / 25.4);
}

bool LabelSheet::render(QPagedPaintDevice& device) const
{
    if (!device.setPageLayout(pageLayout()))
        return false;
    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    // The page's full rectangle: its top-left corner is the sheet's.
    const double k = device.logicalDpiX() / 25.4;
    const QRect full = device.pageLayout().fullRectPixels(device.logicalDpiX());
    const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
    // The painter's origin is the corner of the printable area. If the device kept margins of 50
    // pixels, this shifts by -50 both ways, back to the paper's corner.
    painter.translate(full.topLeft() - paint.topLeft());
    for (int page = 1, pages = pageCount(); page <= pages; ++page) {
        if (page > 1 && !device.newPage())
            return false;
        drawPageOn(painter, page, k);
    }
    return painter.end();
}

bool LabelSheet::writePdf(const QString& path, const QString& title) const
{
    QPdfWriter pdf(path);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Rozezo"));
    pdf.setResolution(600);
    const bool ok = render(pdf);
    return ok && QFile(path).size() > 0;
}

} // namespace etiket
