/*
 * Runs a set-up on request and turns its progress into line signals, closing with finished(ok). As
 * root, makeServer works inside this process; otherwise it starts the command-line tool through
 * the elevation command and turns the printed lines back into kinds and texts. That path returns
 * before the work is done, and process_ marks it as running until the child ends. The till and the
 * backup run to their end within the call, so their finished comes before the return.
 */
#include "KurulumDesk.h"

#include "BackupTimer.h"
#include "Discovery.h"
#include "FirebirdServer.h"
#include "ServerSetup.h"
#include "TillSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace kurulum {

KurulumDesk::KurulumDesk(QString home, QObject* parent)
    : QObject(parent)
    , home_(std::move(home))
{
}

KurulumDesk::~KurulumDesk()
{
    // The child's handlers capture this object, so a child still running is killed and given up to
    // 3000 ms to end.
    if (process_) {
        process_->kill();
        process_->waitForFinished(3000);
    }
}

void KurulumDesk::makeServer(bool demo, const QString& dataFolder, bool allowInstall)
{
    // One child at a time owns process_ and pending_; a second request is dropped without a
    // finished signal.
    if (busy())
        return;
    const Log log = [this](Line k, const QString& t) { say(k, t); };
    if (runningAsRoot()) {
        ServerOptions o;
        o.demo = demo;
        o.allowInstall = allowInstall;
        if (!dataFolder.trimmed().isEmpty())
            o.dataFolder = dataFolder.trimmed();
        // This directory exists only where systemd is the running init, so systemctl is asked for
        // nowhere else.
        if (QFileInfo::exists(QStringLiteral("/run/systemd/system")))
            o.responderService = {QStringLiteral("systemctl"), QStringLiteral("enable"), QStringLiteral("--now"),
                                  QStringLiteral("rozezo-yanit.service")};
        Q_EMIT finished(setUpServer(o, log).ok);
        return;
    }
    // Looked up before starting, so that a PC without the tool gets the command to type in a
    // terminal.
    const QString tool = elevation_.isEmpty() ? QString() : QStandardPaths::findExecutable(elevation_.first());
    if (tool.isEmpty()) {
        say(Line::Failed, QStringLiteral("Sunucu kurulumu yönetici yetkisi ister. Bir terminalde çalıştırın:\n"
                                         "sudo rozezo-kurulum sunucu%1").arg(demo ? QStringLiteral(" --demo") : QString()));
        Q_EMIT finished(false);
        return;
    }
    // The first word of elevation_ is the program; the words after it must come before the path of
    // rozezo-kurulum and its arguments.
    QStringList args = elevation_.mid(1);
    args << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("rozezo-kurulum"))
         << QStringLiteral("sunucu");
    if (demo)
        args << QStringLiteral("--demo");
    if (allowInstall)
        args << QStringLiteral("--paket-kur");
    if (!dataFolder.trimmed().isEmpty())
        args << QStringLiteral("--veri-klasoru") << dataFolder.trimmed();
    say(Line::Note, QStringLiteral("Yönetici şifresi sorulacak (sunucu kurulumu yönetici yetkisi ister)."));
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::MergedChannels);
    connect(process_.get(), &QProcess::readyRead, this, [this] {
        // A read can end inside a line or a UTF-8 character, so bytes gather in pending_ and are
        // decoded only up to a newline.
        pending_ += process_->readAll();
        int nl;
        while ((nl = pending_.indexOf('\n')) >= 0) {
            const QString l = QString::fromUtf8(pending_.left(nl));
            pending_.remove(0, nl + 1);
            Line kind = Line::Note;
            QString text = l;
            // Each mid() drops the prefix just matched, counted in characters and not in bytes: "
            // tamam: " is 9. A line without a known prefix becomes a trimmed Note.
            if (l.startsWith(QStringLiteral("• "))) {
                kind = Line::Step;
                text = l.mid(2);
            } else if (l.startsWith(QStringLiteral("  tamam: "))) {
                kind = Line::Done;
                text = l.mid(9);
            } else if (l.startsWith(QStringLiteral("  değişiklik yok: "))) {
                kind = Line::AsIs;
                text = l.mid(18);
            } else if (l.startsWith(QStringLiteral("  HATA: "))) {
                kind = Line::Failed;
                text = l.mid(8);
            } else {
                text = l.trimmed();
            }
            say(kind, text);
        }
    });
    connect(process_.get(), &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        const bool ok = status == QProcess::NormalExit && code == 0;
        // pkexec exits with 126 when its password question is dismissed, so the set-up has not run
        // at all.
        if (!ok && code == 126)
            say(Line::Failed, QStringLiteral("Yönetici şifresi verilmedi; hiçbir şey değiştirilmedi."));
        // release() empties process_ before finished goes out, so busy() is already false for its
        // receivers; deleteLater() because the process is still emitting this signal.
        process_.release()->deleteLater();
        Q_EMIT finished(ok);
    });
    process_->start(tool, args);
}

QString KurulumDesk::findServer()
{
    say(Line::Step, QStringLiteral("Sunucu ağda aranıyor..."));
    const QList<FoundServer> found = findServers({}, kDiscoveryPort, 2000);
    if (found.isEmpty()) {
        say(Line::Failed, QStringLiteral("Ağda yanıt veren bir Rozezo sunucusu bulunamadı. Sunucu açık mı? "
                                         "Adresini elle yazabilirsiniz."));
        return {};
    }
    for (const FoundServer& f : found)
        say(Line::Done, QStringLiteral("%1 (%2), port %3, %4").arg(f.address, f.name).arg(f.port).arg(f.path));
    if (found.size() > 1) {
        say(Line::Note, QStringLiteral("Birden çok sunucu yanıt verdi: hangisi olduğunu adres alanına yazın."));
        return {};
    }
    return found.first().address;
}

bool KurulumDesk::makeTill(const QString& server, const QString& password, const QString& till)
{
    TillOptions o;
    o.home = home_;
    o.server = server.trimmed();
    o.password = password;
    o.till = till.trimmed();
    const bool ok = setUpTill(o, [this](Line k, const QString& t) { say(k, t); }).ok;
    Q_EMIT finished(ok);
    return ok;
}

bool KurulumDesk::makeBackupTimer(const QString& time, const QString& folder)
{
    BackupTimerOptions o;
    o.home = home_;
    o.time = time;
    o.folder = folder;
    o.cron = !userSystemdAvailable();
    const bool ok = setUpBackupTimer(o, [this](Line k, const QString& t) { say(k, t); });
    Q_EMIT finished(ok);
    return ok;
}

} // namespace kurulum
