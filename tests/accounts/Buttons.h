#pragma once
// The push button of a window by its caption, for the window tests.

#include <QPushButton>
#include <QWidget>

namespace books_test {

inline QPushButton* button(QWidget& w, const QString& caption)
{
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

} // namespace books_test
