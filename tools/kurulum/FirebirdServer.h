#pragma once
// What the set-up knows of a Firebird 3 server: its firebird.conf, whether it
// answers on a port and takes a password, its service command, and its
// security database's SYSDBA password.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kurulum {

// firebird.conf as text: "Key = value" lines, "#" comments.
namespace conf {
// The value of the last active (uncommented) line of key; *found false when none.
QString value(const QString& text, const QString& key, bool* found = nullptr);
// The text with key's active lines replaced by one "key = value" line (in
// place of the first of them, else after its commented default, else at the end).
QString withValue(const QString& text, const QString& key, const QString& value);
// The text with key's active lines commented out ("#key = value"): the default.
QString withoutValue(const QString& text, const QString& key);
} // namespace conf

enum class Answer {
    Accepted,      // the server answered and took the user and password
    WrongPassword, // the server answered and refused them
    NoServer,      // nothing that speaks Firebird's protocol answers there
};

// Attaches the server's service manager at host/port (and detaches): no
// database is needed. *why gets the engine's reason when not accepted.
Answer probe(const QString& host, int port, const QString& user, const QString& password, QString* why = nullptr);

// Polls probe() until the server answers (accepted or refused) or seconds pass.
Answer waitForServer(const QString& host, int port, const QString& user, const QString& password, int seconds);
// Polls until nothing answers on the port any more, or seconds pass; true when gone.
bool waitUntilGone(const QString& host, int port, int seconds);

// True when a program of this PC could listen on host:port now (nobody holds it).
bool portFree(const QString& host, int port);

struct Run {
    int exitCode = -1;  // -1: it did not start or did not end in time
    QString output;     // standard output and error together
};
// Runs a program (args[0]) and waits at most seconds; input goes to its stdin.
Run run(const QStringList& args, const QByteArray& input = {}, int seconds = 120);

// A command template: each "{}" is replaced by the words of action
// ("systemctl {} firebird3.0" with "restart").
QStringList command(const QStringList& pattern, const QStringList& action);

// Sets the SYSDBA password in the security database through the embedded
// engine (isql-fb as the server's user; the server must be stopped, it holds
// the file): root is the FIREBIRD folder whose firebird.conf names the
// security database. Throws StepFailed.
void setSysdbaPassword(const QString& root, const QString& securityDatabase, const QString& serverUser,
                       const QString& password);

// The SYSDBA password file in Debian's form (ISC_USER=, ISC_PASSWORD=).
// *ours tells whether this set-up wrote it (its first line says so).
QString readPasswordFile(const QString& path, bool* ours = nullptr);
// Writes it owner-only (0600), through a temporary file renamed at the end.
void writePasswordFile(const QString& path, const QString& password);

// Writes text to path through a temporary file beside it, keeping the old
// file's owner and permissions (new files: perms). Throws StepFailed.
void writeFileAtomically(const QString& path, const QByteArray& text, int perms = 0644);

bool runningAsRoot();
// The user's uid and gid, false when there is no such user.
bool userIds(const QString& user, unsigned* uid, unsigned* gid);

} // namespace kurulum
