#pragma once
// A window's progress bar for its desk's long actions (ui/Progress.h): the
// action's text, a bar (one that only moves when the steps are not known)
// and "İptal" where the action may be stopped. It keeps its place in the
// window when nothing runs, showing nothing, so the window does not jump.
//
// While an action runs, the panel keeps the program alive: at its steps
// (at most every 50 ms, and whenever the text changes) the windows paint and
// timers run, but no click, key or shortcut reaches any window of the
// program besides "İptal" (and a box the action itself opens): a second
// click does not start anything, and the window cannot be closed. Escape
// and "İptal" ask the action to stop.
//
//     auto* progress = new ui::ProgressPanel(this);
//     layout->addWidget(progress);
//     desk.setProgress(*progress);

#include "ui/Progress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ui {

class ProgressPanel : public QWidget, public Progress {
    Q_OBJECT
public:
    explicit ProgressPanel(QWidget* parent = nullptr);
    ~ProgressPanel() override;

    QLabel* label() const { return label_; }
    QProgressBar* bar() const { return bar_; }
    QPushButton* cancelButton() const { return cancel_; }

    bool begin(const QString& text, int maximum, Cancel cancel) override;
    bool update(const QString& text, int value, int maximum) override;
    void end() override;
    bool running() const override { return running_; }
    bool cancelled() const { return cancelled_; }

Q_SIGNALS:
    // An action began or ended (the screen may show it elsewhere too).
    void runningChanged(bool running);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setShown(bool shown);
    void pump(bool now);
    void cancel();

    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QElapsedTimer sincePaint_;
    QPointer<QWidget> focusBefore_;
    bool running_ = false;
    bool cancellable_ = false;
    bool cancelled_ = false;
};

} // namespace ui
