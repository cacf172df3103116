// ctest-label: device
// The scale simulator on one end of a socat pseudo-terminal pair, the test on
// the other: the frames of each style and their rate, the answer to "$", the
// bytes of standard input, what comes back, and the device going away. The
// frames are also read by the weight frame's rules, as the till would.

#include "devices/WeightFrame.h"

#include "Pty.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QtTest>

using pty::Child;
using pty::Line;
using pty::PtyPair;

namespace {

QString simulator()
{
    return QStringLiteral(SCALE_SIM);
}

} // namespace

// The simulator started on a pair, opened and listening. Verify with QVERIFY(...ready()).
struct Rig {
    explicit Rig(const QStringList& arguments)
        : line(pair.testEnd)
        , sim(simulator(), arguments + QStringList{pair.simEnd})
    {
        opened = pair.ready() && line.isOpen() && sim.line("open: ").has_value();
    }
    bool ready() const { return opened; }

    PtyPair pair;
    Line line;
    Child sim;
    bool opened = false;
};

class TestScaleSim : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void periodicFrames();
    void answers_data();
    void answers();
    void standardInput();
    void received();
    void garbage();
    void deviceGone_data();
    void deviceGone();
    void wrongUse_data();
    void wrongUse();
};

// Ten frames a second arrive whole, about ten in a second, and read as the weight.
void TestScaleSim::periodicFrames()
{
    Rig rig({QStringLiteral("--style"), QStringLiteral("cas"), QStringLiteral("--weight"), QStringLiteral("1.250"),
             QStringLiteral("--rate"), QStringLiteral("10")});
    QVERIFY(rig.ready());
    const QByteArray frame = "ST,GS,+001.250\r\n";
    // The first frame whole (a busy machine may have queued the next one behind it).
    const QByteArray first = rig.line.read(3000, frame.size());
    QCOMPARE(first.left(frame.size()), frame);
    QVERIFY(frame.repeated(first.size() / frame.size() + 1).startsWith(first));

    const QByteArray second = rig.line.read(1000);
    const qsizetype whole = second.count(frame);
    QVERIFY2(whole >= 6 && whole <= 14, qPrintable(QString::number(whole) + " frames in a second"));
    QVERIFY(frame.startsWith(second.sliced(whole * frame.size())));
    QCOMPARE(second.first(whole * frame.size()), frame.repeated(whole));
    QCOMPARE(serial::readWeightFrame(frame).display(QString()), QStringLiteral("001.250"));
}

void TestScaleSim::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("display"); // as the till shows it

    QTest::newRow("cas") << QStringList{"--style", "cas", "--weight", "1.250"} << QByteArray("ST,GS,+001.250\r\n")
                         << "001.250";
    QTest::newRow("kg") << QStringList{"--style", "kg", "--weight", "1,250"} << QByteArray("  1.250 kg\r\n")
                        << "1.250 k";
    QTest::newRow("minus") << QStringList{"--style", "minus", "--weight", "0.5"} << QByteArray("-  0.500\r\n")
                           << "-0.500";
    QTest::newRow("plus, no line end") << QStringList{"--style", "plus", "--weight", "12.5", "--end", "none"}
                                       << QByteArray("+012.500") << "012.500";
    QTest::newRow("plus, an escaped line end") << QStringList{"--style", "plus", "--end", "\\x03"}
                                               << QByteArray("+001.250\x03") << "001.250";
}

// One frame for each "$", none unasked, and the requests counted.
void TestScaleSim::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, frame);
    QFETCH(QString, display);

    Rig rig(arguments + QStringList{QStringLiteral("--answer")});
    QVERIFY(rig.ready());
    QCOMPARE(rig.line.read(300), QByteArray());

    QVERIFY(rig.line.write("$"));
    QCOMPARE(rig.line.read(3000, frame.size()), frame);
    QCOMPARE(rig.line.read(200), QByteArray());
    QCOMPARE(serial::readWeightFrame(frame).display(QString()), display);

    QVERIFY(rig.line.write("x$$"));
    QCOMPARE(rig.line.read(3000, 2 * frame.size()), frame.repeated(2));
    for (QByteArray requests; requests != "3";) {
        const std::optional<QByteArray> line = rig.sim.line("requests: ");
        QVERIFY(line);
        requests = *line;
    }
}

