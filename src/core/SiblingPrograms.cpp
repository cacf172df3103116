/*
 * Names a sibling program for the user, words the message for one that cannot be found, and builds
 * the arguments for starting the label program.
 */
#include "core/SiblingPrograms.h"

#include "core/Settings.h"

#include <QDir>
#include <QFileInfo>

namespace core {

QString siblingTitle(const QString& name)
{
    if (name == u"backup")
        return QStringLiteral("Yedekleme programı");
    if (name == u"labels")
        return QStringLiteral("Raf etiketi programı");
    if (name == u"camera")
        return QStringLiteral("Kamera programı");
    if (name == u"assistant")
        return QStringLiteral("Takvim Alarm Saat (asistan) programı");
    if (name == u"serverInstaller")
        return QStringLiteral("Firebird veritabanı kurulum programı");
    return name;
}

QString missingProgramText(const QString& name, const QString& path)
{
    const QString where = path.trimmed().isEmpty() ? QStringLiteral("(yol boş)") : QDir::toNativeSeparators(path);
    // All three values go in through one arg call, so a path that itself holds "%3" is shown as it
    // is and not filled in again.
    return QStringLiteral("%1 bulunamadı, açılamadı.\rAranan yer: %2\r"
                          "Programın yeri rozezo.ini dosyasında, [programs] bölümünün %3 satırındadır.")
        .arg(siblingTitle(name), where, name);
}

QStringList labelArguments(const Settings& settings, const QString& path, const QString& dataPath)
{
    // Only the last part of the path is compared, and exactly: /opt/x/rozezo-etiket gets
    // arguments, /opt/x/Rozezo-Etiket gets none.
    if (QFileInfo(path).fileName() != u"rozezo-etiket")
        return {};
    QStringList args{QStringLiteral("--home"), settings.home()};
    if (!dataPath.trimmed().isEmpty())
        args << QStringLiteral("--db") << dataPath.trimmed();
    return args;
}

} // namespace core
