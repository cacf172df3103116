#pragma once
// What the backup tests share: a database with a few products, the product
// rows read back, and a restore done as the README tells a shop to do it.

#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace yedektest {

// Products with Turkish names, which the WIN1254 columns must bring back intact.
inline void addProducts(fb::Connection& c, int count)
{
    c.work([&] {
        fb::Statement add(c, QStringLiteral("insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS, "
                                            "STOK_MEVCUTU) values (:id, :barkod, :ad, 8, 10.5, 12.75, :mevcut)"));
        for (int i = 1; i <= count; ++i) {
            add.bind(QStringLiteral("id"), i)
                .bind(QStringLiteral("barkod"), QStringLiteral("86900000%1").arg(i, 5, 10, QLatin1Char('0')))
                .bind(QStringLiteral("ad"), QStringLiteral("Şekerli Çörek İğde %1").arg(i))
                .bind(QStringLiteral("mevcut"), i * 3);
            add.execute();
        }
    });
}

// "id|barcode|name|stock" of every product, by id.
inline QStringList products(fb::Connection& c)
{
    QStringList rows;
    fb::Statement s(c, QStringLiteral("select STK_IDN, STOK_BARKOD, STK_ADI, STOK_MEVCUTU from STOK order by STK_IDN"));
    s.open();
    while (s.next())
        rows << QStringLiteral("%1|%2|%3|%4").arg(s.value(0).toString(), s.value(1).toString(), s.value(2).toString(),
                                                   s.value(3).toString());
    return rows;
}

// gbak -c BACKUP FILE, the restore a shop runs by hand; "" when it worked, else gbak's output.
inline QString restoreByHand(const QString& backup, const QString& file)
{
    QProcess gbak;
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    gbak.start(QStringLiteral("gbak"), {QStringLiteral("-c"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), backup, file});
    if (!gbak.waitForFinished(120000))
        return QStringLiteral("gbak did not finish");
    const QString out = QString::fromLocal8Bit(gbak.readAll());
    return gbak.exitCode() == 0 ? QString() : out + QStringLiteral(" (exit %1)").arg(gbak.exitCode());
}

// The products of a backup restored by hand; empty, with *why set, when it does not restore or open.
inline QStringList productsRestoredByHand(const QString& backup, QString* why)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Kervana.gdb"));
    *why = restoreByHand(backup, file);
    if (!why->isEmpty())
        return {};
    try {
        fb::Connection c;
        fb::ConnectParams p;
        p.path = file;
        c.attach(p);
        return products(c);
    } catch (const fb::Error& e) {
        *why = e.message();
        return {};
    }
}

// A shell script at path, executable by its owner; false when it cannot be written.
inline bool writeScript(const QString& path, const QByteArray& body)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write("#!/bin/sh\n" + body) < 0)
        return false;
    f.close();
    return f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Every name in a folder, hidden ones included.
inline QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace yedektest
