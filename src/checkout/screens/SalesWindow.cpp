/*
 * Shows and sizes the sales windows, sets up their fonts and captions, and turns typed text into
 * capitals.
 */
#include "checkout/screens/SalesWindow.h"

#include "core/Text.h"

#include <QLabel>
#include <QScreen>
#include <QWidget>

namespace checkout {

void followWindowSize(QWidget& window, bool fullScreen)
{
    if (fullScreen) {
        window.showFullScreen();
        return;
    }
    window.showNormal();
    window.resize(kSalesWindowSize);
    if (QScreen* s = window.screen()) {
        // The size with the title bar and borders is centred, not just the inside, and within the
        // part of the screen that the desktop leaves free.
        QRect r(QPoint(0, 0), window.frameGeometry().size());
        r.moveCenter(s->availableGeometry().center());
        window.move(r.topLeft());
    }
}

QFont sizedFont(QFont f, int points, bool bold)
{
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

QLabel* captionLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setFont(sizedFont(l->font(), 10, true));
    l->setProperty("role", QStringLiteral("caption"));
    return l;
}

QValidator::State CapitalLetters::validate(QString& input, int& pos) const
{
    const QString up = core::text::upper(input);
    if (up != input) {
        // Worked out before input is replaced, since it needs the old text. Measuring the capitals
        // of the part left of the cursor keeps the place right even where they differ in length.
        pos = int(core::text::upper(input.left(pos)).size());
        input = up;
    }
    return Acceptable;
}

} // namespace checkout
