/*
 * Describes how labels are laid out on a sheet or a label roll, in millimetres, and keeps the
 * user's margins and gaps in an ini file. A preset gives the paper, the grid and the starting
 * margins; the label size is not stored but follows from what these leave over. SheetMemory lays
 * the saved values over the preset and goes back to the preset when the result no longer fits.
 */
#include "Sheets.h"

#include <QDir>
#include <QSettings>

namespace etiket {

// The first name is what lastName() falls back to. The names are also group names in the ini file,
// so renaming one loses its saved margins, and each needs its branch in preset().
QStringList Sheet::names()
{
    return {QStringLiteral("a4-3x8"), QStringLiteral("a4-2x7"), QStringLiteral("rulo-58x40"),
            QStringLiteral("rulo-40x30")};
}

// An unknown name gives a default Sheet, which sheet() and lastName() detect with isValid().
Sheet Sheet::preset(const QString& name)
{
    Sheet s;
    const QSizeF a4(210, 297);
    if (name == u"a4-3x8") {
        // 64 × 33.9 mm labels, as the common 24-label sheets have them.
        s = {name, QStringLiteral("A4 3 × 8 (64 × 34 mm)"), a4, 3, 8, QMarginsF(6.5, 12.9, 6.5, 12.9), 2.5, 0, false};
    } else if (name == u"a4-2x7") {
        // 99.1 × 38.1 mm labels, as the common 14-label sheets have them.
        s = {name, QStringLiteral("A4 2 × 7 (99 × 38 mm)"), a4, 2, 7, QMarginsF(4.65, 15.15, 4.65, 15.15), 2.5, 0, false};
    } else if (name == u"rulo-58x40") {
        s = {name, QStringLiteral("Etiket yazıcısı 58 × 40 mm"), QSizeF(58, 40), 1, 1, QMarginsF(1.5, 1.5, 1.5, 1.5), 0, 0, true};
    } else if (name == u"rulo-40x30") {
        s = {name, QStringLiteral("Etiket yazıcısı 40 × 30 mm"), QSizeF(40, 30), 1, 1, QMarginsF(1, 1, 1, 1), 0, 0, true};
    }
    return s;
}

// Shares out what margins and gaps leave. For a4-3x8 the width is (210 - 13 - 2 * 2.5) / 3 = 64
// and the height (297 - 25.8) / 8 = 33.9.
QSizeF Sheet::labelSize() const
{
    const double w = (paper.width() - margins.left() - margins.right() - gapX * (columns - 1)) / columns;
    const double h = (paper.height() - margins.top() - margins.bottom() - gapY * (rows - 1)) / rows;
    return {w, h};
}

// Counts from 0, left to right and then down, within one page. On a4-3x8, n = 4 is row 1, column
// 1, so its corner is at 6.5 + 66.5 = 73 and 12.9 + 33.9 = 46.8. n is not checked against the
// number of labels.
QRectF Sheet::labelRect(int n) const
{
    const QSizeF size = labelSize();
    const int row = n / columns;
    const int column = n % columns;
    return {margins.left() + column * (size.width() + gapX), margins.top() + row * (size.height() + gapY),
            size.width(), size.height()};
}

bool Sheet::fits(QString* why) const
{
    const QSizeF size = labelSize();
    const bool negative = margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0
                          || gapX < 0 || gapY < 0;
    // The smallest label that still carries a name, a price and a barcode.
    const bool ok = !negative && size.width() >= 30 && size.height() >= 20;
    // `why` may be null and is left untouched when the sheet fits.
    if (!ok && why)
        *why = negative ? QStringLiteral("Kenar boşlukları ve aralıklar eksi olamaz.")
                        : QStringLiteral("Bu kenar boşlukları ve aralıklarla etiket %1 × %2 mm kalıyor: "
                                         "en az 30 × 20 mm olmalı.")
                              .arg(size.width(), 0, 'f', 1)
                              .arg(size.height(), 0, 'f', 1);
    return ok;
}

SheetMemory::SheetMemory(const QString& home) : file_(QDir(home).filePath(QStringLiteral("etiket.ini"))) {}

Sheet SheetMemory::sheet(const QString& name) const
{
    Sheet s = Sheet::preset(name);
    // Rolls keep their preset values; remember() skips them too.
    if (!s.isValid() || s.roll)
        return s;
    QSettings ini(file_, QSettings::IniFormat);
    ini.beginGroup(name);
    // A missing or unreadable key falls back to the preset's value on its own, without dropping
    // the others.
    auto value = [&](const char* key, double fallback) {
        bool ok = false;
        const double v = ini.value(QLatin1String(key)).toDouble(&ok);
        return ok ? v : fallback;
    };
    s.margins = QMarginsF(value("left", s.margins.left()), value("top", s.margins.top()),
                          value("right", s.margins.right()), value("bottom", s.margins.bottom()));
    s.gapX = value("gapX", s.gapX);
    s.gapY = value("gapY", s.gapY);
    // The values are judged together, so one bad margin discards the whole saved set.
    if (!s.fits())
        return Sheet::preset(name);
    return s;
}

// Stores the values as given; the fits() test comes when sheet() reads them back.
void SheetMemory::remember(const Sheet& s)
{
    if (s.roll)
        return;
    QSettings ini(file_, QSettings::IniFormat);
    ini.beginGroup(s.name);
    ini.setValue(QStringLiteral("left"), s.margins.left());
    ini.setValue(QStringLiteral("top"), s.margins.top());
    ini.setValue(QStringLiteral("right"), s.margins.right());
    ini.setValue(QStringLiteral("bottom"), s.margins.bottom());
    ini.setValue(QStringLiteral("gapX"), s.gapX);
    ini.setValue(QStringLiteral("gapY"), s.gapY);
}

QString SheetMemory::lastName() const
{
    // The key lies in the group "last", so no layout may take that name. With nothing saved the
    // name is empty and the first layout is used.
    const QString name = QSettings(file_, QSettings::IniFormat).value(QStringLiteral("last/layout")).toString();
    return Sheet::preset(name).isValid() ? name : Sheet::names().first();
}

void SheetMemory::setLastName(const QString& name)
{
    QSettings(file_, QSettings::IniFormat).setValue(QStringLiteral("last/layout"), name);
}

} // namespace etiket
