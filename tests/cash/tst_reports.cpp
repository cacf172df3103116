// ctest-label: db
// The printed reports of the back office drawn into PDFs from rows of a real
// database and read back: every text and every value of every layout shows
// whole, inside the printable area and clear of its neighbours, from columns
// the tables have; then what each report is for: the customer list's total
// over every page, a long product name cut at its column, the Z report on its
// card, the collection slip's addresses, the cash statement's two columns on
// A5 landscape, the statements' bold balance, the day-by-day printout's
// eleven columns under their titles on every page.

#include "cash/reports/AccountReports.h"
#include "cash/reports/CashReports.h"
#include "cash/reports/Lists.h"
#include "core/Clock.h"
#include "core/Dataset.h"
#include "core/Numbers.h"
#include "PdfText.h"
#include "Rows.h"
#include "TempDatabase.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace cash::reports;
using testsupport::insert;
using testsupport::nearMm;
using testsupport::PdfText;
using testsupport::PdfWord;

namespace {

// The moment the clock is frozen at in initTestCase. It is also the expected print date in
// shownText, and literals such as "18:30:45 SAATİ İTİBARIYLA" repeat it, so changing it means
// changing them too.
const QDateTime kPrinted(QDate(2024, 12, 25), QTime(18, 30, 45));
// Midnight of the print day, the date given to the day rows of GUNGUNSATIS, KASA and KASASETAY.
// The expected "25.12.2024" in the Z report and the cash statement comes from it.
const QDateTime kDay(QDate(2024, 12, 25), QTime(0, 0));

// Returns a dataset already open on the connection. An empty select leaves the choice of query to
// forTable; a caller that depends on the row order passes its own, as the day-by-day printout's
// test does.
std::unique_ptr<core::Dataset> opened(fb::Connection& c, const QString& table, const QString& select = {})
{
    auto ds = std::make_unique<core::Dataset>(c, core::Dataset::forTable(table, select));
    ds->open();
    return ds;
}

// A shop with one row of each table the reports print, its values as wide as
// a small shop's get.
struct Shop {
    // Declared before the datasets on purpose: members are destroyed in reverse order, so the
    // datasets go before the database they were opened on.
    testsupport::TempDatabase db;
    std::unique_ptr<core::Dataset> customers, products, days, suppliers, kasa, movements, customerMovements,
        supplierMovements;
    QVariantHash shop;
    core::ShopDetails ownCompany;

