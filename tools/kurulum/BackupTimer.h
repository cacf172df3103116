#pragma once
// "Her gece yedek alınsın": rozezo-yedek run every night at an hour given,
// into a folder given (a USB disk's), as this user:
//
//   - with systemd: a user timer, ~/.config/systemd/user/rozezo-yedek.timer
//     (OnCalendar at the hour, Persistent: a night the PC was off is made up
//     at the next start) and its service, enabled with systemctl --user;
//   - without it: a line of this user's crontab, marked "# rozezo-yedek".
// The folder must be there (a USB disk not plugged in is said); the backup
// itself says so each night it is missing, and writes nothing elsewhere.
// Run again with the same hour and folder, it changes nothing.

#include "Log.h"

#include <QString>
#include <QStringList>

namespace kurulum {

struct BackupTimerOptions {
    QString home;                   // the folder of rozezo.ini: its database is backed up
    QString time;                   // "HH:MM"
    QString folder;                 // where the backups go
    QString program;                // rozezo-yedek; empty: beside this program
    QString unitFolder;             // empty: ~/.config/systemd/user
    QStringList systemctl{QStringLiteral("systemctl"), QStringLiteral("--user")}; // empty: the units are only written
    bool cron = false;              // a crontab line instead of a timer
    QStringList crontab{QStringLiteral("crontab")};
};

// True where this user's systemd is there to run a timer.
bool userSystemdAvailable();

bool setUpBackupTimer(const BackupTimerOptions& options, const Log& log);

} // namespace kurulum
