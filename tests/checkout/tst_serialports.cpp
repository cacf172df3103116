// ctest-label: device
// The sales desk's serial links on real pseudo-terminals (socat), its ports
// the system's own: the scale simulator on the other end of the scale's pair,
// the test's end on the cash register's. The weight display follows the
// frames, a weighed product takes its grams from the scale, a CAS scale is
// asked with "$", the cash register gets exactly the bytes of its messages,
// bad input changes nothing and freezes nothing, and a device that goes away
// leaves the till selling.

#include "Pty.h"
#include "Shop.h"
#include "checkout/SerialDevices.h"

#include <QElapsedTimer>

using namespace shop;
using checkout::SerialDevices;
using Link = checkout::SerialDevices::Link;

namespace {

// Runs the event loop (the ports are read and written there) until done() or ms.
bool pumpUntil(const std::function<bool()>& done, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

void pump(int ms)
{
    pumpUntil([] { return false; }, ms);
}

// What arrives on the test's end while the event loop runs for ms (or until enough bytes).
QByteArray collect(pty::Line& line, int ms, qsizetype enough = -1)
{
    QByteArray got;
    pumpUntil([&] {
        got += line.read(1);
        return enough >= 0 && got.size() >= enough;
    }, ms);
    return got;
}

struct Till : Shop {
    SerialDevices& dev;
    Till()
        : dev(desk->devices())
    {
        desk->setDevices(dev);
    }
    void scaleRow(const QString& port, const QString& type)
    {
        conn().work([&] {
            fb::exec(conn(), QStringLiteral("insert into TAKAS (ADI, KASIYER, TOPTANCI, GRUBU) values ('terazi', '9600', :t, :g)"),
                     {{QStringLiteral("t"), port}, {QStringLiteral("g"), type}});
        });
        dev.settings().reread();
    }
    bool connectScale(const QString& port, const QString& type = QStringLiteral("TEM"))
    {
        scaleRow(port, type);
        prompter.clear();
        desk->connectScale();
        return dev.scaleOpen();
    }
};

QString simulator()
{
    return QStringLiteral(SCALE_SIM);
}

} // namespace

class TestSerialPorts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void weightFollowsTheScale();
    void weighedSaleTakesTheScalesGrams();
    void casScaleIsAsked();
    void cashRegisterGetsTheMessages();
    void badInputChangesNothing();
    void scaleGoesAway();
    void cashRegisterGoesAway();
};

void TestSerialPorts::weightFollowsTheScale()
{
    pty::PtyPair pair;
    QVERIFY(pair.ready());
    Till t;
    QVERIFY(t.connectScale(pair.testEnd));
    QCOMPARE(t.dev.portStatus(), QStringLiteral("PORT 2 ACIK"));
    t.scan(kEggs); // 3,00 in the product panel

    pty::Child sim(simulator(), {QStringLiteral("--stdin"), pair.simEnd});
    QVERIFY(sim.line("open: "));
    const struct {
        const char* line; // for the simulator's standard input
        QString weight;
        QString preview;
    } frames[] = {
        {"ST,GS,+001.250\\r\\n", "001.250", "3,75"},
        {"  2.000 kg\\r\\n", "2.000 k", "0"},
        {"-  0.500\\r\\n", "-0.500", "1,5"},
        {"ST,GS,+000.400\\r\\n", "000.400", "1,2"},
    };
    for (const auto& f : frames) {
        sim.process.write(QByteArray(f.line) + '\n');
        QVERIFY2(pumpUntil([&] { return t.dev.weightText() == f.weight; }), f.line);
        QCOMPARE(t.dev.previewText(), f.preview);
    }
}

