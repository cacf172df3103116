#pragma once
// The Prompter of the real screens: QMessageBox, QInputDialog and
// QFileDialog with Turkish button captions, modal over the window that asks
// (the active one; else the given parent), which has the keyboard again, with
// its focus where it was, when the box closes.

#include "ui/Prompter.h"

#include <QPointer>
#include <QWidget>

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
    QString offer(const QString& caption, const QString& prompt, const QString& offered) override;
    QString openFile(const QString& caption, const QString& folder,
                     const QString& filter) override;

private:
    QWidget* parent_;
    QPointer<QWidget> lastAsker_; // the window the last box stood over
};

// A program text as shown on screen: "\r" (and "\r\n") become line breaks.
QString displayText(const QString& text);
// "Bmp resim|*.bmp|Tüm dosyalar|*.*" as a Qt name filter
// ("Bmp resim (*.bmp);;Tüm dosyalar (*.*)"); a filter without '|' is kept.
QString qtFileFilter(const QString& filter);

} // namespace ui
