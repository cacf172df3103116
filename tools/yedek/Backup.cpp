/*
 * Drives gbak as a child process through backup, trial restore, row counts, renaming and pruning,
 * with run(Progress&) as the one place that orders the steps. Helpers report trouble by throwing:
 * Failure carries the text for the user and Stopped carries a cancellation, and run turns both
 * into a BackupResult. While gbak works or a lock is waited out, tick polls the progress through
 * run_ and step_, which run and phase set beforehand. The new file must have its final name before
 * prune lists the folder, so that it counts among the kept ones.
 */
#include "Backup.h"

#include "core/Clock.h"
#include "core/fb/Statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <stdexcept>

namespace yedek {

namespace {

// The pattern in BackupName::parse spells out this prefix and the suffix again, so a change here
// must be made there too, or prune stops recognising the backups.
const QString kPrefix = QStringLiteral("yedek-");
const QString kSuffix = QStringLiteral(".fbk");
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd_HH-mm-ss");

// A step that failed, with the message for the user.
struct Failure : std::runtime_error {
    // The base class gets UTF-8 for what(); the QString is kept beside it so that run can show the
    // Turkish text without converting it back.
    explicit Failure(const QString& text) : std::runtime_error(text.toStdString()), message(text) {}
    QString message;
};

// "İptal" while the backup was not proven yet.
struct Stopped : std::runtime_error {
    Stopped() : std::runtime_error("stopped") {}
};

const QString kBackingUp = QStringLiteral("Veritabanının yedeği alınıyor");
const QString kWaiting = QStringLiteral("Veritabanı bırakılıncaya kadar bekleniyor");
const QString kRestoring = QStringLiteral("Yedek deneniyor: geri yükleniyor");
const QString kCounting = QStringLiteral("Yedek deneniyor: tablolar sayılıyor");
const QString kPruning = QStringLiteral("Eski yedekler siliniyor");
// Steps 0 to 3 are the phases at work; the value 4 itself is passed at the end of run to mark the
// bar as full.
constexpr int kSteps = 4;
// How often the progress goes on while gbak works or the backup waits.
constexpr int kTickMs = 100;

// The last lines of gbak's output: what it says went wrong.
QString tail(const QString& output)
{
    QStringList lines = output.split(u'\n', Qt::SkipEmptyParts);
    for (QString& l : lines)
        l = l.trimmed();
    // SkipEmptyParts drops only lines of no length. A line of blanks or a lone carriage return
    // becomes empty after trimming and goes here, so it takes none of the six places.
    lines.removeAll(QString());
    if (lines.size() > 6)
        lines = lines.mid(lines.size() - 6);
    return lines.join(u'\n');
}

// The local file is still held by another process (the program that started
// this one has not let go of it yet).
bool heldByAnother(const QString& output)
{
    const QString o = output.toLower();
    return o.contains(u"lock") || o.contains(u"in use") || o.contains(u"already opened");
}

} // namespace

// A sequence of 1 or less adds no number: the first backup of 11:23:45 ends in "11-23-45.fbk", the
// second in "11-23-45-2.fbk".
QString BackupName::forTime(const QDateTime& time, int sequence)
{
    QString name = kPrefix + time.toString(kTimeFormat);
    if (sequence > 1)
        name += u'-' + QString::number(sequence);
    return name + kSuffix;
}

bool BackupName::parse(const QString& fileName, QDateTime* time, int* sequence)
{
    static const QRegularExpression re(QStringLiteral(
        "^yedek-(\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2})(?:-([1-9]\\d{0,5}))?\\.fbk$"));
    const QRegularExpressionMatch m = re.match(fileName);
    if (!m.hasMatch())
        return false;
    // The pattern checks digits only. A name with month 13 or 31 February matches it but gives no
    // valid time, and is refused here. The outputs are written only after every check has passed.
    const QDateTime t = QDateTime::fromString(m.captured(1), kTimeFormat);
    if (!t.isValid())
        return false;
    const int n = m.captured(2).isEmpty() ? 1 : m.captured(2).toInt();
    if (n == 1 && !m.captured(2).isEmpty())
        return false; // the first of a second carries no number
    if (time)
        *time = t;
    if (sequence)
        *sequence = n;
    return true;
}

QStringList BackupName::listed(const QString& folder)
{
    struct Entry {
        QDateTime time;
        int sequence;
        QString name;
    };
    std::vector<Entry> entries;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        Entry e{{}, 1, name};
        if (BackupName::parse(name, &e.time, &e.sequence))
            entries.push_back(e);
    }
    // Sorted by the parsed values, since sorting by text would go wrong within one second: "-10"
    // would come before "-2", and "-2.fbk" before the plain ".fbk", because '-' sorts before '.'.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.time != b.time ? a.time < b.time : a.sequence < b.sequence;
    });
    QStringList out;
    for (const Entry& e : entries)
        out << e.name;
    return out;
}

