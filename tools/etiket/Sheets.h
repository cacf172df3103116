#pragma once
// Where the labels stand on the paper: an A4 sheet of 3 × 8 or 2 × 7 labels
// (margins and the gaps between labels set to match the shop's sheets) or
// one label a page on a label printer's roll (58 × 40 or 40 × 30 mm).
// Lengths in mm.
//
//     Sheet s = Sheet::preset(QStringLiteral("a4-3x8"));
//     s.margins.setTop(13);
//     s.labelRect(4); // the fifth label of a page: second row, middle column

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace etiket {

struct Sheet {
    QString name;     // "a4-3x8", "a4-2x7", "rulo-58x40", "rulo-40x30"
    QString caption;  // as the window shows it
    QSizeF paper;     // the page
    int columns = 1;
    int rows = 1;
    QMarginsF margins;
    double gapX = 0;  // between columns
    double gapY = 0;  // between rows
    bool roll = false; // a label printer's roll: one label a page

    // Every layout's name, in the order the window offers them; the first is the default.
    static QStringList names();
    // The layout of that name with its usual margins and gaps (an unknown
    // name gives an empty name: check isValid()).
    static Sheet preset(const QString& name);

    bool isValid() const { return !name.isEmpty(); }
    int perPage() const { return columns * rows; }
    // One label's size: what the margins and gaps leave, shared out.
    QSizeF labelSize() const;
    // The n-th label of a page (from 0, row by row).
    QRectF labelRect(int n) const;
    // False with a Turkish reason when the margins and gaps leave no room for a label.
    bool fits(QString* why = nullptr) const;
};

// The margins and gaps of each A4 layout as the shop set them, kept in
// <home>/etiket.ini, and the layout chosen last.
class SheetMemory {
public:
    explicit SheetMemory(const QString& home);
    Sheet sheet(const QString& name) const; // the preset with the remembered margins and gaps
    void remember(const Sheet& sheet);
    QString lastName() const;
    void setLastName(const QString& name);

private:
    QString file_;
};

} // namespace etiket
