/*
 * ProgressRun ties an action on a Progress to its own lifetime and sends every step through
 * report(), while QuietProgress keeps just the flag that refuses a second start.
 */
#include "ui/Progress.h"

#include <algorithm>

namespace ui {

bool QuietProgress::begin(const QString&, int, Cancel)
{
    if (running_)
        return false;
    running_ = true;
    return true;
}

bool QuietProgress::update(const QString&, int, int)
{
    return true;
}

void QuietProgress::end()
{
    running_ = false;
}

ProgressRun::ProgressRun(Progress& progress, const QString& text, int maximum, Cancel cancel)
    : progress_(progress), text_(text), maximum_(std::max(0, maximum))
{
    started_ = progress_.begin(text_, maximum_, cancel);
}

ProgressRun::~ProgressRun()
{
    // A refused run must not end the action that was already running.
    if (started_)
        progress_.end();
}

bool ProgressRun::report(int value)
{
    // A stop is final: later steps return false without reaching the Progress again.
    if (!started_ || stopped_)
        return false;
    if (!progress_.update(text_, value, maximum_))
        stopped_ = true;
    return !stopped_;
}

bool ProgressRun::step(int value)
{
    return report(value);
}

bool ProgressRun::step(int value, const QString& text)
{
    text_ = text;
    return report(value);
}

bool ProgressRun::phase(const QString& text, int maximum)
{
    text_ = text;
    maximum_ = std::max(0, maximum);
    return report(0);
}

} // namespace ui
