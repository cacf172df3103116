// ctest-label: db
// Suppliers' price lists: the files read (.csv in UTF-8 and Windows-1254,
// either separator, quotes; .xlsx as the export writes it), both number
// formats, the Turkish headers recognised by Turkish case rules or a
// supplier's kept mapping; a new product, a changed price, an unchanged row
// and rows in error previewed (nothing written), then applied (the new one
// made, the price changed with its history and on the labels' "changed"
// list, the bad rows reported and nothing of them written); a failure while
// applying leaves every product as it was.

#include "Catalog.h"
#include "Shop.h"
#include "pricelist/Amounts.h"
#include "pricelist/PriceList.h"
#include "ui/ExportWorkbook.h"

#include <QFile>

using namespace pricelist;
using namespace shop;

namespace {

// The list used throughout, as a spreadsheet program saves it with Turkish settings.
const QString kList = QStringLiteral(
    "Barkod;Ürün Adı;Alış Fiyatı;Satış Fiyatı;KDV;Grup;Birim\n"
    "8690001;GAZOZ;2,00;2,50;8;;\n"                       // as the shop has it
    "8690002;EKMEK;3,25;5,75;8;;\n"                       // both prices changed
    "8699999000011;Şekerli Çay Bardağı;1.234,50;1.499,90;20;ZÜCCACİYE;12\n" // new
    "8690003;SÜT;abc;10;8;;\n"                            // a price that is no number
    ";Barkodsuz;1;2;8;;\n"                                // no barcode
    "8699999000028;;1;2;8;;\n"                            // new without a name
    "\n"
    "8690002;EKMEK;3,30;5,80;8;;\n");                     // the same barcode twice

// Encodes by hand the characters these tests need: ASCII stays as it is, the twelve Turkish
// letters come from the table, so Ş becomes 0xDE, and anything else turns into a question mark. A
// new test text with other letters needs them added to the table.
QByteArray windows1254(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
        static const QHash<char16_t, char> high{{u'Ğ', char(0xD0)}, {u'İ', char(0xDD)}, {u'Ş', char(0xDE)},
                                                {u'ğ', char(0xF0)}, {u'ı', char(0xFD)}, {u'ş', char(0xFE)},
                                                {u'Ç', char(0xC7)}, {u'ç', char(0xE7)}, {u'Ö', char(0xD6)},
                                                {u'ö', char(0xF6)}, {u'Ü', char(0xDC)}, {u'ü', char(0xFC)}};
        out += c.unicode() < 0x80 ? char(c.unicode()) : high.value(c.unicode(), '?');
    }
    return out;
}

// Returns the path written, or an empty string when the file cannot be opened or takes fewer bytes
// than given. The file is closed on return, so the bytes are on disk before the caller reads them.
QString write(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder + u'/' + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

// Keeps empty cells as empty strings, so a text's place in the list is still its column. Whether a
// cell held a number is lost; tests that care look at the cell itself.
QStringList texts(const Row& row)
{
    QStringList out;
    for (const Cell& c : row)
        out << c.text;
    return out;
}

} // namespace

class TestPriceList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls a slot ending in _data first and then runs the test of the same name once for
    // each row it made.
    void bothEncodingsAndSeparators_data();
    void bothEncodingsAndSeparators();
    void workbookReadAsWritten();
    void amounts_data();
    void amounts();
    void headersByTurkishCaseRules_data();
    void headersByTurkishCaseRules();
    void previewedThenApplied();
    void aFailureWhileApplyingChangesNothing();
    void mappingKeptPerSupplier();
};

void TestPriceList::bothEncodingsAndSeparators_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("encoding");
    // Each hard case of the format is in here: a separator, doubled quotes and a line break inside
    // quotes, and Turkish letters outside them. The line break makes four lines of text out of
    // three rows.
    const QString text = QStringLiteral("Barkod;Ürün Adı;Satış Fiyatı\r\n8690001;\"ŞEKER; TOZ \"\"1 KG\"\"\";1.234,50\r\n"
                                        "8690002;\"İKİ\nSATIR\";ığüşöç\r\n");
    QTest::newRow("utf-8") << text.toUtf8() << "UTF-8";
    // The three bytes of the mark must be dropped, or the first header would not compare equal to
    // Barkod.
    QTest::newRow("utf-8 with its mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << "UTF-8";
    // readCsv gets the bytes alone, so it has to tell the encoding from them: the Ü of Ürün is
    // 0xDC followed by a plain r, which is not valid UTF-8.
    QTest::newRow("windows-1254") << windows1254(text) << "Windows-1254";
    // The same table with commas. The price now needs quotes, and the semicolon in the name must
    // not be taken for the separator.
    const QString commas = QStringLiteral("Barkod,Ürün Adı,Satış Fiyatı\r\n8690001,\"ŞEKER; TOZ \"\"1 KG\"\"\",\"1.234,50\"\r\n"
                                          "8690002,\"İKİ\nSATIR\",ığüşöç\r\n");
    QTest::newRow("commas, windows-1254") << windows1254(commas) << "Windows-1254";
}