    // Inserts every row first and opens the datasets after, so each one finds its row. Many of
    // these values return as literals in the tests below (75432.28 as "75432,28"), so a changed
    // figure needs its expected text changed as well.
    Shop()
    {
        fb::Connection& c = db.connection();
        insert(c, QStringLiteral("CARILER"),
               {{"MUSNO", 1042}, {"MUS_ADI", "AYŞE GÜLER"}, {"MUS_TEL", "0212 555 12 34"}, {"MUS_CEP", "0532 123 45 67"},
                {"MUS_ADRES", "Çiçek Sok. No: 12/3 Kadıköy İstanbul"}, {"BAKIYE", 12345.67},
                {"TARIH", QDateTime(QDate(2024, 12, 24), QTime(14, 7, 9))}});
        insert(c, QStringLiteral("STOK"),
               {{"STK_IDN", 1}, {"STOK_BARKOD", "8690504123456"}, {"STK_ADI", "SÜT 1 LT"}, {"KDV", 1.0},
                {"STK_ALIS", 23.75}, {"STK_SATIS", 29.9}, {"STOK_MEVCUTU", 1250.0}});
        insert(c, QStringLiteral("GUNGUNSATIS"),
               {{"TARIH", kDay}, {"TUTAR", 123456.78}, {"CARI", 2345.6}, {"KREDIKARTI", 45678.9}, {"NAKIT", 75432.28},
                {"EVEGIDEN", 120.5}, {"IADE", 99.95}, {"ODTOP", 1500.0}, {"TAHTOP", 2750.25}, {"GUNBASI", 500.0},
                {"KAR", 18518.52}, {"KASIYER", "AYŞE"}});
        insert(c, QStringLiteral("FIRMA"),
               {{"FIRMAID", 27}, {"ADI", "ÖZGÜR GIDA LTD. ŞTİ."}, {"TEL1", "0216 444 55 66"}, {"BAKIYE", -8750.4},
                {"BANHESAP", "TR330006100519786457841326"}, {"YETKILI", "Mehmet Öztürk"}, {"KALAN", 8750.4}});
        // The figures agree with each other and with the GUNGUNSATIS row: 75432.28 + 2345.6 +
        // 45678.9 = 123456.78, the TOPLAM. Keep the sum right when changing one of them.
        insert(c, QStringLiteral("KASA"),
               {{"KASID", 1}, {"TARIH", kDay}, {"BAKIYE", 75432.28}, {"CBAKIYE", 2345.6}, {"KBAKIYE", 45678.9},
                {"EBAKIYE", 120.5}, {"IBAKIYE", 99.95}, {"TOPLAM", 123456.78}, {"GUNBASI", 500.0},
                {"TAHTOP", 2750.25}, {"ODTOP", 1500.0}, {"KAR", 18518.52}, {"KASIYER", "AYŞE"}});
        // ISLEMTUR has two spaces between its words. The PDF is searched with single spaces, which
        // is why the whole-text test simplifies a value before looking for it.
        insert(c, QStringLiteral("KASASETAY"),
               {{"KASDID", 1}, {"TARIH", kDay}, {"ISLEMSEK", "Giris"}, {"ISLEMTUR", "Müsteriden  Tahsilat"},
                {"TUTAR", 1250.5}, {"KASIYER", "AYŞE"}, {"MUSADI", "AYŞE GÜLER"}, {"FIRADI", "ÖZGÜR GIDA"}});
        // Consistent amounts again: 2.5 × 12.9 = 32.25, and 500.0 + 250.75 = 750.75. The
        // collection slip's test looks for the 500,00 and the 250,75.
        insert(c, QStringLiteral("CARIDETAY"),
               {{"CARIID", 1}, {"MUSNO", 1042}, {"ADI", "Tahsil Edilen"}, {"ADEDI", 2.5}, {"FIYATI", 12.9},
                {"TUTARI", 32.25}, {"TUTAR", 500.0}, {"KREDIKARTI", 250.75}, {"GENELTOPLAM", 750.75},
                {"KALAN", 11594.92}});
        insert(c, QStringLiteral("FCARIDETAY"),
               {{"FCARIID", 1}, {"FIRMAID", 27}, {"TARIH", QDateTime(QDate(2024, 12, 24), QTime(0, 0))},
                {"ADI", "mal alıs"}, {"ADEDI", 120.0}, {"FIYATI", 72.5}, {"TUTARI", 8700.0}, {"FATURANO", "ABC2024000123"},
                {"GENELTOPLAM", 8700.0}, {"KALAN", 8750.4}});
        insert(c, QStringLiteral("TBL_TABLO1"),
               {{"KODU", 1}, {"ADI", "KERVAN MARKET"}, {"ADRES", "Atatürk Cad. No: 5 Beşiktaş İstanbul"},
                {"SEHIR", "İSTANBUL"}, {"TEL1", "0212 111 22 33"}, {"TELCEP", "0533 222 33 44"},
                {"VDAIRE", "BEŞİKTAŞ"}, {"VNUMARA", "1234567890"}});
        customers = opened(c, QStringLiteral("CARILER"));
        products = opened(c, QStringLiteral("STOK"));
        days = opened(c, QStringLiteral("GUNGUNSATIS"));
        suppliers = opened(c, QStringLiteral("FIRMA"));
        kasa = opened(c, QStringLiteral("KASA"));
        movements = opened(c, QStringLiteral("KASASETAY"));
        customerMovements = opened(c, QStringLiteral("CARIDETAY"));
        supplierMovements = opened(c, QStringLiteral("FCARIDETAY"));
        // The same shop in two forms, both read after the TBL_TABLO1 row is in: a hash for the
        // cash statement and the collection slip, a ShopDetails for the Z report.
        shop = shopDetails(c);
        ownCompany = core::ShopDetails::read(c);
    }

    // A busy day's figures as the Z report prints them, three VAT rates.
    static QVariantHash zDay()
    {
        // The figures add up as a real day's would. Receipts: 1240 numbers less 6 cancelled leave
        // 1234. Bases: 12345.67 + 23456.78 + 65432.1 = 101234.55, and the three VAT amounts make
        // 15555.56. Sales: 75432.28 + 45678.9 + 2345.6 − 99.95 returned = 123356.83. The "%1",
        // "%10" and "%20" are plain text here, not placeholders for arg().
        return {{"FISSAYISI", 1234},         {"ILKFIS", 1},
                {"SONFIS", 1240},            {"IPTALSAYISI", 6},
                {"IPTALTUTARI", 1234.5},     {"KDVSAYISI", 3},
                {"ORAN1", "%1"},             {"MATRAH1", 12345.67},
                {"KDV1", 123.46},            {"ORAN2", "%10"},
                {"MATRAH2", 23456.78},       {"KDV2", 2345.68},
                {"ORAN3", "%20"},            {"MATRAH3", 65432.1},
                {"KDV3", 13086.42},          {"MATRAH", 101234.55},
                {"KDV", 15555.56},           {"NAKITSATIS", 75432.28},
                {"KARTSATIS", 45678.9},      {"CARISATIS", 2345.6},
                {"IADELER", 99.95},          {"SATISTOPLAMI", 123356.83}};
    }

