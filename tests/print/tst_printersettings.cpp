// ctest-label: unit
// The receipt printer's [printer] settings: the defaults of a file without
// them, what is written reads back, and values a person may have typed
// wrong read as the defaults.

#include "print/PrinterSettings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using printing::CodePage;
using printing::EscPosSettings;

// Lets the settings travel through QVariant as a test data column; it has to stand at global
// scope, ahead of the addColumn and QFETCH that use the type.
Q_DECLARE_METATYPE(printing::EscPosSettings)

class TestPrinterSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void writtenReadsBack();
    void typed_data();
    void typed();

private:
    // Each call overwrites the same file, so a test starts from exactly the text it gives. The
    // file is closed on return, before QSettings opens it.
    QString ini(const QByteArray& text)
    {
        const QString path = dir_.filePath(QStringLiteral("rozezo.ini"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
        return path;
    }
    QTemporaryDir dir_;
};

void TestPrinterSettings::defaults()
{
    const QSettings s(ini("[database]\nuser=SYSDBA\n"), QSettings::IniFormat);
    const EscPosSettings p = EscPosSettings::read(s);
    QCOMPARE(p.kind, EscPosSettings::Kind::SystemPrinter);
    QCOMPARE(p.device, QStringLiteral("/dev/usb/lp0"));
    QCOMPARE(p.baud, 9600);
    QCOMPARE(p.codePage, CodePage::Cp857);
    QCOMPARE(p.codePageSlot, 13);
    QCOMPARE(p.columns, 32);
    QCOMPARE(p.drawerKick, false);
}

void TestPrinterSettings::writtenReadsBack()
{
    EscPosSettings p;
    p.kind = EscPosSettings::Kind::EscPos;
    p.device = QStringLiteral("192.168.1.50:9100");
    p.baud = 19200;
    p.codePage = CodePage::Cp1254;
    p.codePageSlot = 48;
    p.columns = 42;
    p.drawerKick = true;
    const QString path = ini("[database]\nuser=SYSDBA\n");
    {
        // The scope matters: QSettings writes pending changes when destroyed, so they are in the
        // file before it is opened again.
        QSettings s(path, QSettings::IniFormat);
        p.write(s);
    }
    const QSettings s(path, QSettings::IniFormat);
    QCOMPARE(EscPosSettings::read(s), p);
    // Writing the printer group must leave the file's other groups as they were.
    QCOMPARE(s.value(QStringLiteral("database/user")).toString(), QStringLiteral("SYSDBA"));
    QCOMPARE(s.value(QStringLiteral("printer/kind")).toString(), QStringLiteral("escpos"));
    QCOMPARE(s.value(QStringLiteral("printer/codePage")).toString(), QStringLiteral("CP1254"));
}

void TestPrinterSettings::typed_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<EscPosSettings>("expected");

    // A default-constructed object stands for the defaults. As e starts from it, baud and slot,
    // absent from the first row's text, must read as defaults too.
    const EscPosSettings d;
    EscPosSettings e = d;
    e.kind = EscPosSettings::Kind::EscPos;
    e.device = QStringLiteral("COM1");
    e.codePage = CodePage::Cp1254;
    e.columns = 42;
    e.drawerKick = true;
    QTest::newRow("letter case and blanks")
        << QByteArray("kind = ESCPOS\ndevice = COM1 \ncodePage = cp1254\ncolumns = 42\ndrawerKick = True\n") << e;
    // All seven fields are given and none is usable, so each must fall back by itself.
    QTest::newRow("unusable values")
        << QByteArray("kind=laser\ndevice=\nbaud=12345\ncodePage=CP850\ncodePageSlot=300\ncolumns=40\ndrawerKick=yes please\n")
        << d;
    // A plain toInt() gives 0 for "on", and 0 is a valid slot as the next row shows; the failed
    // conversion itself must lead to the default 13.
    QTest::newRow("slot not a number") << QByteArray("codePageSlot=on\n") << d;
    e = d;
    e.codePageSlot = 0;
    QTest::newRow("slot 0") << QByteArray("codePageSlot=0\n") << e;
}

void TestPrinterSettings::typed()
{
    QFETCH(QByteArray, group);
    QFETCH(EscPosSettings, expected);
    // The group's heading is added here, so the rows hold keys only.
    const QSettings s(ini("[printer]\n" + group), QSettings::IniFormat);
    QCOMPARE(EscPosSettings::read(s), expected);
}

QTEST_APPLESS_MAIN(TestPrinterSettings)
#include "tst_printersettings.moc"
