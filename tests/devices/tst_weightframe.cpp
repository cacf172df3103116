// ctest-label: unit
// What the bytes of one poll of the scale port make of the weight display and
// the amount preview: a table of frames as scales send them, frames cut and
// run together, garbage, a megabyte, and the fuzz corpus replayed.

#include "devices/WeightFrame.h"
#include "WeightFrameInvariants.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

using namespace serial;
using Window = serial::WeightFrame::Window;

// Makes Window usable as a column type in frames_data() and with QFETCH in frames(). The macro
// specializes a Qt template, so it stands at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(serial::WeightFrame::Window)

namespace {

// The bytes of a literal, NULs included.
template <qsizetype N>
QByteArray bytes(const char (&s)[N])
{
    // N counts the closing NUL of the literal, so "+12" has N = 4 and gives 3 bytes. The explicit
    // length keeps NULs inside the literal, where a plain const char* would end at the first one.
    return QByteArray(s, N - 1);
}

// The display left by an earlier poll. None of the frames below contains this text, so getting it
// back shows that the poll left the display alone.
const QString before = QStringLiteral("prtkpl");
// Stands for an empty optional in a column of plain doubles. frames() compares with it exactly, so
// no row may expect it as a real weight.
constexpr double noReading = -999; // the kilograms column: kilograms() gives nothing

} // namespace

// Rows of frames and previews pin exact results; polls() adds the display carried from one poll to
// the next; megabyte() and corpus() have no expected texts for their random or stored bytes and
// rely on weightFrameFault().
class TestWeightFrame : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void frames_data();
    void frames();
    void polls();
    void previews_data();
    void previews();
    void megabyte();
    void corpus();
};