void TestSerialPorts::weighedSaleTakesTheScalesGrams()
{
    const struct {
        QString decimals;
        double grams;
    } cases[] = {{"3", 1250}, {"2", 12500}, {"1", 125000}, {"0", 0}}; // 0: 1.250 kg read as 1.250 t, refused
    for (const auto& c : cases) {
        pty::PtyPair pair;
        QVERIFY(pair.ready());
        Till t;
        QVERIFY(t.connectScale(pair.testEnd));
        t.desk->setScaleDecimals(c.decimals);
        pty::Child sim(simulator(), {QStringLiteral("--style"), QStringLiteral("cas"), QStringLiteral("--weight"),
                                     QStringLiteral("1.250"), QStringLiteral("--rate"), QStringLiteral("10"), pair.simEnd});
        QVERIFY(pumpUntil([&] { return t.dev.weightText() == u"001.250"; }));
        t.prompter.clear();
        t.scan(kMince);
        if (c.grams == 0) {
            QCOMPARE(t.prompter.texts(), QStringList{checkout::LineEngine::kBadWeight});
            QCOMPARE(t.lines().size(), 0);
            continue;
        }
        QCOMPARE(t.prompter.texts(), QStringList()); // the weight is not asked for
        QCOMPARE(t.lines().size(), 1);
        QCOMPARE(t.lines()[0]["GCC_ADEDI"].toDouble(), c.grams);
    }
}

void TestSerialPorts::casScaleIsAsked()
{
    pty::PtyPair pair;
    QVERIFY(pair.ready());
    pty::Line scale(pair.simEnd);
    QVERIFY(scale.isOpen());
    Till t;
    QVERIFY(t.connectScale(pair.testEnd, QStringLiteral("CAS")));
    QElapsedTimer clock;
    clock.start();
    const QByteArray asked = collect(scale, 2000);
    const qint64 ms = clock.elapsed();
    QCOMPARE(asked, QByteArray(asked.size(), '$'));
    // About one every 200 ms (a loose band: the machines are shared).
    QVERIFY2(asked.size() >= ms / 400 && asked.size() <= ms / 130 + 1,
             qPrintable(QStringLiteral("%1 in %2 ms").arg(asked.size()).arg(ms)));

    // The answer is read like any frame.
    scale.write("ST,GS,+000.750\r\n");
    QVERIFY(pumpUntil([&] { return t.dev.weightText() == u"000.750"; }));
}

void TestSerialPorts::cashRegisterGetsTheMessages()
{
    pty::PtyPair pair;
    QVERIFY(pair.ready());
    pty::Line cashRegister(pair.simEnd);
    QVERIFY(cashRegister.isOpen());
    Till t;
    serial::PortSettings s;
    s.name = pair.testEnd;
    t.dev.port(Link::Register).setSettings(s);
    t.dev.openRegister();
    QCOMPARE(t.dev.portStatus(), QStringLiteral("PORTACIK"));

    t.scan(QStringLiteral("8690001000019")); // 13 characters, not a product here: sent all the same
    t.prompter.clear();
    t.scan(kSoda);
    QCOMPARE(collect(cashRegister, 3000, 22), QByteArray("8690001000019\r8690001\r"));

    t.prompter.answerInput(QStringLiteral("75")); // no scale: the grams are typed
    t.scan(kMince);
    QCOMPARE(collect(cashRegister, 3000, 14), QByteArray("27" "12345" "00075" "0" "\r"));

    // What the register sends back shows in its terminal view only.
    QSignalSpy received(&t.dev, &SerialDevices::received);
    cashRegister.write("OK\r\n");
    QVERIFY(pumpUntil([&] { return !received.isEmpty(); }));
    QCOMPARE(received[0][1].toByteArray(), QByteArray("OK\r\n"));
    QCOMPARE(received[0][0].value<Link>(), Link::Register);
}

