// ctest-label: server
// The data layer against a real Firebird server on 127.0.0.1: the private one
// that ctest starts in <build>/fbserver (scripts/fbserver). A database is
// created over the network, written by one attachment and read by another,
// and two attachments fight over one row.

#include "books/NewDatabase.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <QtTest>

class tst_Server : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void turkishTextSurvivesTheServer();
    void wrongPasswordIsAnError();
    void secondWriterOfARowGetsLockConflict();
    void newDatabaseOnTheServer();

private:
    fb::ConnectParams params_;   // of the test database, user SYSDBA
    fb::Connection owner_;       // creates the database and drops it at the end
};

namespace {

QString readTrimmed(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, f.errorString());
        return {};
    }
    return QString::fromUtf8(f.readAll()).trimmed();
}

} // namespace

void tst_Server::initTestCase()
{
    const QString buildDir = qEnvironmentVariable("ROZEZO_BUILD_DIR");
    if (buildDir.isEmpty())
        QFAIL("ROZEZO_BUILD_DIR is not set: run this test through ctest");
    const QString serverDir = QDir(buildDir).filePath(QStringLiteral("fbserver"));

    QString error;
    const QString port = readTrimmed(serverDir + QStringLiteral("/port"), &error);
    const QString password = readTrimmed(serverDir + QStringLiteral("/password"), &error);
    if (!error.isEmpty() || port.isEmpty() || password.isEmpty()) {
        const QByteArray why = QStringLiteral(
            "no private Firebird server in %1 (%2). ctest starts it with the fbserver_start "
            "test; by hand: scripts/fbserver start %1")
            .arg(serverDir, error.isEmpty() ? QStringLiteral("empty port or password") : error)
            .toUtf8();
        QFAIL(why.constData());
    }

    const QString name = QStringLiteral("server-%1.fdb")
                             .arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    params_.path = QStringLiteral("localhost/%1:%2/db/%3").arg(port, serverDir, name);
    params_.user = QStringLiteral("SYSDBA");
    params_.password = password;

    owner_.create(params_);
    owner_.executeScript(QStringLiteral(
        "create table SERVER_CHECK (ID integer not null primary key, AD varchar(40));"));
}

void tst_Server::cleanupTestCase()
{
    if (owner_.isAttached())
        owner_.drop();
}

void tst_Server::turkishTextSurvivesTheServer()
{
    const QString text = QStringLiteral("ŞEKER İÇECEK ğüıöç");
    fb::exec(owner_, QStringLiteral("insert into SERVER_CHECK (ID, AD) values (:id, :ad)"),
             {{QStringLiteral("id"), 1}, {QStringLiteral("ad"), text}});

    fb::Connection reader;
    reader.attach(params_);
    fb::Statement select(reader, QStringLiteral(
        "select AD, octet_length(AD) as BYTES from SERVER_CHECK where ID = :id"));
    select.bind(QStringLiteral("id"), 1);
    select.open();
    QVERIFY(select.next());
    QCOMPARE(select.value(QStringLiteral("AD")).toString(), text);
    // Stored in the database's WIN1254, one byte a letter, not as UTF-8.
    QCOMPARE(select.value(QStringLiteral("BYTES")).toInt(), qint64(text.size()));
    QVERIFY(!select.next());

    // Both attachments really went through the server, not the embedded engine.
    QCOMPARE(fb::scalar(reader, QStringLiteral(
                 "select trim(MON$REMOTE_PROTOCOL) from MON$ATTACHMENTS "
                 "where MON$ATTACHMENT_ID = current_connection")).toString(),
             QStringLiteral("TCPv4"));
}

void tst_Server::wrongPasswordIsAnError()
{
    fb::ConnectParams wrong = params_;
    wrong.password = params_.password + QStringLiteral("x");
    fb::Connection c;
    try {
        c.attach(wrong);
        QFAIL("attach with a wrong password succeeded");
    } catch (const fb::Error& e) {
        QVERIFY2(!e.message().isEmpty(), "the error carries no message");
        QVERIFY(!e.isLockConflict());
    }
    QVERIFY(!c.isAttached());
}

void tst_Server::secondWriterOfARowGetsLockConflict()
{
    fb::exec(owner_, QStringLiteral("insert into SERVER_CHECK (ID, AD) values (2, 'ESKİ')"));

    fb::Connection first;
    fb::Connection second;
    first.attach(params_);
    second.attach(params_);
    const QString update = QStringLiteral("update SERVER_CHECK set AD = :ad where ID = 2");

    {
        fb::Unit held(first);
        QCOMPARE(fb::exec(first, update, {{QStringLiteral("ad"), QStringLiteral("BİRİNCİ")}}), 1);
        try {
            fb::exec(second, update, {{QStringLiteral("ad"), QStringLiteral("İKİNCİ")}});
            QFAIL("the second update of a row held by another transaction succeeded");
        } catch (const fb::Error& e) {
            QVERIFY2(e.isLockConflict(), qPrintable(e.message()));
        }
        // Left without a commit: the first one's change is rolled back.
    }

    // Once the first lets go, the same attachment writes the row.
    QCOMPARE(fb::exec(second, update, {{QStringLiteral("ad"), QStringLiteral("İKİNCİ")}}), 1);
    QCOMPARE(fb::scalar(owner_, QStringLiteral("select AD from SERVER_CHECK where ID = 2")).toString(),
             QStringLiteral("İKİNCİ"));
}

// rozezo-initdb's work on a server path: the database is made there, its data
// path is that server path, and an existing one is kept unless forced.
void tst_Server::newDatabaseOnTheServer()
{
    books::NewDatabaseOptions o;
    o.path = params_.path.section(u'/', 0, -2) + QStringLiteral("/new-%1.fdb").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    o.user = params_.user;
    o.password = params_.password;
    o.adminPassword = QStringLiteral("YONETICI1");
    o.supervisorPassword = QStringLiteral("YETKILI1");
    QVERIFY(fb::isServerPath(o.path));
    const books::NewDatabaseResult r = books::createNewDatabase(o);
    QCOMPARE(r.path, o.path);
    fb::ConnectParams p = params_;
    p.path = o.path;
    {
        fb::Connection c;
        c.attach(p);
        QCOMPARE(fb::scalar(c, QStringLiteral("select YOL from VERI")).toString(), o.path);
        QCOMPARE(fb::scalar(c, QStringLiteral("select FISNO from FIS")).toInt(), qint64(1));
        fb::exec(c, QStringLiteral("update FIS set FISNO = 77"));
    }
    QVERIFY_THROWS_EXCEPTION(books::DatabaseExists, books::createNewDatabase(o));
    {
        fb::Connection c;
        c.attach(p);
        QCOMPARE(fb::scalar(c, QStringLiteral("select FISNO from FIS")).toInt(), qint64(77)); // left as it was
    }
    o.force = true;
    books::createNewDatabase(o);
    fb::Connection c;
    c.attach(p);
    QCOMPARE(fb::scalar(c, QStringLiteral("select FISNO from FIS")).toInt(), qint64(1));
    c.drop();
}

QTEST_GUILESS_MAIN(tst_Server)
#include "tst_server.moc"
