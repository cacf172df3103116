/*
 * Encodes a barcode's text with libzint and paints the resulting vector drawing through QPainter.
 * The constructor does all the encoding: isEan13 picks the symbology, and kind_ and symbol_ are
 * set together only after both libzint steps have succeeded. aspect() and draw() then just read
 * the finished vector and scale it.
 */
#include "Barcode.h"

#include <QPainter>
#include <QRegularExpression>

#include <zint.h>

namespace etiket {

bool isEan13(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{13}$"));
    if (!digits.match(text).hasMatch())
        return false;
    // The digits are weighted 1, 3, 1, 3 and so on. For 1234567890128 the first twelve sum to 92,
    // and 10 - 2 gives the last digit, 8. The outer % 10 turns 10 into 0 when the sum ends in 0.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (text[i].unicode() - u'0') * (i % 2 ? 3 : 1);
    return (10 - sum % 10) % 10 == text[12].unicode() - u'0';
}

struct Barcode::Symbol {
    zint_symbol* z = nullptr;
    ~Symbol() { ZBarcode_Delete(z); }
};

Barcode::Barcode(const QString& text) : text_(text.trimmed())
{
    if (text_.isEmpty())
        return;
    const Kind kind = isEan13(text_) ? Kind::Ean13 : Kind::Code128;
    auto symbol = std::make_unique<Symbol>();
    symbol->z = ZBarcode_Create();
    if (!symbol->z)
        return;
    zint_symbol* z = symbol->z;
    z->symbology = kind == Kind::Ean13 ? BARCODE_EANX_CHK : BARCODE_CODE128;
    z->output_options |= BARCODE_QUIET_ZONES;
    z->show_hrt = 1;
    z->input_mode = UNICODE_MODE;
    const QByteArray data = text_.toUtf8();
    const int encoded = ZBarcode_Encode(z, reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()));
    // Codes below ZINT_ERROR are warnings, and the symbol is still usable. On a real error kind_
    // stays None, and the local Symbol frees the libzint structure.
    if (encoded >= ZINT_ERROR || ZBarcode_Buffer_Vector(z, 0) >= ZINT_ERROR || !z->vector)
        return;
    kind_ = kind;
    symbol_ = std::move(symbol);
}

// Defined here because unique_ptr needs the complete Symbol to delete it.
Barcode::~Barcode() = default;
Barcode::Barcode(Barcode&&) noexcept = default;
Barcode& Barcode::operator=(Barcode&&) noexcept = default;

double Barcode::aspect() const
{
    if (!symbol_)
        return 1;
    const zint_vector* v = symbol_->z->vector;
    return v->height > 0 ? v->width / v->height : 1;
}

void Barcode::draw(QPainter& painter, const QRectF& rect) const
{
    if (!symbol_ || rect.isEmpty())
        return;
    const zint_vector* v = symbol_->z->vector;
    // Width and height scale separately, so bars may grow taller without changing the proportions
    // between their widths.
    const double sx = rect.width() / v->width;
    const double sy = rect.height() / v->height;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
        painter.drawRect(QRectF(rect.left() + r->x * sx, rect.top() + r->y * sy, r->width * sx, r->height * sy));
    painter.setPen(Qt::black);
    for (const zint_vector_string* s = v->strings; s; s = s->next) {
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        // Sized by the width, so that the digits keep to their bars however tall the rectangle.
        font.setPixelSize(std::max(1, int(s->fsize * sx * 0.9)));
        painter.setFont(font);
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(s->text), s->length);
        const double width = painter.fontMetrics().horizontalAdvance(text);
        const double x = rect.left() + s->x * sx;
        // libzint's halign: 1 is left, 2 is right, and 0 is centred on x.
        const double left = s->halign == 1 ? x : s->halign == 2 ? x - width : x - width / 2;
        const double baseline = rect.top() + s->y * sy;
        painter.drawText(QPointF(left, baseline), text);
    }
    painter.restore();
}

} // namespace etiket
