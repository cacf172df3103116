// ctest-label: db
// The serial links of the sales desk on fake ports: connecting and
// disconnecting the scale with every message, the requests written to it, the
// poll turning frames into the weight display and the preview, the cash
// register's open / close and what line entry forwards through it, the scale
// suspended around printing, a device that goes away, and the scale settings
// rows of TAKAS.

#include "FakePort.h"
#include "Shop.h"
#include "checkout/SerialDevices.h"

#include <QSignalSpy>

using namespace shop;
using checkout::SerialDevices;
using Link = checkout::SerialDevices::Link;
using shop::FakePort;

namespace {

// The shop with the desk's own devices in line entry and fake ports in them.
struct Till : Shop {
    SerialDevices& dev;
    FakePort* scale;
    FakePort* cashRegister;
    Till()
        : dev(desk->devices())
    {
        auto s = std::make_unique<FakePort>();
        auto r = std::make_unique<FakePort>();
        scale = s.get();
        cashRegister = r.get();
        dev.setPort(Link::Scale, std::move(s));
        dev.setPort(Link::Register, std::move(r));
        desk->setDevices(dev);
    }
    void scaleRow(const QString& name, const QString& baud, const QString& port, const QString& type,
                  const QString& request = {})
    {
        conn().work([&] {
            fb::exec(conn(), QStringLiteral("insert into TAKAS (ADI, KASIYER, TOPTANCI, GRUBU, BARKODNO) "
                                            "values (:a, :k, :t, :g, :b)"),
                     {{QStringLiteral("a"), name}, {QStringLiteral("k"), baud}, {QStringLiteral("t"), port},
                      {QStringLiteral("g"), type}, {QStringLiteral("b"), request}});
        });
        dev.settings().reread();
    }
    void connectScale()
    {
        prompter.clear();
        desk->connectScale();
    }
};

void wait(int ms)
{
    QTest::qWait(ms);
}

} // namespace

class TestSerialDevices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void baudRateText_data();
    void baudRateText();
    void portNames();
    void connectAndDisconnect();
    void failures();
    void requestsToTheScale();
    void pollShowsWeightAndPreview();
    void weighedProductTakesTheScalesGrams();
    void cashRegister();
    void scaleSuspendedAroundPrinting();
    void deviceGoesAway();
    void settingsRows();
};

void TestSerialDevices::baudRateText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("baud");
    QTest::newRow("9600") << "9600" << 9600;
    QTest::newRow("110") << "110" << 110;
    QTest::newRow("256000") << "256000" << 256000;
    QTest::newRow("14400") << "14400" << 14400;
    QTest::newRow("empty") << "" << 9600;
    QTest::newRow("unknown") << "31250" << 9600;
    QTest::newRow("blank around") << " 4800" << 9600;
    QTest::newRow("not a number") << "hızlı" << 9600;
}

void TestSerialDevices::baudRateText()
{
    QFETCH(QString, text);
    QFETCH(int, baud);
    QCOMPARE(serial::baudFromText(text), baud);
}

