/*
 * Installs a nightly run of the backup program, either as one marked crontab line or as a systemd
 * user service with its timer. setUpBackupTimer() checks the time, the folder and the program
 * before it changes anything, then compares what is installed with what it would write and does
 * not rewrite a match. A step that cannot go on throws StepFailed, which is caught at the end,
 * logged and turned into false.
 */
#include "BackupTimer.h"

#include "FirebirdServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>

namespace kurulum {

namespace {

// Ends the crontab line, where the shell takes it as a comment, and is how an earlier line is
// found again.
const QString kMark = QStringLiteral("# rozezo-yedek");

// An argument of ExecStart: quoted, with systemd's specifiers kept literal.
QString unitWord(QString s)
{
    // Backslashes first, or those added before the quotes would be doubled. A folder /media/50%
    // comes out as "/media/50%%".
    s.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")).replace(u'%', QStringLiteral("%%"));
    return u'"' + s + u'"';
}

QString shellWord(QString s)
{
    // A quote closes the word, adds an escaped quote and opens it again. Cron ends the command at
    // a bare %, so that is escaped as well: Usta'nın %5 becomes 'Usta'\''nın \%5'.
    s.replace(u'\'', QStringLiteral("'\\''")).replace(u'%', QStringLiteral("\\%"));
    return u'\'' + s + u'\'';
}

QByteArray readAll(const QString& path, bool* exists)
{
    QFile f(path);
    *exists = f.open(QIODevice::ReadOnly);
    return *exists ? f.readAll() : QByteArray();
}

} // namespace

bool userSystemdAvailable()
{
    // The folder is there only when systemd runs the machine; the call then asks whether this
    // user's own manager answers.
    return QFileInfo::exists(QStringLiteral("/run/systemd/system"))
           && run({QStringLiteral("systemctl"), QStringLiteral("--user"), QStringLiteral("show-environment")}, {}, 10).exitCode == 0;
}

bool setUpBackupTimer(const BackupTimerOptions& o, const Log& log)
{
    try {
        log(Line::Step, QStringLiteral("Gece yedeği: her gece %1, %2 klasörüne").arg(o.time, o.folder));
        const QTime at = QTime::fromString(o.time.trimmed(), QStringLiteral("H:mm"));
        if (!at.isValid())
            throw StepFailed{QStringLiteral("Saat SS:DD biçiminde olmalı (örneğin 23:30): %1").arg(o.time)};
        const QFileInfo folder(o.folder);
        if (o.folder.trimmed().isEmpty() || !folder.isAbsolute())
            throw StepFailed{QStringLiteral("Yedek klasörü tam yoluyla verilmeli (örneğin /media/kasa/USB/yedek).")};
        // The folder is not created here: a missing one may mean that the USB disk is not mounted.
        if (!folder.isDir())
            throw StepFailed{QStringLiteral("Yedek klasörü yok: %1. USB disk takılı mı? Klasörü açıp yeniden deneyin.")
                                 .arg(o.folder)};
        if (!folder.isWritable())
            throw StepFailed{QStringLiteral("Yedek klasörüne yazılamıyor: %1").arg(o.folder)};
        const QString program = o.program.isEmpty()
                                    ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("rozezo-yedek"))
                                    : o.program;
        if (!QFileInfo(program).isExecutable())
            throw StepFailed{QStringLiteral("Yedek programı bulunamadı: %1").arg(program)};
        // Made absolute now, since the nightly job starts in a working directory of its own.
        const QString folderPath = QDir::cleanPath(folder.absoluteFilePath());
        const QString home = QDir::cleanPath(QFileInfo(o.home).absoluteFilePath());

        if (o.cron) {
            // For 23:30 the line starts with "30 23 * * *", minute before hour. The four texts go
            // in with one arg() call, so a % and digit inside a path are not taken for a
            // placeholder.
            const QString line = QStringLiteral("%1 %2 * * * %3 --quiet --home %4 --klasor %5 %6")
                                     .arg(at.minute())
                                     .arg(at.hour())
                                     .arg(shellWord(program), shellWord(home), shellWord(folderPath), kMark);
            const Run list = run(o.crontab + QStringList{QStringLiteral("-l")}, {}, 30);
            QStringList lines = list.exitCode == 0 ? list.output.split(u'\n') : QStringList();
            QStringList kept;
            // Earlier lines of ours are dropped by the mark, and so are blank lines at the top;
            // the other lines stay in order.
            for (const QString& l : lines)
                if (!l.endsWith(kMark) && !(kept.isEmpty() && l.isEmpty()))
                    kept << l;
            // Right only when our line is there and was the only one dropped: of 3 lines, kept has
            // 2. An outdated marked line beside it makes 4 and 2, so the table is written anew.
            if (lines.contains(line) && kept.size() == lines.size() - 1) {
                log(Line::AsIs, QStringLiteral("crontab satırı zaten doğru."));
                return true;
            }
            kept << line;
            // "crontab -" replaces the whole table with its input, so the kept lines go along. The
            // last line needs its newline.
            const Run write = run(o.crontab + QStringList{QStringLiteral("-")}, (kept.join(u'\n') + u'\n').toUtf8(), 30);
            if (write.exitCode != 0)
                throw StepFailed{QStringLiteral("crontab yazılamadı: %1").arg(write.output)};
            log(Line::Done, QStringLiteral("crontab'a yazıldı: %1").arg(line));
            return true;
        }

        const QString units = o.unitFolder.isEmpty() ? QDir::homePath() + QStringLiteral("/.config/systemd/user") : o.unitFolder;
        const QString servicePath = QDir(units).filePath(QStringLiteral("rozezo-yedek.service"));
        const QString timerPath = QDir(units).filePath(QStringLiteral("rozezo-yedek.timer"));
        // No [Install] part: the timer of the same name starts the service.
        const QByteArray service = QStringLiteral("# rozezo-kurulum yazdı: Rozezo'nun gece yedeği.\n"
                                                  "[Unit]\nDescription=Rozezo: veritabanının yedeği (rozezo-yedek)\n\n"
                                                  "[Service]\nType=oneshot\nExecStart=%1 --quiet --home %2 --klasor %3\n")
                                       .arg(unitWord(program), unitWord(home), unitWord(folderPath))
                                       .toUtf8();
        const QByteArray timer = QStringLiteral("# rozezo-kurulum yazdı: Rozezo'nun gece yedeği.\n"
                                                "[Unit]\nDescription=Rozezo: her gece %1 yedek\n\n"
                                                "[Timer]\nOnCalendar=*-*-* %1:00\nPersistent=true\n\n"
                                                "[Install]\nWantedBy=timers.target\n")
                                     .arg(at.toString(QStringLiteral("HH:mm")))
                                     .toUtf8();
        bool hadService = false, hadTimer = false;
        const QByteArray oldService = readAll(servicePath, &hadService);
        const QByteArray oldTimer = readAll(timerPath, &hadTimer);
        const bool same = hadService && hadTimer && oldService == service && oldTimer == timer;
        if (!same) {
            if (!QDir().mkpath(units))
                throw StepFailed{QStringLiteral("%1 oluşturulamadı.").arg(units)};
            writeFileAtomically(servicePath, service, 0644);
            writeFileAtomically(timerPath, timer, 0644);
        }
        if (!o.systemctl.isEmpty()) {
            // The reload comes first, so that systemd knows the new files before the timer is
            // enabled. Both calls are made for unchanged files too, which turns a disabled timer
            // on again.
            const QList<QStringList> calls{{QStringLiteral("daemon-reload")},
                                           {QStringLiteral("enable"), QStringLiteral("--now"), QStringLiteral("rozezo-yedek.timer")}};
            for (const QStringList& call : calls) {
                const Run r = run(o.systemctl + call, {}, 60);
                if (r.exitCode != 0) {
                    // Back as it was.
                    auto restore = [](const QString& path, bool had, const QByteArray& text) {
                        if (had)
                            writeFileAtomically(path, text, 0644);
                        else
                            QFile::remove(path);
                    };
                    // Files that were already right were not touched and need no way back.
                    if (!same) {
                        restore(servicePath, hadService, oldService);
                        restore(timerPath, hadTimer, oldTimer);
                    }
                    throw StepFailed{QStringLiteral("Zamanlayıcı kurulamadı (%1): %2")
                                         .arg((o.systemctl + call).join(u' '), r.output)};
                }
            }
        }
        log(same ? Line::AsIs : Line::Done,
            same ? QStringLiteral("zamanlayıcı zaten doğru (%1).").arg(timerPath)
                 : QStringLiteral("zamanlayıcı yazıldı ve açıldı: %1").arg(timerPath));
        log(Line::Note, QStringLiteral("Bilgisayar o saatte kapalıysa yedek bir sonraki açılışta alınır. "
                                       "Son yedekler: %1").arg(folderPath));
        return true;
    } catch (const StepFailed& f) {
        log(Line::Failed, f.why);
    }
    return false;
}

} // namespace kurulum
