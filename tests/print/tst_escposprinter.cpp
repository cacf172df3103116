// ctest-label: unit
// The ESC/POS printer's way out: bytes to a device path and to a network
// printer's raw port arrive exactly, a device that is not there or stops
// taking bytes gives its Turkish message (and leaves no file behind), and
// the closing's printer sends the receipt, kicks the drawer only for the
// closings that move cash, and says a failure once.

#include "Receipts.h"
#include "print/EscPosReceipt.h"
#include "print/EscPosReceiptPrinter.h"
#include "print/PrinterLink.h"
#include "core/Numbers.h"
#include "ui/ScriptedPrompter.h"

#include <QRandomGenerator>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace printing;

namespace {

// A network printer: takes one connection on 127.0.0.1 and keeps what
// arrives until the sender closes it. Its own thread, so that the sender
// may block on a full socket.
class NetworkPrinter : public QThread {
public:
    NetworkPrinter()
    {
        start();
        ready_.acquire();
    }
    ~NetworkPrinter() override { wait(10000); }

    quint16 port = 0;
    QByteArray received;
    bool closedBySender = false;

protected:
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        port = server.serverPort();
        ready_.release();
        if (!server.waitForNewConnection(10000))
            return;
        QTcpSocket* peer = server.nextPendingConnection();
        while (peer->state() == QAbstractSocket::ConnectedState && peer->waitForReadyRead(10000))
            received += peer->readAll();
        received += peer->readAll();
        closedBySender = peer->state() == QAbstractSocket::UnconnectedState;
    }

private:
    QSemaphore ready_;
};

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString emptyFile(const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    return path;
}

// A port on 127.0.0.1 nothing listens on.
quint16 closedPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

QString firstLine(const QString& message)
{
    return message.section(u'\r', 0, 0);
}

const QByteArray kReceipt = [] {
    core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    EscPosSettings s;
    return escPosReceipt(receipts::cashSale(), receipts::kShop, s, true, QDateTime(QDate(2024, 5, 17), QTime(9, 30)));
}();

} // namespace

class TestEscPosPrinter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void toFile();
    void toNetwork_data();
    void toNetwork();
    void unreachable_data();
    void unreachable();
    void drawer_data();
    void drawer();
    void failureSaidOnce();

private:
    QTemporaryDir dir_;
};

void TestEscPosPrinter::initTestCase()
{
    core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    core::Clock::set(QDateTime(QDate(2024, 5, 17), QTime(9, 30)));
}

void TestEscPosPrinter::cleanupTestCase()
{
    core::Clock::reset();
}

// A device file is written, never replaced: two receipts follow each other.
void TestEscPosPrinter::toFile()
{
    const QString path = emptyFile(dir_, QStringLiteral("lp0"));
    QCOMPARE(sendToPrinter(path, kReceipt), QString());
    QCOMPARE(fileBytes(path), kReceipt);
    QCOMPARE(sendToPrinter(path, "\x1b@"), QString());
    QCOMPARE(fileBytes(path), kReceipt + "\x1b@");
}

void TestEscPosPrinter::toNetwork_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("host");
    QTest::newRow("receipt") << kReceipt << QStringLiteral("127.0.0.1");
    QTest::newRow("receipt, IPv4 by name") << kReceipt << QStringLiteral("localhost");
    // More than the socket buffers hold: sent to the end while the printer reads.
    QByteArray big(4 << 20, Qt::Uninitialized);
    QRandomGenerator(857).fillRange(reinterpret_cast<quint32*>(big.data()), big.size() / 4);
    QTest::newRow("4 MiB") << big << QStringLiteral("127.0.0.1");
}

void TestEscPosPrinter::toNetwork()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, host);
    NetworkPrinter printer;
    QCOMPARE(sendToPrinter(host + u':' + QString::number(printer.port), bytes), QString());
    QVERIFY(printer.wait(10000));
    QCOMPARE(printer.received.size(), bytes.size());
    QVERIFY(printer.received == bytes);
    QVERIFY(printer.closedBySender);
}

