#pragma once
// How a desk says what a long action is doing (an export, a backup, a day
// end, a long list, a long printout): a Turkish text, how far it has come
// out of how much, and whether the user may stop it. The desk holds a
// Progress& and never a widget; its screen gives it a ui::ProgressPanel
// (ui/screens/ProgressPanel.h), which shows the text with a bar, keeps the
// window painted while the action runs and lets nothing else be clicked
// meanwhile; tests give a ui::RecordedProgress; without either a desk uses a
// QuietProgress.
//
// A desk reports through a ProgressRun, which begins the action and ends it
// when it goes out of scope:
//
//     ui::ProgressRun run(progress(), QStringLiteral("Excel dosyası yazılıyor"), rows, ui::Cancel::Allowed);
//     if (!run.started())
//         return; // one is running already: a second start is refused
//     for (int r = 0; r < rows; ++r) {
//         ...
//         if (!run.step(r + 1))
//             return; // "İptal": nothing is kept
//     }
//
// A step lets the screen paint and take the "İptal" click, so it is never
// reported inside a unit of work (connection.work): a timer's action on the
// same connection would join the unit. Report before and after a unit, not
// in it; a unit that must hold together is no place to stop either, so an
// action with one offers no cancel (Cancel::No).

#include <QString>

namespace ui {

enum class Cancel { No, Allowed };

class Progress {
public:
    virtual ~Progress() = default;
    // An action starts with its text, its number of steps (0: not known, the
    // bar only shows that it works) and whether "İptal" is offered. False
    // when an action is running already: the second one does not start.
    virtual bool begin(const QString& text, int maximum, Cancel cancel) = 0;
    // The running action has come to `value` of `maximum`, doing `text`.
    // False once the user has asked it to stop ("İptal").
    virtual bool update(const QString& text, int value, int maximum) = 0;
    // The running action is over (done, failed or stopped).
    virtual void end() = 0;
    // Whether an action is running.
    virtual bool running() const = 0;
};

// Shows nothing and is never stopped; it refuses a second start all the same.
class QuietProgress : public Progress {
public:
    bool begin(const QString& text, int maximum, Cancel cancel) override;
    bool update(const QString& text, int value, int maximum) override;
    void end() override;
    bool running() const override { return running_; }

private:
    bool running_ = false;
};

// One long action on a Progress, begun when made and ended when destroyed.
class ProgressRun {
public:
    ProgressRun(Progress& progress, const QString& text, int maximum = 0, Cancel cancel = Cancel::No);
    ~ProgressRun();
    ProgressRun(const ProgressRun&) = delete;
    ProgressRun& operator=(const ProgressRun&) = delete;

    // False when another action was running: this one must not run at all.
    bool started() const { return started_; }
    // The next step (of the same text and maximum); false once stopped.
    bool step(int value);
    // The next step, saying something new.
    bool step(int value, const QString& text);
    // A new part of the action: its text and steps, from 0.
    bool phase(const QString& text, int maximum = 0);
    bool stopped() const { return stopped_; }
    int maximum() const { return maximum_; }

private:
    bool report(int value);

    Progress& progress_;
    QString text_;
    int maximum_ = 0;
    bool started_ = false;
    bool stopped_ = false;
};

} // namespace ui
