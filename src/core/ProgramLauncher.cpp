/*
 * Checks that the path names an executable file, then starts it detached by absolute path, so the
 * changed working folder can't affect a relative one.
 */
#include "core/ProgramLauncher.h"

#include <QFileInfo>
#include <QProcess>

namespace core {

bool DetachedLauncher::start(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isExecutable())
        return false;
    QProcess process;
    process.setProgram(info.absoluteFilePath());
    process.setWorkingDirectory(info.absolutePath());
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace core
