/*
 * Builds the buttons and value fields that the parts of the sales screen put in their layouts. A
 * click reaches its command through the kit's guarded function; a key button is made by button()
 * too, so its key is typed under the same guard. The given parent owns each widget, and the caller
 * only places the pointer it gets.
 */
#include "checkout/screens/SalesScreenKit.h"

#include "checkout/screens/SalesWindow.h"
#include "ui/screens/Look.h"
#include "ui/Windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace checkout {

void SalesScreenKit::open(const QString& window, const QString& command) const
{
    // An empty command goes on as an invalid QVariant, not as an empty string, so the receiver can
    // tell "no command" from a command.
    if (windows)
        windows->open(window, command.isEmpty() ? QVariant() : QVariant(command));
}

QPushButton* SalesScreenKit::button(QWidget* parent, const QString& text, const std::function<void()>& run,
                                    const QString& hint) const
{
    auto* b = new QPushButton(text, parent);
    b->setFocusPolicy(Qt::NoFocus); // the keys stay in the barcode field
    b->setMinimumHeight(40);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    // The lambda takes its own copy of guarded, so the kit's member must be set before the button
    // is made. Setting it later does not reach this button.
    QObject::connect(b, &QPushButton::clicked, b, [guarded = guarded, run] { guarded(run); });
    return b;
}

QToolButton* SalesScreenKit::picture(QWidget* parent, const QString& text, const QString& glyph,
                                     const QColor& colour, const std::function<void()>& run) const
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(text);
    b->setIcon(ui::tileIcon(glyph, colour, 64));
    b->setIconSize(QSize(40, 40));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFont(sizedFont(b->font(), 10));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    b->setMinimumWidth(120);
    QObject::connect(b, &QToolButton::clicked, b, [guarded = guarded, run] { guarded(run); });
    return b;
}

QPushButton* SalesScreenKit::keyButton(QWidget* parent, const QString& text, int key, const QString& typed,
                                       const std::function<void()>& runAfter) const
{
    return button(parent, text, [typeKey = typeKey, key, typed, runAfter] {
        typeKey(key, typed);
        if (runAfter)
            runAfter();
    });
}

QLabel* valueLabel(QWidget* parent, int points, bool bold)
{
    auto* l = new QLabel(parent);
    l->setFont(sizedFont(l->font(), points, bold));
    l->setFrameShape(QFrame::StyledPanel);
    // A label does not paint its own background by default; without this the white of the palette
    // would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    l->setPalette(p);
    l->setMargin(3);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

QLineEdit* readOnlyField(QWidget* parent, int points, int width)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFont(sizedFont(e->font(), points, true));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A width of zero or less leaves the width to the layout.
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

} // namespace checkout