void TestPriceList::bothEncodingsAndSeparators()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, encoding);
    const Table t = readCsv(bytes);
    QVERIFY(t.ok());
    QCOMPARE(t.encoding, encoding);
    // Three and not four: the line break within quotes belongs to the name.
    QCOMPARE(t.rows.size(), 3);
    QCOMPARE(texts(t.rows[0]), (QStringList{"Barkod", "Ürün Adı", "Satış Fiyatı"}));
    QCOMPARE(texts(t.rows[1]), (QStringList{"8690001", "ŞEKER; TOZ \"1 KG\"", "1.234,50"}));
    QCOMPARE(texts(t.rows[2]), (QStringList{"8690002", "İKİ\nSATIR", "ığüşöç"}));
}

// Writes a workbook with the export's own class and reads it back, with a column and a row left
// out, then previews it against a shop. Cells are numbered from 1 when written and from 0 when
// read.
void TestPriceList::workbookReadAsWritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.xlsx"));
    {
        // The block ends the writer's life before the file is read; close() returns the error
        // text, empty when all went well.
        ui::ExportWorkbook book(path);
        book.text(1, 1, QStringLiteral("Barkod"));
        book.text(1, 2, QStringLiteral("ÜRÜN ADI"));
        book.text(1, 4, QStringLiteral("Alış Fiyatı"));
        // Thirteen digits fit a double exactly, so the barcode can come back without loss.
        book.number(2, 1, 8699999000011.0); // a barcode kept as a number
        book.text(2, 2, QStringLiteral("Şekerli Çay"));
        book.number(2, 4, 1234.5, ui::CellFormat::Money);
        book.text(4, 1, QStringLiteral("8690001"));
        QCOMPARE(book.close(), QString());
    }
    const Table t = readTable(path);
    QVERIFY2(t.ok(), qPrintable(t.error));
    QCOMPARE(t.rows.size(), 4);
    // Column 3 was not written and still has its empty cell; without it Alış Fiyatı would slide
    // one column to the left.
    QCOMPARE(texts(t.rows[0]), (QStringList{"Barkod", "ÜRÜN ADI", "", "Alış Fiyatı"}));
    QCOMPARE(t.rows[1][1].text, QStringLiteral("Şekerli Çay"));
    QVERIFY(t.rows[1][3].number);
    QCOMPARE(readAmount(t.rows[1][3]), std::optional<double>(1234.5));
    // The row left out is kept as an empty one, so the rows after it keep their line numbers.
    QVERIFY(t.rows[2].isEmpty());
    QCOMPARE(t.rows[3][0].text, QStringLiteral("8690001"));
    QVERIFY(!t.rows[3][0].number);

    // The barcode number is read back in whole digits.
    Shop s;
    const Preview p = preview(s.conn(), t, recognise(texts(t.rows[0])));
    // The empty row gives no entry, neither a product nor an error.
    QCOMPARE(p.rows.size(), 2);
    QCOMPARE(p.rows[0].barcode, QStringLiteral("8699999000011"));
    // The workbook has no selling price column: a new product cannot do without that price.
    QCOMPARE(p.rows[0].why, QStringLiteral("Yeni ürünün satış fiyatı yok"));
    // This row has a barcode and nothing else, and empty cells ask for no change.
    QCOMPARE(p.rows[1].kind, ListRow::Kind::Unchanged);

    QVERIFY(!readTable(dir.filePath(QStringLiteral("yok.xlsx"))).ok());
    // Starts with the signature of a zip file, as a real workbook does, so looking at the first
    // bytes is not enough to refuse it.
    const QString broken = write(dir.path(), QStringLiteral("bozuk.xlsx"), QByteArray("PK\x03\x04 not a workbook"));
    QCOMPARE(readTable(broken).error, QStringLiteral("Dosya bir Excel (.xlsx) çalışma kitabı değil."));
}

