/*
 * Builds pairs of a text button and an icon button that run one callback, and finds them again by
 * caption. add() wires both widgets and the caption's key to the same function and stores the
 * pair; the lookups go through find(), which strips the '&' from both captions before comparing.
 */
#include "ui/screens/Commands.h"
#include "ui/screens/Look.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>

namespace ui {

namespace {

QString plain(QString caption)
{
    return caption.remove(u'&');
}

} // namespace

Command Commands::add(QWidget* parent, const QString& caption, const QString& glyph, const QColor& colour,
                      const QString& hint, const std::function<void()>& run)
{
    Command c;
    c.button = new QPushButton(caption, parent);
    c.button->setMinimumHeight(68);
    c.button->setAutoDefault(false);
    c.button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding-left: 18px; }"));
    QFont f = c.button->font();
    f.setPointSize(14);
    f.setBold(true);
    c.button->setFont(f);

    c.picture = new QToolButton(parent);
    c.picture->setIcon(tileIcon(glyph, colour));
    c.picture->setIconSize(QSize(56, 56));
    c.picture->setAutoRaise(true);
    c.picture->setFocusPolicy(Qt::NoFocus);
    c.picture->setToolTip(hint.isEmpty() ? plain(caption).trimmed() : hint);

    if (!hint.isEmpty()) {
        c.button->setToolTip(hint);
        c.button->setStatusTip(hint);
        c.picture->setStatusTip(hint);
    }
    QObject::connect(c.button, &QPushButton::clicked, &window_, run);
    QObject::connect(c.picture, &QToolButton::clicked, &window_, run);
    const QKeySequence key = QKeySequence::mnemonic(caption);
    // "&Kapat" gives Alt+K; a caption without a mnemonic adds no action. The button's own shortcut
    // is cleared first, because the same key held by the button and the action would be ambiguous
    // to Qt.
    if (!key.isEmpty()) {
        c.button->setShortcut(QKeySequence());
        auto* action = new QAction(&window_);
        action->setShortcut(key);
        QObject::connect(action, &QAction::triggered, &window_, run);
        window_.addAction(action);
    }
    commands_.append(c);
    return c;
}

// The first match wins when captions repeat. The pointer leads into commands_, so a later add()
// may invalidate it.
const Command* Commands::find(const QString& caption) const
{
    for (const Command& c : commands_)
        if (plain(c.button->text()) == plain(caption))
            return &c;
    return nullptr;
}

QPushButton* Commands::button(const QString& caption) const
{
    const Command* c = find(caption);
    return c ? c->button : nullptr;
}

QToolButton* Commands::picture(const QString& caption) const
{
    const Command* c = find(caption);
    return c ? c->picture : nullptr;
}

} // namespace ui
