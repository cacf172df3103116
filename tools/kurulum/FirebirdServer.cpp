/*
 * Groups the steps for setting up a Firebird server: editing firebird.conf text, testing whether a
 * server answers and takes a password, running other programs, and writing the SYSDBA password and
 * files. The conf functions work on strings alone, so the disk changes only when a caller writes
 * their result. Failure is told in two ways: probe, run and the port checks return a result for
 * the caller to judge, while setSysdbaPassword and the two file writers throw StepFailed. The
 * waiting functions block their thread.
 */
#include "FirebirdServer.h"

#include "Log.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <firebird/Interface.h>
#include <ibase.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kurulum {

namespace conf {

namespace {

// An active line of key: "Key = value" (blanks around "=" optional).
QRegularExpression activeLine(const QString& key)
{
    // The key must be the first thing after leading blanks, so a line starting with "#" does not
    // match, nor does a longer key that merely begins with this one. Case is ignored.
    return QRegularExpression(QStringLiteral("^\\s*%1\\s*=(.*)$").arg(QRegularExpression::escape(key)),
                              QRegularExpression::CaseInsensitiveOption);
}

QRegularExpression commentedLine(const QString& key)
{
    return QRegularExpression(QStringLiteral("^\\s*#\\s*%1\\s*=").arg(QRegularExpression::escape(key)),
                              QRegularExpression::CaseInsensitiveOption);
}

QStringList linesOf(const QString& text)
{
    QStringList lines = text.split(u'\n');
    // Text ending in a newline splits into a last empty piece. Dropping it keeps textOf, which
    // adds a final newline, from growing the file by one line at each edit.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString textOf(const QStringList& lines)
{
    return lines.join(u'\n') + u'\n';
}

} // namespace

QString value(const QString& text, const QString& key, bool* found)
{
    const QRegularExpression re = activeLine(key);
    QString v;
    bool any = false;
    // The walk does not stop at the first match, so the last active line wins. found tells a key
    // with an empty value from a key that is not set.
    for (const QString& line : linesOf(text)) {
        const auto m = re.match(line);
        if (m.hasMatch()) {
            v = m.captured(1).trimmed();
            any = true;
        }
    }
    if (found)
        *found = any;
    return v;
}

// Leaves exactly one active line for the key. With "Port = 1", "x", "Port = 2" and the value 5,
// the first line becomes "Port = 5", x stays and the third is removed.
QString withValue(const QString& text, const QString& key, const QString& value)
{
    const QRegularExpression active = activeLine(key);
    const QRegularExpression commented = commentedLine(key);
    QStringList lines = linesOf(text);
    const QString line = QStringLiteral("%1 = %2").arg(key, value);
    int at = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (active.match(lines[i]).hasMatch()) {
            if (at < 0) {
                lines[i] = line;
                at = i;
            } else {
                // Removal moves the next line into this index, so i steps back to keep that line
                // from being skipped.
                lines.removeAt(i--);
            }
        }
    }
    // With no active line, the new one goes below the last commented-out line of the key, next to
    // its explanation, or at the end when there is none.
    if (at < 0) {
        int after = -1;
        for (int i = 0; i < lines.size(); ++i)
            if (commented.match(lines[i]).hasMatch())
                after = i;
        if (after >= 0)
            lines.insert(after + 1, line);
        else
            lines << line;
    }
    return textOf(lines);
}

QString withoutValue(const QString& text, const QString& key)
{
    const QRegularExpression active = activeLine(key);
    QStringList lines = linesOf(text);
    // The line is commented out, not deleted, so the old value stays readable and a later
    // withValue puts its line just below it.
    for (QString& l : lines)
        if (active.match(l).hasMatch())
            l = u'#' + l.trimmed();
    return textOf(lines);
}

} // namespace conf

// Logs in to the server's service manager, which tests server and password without needing a
// database.
Answer probe(const QString& host, int port, const QString& user, const QString& password, QString* why)
{
    using namespace Firebird;
    IMaster* master = fb_get_master_interface();
    IStatus* raw = master->getStatus();
    CheckStatusWrapper status(raw);
    IUtil* util = master->getUtilInterface();
    auto reason = [&] {
        char text[1024] = {};
        util->formatStatus(text, sizeof text - 1, &status);
        return QString::fromLocal8Bit(text).trimmed();
    };
    Answer answer = Answer::NoServer;
    IXpbBuilder* spb = util->getXpbBuilder(&status, IXpbBuilder::SPB_ATTACH, nullptr, 0);
    spb->insertString(&status, isc_spb_user_name, user.toUtf8().constData());
    spb->insertString(&status, isc_spb_password, password.toUtf8().constData());
    const QByteArray address = QStringLiteral("%1/%2:service_mgr").arg(host).arg(port).toUtf8();
    IProvider* provider = master->getDispatcher();
    IService* service = provider->attachServiceManager(&status, address.constData(), spb->getBufferLength(&status),
                                                       spb->getBuffer(&status));
    if (status.getState() & IStatus::STATE_ERRORS) {
        // isc_login in the error vector means that a server was reached and refused the login. Any
        // other error counts as NoServer.
        const intptr_t* v = status.getErrors();
        bool login = false;
        for (; v && v[0] != isc_arg_end; v += 2)
            if (v[0] == isc_arg_gds && v[1] == isc_login)
                login = true;
        answer = login ? Answer::WrongPassword : Answer::NoServer;
        if (why)
            *why = reason();
    } else {
        answer = Answer::Accepted;
        // A successful detach also releases the service interface, so release is called only when
        // detach failed.
        service->detach(&status);
        if (status.getState() & IStatus::STATE_ERRORS)
            service->release();
    }
    provider->release();
    spb->dispose();
    // status and reason() work on raw, so it is disposed of after their last use.
    raw->dispose();
    return answer;
}

