#pragma once
// The one look of every window, set once at start-up: DejaVu Sans, the
// focused entry field yellow, grids with alternating rows and whole-row
// selection, drop-down lists with every item on white and the current one
// highlighted as in the grids, a checked button (the one of a choice that is
// in force) white on dark blue, the sales screens on sky blue (red while an
// alarm is up), and the receipt total large and bold.
//
// Style sheet hooks, as dynamic properties:
//   salesScreen=true   sky-blue background (see markSalesScreen)
//   alarm=true         red instead, while set (see setAlarm)
//   role="caption"     on a QLabel: the dark blue of a caption (black on the red alarm)
//   role="total"       on a QLabel: large bold figures
//   role="warning"     on a QLabel: a band that must not be overlooked (black on orange)
//   role="pending"     on a QLabel: a setting waiting for the next line (white on green)
//   role="change"      on a QLabel: the change to hand back, large, white on green
//   role="danger"      on a QPushButton: a command that deletes everything (see markDangerous)

class QAbstractButton;
class QApplication;
class QColor;
class QIcon;
class QString;
class QTableView;
class QWidget;

namespace ui {

void applyLook(QApplication& app);

// Alternating rows, one whole row selected at a time, no editing in place,
// compact rows, no row-number column; a header click sorts (ui/screens/GridOrder.h).
void setupGrid(QTableView* view);

// Gives the widget the sales-screen background.
void markSalesScreen(QWidget* widget);
// Turns the red alarm background on or off (the style sheet is re-applied
// at once to the widget and its captions, as a property change alone does
// not repaint them).
void setAlarm(QWidget* widget, bool on);

// The picture beside a command: a rounded tile in the colour with a white sign
// (one or two characters) on it, drawn at size pixels.
QIcon tileIcon(const QString& glyph, const QColor& colour, int size = 96);

// A command that deletes everything: white on dark red with a warning sign,
// never the button Enter presses. Its window sets it apart from the everyday
// commands.
void markDangerous(QAbstractButton* button);

} // namespace ui
