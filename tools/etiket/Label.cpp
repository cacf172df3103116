/*
 * Turns a product into the finished texts of a shelf label and paints them into a rectangle.
 * Label::of does all formatting, and an empty text means that part is absent; drawLabel only
 * places what it is given. The layout divides the inner height into bands by fractions, while k
 * scales the margins, pen widths and upper limits of text sizes. The text helpers shrink a font to
 * fit its box before they cut anything.
 */
#include "Label.h"

#include "Catalog.h"

#include "core/Numbers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace etiket {

Label Label::of(const Product& product, const QString& shop, const core::Numbers& numbers)
{
    Label l;
    l.shop = shop;
    l.name = product.name;
    l.price = numbers.money(product.price);
    l.priceUnit = product.weighed ? QStringLiteral("TL/kg") : QStringLiteral("TL");
    // No unit price leaves the text empty, and drawLabel then moves the date up into its line.
    if (const auto unit = etiket::unitPrice(product.price, product.package, product.weighed))
        l.unitPrice = QStringLiteral("Birim Fiyatı: %1 %2").arg(numbers.money(unit->value), unit->unit);
    if (product.priceSince.isValid())
        l.date = QStringLiteral("Fiyat Tarihi: ") + product.priceSince.date().toString(QStringLiteral("dd.MM.yyyy"));
    l.domestic = product.domestic;
    // Either scaleCode or barcode is filled, never both: a weighed product shows its code as text
    // and gets no bars. drawCode splits the text at this colon, so the caption must keep it.
    if (product.weighed)
        l.scaleCode = QStringLiteral("Terazi Kodu: ") + product.barcode;
    else
        l.barcode = product.barcode;
    return l;
}

namespace {

QFont face(double pixels, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // setPixelSize takes whole pixels and refuses 0 or less, hence the cut to int and the floor of
    // 1.
    f.setPixelSize(std::max(1, int(pixels)));
    f.setBold(bold);
    // Without hinting the glyph widths grow evenly with the size, which the proportional sizing in
    // fitted relies on.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The largest font up to `pixels` at which the text fits the width on one line.
QFont fitted(const QString& text, double width, double pixels, bool bold)
{
    QFont f = face(pixels, bold);
    const double w = QFontMetricsF(f).horizontalAdvance(text);
    // Text width is proportional to font size, so one step is enough: 200 wide at 40 pixels in a
    // box of 150 gives 30 pixels.
    if (w > width && w > 0)
        f = face(pixels * width / w, bold);
    return f;
}

// One line in the box, cut with "…" when even the smallest size is too wide.
void line(QPainter& p, const QRectF& box, const QString& text, double pixels, bool bold, Qt::Alignment align)
{
    if (text.isEmpty())
        return;
    QFont f = fitted(text, box.width(), pixels, bold);
    // Shrinking stops at 60% of the size asked for, to stay readable: with 20 asked and 8 needed,
    // the text is set at 12 and cut with an ellipsis.
    if (f.pixelSize() < pixels * 0.6)
        f = face(pixels * 0.6, bold);
    p.setFont(f);
    const QString shown = QFontMetricsF(f).elidedText(text, Qt::ElideRight, box.width());
    p.drawText(box, int(align | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
}

// The product's name on up to two lines, as large as they fit.
void nameLines(QPainter& p, const QRectF& box, const QString& text, double pixels)
{
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::WordWrap);
    // Tries sizes 8% apart, from the full size down to about 56% of it, eight at most. The second
    // half of the condition below recognises the last step and draws there whatever the fit, so a
    // long name is never left out.
    for (double size = pixels; size >= pixels * 0.55; size *= 0.92) {
        const QFont f = face(size, true);
        const QFontMetricsF m(f);
        // The box is given almost endless height, so the result tells how much the wrapped text
        // needs. Its width can still exceed the box when a single word is too long for a line.
        const QRectF need = m.boundingRect(QRectF(0, 0, box.width(), 1e6), Qt::TextWordWrap, text);
        if ((need.height() <= box.height() && need.width() <= box.width()) || size * 0.92 < pixels * 0.55) {
            p.setFont(f);
            // Cut to about two lines' worth of width, less one character, because wrapping at
            // words wastes some of the first line.
            const QString shown = need.height() <= box.height() ? text
                                  : m.elidedText(text, Qt::ElideRight, box.width() * 2 - m.averageCharWidth());
            p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, shown);
            return;
        }
    }
}

} // namespace

// The caller's pen, font and render hints come back at the end through save and restore, so many
// labels can be drawn with one painter.
void drawLabel(QPainter& p, const QRectF& rect, double k, const Label& label, const Barcode& barcode)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const double pad = std::max(1.0 * k, rect.height() / 30);
    const QRectF in = rect.adjusted(pad, pad, -pad, -pad);
    const double w = in.width();
    const double h = in.height();
    // From this width on the code stands beside the price; a narrower label stacks price, facts
    // and code.
    const bool wide = rect.width() >= 55 * k;
    p.setPen(Qt::black);

    // A strip over the full inner width between two fractions of its height: with h = 300,
    // band(0.13, 0.36) starts 39 below the top and is 69 high.
    auto band = [&](double from, double to) { return QRectF(in.left(), in.top() + from * h, w, (to - from) * h); };