void TestPriceList::amounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");   // NumberStyle of the column
    // -1 can stand for "none" because no row here expects a negative amount.
    QTest::addColumn<double>("value"); // -1: none
    const int unknown = int(NumberStyle::Unknown), comma = int(NumberStyle::Comma), point = int(NumberStyle::Point);
    // With both marks in the text the later one is the decimal mark: the comma here, the point in
    // 1,234.56 below.
    QTest::newRow("Turkish") << "1.234,56" << unknown << 1234.56;
    QTest::newRow("point") << "1234.56" << unknown << 1234.56;
    QTest::newRow("grouped point") << "1,234.56" << unknown << 1234.56;
    QTest::newRow("decimal comma") << "12,5" << unknown << 12.5;
    QTest::newRow("money sign") << "12,50 TL" << unknown << 12.5;
    QTest::newRow("lira sign") << "₺1.499,90" << unknown << 1499.9;
    QTest::newRow("percent") << "%20" << unknown << 20.0;
    QTest::newRow("blank groups") << "1 234,56" << unknown << 1234.56;
    // A mark that occurs twice can only separate groups, so no style is needed to read this one.
    QTest::newRow("millions") << "1.234.567" << unknown << 1234567.0;
    // One mark with three digits after it can be read both ways, and the column's style decides:
    // 1234 with Comma, 1.234 with Point. With Unknown the dot is taken as a decimal point.
    QTest::newRow("dot in a comma column") << "1.234" << comma << 1234.0;
    QTest::newRow("dot in a point column") << "1.234" << point << 1.234;
    QTest::newRow("dot alone") << "1.234" << unknown << 1.234;
    QTest::newRow("comma in a point column") << "1,234" << point << 1234.0;
    QTest::newRow("whole") << "7" << unknown << 7.0;
    QTest::newRow("empty") << "" << unknown << -1.0;
    QTest::newRow("words") << "abc" << unknown << -1.0;
    // Commas and points both repeat, so neither can be the decimal mark; the text is refused and
    // not read in part.
    QTest::newRow("two marks") << "1,2,3.4.5" << unknown << -1.0;
}

void TestPriceList::amounts()
{
    QFETCH(QString, text);
    QFETCH(int, style);
    QFETCH(double, value);
    const std::optional<double> v = readAmount(Cell{text, false}, NumberStyle(style));
    // The first check is whether there is an amount at all; the value is looked at only when there
    // is one.
    QCOMPARE(v.has_value(), value >= 0);
    if (v)
        QCOMPARE(*v, value);
    // A column tells its style by its texts.
    QCOMPARE(styleOf({Cell{"1.234,56"}, Cell{"1.234"}}), NumberStyle::Comma);
    // One digit after the dot cannot be a group of three, so 12.5 settles the style for the whole
    // column, 1.234 included.
    QCOMPARE(styleOf({Cell{"12.5"}, Cell{"1.234"}}), NumberStyle::Point);
    // 1.234 fits both styles and 7 has no mark, so the column stays undecided.
    QCOMPARE(styleOf({Cell{"1.234"}, Cell{"7"}}), NumberStyle::Unknown);
}

void TestPriceList::headersByTurkishCaseRules_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("field"); // -1: none
    QTest::newRow("as written") << "Alış Fiyatı" << int(Field::BuyPrice);
    QTest::newRow("capitals") << "SATIŞ FİYATI" << int(Field::SellPrice);
    QTest::newRow("small letters") << "ürün adı" << int(Field::Name);
    QTest::newRow("blanks") << "  Satış   fiyatı " << int(Field::SellPrice);
    QTest::newRow("dotted capital I") << "BİRİM" << int(Field::Package);
    QTest::newRow("without Turkish letters") << "URUN ADI" << int(Field::Name);
    QTest::newRow("kdv") << "kdv" << int(Field::Vat);
    QTest::newRow("barcode") << "BARKOD" << int(Field::Barcode);
    QTest::newRow("group") << "grup" << int(Field::Group);
    // Names neither the buying nor the selling price, so it must not be taken for one of them.
    QTest::newRow("another word") << "Fiyat" << -1;
}

