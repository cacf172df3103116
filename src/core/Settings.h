#pragma once
// Settings: the program's home folder and its rozezo.ini.
//
// The home folder holds the default database, the error sound, the pictures and
// the sibling programs. rozezo.ini in it holds the database user and password,
// the default database location, the locale and the sibling programs' paths. It
// is readable by its owner only (0600) because it holds the database password;
// on first creation every key is written with its default so that an installer
// can see what to fill in.
//
//   [database]  user, password, path
//   [program]   locale ("tr_TR", "C", ...), till (this till's name; empty: the host name),
//               pictures (the folder the quick keys' pictures are chosen from)
//   [programs]  backup, labels, camera, assistant, serverInstaller
//
// Changes are written by sync() and when the object is destroyed.

#include "core/fb/Connection.h"

#include <QLocale>
#include <QSettings>
#include <QString>
#include <QStringList>

namespace core {

class Settings {
public:
    // The home folder: "--home DIR" (or "--home=DIR") in args, else the
    // environment variable ROZEZO_HOME, else ~/Rozezo. Created when missing.
    static QString resolveHome(const QStringList& args);
    // The same folder, not created (a first start is told by its absence).
    static QString homePath(const QStringList& args);
    // The locale of <home>/rozezo.ini, as locale() reads it, without creating
    // the file or the folder (a program that sets a home up reads it too).
    static QLocale localeIn(const QString& home);

    // Reads <home>/rozezo.ini, creating it (and home) when missing.
    explicit Settings(const QString& home);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    QString home() const { return home_; }
    QString iniPath() const;

    QString dbUser() const;              // default "SYSDBA"
    QString dbPassword() const;          // default empty: no password is built in
    QString defaultDatabasePath() const; // default <home>/Kervana.gdb
    QLocale locale() const;              // default Turkish (tr_TR)
    // This till's name, which its open-receipt rows carry so that tills on one
    // database keep their receipts apart: [program] till, else the host name
    // (else "KASA"); at most 40 characters.
    QString till() const;

    // How to attach a database: the path (empty: defaultDatabasePath()) with
    // the file-name rule of databaseFile(), and the database user and
    // password of the settings. Every connection of the program is made from it.
    fb::ConnectParams connectParams(const QString& path = {}) const;
    // The file to attach for a database path: a local path whose file does not
    // exist under that exact name is matched ignoring the letter case of the
    // file name (a data path typed on another PC); any other path is returned as it is.
    static QString databaseFile(const QString& path);

    // A sibling program by name: "backup", "labels", "camera", "assistant",
    // "serverInstaller". The defaults are their usual places under the home folder
    // (e.g. <home>/Barkod/tarvo/barkod1); another name defaults to <home>/bin/<name>.
    // The backup, label and camera programs default to rozezo-yedek,
    // rozezo-etiket and rozezo-kamera beside the running program; a setting of
    // their earlier defaults (<home>/otoyedek/otoyedek, <home>/Barkod/tarvo/barkod1,
    // <home>/kameraky/kamera) with no file there counts as that default.
    QString programPath(const QString& name) const;

    // <home>/relative, e.g. "hata.wav", "resim/resim.bmp".
    QString homeFile(const QString& relative) const;

    // The folder the file dialog for a quick key's picture opens in:
    // [program] pictures, default <home>/resim.
    QString pictureFolder() const;

    void setDbUser(const QString& user);
    void setDbPassword(const QString& password);
    void setDefaultDatabasePath(const QString& path);
    void setLocale(const QLocale& locale);
    void setTill(const QString& name);
    void setPictureFolder(const QString& folder);
    void setProgramPath(const QString& name, const QString& path);

    // Writes the changes and keeps the file at 0600.
    void sync();

    // Points the embedded engine's lock folder (FIREBIRD_LOCK) at
    // <home>/firebird-lock when it is not set, creating the folder. Call before
    // the first attach.
    void prepareEmbeddedEngine() const;

private:
    QString text(const QString& key, const QString& fallback) const;
    QString defaultProgramPath(const QString& name) const;
    void writeMissingDefaults();
    void restrictPermissions() const;

    QString home_;
    QSettings ini_;
};

} // namespace core
