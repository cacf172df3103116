// ctest-label: db
// The product lists on a fresh database: each list's rows, order, columns and
// mode word; the export read back from the .xlsx it wrote (the seven
// columns' Turkish captions, bold and frozen, stock rounded half to even or
// in kilograms, money as money, texts kept as texts, widths that fit, the
// prices of the below-minimum list left empty); the progress of the export,
// its "İptal" and a second start refused while it runs; the file handed to
// the spreadsheet program, or where it is said to be when there is none; a
// folder that cannot be made.

#include "Messages.h"
#include "TempDatabase.h"
#include "core/Text.h"
#include "XlsxCells.h"
#include "core/Clock.h"
#include "core/Dataset.h"
#include "core/fb/Statement.h"
#include "stock/ProductListDesk.h"
#include "ui/RecordedProgress.h"
#include "ui/ScriptedPrompter.h"
#include "ui/SpreadsheetProgram.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest>

using List = stock::ProductListDesk::List;

namespace {

// Records the files handed on; `installed` false: there is no spreadsheet program.
struct Program : ui::SpreadsheetProgram {
    QStringList opened;
    bool installed = true;
    bool open(const QString& file) override
    {
        opened << file;
        return installed;
    }
};

QStringList column(const core::Dataset& ds, const QString& name)
{
    QStringList out;
    const int c = ds.columnIndex(name);
    for (int r = 0; r < ds.rowCount(); ++r)
        out << ds.value(r, c).toString();
    return out;
}

QStringList columnNames(const core::Dataset& ds)
{
    QStringList out;
    for (int i = 0; i < ds.columnCount(); ++i)
        out << ds.column(i).name;
    return out;
}

} // namespace

class TestProductLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void lists_data();
    void lists();
    void aListThatFailsLeavesTheShownOne();
    void exportOfThreeProducts();
    void exportStoppedOrStartedTwice();
    void exportedColumns_data();
    void exportedColumns();
    void withoutASpreadsheetProgramSaysWhereTheFileIs();
    void emptyWorkbook();
    void aFolderThatCannotBeMadeWritesNothing();

private:
    QString folder() const { return db_->folder() + QStringLiteral("/home/export"); }
    std::unique_ptr<testsupport::TempDatabase> db_;
    std::unique_ptr<ui::ScriptedPrompter> prompter_;
    std::unique_ptr<Program> program_;
    std::unique_ptr<ui::RecordedProgress> progress_;
    std::unique_ptr<stock::ProductListDesk> desk_;
};

void TestProductLists::init()
{
    core::Clock::set(QDateTime(QDate(2024, 5, 17), QTime(9, 30, 0)));
    db_ = std::make_unique<testsupport::TempDatabase>();
    fb::Connection& c = db_->connection();
    // In name order (Turkish): BEYAZ PEYNİR, ÇAY, DANA KIYMA, EKMEK, SÜT.
    c.work([&] {
        const QString insert = QStringLiteral(
            "insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, STK_GRUBU, KDV, STK_SATIS, STK_ALIS, STOK_MEVCUTU, "
            "SATISTURU, MINSTOK, MAXSTOK, KOLIF_BARKOD) values (:id, :b, :n, :g, 8, :sat, :al, :st, :k, :min, 50, "
            "'K')");
        auto product = [&](int id, const char* barcode, const char* name, const fb::Value& group, double sale,
                           double buy, double stock, const char* kind, const fb::Value& min) {
            fb::exec(c, insert,
                     {{u"id"_qs, id}, {u"b"_qs, barcode}, {u"n"_qs, name}, {u"g"_qs, group}, {u"sat"_qs, sale},
                      {u"al"_qs, buy}, {u"st"_qs, stock}, {u"k"_qs, kind}, {u"min"_qs, min}});
        };
        product(1, "8690003", "SÜT", "GIDA", 10.0, 8.0, 2.5, "ADET", {});        // no minimum: never below it
        product(2, "0123", "ÇAY", {}, 25.75, 20.0, 3.5, "ADET", 5.0);            // below
        product(3, "12345", "DANA KIYMA", "ET", 200.0, 150.0, 1500, "KİLO", 1000.0);
        product(4, "23456", "BEYAZ PEYNİR", "GIDA", 120.0, 90.0, 3, "KİLO", 5.0); // below
        product(5, "5000", "EKMEK", "FIRIN", 5.0, 4.0, 5, "ADET", 5.0);          // at its minimum: not below
    });
    prompter_ = std::make_unique<ui::ScriptedPrompter>();
    program_ = std::make_unique<Program>();
    progress_ = std::make_unique<ui::RecordedProgress>();
    desk_ = std::make_unique<stock::ProductListDesk>(c, *prompter_, folder(), *program_);
    desk_->setProgress(*progress_);
}