void TestEscPosPrinter::unreachable_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("message"); // the first line
    const QString missing = dir_.filePath(QStringLiteral("lp1"));
    QTest::newRow("no such device") << missing << QStringLiteral("Fiş yazıcısına ulaşılamadı: ") + missing;
    QTest::newRow("a folder") << dir_.path() << QStringLiteral("Fiş yazıcısına ulaşılamadı: ") + dir_.path();
    QTest::newRow("no serial port") << QStringLiteral("COM99") << QStringLiteral("Fiş yazıcısına ulaşılamadı: COM99");
    QTest::newRow("nothing set") << QString() << QStringLiteral("Fiş yazıcısına ulaşılamadı: ");
    const QString refused = QStringLiteral("127.0.0.1:%1").arg(closedPort());
    QTest::newRow("no one listening") << refused << QStringLiteral("Fiş yazıcısına ulaşılamadı: ") + refused;
    QTest::newRow("takes nothing") << QStringLiteral("/dev/full") << QStringLiteral("Fiş yazıcısına yazılamadı: /dev/full");
}

void TestEscPosPrinter::unreachable()
{
    QFETCH(QString, device);
    QFETCH(QString, message);
    const QString said = sendToPrinter(device, kReceipt);
    QCOMPARE(firstLine(said), message);
    QVERIFY2(said.section(u'\r', 1).size() > 0, "the system's reason follows");
    // A printer that is not plugged in leaves no file in its place.
    QVERIFY(!QFileInfo::exists(dir_.filePath(QStringLiteral("lp1"))));
}

void TestEscPosPrinter::drawer_data()
{
    QTest::addColumn<QString>("manner");
    QTest::addColumn<bool>("kickSetting");
    QTest::addColumn<bool>("kicked");
    // The SAT_SEKLI words the closings write.
    QTest::newRow("cash sale") << QStringLiteral("Pesin") << true << true;
    QTest::newRow("return paid out") << QStringLiteral("iade") << true << true;
    QTest::newRow("card") << QStringLiteral("Kredikarti") << true << false;
    QTest::newRow("on account") << QStringLiteral("cari") << true << false;
    QTest::newRow("customer's return") << QStringLiteral("Müşteriden İade") << true << false;
    QTest::newRow("own use") << QStringLiteral("Promasyon/Tüketimim") << true << false;
    QTest::newRow("cash sale, kick off") << QStringLiteral("Pesin") << false << false;
}

void TestEscPosPrinter::drawer()
{
    QFETCH(QString, manner);
    QFETCH(bool, kickSetting);
    QFETCH(bool, kicked);
    EscPosSettings s;
    s.kind = EscPosSettings::Kind::EscPos;
    s.device = emptyFile(dir_, QStringLiteral("drawer"));
    s.codePage = CodePage::Cp1254;
    s.codePageSlot = 48;
    s.columns = 42;
    s.drawerKick = kickSetting;
    ReceiptToPrint r = receipts::cashSale();
    r.manner = manner;
    ui::ScriptedPrompter prompter;
    EscPosReceiptPrinter printer(s, receipts::kShop, prompter);
    printer.print(r);
    QCOMPARE(prompter.texts(), QStringList());
    QCOMPARE(fileBytes(s.device), escPosReceipt(r, receipts::kShop, s, kicked, core::Clock::now()));
    QCOMPARE(fileBytes(s.device).endsWith(QByteArray("\x1bp\x00\x19\xfa", 5)), kicked);
}

// Each receipt that does not print is said once, as a warning, and the next one is tried again.
void TestEscPosPrinter::failureSaidOnce()
{
    EscPosSettings s;
    s.device = dir_.filePath(QStringLiteral("gone/lp0"));
    ui::ScriptedPrompter prompter;
    EscPosReceiptPrinter printer(s, receipts::kShop, prompter);
    printer.print(receipts::cashSale());
    QCOMPARE(prompter.asked().size(), 1);
    QCOMPARE(firstLine(prompter.asked().at(0).text), QStringLiteral("Fiş yazıcısına ulaşılamadı: ") + s.device);
    QCOMPARE(prompter.asked().at(0).icon, ui::Icon::Warning);
    printer.print(receipts::cashSale());
    QCOMPARE(prompter.asked().size(), 2);
}

QTEST_GUILESS_MAIN(TestEscPosPrinter)
#include "tst_escposprinter.moc"
