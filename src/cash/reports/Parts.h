#pragma once
// What the layouts of this folder share, for them only: the line widths, the
// columns of a list, each a title over its values in one box (the title
// aligned as the values are: centred over centred values, at the right over
// amounts, so that a reader's eye runs straight down a column), and a page
// footer of captions with what they name.

#include "ui/screens/BandReport.h"

#include <QList>
#include <QString>

namespace cash::reports {

constexpr double kFrame = 1.5; // dots: frames, and the rules of titles
constexpr double kRule = 1;    // dots: the rule under a column header

struct Column {
    QString title;
    QString field;
    double left = 0;  // mm within the band
    double right = 0;
    ui::report::Align align = ui::report::Align::Left;
    ui::report::Format format = ui::report::Format::Text;
    bool bold = false;  // the values
    int lines = 1;      // lines a value may wrap over
    QString unitField = {}; // a quantity in kilograms where this field reads "KİLO" (Item::weighedBy)
};

// The titles, `points` bold, `top` mm below the band's top.
QList<ui::report::Item> titles(const QList<Column>& columns, double top, double points);
// The values of a detail row, `points` in size.
QList<ui::report::Item> values(const QList<Column>& columns, double top, double points);

// A caption and, after it, what it names: a print moment, a count, the page
// number, a field (its box from its own left; the top is the footer's).
struct Captioned {
    QString caption;
    double left = 0;
    ui::report::Item value;
    bool bold = false;
};
// A page footer of one line, 8 mm high, in 9 points.
ui::report::Band footer(const QList<Captioned>& parts);

// Boxes side by side from `left`, of the given widths, each keeping `gap` mm
// free at its right end so that neighbouring amounts never touch.
QList<Column> sideBySide(QList<Column> columns, const QList<double>& widths, double left = 0, double gap = 0.8);

} // namespace cash::reports
