/*
 * Takes an exclusive flock() in the constructor without waiting and keeps the descriptor open
 * until the destructor, since closing it gives up the lock. The object therefore has to live as
 * long as the program should count as running.
 */
#include "app/SingleInstance.h"

#include <QDir>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

SingleInstance::SingleInstance(const QString& name)
{
    const QByteArray path = QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lock")).toLocal8Bit();
    // Clears the umask so that 0666 applies in full and another account's copy can open the file
    // too. The umask belongs to the whole process, so it is put back at once.
    const mode_t old = ::umask(0);
    fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    ::umask(old);
    if (fd_ < 0) {
        result_ = Result::Failed;
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        result_ = Result::First;
        // Only into a plain file of its own name: never through a link that
        // someone else put in the shared folder.
        struct stat st = {};
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1)
            return;
        const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
        // Emptied first, so that a shorter id leaves no digits of a longer one behind.
        if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, pid.constData(), size_t(pid.size()), 0) != pid.size())
            qWarning("Cannot write the process id into %s", path.constData());
        return;
    }
    // errno is read before close(), which may overwrite it.
    result_ = (errno == EWOULDBLOCK) ? Result::AlreadyExists : Result::Failed;
    ::close(fd_);
    fd_ = -1;
}

SingleInstance::~SingleInstance()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace app
