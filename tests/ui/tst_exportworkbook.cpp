// ctest-label: unit
// The workbook every export writes, read back as another program reads it:
// numbers stay numbers in their formats (money, whole pieces, kilograms),
// dates are the spreadsheet's own dates shown dd.mm.yyyy (with the time
// where there is one), the header is bold, frozen and carries the filter,
// every column is as wide as its longest text. A grid's columns decide how
// a list's rows are written (GridExport). Failures are reported with the
// writer library's reason and leave no file, so nobody opens half a list.

#include "XlsxCells.h"
#include "ui/Export.h"
#include "ui/ExportWorkbook.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

class TestExportWorkbook : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cellsAsAnAccountantReadsThem();
    void gridColumnsDecideTheCells();
    void failuresLeaveNoFile_data();
    void failuresLeaveNoFile();
};

void TestExportWorkbook::cellsAsAnAccountantReadsThem()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xlsx"));
    const QDateTime sold(QDate(2024, 5, 17), QTime(14, 35, 0));
    {
        ui::ExportWorkbook book(path, QStringLiteral("01.05.2024 - 17.05.2024 [Kasa]: çok uzun bir ad"));
        book.setTitle(QStringLiteral("İşlem Kayıtları"));
        book.header(1, {QStringLiteral("Ürün Adı"), QStringLiteral("Tutar"), QStringLiteral("Adet"),
                        QStringLiteral("Kg"), QStringLiteral("Tarih"), QStringLiteral("Saat")});
        book.text(2, 1, QStringLiteral("ŞEKER İÇ TOZ ŞEKER 5 KG ÇUVAL"));
        book.text(2, 2, QString()); // no cell
        book.number(2, 3, 12, ui::CellFormat::Whole);
        book.number(2, 4, 1.25, ui::CellFormat::Kilograms);
        book.date(2, 5, sold);                               // the day only
        book.date(2, 6, sold, ui::CellFormat::DateTime);
        book.number(3, 2, 1234567.5, ui::CellFormat::Money);
        book.number(3, 3, -0.5);
    } // closed by its end
    const xlsx::Sheet sheet = xlsx::read(path);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QCOMPARE(sheet.name, QStringLiteral("01.05.2024 - 17.05.2024 Kasa ço")); // 31 characters, no brackets or colon

    // The header: bold, frozen, with the filter over every row written.
    QCOMPARE(sheet.texts(1, 6), (QStringList{"Ürün Adı", "Tutar", "Adet", "Kg", "Tarih", "Saat"}));
    for (const xlsx::Cell& c : sheet.rows[1])
        QVERIFY(c.bold && !c.number);
    QCOMPARE(sheet.frozenRows, 1);
    QCOMPARE(sheet.filter, QStringLiteral("A1:F3"));

    const xlsx::Row& first = sheet.rows[2];
    QCOMPARE(first.value(1), (xlsx::Cell{QStringLiteral("ŞEKER İÇ TOZ ŞEKER 5 KG ÇUVAL"), false}));
    QVERIFY(!first.contains(2));
    QCOMPARE(first.value(3).format, QStringLiteral("0"));
    QCOMPARE(first.value(4).format, QStringLiteral("0.000"));
    QCOMPARE(first.value(4).text.toDouble(), 1.25);
    QCOMPARE(first.value(5).format, QStringLiteral("dd.mm.yyyy"));
    QCOMPARE(xlsx::dateOf(first.value(5)), sold.date().startOfDay());
    QCOMPARE(first.value(6).format, QStringLiteral("dd.mm.yyyy hh:mm"));
    QCOMPARE(xlsx::dateOf(first.value(6)), sold);
    for (int c = 3; c <= 6; ++c)
        QVERIFY2(first.value(c).number && !first.value(c).bold, qPrintable(QString::number(c)));
    QCOMPARE(sheet.rows[3].value(2), (xlsx::Cell{QStringLiteral("1234567.5"), true}));
    QCOMPARE(sheet.rows[3].value(2).format, QStringLiteral("#,##0.00"));
    QCOMPARE(sheet.rows[3].value(3).format, QStringLiteral("General"));

    // Widths fit the longest text of each column, the header's too: the
    // name's 29 letters, "1.234.567,50" (12), the caption "Adet", a date, a date and time.
    QCOMPARE(sheet.widths.keys(), (QList<int>{1, 2, 3, 4, 5, 6}));
    QVERIFY2(sheet.widths[1] >= 29 && sheet.widths[1] <= 33, qPrintable(QString::number(sheet.widths[1])));
    QVERIFY(sheet.widths[2] >= 12 && sheet.widths[2] <= 16);
    QVERIFY(sheet.widths[3] >= 4 && sheet.widths[3] <= 8);
    QVERIFY(sheet.widths[5] >= 10 && sheet.widths[5] < sheet.widths[6]);
    QVERIFY(sheet.widths[6] >= 16);
}