void TestWeightFrame::initTestCase()
{
    // Runs before the other tests and holds for the whole process. In Turkish the comma is the
    // decimal sign and the point separates thousands, so rows that expect 1.25 from "001.250" also
    // show that weights are not read by this locale's rules.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

void TestWeightFrame::frames_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("decimals"); // the scale decimal setting
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("text");     // the trimmed window
    QTest::addColumn<QString>("display");  // after a display showing "prtkpl"
    QTest::addColumn<double>("kilograms");
    QTest::addColumn<QString>("preview");  // at 10 TL a kilogram; "" without a reading

    const QString d3 = QStringLiteral("3");
    // The window after a plus is at most 8 characters, here the 7 of "001.250". 1.25 kg at 10 TL
    // gives 12.5, shown with a comma.
    QTest::newRow("cas: after the plus") << bytes("ST,GS,+001.250") << d3 << Window::AfterPlus << "001.250"
                                         << "001.250" << 1.25 << "12,5";
    // Without a plus, the window starts two characters before the point and is 8 long: " 1.250 k",
    // then trimmed. The unit makes it no number, which counts as a reading of 0, not as no
    // reading.
    QTest::newRow("kg: around the point, unit left in") << bytes("  1.250 kg") << d3 << Window::AroundPoint
                                                        << "1.250 k" << "1.250 k" << 0.0 << "0";
    QTest::newRow("minus, blanks before the weight") << bytes("-  0.500") << d3 << Window::AroundPoint << "0.500"
                                                     << "-0.500" << 0.5 << "5";
    // The point is at index 2, so the window starts at index 0 and takes in the minus. display()
    // puts the sign before the text again, while the weight takes its sign from the text alone.
    QTest::newRow("minus inside the window counts twice") << bytes("-1.250") << d3 << Window::AroundPoint
                                                          << "-1.250" << "--1.250" << -1.25 << "-12,5";
    QTest::newRow("plus: too short") << bytes("+12") << d3 << Window::AfterPlus << "12" << before << noReading << "";
    QTest::newRow("plus: 4 characters too short") << bytes("+1.25") << d3 << Window::AfterPlus << "1.25" << before
                                                  << noReading << "";
    // Five characters in the window are the least that count as a reading; the two rows above have
    // 2 and 4 and leave the old display standing.
    QTest::newRow("plus: 5 characters enough") << bytes("+01.25") << d3 << Window::AfterPlus << "01.25" << "01.25"
                                               << 1.25 << "12,5";
    QTest::newRow("minus: too short, the sign stays") << bytes("-12") << d3 << Window::AfterMinus << "12" << "-"
                                                      << noReading << "";
    QTest::newRow("empty") << QByteArray() << d3 << Window::None << "" << before << noReading << "";
    QTest::newRow("garbage without a sign or point") << bytes("ST,GS,US\x01\x7f kg") << d3 << Window::None << ""
                                                     << before << noReading << "";
    QTest::newRow("garbage after the plus") << bytes("xx+abcdefghij") << d3 << Window::AfterPlus << "abcdefgh"
                                            << "abcdefgh" << 0.0 << "0";
    QTest::newRow("a comma is no number after the plus") << bytes("+1,250.0") << d3 << Window::AfterPlus
                                                         << "1,250.0" << "1,250.0" << 0.0 << "0";
    // The literal is split because "\0001" would be read as the octal escape \000 and a "1". The
    // window is the NUL and "001.250", 8 characters, and the NUL is trimmed like a blank.
    QTest::newRow("NULs around") << bytes("\0\0+\0" "001.250\0\0") << d3 << Window::AfterPlus << "001.250"
                                 << "001.250" << 1.25 << "12,5";
    QTest::newRow("NUL inside: shown, reads as no number")
        << bytes("+0\0" "01.25") << d3 << Window::AfterPlus << QString::fromLatin1("0\0" "01.25", 7)
        << QString::fromLatin1("0\0" "01.25", 7) << 0.0 << "0";
    // The eighth character of the window is the "\r", which trimming removes, so the second
    // reading is not reached.
    QTest::newRow("two readings: the first wins") << bytes("ST,GS,+001.250\r\nST,GS,+002.500\r\n") << d3
                                                  << Window::AfterPlus << "001.250" << "001.250" << 1.25 << "12,5";
    QTest::newRow("a plus anywhere drops the minus") << bytes("-  0.500\r\n+001.250") << d3 << Window::AfterPlus
                                                     << "001.250" << "001.250" << 1.25 << "12,5";
    QTest::newRow("plus at the very end") << bytes("ST,GS,+") << d3 << Window::AfterPlus << "" << before
                                          << noReading << "";
    // The plus still chooses the window, but nothing follows it. With too few characters for a
    // reading, the minus found earlier is what shows.
    QTest::newRow("plus at the end, a minus before") << bytes("-0.500 +") << d3 << Window::AfterPlus << "" << "-"
                                                     << noReading << "";
    // A point in the first or second place has fewer than two characters before it, so the window
    // starts at the beginning of the frame and still takes 8.
    QTest::newRow("point at position 1") << bytes(".12345678") << d3 << Window::AroundPoint << ".1234567"
                                         << ".1234567" << 0.1234567 << "1,234567";
    QTest::newRow("point at position 2") << bytes("1.2345678") << d3 << Window::AroundPoint << "1.234567"
                                         << "1.234567" << 1.234567 << "12,34567";
    QTest::newRow("point late: two before it") << bytes("abcdef12.500xyz") << d3 << Window::AroundPoint
                                               << "12.500xy" << "12.500xy" << 0.0 << "0";
    // With a minus and no point, the digits are scaled by the decimals setting: 01250 is 1250 /
    // 10^3 = 1.25 here and 1250 / 10^2 = 12.5 in the next row.
    QTest::newRow("after the minus, grams as printed") << bytes("-  01250") << d3 << Window::AfterMinus << "01250"
                                                       << "-01250" << 1.25 << "12,5";
    QTest::newRow("after the minus, tens of grams") << bytes("-  01250") << QStringLiteral("2") << Window::AfterMinus
                                                    << "01250" << "-01250" << 12.5 << "125";
    QTest::newRow("after the minus, comma read as the sale does")
        << bytes("- 1,250\r\n") << d3 << Window::AfterMinus << "1,250" << "-1,250" << 1.25 << "12,5";
    QTest::newRow("after the minus, no number") << bytes("-abcde") << d3 << Window::AfterMinus << "abcde"
                                                << "-abcde" << 0.0 << "0";
    // The split keeps the "1" out of the \xdc escape, which would go on taking hex digits. The
    // no-break space stays at the end, though QString::trimmed() would drop it: trimming here is
    // narrower.
    QTest::newRow("bytes are Latin-1") << bytes("+\xdc" "1.250\xa0") << d3 << Window::AfterPlus
                                       << QStringLiteral("Ü1.250\u00a0") << QStringLiteral("Ü1.250\u00a0") << 0.0
                                       << "0";
}

