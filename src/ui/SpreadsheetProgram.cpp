#include "ui/SpreadsheetProgram.h"

#include <QProcess>
#include <QStandardPaths>

namespace ui {

namespace {
const QString kXlsxType = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
} // namespace

bool DesktopSpreadsheet::open(const QString& file)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    const QString mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (opener.isEmpty() || mime.isEmpty())
        return false;
    // xdg-open itself succeeds for any file it can hand to something (a
    // browser, a text editor): ask first whether a program takes spreadsheets.
    QProcess query;
    query.start(mime, {QStringLiteral("query"), QStringLiteral("default"), kXlsxType});
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        query.kill();
        return false;
    }
    if (QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed().isEmpty())
        return false;
    return QProcess::startDetached(opener, {file});
}

} // namespace ui
