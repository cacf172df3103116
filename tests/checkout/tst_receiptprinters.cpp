// ctest-label: db
// The receipt printer the shop's settings choose, behind the sales desk: an
// ESC/POS printer gets the receipt of the closing that committed; the
// system's printer, on a till that has none, says so and the sale stands.

#include "Shop.h"
#include "print/screens/ReceiptPrinters.h"
#include "print/screens/Receipt.h"

#include <QPrinterInfo>
#include <QSettings>
#include <QTemporaryDir>

using namespace shop;

class TestReceiptPrinters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void escPosBySettings();
    void systemPrinterMissing();
};

void TestReceiptPrinters::escPosBySettings()
{
    Shop s;
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("lp0"));
    QFile(device).open(QIODevice::WriteOnly);
    {
        QSettings ini(s.settings().iniPath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("printer/kind"), QStringLiteral("escpos"));
        ini.setValue(QStringLiteral("printer/device"), device);
    }
    s.desk->setReceiptPrinter(printing::makeReceiptPrinter(s.settings(), cashier(), s.prompter));
    s.scan(kSoda);
    s.desk->functionKey(8); // printing off: nothing
    QCOMPARE(QFileInfo(device).size(), 0);

    s.desk->setPrintSwitch(true);
    s.scan(kBread);
    s.desk->functionKey(8);
    QFile f(device);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("\x1b@"));
    QVERIFY(bytes.contains("Fis no:     42"));
    QVERIFY(bytes.contains("EKMEK"));
    QVERIFY(!bytes.contains("GAZOZ"));
    QCOMPARE(s.prompter.texts(), QStringList());
}

void TestReceiptPrinters::systemPrinterMissing()
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this machine has a default printer: the test would print on it");
    Shop s; // no [printer] settings: the system's printer
    s.desk->setReceiptPrinter(printing::makeReceiptPrinter(s.settings(), cashier(), s.prompter));
    s.desk->setPrintSwitch(true);
    s.scan(kSoda);
    s.desk->functionKey(8);
    QCOMPARE(s.prompter.texts(), QStringList{printing::SystemReceiptPrinter::kNotPrinted});
    QCOMPARE(s.count(QStringLiteral("SATIS")), qint64(1));
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(0));
}

QTEST_MAIN(TestReceiptPrinters)
#include "tst_receiptprinters.moc"