void TestProductLists::cleanup()
{
    desk_.reset();
    core::Clock::reset();
}

void TestProductLists::lists_data()
{
    QTest::addColumn<List>("list");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("names"); // in list order; empty: the opening list, in no order
    QTest::addColumn<QStringList>("columns");
    const QStringList listed{u"BARKODNO"_qs, u"STOKADI"_qs, u"STK_GRUBU"_qs, u"SATISFIYATI"_qs, u"VERILEN"_qs,
                             u"MEVCUTU"_qs, u"ALISFIYATI"_qs, u"STOK_DEG"_qs, u"SATISTURU"_qs};
    QTest::newRow("opening") << List::Opening << u"Hepsi"_qs << QStringList()
                             << QStringList{u"STOK_BARKOD"_qs, u"STK_ADI"_qs, u"STK_GRUBU"_qs, u"STK_SATIS"_qs,
                                            u"STOK_MEVCUTU"_qs, u"STK_ALIS"_qs, u"STOK_DEG"_qs, u"SATISTURU"_qs};
    QTest::newRow("Tüm Ürünler") << List::All << u"Hepsi"_qs
                                 << QStringList{u"BEYAZ PEYNİR"_qs, u"ÇAY"_qs, u"DANA KIYMA"_qs, u"EKMEK"_qs,
                                                u"SÜT"_qs}
                                 << listed;
    QTest::newRow("weighed") << List::Weighed << u"Tartılarak Genel"_qs
                             << QStringList{u"BEYAZ PEYNİR"_qs, u"DANA KIYMA"_qs} << listed;
    QTest::newRow("barcode order") << List::ByBarcode << u"Barkod sırasına göre"_qs
                                   << QStringList{u"ÇAY"_qs, u"DANA KIYMA"_qs, u"BEYAZ PEYNİR"_qs, u"EKMEK"_qs,
                                                  u"SÜT"_qs}
                                   << listed;
    QTest::newRow("below minimum") << List::BelowMinimum << u"Minumum altı"_qs
                                   << QStringList{u"BEYAZ PEYNİR"_qs, u"ÇAY"_qs}
                                   << QStringList{u"BARKODNO"_qs, u"STOKADI"_qs, u"STK_GRUBU"_qs, u"VERILEN"_qs,
                                                  u"MEVCUTU"_qs, u"MINSTOK"_qs, u"MAXSTOK"_qs, u"SATISTURU"_qs};
}

void TestProductLists::lists()
{
    QFETCH(List, list);
    QFETCH(QString, mode);
    QFETCH(QStringList, names);
    QFETCH(QStringList, columns);
    desk_->start();
    QCOMPARE(desk_->mode(), u"Hepsi"_qs);
    QSignalSpy changed(desk_.get(), &stock::ProductListDesk::listChanged);
    desk_->showList(list);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(desk_->mode(), mode);
    core::Dataset& ds = *desk_->list();
    ds.fetchAll();
    QCOMPARE(columnNames(ds), columns);
    QCOMPARE(ds.position(), 0); // shown from its first row
    const QString nameColumn = columns.at(1);
    if (names.isEmpty()) {
        QStringList all = column(ds, nameColumn);
        std::sort(all.begin(), all.end(), [](const QString& a, const QString& b) { return core::text::compare(a, b) < 0; });
        QCOMPARE(all, (QStringList{u"BEYAZ PEYNİR"_qs, u"ÇAY"_qs, u"DANA KIYMA"_qs, u"EKMEK"_qs, u"SÜT"_qs}));
    } else {
        QCOMPARE(column(ds, nameColumn), names);
    }
    QVERIFY(messages(*prompter_).isEmpty());
}

