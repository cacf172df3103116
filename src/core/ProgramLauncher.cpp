#include "core/ProgramLauncher.h"

#include <QFileInfo>
#include <QProcess>

namespace core {

bool ProgramLauncher::isThere(const QString& path) const
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && info.isExecutable();
}

bool DetachedLauncher::start(const QString& path, const QStringList& arguments)
{
    if (!isThere(path))
        return false;
    const QFileInfo info(path);
    QProcess process;
    process.setProgram(info.absoluteFilePath());
    process.setArguments(arguments);
    process.setWorkingDirectory(info.absolutePath());
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace core
