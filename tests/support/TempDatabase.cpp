/*
 * Creates a database file in a temporary folder through the embedded engine, and on destruction
 * detaches from it before the folder is removed.
 */
#include "TempDatabase.h"
#include "core/Schema.h"

#include <QDir>
#include <QtTest>

namespace testsupport {

void prepareEmbeddedEngine()
{
    // The static's initialiser runs once per process; a FIREBIRD_LOCK that is already set is kept.
    static const bool done = [] {
        if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
            const QString dir = QDir::tempPath() + QStringLiteral("/rozezo-test-fblock");
            QDir().mkpath(dir);
            qputenv("FIREBIRD_LOCK", dir.toLocal8Bit());
        }
        return true;
    }();
    Q_UNUSED(done);
}

TempDatabase::TempDatabase(bool withSchema, const QString& fileName)
{
    prepareEmbeddedEngine();
    if (!dir_.isValid())
        qFatal("no temporary folder");
    path_ = dir_.filePath(fileName);
    conn_.create(params());
    // Tests do not need every commit on the platters; the program keeps forced writes on.
    conn_.setForcedWrites(false);
    if (withSchema)
        core::createSchema(conn_);
}

TempDatabase::~TempDatabase()
{
    // An exception must not leave a destructor. Afterwards conn_ is destroyed before dir_, the
    // reverse of their declaration.
    try {
        conn_.detach();
    } catch (const fb::Error&) {
    }
}

fb::ConnectParams TempDatabase::params() const
{
    fb::ConnectParams p;
    p.path = path_;
    return p;
}

} // namespace testsupport
