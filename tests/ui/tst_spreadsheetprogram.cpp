// ctest-label: unit
// Handing a written .xlsx to the desktop, with stand-ins for xdg-utils on the
// PATH: the file is opened only where the desktop names a program for the
// type, and never where xdg-utils are missing or name nothing (so the window
// can say where the file is instead).

#include "ui/SpreadsheetProgram.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestSpreadsheetProgram : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensOnlyWithASpreadsheetProgram_data();
    void opensOnlyWithASpreadsheetProgram();
};

namespace {

void script(const QString& path, const QByteArray& body)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + body);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

void TestSpreadsheetProgram::opensOnlyWithASpreadsheetProgram_data()
{
    QTest::addColumn<bool>("utils");       // xdg-mime and xdg-open on the PATH
    QTest::addColumn<QByteArray>("named"); // what xdg-mime answers for .xlsx
    QTest::addColumn<bool>("opened");
    QTest::newRow("a spreadsheet program") << true << QByteArray("libreoffice-calc.desktop") << true;
    QTest::newRow("none for the type") << true << QByteArray() << false;
    QTest::newRow("no xdg-utils") << false << QByteArray("libreoffice-calc.desktop") << false;
}

void TestSpreadsheetProgram::opensOnlyWithASpreadsheetProgram()
{
    QFETCH(bool, utils);
    QFETCH(QByteArray, named);
    QFETCH(bool, opened);
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    const QString log = dir.filePath(QStringLiteral("opened"));
    if (utils) {
        script(bin + QStringLiteral("/xdg-mime"),
               "[ \"$1 $2 $3\" = \"query default application/vnd.openxmlformats-officedocument.spreadsheetml.sheet\" ]"
               " || exit 1\necho '" + named + "'\n");
        script(bin + QStringLiteral("/xdg-open"), "echo \"$1\" > '" + QFile::encodeName(log) + "'\n");
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin));
    const QString file = dir.filePath(QStringLiteral("urunler 1.xlsx"));
    const bool result = ui::DesktopSpreadsheet().open(file);
    qputenv("PATH", path);

    QCOMPARE(result, opened);
    if (opened) {
        auto written = [&] {
            QFile f(log);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        QTRY_COMPARE(written(), QFile::encodeName(file) + '\n'); // started detached: it writes a moment later
    } else {
        QTest::qWait(50);
        QVERIFY(!QFile::exists(log));
    }
}

QTEST_GUILESS_MAIN(TestSpreadsheetProgram)
#include "tst_spreadsheetprogram.moc"
