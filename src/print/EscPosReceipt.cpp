/*
 * Turns a closed sale's receipt into one byte string for an ESC/POS printer. escPosReceipt feeds
 * the texts in printing order to a local Stream, which encodes them to one byte a character before
 * they are padded or wrapped, so byte counts serve as column counts. Bold, centring and double
 * height are printer modes that last until switched off, so each switch on here is paired with one
 * off. Feed, cut and the optional drawer pulse close the stream.
 */
#include "print/EscPosReceipt.h"
#include "print/ReceiptText.h"

#include "core/Numbers.h"

namespace printing {

namespace {

constexpr char ESC = 0x1B;
constexpr char GS = 0x1D;
constexpr char LF = 0x0A;

// The number columns (quantity, price, amount) at each width; the name takes
// the rest, a blank between any two.
struct NumberColumns {
    int quantity, price, amount;
};

// Widths other than 42 get the narrow set. With the three blanks between columns the numbers take
// 6 + 8 + 9 + 3 = 26 of 42, leaving 16 for the name, or 5 + 7 + 8 + 3 = 23 of 32, leaving 9.
NumberColumns numberColumns(int width)
{
    return width == 42 ? NumberColumns{6, 8, 9} : NumberColumns{5, 7, 8};
}

// The width of the labels of "Tarih Saat", "Kasiyer", ... "Satış Şekli", "Kime".
constexpr int kLabelWidth = 12;

// Pads but does not cut: a text wider than the column comes back whole and pushes what follows to
// the right.
QByteArray padRight(QByteArray b, int width)
{
    if (b.size() < width)
        b.append(width - b.size(), ' ');
    return b;
}

QByteArray padLeft(const QByteArray& b, int width)
{
    return b.size() < width ? QByteArray(width - b.size(), ' ') + b : b;
}

// Greedy word wrap at width (one byte a character); a word wider than a
// line is split. Empty text: no line.
QList<QByteArray> wrap(const QByteArray& text, int width)
{
    QList<QByteArray> lines;
    QByteArray current;
    for (QByteArray word : text.simplified().split(' ')) {
        if (word.isEmpty())
            continue;
        // The 1 is the blank before the word. At width 20 a line of 14 takes a word of 5 (14 + 1 +
        // 5 = 20) but not one of 6.
        if (!current.isEmpty() && current.size() + 1 + word.size() <= width) {
            current += ' ' + word;
            continue;
        }
        if (!current.isEmpty())
            lines.append(current);
        // A word of 70 at width 32 gives two full lines; the 6 characters left start the next
        // line, and later words may join them.
        while (word.size() > width) {
            lines.append(word.left(width));
            word.remove(0, width);
        }
        current = word;
    }
    if (!current.isEmpty())
        lines.append(current);
    return lines;
}

class Stream {
public:
    // ESC @ resets the printer, so it goes before ESC t, whose code page choice it would otherwise
    // undo. Columns other than 42 count as 32.
    explicit Stream(const EscPosSettings& s)
        : page_(s.codePage)
        , width_(s.columns == 42 ? 42 : 32)
    {
        command({ESC, '@'});
        command({ESC, 't', char(s.codePageSlot)});
    }

    int width() const { return width_; }
    QByteArray text(const QString& t) const { return encode(t, page_); }

    // The length is passed along because commands contain zero bytes, such as bold off (ESC E 0),
    // where a plain C string would end.
    void command(std::initializer_list<char> bytes) { out_.append(bytes.begin(), qsizetype(bytes.size())); }
    void bold(bool on) { command({ESC, 'E', char(on ? 1 : 0)}); }
    void centred(bool on) { command({ESC, 'a', char(on ? 1 : 0)}); }
    void doubleHeight(bool on) { command({GS, '!', char(on ? 0x01 : 0x00)}); }

    // One printed line; trailing blanks are left off (they would move a centred line).
    void line(QByteArray b)
    {
        while (b.endsWith(' '))
            b.chop(1);
        out_ += b;
        out_ += LF;
    }
    void rule() { line(QByteArray(width_, '-')); }

    // A label in its column, the value wrapped in the rest, further lines indented.
    void field(const QString& label, const QString& value)
    {
        // The value gets 20 characters a line on 32 columns and 30 on 42. An empty value wraps to
        // no line, and value(0) then gives an empty text, so the label still prints alone.
        const QList<QByteArray> v = wrap(text(value), width_ - kLabelWidth);
        line(padRight(text(label), kLabelWidth) + v.value(0));
        for (qsizetype i = 1; i < v.size(); ++i)
            line(QByteArray(kLabelWidth, ' ') + v.at(i));
    }

    // A label and a value right-aligned on one line, or on the next when they do not fit.
    void total(const QString& label, const QString& value)
    {
        const QByteArray l = text(label);
        const QByteArray v = text(value);
        // On 32 columns a label of 12 and "123.45 TL" need 12 + 1 + 9 = 22, so the value is padded
        // to 20 and ends at the right edge.
        if (l.size() + 1 + v.size() <= width_) {
            line(l + padLeft(v, width_ - l.size()));
        } else {
            line(l);
            line(padLeft(v, width_));
        }
    }

