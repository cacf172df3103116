#pragma once
// Print previews are modal: while one lives, a timer notes its title and
// page count and closes it, so a window test can press the command that
// opens it and look afterwards. The preview is the program's own.

#include "ui/screens/PagePreview.h"

#include <QApplication>
#include <QTimer>

namespace books_test {

struct PreviewWatch {
    PreviewWatch()
    {
        QObject::connect(&poll, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* preview = qobject_cast<ui::report::PagePreview*>(w);
                if (!preview || !preview->isVisible())
                    continue;
                title = preview->windowTitle();
                pages = preview->pages();
                ++shown;
                preview->close();
            }
        });
        poll.start(50);
        // A preview that never came up leaves no modal box behind either.
        QTimer::singleShot(10000, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
    }
    QString title;
    int pages = 0;
    int shown = 0;
    QTimer poll;
};

} // namespace books_test
