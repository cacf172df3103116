// ctest-label: unit
// The workbook writer's failures: a file that cannot be created and a cell
// beyond the sheet's last row are reported with the writer library's reason
// and leave no file, so nobody opens half a list.

#include "XlsxCells.h"
#include "stock/ExportWorkbook.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

class TestExportWorkbook : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesTheCellsGiven();
    void failuresLeaveNoFile_data();
    void failuresLeaveNoFile();
};

void TestExportWorkbook::writesTheCellsGiven()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xlsx"));
    {
        stock::ExportWorkbook book(path);
        book.text(1, 1, QStringLiteral("ŞEKER İÇ"));
        book.text(1, 2, QString()); // no cell
        book.number(2, 3, -0.5);
    } // closed by its end
    const xlsx::Sheet sheet = xlsx::read(path);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QCOMPARE(sheet.rows.value(1), (xlsx::Row{{1, {QStringLiteral("ŞEKER İÇ"), false}}}));
    QCOMPARE(sheet.rows.value(2), (xlsx::Row{{3, {QStringLiteral("-0.5"), true}}}));
}

void TestExportWorkbook::failuresLeaveNoFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");
    QTest::newRow("no such folder") << QStringLiteral("missing/a.xlsx") << 2;
    QTest::newRow("past the last row") << QStringLiteral("a.xlsx") << 1048577;
}

void TestExportWorkbook::failuresLeaveNoFile()
{
    QFETCH(QString, file);
    QFETCH(int, row);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    stock::ExportWorkbook book(path);
    book.text(1, 1, QStringLiteral("BARKODNO"));
    book.number(row, 1, 1);
    const QString why = book.close();
    QVERIFY(!why.isEmpty());
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(book.close(), why);
}

QTEST_GUILESS_MAIN(TestExportWorkbook)
#include "tst_exportworkbook.moc"
