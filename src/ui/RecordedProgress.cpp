/*
 * Records each call as a Report in one list, which texts(), values() and count() filter
 * afterwards. begin() keeps the cancel choice so that later updates and ends are recorded with it.
 */
#include "ui/RecordedProgress.h"

#include <utility>

namespace ui {

QStringList RecordedProgress::texts() const
{
    QStringList out;
    for (const Report& r : reports_)
        if (r.kind != Report::End && r.kind != Report::Refused && !out.contains(r.text))
            out << r.text;
    return out;
}

QList<int> RecordedProgress::values(const QString& text) const
{
    QList<int> out;
    for (const Report& r : reports_)
        if (r.kind == Report::Update && r.text == text)
            out << r.value;
    return out;
}

int RecordedProgress::count(Report::Kind kind) const
{
    int n = 0;
    for (const Report& r : reports_)
        n += r.kind == kind;
    return n;
}

bool RecordedProgress::begin(const QString& text, int maximum, Cancel cancel)
{
    if (running_) {
        reports_.append({Report::Refused, text, 0, maximum, cancel});
        return false;
    }
    running_ = true;
    // The stop is reset for each action but updates_ is not: with cancelAt_ at 3 and two updates
    // already recorded, a cancellable action stops at its first update.
    cancelled_ = false;
    cancel_ = cancel;
    reports_.append({Report::Begin, text, 0, maximum, cancel});
    return true;
}

bool RecordedProgress::update(const QString& text, int value, int maximum)
{
    reports_.append({Report::Update, text, value, maximum, cancel_});
    ++updates_;
    if (during_) {
        // Emptied before it is called, so an update made from inside it does not run it again.
        const auto what = std::exchange(during_, {});
        what();
    }
    // "İptal" is there only for an action that offers it.
    if (cancelAt_ > 0 && updates_ >= cancelAt_ && cancel_ == Cancel::Allowed)
        cancelled_ = true;
    return !cancelled_;
}

void RecordedProgress::end()
{
    reports_.append({Report::End, {}, 0, 0, cancel_});
    running_ = false;
}

} // namespace ui