QString findGbak()
{
    for (const char* path : {"/usr/bin/gbak", "/usr/lib/x86_64-linux-gnu/firebird/3.0/bin/gbak",
                             "/opt/firebird/bin/gbak"}) {
        const QFileInfo f(QString::fromLatin1(path));
        if (f.isFile() && f.isExecutable())
            return f.filePath();
    }
    return QStandardPaths::findExecutable(QStringLiteral("gbak"));
}

Backup::Backup(BackupOptions options) : options_(std::move(options)) {}

void Backup::tick() const
{
    // Repeats the current step without a new text. With no run in progress it does nothing.
    if (run_ && !run_->step(step_))
        throw Stopped();
}

void Backup::phase(int step, const QString& text) const
{
    // Stored first, so that later ticks report this step and not the previous one.
    step_ = step;
    if (run_ && !run_->step(step, text))
        throw Stopped();
}

const QStringList& Backup::countedTables()
{
    static const QStringList tables{QStringLiteral("STOK"), QStringLiteral("SATIS"), QStringLiteral("GUNLUKSATIS"),
                                    QStringLiteral("KASA"), QStringLiteral("CARILER")};
    return tables;
}

QString Backup::gbakPath() const
{
    return options_.gbak.isEmpty() ? findGbak() : options_.gbak;
}

bool Backup::runGbak(const QStringList& args, QString* output) const
{
    QProcess gbak;
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    // With no input to read, gbak meets end of file instead of waiting for an answer nobody can
    // type.
    gbak.setStandardInputFile(QProcess::nullDevice());
    gbak.start(gbakPath(), args);
    if (!gbak.waitForStarted()) {
        *output = gbak.errorString();
        return false;
    }
    // waitForFinished also returns false when the 100 ms are over, so each timeout leads to one
    // tick and another wait. The state is checked first because a process that has already ended
    // would give false as well.
    while (gbak.state() != QProcess::NotRunning && !gbak.waitForFinished(kTickMs)) {
        try {
            tick();
        } catch (const Stopped&) {
            gbak.kill();
            // Waits until the process is really gone before the exception travels on: the callers
            // then delete the files gbak was writing.
            gbak.waitForFinished(-1);
            throw;
        }
    }
    *output = QString::fromLocal8Bit(gbak.readAll());
    return gbak.exitStatus() == QProcess::NormalExit && gbak.exitCode() == 0;
}

void Backup::backUp(const QString& part, const QString& passwordFile)
{
    const fb::ConnectParams& db = options_.database;
    QStringList args{QStringLiteral("-b"), QStringLiteral("-user"), db.user};
    if (!passwordFile.isEmpty())
        args << QStringLiteral("-fetch_password") << passwordFile;
    args << db.path << part;

    const bool local = !fb::isServerPath(db.path);
    for (int waited = 0;; ++waited) {
        // Each attempt starts without the remains of the one before.
        QFile::remove(part);
        QString output;
        if (runGbak(args, &output))
            return;
        // Only a local file held elsewhere is retried. With lockWaitSeconds at 10 there are up to
        // ten pauses of a second, thus eleven attempts; the time gbak itself takes is not counted.
        if (local && waited < options_.lockWaitSeconds && heldByAnother(output)) {
            phase(0, kWaiting);
            QElapsedTimer second;
            second.start();
            // The second is slept in slices of 100 ms so that a cancellation is noticed quickly.
            while (second.elapsed() < 1000) {
                QThread::msleep(kTickMs);
                tick();
            }
            phase(0, kBackingUp);
            continue;
        }
        QString text = QStringLiteral("Veritabanının yedeği alınamadı.\nVeritabanı: %1\n").arg(db.path);
        if (local && heldByAnother(output))
            text += QStringLiteral("Veritabanı başka bir programda açık: Rozezo'yu kapatıp yedeği yeniden alın.\n");
        throw Failure(text + QStringLiteral("Firebird: ") + tail(output));
    }
}

void Backup::restoreAndCount(const QString& part, BackupResult& result)
{
    // Beside the backups: the copy needs as much room as the database, which
    // a small /tmp may not have.
    QTemporaryDir scratch(QDir(options_.folder).filePath(QStringLiteral(".sinama-XXXXXX")));
    if (!scratch.isValid())
        throw Failure(QStringLiteral("Yedeği denemek için geçici klasör açılamadı: %1").arg(scratch.errorString()));
    const QString copy = scratch.filePath(QStringLiteral("sinama.fdb"));
    phase(1, kRestoring);
    QString output;
    if (!runGbak({QStringLiteral("-c"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), part, copy}, &output))
        throw Failure(QStringLiteral("Alınan yedek geri yüklenemedi, yedek bozuk.\nFirebird: %1").arg(tail(output)));
    phase(2, kCounting);
    // Only database errors become a Failure here; Stopped from tick passes through to run. The
    // connection lives inside the block, so it is closed before the folder is deleted.
    try {
        fb::Connection c;
        fb::ConnectParams p;
        p.path = copy;
        c.attach(p);
        for (const QString& table : countedTables()) {
            tick();
            result.counts.append({table, fb::scalar(c, QStringLiteral("select count(*) from ") + table).toInt()});
        }
        c.detach();
    } catch (const fb::Error& e) {
        throw Failure(QStringLiteral("Geri yüklenen yedek açılamadı, yedek bozuk.\nFirebird: %1").arg(e.message()));
    }
}

