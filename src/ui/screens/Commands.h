#pragma once
// The big commands of a menu window: a button with its caption and, beside
// it, a picture (a tile of tileIcon()) that runs the same command, both
// showing the command's hint. The caption's mnemonic (Alt + the underlined
// letter) runs the command at once: a button's own mnemonic only animates a
// click and runs it a moment later. The pictures take no focus, so Tab walks
// the buttons alone.
//
//     ui::Commands commands(*this);
//     const ui::Command c = commands.add(parent, QStringLiteral("&Kapat"), QStringLiteral("✕"),
//                                        QColor(0xb0, 0x20, 0x20), {}, [this] { desk_.close(); });
//     grid->addWidget(c.picture, row, 0);
//     grid->addWidget(c.button, row, 1);

#include <QList>
#include <QString>
#include <functional>

class QColor;
class QPushButton;
class QToolButton;
class QWidget;

namespace ui {

struct Command {
    QPushButton* button = nullptr;
    QToolButton* picture = nullptr;
};

class Commands {
public:
    // The mnemonics are shortcuts of `window`, which outlives the commands' use.
    explicit Commands(QWidget& window) : window_(window) {}

    // A command on `parent`: caption with its '&', the picture's sign and
    // colour, the hint (tool tip and status tip; none: the picture's tool tip
    // is the caption).
    Command add(QWidget* parent, const QString& caption, const QString& glyph, const QColor& colour,
                const QString& hint, const std::function<void()>& run);

    // A command's button and picture by its caption as shown, without the
    // mnemonic's '&'; nullptr when there is none.
    QPushButton* button(const QString& caption) const;
    QToolButton* picture(const QString& caption) const;

private:
    const Command* find(const QString& caption) const;

    QWidget& window_;
    QList<Command> commands_;
};

} // namespace ui