void TestSerialDevices::portNames()
{
    QCOMPARE(serial::systemPortName(QStringLiteral("COM1")), QStringLiteral("/dev/ttyS0"));
    QCOMPARE(serial::systemPortName(QStringLiteral("com4")), QStringLiteral("/dev/ttyS3"));
    QCOMPARE(serial::systemPortName(QStringLiteral("/dev/ttyUSB0")), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(serial::systemPortName(QStringLiteral("COM0")), QStringLiteral("COM0"));
}

void TestSerialDevices::connectAndDisconnect()
{
    Till t;
    QCOMPARE(t.dev.portStatus(), QStringLiteral("Port Kapalı"));
    QCOMPARE(t.dev.weightText(), QStringLiteral("prtkpl"));
    QCOMPARE(t.dev.previewText(), QStringLiteral("0,00"));
    QCOMPARE(t.dev.reconnectFlag(), QStringLiteral("0"));
    t.scaleRow(QStringLiteral("terazi"), QStringLiteral("4800"), QStringLiteral("COM3"), QStringLiteral("TEM"));

    t.desk->scaleScreen();
    QVERIFY(t.desk->panelVisible(checkout::Panel::Scale));
    t.connectScale();
    QCOMPARE(t.prompter.texts(), (QStringList{QStringLiteral("terazi baudrate4800"), QStringLiteral("terazi port noCOM3")}));
    QCOMPARE(t.scale->opens, QStringList{QStringLiteral("COM3@4800")});
    QCOMPARE(t.dev.portStatus(), QStringLiteral("PORT 2 ACIK"));
    QCOMPARE(t.dev.reconnectFlag(), QStringLiteral("1"));
    QCOMPARE(t.desk->closing().reconnectFlag(), QStringLiteral("1"));
    QVERIFY(!t.desk->panelVisible(checkout::Panel::Scale));
    QVERIFY(t.dev.scaleOpen());

    t.connectScale();
    QCOMPARE(t.prompter.texts(), QStringList{QStringLiteral("PORT 2 ZATEN AÇIK")});

    t.scale->incoming = "ST,GS,+001.250";
    t.dev.poll();
    QCOMPARE(t.dev.weightText(), QStringLiteral("001.250"));
    t.prompter.clear();
    t.dev.disconnectScale();
    QCOMPARE(t.prompter.texts(), QStringList());
    QVERIFY(!t.scale->opened);
    QCOMPARE(t.dev.portStatus(), QStringLiteral("PORTKAPALI"));
    QCOMPARE(t.dev.reconnectFlag(), QStringLiteral("0"));
    QCOMPARE(t.desk->closing().reconnectFlag(), QStringLiteral("0"));
    QCOMPARE(t.dev.weightText(), QStringLiteral("prtkpl"));
    t.dev.disconnectScale();
    QCOMPARE(t.prompter.texts(), QStringList{QStringLiteral("PORT ZATEN KAPALI")});
}

void TestSerialDevices::failures()
{
    Till t;
    t.scaleRow(QStringLiteral("terazi"), QStringLiteral("9600"), QStringLiteral("COM9"), QStringLiteral("TEM"));
    t.scale->failOpen = true;
    t.desk->scaleScreen();
    t.connectScale();
    QCOMPARE(t.prompter.texts().last(), QStringLiteral(" Terazi Bağlantınız hatalı lütfen kontrol edin"));
    QCOMPARE(t.dev.reconnectFlag(), QStringLiteral("1")); // set before the open was tried
    QCOMPARE(t.dev.portStatus(), QStringLiteral("Port Kapalı"));
    QVERIFY(t.desk->panelVisible(checkout::Panel::Scale)); // the panel stays for another try
    QVERIFY(!t.dev.scaleOpen());

    t.scale->failOpen = false;
    t.connectScale();
    t.scale->failClose = true;
    t.prompter.clear();
    t.dev.disconnectScale();
    QCOMPARE(t.prompter.texts(), QStringList{QStringLiteral(" işlem başarısız ")});
    QCOMPARE(t.dev.portStatus(), QStringLiteral("PORT 2 ACIK"));
    QCOMPARE(t.dev.reconnectFlag(), QStringLiteral("1"));

    // Sending with the scale port closed.
    Till closed;
    closed.prompter.clear();
    closed.dev.sendToScale(QStringLiteral("W"));
    closed.dev.startRequests();
    QCOMPARE(closed.prompter.texts(), (QStringList{QStringLiteral("Tartı Bağlı Değil"),
                                                   QStringLiteral("Önce comport ayarlarını yapın ve comportu açın")}));
    QVERIFY(!closed.dev.requestRepeat());
    QVERIFY(closed.scale->written.isEmpty());
}

// A CAS scale is asked with "$" every 200 ms, a TEM scale never; the request
// repeat writes the row's text every 150 ms; "Edit  Gönder" adds a CR.
void TestSerialDevices::requestsToTheScale()
{
    Till t;
    t.scaleRow(QStringLiteral("cas"), QStringLiteral("9600"), QStringLiteral("COM1"), QStringLiteral("CAS"), QStringLiteral("W"));
    t.connectScale();
    wait(1100);
    const int dollars = t.scale->written.count('$');
    QVERIFY2(dollars >= 3 && dollars <= 7, qPrintable(QString::number(dollars))); // about 5 a second
    QCOMPARE(t.scale->written, QByteArray(dollars, '$'));

    t.scale->written.clear();
    t.dev.startRequests();
    QVERIFY(t.dev.requestRepeat());
    wait(700);
    t.dev.stopRequests();
    const int requests = t.scale->written.count('W');
    QVERIFY2(requests >= 2 && requests <= 6, qPrintable(QString::number(requests))); // about 7 a second
    t.scale->written.clear();
    wait(400);
    QCOMPARE(t.scale->written.count('W'), 0); // stopped; the "$" go on
    QVERIFY(t.scale->written.count('$') >= 1);

    t.scale->written.clear();
    t.dev.sendToScale(QStringLiteral("TARE"));
    QCOMPARE(t.scale->written.right(5), QByteArray("TARE\r"));

    // A TEM scale gets no request.
    Till tem;
    tem.scaleRow(QStringLiteral("tem"), QStringLiteral("9600"), QStringLiteral("COM1"), QStringLiteral("TEM"));
    tem.connectScale();
    wait(500);
    QCOMPARE(tem.scale->written, QByteArray());
}

void TestSerialDevices::pollShowsWeightAndPreview()
{
    Till t;
    t.scaleRow(QStringLiteral("t"), QStringLiteral("9600"), QStringLiteral("COM1"), QStringLiteral("TEM"));
    t.connectScale();
    QSignalSpy terminal(&t.dev, &SerialDevices::received);
    QSignalSpy changed(&t.dev, &SerialDevices::changed);

    t.dev.poll(); // nothing waiting: nothing happens
    QCOMPARE(changed.count(), 0);
    QCOMPARE(terminal.count(), 0);

    t.scan(kEggs); // the product panel's price: 3,00
    const struct {
        QByteArray frame;
        QString weight;
        QString preview;
    } cases[] = {
        {"ST,GS,+001.250", "001.250", "3,75"},
        {"  1.250 kg", "1.250 k", "0"},
        {"-  0.500", "-0.500", "1,5"},
        {"+12", "-0.500", "1,5"},         // too short: unchanged
        {"ST,GS,+001", "-0.500", "1,5"},   // half a frame ...
        {".250\r\n", "-0.500", "1,5"},     // ... and the rest: neither is a reading
        {"-12", "-", "1,5"},
        {QByteArray("\0\0+002.000\0", 11), "002.000", "6"},
    };
    for (const auto& c : cases) {
        t.scale->incoming = c.frame;
        t.dev.poll();
        QCOMPARE(t.dev.weightText(), c.weight);
        QCOMPARE(t.dev.previewText(), c.preview);
    }
    QCOMPARE(terminal.count(), int(std::size(cases)));
    QCOMPARE(terminal.last().at(1).toByteArray(), QByteArray("\0\0+002.000\0", 11)); // a copy of every byte

    // A megabyte of garbage with no sign or point changes nothing.
    t.scale->incoming = QByteArray(1 << 20, 'x');
    t.dev.poll();
    QCOMPARE(t.dev.weightText(), QStringLiteral("002.000"));
}

// A weighed product sold by its ordinary barcode takes its grams from the
// scale's display, read with the scale decimal setting.
void TestSerialDevices::weighedProductTakesTheScalesGrams()
{
    const struct {
        QString decimals;
        double grams;
    } cases[] = {{"3", 1250}, {"2", 12500}, {"1", 125000}, {"0", 0}}; // 0: 1.250 kg read as 1.250 t, refused
    for (const auto& c : cases) {
        Till t;
        t.scaleRow(QStringLiteral("t"), QStringLiteral("9600"), QStringLiteral("COM1"), QStringLiteral("TEM"));
        t.connectScale();
        t.desk->setScaleDecimals(c.decimals);
        t.scale->incoming = "ST,GS,+001.250";
        t.dev.poll();
        t.prompter.clear();
        t.scan(kMince);
        if (c.grams == 0) {
            QCOMPARE(t.prompter.texts(), QStringList{checkout::LineEngine::kBadWeight});
            QCOMPARE(t.lines().size(), 0);
            continue;
        }
        QCOMPARE(t.prompter.texts(), QStringList()); // not asked for the weight
        QCOMPARE(t.lines().size(), 1);
        QCOMPARE(t.lines()[0]["GCC_ADEDI"].toDouble(), c.grams);
    }
}

void TestSerialDevices::cashRegister()
{
    Till t;
    t.desk->showPanel(checkout::Panel::CashRegister);
    t.dev.port(Link::Register).setSettings({QStringLiteral("COM2")});
    t.prompter.clear();
    t.dev.closeRegister();
    t.dev.openRegister();
    QCOMPARE(t.dev.portStatus(), QStringLiteral("PORTACIK"));
    t.dev.openRegister();
    QCOMPARE(t.prompter.texts(), (QStringList{QStringLiteral("PORT ZATEN KAPALI"), QStringLiteral("PORT ZATEN AÇIK")}));

    t.scan(kSoda);
    t.prompter.answerInput(QStringLiteral("75")); // the scale is not connected: typed grams
    t.scan(kMince);
    QCOMPARE(t.cashRegister->written, QByteArray("8690001\r" "27" "12345" "00075" "0" "\r"));

    // The forwarding follows the status text: connecting the scale stops it.
    t.scaleRow(QStringLiteral("t"), QStringLiteral("9600"), QStringLiteral("COM1"), QStringLiteral("TEM"));
    t.connectScale();
    t.cashRegister->written.clear();
    t.scan(kSoda);
    QCOMPARE(t.cashRegister->written, QByteArray());
    QVERIFY(t.cashRegister->opened);

    t.prompter.clear();
    t.dev.closeRegister();
    QCOMPARE(t.dev.portStatus(), QStringLiteral("PORTKAPALI"));
    QVERIFY(!t.cashRegister->opened);

    // A register port that cannot be opened is not reported as open.
    t.cashRegister->failOpen = true;
    t.dev.openRegister();
    QCOMPARE(t.dev.portStatus(), QStringLiteral("PORTKAPALI"));
    QVERIFY(t.prompter.texts().last().startsWith(QStringLiteral("Yazarkasa portu açılamadı")));
}

void TestSerialDevices::scaleSuspendedAroundPrinting()
{
    Till t;
    t.scaleRow(QStringLiteral("t"), QStringLiteral("9600"), QStringLiteral("COM1"), QStringLiteral("TEM"));
    t.connectScale();
    // Printing off: the port is left alone.
    t.scan(kSoda);
    t.desk->functionKey(8);
    QCOMPARE(t.scale->opens.size(), 1);
    QVERIFY(t.scale->opened);

    // Printing on: closed for the closing, opened again after it.
    t.desk->setPrintSwitch(true);
    QSignalSpy changed(&t.dev, &SerialDevices::changed);
    t.scan(kSoda);
    t.desk->functionKey(8);
    QCOMPARE(t.scale->opens.size(), 2);
    QVERIFY(t.scale->opened);
    QCOMPARE(t.dev.portStatus(), QStringLiteral("PORT 2 ACIK"));

    // With the reconnect flag "0" (disconnected) the port stays closed.
    t.dev.disconnectScale();
    t.scan(kSoda);
    t.desk->functionKey(8);
    QCOMPARE(t.scale->opens.size(), 2);
    QVERIFY(!t.scale->opened);
}

// Pulled while open: said once, closed, the status says so, and the till
// sells weighed goods with typed grams.
void TestSerialDevices::deviceGoesAway()
{
    Till t;
    t.scaleRow(QStringLiteral("t"), QStringLiteral("9600"), QStringLiteral("COM1"), QStringLiteral("TEM"));
    t.connectScale();
    t.scale->incoming = "+001.250";
    t.dev.poll();
    t.prompter.clear();
    t.scale->opened = false;
    Q_EMIT t.scale->lost();
    QCOMPARE(t.prompter.texts().size(), 1);
    QVERIFY(t.prompter.texts()[0].startsWith(QStringLiteral("Terazi bağlantısı koptu")));
    QCOMPARE(t.dev.portStatus(), QStringLiteral("Terazi bağlantısı koptu"));
    QCOMPARE(t.dev.weightText(), QStringLiteral("prtkpl"));
    QCOMPARE(t.dev.reconnectFlag(), QStringLiteral("0"));
    QVERIFY(!t.dev.scaleOpen());
    t.prompter.clear();
    t.prompter.answerInput(QStringLiteral("500"));
    t.scan(kMince);
    QCOMPARE(t.lines()[0]["GCC_ADEDI"].toDouble(), 500.0);

    // The cash register: forwarding stops with it.
    t.dev.openRegister();
    t.prompter.clear();
    t.cashRegister->opened = false;
    Q_EMIT t.cashRegister->lost();
    QCOMPARE(t.prompter.texts().size(), 1);
    QCOMPARE(t.dev.portStatus(), QStringLiteral("Yazarkasa bağlantısı koptu"));
    t.scan(kSoda);
    QCOMPARE(t.cashRegister->written, QByteArray());
}

// "Düzenle " edits the current row (a new one in an empty table), "Kaydet"
// writes it; the panel's "Paneli Kapat" writes what is pending first.
void TestSerialDevices::settingsRows()
{
    Till t;
    core::Dataset& rows = t.dev.settings();
    QVERIFY(rows.isOpen());
    QVERIFY(rows.isEmpty());
    t.dev.editSettings();
    QCOMPARE(rows.state(), core::Dataset::State::Insert);
    rows.setValue(QStringLiteral("ADI"), QStringLiteral("dükkan"));
    rows.setValue(QStringLiteral("KASIYER"), QStringLiteral("2400"));
    rows.setValue(QStringLiteral("TOPTANCI"), QStringLiteral("/dev/ttyUSB0"));
    rows.setValue(QStringLiteral("GRUBU"), QStringLiteral("CAS"));
    QCOMPARE(t.count(QStringLiteral("TAKAS")), qint64(0)); // cached
    t.dev.saveSettings();
    QCOMPARE(t.scalar(QStringLiteral("select KASIYER || '|' || TOPTANCI || '|' || GRUBU from TAKAS where ADI = 'dükkan'"))
                 .toString(),
             QStringLiteral("2400|/dev/ttyUSB0|CAS"));
    QCOMPARE(t.dev.scaleType(), QStringLiteral("CAS"));

    // A renamed row is updated by its old name; closing the panel writes it.
    t.desk->scaleSettingsPanel();
    QVERIFY(t.desk->panelVisible(checkout::Panel::ScaleSettings));
    t.dev.editSettings();
    rows.setValue(QStringLiteral("ADI"), QStringLiteral("tezgah"));
    t.desk->closeScaleSettings();
    QVERIFY(!t.desk->panelVisible(checkout::Panel::ScaleSettings));
    QCOMPARE(t.scalar(QStringLiteral("select list(ADI) from TAKAS")).toString(), QStringLiteral("tezgah"));
    QVERIFY(rows.isOpen());

    // A row without its name is refused; the panel stays open with the edit.
    t.desk->scaleSettingsPanel();
    t.dev.editSettings();
    rows.setValue(QStringLiteral("ADI"), fb::Value());
    t.prompter.clear();
    t.desk->closeScaleSettings();
    QCOMPARE(t.prompter.texts().size(), 1);
    QVERIFY(t.desk->panelVisible(checkout::Panel::ScaleSettings));
    QCOMPARE(t.scalar(QStringLiteral("select list(ADI) from TAKAS")).toString(), QStringLiteral("tezgah"));

    // Connecting takes port and baud rate from the current row.
    rows.cancelUpdates();
    rows.reread();
    t.connectScale();
    QCOMPARE(t.scale->opens, QStringList{QStringLiteral("/dev/ttyUSB0@2400")});
}

QTEST_MAIN(TestSerialDevices)
#include "tst_serialdevices.moc"