// A grid's columns over a select's fields: its captions head the sheet in
// its order; money, a date column without time, a date and time, a weighed
// product's grams as kilograms and pieces whole; a field the select lacks
// and a field shown twice are left out; a column without a caption is
// headed by its field.
void TestExportWorkbook::gridColumnsDecideTheCells()
{
    using T = fb::Value::Type;
    auto field = [](const char* name, T type) {
        fb::ColumnInfo c;
        c.name = QString::fromLatin1(name);
        c.type = type;
        return c;
    };
    const std::vector<fb::ColumnInfo> fields{field("ADI", T::Text),     field("TARIH", T::DateTime),
                                             field("TUTAR", T::Double), field("MIKTAR", T::Double),
                                             field("TURU", T::Text),    field("FISNO", T::Integer)};
    ui::GridColumn quantity{QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), QString(), 80};
    quantity.unitField = QStringLiteral("TURU");
    quantity.unit = ui::GridColumn::Unit::Kilograms;
    const QList<ui::GridColumn> columns{
        {QStringLiteral("FISNO"), QString(), QString(), 60},
        {QStringLiteral("TARIH"), QStringLiteral("Gün"), QStringLiteral("dd.MM.yyyy"), 90},
        {QStringLiteral("TARIH"), QStringLiteral("Saati"), QStringLiteral("dd.MM.yyyy hh:mm"), 90}, // shown twice
        {QStringLiteral("ADI"), QStringLiteral("Ürün"), QString(), 200},
        {QStringLiteral("YOK"), QStringLiteral("Yok"), QString(), 50},
        quantity,
        {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), QStringLiteral("0.00"), 80},
    };
    const ui::GridExport grid(columns, fields);
    QCOMPARE(grid.captions(), (QStringList{"FISNO", "Gün", "Ürün", "Miktar", "Tutar"}));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("g.xlsx"));
    const QDateTime at(QDate(2024, 3, 2), QTime(9, 15));
    {
        ui::ExportWorkbook book(path);
        book.header(1, grid.captions());
        grid.write(book, 2, {fb::Value("KIYMA"), fb::Value(at), fb::Value(187.5), fb::Value(750.0), fb::Value("KİLO"),
                             fb::Value(qint64(41))});
        grid.write(book, 3, {fb::Value("GAZOZ"), fb::Value(at), fb::Value(20.0), fb::Value(2.0), fb::Value("ADET"),
                             fb::Value()});
        QCOMPARE(book.close(), QString());
    }
    const xlsx::Sheet sheet = xlsx::read(path);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    const xlsx::Row& weighed = sheet.rows[2];
    QCOMPARE(weighed.value(1).text, QStringLiteral("41"));
    QCOMPARE(weighed.value(1).format, QStringLiteral("0"));
    QCOMPARE(weighed.value(2).format, QStringLiteral("dd.mm.yyyy"));
    QCOMPARE(xlsx::dateOf(weighed.value(2)), at.date().startOfDay());
    QCOMPARE(weighed.value(3), (xlsx::Cell{QStringLiteral("KIYMA"), false}));
    QCOMPARE(weighed.value(4).text.toDouble(), 0.75);
    QCOMPARE(weighed.value(4).format, QStringLiteral("0.000"));
    QCOMPARE(weighed.value(5).format, QStringLiteral("#,##0.00"));
    const xlsx::Row& pieces = sheet.rows[3];
    QVERIFY(!pieces.contains(1)); // a null leaves its cell empty
    QCOMPARE(pieces.value(4).text, QStringLiteral("2"));
    QCOMPARE(pieces.value(4).format, QStringLiteral("0"));
}

void TestExportWorkbook::failuresLeaveNoFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");
    QTest::newRow("no such folder") << QStringLiteral("missing/a.xlsx") << 2;
    QTest::newRow("past the last row") << QStringLiteral("a.xlsx") << 1048577;
    QTest::newRow("above a row written") << QStringLiteral("a.xlsx") << -1; // row 5, then row 2
}

void TestExportWorkbook::failuresLeaveNoFile()
{
    QFETCH(QString, file);
    QFETCH(int, row);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    ui::ExportWorkbook book(path);
    book.header(1, {QStringLiteral("Barkod")});
    if (row < 0) {
        book.number(5, 1, 1);
        book.number(2, 1, 1);
    } else {
        book.number(row, 1, 1);
    }
    const QString why = book.close();
    QVERIFY(!why.isEmpty());
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(book.close(), why);
}

QTEST_GUILESS_MAIN(TestExportWorkbook)
#include "tst_exportworkbook.moc"