// Garbage, NUL bytes, a burst of a megabyte and frames split across reads:
// only whole windows change the display, and the event loop keeps running.
void TestSerialPorts::badInputChangesNothing()
{
    pty::PtyPair pair;
    QVERIFY(pair.ready());
    pty::Line scale(pair.simEnd);
    Till t;
    QVERIFY(t.connectScale(pair.testEnd));
    scale.write("ST,GS,+001.250\r\n");
    QVERIFY(pumpUntil([&] { return t.dev.weightText() == u"001.250"; }));

    int ticks = 0;
    QTimer clock;
    clock.setInterval(20);
    QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
    clock.start();
    QByteArray garbage(1 << 20, '\0');
    for (qsizetype i = 0; i < garbage.size(); ++i)
        garbage[i] = "\0abc\x01\xff \r\nkgXYZ"[i % 15];
    qsizetype sent = 0;
    while (sent < garbage.size()) { // the pty takes it in pieces
        const qsizetype n = std::min<qsizetype>(4096, garbage.size() - sent);
        if (scale.write(QByteArrayView(garbage).sliced(sent, n)))
            sent += n;
        QCoreApplication::processEvents();
    }
    pump(500);
    QCOMPARE(t.dev.weightText(), QStringLiteral("001.250"));
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks))); // the screen was not frozen

    // A frame in two writes far apart: neither half is a reading.
    scale.write("ST,GS,+002");
    pump(100);
    scale.write(".500\r\n");
    pump(100);
    QCOMPARE(t.dev.weightText(), QStringLiteral("001.250"));
    scale.write(QByteArray("\0\0ST,GS,+003.000\0\r\n", 20));
    QVERIFY(pumpUntil([&] { return t.dev.weightText() == u"003.000"; }));
}

void TestSerialPorts::scaleGoesAway()
{
    auto pair = std::make_unique<pty::PtyPair>();
    QVERIFY(pair->ready());
    Till t;
    QVERIFY(t.connectScale(pair->testEnd));
    {
        pty::Line scale(pair->simEnd);
        scale.write("+001.250\r\n");
        QVERIFY(pumpUntil([&] { return t.dev.weightText() == u"001.250"; }));
    }
    t.prompter.clear();
    pair.reset(); // socat ends: the pseudo-terminal hangs up
    QVERIFY(pumpUntil([&] { return !t.dev.scaleOpen(); }));
    pump(300);
    QCOMPARE(t.prompter.texts().size(), 1); // said once
    QVERIFY(t.prompter.texts()[0].startsWith(QStringLiteral("Terazi bağlantısı koptu")));
    QCOMPARE(t.dev.portStatus(), QStringLiteral("Terazi bağlantısı koptu"));
    QCOMPARE(t.dev.weightText(), QStringLiteral("prtkpl"));

    // Selling goes on with typed grams.
    t.prompter.clear();
    t.prompter.answerInput(QStringLiteral("400"));
    t.scan(kMince);
    QCOMPARE(t.lines()[0]["GCC_ADEDI"].toDouble(), 400.0);
    t.scan(kSoda);
    QCOMPARE(t.lines().size(), 2);
}

void TestSerialPorts::cashRegisterGoesAway()
{
    auto pair = std::make_unique<pty::PtyPair>();
    QVERIFY(pair->ready());
    Till t;
    serial::PortSettings s;
    s.name = pair->testEnd;
    t.dev.port(Link::Register).setSettings(s);
    t.dev.openRegister();
    QCOMPARE(t.dev.portStatus(), QStringLiteral("PORTACIK"));
    t.prompter.clear();
    pair.reset();
    QVERIFY(pumpUntil([&] { return !t.dev.lamp(Link::Register); }));
    pump(300);
    QCOMPARE(t.prompter.texts().size(), 1);
    QCOMPARE(t.dev.portStatus(), QStringLiteral("Yazarkasa bağlantısı koptu"));
    t.prompter.clear();
    t.scan(kSoda); // not forwarded, still sold
    QCOMPARE(t.lines().size(), 1);
    QCOMPARE(t.prompter.texts(), QStringList());
}

QTEST_MAIN(TestSerialPorts)
#include "tst_serialports.moc"
