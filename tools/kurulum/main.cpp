// rozezo-kurulum: the shop's set-up. Without a command a window; with one
// (sunucu, kasa, yedek, yanitla, bul, ev-dosyalari) the same steps for a
// person at a terminal or a script. CommandLine.cpp has the help text.
//
// Exit codes: 0 done, 1 a step failed (said in Turkish), 2 wrong use.

#include "BackupTimer.h"
#include "CommandLine.h"
#include "Discovery.h"
#include "FirebirdServer.h"
#include "KurulumWindow.h"
#include "ServerSetup.h"
#include "TillSetup.h"

#include "books/NewDatabase.h"
#include "core/Settings.h"
#include "ui/screens/Look.h"
#include "ui/screens/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <termios.h>
#include <unistd.h>

namespace {

// Made at the first call and shared from then on, so print() and the commands write through one
// buffer and their lines keep their order.
QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// Given to the set-up functions as their Log. Failures go to stderr and the rest to stdout, so a
// script can part them. Further lines of a message are indented by four spaces under the first,
// and each call flushes, so that the two streams stay in step on a terminal.
void print(kurulum::Line kind, const QString& text)
{
    using kurulum::Line;
    QString prefix;
    switch (kind) {
    case Line::Step: prefix = QStringLiteral("• "); break;
    case Line::Done: prefix = QStringLiteral("  tamam: "); break;
    case Line::AsIs: prefix = QStringLiteral("  değişiklik yok: "); break;
    case Line::Note: prefix = QStringLiteral("  "); break;
    case Line::Failed: prefix = QStringLiteral("  HATA: "); break;
    }
    QTextStream& s = kind == Line::Failed ? err() : out();
    s << prefix << QString(text).replace(u'\n', QStringLiteral("\n    ")) << "\n";
    s.flush();
    out().flush();
}

// Splits as a command line, with quotes respected: systemctl restart "a b" gives three words. The
// word yok gives an empty list, a way to say "no command" that an option left out can't express.
QStringList words(const QString& text)
{
    if (text.trimmed() == u"yok")
        return {};
    return QProcess::splitCommand(text);
}

// An empty text gives an empty list, which makes the search use the broadcast addresses. Spaces
// around the commas and a comma at the end do no harm.
QList<QHostAddress> addresses(const QString& text)
{
    QList<QHostAddress> list;
    for (const QString& a : text.split(u',', Qt::SkipEmptyParts))
        list << QHostAddress(a.trimmed());
    return list;
}

// The password for a till: a file, ROZEZO_SIFRE, else asked on the terminal without echo.
QString tillPassword(const kurulum::CommandLine& c, QString* problem)
{
    // The first source that is present decides, without falling back to the next. A file that
    // can't be opened sets problem, so the caller can tell it from a password that is merely
    // empty.
    if (c.values.contains(QStringLiteral("sifre-dosyasi"))) {
        const QString path = c.value(QStringLiteral("sifre-dosyasi"));
        // The form that the server's set-up writes is tried first; if it yields nothing, the first
        // line of the file is taken as the password itself.
        const QString fromDebianForm = kurulum::readPasswordFile(path);
        if (!fromDebianForm.isEmpty())
            return fromDebianForm;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            *problem = QStringLiteral("%1 okunamadı: %2").arg(path, f.errorString());
            return {};
        }
        return QString::fromUtf8(f.readLine()).trimmed();
    }
    if (qEnvironmentVariableIsSet("ROZEZO_SIFRE"))
        return qEnvironmentVariable("ROZEZO_SIFRE");
    // Without a terminal nobody can answer, so a script gets an empty password instead of a
    // hanging prompt, and setUpTill() then reports that one is needed.
    if (!isatty(STDIN_FILENO))
        return {};
    err() << "Sunucunun SYSDBA şifresi: ";
    // The prompt has no line end, so it must be flushed to be seen before the read waits.
    err().flush();
    termios old {};
    tcgetattr(STDIN_FILENO, &old);
    termios quiet = old;
    // Only the echo goes off; the terminal still collects a whole line, so backspace works while
    // typing.
    quiet.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, stdin) != nullptr;
    // The saved state is put back before the result is looked at, so the echo returns even when
    // the read failed. Enter wasn't echoed either, hence the line end written next.
    tcsetattr(STDIN_FILENO, TCSANOW, &old);
    err() << "\n";
    err().flush();
    return read ? QString::fromUtf8(line).trimmed() : QString();
}

