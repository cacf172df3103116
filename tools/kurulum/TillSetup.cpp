/*
 * Joins a PC to the shop's database as a till, from finding the server to writing the PC's
 * settings. setUpTill() leads the work and reports each step through the Log; the helpers explain
 * a failed attach and answer what the database holds. A step that can't go on throws, and the
 * handlers at the end turn that into a failed line and a result whose ok stays false. The table of
 * tills must exist before the names in use are read, and a name is registered on the server before
 * the settings are written, so a name lost to another till never reaches rozezo.ini.
 */
#include "TillSetup.h"
#include "core/Text.h"

#include "Discovery.h"

#include "core/Settings.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"

#include <algorithm>
#include <QDir>
#include <QHostInfo>
#include <QSettings>
#include <QSet>

namespace kurulum {

namespace {

constexpr long kLogin = 335544472L;       // isc_login: user name and password not defined
constexpr long kIoError = 335544344L;     // isc_io_error: no such file on the server

// The first case that fits gives the text; an error that fits none keeps the server's own message.
// Path and message go into one arg() call, so a "%2" inside the path isn't taken for a place to
// fill.
QString connectionProblem(const fb::Error& e, const QString& dataPath)
{
    if (e.hasCode(kLogin))
        return QStringLiteral("Şifre yanlış: sunucu SYSDBA kullanıcısını bu şifreyle kabul etmedi.");
    if (e.isConnectionLost())
        return QStringLiteral("Sunucuya ulaşılamadı (%1). Sunucu açık mı, adres ve port doğru mu?\n%2")
            .arg(dataPath, e.message());
    if (e.hasCode(kIoError))
        return QStringLiteral("Sunucuda bu veritabanı yok: %1").arg(dataPath);
    return QStringLiteral("Veritabanı açılamadı (%1): %2").arg(dataPath, e.message());
}

// A row in the system table RDB$RELATIONS means the table exists; without one the scalar is null.
// Firebird stores unquoted names in upper case and the comparison is exact, so the name has to be
// given in upper case.
bool hasTable(fb::Connection& c, const QString& name)
{
    return !fb::scalar(c, QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = :n"),
                       {{QStringLiteral("n"), name}})
                .isNull();
}

} // namespace

void ensureTillTable(fb::Connection& c)
{
    if (hasTable(c, QStringLiteral("KASALAR")))
        return;
    try {
        // The primary key decides between two tills that insert the same name at the same moment:
        // one gets the row, the other an error that registerTill() turns into false.
        fb::exec(c, QStringLiteral("create table KASALAR (KASAADI varchar(40) not null primary key, "
                                   "BILGISAYAR varchar(100), KAYITTARIHI date)"));
    } catch (const fb::Error&) {
        if (!hasTable(c, QStringLiteral("KASALAR"))) // another till made it at the same moment
            throw;
    }
}

// KASALAR is read first, so its spelling is the one kept: with KASA-1 there, a kasa-1 from a
// receipt adds nothing. Blank names are left out. Only KASALAR may be missing; GECICI and GCR are
// queried without a check.
QStringList tillNames(fb::Connection& c)
{
    QStringList names;
    auto collect = [&](const QString& sql) {
        fb::Statement s(c, sql);
        s.open();
        while (s.next()) {
            const QString n = s.value(0).toString().trimmed();
            if (!n.isEmpty() && !std::any_of(names.cbegin(), names.cend(), [&](const QString& m) { return core::text::sameIgnoringCase(m, n); }))
                names << n;
        }
    };
    if (hasTable(c, QStringLiteral("KASALAR")))
        collect(QStringLiteral("select KASAADI from KASALAR"));
    collect(QStringLiteral("select distinct TERMINAL from GECICI"));
    collect(QStringLiteral("select distinct TERMINAL from GCR"));
    return names;
}

// The result is filled as the steps go, so after a failure dataPath or till may already be set;
// only ok tells that the till is ready.
TillResult setUpTill(const TillOptions& o, const Log& log)
{
    TillResult r;
    try {
        // 1. The server.
        QString server = o.server.trimmed();
        int port = o.port;
        QString path = o.path.trimmed();
        if (server.isEmpty()) {
            log(Line::Step, QStringLiteral("Sunucu ağda aranıyor..."));
            const QList<FoundServer> found =
                findServers(o.askAt, o.discoveryPort ? o.discoveryPort : kDiscoveryPort, o.discoveryWaitMs);
            if (found.isEmpty())
                throw StepFailed{QStringLiteral("Ağda yanıt veren bir Rozezo sunucusu bulunamadı. Sunucunun açık "
                                                "olduğuna bakın, ya da adresini verin (--sunucu).")};
            // With several answers nothing is picked, since a wrong guess would tie this till to
            // another database; the person gets the list and names one.
            if (found.size() > 1) {
                QStringList all;
                for (const FoundServer& f : found)
                    all << QStringLiteral("%1 (%2)").arg(f.address, f.name);
                throw StepFailed{QStringLiteral("Ağda birden çok sunucu yanıt verdi: %1. Hangisi olduğunu --sunucu ile verin.")
                                     .arg(all.join(QStringLiteral(", ")))};
            }
            server = found.first().address;
            // A port or path given by the caller wins over the server's answer: 3051 asked for
            // stays 3051, and only 0 takes the port that was found.
            if (port <= 0)
                port = found.first().port;
            if (path.isEmpty())
                path = found.first().path;
            log(Line::Done, QStringLiteral("bulundu: %1 (%2), port %3, %4").arg(server, found.first().name).arg(port).arg(path));
        }
        // These defaults come after the search, or they would hide what the server said. With
        // server "dukkan", port 0 and no path, dataPath becomes
        // dukkan/3050:/srv/rozezo/Kervana.gdb.
        if (port <= 0)
            port = 3050;
        if (path.isEmpty())
            path = QStringLiteral("/srv/rozezo/Kervana.gdb");
        r.dataPath = QStringLiteral("%1/%2:%3").arg(server).arg(port).arg(path);

        // 2. The connection.
        log(Line::Step, QStringLiteral("Bağlantı deneniyor: %1 (kullanıcı %2)").arg(r.dataPath, o.user));
        if (o.password.isEmpty())
            throw StepFailed{QStringLiteral("Sunucunun SYSDBA şifresi gerekli (sunucunun kurulumu onu bir kez gösterdi).")};
        fb::Connection c;
        try {
            c.attach({r.dataPath, o.user, o.password});
        } catch (const fb::Error& e) {
            throw StepFailed{connectionProblem(e, r.dataPath)};
        }
        // STOK stands as the mark of a shop database. The test comes before ensureTillTable(), so
        // that a database of another kind doesn't get a KASALAR table.
        if (!hasTable(c, QStringLiteral("STOK")))
            throw StepFailed{QStringLiteral("%1 bir Rozezo veritabanı değil.").arg(r.dataPath)};
        log(Line::Done, QStringLiteral("bağlandı."));

        // 3. The till's name.
        // rozezo.ini as it is (not made before step 4).
        const QSettings existing(QDir(o.home).filePath(QStringLiteral("rozezo.ini")), QSettings::IniFormat);
        const QString iniTill = existing.value(QStringLiteral("program/till")).toString().trimmed();
        // Compared as text: the same server written once by name and once by address counts as
        // another database, and the old till name is then not kept by itself.
        const bool sameDatabase = existing.value(QStringLiteral("database/path")).toString().trimmed() == r.dataPath;
        log(Line::Step, QStringLiteral("Kasa adı"));
        ensureTillTable(c);
        // Cut to the widths of the columns, 100 for BILGISAYAR and 40 for KASAADI; a longer text
        // would make the insert fail.
        const QString host = QHostInfo::localHostName().left(100);
        QString till = o.till.trimmed().left(40);
        bool registered = false;
        auto isRegistered = [&](const QString& name) {
            return !fb::scalar(c, QStringLiteral("select 1 from KASALAR where upper(KASAADI) = upper(:n)"),
                               {{QStringLiteral("n"), name}})
                        .isNull();
        };
        // False means that another till holds the name or is just taking it (a key violation or a
        // lock conflict), so the caller can try the next one. Any other error goes on to the
        // handlers below.
        auto registerTill = [&](const QString& name) {
            try {
                c.work([&] {
                    fb::exec(c, QStringLiteral("insert into KASALAR (KASAADI, BILGISAYAR, KAYITTARIHI) "
                                               "values (:n, :h, current_timestamp)"),
                             {{QStringLiteral("n"), name}, {QStringLiteral("h"), host}});
                });
                return true;
            } catch (const fb::Error& e) {
                if (e.kind() == fb::Error::Kind::KeyViolation || e.isLockConflict())
                    return false;
                throw;
            }
        };
        // Read once, after the table is sure to exist. A name taken later than this isn't in the
        // list; the insert finds that out.
        const QStringList used = tillNames(c);
        // This case has to come before the test against the names in use: this PC's own name is
        // among them, and a second run would be refused as a duplicate.
        if (!iniTill.isEmpty() && sameDatabase && (till.isEmpty() || core::text::sameIgnoringCase(till, iniTill))) {
            // This PC is a till of this database already: its name stays.
            till = iniTill;
            // The settings may hold a name that KASALAR lacks, for example when the table was made
            // only now; the row is then added.
            if (!isRegistered(till)) {
                registered = registerTill(till);
                if (!registered)
                    throw StepFailed{QStringLiteral("Kasa adı %1 kaydedilemedi: başka bir kasa aynı anda aldı.").arg(till)};
            }
        } else if (!till.isEmpty()) {
            if (std::any_of(used.cbegin(), used.cend(), [&](const QString& u) { return core::text::sameIgnoringCase(u, till); }))
                throw StepFailed{QStringLiteral("Bu kasa adı başka bir kasada kullanılıyor: %1. Başka bir ad verin "
                                                "ya da boş bırakın.").arg(till)};
            registered = registerTill(till);
            if (!registered)
                throw StepFailed{QStringLiteral("Bu kasa adı başka bir kasada kullanılıyor: %1.").arg(till)};
        } else {
            // Tries KASA-1 to KASA-999. With KASA-1 and KASA-2 in use, n = 3 is the first to be
            // inserted; if another till takes it first, registered stays false and the loop goes
            // on with KASA-4.
            for (int n = 1; n < 1000 && !registered; ++n) {
                const QString name = QStringLiteral("KASA-%1").arg(n);
                if (std::any_of(used.cbegin(), used.cend(), [&](const QString& u) { return core::text::sameIgnoringCase(u, name); }))
                    continue;
                registered = registerTill(name);
                if (registered)
                    till = name;
            }
            if (!registered)
                throw StepFailed{QStringLiteral("Boş bir kasa adı bulunamadı.")};
        }
        r.till = till;
        log(registered ? Line::Done : Line::AsIs,
            registered ? QStringLiteral("%1 (sunucuda KASALAR tablosuna kaydedildi; diğer kasalar: %2)")
                             .arg(till, used.isEmpty() ? QStringLiteral("yok") : used.join(QStringLiteral(", ")))
                       : QStringLiteral("%1, zaten bu kasanın adı.").arg(till));
        c.detach();

        // 4. rozezo.ini.
        core::Settings settings(o.home);
        log(Line::Step, QStringLiteral("Ayar dosyası: %1").arg(settings.iniPath()));
        // User, password, path and till must all match for the file to be left alone. The till is
        // compared with its case, which holds on a second run because the file's own spelling was
        // taken above.
        const bool right = sameDatabase && settings.dbUser() == o.user && settings.dbPassword() == o.password
                           && iniTill == till;
        if (right) {
            log(Line::AsIs, QStringLiteral("zaten doğru."));
        } else {
            settings.setDbUser(o.user);
            settings.setDbPassword(o.password);
            settings.setDefaultDatabasePath(r.dataPath);
            settings.setTill(till);
            settings.sync();
            QSettings check(settings.iniPath(), QSettings::IniFormat);
            // The path is read back after sync() to see whether the settings were kept. The row is
            // deleted only if this run added it, so one from an earlier run stays; the first
            // connection is detached by now, hence a new one.
            if (check.value(QStringLiteral("database/path")).toString() != r.dataPath) {
                if (registered) {
                    fb::Connection undo;
                    undo.attach({r.dataPath, o.user, o.password});
                    fb::exec(undo, QStringLiteral("delete from KASALAR where KASAADI = :n"), {{QStringLiteral("n"), till}});
                }
                throw StepFailed{QStringLiteral("%1 yazılamadı.").arg(settings.iniPath())};
            }
            log(Line::Done, QStringLiteral("yazıldı (yalnızca sahibi okur): veri yolu %1, kasa %2.").arg(r.dataPath, till));
        }
        log(Line::Note, QStringLiteral("Bu kasa hazır: Rozezo'yu başlatıp giriş yapın."));
        r.ok = true;
    } catch (const StepFailed& f) {
        log(Line::Failed, f.why);
    } catch (const fb::Error& e) {
        log(Line::Failed, e.message());
    } catch (const std::exception& e) {
        log(Line::Failed, QString::fromUtf8(e.what()));
    }
    return r;
}

} // namespace kurulum
