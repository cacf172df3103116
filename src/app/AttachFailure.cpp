/*
 * Sorts a failed attach into one reason by a fixed series of tests in which the first match wins.
 * A refused login is tested before the path is looked at; after that a server path is judged by
 * the engine's codes, while a local path is also checked on disk. The order matters, because one
 * failure can carry several codes and a general one may stand beside the one that explains it.
 * What matches nothing ends as Other with the engine's own text.
 */
#include "app/AttachFailure.h"

#include "core/fb/Error.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace app {

namespace {

// Engine status codes (iberror.h).
constexpr long gdsBadDbFormat = 335544323;  // isc_bad_db_format: not a valid database
constexpr long gdsIoError = 335544344;      // isc_io_error: I/O error during an operation on the file
constexpr long gdsUnavailable = 335544375;  // isc_unavailable: no provider can open the database
constexpr long gdsWrongOds = 335544379;     // isc_wrong_ods: made by another engine version
constexpr long gdsLogin = 335544472;        // isc_login: user name and password are not defined
constexpr long gdsNetworkError = 335544721; // isc_network_error: unable to complete network request to host
constexpr long gdsNetConnect = 335544722;   // isc_net_connect_err: failed to establish a connection
constexpr long gdsPluginFirst = 335545004;  // isc_pman_cannot_load_plugin ...
constexpr long gdsPluginLast = 335545008;   // ... isc_pman_plugin_notfound

// One failure can report several codes, so the whole list is searched and the position of a code
// does not matter.
bool has(const std::vector<long>& codes, long code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Both ends count, so the range covers five codes, 335545004 to 335545008.
bool pluginMissing(const std::vector<long>& codes)
{
    return std::any_of(codes.begin(), codes.end(), [](long c) { return c >= gdsPluginFirst && c <= gdsPluginLast; });
}

// "host/port:path" → "host/port" (the part before the path's colon).
QString serverOf(const QString& path)
{
    // The first colon is the one that counts, as a drive letter may bring a second:
    // "srv/3050:D:/a.fdb" gives "srv/3050". Without a colon, or with one at the very start, the
    // whole path is returned.
    const qsizetype colon = path.indexOf(u':');
    return colon > 0 ? path.left(colon) : path;
}

// The counterpart of serverOf(): "srv/3050:D:/a.fdb" gives "D:/a.fdb", with the drive's colon
// kept.
QString fileOf(const QString& path)
{
    const qsizetype colon = path.indexOf(u':');
    return colon > 0 ? path.mid(colon + 1) : path;
}

AttachFailure made(AttachFailure::Reason reason, const QString& text)
{
    AttachFailure f;
    f.reason = reason;
    f.text = text;
    return f;
}

} // namespace

AttachFailure AttachFailure::of(const std::exception& e, const fb::ConnectParams& params)
{
    using R = Reason;
    // Null for an exception of another type. The code list is then empty and the text comes from
    // what(), but a local path can still be explained by the file checks below.
    const auto* error = dynamic_cast<const fb::Error*>(&e);
    const std::vector<long> codes = error ? error->codes() : std::vector<long>{};
    const QString engineText = error ? error->message() : QString::fromLocal8Bit(e.what());
    const QString path = params.path;
    const QString user = params.user.isEmpty() ? QStringLiteral("SYSDBA") : params.user;

    // Comes first because a refused login explains the failure for server and local paths alike,
    // whatever the file checks would say.
    if (has(codes, gdsLogin))
        return made(R::Refused,
                    QStringLiteral("Sebep: veritabanı kullanıcı adını ya da parolasını kabul etmedi (kullanıcı %1).\r"
                                   "rozezo.ini dosyasının [database] bölümündeki user ve password satırlarını "
                                   "denetleyin.")
                        .arg(user));

    // The file lies on another computer and cannot be examined from here, so the codes decide. The
    // network codes are tested before the I/O error, which is read as a file problem on a server
    // that did answer.
    if (fb::isServerPath(path)) {
        if (has(codes, gdsNetworkError) || has(codes, gdsNetConnect) || fb::Error::meansNoServer(codes))
            return made(R::NoServer,
                        QStringLiteral("Sebep: %1 adresindeki veritabanı sunucusu cevap vermiyor.\r"
                                       "Sunucu bilgisayarın açık, Firebird sunucusunun çalışır ve ağın bağlı "
                                       "olduğunu denetleyin.")
                            .arg(serverOf(path)));
        if (has(codes, gdsIoError))
            return made(R::FileMissing,
                        QStringLiteral("Sebep: sunucuda veritabanı dosyası bulunamadı ya da açılamadı: %1")
                            .arg(fileOf(path)));
    } else {
        const QFileInfo file(path);
        const QString shown = QDir::toNativeSeparators(path);
        // The disk is checked before the codes, so a missing file is reported as such even when
        // the engine's codes would point to a missing engine.
        if (!file.exists())
            return made(R::FileMissing, QStringLiteral("Sebep: veritabanı dosyası bulunamadı: %1").arg(shown));
        // exists() is also true for a folder, which isFile() stops here.
        if (!file.isFile() || !file.isReadable())
            return made(R::FileUnreadable,
                        QStringLiteral("Sebep: veritabanı dosyası okunamıyor (izin yok): %1").arg(shown));
        // A local file that no engine of this computer opens.
        if (has(codes, gdsUnavailable) || has(codes, gdsNetworkError) || has(codes, gdsNetConnect)
            || pluginMissing(codes))
            return made(R::NoEngine, QStringLiteral("Sebep: bu bilgisayarda veritabanı motoru (Firebird) yok."));
        // An I/O error alone does not prove a damaged file, so it counts here just for a file
        // under 1024 bytes: with no other code, an empty file is FileUnreadable and one of 5000
        // bytes falls through to Other.
        if (has(codes, gdsBadDbFormat) || has(codes, gdsWrongOds)
            || (has(codes, gdsIoError) && file.size() < 1024))
            return made(R::FileUnreadable,
                        QStringLiteral("Sebep: dosya okunamıyor, bir veritabanı dosyası değil ya da bozuk: %1")
                            .arg(shown));
    }
    // Both values go into one arg() call, which fills the two places in a single pass; a "%2"
    // inside the path is therefore not replaced by the engine's text.
    return made(R::Other, QStringLiteral("Sebep: veritabanı açılamadı (%1).\r%2")
                              .arg(QDir::toNativeSeparators(path), engineText));
}

} // namespace app