    void wrapped(const QString& t)
    {
        for (const QByteArray& l : wrap(text(t), width_))
            line(l);
    }

    QByteArray bytes() const { return out_; }

private:
    CodePage page_;
    int width_;
    QByteArray out_;
};

void receiptLine(Stream& s, const ReceiptLine& l)
{
    const core::Numbers& num = core::Numbers::instance();
    const NumberColumns c = numberColumns(s.width());
    const QByteArray numbers = padLeft(s.text(receiptQuantity(l)), c.quantity) + ' '
        + padLeft(s.text(num.money(l.price)), c.price) + ' ' + padLeft(s.text(num.money(l.amount)), c.amount);
    const QByteArray name = s.text(l.name).simplified();
    // Measured from the numbers as they came out: one too wide for its column takes room from the
    // name and is not cut. Without overflow this is 42 - 25 - 1 = 16 or 32 - 22 - 1 = 9.
    const int nameRoom = s.width() - int(numbers.size()) - 1;
    if (name.size() <= nameRoom) {
        s.line(padRight(name, nameRoom) + ' ' + numbers);
        return;
    }
    for (const QByteArray& part : wrap(name, s.width()))
        s.line(part);
    s.line(padLeft(numbers, s.width()));
}

} // namespace

QByteArray escPosReceipt(const ReceiptToPrint& r, const QString& shopName, const EscPosSettings& settings,
                         bool drawerKick, const QDateTime& printedAt)
{
    const core::Numbers& num = core::Numbers::instance();
    const QLocale& locale = num.locale();
    Stream s(settings);

    // The printer takes a new alignment only at the start of a line, so it is switched between
    // whole lines.
    s.centred(true);
    if (!r.shop.isEmpty()) {
        s.bold(true);
        s.wrapped(r.shop.name);
        s.bold(false);
        for (const QString& line : r.shop.detailLines(false))
            s.wrapped(line);
    }
    s.bold(true);
    s.wrapped(shopName);
    s.bold(false);
    s.centred(false);
    s.field(QStringLiteral("Tarih Saat"), locale.toString(printedAt.date(), QLocale::ShortFormat) + u' '
                                              + locale.toString(printedAt.time(), QLocale::ShortFormat));
    s.field(QStringLiteral("Kasiyer"), r.cashier);
    s.field(QStringLiteral("Fis no:"), QString::number(r.number));

    const NumberColumns c = numberColumns(s.width());
    const int nameColumn = s.width() - (c.quantity + c.price + c.amount + 3);
    s.bold(true);
    s.line(padRight(s.text(QStringLiteral("Ürün Adı")), nameColumn) + ' '
           + padLeft(s.text(QStringLiteral("Adedi")), c.quantity) + ' '
           + padLeft(s.text(QStringLiteral("Fiyatı")), c.price) + ' '
           + padLeft(s.text(QStringLiteral("Tutarı")), c.amount));
    s.bold(false);
    s.rule();

    for (const ReceiptLine& l : r.lines)
        receiptLine(s, l);

    s.rule();
    s.bold(true);
    // Only the height doubles; the characters keep their width, so total() can still count on the
    // full number of columns.
    s.doubleHeight(true);
    s.total(QStringLiteral("Toplam Tutar"), num.money(r.amount) + QStringLiteral(" TL"));
    s.doubleHeight(false);
    s.bold(false);
    s.total(QStringLiteral("Toplam Kdv"), r.vat ? num.money(*r.vat) + QStringLiteral(" TL") : QStringLiteral("TL"));
    // Both parts must be set; with just one of them neither line prints.
    if (r.cashPart && r.cardPart) {
        s.total(kReceiptCashPart, num.money(*r.cashPart) + QStringLiteral(" TL"));
        s.total(kReceiptCardPart, num.money(*r.cardPart) + QStringLiteral(" TL"));
    }
    s.field(QStringLiteral("Satış Şekli"), r.manner);
    s.field(QStringLiteral("Kime"), r.to);
    s.line({});
    s.centred(true);
    s.wrapped(QStringLiteral("Teşekkür eder yine bekleriz"));
    s.wrapped(QStringLiteral("Mal değeri yoktur"));
    s.centred(false);
    s.wrapped(QStringLiteral("İade için fiş gereklidir"));

    s.command({ESC, 'd', 4}); // past the cutter
    s.command({GS, 'V', 1});  // partial cut
    // The pulse times count in units of 2 ms, so 25 is 50 ms and 250 is 500 ms.
    if (drawerKick)
        s.command({ESC, 'p', 0, 25, char(250)}); // pin 2: 50 ms on, 500 ms off
    return s.bytes();
}

} // namespace printing
