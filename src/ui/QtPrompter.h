#pragma once
// The Prompter of the real screens: QMessageBox, QInputDialog and
// QFileDialog, modal over the given parent, with Turkish button captions.

#include "ui/Prompter.h"

class QWidget;

namespace ui {

class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget* parent);

    void message(const QString& text, const QString& title = {},
                 Icon icon = Icon::Information) override;
    bool question(const QString& text, const QString& title,
                  Icon icon = Icon::Question) override;
    QString input(const QString& caption, const QString& prompt,
                  const QString& defaultValue = {}, bool masked = false) override;
    QString openFile(const QString& caption, const QString& folder,
                     const QString& filter) override;

private:
    QWidget* parent_;
};

// A program text as shown on screen: "\r" (and "\r\n") become line breaks.
QString displayText(const QString& text);
// "Bmp resim|*.bmp|Tüm dosyalar|*.*" as a Qt name filter
// ("Bmp resim (*.bmp);;Tüm dosyalar (*.*)"); a filter without '|' is kept.
QString qtFileFilter(const QString& filter);

} // namespace ui