    Document document(const QString& name)
    {
        // Keyed by the row names of everyTextAndValueStandsWhole_data. The entries are functions,
        // so just the requested report is built. A name without an entry yields an empty
        // std::function, and calling that throws std::bad_function_call, so a new report must be
        // added in both places.
        const QHash<QString, std::function<Document()>> make{
            {"customer list", [&] { return customerList(*customers); }},
            {"stock list", [&] { return stockList(*products); }},
            {"day-by-day list", [&] { return dayByDayList(*days); }},
            {"supplier list", [&] { return supplierList(*suppliers); }},
            {"day-by-day printout", [&] { return dayByDayPrintout(*days); }},
            {"cash statement", [&] { return cashStatement(recordOf(*kasa), shop); }},
            {"cash detail list", [&] { return cashDetailList(*movements); }},
            {"Z report", [&] { return zReport(recordOf(*kasa), ownCompany, zDay()); }},
            {"collection slip",
             [&] { return collectionSlip(recordOf(*customerMovements), recordOf(*customers), shop); }},
            {"customer statement", [&] { return customerStatement(*customerMovements, recordOf(*customers)); }},
            {"supplier statement", [&] { return supplierStatement(*supplierMovements, recordOf(*suppliers)); }},
        };
        return make.value(name)();
    }
};

// What an item shows for the first row of the document's data.
QString shownText(const Document& d, const ui::report::Item& item, QString* missing)
{
    using Kind = ui::report::Item::Kind;
    switch (item.kind) {
    case Kind::Text:
        return item.text;
    case Kind::Field: {
        QVariant v;
        // An item without a record name takes its value from the data rows, here the first one. An
        // invalid QVariant is reported as a missing column, and so is a document that has no rows
        // at all.
        if (item.record.isEmpty()) {
            v = d.data.rows ? d.data.rows->value(0, item.column) : QVariant();
            if (!v.isValid())
                *missing = item.column;
        } else {
            // A record the document lacks comes back as an empty hash and is reported like a
            // missing column, as "record.column". The test is contains() and not validity, so a
            // column that is present but null passes and goes on to be formatted.
            const QVariantHash record = d.data.records.value(item.record);
            if (!record.contains(item.column))
                *missing = item.record + u'.' + item.column;
            v = record.value(item.column);
        }
        // The expected text is made with the reports' own formatter, so the comparison shows that
        // a value is printed whole, not that its format is right. The literal figures in the later
        // tests pin the formats.
        return ui::report::formatValue(v, item.format, item.orZeroWhenNull);
    }
    // Both are 1 because the shop has one row in each table and each of its documents must fit on
    // one page, which the caller checks first.
    case Kind::PageNumber:
    case Kind::RowCount:
        return QStringLiteral("1");
    case Kind::PrintDate:
    case Kind::PrintTime:
    case Kind::PrintDateTime:
        return ui::report::formatValue(kPrinted, item.format);
    }
    // Any other kind of item has no text to look for; the caller skips an empty result.
    return {};
}

double mmWidth(const PdfWord& w)
{
    return w.box.width();
}

} // namespace

// The reports are drawn from one Shop that the tests share, while tests needing many rows or
// special values fill a TempDatabase of their own. A test that changes the shared shop must put it
// back, since the following ones expect the original figures.
class TestReports : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyTextAndValueStandsWhole_data();
    void everyTextAndValueStandsWhole();
    void customerListTotalsEveryBalanceOnEveryPage();
    void stockListCutsALongNameAtItsColumn();
    void zReportOnItsCard_data();
    void zReportOnItsCard();
    void collectionSlipPrintsBothAddresses();
    void cashStatementInTwoColumnsOnA5Landscape();
    void statementsPrintTheBalanceBold_data();
    void statementsPrintTheBalanceBold();
    void dayByDayPrintoutHasItsElevenColumnsOnEveryPage();

private:
    PdfText draw(const Document& d, QString* path = nullptr);

    testsupport::PdfScratch scratch_;
    // A pointer rather than a plain member, so that the database is made in initTestCase, after
    // the locale and the clock are set, and closed in cleanupTestCase.
    std::unique_ptr<Shop> shop_;
};

void TestReports::initTestCase()
{
    // The expected texts are Turkish, with a decimal comma as in "2345,60". Set before anything is
    // formatted.
    core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    core::Clock::set(kPrinted);
    shop_ = std::make_unique<Shop>();
}

void TestReports::cleanupTestCase()
{
    // The shop goes first, taking its datasets and then its database with it; after that the clock
    // is given back.
    shop_.reset();
    core::Clock::reset();
}

// Each call writes the document to a scratch file with writePdf and gives back what was read from
// it, so the tests check the finished PDF and not the layout. The path pointer is handed on to the
// scratch helper.
PdfText TestReports::draw(const Document& d, QString* path)
{
    return scratch_.write([&](const QString& file) { return writePdf(d, file); }, path);
}