void TestPriceList::headersByTurkishCaseRules()
{
    QFETCH(QString, header);
    QFETCH(int, field);
    // Sıra belongs to no field and stands first, so a match has to come from the header under test
    // and not from its position.
    const Mapping m = recognise({QStringLiteral("Sıra"), header});
    QCOMPARE(m.size(), field < 0 ? 0 : 1);
    // The mapping holds the header as the file has it, capitals and extra blanks included, not a
    // tidied form.
    if (field >= 0)
        QCOMPARE(m.value(Field(field)), header);
}

// Takes one list through its whole course: labels printed, preview, apply, then the products, the
// price history, the labels and a second preview. The steps share one shop and build on each
// other, so their order matters.
void TestPriceList::previewedThenApplied()
{
    Shop s;
    fb::exec(s.conn(), QStringLiteral("set generator STOK_STK_IDN_GEN to 100")); // past the fixture's own keys
    // Gives the bread a package size that the list leaves empty, so that the preview can show it
    // being kept.
    fb::exec(s.conn(), QStringLiteral("update STOK set KOLIDEADGR = 24 where STK_IDN = 2"));
    // Every product's label printed: only what changes from now on is "changed".
    etiket::Catalog labels(s.conn());
    QList<etiket::Printed> all;
    for (const etiket::Product& p : labels.all())
        all << etiket::Printed{p, 1};
    labels.recordPrinted(all, QStringLiteral("ETIKETÇI"));
    QVERIFY(labels.changedSinceLabel().isEmpty());

    QTemporaryDir dir;
    const QString path = write(dir.path(), QStringLiteral("liste.csv"), windows1254(kList));
    const Table t = readTable(path);
    QVERIFY(t.ok());
    QCOMPARE(t.encoding, QStringLiteral("Windows-1254"));
    const Mapping m = recognise(textsOf(t.rows[0]));
    // All seven headers of the list are recognised, so no supplier's mapping is needed.
    QCOMPARE(m.size(), 7);

    const qint64 products = s.count(QStringLiteral("STOK"));
    const Preview p = preview(s.conn(), t, m);
    QCOMPARE(p.newCount, 1);
    QCOMPARE(p.changedCount, 1);
    QCOMPARE(p.unchangedCount, 1);
    QCOMPARE(p.errorCount, 4);
    // 1 new, 1 changed, 1 unchanged and 4 in error make 7; the list has eight lines below its
    // header, and the blank one is passed over.
    QCOMPARE(p.rows.size(), 7);
    QList<QPair<int, QString>> errors;
    for (const ListRow& r : p.rows)
        if (r.kind == ListRow::Kind::Error)
            errors << qMakePair(r.line, r.why);
    QCOMPARE(errors, (QList<QPair<int, QString>>{{5, QStringLiteral("Alış Fiyatı okunamadı: \"abc\"")},
                                                 {6, QStringLiteral("Barkod boş")},
                                                 {7, QStringLiteral("Yeni ürünün adı yok")},
                                                 {9, QStringLiteral("Barkod listede 3. satırda da var")}}));
    const ListRow& bread = p.rows[1];
    QCOMPARE(bread.kind, ListRow::Kind::Changed);
    QCOMPARE(bread.before.sellPrice, 5.0);
    QCOMPARE(bread.after.sellPrice, 5.75);
    QCOMPARE(bread.after.buyPrice, 3.25);
    QCOMPARE(bread.after.package, std::optional<qint64>(24)); // the empty cell keeps the shop's
    const ListRow& glass = p.rows[2];
    // The name is put in capitals by Turkish rules: the i of Şekerli becomes İ, the ı of Bardağı
    // becomes I.
    QCOMPARE(glass.name, QStringLiteral("ŞEKERLİ ÇAY BARDAĞI"));
    QCOMPARE(glass.after.buyPrice, 1234.5);
    QCOMPARE(glass.after.sellPrice, 1499.9);
    // The preview wrote nothing.
    QCOMPARE(s.count(QStringLiteral("STOK")), products);
    QCOMPARE(s.scalar(QStringLiteral("select STK_SATIS from STOK where STK_IDN = 2")).toDouble(), 5.0);

    // The history row takes its KULLANICI from this session user.
    fb::Connection::setSessionUser(QStringLiteral("MERVE"));
    // The time is passed in, so SONGIRISTAR can be compared exactly below.
    const Preview done = apply(s.conn(), t, m, QDateTime(QDate(2024, 5, 17), QTime(10, 0)));
    // The user is set for the class and not for one connection. It is put back before the checks,
    // since a failing one leaves the test at once and the name would stay for the next test.
    fb::Connection::setSessionUser(QString());
    QVERIFY(done.applied);
    QCOMPARE(done.newCount, 1);
    QCOMPARE(done.changedCount, 1);
    QCOMPARE(done.errorCount, 4);
    QCOMPARE(s.count(QStringLiteral("STOK")), products + 1);

    const auto made = s.rows(QStringLiteral("select * from STOK where STOK_BARKOD = '8699999000011'"));
    // Stops the test when there is no such row; made[0] below would otherwise reach past the end.
    QCOMPARE(made.size(), 1);
    QCOMPARE(made[0][u"STK_ADI"_qs].toString(), QStringLiteral("ŞEKERLİ ÇAY BARDAĞI"));
    QCOMPARE(made[0][u"STK_ALIS"_qs].toDouble(), 1234.5);
    QCOMPARE(made[0][u"STK_SATIS"_qs].toDouble(), 1499.9);
    QCOMPARE(made[0][u"KDV"_qs].toDouble(), 20.0);
    QCOMPARE(made[0][u"STK_GRUBU"_qs].toString(), QStringLiteral("ZÜCCACİYE"));
    QCOMPARE(made[0][u"KOLIDEADGR"_qs].toInt(), 12);
    // The list says nothing about SATISTURU or the stock: a new product starts with ADET and 0.
    QCOMPARE(made[0][u"SATISTURU"_qs].toString(), QStringLiteral("ADET"));
    QCOMPARE(made[0][u"STOK_MEVCUTU"_qs].toDouble(), 0.0);

    const auto breadRow = s.rows(QStringLiteral("select * from STOK where STK_IDN = 2"));
    QCOMPARE(breadRow[0][u"STK_SATIS"_qs].toDouble(), 5.75);
    QCOMPARE(breadRow[0][u"STK_ALIS"_qs].toDouble(), 3.25);
    QCOMPARE(breadRow[0][u"STK_ADI"_qs].toString(), QStringLiteral("EKMEK"));
    QCOMPARE(breadRow[0][u"SONGIRISTAR"_qs].toDateTime(), QDateTime(QDate(2024, 5, 17), QTime(10, 0)));
    QCOMPARE(breadRow[0][u"STOK_MEVCUTU"_qs].toDouble(), 50.0);
    // The price history has the change and who made it; the soda has none.
    const auto history = s.rows(QStringLiteral("select ESKIFIYAT, YENIFIYAT, KULLANICI from FIYATGECMISI "
                                               "where STK_IDN = 2 and ESKIFIYAT is not null"));
    // The query leaves out rows without an old price, so what remains is the change from 5.00 to
    // 5.75.
    QCOMPARE(history.size(), 1);
    QCOMPARE(history[0][u"ESKIFIYAT"_qs].toDouble(), 5.0);
    QCOMPARE(history[0][u"YENIFIYAT"_qs].toDouble(), 5.75);
    QCOMPARE(history[0][u"KULLANICI"_qs].toString(), QStringLiteral("MERVE"));
    // Counted with rows that have no old price; applying the list must not add a second one for a
    // price that did not move.
    QCOMPARE(s.scalar(QStringLiteral("select count(*) from FIYATGECMISI where STK_IDN = 1")).toInt(), qint64(1));
    // On the labels' "changed" list: the changed price and the new product.
    QStringList changed;
    for (const etiket::Product& p : labels.changedSinceLabel())
        changed << p.barcode;
    // Sorted so that the check does not depend on the order in which the products are returned.
    changed.sort();
    QCOMPARE(changed, (QStringList{QStringLiteral("8690002"), QStringLiteral("8699999000011")}));
    // Nothing of the bad rows.
    QCOMPARE(s.scalar(QStringLiteral("select STK_ALIS from STOK where STK_IDN = 3")).toDouble(), 8.0);
    QCOMPARE(s.scalar(QStringLiteral("select count(*) from STOK where STOK_BARKOD = '8699999000028' or "
                                     "STK_ADI = 'Barkodsuz'")).toInt(), qint64(0));

    // Applied again: nothing is new or changed any more.
    const Preview again = preview(s.conn(), t, m);
    QCOMPARE(again.newCount + again.changedCount, 0);
    // The soda, the bread and the new glass now match the list, which shows that the prices were
    // stored as they were read.
    QCOMPARE(again.unchangedCount, 3);
}

