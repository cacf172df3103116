#pragma once
// The barcode of a shelf label, drawn by libzint as bars on any painter (a
// PDF page, a printer, the preview's image): EAN-13 when the text is a valid
// one (13 digits with the right check digit), else Code 128, so that a
// scanner reads back exactly the text printed.
//
//     Barcode code(product.barcode);
//     if (code.isValid())
//         code.draw(painter, rectInDevicePixels);

#include <QRectF>
#include <QString>
#include <memory>

class QPainter;

namespace etiket {

// 13 digits whose last is the EAN check digit of the first twelve.
bool isEan13(const QString& text);

class Barcode {
public:
    enum class Kind { None, Ean13, Code128 };

    explicit Barcode(const QString& text);
    ~Barcode();
    Barcode(Barcode&&) noexcept;
    Barcode& operator=(Barcode&&) noexcept;

    Kind kind() const { return kind_; }
    bool isValid() const { return kind_ != Kind::None; }
    QString text() const { return text_; }
    // Width over height of the symbol with its quiet zones and digits, as
    // libzint lays it out; draw() fits it into any rectangle.
    double aspect() const;

    // The bars, their quiet zones and the digits below them, filling `rect`
    // (device units): the bars stretched to its height, the digits sized by its width.
    void draw(QPainter& painter, const QRectF& rect) const;

private:
    struct Symbol;
    Kind kind_ = Kind::None;
    QString text_;
    std::unique_ptr<Symbol> symbol_;
};

} // namespace etiket