void TestReports::everyTextAndValueStandsWhole_data()
{
    QTest::addColumn<QString>("report");
    // These names must match the keys in Shop::document letter for letter.
    for (const char* name : {"customer list", "stock list", "day-by-day list", "supplier list", "day-by-day printout",
                             "cash statement", "cash detail list", "Z report", "collection slip", "customer statement",
                             "supplier statement"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestReports::everyTextAndValueStandsWhole()
{
    QFETCH(QString, report);
    const Document d = shop_->document(report);
    const PdfText pdf = draw(d);
    QVERIFY2(pdf.ok(), qPrintable(pdf.error()));
    QCOMPARE(pdf.pageCount(), 1);

    // Every text of the layout, and every value in its format, on one line as
    // a whole; one that its box lets wrap (the Z report's address) on lines
    // one after the other.
    for (const ui::report::Band& band : d.layout.bands)
        for (const ui::report::Item& item : band.items) {
            QString missing;
            // Runs of blanks become one, as words found on a line are joined by single spaces:
            // "Müsteriden  Tahsilat" is looked for as "Müsteriden Tahsilat".
            const QString shown = shownText(d, item, &missing).simplified();
            QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no column ") + missing));
            if (shown.isEmpty())
                continue;
            // The box height is in millimetres and a point is about 0.353 mm, so 0.5 mm per point
            // is some 1.4 times the font size. With a 10 pt font a box higher than 5 mm counts as
            // one that may wrap. Only then is it enough to find the text in the page's running
            // text, across line ends; a lower box must hold it on one line.
            const bool wraps = item.box.height > item.font.points * 0.5;
            QVERIFY2(pdf.find(shown) || (wraps && pdf.text().contains(shown)),
                     qPrintable(QStringLiteral("\"%1\" is not whole in: %2").arg(shown, pdf.text())));
        }

    // Inside the printable area, and no word over another.
    const ui::report::Page& page = d.layout.page;
    // The printable area comes from the layout's own page, so the same check serves all the paper
    // sizes. The 0.2 mm on every side allows for rounding in the PDF's coordinates.
    const QRectF area = QRectF(page.margins.left(), page.margins.top(), page.printableWidth(), page.printableHeight())
                            .adjusted(-0.2, -0.2, 0.2, 0.2);
    const QList<PdfWord> words = pdf.words(1);
    for (qsizetype i = 0; i < words.size(); ++i) {
        QVERIFY2(area.contains(words[i].box), qPrintable(words[i].text));
        // Starting at i + 1 takes each pair of words once and leaves out a word against itself.
        for (qsizetype k = i + 1; k < words.size(); ++k) {
            // Words apart from each other have an empty intersection. An overlap counts only when
            // it reaches 0.1 mm in both directions, so boxes that merely touch at an edge pass.
            const QRectF both = words[i].box.intersected(words[k].box);
            QVERIFY2(both.width() < 0.1 || both.height() < 0.1,
                     qPrintable(QStringLiteral("\"%1\" over \"%2\"").arg(words[i].text, words[k].text)));
        }
    }
}

void TestReports::customerListTotalsEveryBalanceOnEveryPage()
{
    // 70 customers over two pages; one has no balance at all.
    testsupport::TempDatabase db;
    double total = 0;
    db.connection().work([&] {
        for (int i = 1; i <= 70; ++i) {
            // Customer 5 has a null balance and every seventh is lowered by 400, which makes 7 to
            // 35 negative (7: 71.75 − 400 = −328.25) and leaves 42 and later positive. All amounts
            // are multiples of 0.25, exact in a double, so the order of adding cannot change the
            // sum: 25471.25 − 4000 − 51.25 = 21420.
            const fb::Value balance = i == 5 ? fb::Value() : fb::Value(i * 10.25 - (i % 7 == 0 ? 400 : 0));
            if (i != 5)
                total += balance.toDouble();
            insert(db.connection(), QStringLiteral("CARILER"),
                   {{"MUSNO", i}, {"MUS_ADI", QStringLiteral("MÜŞTERİ %1").arg(i)}, {"BAKIYE", balance}});
        }
    });
    auto customers = opened(db.connection(), QStringLiteral("CARILER"));
    const PdfText pdf = draw(customerList(*customers));
    QCOMPARE(pdf.pageCount(), 2);

    const QString sum = core::Numbers::instance().general(total);
    // The highest number found on page 1 also serves as the count of customers printed there. That
    // holds because the list prints them in the order of their numbers; in another order the
    // footer's count would not match. The bounds below make sure that the page really breaks
    // within the list.
    int lastOnFirstPage = 0;
    for (int i = 1; i <= 70; ++i)
        if (pdf.find(QStringLiteral("MÜŞTERİ %1").arg(i), 1))
            lastOnFirstPage = i;
    QVERIFY(lastOnFirstPage > 40 && lastOnFirstPage < 70);
    for (int page = 1; page <= 2; ++page) {
        // The same sum is expected on both pages: page 1 already carries the total of the whole
        // list, unlike the customer count next to it, which runs along with the pages.
        const auto footer = pdf.find(QStringLiteral("TOPLAM ALACAK ") + sum, page);
        QVERIFY2(footer, qPrintable(pdf.text(page)));
        QVERIFY(footer->box.top() > 270);
        // The count is of the customers printed so far.
        const int counted = page == 1 ? lastOnFirstPage : 70;
        QVERIFY2(pdf.find(QStringLiteral("müşteri sayısı %1 sayfa no %2").arg(counted).arg(page), page),
                 qPrintable(pdf.lineOf(*footer)));
    }
}

void TestReports::stockListCutsALongNameAtItsColumn()
{
    testsupport::TempDatabase db;
    // 32 characters (the column's width), wider than the 70 mm the name has.
    const QString name = QStringLiteral("WWW MMMM WWWWW MMMMM WWWWW MMMMM");
    insert(db.connection(), QStringLiteral("STOK"),
           {{"STK_IDN", 1}, {"STOK_BARKOD", "8690504123456"}, {"STK_ADI", name}, {"KDV", 1.0}, {"STK_ALIS", 2.5},
            {"STK_SATIS", 3.25}, {"STOK_MEVCUTU", 12.0}});
    // A weighed product: its grams as kilograms.
    insert(db.connection(), QStringLiteral("STOK"),
           {{"STK_IDN", 2}, {"STOK_BARKOD", "12345"}, {"STK_ADI", "DANA KIYMA"}, {"KDV", 1.0}, {"STK_ALIS", 200.0},
            {"STK_SATIS", 329.9}, {"STOK_MEVCUTU", 15000.0}, {"SATISTURU", "KİLO"}});
    auto products = opened(db.connection(), QStringLiteral("STOK"));
    const PdfText pdf = draw(stockList(*products));
    QVERIFY(pdf.find(QStringLiteral("12345 200,00 329,90 15,000 kg")));

    // The barcode follows the name in the row, so it marks both the line to look at and where the
    // name must have ended. Its right edge is 104 mm from the 10 mm left margin.
    const auto barcode = pdf.find(QStringLiteral("8690504123456"));
    QVERIFY(barcode);
    QVERIFY(nearMm(barcode->box.right(), 10 + 104.0, 0.3));
    QStringList shown;
    // Whatever stands left of the barcode on its line is the name. Each word must lie between 12.1
    // and 82.2 mm, the name's column measured from the paper's edge.
    for (const PdfWord& w : pdf.words(1))
        if (w.line == barcode->line && w.box.left() < barcode->box.left()) {
            shown << w.text;
            QVERIFY2(w.box.left() >= 10 + 2.1 - 0.2 && w.box.right() <= 10 + 72.2 + 0.2, qPrintable(w.text));
        }
    const QStringList words = name.split(u' ');
    // Something of the name must show, but fewer than its six words, or nothing was cut. The next
    // check wants the shown words to be the name's first ones unchanged, so the cut may not leave
    // half a word.
    QVERIFY2(!shown.isEmpty() && shown.size() < words.size(), qPrintable(shown.join(u' ')));
    QCOMPARE(shown, words.mid(0, shown.size()));
    QVERIFY(pdf.find(QStringLiteral("2,50 3,25 12"))); // the rest of the row, prices as money
}

void TestReports::zReportOnItsCard_data()
{
    QTest::addColumn<bool>("shopDetails");
    QTest::newRow("with the shop's details") << true;
    QTest::newRow("without them") << false;
}

void TestReports::zReportOnItsCard()
{
    QFETCH(bool, shopDetails);
    core::Dataset& kasa = *shop_->kasa;
    // A copy of the values, taken before the edit below; zeroing the row afterwards must not reach
    // the report.
    const QVariantHash beforeTheDayEnd = recordOf(kasa);
    // The day end zeroes the row after taking the record: the report shows the day.
    kasa.edit();
    kasa.setValue(QStringLiteral("BAKIYE"), 0.0);
    kasa.setValue(QStringLiteral("IBAKIYE"), 0.0);
    kasa.post();
    const PdfText pdf =
        draw(zReport(beforeTheDayEnd, shopDetails ? shop_->ownCompany : core::ShopDetails{}, Shop::zDay()));
    // Puts the shared row back before the first check. A failing QVERIFY or QCOMPARE returns from
    // the function at once, and the tests after this one would then find a row with zeroes.
    kasa.cancelUpdates();
    kasa.reread();

    // One card of the roll's width, as long as the report and no shorter than 100 mm.
    QCOMPARE(pdf.pageCount(), 1);
    QVERIFY(nearMm(pdf.pageSize(1).width(), 58, 0.2));
    QVERIFY(pdf.pageSize(1).height() >= 100 - 0.2);
    // Clear of the paper's edges: 4 mm at the sides, 3 at the top and the bottom.
    for (const PdfWord& w : pdf.words(1))
        QVERIFY2(w.box.left() >= 4 - 0.2 && w.box.right() <= 54 + 0.2 && w.box.top() >= 3 - 0.2
                     && w.box.bottom() <= pdf.pageSize(1).height() - 3 + 0.2,
                 qPrintable(w.text));

    // The shop's head first, centred; without the details the date comes first.
    const auto date = pdf.find(QStringLiteral("25.12.2024 TARİHLİ GÜN SONU"));
    QVERIFY(date);
    QVERIFY(pdf.find(QStringLiteral("18:30:45 SAATİ İTİBARIYLA")));
    const QStringList head{QStringLiteral("KERVAN MARKET"), QStringLiteral("Tel: 0212 111 22 33"),
                           QStringLiteral("BEŞİKTAŞ V.D. 1234567890")};
    for (const QString& line : head) {
        const auto found = pdf.find(line);
        // Each head line must be there with the shop's details and absent without them, so one
        // comparison serves both data rows.
        QCOMPARE(bool(found), shopDetails);
        if (found) {
            QCOMPARE(pdf.lineOf(*found), line);
            QVERIFY(found->box.bottom() < date->box.top());
            // 29 mm is the middle of the 58 mm roll.
            QVERIFY2(nearMm(found->box.center().x(), 29, 0.6), qPrintable(line));
        }
    }
    // The address and the city wrap onto the lines under the name.
    QCOMPARE(pdf.text().contains(QStringLiteral("KERVAN MARKET Atatürk Cad. No: 5 Beşiktaş İstanbul İSTANBUL Tel:")),
             shopDetails);
    if (!shopDetails)
        QCOMPARE(pdf.words(1).first().text, QStringLiteral("25.12.2024"));

    // Line by line from the title down, each caption at the left margin and
    // its figure at the right one, nothing else on its line.
    const char* const lines[] = {
        // the cash book's totals
        "NAKİT= 75432,28", "KREDİ KARTI= 45678,90", "ÇARİ= 2345,60", "EVE GİDEN= 120,50", "İADE= - 99,95",
        "TAHSİLAT TOP= 2750,25", "ÖDEME TOP= 1500,00", "KAR= 18518,52", "TOPLAM= 123456,78",
        // the receipts
        "FİŞ SAYISI= 1234", "İLK FİŞ NO= 1", "SON FİŞ NO= 1240", "İPTAL FİŞ SAYISI= 6", "İPTAL TUTARI= 1234,50",
        // the VAT by rate
        "ORAN MATRAH KDV", "%1 12345,67 123,46", "%10 23456,78 2345,68", "%20 65432,10 13086,42",
        "TOPLAM 101234,55 15555,56",
        // the sales by means of payment
        "NAKİT SATIŞ= 75432,28", "KREDİ KARTI SATIŞ= 45678,90", "CARİ SATIŞ= 2345,60", "İADELER= - 99,95",
        "SATIŞ TOPLAMI= 123356,83"};
    const auto title = pdf.find(QStringLiteral("Z RAPORU"));
    QVERIFY(title);
    // The height that the next line must be below: first the title's bottom, then the top of each
    // line found. The order of the array is therefore the order on paper, and a new line belongs
    // at its printed place.
    double previous = title->box.bottom();
    for (const char* l : lines) {
        const QString line = QString::fromUtf8(l);
        const auto found = pdf.find(line);
        QVERIFY2(found, qPrintable(line + QStringLiteral(" in ") + pdf.text()));
        // find() would also accept a part of a line; comparing with the full line rules out
        // anything printed beside it.
        QCOMPARE(pdf.lineOf(*found), line);
        // A caption starts at 4 mm and its figure ends at 54, the 58 mm roll less 4 mm at each
        // side.
        QVERIFY2(nearMm(found->box.left(), 4, 0.3) && nearMm(found->box.right(), 54, 0.3), qPrintable(line));
        QVERIFY2(found->box.top() > previous, qPrintable(line));
        previous = found->box.top();
    }
    QVERIFY(pdf.find(QStringLiteral("KDV DÖKÜMÜ"))->box.top() < pdf.find(QStringLiteral("ORAN MATRAH KDV"))->box.top());
    // The cash book's lines stand 6.3 mm apart, the first 4.2 mm below the title.
    const auto cash = pdf.find(QStringLiteral("NAKİT= 75432,28"));
    const auto total = pdf.find(QStringLiteral("TOPLAM= 123456,78"));
    // Nine lines from the first to the total make eight steps, 8 × 6.3 = 50.4 mm; the tolerance
    // covers all the steps together.
    QVERIFY(nearMm(total->box.top() - cash->box.top(), 8 * 6.3, 0.8));
    const auto sign = pdf.find(QStringLiteral("-"));
    const auto returns = pdf.find(QStringLiteral("99,95"));
    QVERIFY(sign && returns && sign->box.right() < returns->box.left());
    // The signature last.
    const auto signature = pdf.find(QStringLiteral("İMZA"));
    const auto name = pdf.find(QStringLiteral("AD SOYAD"));
    QVERIFY(name && signature);
    // After the loop, previous holds the top of the last figure line, so both signature lines must
    // come below all the figures.
    QVERIFY(name->box.top() > previous && signature->box.top() > name->box.top());
}

void TestReports::collectionSlipPrintsBothAddresses()
{
    // A copy of the shop's customer in which just the address is replaced by a nearly full-length
    // one; the shared dataset stays as it was.
    QVariantHash customer = recordOf(*shop_->customers);
    const QString address = QStringLiteral("Yeşilbahçe Mah. Portakal Çiçeği Blv. 42/7"); // 41 of the column's 42
    customer[QStringLiteral("MUS_ADRES")] = address;
    const PdfText pdf = draw(collectionSlip(recordOf(*shop_->customerMovements), customer, shop_->shop));

    // Searched together with its caption, so the long address must stand whole on the caption's
    // own line. The two addresses differ, which tells the customer's block from the shop's.
    const auto customerAddress = pdf.find(QStringLiteral("Adres ") + address);
    QVERIFY2(customerAddress, qPrintable(pdf.text()));
    const auto shopAddress = pdf.find(QStringLiteral("Adres Atatürk Cad. No: 5 Beşiktaş İstanbul"));
    QVERIFY(shopAddress);
    // The customer's block, then the collector's.
    const auto payer = pdf.find(QStringLiteral("Tahsilat Yapılan Müşteri"));
    const auto collector = pdf.find(QStringLiteral("Firma Bilgileri Tahsilatı yapan"));
    QVERIFY(payer && collector);
    QVERIFY(payer->box.top() < customerAddress->box.top());
    QVERIFY(customerAddress->box.top() < collector->box.top());
    QVERIFY(collector->box.top() < shopAddress->box.top());
    QVERIFY(pdf.find(QStringLiteral("Nakit: 500,00 Kredi Kartı: 250,75")));
    QVERIFY(pdf.find(QStringLiteral("Mus No: 1042")));
}

void TestReports::cashStatementInTwoColumnsOnA5Landscape()
{
    const PdfText pdf = draw(cashStatement(recordOf(*shop_->kasa), shop_->shop));
    QCOMPARE(pdf.pageCount(), 1);
    QVERIFY(nearMm(pdf.pageSize(1).width(), 210, 0.2));
    QVERIFY(nearMm(pdf.pageSize(1).height(), 148, 0.2));

    // Entries with the same index in the two lists share a printed line. The returns have no minus
    // sign here, unlike on the Z report.
    const QStringList left{QStringLiteral("NAKİT= 75432,28"), QStringLiteral("ÇARİ= 2345,60"),
                           QStringLiteral("EVE GİDEN= 120,50")};
    const QStringList right{QStringLiteral("KREDİ KARTI= 45678,90"), QStringLiteral("İADE= 99,95"),
                            QStringLiteral("TOPLAM= 123456,78")};
    for (int row = 0; row < 3; ++row) {
        const auto l = pdf.find(left[row]);
        const auto r = pdf.find(right[row]);
        QVERIFY2(l && r, qPrintable(pdf.text()));
        QCOMPARE(l->line, r->line); // side by side
        // 105 mm is half of the 210 mm width: the left column has to end before it and the right
        // one to start after it.
        QVERIFY(l->box.right() < 105 && r->box.left() > 105);
        QCOMPARE(pdf.lineOf(*l), left[row] + u' ' + right[row]);
    }
    QVERIFY(pdf.find(QStringLiteral("KASAYA KOYULAN= 500,00 25.12.2024 Tarihindeki KASA dökümü")));
    QVERIFY(pdf.find(QStringLiteral("Tahsilat TOplamı 2750,25 Ödeme Toplamı 1500,00 Kasiyer AYŞE")));
    QVERIFY(pdf.find(QStringLiteral("Tarih : 25.12.2024 KASA DÖKÜMÜ basılma saati 18:30:45")));
    const auto shopName = pdf.find(QStringLiteral("KERVAN MARKET"));
    QVERIFY(shopName && nearMm(shopName->box.center().x(), 105, 0.5));
}

void TestReports::statementsPrintTheBalanceBold_data()
{
    QTest::addColumn<bool>("customer");
    QTest::newRow("customer") << true;
    QTest::newRow("supplier") << false;
}

void TestReports::statementsPrintTheBalanceBold()
{
    QFETCH(bool, customer);
    // The same amount paid and left: its two prints differ by their weight alone.
    testsupport::TempDatabase db;
    const QString table = customer ? QStringLiteral("CARIDETAY") : QStringLiteral("FCARIDETAY");
    insert(db.connection(), table,
           {{customer ? "CARIID" : "FCARIID", 1}, {"ADI", "Ekmek"}, {"GENELTOPLAM", 4848.48}, {"KALAN", 4848.48}});
    auto movements = opened(db.connection(), table);
    // The name is under a different key for each kind of owner. KALAN is given to both, but only
    // the supplier's heading is expected to show it.
    const QVariantHash owner{{customer ? QStringLiteral("MUS_ADI") : QStringLiteral("ADI"), QStringLiteral("KAYA")},
                             {QStringLiteral("KALAN"), 4848.48}};
    const Document d = customer ? customerStatement(*movements, owner) : supplierStatement(*movements, owner);
    const PdfText pdf = draw(d);
    const auto heading = pdf.find(customer ? QStringLiteral("KAYA Adlı MÜŞTERİNİN Çari Hesapı")
                                           : QStringLiteral("KAYA Adlı Firmanın Cari HESABI 4848,48 TL Dir"));
    QVERIFY2(heading, qPrintable(pdf.text()));
    const QList<PdfWord> amounts = pdf.findAll(QStringLiteral("4848,48"));
    QList<PdfWord> inRow;
    // The supplier's heading contains the amount too, so words on its line are left out. What
    // remains is the payment and the balance of the single row, two prints for either statement.
    for (const PdfWord& w : amounts)
        if (w.line != heading->line)
            inRow << w;
    QCOMPARE(inRow.size(), 2);
    // With the same digits in both, a width more than 5 % greater can only come from the heavier
    // type. The wider one is at index 1, and the check below places it at the right edge, 200 mm,
    // where the balance stands.
    const double ratio = mmWidth(inRow[1]) / mmWidth(inRow[0]); // Bakiye, then the payment at its left
    QVERIFY2(ratio > 1.05, qPrintable(QString::number(ratio)));
    QVERIFY(nearMm(inRow[1].box.right(), 200, 0.3));
}

void TestReports::dayByDayPrintoutHasItsElevenColumnsOnEveryPage()
{
    testsupport::TempDatabase db;
    db.connection().work([&] {
        // Each column gets a value of its own (1.0, 2.0, up to 9.5), so a printed number tells
        // which column it came from. Eighty days from 1 October run to 19 December and need a
        // second page.
        for (int i = 0; i < 80; ++i)
            insert(db.connection(), QStringLiteral("GUNGUNSATIS"),
                   {{"TARIH", QDateTime(QDate(2024, 10, 1).addDays(i), QTime(0, 0))}, {"TUTAR", 123456.78},
                    {"CARI", 1.0}, {"KREDIKARTI", 2.0}, {"NAKIT", 3.0}, {"EVEGIDEN", 4.0}, {"IADE", 5.0}, {"ODTOP", 6.0},
                    {"TAHTOP", 7.0}, {"GUNBASI", 8.0}, {"KAR", 9.5}});
    });
    // Ordered by date explicitly: the checks expect 1 October on page 1 and the 80th day on page
    // 2.
    auto days = opened(db.connection(), QStringLiteral("GUNGUNSATIS"),
                       QStringLiteral("select * from GUNGUNSATIS order by TARIH"));
    const PdfText pdf = draw(dayByDayPrintout(*days));
    QCOMPARE(pdf.pageCount(), 2);

    const QStringList titles{"TARİH", "TOPLAM", "ÇARİ", "KREDİ KARTI", "NAKİT", "EVE GİDEN",
                             "İADE", "ÖD TOP", "TAH TOP", "GÜN BAŞI", "KAR"};
    const QStringList values{"1.10.2024", "123456,78", "1,00", "2,00", "3,00", "4,00",
                             "5,00", "6,00", "7,00", "8,00", "9,50"};
    for (int page = 1; page <= 2; ++page) {
        QVERIFY(pdf.find(QStringLiteral("GÜN GÜN SATIŞ"), page));
        // All the titles joined must be found as one line, which fixes their order and keeps any
        // of them from wrapping.
        const auto header = pdf.find(titles.join(u' '), page);
        QVERIFY2(header, qPrintable(pdf.text(page)));
        QVERIFY(header->box.left() >= 10 - 0.2 && header->box.right() <= 200 + 0.2);
    }
    // Each value under its own title: nearer to it than to any other.
    const auto first = pdf.find(values.join(u' '), 1);
    QVERIFY2(first, qPrintable(pdf.text(1)));
    QList<double> middles;
    for (const QString& t : titles)
        middles << pdf.find(t, 1)->box.center().x();
    // The amounts are the same on every row, so whichever row find() returns, the value is in the
    // right column. Its middle is compared with the middles of all eleven titles, which allows for
    // values and titles being aligned differently.
    for (qsizetype c = 0; c < values.size(); ++c) {
        const double x = pdf.find(values[c], 1)->box.center().x();
        for (qsizetype other = 0; other < titles.size(); ++other)
            QVERIFY2(other == c || qAbs(x - middles[c]) < qAbs(x - middles[other]), qPrintable(titles[c]));
    }
    QVERIFY(pdf.find(QStringLiteral("19.12.2024"), 2)); // the 80th day
    // One print stamp in the whole document, and the next check finds it on page 2: it is printed
    // at the end and not on each page.
    QCOMPARE(pdf.findAll(QStringLiteral("Basılma Tarihi Saatı 25.12.2024 18:30:45")).size(), 1);
    QVERIFY(pdf.find(QStringLiteral("Basılma Tarihi Saatı"), 2));
}

// QTEST_MAIN and not the guiless variant, as drawing text into a PDF needs the fonts of a GUI
// application.
QTEST_MAIN(TestReports)
#include "tst_reports.moc"
