#pragma once
// What a set-up step tells the person at the PC: each step says what it
// does, then how it ended, in Turkish. The command line prints the lines, the
// window shows them.

#include <QString>

#include <functional>

namespace kurulum {

enum class Line {
    Step,    // "Veri klasörü: /srv/rozezo" — what the step is about to do
    Done,    // it changed something, and what
    AsIs,    // it found everything right and changed nothing
    Note,    // anything else worth reading (an address, a password shown once)
    Failed,  // why it failed; what it had changed is undone
};

using Log = std::function<void(Line, const QString&)>;

// A step that cannot go on: its message says why, in Turkish.
struct StepFailed {
    QString why;
};

} // namespace kurulum
