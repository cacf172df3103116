// ctest-label: db
// The report menu's desk on a real database: each list command reads every
// row of its table, also rows another till committed a moment ago, over the
// sales screen's connection or, when that is not attached, over one of its
// own to the menu's data path that it lets go of afterwards; on an empty
// table the list prints its title, column header and footer with a count of
// 0; a database that cannot be opened is said and nothing is shown; "Kapat"
// asks for the main menu.

#include "cash/reports/Lists.h"
#include "core/Clock.h"
#include "core/Dataset.h"
#include "core/Numbers.h"
#include "PdfText.h"
#include "ReportMenu.h"
#include "Rows.h"

#include "core/fb/Statement.h"
#include "core/fb/Connection.h"
#include "ui/screens/BandReport.h"

#include <QPdfWriter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using cash::ReportMenuDesk;
using cash::reports::ListReport;
using testsupport::PdfText;

namespace {

// Keeps what each list showed: the table its rows come from, their first
// column, and the list as a PDF.
struct KeptLists : cash::ListViewer {
    QTemporaryDir dir;
    QList<ListReport> reports;
    QStringList tables;
    QList<QStringList> firstColumns;
    QList<PdfText> pdfs;

    void show(ListReport report, core::Dataset& rows) override
    {
        reports << report;
        tables << (rows.columnCount() > 0 ? rows.column(0).relation : QString());
        QStringList values;
        for (int row = 0; row < rows.rowCount(); ++row)
            values << rows.value(row, 0).toString();
        firstColumns << values;
        const QString path = dir.filePath(QStringLiteral("list%1.pdf").arg(pdfs.size()));
        cash::reports::writePdf(cash::reports::listDocument(report, rows), path);
        pdfs << PdfText::read(path);
    }
};

// Shows a list as the preview window does: its first page drawn alone, then
// its last; keeps the rows fetched after each, and the pages as PDFs beside
// the whole list's.
struct PagedLists : cash::ListViewer {
    testsupport::PdfScratch scratch;
    int pages = 0;
    int fetchedForFirst = 0;
    PdfText first, last, whole;

    void show(ListReport report, core::Dataset& rows) override
    {
        const cash::reports::Document d = cash::reports::listDocument(report, rows);
        pages = ui::report::pageCount(d.layout, d.data);
        auto alone = [&](int page) {
            return scratch.write([&](const QString& path) {
                QPdfWriter writer(path);
                return ui::report::renderPage(d.layout, d.data, page, writer);
            });
        };
        first = alone(1);
        fetchedForFirst = rows.rowCount();
        last = alone(pages);
        whole = scratch.write([&](const QString& path) { return cash::reports::writePdf(d, path); });
    }
};

// The desk with its lists kept.
struct Menu : testsupport::ReportMenu {
    KeptLists kept;
    explicit Menu(bool salesAttached = true) : ReportMenu(salesAttached) { desk.setViewer(kept); }
};

} // namespace

class TestReportMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        core::Clock::set(QDateTime(QDate(2024, 12, 25), QTime(18, 30, 45)));
    }
    void cleanupTestCase() { core::Clock::reset(); }

    void anEmptyTablePrintsTitleHeaderAndFooter_data()
    {
        QTest::addColumn<int>("report");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("footer");
        QTest::newRow("Cari Listesi") << int(ListReport::Customers) << "Müşteri Çari Listesi"
                                      << "Müşterinin Adı Telefonu Bakiye Son Ödeme yaptıgı Tarih"
                                      << "Tarih 25.12.2024 18:30:45 müşteri sayısı 0 sayfa no 1 TOPLAM ALACAK 0";
        QTest::newRow("Gün Gün Satıs") << int(ListReport::DayByDay) << "Gün Gün Satış"
                                       << "Tarih Nakit Çari Kredi KARTI Eve Giden Toplam Satış Kar tahsilat ödeme"
                                       << "Tarih 25.12.2024 18:30:45 sayfa no 1 gün sayısı 0";
        QTest::newRow("Stok Listesi") << int(ListReport::Stock) << "Stok Listesi"
                                      << "Malın Adı Barkodu Alış Fiyatı Satış Fiyatı Adedi"
                                      << "Tarih : 25.12.2024 18:30:45 Toplam ürün sayısı : 0 sayfa no : 1";
        QTest::newRow("Firma Cari") << int(ListReport::Suppliers) << "Firma Cari HESApları"
                                    << "Firma Adı Firma No Firma Tel Bakiye iban yetkili"
                                    << "Tarih 25.12.2024 18:30:45";
    }

    void anEmptyTablePrintsTitleHeaderAndFooter()
    {
        QFETCH(int, report);
        QFETCH(QString, title);
        QFETCH(QString, header);
        QFETCH(QString, footer);
        Menu m;
        m.desk.showList(ListReport(report));
        QCOMPARE(m.kept.pdfs.size(), 1);
        const PdfText& pdf = m.kept.pdfs.first();
        QVERIFY2(pdf.ok(), qPrintable(pdf.error()));
        QCOMPARE(pdf.pageCount(), 1);
        QVERIFY(m.kept.firstColumns.first().isEmpty());
        const auto t = pdf.find(title);
        const auto h = pdf.find(header);
        const auto f = pdf.find(footer);
        QVERIFY2(t && h && f, qPrintable(pdf.text()));
        QCOMPARE(pdf.lineOf(*h), header);
        QCOMPARE(pdf.lineOf(*f), footer);
        QVERIFY(t->box.bottom() < h->box.top());
        QVERIFY(f->box.top() > 270); // at the foot of the page
    }

    void aListShowsWhatOtherTillsCommitted_data()
    {
        QTest::addColumn<bool>("salesAttached");
        QTest::newRow("over the sales screen's connection") << true;
        QTest::newRow("over a connection of its own") << false;
    }

    void aListShowsWhatOtherTillsCommitted()
    {
        QFETCH(bool, salesAttached);
        Menu m(salesAttached);
        testsupport::insert(m.db.connection(), QStringLiteral("FIRMA"), {{"FIRMAID", 1}, {"ADI", "ÖZGÜR GIDA"}});
        m.desk.supplierList();

        // Another till commits a supplier while the menu is open.
        fb::Connection other;
        other.attach(m.db.params());
        testsupport::insert(other, QStringLiteral("FIRMA"), {{"FIRMAID", 2}, {"ADI", "YILDIZ UN"}});
        m.desk.supplierList();
        other.detach();

        QCOMPARE(m.kept.reports, (QList<ListReport>{ListReport::Suppliers, ListReport::Suppliers}));
        QCOMPARE(m.kept.firstColumns, (QList<QStringList>{{"1"}, {"1", "2"}}));
        QVERIFY(m.kept.pdfs.last().find(QStringLiteral("YILDIZ UN 2")));
        QVERIFY(m.prompter.asked().isEmpty());
        QCOMPARE(m.desk.dataPath(), m.db.path());
        // The sales screen's connection is as the list found it.
        QCOMPARE(m.detached.isAttached(), false);
        QVERIFY(m.db.connection().isAttached());
        QVERIFY(!m.db.connection().inUnit());
    }

    // A stock list of many pages, each page's rows read as it is drawn: every
    // product once, in order, the running count in each page's footer, the
    // last page's rows and count; a page drawn alone is that page of the
    // whole list, and the first one reads only the first rows.
    void aLongStockListPrintsEveryProductOnItsPage()
    {
        constexpr int products = 300;
        Menu m;
        PagedLists paged;
        m.desk.setViewer(paged);
        fb::Connection& c = m.db.connection();
        {
            fb::Unit unit(c);
            fb::Statement add(c, QStringLiteral("insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, "
                                                "STK_SATIS, STOK_MEVCUTU) values (:id, :barkod, :adi, 8, 1.5, 2, :id)"));
            for (int id = 1; id <= products; ++id)
                add.bind(QStringLiteral("id"), id)
                    .bind(QStringLiteral("barkod"), QStringLiteral("869%1").arg(id, 4, 10, QLatin1Char('0')))
                    .bind(QStringLiteral("adi"), QStringLiteral("ÜRÜN%1").arg(id, 3, 10, QLatin1Char('0')))
                    .execute();
            unit.commit();
        }
        m.desk.stockList();
        QVERIFY(m.prompter.asked().isEmpty());
        const PdfText& whole = paged.whole;
        QVERIFY2(whole.ok(), qPrintable(whole.error()));
        QVERIFY(whole.pageCount() >= 5);
        QCOMPARE(paged.pages, whole.pageCount());
        QVERIFY2(paged.fetchedForFirst < products, qPrintable(QString::number(paged.fetchedForFirst)));

        int page = 1, onPages = 0;
        double below = 0;
        for (int id = 1; id <= products; ++id) {
            const QString name = QStringLiteral("ÜRÜN%1").arg(id, 3, 10, QLatin1Char('0'));
            const QList<testsupport::PdfWord> found = whole.findAll(name);
            QCOMPARE(found.size(), 1);
            const testsupport::PdfWord& w = found.first();
            if (w.page != page) {
                // A page boundary: the page before counted every row up to here.
                QCOMPARE(w.page, page + 1);
                const auto footer = whole.find(QStringLiteral("Toplam ürün sayısı :"), page);
                QVERIFY(footer);
                QVERIFY2(whole.lineOf(*footer).contains(QStringLiteral("sayısı : %1 sayfa no : %2").arg(id - 1).arg(page)),
                         qPrintable(whole.lineOf(*footer)));
                ++page;
                below = 0;
            }
            QVERIFY2(w.box.top() > below, qPrintable(name));
            below = w.box.top();
            QCOMPARE(whole.lineOf(w), QStringLiteral("%1 869%2 1,50 2,00 %3").arg(name).arg(id, 4, 10, QLatin1Char('0')).arg(id));
            onPages = id;
        }
        QCOMPARE(page, whole.pageCount());
        QCOMPARE(onPages, products);
        const auto lastFooter = whole.find(QStringLiteral("Toplam ürün sayısı :"), page);
        QVERIFY(lastFooter);
        QVERIFY(whole.lineOf(*lastFooter).endsWith(QStringLiteral("sayısı : %1 sayfa no : %2").arg(products).arg(page)));

        QCOMPARE(paged.first.pageCount(), 1);
        QCOMPARE(paged.first.text(1), whole.text(1));
        QCOMPARE(paged.last.pageCount(), 1);
        QCOMPARE(paged.last.text(1), whole.text(whole.pageCount()));
    }

    void eachCommandListsItsOwnTable()
    {
        Menu m;
        fb::Connection& c = m.db.connection();
        testsupport::insert(c, QStringLiteral("CARILER"), {{"MUSNO", 7}, {"MUS_ADI", "AYŞE"}});
        testsupport::insert(c, QStringLiteral("GUNGUNSATIS"), {{"TARIH", QDateTime(QDate(2024, 12, 1), QTime())}});
        testsupport::insert(c, QStringLiteral("STOK"),
                            {{"STK_IDN", 3}, {"STOK_BARKOD", "869"}, {"STK_ADI", "SÜT"}, {"KDV", 1.0},
                             {"STK_ALIS", 1.0}, {"STK_SATIS", 2.0}});
        testsupport::insert(c, QStringLiteral("FIRMA"), {{"FIRMAID", 9}, {"ADI", "UNCU"}});
        m.desk.customerList();
        m.desk.dayByDaySales();
        m.desk.stockList();
        m.desk.supplierList();
        QCOMPARE(m.kept.reports, (QList<ListReport>{ListReport::Customers, ListReport::DayByDay, ListReport::Stock,
                                                     ListReport::Suppliers}));
        QCOMPARE(m.kept.tables, (QStringList{"CARILER", "GUNGUNSATIS", "STOK", "FIRMA"}));
        for (const QStringList& rows : m.kept.firstColumns)
            QCOMPARE(rows.size(), 1);
    }

    void aDatabaseThatCannotBeOpenedIsSaid()
    {
        Menu m(false);
        m.desk.open(m.home.filePath(QStringLiteral("yok/Kervana.gdb")));
        m.desk.customerList();
        QVERIFY(m.kept.reports.isEmpty());
        QCOMPARE(m.prompter.asked().size(), 1);
        QCOMPARE(m.prompter.asked().first().icon, ui::Icon::Error);
        QVERIFY(!m.prompter.texts().first().isEmpty());
    }

    void kapatAsksForTheMainMenu()
    {
        Menu m;
        QSignalSpy closing(&m.desk, &ReportMenuDesk::closeRequested);
        m.desk.close();
        QCOMPARE(closing.size(), 1);
    }
};

QTEST_MAIN(TestReportMenu)
#include "tst_reportmenu.moc"
