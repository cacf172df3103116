/*
 * Walks the focus through a list of fields on Enter, by an event filter on each of them. Other
 * keys pass on to the field, and fields that are deleted, hidden or disabled are skipped.
 */
#include "ui/screens/FieldChain.h"

#include <QKeyEvent>

namespace ui {

FieldChain::FieldChain(QObject* parent)
    : QObject(parent)
{
}

void FieldChain::add(QWidget* field)
{
    fields_.append(field);
    field->installEventFilter(this);
}

void FieldChain::setFields(const QList<QWidget*>& fields)
{
    for (const auto& f : fields_)
        if (f)
            f->removeEventFilter(this);
    fields_.clear();
    for (QWidget* f : fields)
        add(f);
}

bool FieldChain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Enter on the number pad carries KeypadModifier, so that one is let through; Shift+Enter and
    // the like stay with the field.
    if (key->modifiers() & ~(Qt::KeypadModifier))
        return false;
    const int i = fields_.indexOf(qobject_cast<QWidget*>(watched));
    if (i < 0)
        return false;
    for (int j = i + 1; j < fields_.size(); ++j) {
        QWidget* next = fields_[j];
        if (next && next->isVisible() && next->isEnabled()) {
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // Also reached from a middle field when none after it can take the focus.
    Q_EMIT lastFieldEntered(qobject_cast<QWidget*>(watched));
    return true;
}

} // namespace ui