// Settings::homePath() takes its choice in the form of program arguments, so the option is rebuilt
// as --home FOLDER; without it the empty list leaves the folder to Settings.
QString homeOf(const kurulum::CommandLine& c)
{
    const QStringList args = c.values.contains(QStringLiteral("home"))
                                 ? QStringList{QStringLiteral("--home"), c.value(QStringLiteral("home"))}
                                 : QStringList{};
    return core::Settings::homePath(args);
}

int serverCommand(const kurulum::CommandLine& c)
{
    kurulum::ServerOptions o;
    // Only an option that was given overwrites its field, so the defaults of ServerOptions hold
    // for the others.
    auto take = [&](const char* name, QString& into) {
        if (c.values.contains(QLatin1String(name)))
            into = c.value(QLatin1String(name));
    };
    take("firebird-kok", o.firebirdRoot);
    take("firebird-programi", o.serverProgram);
    take("sunucu-kullanicisi", o.serverUser);
    take("sifre-dosyasi", o.passwordFile);
    take("veri-klasoru", o.dataFolder);
    take("veritabani", o.databaseName);
    take("dinle", o.listen);
    take("adres", o.address);
    take("bilgi-dosyasi", o.infoFile);
    if (c.values.contains(QStringLiteral("servis")))
        o.service = words(c.value(QStringLiteral("servis")));
    if (c.values.contains(QStringLiteral("port"))) {
        bool ok = false;
        o.port = c.value(QStringLiteral("port")).toInt(&ok);
        // 0 is refused here because ServerOptions reads it as "use firebird.conf's port". So 0,
        // 70000 and abc all end with code 2 before the set-up starts.
        if (!ok || o.port <= 0 || o.port > 65535) {
            err() << "rozezo-kurulum: --port 1 ile 65535 arasında bir sayı olmalı\n";
            return 2;
        }
    }
    // A command given wins, and yok turns the service off. Otherwise the unit is enabled only
    // where systemd runs the PC, which this folder shows; elsewhere the list stays empty and
    // nothing is started.
    if (c.values.contains(QStringLiteral("yanit-servisi")))
        o.responderService = words(c.value(QStringLiteral("yanit-servisi")));
    else if (QFile::exists(QStringLiteral("/run/systemd/system")))
        o.responderService = {QStringLiteral("systemctl"), QStringLiteral("enable"), QStringLiteral("--now"),
                              QStringLiteral("rozezo-yanit.service")};
    o.demo = c.has(QStringLiteral("demo"));
    o.allowInstall = c.has(QStringLiteral("paket-kur"));
    return kurulum::setUpServer(o, print).ok ? 0 : 1;
}

int tillCommand(const kurulum::CommandLine& c)
{
    kurulum::TillOptions o;
    o.home = homeOf(c);
    o.server = c.value(QStringLiteral("sunucu"));
    // 0 for either port means "not given": setUpTill() then takes the server's answer or 3050 for
    // this one, and kDiscoveryPort for the search.
    o.port = c.value(QStringLiteral("port"), QStringLiteral("0")).toInt();
    o.path = c.value(QStringLiteral("yol"));
    o.till = c.value(QStringLiteral("kasa-adi"));
    o.askAt = addresses(c.value(QStringLiteral("ara")));
    o.discoveryPort = quint16(c.value(QStringLiteral("arama-portu"), QStringLiteral("0")).toUInt());
    QString problem;
    // Asked for last, once the other options are read. An unreadable password file ends as wrong
    // use, before the network is touched.
    o.password = tillPassword(c, &problem);
    if (!problem.isEmpty()) {
        err() << "rozezo-kurulum: " << problem << "\n";
        return 2;
    }
    return kurulum::setUpTill(o, print).ok ? 0 : 1;
}

