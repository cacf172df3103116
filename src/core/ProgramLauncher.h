#pragma once
// Starting the sibling programs (backup, shelf labels, camera) that live
// beside this one: by full path, with no arguments, in their own folder, and
// nothing expected back. A program that is missing or cannot start fails
// silently; start() only reports it to the caller.

#include <QString>

namespace core {

class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // True when the program was started.
    virtual bool start(const QString& path) = 0;
};

// The real one: a detached process whose working folder is the program's own.
class DetachedLauncher : public ProgramLauncher {
public:
    bool start(const QString& path) override;
};

} // namespace core