// Applies the list while a second connection holds one of its products, and checks that the
// failure leaves neither the new product nor a new price behind.
void TestPriceList::aFailureWhileApplyingChangesNothing()
{
    Shop s;
    fb::exec(s.conn(), QStringLiteral("set generator STOK_STK_IDN_GEN to 100"));
    const Table t = readCsv(kList.toUtf8());
    const Mapping m = recognise(textsOf(t.rows[0]));
    fb::Connection other;
    other.attach(s.db.params());
    // With a wait the test would hang: the lock is released at the end of the block below, and the
    // same thread has to come back from apply first.
    s.conn().setLockWait(0);
    {
        // Another till holds the bread's row.
        fb::Unit holding(other);
        // The update stays open while apply runs, which is what keeps the bread's row locked.
        fb::exec(other, QStringLiteral("update STOK set STOK_MEVCUTU = STOK_MEVCUTU - 1 where STK_IDN = 2"));
        bool threw = false;
        try {
            apply(s.conn(), t, m, core::Clock::now());
        } catch (const fb::Error& e) {
            // Another database error leaves threw false, so the test does not pass on a failure of
            // a different kind.
            threw = e.isLockConflict();
        }
        QVERIFY(threw);
    }
    // Read after the block, when the other connection's unit has ended.
    QCOMPARE(s.scalar(QStringLiteral("select count(*) from STOK where STOK_BARKOD = '8699999000011'")).toInt(), qint64(0));
    QCOMPARE(s.scalar(QStringLiteral("select STK_SATIS from STOK where STK_IDN = 2")).toDouble(), 5.0);
}

