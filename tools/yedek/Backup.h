#pragma once
// A backup of the shop's database with Firebird's own gbak, proven before it
// is kept.
//
//   1. gbak -b writes the database (an embedded file, or "host/port:path"
//      read through the server) into a hidden ".part" file of the backup
//      folder; the password, when there is one, goes to gbak in a private
//      file (-fetch_password), never on its command line.
//   2. gbak -c restores the part into a temporary folder beside it (same
//      disk), and the restored copy is attached and a few tables counted.
//   3. Only then the part gets its name, yedek-YYYY-MM-DD_HH-MM-SS.fbk, and
//      backups beyond the newest `keep` are deleted. Nothing else in the
//      folder is touched. A backup is readable by its owner only.
// Any failure leaves no backup file behind and says why in Turkish.
//
// Each step is said on a ui::Progress ("Veritabanının yedeği alınıyor",
// "Yedek deneniyor: geri yükleniyor", "Yedek deneniyor: tablolar sayılıyor",
// "Eski yedekler siliniyor"), several times a second while gbak works, so a
// window showing it keeps painting. "İptal" is offered until the backup is
// proven: it stops gbak, and nothing of the backup is left (the database is
// only read). The steps of a backup started while one runs are refused.

#include "core/fb/Connection.h"
#include "ui/Progress.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace yedek {

// Backup file names: "yedek-2026-12-21_11-23-45.fbk", with "-2", "-3", ...
// before the extension for a second backup within the same second.
struct BackupName {
    static QString forTime(const QDateTime& time, int sequence = 1);
    // True for a name of that form; *time and *sequence receive its parts.
    static bool parse(const QString& fileName, QDateTime* time = nullptr, int* sequence = nullptr);
    // The backups of a folder by name, oldest first.
    static QStringList listed(const QString& folder);
};

struct BackupOptions {
    fb::ConnectParams database;
    QString folder;               // <home>/yedek
    QString gbak;                 // empty: found by findGbak()
    int keep = 30;
    // A local file still held by the program that has just ended is tried
    // again for this long before the backup is given up.
    int lockWaitSeconds = 10;
};

struct BackupResult {
    bool ok = false;
    bool cancelled = false;                    // stopped by "İptal" (or refused: one was running)
    QString file;                              // the backup kept
    QList<QPair<QString, qint64>> counts;      // rows of the restored copy, table by table
    QStringList removed;                       // older backups deleted
    QString message;                           // for the user, in Turkish
};

// gbak: /usr/bin/gbak, Firebird's own folders, else the PATH; empty when none.
QString findGbak();

class Backup {
public:
    explicit Backup(BackupOptions options);
    BackupResult run();
    // The same, its steps said on `progress`.
    BackupResult run(ui::Progress& progress);

    // The tables counted in the restored copy.
    static const QStringList& countedTables();

private:
    QString gbakPath() const;
    // gbak with these arguments, waited for while the progress goes on; a
    // stop asked for meanwhile ends gbak and throws.
    bool runGbak(const QStringList& args, QString* output) const;
    void tick() const; // the progress goes on; throws when stopped
    void phase(int step, const QString& text) const;
    void backUp(const QString& part, const QString& passwordFile);
    void restoreAndCount(const QString& part, BackupResult& result);
    QString freeName() const;
    QStringList prune() const;

    BackupOptions options_;
    ui::ProgressRun* run_ = nullptr;
    mutable int step_ = 0;
};

} // namespace yedek
