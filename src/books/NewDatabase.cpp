#include "books/NewDatabase.h"

#include "core/Clock.h"
#include "books/DemoShop.h"
#include "core/Password.h"
#include "core/Schema.h"
#include "core/Tables.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <numbers>

namespace books {

namespace {

// Width of VERI.YOL: a longer path cannot be the data path.
constexpr int kDataPathWidth = 99;

// The columns of a KASA row that hold money or amounts: all 0 in the first row.
const char* const kCashBookAmounts[] = {
    "MIKTAR", "BAKIYE", "NAKIT", "CARI", "KREDIKARTI", "CBAKIYE", "KBAKIYE", "TOPLAM", "EGIDEN", "IADE",
    "EBAKIYE", "IBAKIYE", "GUNBASI", "SODEX", "MULTINET", "TAHTOP", "ODTOP", "CTAHTOP", "KAR",
};

// The right columns of SIFRE: the first user holds them all.
const char* const kRights[] = {
    "SATIS", "ALIS", "AYARLAR", "NAKITGIRIS", "NAKITCIKIS", "KASASILME", "NAKITDEVRI", "YEDEKLEME", "GERIALMA",
    "TANIMLAMA", "GUNCELLEME", "STOKGIRISI", "STOKCIKISI", "STOKDURUMU", "TAHSILAT", "ODEME", "ALISRAPORU",
    "SATISRAPORU",
};

constexpr int kQuickKeyRows = 43;

std::runtime_error failure(const QString& message)
{
    return std::runtime_error(message.toStdString());
}

qint64 nextKey(fb::Connection& c, const QString& table)
{
    const auto info = core::tableInfo(table);
    if (!info || info->generator.isEmpty())
        throw std::logic_error("no key generator for " + table.toStdString());
    return c.nextValue(info->generator);
}

// A path on a server as given, after the checks that need no engine.
QString checkedServerPath(const NewDatabaseOptions& options)
{
    const QString path = options.path.trimmed();
    if (path.size() > kDataPathWidth)
        throw failure(QStringLiteral("%1: the path is longer than the %2 characters the data path can hold")
                          .arg(path, QString::number(kDataPathWidth)));
    return path;
}

// The absolute path of the new file, after the checks that need no engine.
QString checkedPath(const NewDatabaseOptions& options)
{
    if (options.path.trimmed().isEmpty())
        throw failure(QStringLiteral("no database file was given"));
    if (fb::isServerPath(options.path.trimmed()))
        return checkedServerPath(options);
    const QString path = QDir::cleanPath(QFileInfo(options.path).absoluteFilePath());
    if (path.size() > kDataPathWidth)
        throw failure(QStringLiteral("%1: the path is longer than the %2 characters the data path can hold")
                          .arg(path, QString::number(kDataPathWidth)));
    const QFileInfo file(path);
    if (file.isDir())
        throw failure(QStringLiteral("%1 is a folder, not a database file").arg(path));
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists())
        throw failure(QStringLiteral("cannot create %1: the folder %2 does not exist").arg(path, folder.filePath()));
    if (!folder.isDir())
        throw failure(QStringLiteral("cannot create %1: %2 is not a folder").arg(path, folder.filePath()));
    if ((file.exists() || file.isSymLink()) && !options.force)
        throw DatabaseExists(QStringLiteral("%1 already exists; it is left as it is (--force replaces it)")
                                 .arg(path)
                                 .toStdString());
    return path;
}

QString placeholders(const QStringList& columns)
{
    QStringList p;
    for (const QString& c : columns)
        p << QLatin1Char(':') + c;
    return p.join(QStringLiteral(", "));
}

void insertRow(fb::Connection& c, const QString& table, const QStringList& columns,
               const std::function<fb::Value(const QString&)>& valueOf)
{
    fb::Statement ins(c, QStringLiteral("insert into %1 (%2) values (%3)")
                             .arg(table, columns.join(QStringLiteral(", ")), placeholders(columns)));
    for (const QString& col : columns)
        ins.bind(col, valueOf(col));
    ins.execute();
}

QStringList names(const auto& list)
{
    QStringList out;
    for (const char* n : list)
        out << QLatin1String(n);
    return out;
}

void writeFirstRows(fb::Connection& c, const QString& path, const QString& adminHash, const QString& supervisorHash)
{
    const QDate today = core::Clock::today();
    const QString user = firstUserName();
    const QString empty = QStringLiteral("");

    // Receipt counter: the first receipt of the shop is number 1.
    fb::exec(c, QStringLiteral("insert into FIS (TARIH, FISNO) values (:date, 1)"), {{QStringLiteral("date"), today}});

    // Data path: the sales screen works on this very file.
    fb::exec(c, QStringLiteral("insert into VERI (VERID, YOL) values (:id, :path)"),
             {{QStringLiteral("id"), nextKey(c, QStringLiteral("VERI"))}, {QStringLiteral("path"), path}});

    // Own company: one row, filled in on the own-company screen.
    fb::exec(c, QStringLiteral("insert into TBL_TABLO1 (KODU, ADI, ADRES, SEHIR, TEL1, TEL2, TELCEP, VDAIRE, "
                               "VNUMARA, YETKILI, BAKIYE) values (1, :e, :e, :e, :e, :e, :e, :e, :e, :e, 0)"),
             {{QStringLiteral("e"), empty}});

    // Scale settings: a CAS scale on the first USB serial adapter at 9600 baud.
    fb::exec(c, QStringLiteral("insert into TAKAS (ADI, BARKODNO, GRUBU, KASIYER, TOPTANCI, TARIH, SAAT) "
                               "values (:name, :e, :model, :baud, :port, :e, :e)"),
             {{QStringLiteral("name"), QStringLiteral("TERAZİ")},
              {QStringLiteral("model"), QStringLiteral("CAS")},
              {QStringLiteral("baud"), QStringLiteral("9600")},
              {QStringLiteral("port"), QStringLiteral("/dev/ttyUSB0")},
              {QStringLiteral("e"), empty}});

    // Quick keys: one row per key number the program accepts, without caption or product.
    fb::Statement key(c, QStringLiteral("insert into HTUS (TUSNO, TUSISMI, TBARKOD, VERIYOLU) values (:no, :e, :e, :e)"));
    key.bind(QStringLiteral("e"), empty);
    for (int no = 1; no <= kQuickKeyRows; ++no) {
        key.bind(QStringLiteral("no"), no);
        key.execute();
    }

    // Cash book: the running balances start from zero.
    const QStringList amounts = names(kCashBookAmounts);
    const qint64 cashId = nextKey(c, QStringLiteral("KASA"));
    insertRow(c, QStringLiteral("KASA"),
              QStringList{QStringLiteral("KASID"), QStringLiteral("TARIH"), QStringLiteral("FISNO"),
                          QStringLiteral("ISLEMTUR"), QStringLiteral("ISLEMSEK"), QStringLiteral("KASIYER")}
                  + amounts,
              [&](const QString& col) -> fb::Value {
                  if (col == u"KASID")
                      return cashId;
                  if (col == u"TARIH")
                      return today;
                  if (col == u"FISNO")
                      return 1;
                  if (col == u"ISLEMTUR" || col == u"ISLEMSEK")
                      return QStringLiteral("anamenu");
                  if (col == u"KASIYER")
                      return user;
                  return 0.0;
              });

    // The first user holds every right.
    const qint64 userId = nextKey(c, QStringLiteral("SIFRE"));
    insertRow(c, QStringLiteral("SIFRE"),
              QStringList{QStringLiteral("SIFID"), QStringLiteral("AD"), QStringLiteral("SOYAD"),
                          QStringLiteral("KULLANICIADI"), QStringLiteral("SIFRE")}
                  + names(kRights),
              [&](const QString& col) -> fb::Value {
                  if (col == u"SIFID")
                      return userId;
                  if (col == u"AD" || col == u"KULLANICIADI")
                      return user;
                  if (col == u"SOYAD")
                      return empty;
                  if (col == u"SIFRE")
                      return adminHash;
                  return QStringLiteral("True");
              });

    // The supervisor password is PASS of the first USERS row.
    QStringList userColumns{QStringLiteral("ID"), QStringLiteral("K_ADI"), QStringLiteral("PASS"),
                            QStringLiteral("ADSOYAD")};
    for (int i = 1; i <= 15; ++i)
        userColumns << QStringLiteral("HAK%1").arg(i);
    insertRow(c, QStringLiteral("USERS"), userColumns, [&](const QString& col) -> fb::Value {
        if (col == u"ID")
            return 1;
        if (col == u"K_ADI" || col == u"ADSOYAD")
            return QStringLiteral("YETKİLİ");
        if (col == u"PASS")
            return supervisorHash;
        return QStringLiteral("1");
    });
}

void removeQuietly(fb::Connection& c, const QString& file)
{
    try {
        if (c.isAttached())
            c.drop();
    } catch (const fb::Error&) {
        try {
            c.detach();
        } catch (const fb::Error&) {
        }
    }
    if (!fb::isServerPath(file))
        QFile::remove(file);
}

// --- the home folder's files

void appendLe16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void appendLe32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// The error sound: 880 Hz then 660 Hz, 0.3 s in all, each tone faded in and
// out over 5 ms so that it does not click.
QByteArray errorSound()
{
    constexpr int rate = 22050;
    constexpr double amplitude = 0.45 * 32767;
    struct Tone {
        double hertz;  // 0: silence
        double seconds;
    };
    const Tone tones[] = {{880, 0.12}, {0, 0.03}, {660, 0.15}};
    QByteArray samples;
    for (const Tone& t : tones) {
        const int n = int(std::lround(t.seconds * rate));
        const int fade = rate / 200;
        for (int i = 0; i < n; ++i) {
            double v = 0;
            if (t.hertz > 0) {
                const double edge = std::min({1.0, double(i) / fade, double(n - 1 - i) / fade});
                v = amplitude * edge * std::sin(2 * std::numbers::pi * t.hertz * i / rate);
            }
            appendLe16(samples, quint16(qint16(std::lround(v))));
        }
    }
    QByteArray wav;
    wav.append("RIFF");
    appendLe32(wav, quint32(36 + samples.size()));
    wav.append("WAVE");
    wav.append("fmt ");
    appendLe32(wav, 16);           // the size of the format chunk
    appendLe16(wav, 1);            // PCM
    appendLe16(wav, 1);            // mono
    appendLe32(wav, rate);
    appendLe32(wav, rate * 2);     // bytes a second
    appendLe16(wav, 2);            // bytes a frame
    appendLe16(wav, 16);           // bits a sample
    wav.append("data");
    appendLe32(wav, quint32(samples.size()));
    wav.append(samples);
    return wav;
}

// The picture: 160 x 120, light grey inside a thin mid-grey frame.
QByteArray neutralPicture()
{
    constexpr int width = 160, height = 120;
    constexpr int rowBytes = (width * 3 + 3) / 4 * 4;
    constexpr int pixelBytes = rowBytes * height;
    QByteArray bmp;
    bmp.append("BM");
    appendLe32(bmp, 54 + pixelBytes);
    appendLe32(bmp, 0);            // reserved
    appendLe32(bmp, 54);           // where the pixels start
    appendLe32(bmp, 40);           // BITMAPINFOHEADER
    appendLe32(bmp, width);
    appendLe32(bmp, height);       // positive: the bottom row first
    appendLe16(bmp, 1);            // planes
    appendLe16(bmp, 24);           // bits a pixel
    appendLe32(bmp, 0);            // no compression
    appendLe32(bmp, pixelBytes);
    appendLe32(bmp, 2835);         // 72 dpi
    appendLe32(bmp, 2835);
    appendLe32(bmp, 0);
    appendLe32(bmp, 0);
    for (int y = 0; y < height; ++y) {
        QByteArray row;
        for (int x = 0; x < width; ++x) {
            const bool frame = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
            const char grey = char(frame ? 0xa0 : 0xe6);
            row.append(3, grey);
        }
        row.append(rowBytes - row.size(), '\0');
        bmp.append(row);
    }
    return bmp;
}

// Writes a new file; false when one (or a link) is there already.
bool writeNewFile(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink())
        return false;
    if (!QDir().mkpath(info.absolutePath()))
        throw failure(QStringLiteral("cannot write %1: the folder %2 cannot be made").arg(path, info.absolutePath()));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (f.error() == QFileDevice::OpenError && QFileInfo::exists(path))
            return false; // made meanwhile by someone else: theirs stays
        throw failure(QStringLiteral("cannot write %1: %2").arg(path, f.errorString()));
    }
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        const QString why = f.errorString();
        f.close();
        f.remove();
        throw failure(QStringLiteral("cannot write %1: %2").arg(path, why));
    }
    return true;
}

} // namespace