QString Backup::freeName() const
{
    // The time is read once, so the loop changes only the number and ends at the first name not
    // taken.
    const QDateTime now = core::Clock::now();
    for (int n = 1;; ++n) {
        const QString name = BackupName::forTime(now, n);
        if (!QFileInfo::exists(QDir(options_.folder).filePath(name)))
            return name;
    }
}

QStringList Backup::prune() const
{
    QStringList names = BackupName::listed(options_.folder);
    QStringList removed;
    // With 32 backups and keep at 30, the two oldest go. A name leaves the list even when its file
    // can't be deleted, so the loop still ends; such a file is just not reported as removed.
    while (names.size() > options_.keep) {
        const QString name = names.takeFirst();
        if (QFile::remove(QDir(options_.folder).filePath(name)))
            removed << name;
    }
    return removed;
}

BackupResult Backup::run()
{
    ui::QuietProgress quiet;
    return run(quiet);
}

BackupResult Backup::run(ui::Progress& progress)
{
    BackupResult result;
    ui::ProgressRun steps(progress, kBackingUp, kSteps, ui::Cancel::Allowed);
    // Returns before run_ is set or the folder is touched, so a refused start leaves no trace.
    if (!steps.started()) {
        result.cancelled = true;
        result.message = QStringLiteral("Bir yedekleme sürüyor: ikincisi başlatılmadı.");
        return result;
    }
    run_ = &steps;
    step_ = 0;
    const fb::ConnectParams& db = options_.database;
    QString part;
    try {
        // Also catches the empty path findGbak gives when there is no gbak.
        if (!QFileInfo(gbakPath()).isExecutable())
            throw Failure(QStringLiteral("Firebird'ün yedekleme aracı gbak bulunamadı.\n"
                                         "Kurmak için: sudo apt-get install firebird3.0-utils"));
        if (!fb::isServerPath(db.path) && !QFileInfo(db.path).isFile())
            throw Failure(QStringLiteral("Yedeklenecek veritabanı bulunamadı:\n%1").arg(db.path));
        if (!QDir().mkpath(options_.folder))
            throw Failure(QStringLiteral("Yedek klasörü oluşturulamadı:\n%1").arg(options_.folder));

        const QString name = freeName();
        part = QDir(options_.folder).filePath(u'.' + name + QStringLiteral(".part"));

        // The password in a file only this user can read, gone with the object.
        QTemporaryDir secret;
        QString passwordFile;
        // Without a password the path stays empty and backUp leaves out -fetch_password. The QFile
        // closes at the end of this block, which flushes the password to disk before gbak reads
        // it.
        if (!db.password.isEmpty()) {
            passwordFile = secret.filePath(QStringLiteral("parola"));
            QFile f(passwordFile);
            if (!secret.isValid() || !f.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                || f.write(db.password.toUtf8()) < 0)
                throw Failure(QStringLiteral("Parola dosyası yazılamadı."));
        }

        phase(0, kBackingUp);
        backUp(part, passwordFile);
        restoreAndCount(part, result);

        // The shop's whole data, password hashes included: for its owner only, as rozezo.ini.
        QFile::setPermissions(part, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        result.file = QDir(options_.folder).filePath(name);
        // QFile::rename does not overwrite, so a file that took the name meanwhile stays as it is
        // and the backup fails instead.
        if (!QFile::rename(part, result.file))
            throw Failure(QStringLiteral("Yedek dosyası adlandırılamadı:\n%1").arg(result.file));
        // From here the handlers below have no file to delete.
        part.clear();
        // Proven and kept: from here on nothing is stopped.
        run_ = nullptr;
        steps.step(3, kPruning);
        result.removed = prune();
        steps.step(kSteps);
        result.ok = true;

        QStringList counted;
        for (const auto& [table, rows] : result.counts)
            counted << QStringLiteral("%1: %2").arg(table).arg(rows);
        result.message = QStringLiteral("Yedek alındı:\n%1\n\nYedek denendi: geri yüklendi ve açıldı (%2).")
                             .arg(QDir::toNativeSeparators(result.file), counted.join(QStringLiteral(", ")));
    } catch (const Failure& f) {
        if (!part.isEmpty())
            QFile::remove(part);
        // Starts afresh, so row counts gathered before the failure are not returned with it.
        result = BackupResult{};
        result.message = QStringLiteral("Yedek alınamadı!\n") + f.message;
    } catch (const Stopped&) {
        if (!part.isEmpty())
            QFile::remove(part);
        result = BackupResult{};
        result.cancelled = true;
        result.message = QStringLiteral("Yedekleme iptal edildi: yedek alınmadı.");
    }
    // Points to the local steps, which end with this call.
    run_ = nullptr;
    return result;
}

} // namespace yedek
