#pragma once
// The picture beside a command of the stock windows: a tile (ui::tileIcon)
// that repeats the command and takes no focus, the command itself being on
// a key; its tool tip names the command.

#include <QColor>
#include <QString>

class QToolButton;
class QWidget;

namespace stock {

QToolButton* pictureButton(QWidget* parent, const QString& name, const QString& glyph, const QColor& colour,
                           const QString& command, int size = 36);

// The red cross beside "Kapat".
QToolButton* closePicture(QWidget* parent);

} // namespace stock