QStringList writeHomeFiles(const QString& home)
{
    const QDir dir(home);
    QStringList written;
    const QString sound = dir.filePath(QStringLiteral("hata.wav"));
    if (writeNewFile(sound, errorSound()))
        written << sound;
    const QString picture = dir.filePath(QStringLiteral("resim/resim.bmp"));
    if (writeNewFile(picture, neutralPicture()))
        written << picture;
    return written;
}

QString firstUserName()
{
    return QStringLiteral("YÖNETİCİ");
}

NewDatabaseResult createNewDatabase(const NewDatabaseOptions& options)
{
    const QString path = checkedPath(options);
    const bool onServer = fb::isServerPath(path);
    if (onServer) {
        // The server's file cannot be looked at from here: a database that
        // can be attached exists. With force it is dropped first (a server
        // database cannot be swapped in afterwards as a local file is).
        fb::Connection probe;
        bool exists = false;
        try {
            probe.attach({path, options.user, options.password});
            exists = true;
        } catch (const fb::Error&) {
            // Missing, or unreachable: creating it says which.
        }
        if (exists && !options.force)
            throw DatabaseExists(QStringLiteral("%1 already exists; it is left as it is (--force replaces it)")
                                     .arg(path)
                                     .toStdString());
        if (exists)
            probe.drop();
    }
    const bool replacing = !onServer && (QFileInfo(path).exists() || QFileInfo(path).isSymLink());
    // An existing file is replaced only once the new one is complete, so a
    // failure leaves it as it was.
    const QString target = replacing ? QStringLiteral("%1.new-%2").arg(path, QString::number(QCoreApplication::applicationPid()))
                                     : path;
    if (replacing)
        QFile::remove(target);

    NewDatabaseResult r;
    r.path = path;
    r.adminUser = firstUserName();
    r.adminPasswordGenerated = options.adminPassword.isEmpty();
    r.adminPassword = r.adminPasswordGenerated ? core::password::generate() : options.adminPassword;
    r.supervisorPasswordGenerated = options.supervisorPassword.isEmpty();
    r.supervisorPassword = r.supervisorPasswordGenerated ? core::password::generate() : options.supervisorPassword;
    const QString adminHash = core::password::hash(r.adminPassword);
    const QString supervisorHash = core::password::hash(r.supervisorPassword);

    fb::ConnectParams params;
    params.path = target;
    params.user = options.user;
    params.password = options.password;

    fb::Connection c;
    try {
        c.create(params);
    } catch (const fb::Error& e) {
        throw failure(QStringLiteral("cannot create the database file %1: %2").arg(path, e.message()));
    }
    try {
        core::createSchema(c);
        c.work([&] {
            writeFirstRows(c, path, adminHash, supervisorHash);
            if (options.demo) {
                const demoshop::Counts n = demoshop::fill(c, r.adminUser);
                r.products = n.products;
                r.groups = n.groups;
                r.customers = n.customers;
                r.suppliers = n.suppliers;
                r.quickKeys = n.quickKeys;
            }
        });
        c.detach();
    } catch (const fb::Error& e) {
        removeQuietly(c, target);
        throw failure(QStringLiteral("cannot fill the new database %1: %2").arg(path, e.message()));
    } catch (...) {
        removeQuietly(c, target);
        throw;
    }

    if (replacing && std::rename(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(target);
        throw failure(QStringLiteral("cannot replace %1: %2").arg(path, why));
    }
    return r;
}

} // namespace books
