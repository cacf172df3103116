#pragma once
// Starting the sibling programs (backup, shelf labels, camera, the assistant,
// the database server's installer) that live beside this one: by full path,
// in their own folder, and nothing expected back.
//
// A caller first asks isThere(path): where the path leads to no program it
// says so (missingProgramText) and starts nothing, so that a missing program
// never ends or minimises this one for nothing. The Turkish names and texts
// and what a program that comes with this one is given on its command line
// are in SiblingPrograms.h.

#include <QString>
#include <QStringList>

#include <functional>

namespace core {

class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // True when path names a program that can be started: an executable file.
    virtual bool isThere(const QString& path) const;
    // True when the program was started.
    virtual bool start(const QString& path, const QStringList& arguments) = 0;
    // The same, and ended() is called on this thread once the program has
    // ended (also when this program outlives it by hours). This one starts
    // it and never calls ended(): a launcher that can watch says so.
    virtual bool startWatched(const QString& path, const QStringList& arguments, std::function<void()> ended);
};

// The real one: a detached process whose working folder is the program's own,
// its standard input empty.
// Watched, it is looked at every half second until it is gone: it stays a
// program of its own, and runs on when this one ends.
class DetachedLauncher : public ProgramLauncher {
public:
    bool start(const QString& path, const QStringList& arguments) override;
    bool startWatched(const QString& path, const QStringList& arguments, std::function<void()> ended) override;

private:
    bool startDetached(const QString& path, const QStringList& arguments, qint64* pid);
};

} // namespace core