Answer waitForServer(const QString& host, int port, const QString& user, const QString& password, int seconds)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        const Answer a = probe(host, port, user, password);
        // A refused password ends the wait too, since it proves the server is up. The time is
        // checked after a probe, so there is at least one attempt even with 0 seconds, and the
        // last may run past the limit.
        if (a != Answer::NoServer || t.elapsed() > seconds * 1000)
            return a;
        QThread::msleep(100);
    }
}

bool waitUntilGone(const QString& host, int port, int seconds)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        QTcpSocket s;
        s.connectToHost(host, quint16(port));
        // No connection within half a second counts as gone, whether it was refused or got no
        // reply.
        if (!s.waitForConnected(500))
            return true;
        s.abort();
        if (t.elapsed() > seconds * 1000)
            return false;
        QThread::msleep(100);
    }
}

bool portFree(const QString& host, int port)
{
    QTcpServer server;
    const QHostAddress address = host.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(host);
    if (address.isNull()) { // a name: the loopback stands for it
        QTcpSocket s;
        s.connectToHost(host, quint16(port));
        return !s.waitForConnected(500);
    }
    // Listening is itself the test, and the port is let go when server goes out of scope, so the
    // result holds only for that moment. An address this PC does not have gives false as well.
    return server.listen(address, quint16(port));
}

Run run(const QStringList& args, const QByteArray& input, int seconds)
{
    Run r;
    if (args.isEmpty())
        return r;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The words go to the program directly, with no shell between, so blanks and quotes in them
    // need no escaping.
    p.start(args.first(), args.mid(1));
    if (!p.waitForStarted(10000)) {
        r.output = QStringLiteral("%1 başlatılamadı: %2").arg(args.first(), p.errorString());
        return r;
    }
    if (!input.isEmpty())
        p.write(input);
    // Closing the channel gives the program its end of input; one that reads to the end, as
    // isql-fb does here, would otherwise wait until the time limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(seconds * 1000)) {
        p.kill();
        p.waitForFinished(5000);
        r.output = QString::fromLocal8Bit(p.readAll()) + QStringLiteral("\n%1 %2 saniyede bitmedi").arg(args.first()).arg(seconds);
        return r;
    }
    r.output = QString::fromLocal8Bit(p.readAll()).trimmed();
    // A crashed program gets -1, so that its exit code cannot be taken for success.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

// Puts the action's words where the pattern has "{}": "systemctl {} firebird3.0" with restart
// becomes "systemctl restart firebird3.0". Only a word that is exactly "{}" is replaced.
QStringList command(const QStringList& pattern, const QStringList& action)
{
    QStringList out;
    for (const QString& w : pattern) {
        if (w == u"{}")
            out << action;
        else
            out << w;
    }
    return out;
}

bool runningAsRoot()
{
    return geteuid() == 0;
}

// When the user is unknown, uid and gid are left as they were.
bool userIds(const QString& user, unsigned* uid, unsigned* gid)
{
    const passwd* pw = getpwnam(user.toLocal8Bit().constData());
    if (!pw)
        return false;
    *uid = pw->pw_uid;
    *gid = pw->pw_gid;
    return true;
}

