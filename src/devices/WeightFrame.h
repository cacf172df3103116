#pragma once
// What a scale on the serial port says, read: the bytes one poll found waiting
// (a frame: empty, part of a reading, or several readings) turned into the
// weight display's next text and the amount preview. Pure rules, no port.
//
// The frame is searched for the first '+', the first '-' and the first '.'.
// A '-' anywhere puts "-" on the display at once. The window, up to 8 bytes:
//   after the '+' when there is one (the minus is not applied);
//   else from two bytes before the '.' (the minus applies);
//   else after the '-' (the minus applies);
//   else there is none.
// Bytes 0 to 32 are trimmed from both ends of the window; fewer than 5 left
// and the display keeps what it showed (or the "-"). Otherwise the display is
// the weight text, with "-" in front where the minus applies and the frame
// has one.

#include <QByteArrayView>
#include <QLocale>
#include <QString>
#include <optional>

namespace serial {

struct WeightFrame {
    enum class Window {
        None,        // no '+', '.' or '-': nothing to read
        AfterPlus,   // the 8 bytes after the first '+'
        AroundPoint, // 8 bytes from two before the first '.'
        AfterMinus,  // the 8 bytes after the first '-'
    };
    Window window = Window::None;
    bool minus = false;  // the frame holds a '-'
    QString weightText;  // the trimmed window, as Latin-1 ("" without a window)
    bool accepted = false; // the weight text has 5 characters or more

    // The weight display after this frame, given what it showed before.
    QString display(const QString& before) const;
    // The weight in kilograms for the preview (the minus never enters it);
    // nothing when the frame changes no reading. decimals is the scale decimal
    // setting ("Terazi nokta yeri"), used only for a window after the '-'.
    std::optional<double> kilograms(const QString& decimals) const;
};

WeightFrame readWeightFrame(QByteArrayView frame);

// The preview's text: kilograms times the unit price, in the general number
// format of the locale (no fixed decimals, the locale's decimal mark, no
// thousands separator: 12,5 and 1234,5).
QString previewText(double kilograms, double unitPrice, QLocale locale = QLocale());

} // namespace serial
