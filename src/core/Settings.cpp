/*
 * Resolves the home folder and reads and writes the rozezo.ini in it, which is created with
 * owner-only permissions before QSettings opens it. The constructor then fills in missing keys,
 * and getters apply their fallbacks again at each read, so a key left blank still gives a usable
 * value where one exists. Setters change only the QSettings object; sync() writes the file and
 * sets its permissions again. The static functions work from a path or the arguments alone and
 * need no Settings object.
 */
#include "core/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QtGlobal>

namespace core {

namespace {

const QString kUser = QStringLiteral("database/user");
const QString kPassword = QStringLiteral("database/password");
const QString kPath = QStringLiteral("database/path");
const QString kLocale = QStringLiteral("program/locale");
const QString kTill = QStringLiteral("program/till");
const QString kPictures = QStringLiteral("program/pictures");

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

struct Program {
    const char* name;
    const char* relativePath;
};

// The sibling programs' usual places under the home folder. The backup and
// label and camera programs come with this one and default to their place
// beside it (kBeside); their places here are where an earlier default pointed.
constexpr Program kPrograms[] = {
    {"backup", "otoyedek/otoyedek"},
    {"labels", "Barkod/tarvo/barkod1"},
    {"camera", "kameraky/kamera"},
    {"assistant", "zerbin/Asistan/asistan"},
    {"serverInstaller", "fbcl"},
};

constexpr Program kBeside[] = {
    {"backup", "rozezo-yedek"},
    {"labels", "rozezo-etiket"},
    {"camera", "rozezo-kamera"},
};

// Also serves as the test of whether a program comes with this one: null means it has no place
// beside it.
const Program* besideThis(const QString& name)
{
    for (const Program& p : kBeside)
        if (name == QLatin1String(p.name))
            return &p;
    return nullptr;
}

QString programKey(const QString& name)
{
    return QStringLiteral("programs/") + name;
}

QString absoluteClean(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Creates the file owner-only before anything is written into it.
void createPrivateFile(const QString& path)
{
    // An existing file is left as it is. NewOnly keeps that true if another process creates the
    // file after this check: the open then fails with a warning instead of truncating it.
    if (QFileInfo::exists(path))
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
        qWarning("Cannot create %s: %s", qPrintable(path), qPrintable(f.errorString()));
}

QString preparedIni(const QString& home)
{
    const QString path = home + QStringLiteral("/rozezo.ini");
    createPrivateFile(path);
    return path;
}

} // namespace

QString Settings::resolveHome(const QStringList& args)
{
    const QString home = homePath(args);
    if (!QDir().mkpath(home))
        qWarning("Cannot create the home folder %s", qPrintable(home));
    return home;
}

// The last option wins: "--home /a --home=/b" gives /b. A final "--home" with no value is ignored,
// and an empty "--home=" falls through to the environment variable and then to the default.
QString Settings::homePath(const QStringList& args)
{
    QString home;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == u"--home" && i + 1 < args.size())
            home = args.at(++i);
        else if (a.startsWith(u"--home="))
            home = a.mid(7);
    }
    if (home.isEmpty())
        home = qEnvironmentVariable("ROZEZO_HOME");
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/Rozezo");
    return absoluteClean(home);
}

// Relies on home_ being declared before ini_ in the class: members are initialised in that order,
// and the ini's path is built from home_.
Settings::Settings(const QString& home)
    : home_(absoluteClean(home))
    , ini_(preparedIni(home_), QSettings::IniFormat)
{
    restrictPermissions();
    writeMissingDefaults();
}

Settings::~Settings()
{
    sync();
}

QString Settings::iniPath() const
{
    return ini_.fileName();
}

// The fallback applies only to a missing key; a key present but empty returns an empty string,
// which callers test for themselves. A value typed as a,b is read by QSettings as a list of two
// and joined back to "a,b".
QString Settings::text(const QString& key, const QString& fallback) const
{
    const QVariant v = ini_.value(key);
    if (!v.isValid())
        return fallback;
    // An unquoted value with commas, as a person may type it, reads as a list.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(u',');
    return v.toString();
}

QString Settings::dbUser() const
{
    const QString user = text(kUser, {}).trimmed();
    return user.isEmpty() ? QStringLiteral("SYSDBA") : user;
}

QString Settings::dbPassword() const
{
    // Not trimmed, unlike the other settings, since spaces can be part of a password.
    return text(kPassword, {});
}

QString Settings::defaultDatabasePath() const
{
    const QString path = text(kPath, {}).trimmed();
    return path.isEmpty() ? homeFile(QStringLiteral("Kervana.gdb")) : path;
}

namespace {

QLocale localeNamed(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QLocale(QLocale::Turkish, QLocale::Turkey);
    return QLocale(name.trimmed());
}

} // namespace

QLocale Settings::locale() const
{
    return localeNamed(text(kLocale, {}));
}

// The existence check comes first so that a home not yet set up gives the Turkish default. A list
// value is joined as in text(), which needs an object and cannot be used here.
QLocale Settings::localeIn(const QString& home)
{
    const QString ini = absoluteClean(home) + QStringLiteral("/rozezo.ini");
    if (!QFileInfo::exists(ini))
        return localeNamed({});
    const QVariant v = QSettings(ini, QSettings::IniFormat).value(kLocale);
    return localeNamed(v.typeId() == QMetaType::QStringList ? v.toStringList().join(u',') : v.toString());
}

