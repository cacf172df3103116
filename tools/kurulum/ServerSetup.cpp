/*
 * Makes this PC the shop's Firebird server in six steps: the server program, the SYSDBA password,
 * firebird.conf, the data folder, the database and the text the responder gives out. completed()
 * fills the options left empty, then setUpServer compares each step with what it finds and changes
 * only what differs, so it can be run again. The password and conf steps share the knowledge of
 * whether the server is running and at which address, because one may leave it stopped for the
 * next to start. A failing step throws, which ends the run with a Failed line and ok left false.
 */
#include "ServerSetup.h"

#include "FirebirdServer.h"

#include "books/NewDatabase.h"
#include "core/Password.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QNetworkInterface>

#include <sys/stat.h>
#include <unistd.h>

namespace kurulum {

namespace {

const QString kSysdba = QStringLiteral("SYSDBA");
// Firebird's standard port, which holds when firebird.conf has no active RemoteServicePort line.
constexpr int kDefaultPort = 3050;
// The limit for one wait, in seconds; a stop followed by a start may take it twice, besides the
// time of the service commands.
constexpr int kStartSeconds = 30;

QString confPathOf(const ServerOptions& o)
{
    const QString path = QDir(o.firebirdRoot).filePath(QStringLiteral("firebird.conf"));
    // Follows symbolic links to the real file. Writing ends in a rename, which would otherwise
    // replace the link with a plain file and leave its target unchanged. The canonical path is
    // empty when nothing exists there; the plain path is then used, so the read error names it.
    const QString real = QFileInfo(path).canonicalFilePath();
    return real.isEmpty() ? path : real;
}

QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw StepFailed{QStringLiteral("%1 okunamadı: %2").arg(path, f.errorString())};
    return QString::fromUtf8(f.readAll());
}

// The address a program of this PC reaches a server bound to `bind` at.
QString localHostFor(const QString& bind)
{
    if (bind.isEmpty() || bind == u"0.0.0.0" || bind.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return QStringLiteral("127.0.0.1");
    return bind;
}

QString securityDatabaseOf(const QString& confText, const QString& root)
{
    // With no active line the default applies and becomes
    // /var/lib/firebird/3.0/system/security3.fdb. The two macros are expanded here because the
    // path goes to a tool as plain text; a path without them passes through unchanged.
    QString db = conf::value(confText, QStringLiteral("SecurityDatabase"));
    if (db.isEmpty())
        db = QStringLiteral("$(dir_secDb)/security3.fdb");
    db.replace(QStringLiteral("$(dir_secDb)"), QStringLiteral("/var/lib/firebird/3.0/system"));
    db.replace(QStringLiteral("$(root)"), root);
    return db;
}

// The server as its service command starts and stops it, and as it answers.
class Server {
public:
    // Keeps a reference, so the options must outlive this object; in setUpServer they are declared
    // before it.
    explicit Server(const ServerOptions& o) : o_(o) {}

    void service(const QString& action)
    {
        // The action takes the place of "{}" in the template: "stop" gives "systemctl stop
        // firebird3.0". An exit code of -1 means that the command did not start or ran past the
        // 120 seconds, and it is treated like any other failure.
        const Run r = run(command(o_.service, {action}), {}, 120);
        if (r.exitCode != 0)
            throw StepFailed{QStringLiteral("Sunucu hizmeti (%1 %2) başarısız: %3")
                                 .arg(o_.service.join(u' '), action,
                                      r.output.isEmpty() ? QStringLiteral("çıkış kodu %1").arg(r.exitCode) : r.output)};
    }

    void stop(const QString& host, int port)
    {
        service(QStringLiteral("stop"));
        // The return of the service command is not taken as proof. The password step needs the
        // security database released, so the port has to fall silent first.
        if (!waitUntilGone(host, port, kStartSeconds))
            throw StepFailed{QStringLiteral("Sunucu durmadı: %1:%2 hâlâ yanıt veriyor.").arg(host).arg(port)};
    }

    // Starts it and waits until it takes the password.
    Answer start(const QString& host, int port, const QString& password, QString* why)
    {
        service(QStringLiteral("start"));
        const Answer a = waitForServer(host, port, kSysdba, password, kStartSeconds);
        // waitForServer gives no reason, so one more probe is made to fetch it. Only a failing
        // service command throws here; a refused password or a silent server is returned for the
        // caller to judge.
        if (a != Answer::Accepted && why)
            probe(host, port, kSysdba, password, why);
        return a;
    }

private:
    const ServerOptions& o_;
};

} // namespace

QString lanAddress()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& i : interfaces) {
        const auto f = i.flags();
        // Loopback and interfaces without a working link are passed over, since tills cannot reach
        // this PC through them.
        if (!(f & QNetworkInterface::IsUp) || !(f & QNetworkInterface::IsRunning) || (f & QNetworkInterface::IsLoopBack))
            continue;
        // The first IPv4 address wins, in the order the system lists the interfaces. A PC with
        // both cable and wireless may need the address given in the options.
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol && !e.ip().isLoopback())
                return e.ip().toString();
    }
    // Empty when there is no network; completed() then falls back to the host name.
    return {};
}

