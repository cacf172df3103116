#pragma once
// What the windows of both sales screens share.
//
// The size command ("Tamekran" / "Kckekran"): both the main and the fast-sale
// screen fill the desktop, or take 1376 x 768 centred on it.
// followWindowSize() shows the window it sizes, so a hidden screen is sized
// when it is shown.
//
// The screens' fonts and captions: sizedFont() a font at a point size,
// captionLabel() the small bold caption over or beside a value (its colour is
// the look's, ui/Look.h).
//
// The barcode field forces capitals the Turkish way (i -> İ), keeping the
// cursor where it was: give it a CapitalLetters validator.

#include <QFont>
#include <QSize>
#include <QValidator>

class QLabel;
class QWidget;

namespace checkout {

inline constexpr QSize kSalesWindowSize(1376, 768);

void followWindowSize(QWidget& window, bool fullScreen);

QFont sizedFont(QFont f, int points, bool bold = false);
QLabel* captionLabel(const QString& text, QWidget* parent);

class CapitalLetters : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace checkout
