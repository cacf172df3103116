/*
 * Names a till's embedded database file and opens it, leaving the connection attached with its
 * schema and queue tables in place.
 */
#include "books/TillDatabase.h"

#include "books/OfflineQueue.h"
#include "core/Schema.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QDir>
#include <QFileInfo>

namespace books {

QString tillDatabasePath(const QString& home, const QString& till)
{
    QString name;
    // Letters outside ASCII become an underscore too: "Kasa 2" gives kasa-Kasa_2.fdb.
    for (const QChar ch : till)
        name += ch.isLetterOrNumber() && ch.unicode() < 128 ? ch : QChar(u'_');
    if (name.isEmpty())
        name = QStringLiteral("KASA");
    return QDir(home).filePath(QStringLiteral("kasa-%1.fdb").arg(name));
}

void openTillDatabase(fb::Connection& local, const QString& path)
{
    fb::ConnectParams params;
    params.path = path;
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        local.create(params);
        core::createSchema(local);
    } else {
        local.attach(params);
        core::upgradeSchema(local, QString());
    }
    // Comes after the schema step, since a trigger must exist before it can be altered, and runs
    // at each opening.
    fb::exec(local, QStringLiteral("alter trigger STOK_FIYATGECMISI inactive"));
    OfflineQueue::prepare(local);
}

} // namespace books