// Works on its own copy and fills only the empty options, so a value given by the caller is kept.
ServerOptions completed(ServerOptions o)
{
    if (o.service.isEmpty()) {
        // The directory is there only when systemd runs as init; otherwise the init script is
        // called, which takes the action as its argument.
        if (QFileInfo::exists(QStringLiteral("/run/systemd/system")))
            o.service = {QStringLiteral("systemctl"), QStringLiteral("{}"), QStringLiteral("firebird3.0")};
        else
            o.service = {QStringLiteral("/etc/init.d/firebird3.0"), QStringLiteral("{}")};
    }
    if (o.passwordFile.isEmpty())
        o.passwordFile = QFileInfo(confPathOf(o)).absoluteDir().filePath(QStringLiteral("SYSDBA.password"));
    if (o.address.isEmpty())
        o.address = (!o.listen.isEmpty() && o.listen != u"0.0.0.0") ? o.listen : lanAddress();
    if (o.address.isEmpty())
        o.address = QHostInfo::localHostName();
    return o;
}

ServerResult setUpServer(const ServerOptions& given, const Log& log)
{
    const ServerOptions o = completed(given);
    ServerResult r;
    r.address = o.address;
    Server server(o);
    try {
        // 1. The server program.
        log(Line::Step, QStringLiteral("Firebird 3 sunucusu: %1").arg(o.serverProgram));
        // The executable itself is the test, not the package list, so a server installed in
        // another way counts too.
        if (!QFileInfo(o.serverProgram).isExecutable()) {
            if (!o.allowInstall)
                throw StepFailed{QStringLiteral("Firebird 3 sunucusu kurulu değil (%1 yok). Kurmak için: "
                                                "sudo apt-get install firebird3.0-server, ya da bu adımı "
                                                "--paket-kur ile çalıştırın.")
                                     .arg(o.serverProgram)};
            if (!runningAsRoot())
                throw StepFailed{QStringLiteral("Paket kurmak yönetici yetkisi ister: sudo ile çalıştırın.")};
            log(Line::Note, QStringLiteral("apt-get install firebird3.0-server çalışıyor..."));
            // Debian's package would otherwise ask for a SYSDBA password on a terminal that may
            // not exist. A download can be slow, hence the limit of 1800 seconds.
            const Run apt = run({QStringLiteral("env"), QStringLiteral("DEBIAN_FRONTEND=noninteractive"),
                                 QStringLiteral("apt-get"), QStringLiteral("install"), QStringLiteral("-y"),
                                 QStringLiteral("-q"), QStringLiteral("firebird3.0-server")},
                                {}, 1800);
            // A good exit code is not enough: the program must now be where the later steps expect
            // it.
            if (apt.exitCode != 0 || !QFileInfo(o.serverProgram).isExecutable())
                throw StepFailed{QStringLiteral("firebird3.0-server kurulamadı:\n%1").arg(apt.output.right(2000))};
            log(Line::Done, QStringLiteral("firebird3.0-server kuruldu."));
        } else {
            log(Line::AsIs, QStringLiteral("kurulu."));
        }

        // What firebird.conf says now, and what it should say.
        const QString confPath = confPathOf(o);
        // Kept unchanged to the end of the conf step: it tells whether anything differs, and it is
        // what gets written back if the server does not start with the new settings.
        const QString text = readText(confPath);
        bool portSet = false;
        // toInt() gives 0 for text that is no number, and that counts as not set. So no line,
        // "abc" and 0 all lead to 3050.
        const int confPort = conf::value(text, QStringLiteral("RemoteServicePort"), &portSet).toInt();
        const int currentPort = portSet && confPort > 0 ? confPort : kDefaultPort;
        // A port of 0 in the options keeps the current one: with 3051 in the file it stays 3051.
        const int port = o.port > 0 ? o.port : currentPort;
        const QString currentHost = localHostFor(conf::value(text, QStringLiteral("RemoteBindAddress")));
        const QString host = localHostFor(o.listen);
        QString wanted = o.listen.isEmpty() ? conf::withoutValue(text, QStringLiteral("RemoteBindAddress"))
                                            : conf::withValue(text, QStringLiteral("RemoteBindAddress"), o.listen);
        // The port line is touched only for a real change, so a file that relies on the default
        // does not gain a line and count as changed.
        if (port != currentPort)
            wanted = conf::withValue(wanted, QStringLiteral("RemoteServicePort"), QString::number(port));
        const bool confChanged = wanted != text;
        // Taken from the text as read, since the password is set before the new firebird.conf is
        // written.
        const QString securityDb = securityDatabaseOf(text, o.firebirdRoot);
        r.port = port;

        // 2. The SYSDBA password.
        log(Line::Step, QStringLiteral("SYSDBA şifresi (%1)").arg(o.passwordFile));
        // Tested before anything is changed, so a taken port leaves the PC as it was. An unchanged
        // port is not tested, because the running server itself holds it.
        if (port != currentPort && !portFree(o.listen.isEmpty() ? QString() : host, port))
            throw StepFailed{QStringLiteral("Port %1 kullanımda: bu bilgisayarda başka bir program onu dinliyor. "
                                            "Başka bir port seçin; firebird.conf, şifre ve sunucu olduğu gibi bırakıldı.")
                                 .arg(port)};
        bool ours = false;
        QString password = readPasswordFile(o.passwordFile, &ours);
        // Asks at the old address and port: the new settings are not yet in the file, let alone in
        // the server.
        Answer now = probe(currentHost, currentPort, kSysdba, password);
        bool running = now != Answer::NoServer;
        // A stopped server cannot confirm the password. If the file is this set-up's own and the
        // conf stays as it is, starting the server is enough to ask it, and may save setting a new
        // password.
        if (!running && !confChanged && ours && !password.isEmpty()) {
            QString why;
            now = server.start(currentHost, currentPort, password, &why);
            running = now != Answer::NoServer;
            if (!running)
                throw StepFailed{QStringLiteral("Sunucu başlamadı: %1").arg(why)};
        }
        // All three must hold to keep the password. One that works but stands in a file of another
        // origin, such as the package's, is replaced by a generated one.
        if (ours && !password.isEmpty() && now == Answer::Accepted) {
            log(Line::AsIs, QStringLiteral("sunucu bu dosyadaki şifreyi kabul ediyor; değiştirilmedi."));
        } else {
            if (running) {
                log(Line::Note, QStringLiteral("Şifre için sunucu bir an durduruluyor..."));
                // The running server holds the security database, and the embedded engine needs it
                // for itself.
                server.stop(currentHost, currentPort);
                running = false;
            }
            const QString fresh = core::password::generate();
            try {
                setSysdbaPassword(o.firebirdRoot, securityDb, o.serverUser, fresh);
                writePasswordFile(o.passwordFile, fresh);
            } catch (const StepFailed&) {
                // A second failure while restarting is swallowed, so that the outer throw reports
                // the first one, which is the cause.
                try {
                    QString why;
                    server.start(currentHost, currentPort, password, &why); // back as it was
                } catch (const StepFailed&) {
                }
                throw;
            }
            // The server is stopped at this point and running is false, whichever way it came
            // here. The next step relies on that to start it and to see the new password accepted.
            password = fresh;
            r.passwordSet = true;
            log(Line::Done, QStringLiteral("yeni SYSDBA şifresi kondu ve %1 içine yazıldı (yalnızca sahibi okur).")
                                .arg(o.passwordFile));
            log(Line::Note, QStringLiteral("SYSDBA şifresi: %1   (bir kez gösterilir: not edin, her kasada gerekir)")
                                .arg(fresh));
        }
        r.password = password;

        // 3. firebird.conf: the shop's network let in, the port.
        log(Line::Step, QStringLiteral("Ağ ayarı (%1): %2, port %3")
                            .arg(confPath,
                                 o.listen.isEmpty() ? QStringLiteral("dükkânın ağı içeri alınır (RemoteBindAddress kapalı)")
                                                    : QStringLiteral("RemoteBindAddress = %1").arg(o.listen))
                            .arg(port));
        if (confChanged) {
            if (running) {
                // Stops at the old address, where the server still answers, while the start below
                // waits at the new one.
                server.stop(currentHost, currentPort);
                running = false;
            }
            writeFileAtomically(confPath, wanted.toUtf8());
            QString why;
            // Only Accepted counts. A server that answers but refuses the password also leads to
            // the old file being put back.
            if (server.start(host, port, password, &why) != Answer::Accepted) {
                // The old text must be back before the restart, or the server would read the
                // failed settings again. The plain stop command is used without waiting for the
                // port, since a server that failed to start may not be listening.
                writeFileAtomically(confPath, text.toUtf8());
                try {
                    server.service(QStringLiteral("stop"));
                    QString ignored;
                    server.start(currentHost, currentPort, password, &ignored);
                } catch (const StepFailed&) {
                }
                throw StepFailed{QStringLiteral("Sunucu yeni ayarla başlamadı (%1); firebird.conf eski haline getirildi.")
                                     .arg(why)};
            }
            log(Line::Done, QStringLiteral("firebird.conf yazıldı, sunucu yeniden başladı."));
        } else {
            // Reached with the server stopped when the password was just set, so this start also
            // checks that password.
            if (!running) {
                QString why;
                if (server.start(host, port, password, &why) != Answer::Accepted)
                    throw StepFailed{QStringLiteral("Sunucu başlamadı ya da şifreyi kabul etmedi: %1").arg(why)};
                log(Line::Done, QStringLiteral("firebird.conf zaten doğru; sunucu başlatıldı."));
            } else {
                log(Line::AsIs, QStringLiteral("zaten doğru."));
            }
        }

        // 4. The data folder.
        log(Line::Step, QStringLiteral("Veri klasörü: %1 (sahibi %2)").arg(o.dataFolder, o.serverUser));
        unsigned uid = 0, gid = 0;
        if (!userIds(o.serverUser, &uid, &gid))
            throw StepFailed{QStringLiteral("Bu bilgisayarda %1 kullanıcısı yok (Firebird sunucusu kurulu mu?).")
                                 .arg(o.serverUser)};
        // stat, chown and chmod take bytes in the file system's encoding, not a QString.
        const QByteArray folder = QFile::encodeName(o.dataFolder);
        struct stat st {};
        const bool existed = ::stat(folder.constData(), &st) == 0;
        if (existed && !S_ISDIR(st.st_mode))
            throw StepFailed{QStringLiteral("%1 bir klasör değil.").arg(o.dataFolder)};
        // Owner and group need all their bits, while the bits for others are ignored: 0775 passes,
        // but 0755 fails because 0755 & 0770 is 0750. The owning group is not compared.
        const bool right = existed && st.st_uid == uid && (st.st_mode & 0770) == 0770;
        if (!right) {
            // Asked only when something has to change, so a correct folder also passes without
            // root.
            if (!runningAsRoot())
                throw StepFailed{QStringLiteral("Klasörü %1 kullanıcısına vermek yönetici yetkisi ister: sudo ile çalıştırın.")
                                     .arg(o.serverUser)};
            if (!existed && !QDir().mkpath(o.dataFolder))
                throw StepFailed{QStringLiteral("%1 oluşturulamadı.").arg(o.dataFolder)};
            // mkpath leaves permissions that depend on the umask; chmod makes them exactly 0770.
            if (::chown(folder.constData(), uid, gid) != 0 || ::chmod(folder.constData(), 0770) != 0)
                throw StepFailed{QStringLiteral("%1 sahibi değiştirilemedi: %2").arg(o.dataFolder, QString::fromLocal8Bit(strerror(errno)))};
        }
        // Correct bits on the folder do not help if a parent folder shuts the server's user out,
        // so the write test runs as that user. Only root can switch users, hence the condition.
        if (runningAsRoot()) {
            const Run reach = run({QStringLiteral("setpriv"), QStringLiteral("--reuid=") + o.serverUser,
                                   QStringLiteral("--regid=") + o.serverUser, QStringLiteral("--init-groups"),
                                   QStringLiteral("test"), QStringLiteral("-w"), o.dataFolder});
            if (reach.exitCode != 0)
                throw StepFailed{QStringLiteral("%1 kullanıcısı %2 klasörüne yazamıyor (üst klasörlerden biri ona kapalı).")
                                     .arg(o.serverUser, o.dataFolder)};
        }
        log(right ? Line::AsIs : Line::Done,
            right ? QStringLiteral("zaten doğru.")
                  : QStringLiteral("%1; sahibi %2, izinleri 0770.")
                        .arg(existed ? QStringLiteral("klasör vardı") : QStringLiteral("klasör oluşturuldu"), o.serverUser));

        // 5. The shop's database, through the server as the tills reach it.
        r.databaseFile = QDir(o.dataFolder).filePath(o.databaseName);
        r.dataPath = QStringLiteral("%1/%2:%3").arg(o.address).arg(port).arg(r.databaseFile);
        log(Line::Step, QStringLiteral("Dükkânın veritabanı: %1").arg(r.dataPath));
        if (QFileInfo::exists(r.databaseFile)) {
            fb::Connection c;
            c.attach({r.dataPath, kSysdba, password});
            // An existing file counts as the shop's if it has a table STOK. The name is in
            // capitals because Firebird stores unquoted names that way.
            const bool shop = !fb::scalar(c, QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'STOK'")).isNull();
            // Detached before the verdict, so the failing path does not leave the database
            // attached.
            c.detach();
            if (!shop)
                throw StepFailed{QStringLiteral("%1 var ama bir Rozezo veritabanı değil; dokunulmadı.").arg(r.databaseFile)};
            log(Line::AsIs, QStringLiteral("var; olduğu gibi bırakıldı (içindeki veriler duruyor)."));
        } else {
            books::NewDatabaseOptions n;
            n.path = r.dataPath;
            n.user = kSysdba;
            n.password = password;
            n.demo = o.demo;
            const books::NewDatabaseResult made = books::createNewDatabase(n);
            // Filled only for a database made in this run; for an existing one both passwords stay
            // as ServerResult sets them.
            r.adminPassword = made.adminPassword;
            r.supervisorPassword = made.supervisorPassword;
            log(Line::Done, o.demo ? QStringLiteral("tanıtım dükkânıyla oluşturuldu (%1 ürün).").arg(made.products)
                                   : QStringLiteral("boş olarak oluşturuldu."));
            log(Line::Note, QStringLiteral("Programa giriş: kullanıcı %1, şifre %2; yetkili şifresi %3   "
                                           "(bir kez gösterilir: not edin)")
                                .arg(made.adminUser, made.adminPassword, made.supervisorPassword));
        }

        // 6. What the responder tells the tills.
        log(Line::Step, QStringLiteral("Kasaların sunucuyu bulması: %1").arg(o.infoFile));
        const QByteArray info = QStringLiteral("# rozezo-kurulum yanitla bunu, sunucuyu arayan kasalara söyler.\n"
                                               "[sunucu]\nad=%1\nport=%2\nyol=%3\n")
                                    .arg(QHostInfo::localHostName())
                                    .arg(port)
                                    .arg(r.databaseFile)
                                    .toUtf8();
        QFile old(o.infoFile);
        // Compared byte for byte, so a new host name, port or path is enough to rewrite the file.
        // A file that is absent or cannot be opened counts as different.
        const bool same = old.open(QIODevice::ReadOnly) && old.readAll() == info;
        old.close();
        if (!same) {
            if (!QDir().mkpath(QFileInfo(o.infoFile).absolutePath()))
                throw StepFailed{QStringLiteral("%1 klasörü oluşturulamadı.").arg(QFileInfo(o.infoFile).absolutePath())};
            // Readable by all users: it holds the name, port and path, but no password.
            writeFileAtomically(o.infoFile, info, 0644);
        }
        // Runs even when the text was already right, because the service may still be off;
        // "systemctl enable --now" also succeeds on one that is already running.
        if (!o.responderService.isEmpty()) {
            const Run svc = run(o.responderService);
            if (svc.exitCode != 0)
                throw StepFailed{QStringLiteral("Yanıt hizmeti (%1) başlatılamadı: %2").arg(o.responderService.join(u' '), svc.output)};
        }
        log(same ? Line::AsIs : Line::Done,
            same ? QStringLiteral("zaten doğru.") : QStringLiteral("yazıldı; kasalar sunucuyu ağda bulabilir."));
        if (o.responderService.isEmpty())
            log(Line::Note, QStringLiteral("Yanıt hizmeti başlatılmadı (bu bilgisayarda systemd yok ya da istenmedi): "
                                           "kasalarda sunucunun adresini verin, ya da burada "
                                           "\"rozezo-kurulum yanitla\" çalışsın."));

        // The closing summary repeats what a till needs. The port is added to the command only
        // when it is not 3050, so the usual case stays short to type.
        log(Line::Note, QStringLiteral("Bir kasanın gerekenleri: sunucu adresi %1, port %2, veritabanı %3, kullanıcı "
                                       "SYSDBA ve SYSDBA şifresi (%4 içinde).\nVeri yolu: %5\nHer kasada: "
                                       "rozezo-kurulum kasa --sunucu %1%6")
                            .arg(o.address)
                            .arg(port)
                            .arg(r.databaseFile, o.passwordFile, r.dataPath,
                                 port == kDefaultPort ? QString() : QStringLiteral(" --port %1").arg(port)));
        // Set as the very last act, so a failure in any step leaves it false, while the fields
        // filled before the failure are still returned.
        r.ok = true;
    } catch (const StepFailed& f) {
        // StepFailed has no std::exception base, so it needs its own handler. What earlier steps
        // completed stays in place, and the next run finds it as it is.
        log(Line::Failed, f.why);
    } catch (const fb::Error& e) {
        log(Line::Failed, e.message());
    } catch (const std::exception& e) {
        log(Line::Failed, QString::fromUtf8(e.what()));
    }
    return r;
}

} // namespace kurulum
