#pragma once
// Print previews are modal: while one lives, a timer notes its title and
// page count and closes it, so a window test can press the command that
// opens it and look afterwards.

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>

namespace books_test {

struct PreviewWatch {
    PreviewWatch()
    {
        QObject::connect(&poll, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QPrintPreviewDialog*>(w);
                if (!dialog || !dialog->isVisible())
                    continue;
                title = dialog->windowTitle();
                if (auto* view = dialog->findChild<QPrintPreviewWidget*>())
                    pages = view->pageCount();
                ++shown;
                dialog->close();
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
