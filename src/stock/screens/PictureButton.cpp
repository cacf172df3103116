/*
 * Builds flat tool buttons owned by their parent widget; the caller connects the click.
 */
#include "stock/screens/PictureButton.h"

#include "ui/screens/Look.h"

#include <QToolButton>

namespace stock {

QToolButton* pictureButton(QWidget* parent, const QString& name, const QString& glyph, const QColor& colour,
                           const QString& command, int size)
{
    auto* p = new QToolButton(parent);
    p->setObjectName(name);
    p->setIcon(ui::tileIcon(glyph, colour, 64));
    p->setIconSize(QSize(size, size));
    p->setAutoRaise(true);
    // A click leaves the focus where it is, so a field being edited is not left by it.
    p->setFocusPolicy(Qt::NoFocus);
    p->setToolTip(command);
    return p;
}

QToolButton* closePicture(QWidget* parent)
{
    return pictureButton(parent, QStringLiteral("kapatResim"), QStringLiteral("×"), QColor(0xa0, 0x18, 0x18),
                         QStringLiteral("Kapat"));
}

} // namespace stock