    // The shop's name, and the domestic mark at the right.
    const QRectF top = band(0, 0.12);
    QRectF shopBox = top;
    if (label.domestic) {
        const QFont f = face(top.height() * 0.8, true);
        const QString mark = QStringLiteral("Yerli Üretim");
        const double mw = QFontMetricsF(f).horizontalAdvance(mark) + 1.2 * k;
        const QRectF markBox(top.right() - mw, top.top(), mw, top.height());
        p.setPen(QPen(Qt::black, 0.2 * k));
        p.drawRoundedRect(markBox, 0.6 * k, 0.6 * k);
        p.setFont(f);
        p.drawText(markBox, Qt::AlignCenter, mark);
        // The shop's name must end before the mark, or a long one would run beneath it.
        shopBox.setRight(markBox.left() - 1 * k);
    }
    line(p, shopBox, label.shop, top.height() * 0.78, false, Qt::AlignLeft);
    p.setPen(QPen(Qt::black, 0.25 * k));
    p.drawLine(QPointF(in.left(), top.bottom() + 0.2 * k), QPointF(in.right(), top.bottom() + 0.2 * k));

    const QRectF name = band(0.13, wide ? 0.36 : 0.33);
    nameLines(p, name, label.name, std::min(name.height() * 0.45, 4.2 * k));

    auto drawPrice = [&](const QRectF& box) {
        // The figures large and bold, the unit beside them smaller, "KDV dahil" below.
        const QRectF figures(box.left(), box.top(), box.width(), box.height() * 0.8);
        const QFont unitFont = face(figures.height() * 0.32, true);
        // The unit's width, with its gap, is set aside first, and the figures are fitted into what
        // remains, so a long price can't push the unit out of the box.
        const double unitWidth = QFontMetricsF(unitFont).horizontalAdvance(label.priceUnit) + 0.8 * k;
        const QFont big = fitted(label.price, figures.width() - unitWidth, figures.height() * 0.95, true);
        const double bigWidth = QFontMetricsF(big).horizontalAdvance(label.price);
        // Centres the figures by the height of capitals: with a top of 0, a height of 100 and
        // capitals 70 high, the baseline is at 85. The unit shares this baseline.
        const double baseline = figures.top() + figures.height() * 0.5 + QFontMetricsF(big).capHeight() / 2;
        const double left = figures.right() - unitWidth - bigWidth;
        p.setFont(big);
        p.drawText(QPointF(left, baseline), label.price);
        p.setFont(unitFont);
        p.drawText(QPointF(figures.right() - unitWidth + 0.8 * k, baseline), label.priceUnit);
        line(p, QRectF(box.left(), figures.bottom(), box.width(), box.height() - figures.height()),
             QStringLiteral("KDV dahil"), (box.height() - figures.height()) * 0.9, false, Qt::AlignRight);
    };
    auto drawCode = [&](const QRectF& box) {
        if (!label.scaleCode.isEmpty()) {
            // "Terazi Kodu" above the code, the code large: the cashier types it into the scale.
            const int colon = label.scaleCode.indexOf(u':');
            const QRectF caption(box.left(), box.top(), box.width(), box.height() * 0.35);
            const QRectF code(box.left(), caption.bottom(), box.width(), box.height() * 0.55);
            line(p, caption, label.scaleCode.left(colon), std::min(caption.height() * 0.7, 3.0 * k), false,
                 Qt::AlignLeft);
            line(p, code, label.scaleCode.mid(colon + 1).trimmed(), std::min(code.height() * 0.8, 4.5 * k), true,
                 Qt::AlignLeft);
            return;
        }
        if (!barcode.isValid())
            return;
        // At its own proportions where they fit, else as wide as the box with taller bars.
        QRectF code = box;
        // The bars may be drawn wider than their natural shape, up to 1.6 times on a wide label
        // and 3 times on a narrow one. In a box of 200 by 50 with an aspect of 2 that gives 160 or
        // the full 200. Only the width is changed, so the symbol stays at the left edge.
        const double width = std::min(box.width(), box.height() * barcode.aspect() * (wide ? 1.6 : 3));
        code.setWidth(width);
        barcode.draw(p, code);
    };

    // The unit price and the date, a line each, the full width.
    auto drawFacts = [&](double from, double to) {
        const QRectF facts = band(from, to);
        const QRectF first(facts.left(), facts.top(), w, facts.height() / 2);
        const QRectF second(facts.left(), first.bottom(), w, facts.height() / 2);
        const double text = std::min(first.height() * 0.82, 3.4 * k);
        line(p, first, label.unitPrice, text, true, Qt::AlignLeft);
        line(p, label.unitPrice.isEmpty() ? first : second, label.date, text * 0.92, false, Qt::AlignLeft);
    };

    if (wide) {
        const QRectF middle = band(0.35, 0.74);
        // A scale code needs less room than bars: the price per kilogram takes it.
        const double split = label.scaleCode.isEmpty() ? 0.5 : 0.36;
        const QRectF codeBox(middle.left(), middle.top(), w * split, middle.height());
        const QRectF priceBox(middle.left() + w * (split + 0.02), middle.top(), w * (0.98 - split), middle.height());
        drawCode(codeBox);
        drawPrice(priceBox);
        drawFacts(0.75, 1);
    } else {
        drawPrice(band(0.33, 0.56));
        drawFacts(0.56, 0.74);
        drawCode(band(0.75, 1));
    }
    p.restore();
}

} // namespace etiket