void TestProductLists::aListThatFailsLeavesTheShownOne()
{
    desk_->showList(List::Weighed);
    core::Dataset* shown = desk_->list();
    QSignalSpy changed(desk_.get(), &stock::ProductListDesk::listChanged);
    // The database goes away under the window: the next list cannot run.
    db_->connection().detach();
    desk_->showList(List::ByBarcode);
    QCOMPARE(messages(*prompter_).size(), 1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(desk_->mode(), u"Tartılarak Genel"_qs);
    QCOMPARE(desk_->list(), shown);
}

// Three products exported: the header in row 1 and a row for each in rows 2
// to 4, in list order; 2.5 is written as 2 and 3.5 as 4; a weighed product's
// 1500 g as 1,5 shown "0.000"; the barcode "0123" keeps its zero as a text;
// an empty group leaves its cell empty.
void TestProductLists::exportOfThreeProducts()
{
    fb::exec(db_->connection(), u"delete from STOK where STK_IDN in (4, 5)"_qs);
    desk_->showList(List::All);
    const QString path = desk_->exportList();

    QCOMPARE(path, folder() + u"/urunler-20240517-093000.xlsx"_qs);
    QCOMPARE(program_->opened, QStringList{path});
    QVERIFY(messages(*prompter_).isEmpty());
    const xlsx::Sheet sheet = xlsx::read(path);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QCOMPARE(sheet.name, u"Ürünler"_qs);
    QCOMPARE(sheet.rows.keys(), (QList<int>{1, 2, 3, 4}));
    QCOMPARE(sheet.texts(1, 8), (QStringList{u"Barkod"_qs, u"Ürün Adı"_qs, u"Stok Grubu"_qs, u"Satış Fiyatı"_qs,
                                             u"Alış Fiyatı"_qs, u"Mevcut"_qs, u"Satış Türü"_qs, QString()}));
    QVERIFY(sheet.rows[1][1].bold);
    QCOMPARE(sheet.frozenRows, 1);
    QCOMPARE(sheet.filter, u"A1:G4"_qs);
    QCOMPARE(sheet.texts(3, 8), (QStringList{u"12345"_qs, u"DANA KIYMA"_qs, u"ET"_qs, u"200"_qs, u"150"_qs,
                                             u"1.5"_qs, u"KİLO"_qs, QString()}));
    QCOMPARE(sheet.rows[3][6].format, u"0.000"_qs);
    QCOMPARE(sheet.texts(4, 7), (QStringList{u"8690003"_qs, u"SÜT"_qs, u"GIDA"_qs, u"10"_qs, u"8"_qs, u"2"_qs,
                                             u"ADET"_qs}));
    QCOMPARE(sheet.texts(2, 7), (QStringList{u"0123"_qs, u"ÇAY"_qs, QString(), u"25.75"_qs, u"20"_qs, u"4"_qs,
                                             u"ADET"_qs}));
    QVERIFY(!sheet.rows[2].contains(3));
    // Texts as texts, prices as money and stock as numbers.
    const QList<bool> numbers{false, false, true, true, true, false};
    const QStringList formats{u"General"_qs, u"General"_qs, u"#,##0.00"_qs, u"#,##0.00"_qs, u"0"_qs, u"General"_qs};
    const QList<int> columns{1, 2, 4, 5, 6, 7};
    for (int i = 0; i < columns.size(); ++i) {
        QCOMPARE(sheet.rows[4][columns[i]].number, numbers[i]);
        QCOMPARE(sheet.rows[4][columns[i]].format, formats[i]);
    }
    // The name column fits "DANA KIYMA" and its caption; the barcode's is no wider than its longest.
    QVERIFY(sheet.widths[2] >= 10 && sheet.widths[1] < 12);

    // The progress: the list read to its end (it was), then a step per product, and ended.
    QCOMPARE(progress_->texts(), (QStringList{u"Liste okunuyor"_qs, u"Excel dosyası yazılıyor"_qs}));
    QCOMPARE(progress_->values(u"Excel dosyası yazılıyor"_qs), (QList<int>{0, 1, 2, 3}));
    QCOMPARE(progress_->reports().first().cancel, ui::Cancel::Allowed);
    QCOMPARE(progress_->reports().last().kind, ui::RecordedProgress::Report::End);

    // The list is left at its first row; an export in the same second is a file of its own.
    QCOMPARE(desk_->list()->position(), 0);
    const QString second = desk_->exportList();
    QCOMPARE(second, folder() + u"/urunler-20240517-093000-2.xlsx"_qs);
    QVERIFY(QFileInfo::exists(path));
}

// "İptal" while the rows are written leaves no file and opens nothing; an
// export started again while one runs (a second click) does not start.
void TestProductLists::exportStoppedOrStartedTwice()
{
    desk_->showList(List::All);
    progress_->cancelAtUpdate(3); // "İptal" as the products are written
    QCOMPARE(desk_->exportList(), QString());
    QVERIFY(QDir(folder()).entryList(QDir::Files).isEmpty());
    QVERIFY(program_->opened.isEmpty());
    QVERIFY(messages(*prompter_).isEmpty());
    QCOMPARE(progress_->count(ui::RecordedProgress::Report::End), 1);

    progress_->cancelAtUpdate(0);
    QString again = u"not asked"_qs;
    progress_->duringAction([&] { again = desk_->exportList(); });
    const QString path = desk_->exportList();
    QVERIFY(!path.isEmpty());
    QCOMPARE(again, QString());
    QCOMPARE(progress_->refused(), 1);
    QCOMPARE(QDir(folder()).entryList(QDir::Files).size(), 1);
    QCOMPARE(program_->opened, QStringList{path});
}

// Every list writes the same seven columns under their captions; the
// below-minimum list carries no prices, so their cells stay empty.
void TestProductLists::exportedColumns_data()
{
    QTest::addColumn<List>("list");
    QTest::addColumn<QStringList>("first");
    const QStringList beyaz{u"23456"_qs, u"BEYAZ PEYNİR"_qs, u"GIDA"_qs, u"120"_qs, u"90"_qs, u"0.003"_qs, u"KİLO"_qs};
    QTest::newRow("opening") << List::Opening << QStringList();
    QTest::newRow("weighed") << List::Weighed << beyaz;
    QTest::newRow("below minimum") << List::BelowMinimum
                                   << QStringList{u"23456"_qs, u"BEYAZ PEYNİR"_qs, u"GIDA"_qs, QString(), QString(),
                                                  u"0.003"_qs, u"KİLO"_qs}; // 3 g
}

void TestProductLists::exportedColumns()
{
    QFETCH(List, list);
    QFETCH(QStringList, first);
    desk_->showList(list);
    const int rows = [&] {
        desk_->list()->fetchAll();
        return desk_->list()->rowCount();
    }();
    const xlsx::Sheet sheet = xlsx::read(desk_->exportList());
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QCOMPARE(sheet.rows.size(), rows + 1);
    QCOMPARE(sheet.texts(1, 8), stock::ProductListDesk::exportCaptions() + QStringList{QString()});
    if (!first.isEmpty())
        QCOMPARE(sheet.texts(2, 8), first + QStringList{QString()});
    for (const xlsx::Row& row : sheet.rows)
        QVERIFY(row.lastKey() <= 7);
}

void TestProductLists::withoutASpreadsheetProgramSaysWhereTheFileIs()
{
    program_->installed = false;
    desk_->showList(List::BelowMinimum);
    const QString path = desk_->exportList();
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(messages(*prompter_),
             QStringList{u"Bu bilgisayarda Excel dosyalarını açacak bir hesap tablosu programı bulunamadı.\r"
                         u"Dosya şuraya yazıldı: "_qs + path});
    QCOMPARE(xlsx::read(path).rows.size(), 3);
}

void TestProductLists::emptyWorkbook()
{
    desk_->showList(List::Weighed);
    const QString path = desk_->emptyWorkbook();
    QCOMPARE(path, folder() + u"/bos-20240517-093000.xlsx"_qs);
    QCOMPARE(program_->opened, QStringList{path});
    const xlsx::Sheet sheet = xlsx::read(path);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QVERIFY(sheet.rows.isEmpty());
    QCOMPARE(desk_->mode(), u"Tartılarak Genel"_qs); // the list is unchanged
    QVERIFY(messages(*prompter_).isEmpty());
}

void TestProductLists::aFolderThatCannotBeMadeWritesNothing()
{
    QDir().mkpath(db_->folder() + u"/home"_qs);
    QFile blocker(folder()); // a file where the folder should be
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    desk_->showList(List::All);
    QCOMPARE(desk_->exportList(), QString());
    QCOMPARE(desk_->emptyWorkbook(), QString());
    const QString said = u"Excel dosyası yazılamadı: "_qs + folder() + u"\rKlasör oluşturulamadı."_qs;
    QCOMPARE(messages(*prompter_), (QStringList{said, said}));
    QVERIFY(program_->opened.isEmpty());
    QCOMPARE(desk_->mode(), u"Hepsi"_qs);
}

QTEST_GUILESS_MAIN(TestProductLists)
#include "tst_productlists.moc"