int backupCommand(const kurulum::CommandLine& c)
{
    kurulum::BackupTimerOptions o;
    o.home = homeOf(c);
    o.time = c.value(QStringLiteral("saat"));
    o.folder = c.value(QStringLiteral("klasor"));
    o.program = c.value(QStringLiteral("yedek-programi"));
    o.unitFolder = c.value(QStringLiteral("zamanlayici-klasoru"));
    if (c.values.contains(QStringLiteral("systemctl")))
        o.systemctl = words(c.value(QStringLiteral("systemctl")));
    // Cron is used when asked for, or when there is no systemd for the user. Naming a unit folder
    // keeps the systemd way even then, so that units can be written to a folder of choice.
    o.cron = c.has(QStringLiteral("cron"))
             || (!c.values.contains(QStringLiteral("zamanlayici-klasoru")) && !kurulum::userSystemdAvailable());
    if (o.time.isEmpty() || o.folder.isEmpty()) {
        err() << "rozezo-kurulum: yedek --saat SS:DD ve --klasor KLASÖR ister\n";
        return 2;
    }
    return kurulum::setUpBackupTimer(o, print) ? 0 : 1;
}

int respondCommand(const kurulum::CommandLine& c)
{
    const QString info = c.value(QStringLiteral("bilgi-dosyasi"), QStringLiteral("/etc/rozezo/sunucu.ini"));
    const quint16 port = quint16(c.value(QStringLiteral("port"), QString::number(kurulum::kDiscoveryPort)).toUInt());
    const QString bind = c.value(QStringLiteral("dinle"));
    const QHostAddress address = bind.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(bind);
    // Flushed before respond() takes over, so the address and port in use can be read while it
    // runs.
    out() << "rozezo-kurulum yanitla: UDP " << address.toString() << ":" << port << ", " << info << "\n";
    out().flush();
    QString why;
    if (!kurulum::respond(address, port, info, &why)) {
        err() << "rozezo-kurulum yanitla: port " << port << " açılamadı: " << why << "\n";
        return 1;
    }
    return 0;
}

int findCommand(const kurulum::CommandLine& c)
{
    const auto found = kurulum::findServers(addresses(c.value(QStringLiteral("ara"))),
                                            quint16(c.value(QStringLiteral("arama-portu"), QString::number(kurulum::kDiscoveryPort)).toUInt()),
                                            2000);
    if (found.isEmpty()) {
        err() << "Ağda yanıt veren bir Rozezo sunucusu bulunamadı.\n";
        return 1;
    }
    // One server a line with tabs between address, name, port and path, so a script can split it
    // even if the name has spaces. No answer at all gives code 1.
    for (const kurulum::FoundServer& s : found)
        out() << s.address << "\t" << s.name << "\t" << s.port << "\t" << s.path << "\n";
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    // Parsed before an application object exists, so help and wrong use are answered without a
    // display.
    const kurulum::CommandLine c = kurulum::CommandLine::parse(raw);
    if (c.help) {
        QTextStream(stdout) << kurulum::CommandLine::helpText();
        return 0;
    }
    if (!c.problem.isEmpty()) {
        QTextStream(stderr) << "rozezo-kurulum: " << c.problem << "\n\n" << kurulum::CommandLine::helpText();
        return 2;
    }

    // Only the window needs a QApplication and with it a display. The block returns from here,
    // because a process may have just one application object and the commands make their own.
    if (c.command.isEmpty()) {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("rozezo-kurulum"));
        ui::applyLook(app);
        ui::setUpQtDialogs(app, core::Settings::localeIn(homeOf(c))); // the folder dialog in Turkish
        kurulum::KurulumWindow window(homeOf(c));
        window.show();
        return app.exec();
    }

    // Enough for the network and processes without a display, so the commands also run over a
    // remote shell or from a service.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rozezo-kurulum"));
    if (c.command == u"sunucu")
        return serverCommand(c);
    if (c.command == u"kasa")
        return tillCommand(c);
    if (c.command == u"yedek")
        return backupCommand(c);
    if (c.command == u"yanitla")
        return respondCommand(c);
    if (c.command == u"bul")
        return findCommand(c);
    // ev-dosyalari
    try {
        // The command that none of the tests above took ends here. first() needs at least one
        // positional argument, the folder to write to; the files written are listed one a line.
        for (const QString& f : books::writeHomeFiles(c.positional.first()))
            out() << f << "\n";
    } catch (const std::exception& e) {
        err() << "rozezo-kurulum: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