void TestWeightFrame::frames()
{
    QFETCH(QByteArray, frame);
    QFETCH(QString, decimals);
    QFETCH(Window, window);
    QFETCH(QString, text);
    QFETCH(QString, display);
    QFETCH(double, kilograms);
    QFETCH(QString, preview);

    const serial::WeightFrame f = serial::readWeightFrame(frame);
    QCOMPARE(f.window, window);
    QCOMPARE(f.weightText, text);
    QCOMPARE(f.display(before), display);
    const std::optional<double> kg = f.kilograms(decimals);
    // No reading and a reading of 0 are different results, so presence is checked before the
    // value. The preview column is not compared when there is no reading.
    QCOMPARE(kg.has_value(), kilograms != noReading);
    if (kg) {
        QCOMPARE(*kg, kilograms);
        QCOMPARE(serial::previewText(*kg, 10), preview);
    }
    // weightFrameFault() returns null when the frame keeps the rules, otherwise the text of the
    // broken one, which becomes the failure message.
    QVERIFY2(!weightFrameFault(frame), weightFrameFault(frame));
}

// The display carries over from poll to poll: a reading cut in two changes
// nothing, a lone minus shows until a reading comes.
void TestWeightFrame::polls()
{
    // Order matters, as each entry starts from the display the one before it left. "ST,GS,+001"
    // has 3 characters after the plus and ".250" has 4 in all, both under five, so the halves are
    // not joined.
    const QList<std::pair<QByteArray, QString>> polls = {
        {"ST,GS,+001", before}, {".250", before}, {"", before}, {"-12", "-"}, {"+12", "-"},
        {"ST,GS,+002.500\r\n", "002.500"}, {"\r\n", "002.500"}, {"  0.750 kg", "0.750 k"},
    };
    QString shown = before;
    for (const auto& [frame, expected] : polls) {
        shown = serial::readWeightFrame(frame).display(shown);
        QCOMPARE(shown, expected);
    }
}

void TestWeightFrame::previews_data()
{
    QTest::addColumn<double>("kilograms");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("preview");

    QTest::newRow("whole") << 2.0 << 10.0 << "20";
    QTest::newRow("no trailing zeros") << 1.25 << 10.0 << "12,5";
    // 0.3 * 3 is 0.8999999999999999 in binary; rounded to 15 significant digits it is 0.9.
    QTest::newRow("15 digits hide the binary error") << 0.3 << 3.0 << "0,9";
    QTest::newRow("negative") << -0.5 << 3.0 << "-1,5";
    // -0.5 * 0.0 is minus zero in floating point, as is 0.0 * -4.0 in the next row; neither may
    // show a "-".
    QTest::newRow("minus zero") << -0.5 << 0.0 << "0";
    QTest::newRow("zero at a negative price") << 0.0 << -4.0 << "0";
    QTest::newRow("no thousands separator") << 123.45 << 10.0 << "1234,5";
}

void TestWeightFrame::previews()
{
    QFETCH(double, kilograms);
    QFETCH(double, price);
    QFETCH(QString, preview);
    QCOMPARE(serial::previewText(kilograms, price), preview);
}

// A megabyte poll is read in one pass: the reading at its end is found, and
// random bytes break no rule.
void TestWeightFrame::megabyte()
{
    // The filler has no sign and no point, so the search must pass 1048576 bytes before it meets
    // the plus.
    QByteArray late(1 << 20, 'A');
    late.append("+001.250");
    QByteArray noise(1 << 20, Qt::Uninitialized);
    // The fixed seed gives the same noise in each run, so a failure can be repeated.
    QRandomGenerator random(20261221);
    // The count is in 4-byte words: 262144 of them fill the uninitialized megabyte exactly. A size
    // not divisible by 4 would leave its last bytes unset.
    random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);

    QElapsedTimer timer;
    timer.start();
    const serial::WeightFrame f = serial::readWeightFrame(late);
    QCOMPARE(f.display(before), QStringLiteral("001.250"));
    for (int i = 0; i < 20; ++i)
        serial::readWeightFrame(noise);
    QVERIFY2(!weightFrameFault(noise), weightFrameFault(noise));
    // The limit covers the late reading, the twenty reads of noise and the rule check together.
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed()) + " ms"));
}

// Every file of the fuzz corpus keeps the rules the fuzz target checks.
void TestWeightFrame::corpus()
{
    const QDir dir(QStringLiteral(WEIGHT_CORPUS));
    const QFileInfoList files = dir.entryInfoList(QDir::Files);
    // A wrong path gives an empty list, and the loop would then pass without having read anything.
    QVERIFY2(files.size() >= 10, qPrintable(dir.path()));
    for (const QFileInfo& info : files) {
        QFile file(info.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray frame = file.readAll();
        const char* fault = weightFrameFault(frame);
        QVERIFY2(!fault, qPrintable(info.fileName() + QStringLiteral(": ") + QString::fromLatin1(fault ? fault : "")));
    }
}

QTEST_GUILESS_MAIN(TestWeightFrame)
#include "tst_weightframe.moc"