fb::ConnectParams Settings::connectParams(const QString& path) const
{
    fb::ConnectParams p;
    p.path = databaseFile(path.isEmpty() ? defaultDatabasePath() : path);
    p.user = dbUser();
    p.password = dbPassword();
    return p;
}

// With Kervana.gdb on disk, "/data/KERVANA.GDB" gives "/data/Kervana.gdb". An exact match wins at
// once, and only the file name is compared without case: the folder must exist as written. With no
// match the path comes back unchanged, so the attach reports the error or creates the file under
// the name asked for.
QString Settings::databaseFile(const QString& path)
{
    const QFileInfo file(path);
    if (file.exists())
        return path;
    const QDir folder = file.absoluteDir();
    if (!folder.exists())
        return path; // also "host/port:path": no such local folder
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        if (name.compare(file.fileName(), Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    return path;
}

QString Settings::till() const
{
    QString name = text(kTill, {}).trimmed();
    if (name.isEmpty())
        name = QSysInfo::machineHostName().trimmed();
    if (name.isEmpty())
        name = QStringLiteral("KASA");
    // The cut applies to the host name too, so two tills whose names differ only after the 40th
    // character would count as one.
    return name.left(40);
}

QString Settings::defaultProgramPath(const QString& name) const
{
    // applicationDirPath() needs an application object; without one, these programs fall through
    // to their places in kPrograms under the home folder.
    if (const Program* p = besideThis(name); p && QCoreApplication::instance())
        return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(p->relativePath));
    for (const Program& p : kPrograms) {
        if (name == QLatin1String(p.name))
            return homeFile(QLatin1String(p.relativePath));
    }
    return homeFile(QStringLiteral("bin/") + name);
}

QString Settings::programPath(const QString& name) const
{
    const QString path = text(programKey(name), {}).trimmed();
    if (path.isEmpty())
        return defaultProgramPath(name);
    // An ini written before the backup, label or camera program came with this one
    // holds the earlier default: with nothing installed there it is no choice
    // of the shop's.
    if (besideThis(name) && !QFileInfo::exists(path)) {
        // Only a path exactly equal to the earlier default is replaced. Any other path is returned
        // even when no file is there, so a place the shop chose is kept while, say, its drive is
        // not mounted.
        for (const Program& p : kPrograms)
            if (name == QLatin1String(p.name) && path == homeFile(QLatin1String(p.relativePath)))
                return defaultProgramPath(name);
    }
    return path;
}

// QDir::filePath returns an absolute argument unchanged, so only relative names land under the
// home folder.
QString Settings::homeFile(const QString& relative) const
{
    return QDir(home_).filePath(relative);
}

QString Settings::pictureFolder() const
{
    const QString folder = text(kPictures, {}).trimmed();
    return folder.isEmpty() ? homeFile(QStringLiteral("resim")) : folder;
}

void Settings::setDbUser(const QString& user)
{
    ini_.setValue(kUser, user);
}

void Settings::setDbPassword(const QString& password)
{
    ini_.setValue(kPassword, password);
}

void Settings::setDefaultDatabasePath(const QString& path)
{
    ini_.setValue(kPath, path);
}

void Settings::setLocale(const QLocale& locale)
{
    ini_.setValue(kLocale, locale.name());
}

void Settings::setTill(const QString& name)
{
    ini_.setValue(kTill, name);
}

void Settings::setPictureFolder(const QString& folder)
{
    ini_.setValue(kPictures, folder);
}

void Settings::setProgramPath(const QString& name, const QString& path)
{
    ini_.setValue(programKey(name), path);
}

// Writing may replace the file with a new one, so the permissions are set again after each write.
// A failed write is only logged; callers get no result.
void Settings::sync()
{
    ini_.sync();
    if (ini_.status() != QSettings::NoError)
        qWarning("Cannot write %s", qPrintable(iniPath()));
    restrictPermissions();
}

void Settings::writeMissingDefaults()
{
    bool changed = false;
    auto fill = [&](const QString& key, const QString& value) {
        // Tests for the key and not for a value, so an entry someone left blank stays blank and
        // later starts add only keys that are absent.
        if (!ini_.contains(key)) {
            ini_.setValue(key, value);
            changed = true;
        }
    };
    fill(kUser, QStringLiteral("SYSDBA"));
    fill(kPassword, QStringLiteral(""));
    fill(kPath, homeFile(QStringLiteral("Kervana.gdb")));
    fill(kLocale, QStringLiteral("tr_TR"));
    // Empty: the host name, so that a home folder copied to another PC does not bring its till's name along.
    fill(kTill, QStringLiteral(""));
    fill(kPictures, homeFile(QStringLiteral("resim")));
    // kPrograms supplies the names, while defaultProgramPath() picks the value, so "backup" is
    // written with its place beside the program when an application object exists.
    for (const Program& p : kPrograms)
        fill(programKey(QLatin1String(p.name)), defaultProgramPath(QLatin1String(p.name)));
    if (changed)
        sync();
}

void Settings::restrictPermissions() const
{
    const QString path = iniPath();
    if (QFileInfo::exists(path))
        QFile::setPermissions(path, kOwnerOnly);
}

void Settings::prepareEmbeddedEngine() const
{
    // A value already in the environment wins. Otherwise the variable is set for the whole
    // process, and child processes started later inherit it.
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return;
    const QString lock = homeFile(QStringLiteral("firebird-lock"));
    if (!QDir().mkpath(lock))
        qWarning("Cannot create %s", qPrintable(lock));
    // The environment holds bytes, so the path is converted with the encoding used for file names.
    qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
}

} // namespace core