void TestPriceList::mappingKeptPerSupplier()
{
    Shop s;
    const Table t = readCsv(QByteArray("Firma Fiyat Listesi 2024\n\nEAN;Tanım;Net;PSF\n8690002;EKMEK;3,10;6,00\n"));
    // No Turkish header: nothing is recognised, the list cannot be read as it is.
    QVERIFY(!headerRowOf(t));
    // An empty mapping gives an error for the list as a whole, not one for each row.
    QCOMPARE(preview(s.conn(), t, recognise(textsOf(t.rows[2]))).error,
             QStringLiteral("Barkod sütunu seçilmedi: hangi sütunun barkod olduğunu seçin."));

    const Mapping kept{{Field::Barcode, QStringLiteral("EAN")},
                       {Field::Name, QStringLiteral("Tanım")},
                       {Field::BuyPrice, QStringLiteral("Net")},
                       {Field::SellPrice, QStringLiteral("PSF")}};
    // Each call makes a new Mappings, so load cannot answer from what the saving object remembers.
    // The supplier is found whatever the capitals: saved as Ülker, loaded as ÜLKER and ülker.
    Mappings(s.conn()).save(QStringLiteral("Ülker"), kept);
    QCOMPARE(Mappings(s.conn()).load(QStringLiteral("ÜLKER")), kept);
    QVERIFY(Mappings(s.conn()).load(QStringLiteral("Eti")).isEmpty());
    const Preview p = preview(s.conn(), t, Mappings(s.conn()).load(QStringLiteral("ülker")));
    QCOMPARE(p.error, QString());
    QCOMPARE(p.changedCount, 1);
    // headerRowOf found nothing in this table, so the header must have been found through the kept
    // columns; the title above it is not read as a product.
    QCOMPARE(p.rows[0].line, 4);
    QCOMPARE(p.rows[0].after.sellPrice, 6.0);
    QCOMPARE(p.rows[0].after.buyPrice, 3.1);
    // Saved again with fewer columns, the supplier keeps only those.
    Mappings(s.conn()).save(QStringLiteral("ülker"), {{Field::Barcode, QStringLiteral("EAN")}});
    // Saving replaces what was kept and does not add to it: four columns before, one now, although
    // the name was written differently.
    QCOMPARE(Mappings(s.conn()).load(QStringLiteral("Ülker")).size(), 1);
}

QTEST_MAIN(TestPriceList)
#include "tst_pricelist.moc"