// Each line of standard input goes out as it is, escapes decoded, no line end
// added; the end of the input ends the program.
void TestScaleSim::standardInput()
{
    Rig rig({QStringLiteral("--stdin")});
    QVERIFY(rig.ready());
    rig.sim.process.write("ST,GS,+001.250\\r\\n\n");
    rig.sim.process.write("\\x00\\x01ab\\\\c\\xzz\\q\n\n");
    rig.sim.process.write("last, no newline");
    QVERIFY(rig.sim.process.waitForBytesWritten(3000));
    rig.sim.process.closeWriteChannel();

    const QByteArray expected = QByteArray("ST,GS,+001.250\r\n") + QByteArray("\0\x01" "ab\\c\\xzz\\q", 12)
                                + "last, no newline";
    QCOMPARE(rig.line.read(3000, expected.size()), expected);
    QVERIFY(rig.sim.process.waitForFinished(3000));
    QCOMPARE(rig.sim.process.exitCode(), 0);
    QCOMPARE(rig.line.read(200), QByteArray());
}

// What the other end writes is reported, escaped, however the reads cut it.
void TestScaleSim::received()
{
    Rig rig({QStringLiteral("--rate"), QStringLiteral("0")});
    QVERIFY(rig.ready());
    QVERIFY(rig.line.write(QByteArrayView("$hello\0\r\n\xff\\", 11)));

    const QByteArray expected = "$hello\\x00\\r\\n\\xff\\\\";
    QByteArray reported;
    while (reported.size() < expected.size()) {
        const std::optional<QByteArray> read = rig.sim.line("received: ");
        QVERIFY(read);
        reported += *read;
    }
    QCOMPARE(reported, expected);
    QCOMPARE(rig.line.read(200), QByteArray()); // no --answer: no frame
}

// Noise between the frames, NULs in it, never a sign, a point or a "$".
void TestScaleSim::garbage()
{
    Rig rig({QStringLiteral("--garbage"), QStringLiteral("--rate"), QStringLiteral("40")});
    QVERIFY(rig.ready());
    const QByteArray frame = "ST,GS,+001.250\r\n";
    const QByteArray stream = rig.line.read(1500);
    QVERIFY2(stream.startsWith(frame) && stream.count(frame) >= 20, stream.toPercentEncoding().constData());

    QByteArray noise = stream.first(stream.lastIndexOf(frame) + frame.size()); // the last noise may be cut
    noise.replace(frame, "");
    QVERIFY(noise.contains('\0'));
    for (const char c : {'+', '-', '.', '$'})
        QVERIFY2(!noise.contains(c), noise.toPercentEncoding().constData());
}

void TestScaleSim::deviceGone_data()
{
    QTest::addColumn<QString>("rate");
    QTest::newRow("idle") << "0";
    QTest::newRow("sending") << "20";
}

// The pair closed under it: an error and exit status 1, at once.
void TestScaleSim::deviceGone()
{
    QFETCH(QString, rate);
    Rig rig({QStringLiteral("--rate"), rate});
    QVERIFY(rig.ready());
    rig.pair.close();
    QVERIFY(rig.sim.process.waitForFinished(3000));
    QCOMPARE(rig.sim.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(rig.sim.process.exitCode(), 1);
    QVERIFY(rig.sim.process.readAllStandardError().contains("went away"));
}

void TestScaleSim::wrongUse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("no such device") << QStringList{"/dev/no-such-scale"} << 1;
    QTest::newRow("no device") << QStringList{"--rate", "1"} << 2;
    QTest::newRow("unknown style") << QStringList{"--style", "dibal", "/dev/null"} << 2;
    QTest::newRow("weight no number") << QStringList{"--weight", "bir", "/dev/null"} << 2;
}

void TestScaleSim::wrongUse()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    Child sim(simulator(), arguments);
    QVERIFY(sim.process.waitForFinished(5000));
    QCOMPARE(sim.process.exitCode(), exitCode);
    QVERIFY(!sim.process.readAllStandardError().isEmpty());
}

QTEST_GUILESS_MAIN(TestScaleSim)
#include "tst_scalesim.moc"