void setSysdbaPassword(const QString& root, const QString& securityDatabase, const QString& serverUser,
                       const QString& password)
{
    // Letters and digits only (core::password::generate): nothing to quote.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]+$"));
    if (!plain.match(password).hasMatch())
        throw StepFailed{QStringLiteral("Şifrede yalnızca harf ve rakam olabilir.")};
    QStringList args;
    // As root, the command runs with the server user's rights and groups, so that files it creates
    // belong to that user and not to root.
    if (runningAsRoot())
        args << QStringLiteral("setpriv") << QStringLiteral("--reuid=") + serverUser
             << QStringLiteral("--regid=") + serverUser << QStringLiteral("--init-groups");
    args << QStringLiteral("env") << QStringLiteral("FIREBIRD=") + root << QStringLiteral("isql-fb")
         << QStringLiteral("-q") << QStringLiteral("-bail") << QStringLiteral("-user") << QStringLiteral("SYSDBA")
         << securityDatabase;
    // The statement goes in through standard input, which keeps the password out of the argument
    // list that other users can see. "create or alter" works whether or not SYSDBA exists yet, and
    // -bail makes isql-fb stop at an error with the nonzero exit code tested below.
    const QByteArray sql =
        QStringLiteral("create or alter user SYSDBA password '%1' using plugin Srp;\ncommit;\n").arg(password).toUtf8();
    const Run r = run(args, sql, 60);
    if (r.exitCode != 0)
        throw StepFailed{QStringLiteral("Güvenlik veritabanına (%1) şifre yazılamadı: %2")
                             .arg(securityDatabase, r.output.isEmpty() ? QStringLiteral("isql-fb hata verdi") : r.output)};
}

namespace {
// Written at the top of the password file and looked for by readPasswordFile. If this text
// changes, files written earlier are no longer recognised as ours.
const QString kOurs = QStringLiteral("# rozezo-kurulum: ");
}

// Returns an empty string both when the file cannot be opened and when it has no ISC_PASSWORD
// line. If there are several such lines, the last one counts.
QString readPasswordFile(const QString& path, bool* ours)
{
    if (ours)
        *ours = false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    QString password;
    for (const QString& line : lines) {
        if (ours && line.startsWith(kOurs))
            *ours = true;
        if (line.startsWith(QStringLiteral("ISC_PASSWORD="))) {
            password = line.mid(13).trimmed();
            // Strips one matching pair of quotes: "abc" in quotes becomes abc. The size test keeps
            // a lone quote from being taken as its own partner.
            if (password.size() >= 2 && (password.startsWith(u'"') || password.startsWith(u'\''))
                && password.endsWith(password.front()))
                password = password.mid(1, password.size() - 2);
        }
    }
    return password;
}

void writePasswordFile(const QString& path, const QString& password)
{
    const QString text = kOurs + QStringLiteral("SYSDBA şifresini dükkânın kurulumu koydu.\n"
                                                "# Password for firebird SYSDBA user (the form dpkg-reconfigure firebird3.0 reads).\n"
                                                "# Kasalar bu şifreyle bağlanır; dosyayı yalnızca sahibi okur.\n"
                                                "ISC_USER=sysdba\n"
                                                "ISC_PASSWORD=\"%1\"\n")
                             .arg(password);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw StepFailed{QStringLiteral("%1 yazılamadı: %2").arg(path, f.errorString())};
    // Set before the text is written, so the password is never in a file that others may read.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(text.toUtf8());
    // QSaveFile remembers a failed write, so commit reports it and the old file stays in place.
    if (!f.commit())
        throw StepFailed{QStringLiteral("%1 yazılamadı: %2").arg(path, f.errorString())};
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Replaces a file in one step, so a reader sees the old text or the new, not a half. An existing
// file keeps its mode, and its owner when run as root; perms applies only to a new one.
void writeFileAtomically(const QString& path, const QByteArray& text, int perms)
{
    struct stat old {};
    const QByteArray native = QFile::encodeName(path);
    const bool existed = ::stat(native.constData(), &old) == 0;
    // The temporary file sits in the same folder because rename cannot cross file systems.
    const QString temp = path + QStringLiteral(".rozezo-yeni");
    QFile f(temp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw StepFailed{QStringLiteral("%1 yazılamadı: %2").arg(path, f.errorString())};
    // flush hands Qt's buffer to the system first; the fsync below would otherwise miss what is
    // still in it.
    if (f.write(text) != text.size() || !f.flush()) {
        f.close();
        QFile::remove(temp);
        throw StepFailed{QStringLiteral("%1 yazılamadı: %2").arg(path, f.errorString())};
    }
    ::fsync(f.handle());
    f.close();
    const QByteArray tempNative = QFile::encodeName(temp);
    // Mode and owner are set while the file still has its temporary name, so the final name never
    // shows with the wrong ones. The mask drops the file type bits: 0100644 becomes 0644.
    if (existed) {
        ::chmod(tempNative.constData(), old.st_mode & 07777);
        if (runningAsRoot())
            (void)::chown(tempNative.constData(), old.st_uid, old.st_gid);
    } else {
        ::chmod(tempNative.constData(), mode_t(perms));
    }
    if (::rename(tempNative.constData(), native.constData()) != 0) {
        QFile::remove(temp);
        throw StepFailed{QStringLiteral("%1 yerine konamadı: %2").arg(path, QString::fromLocal8Bit(strerror(errno)))};
    }
}

} // namespace kurulum
