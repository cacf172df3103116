#pragma once
// The guard against a second running copy: a system-wide named object that the
// first copy creates and holds until it ends.
//
// Here the object is a lock file in the system's temporary folder
// (<tmp>/<name>.lock) held with flock(): the kernel releases it when the
// holding process ends in any way, so a crashed copy never blocks the next.
// The holder writes its process id into the file, for whoever wants to know
// which copy runs.

#include <QString>

namespace app {

class SingleInstance {
public:
    enum class Result {
        First,         // created and held: this is the only copy
        AlreadyExists, // another copy holds it
        Failed,        // could not be created at all: start normally
    };

    explicit SingleInstance(const QString& name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Result result() const { return result_; }

private:
    int fd_ = -1;
    Result result_ = Result::Failed;
};

} // namespace app
