// ctest-label: db
// The Z report of a day end, made from a day at the sales desk and read back
// from its PDF: the receipts (the first and the last number, the cancelled
// one), the sales at 1 %, 10 % and 20 % with a return and a customer's return
// taken off and what was no sale left out (own use, a stock entry, goods
// coming in), the sales by cash, card (a mixed collection split into its
// parts) and account beside their total, which is the VAT table's; then a
// second day end shows only its own day, old sold lines without a rate
// taking their product's; and the first day end of a database that kept no
// day-end marks yet, which takes the day since the last day summary.

#include "Shop.h"
#include "books/Receipts.h"
#include "books/SoldLines.h"
#include "cash/CashBookDesk.h"
#include "cash/screens/CashBookWindow.h"
#include "PdfText.h"

using namespace shop;
using testsupport::PdfText;

namespace {

struct Printouts : cash::CashBookPrintouts {
    QList<cash::DayReport> days;
    void zReport(const cash::DayReport& d) override { days << d; }
    void statement(const cash::CashBookDesk&) override {}
    void detail(const cash::CashBookDesk&) override {}
};

// The shop of the sales desk tests with its products at 1 %, 10 % and 20 %
// and a customer; the day ends at the cash book as the main menu's window does.
struct Day : Shop {
    Day()
    {
        conn().work([&] {
            fb::exec(conn(), QStringLiteral("update STOK set KDV = 1 where STOK_BARKOD = :b"), {{QStringLiteral("b"), kSoda}});
            fb::exec(conn(), QStringLiteral("update STOK set KDV = 10 where STOK_BARKOD = :b"), {{QStringLiteral("b"), kBread}});
            fb::exec(conn(), QStringLiteral("update STOK set KDV = 20 where STOK_BARKOD = :b"), {{QStringLiteral("b"), kMilk}});
            fb::exec(conn(), QStringLiteral("insert into CARILER (MUSNO, MUS_ADI, TUTAR, KALAN, BAKIYE) "
                                            "values (1, 'AHMET YILMAZ', 0, 0, 0)"));
            fb::exec(conn(), QStringLiteral("insert into TBL_TABLO1 (KODU, ADI, VDAIRE, VNUMARA) "
                                            "values (1, 'GÜNEŞ MARKET', 'KONAK', '4830215966')"));
        });
        book = std::make_unique<cash::CashBookDesk>(conn(), cashier(), prompter);
        book->setPrintouts(&printouts);
        QObject::connect(book.get(), &cash::CashBookDesk::dayEnded, [this] { desk->engine().restartNumbering(); });
    }

    void pieces(const QString& barcode, int n)
    {
        desk->engine().quantityKey(n);
        scan(barcode);
    }
    void key(int n)
    {
        prompter.answerQuestion(true); // "Yeni Fis Acılacak, Eminmisiniz" (F8 asks nothing)
        desk->functionKey(n);
    }
    void closeAs(checkout::ClosingKind kind)
    {
        checkout::ClosingRequest r;
        r.kind = kind;
        r.account = 1;
        QVERIFY(desk->closing().close(r));
    }
    // "&Gun Sonu Yap", confirmed, the Z report asked for, no opening cash.
    cash::DayReport dayEnd()
    {
        prompter.answerQuestion(true);
        prompter.answerQuestion(true);
        prompter.answerInput(QString());
        const int before = int(printouts.days.size());
        [&] { QVERIFY(book->dayEnd()); }();
        return printouts.days.size() > before ? printouts.days.last() : cash::DayReport{};
    }
    PdfText zReport(const cash::DayReport& day)
    {
        return scratch.write([&](const QString& path) {
            return cash::reports::writePdf(cash::CashBookWindow::zReportDocument(day), path);
        });
    }

    Printouts printouts;
    std::unique_ptr<cash::CashBookDesk> book;
    testsupport::PdfScratch scratch;
};

// The report's line that begins with the caption, read whole.
QString lineOf(const PdfText& pdf, const QString& caption)
{
    const auto found = pdf.find(caption);
    return found ? pdf.lineOf(*found) : QStringLiteral("(no %1 in: %2)").arg(caption, pdf.text());
}

// The rates the VAT table lists, in its order.
QStringList rates(const PdfText& pdf)
{
    QStringList out;
    for (const testsupport::PdfWord& w : pdf.words())
        if (w.text.startsWith(u'%'))
            out << w.text;
    return out;
}

} // namespace

class TestZReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { testsupport::prepareEmbeddedEngine(); }
    void twoDays();
    void firstDayEndWithoutMarks_data();
    void firstDayEndWithoutMarks();
};

void TestZReport::twoDays()
{
    Day d;
    // 41: cash, 2 breads (10,00 at 10 %) and 4 sodas (10,00 at 1 %).
    d.pieces(kBread, 2);
    d.pieces(kSoda, 4);
    d.desk->functionKey(8);
    // 42: card, a milk (10,00 at 20 %).
    d.scan(kMilk);
    d.key(7);
    // 43: mixed, 6 breads (30,00 at 10 %): 10,00 cash, the offered rest by card.
    d.pieces(kBread, 6);
    d.prompter.answerQuestion(true);
    d.prompter.answerInput(QStringLiteral("10"));
    d.desk->functionKey(11);
    // 44: on account, 2 milks (20,00 at 20 %).
    d.pieces(kMilk, 2);
    d.closeAs(checkout::ClosingKind::SaleOnAccount);
    // 45: a bread brought back (5,00 at 10 %), paid out of the till.
    d.scan(kBread);
    d.key(4);
    // 46: cancelled, a soda.
    d.scan(kSoda);
    d.prompter.answerQuestion(true);
    d.type(QStringLiteral("Y"));
    // 47: own use, eggs; 48: a stock entry of sodas in mode "giris": no sales.
    d.scan(kEggs);
    d.key(5);
    d.desk->setMode(QStringLiteral("giris"));
    d.pieces(kSoda, 10);
    d.key(9);
    d.desk->setMode(QStringLiteral("satis"));
    // 49: a customer brings a milk back to the account (10,00 at 20 %).
    d.scan(kMilk);
    d.closeAs(checkout::ClosingKind::CustomerReturn);
    QCOMPARE(d.count(QStringLiteral("GECICI")), qint64(0));

    const cash::DayReport first = d.dayEnd();
    const PdfText pdf = d.zReport(first);
    QVERIFY2(pdf.ok(), qPrintable(pdf.error()));
    QCOMPARE(pdf.pageCount(), 1);
    QCOMPARE(lineOf(pdf, QStringLiteral("GÜNEŞ MARKET")), QStringLiteral("GÜNEŞ MARKET"));
    QCOMPARE(lineOf(pdf, QStringLiteral("KONAK V.D.")), QStringLiteral("KONAK V.D. 4830215966"));
    const struct {
        const char* caption;
        const char* line;
    } day1[] = {
        // the cash book's totals, as the day end took them
        {"NAKİT=", "NAKİT= 25,00"}, // 20 + 10 − 5
        {"KREDİ KARTI=", "KREDİ KARTI= 30,00"},
        {"ÇARİ=", "ÇARİ= 20,00"},
        {"EVE GİDEN=", "EVE GİDEN= 3,00"},
        {"İADE=", "İADE= - 5,00"},
        // the receipts: 41 to 49, 46 cancelled
        {"FİŞ SAYISI=", "FİŞ SAYISI= 8"},
        {"İLK FİŞ NO=", "İLK FİŞ NO= 41"},
        {"SON FİŞ NO=", "SON FİŞ NO= 49"},
        {"İPTAL FİŞ SAYISI=", "İPTAL FİŞ SAYISI= 1"},
        {"İPTAL TUTARI=", "İPTAL TUTARI= 2,50"},
        // the VAT inside each line, the returns taken off
        {"%1", "%1 9,90 0,10"},      // 10,00
        {"%10", "%10 31,81 3,19"},   // 9,09 + 27,27 − 4,55 and 0,91 + 2,73 − 0,45
        {"%20", "%20 16,67 3,33"},   // 8,33 + 16,67 − 8,33 and 1,67 + 3,33 − 1,67
        {"TOPLAM", "TOPLAM 58,38 6,62"},
        // the means of payment beside their total, the VAT table's 65,00
        {"NAKİT SATIŞ=", "NAKİT SATIŞ= 30,00"},
        {"KREDİ KARTI SATIŞ=", "KREDİ KARTI SATIŞ= 30,00"},
        {"CARİ SATIŞ=", "CARİ SATIŞ= 20,00"},
        {"İADELER=", "İADELER= - 15,00"},
        {"SATIŞ TOPLAMI=", "SATIŞ TOPLAMI= 65,00"},
    };
    for (const auto& l : day1)
        QCOMPARE(lineOf(pdf, QString::fromUtf8(l.caption)), QString::fromUtf8(l.line));
    QCOMPARE(rates(pdf), (QStringList{"%1", "%10", "%20"})); // not the eggs' 8 %, nothing at 0 %

    // The second day: numbering from 1, a milk for cash, and sold lines
    // written before the rate was kept: a bread's (the product's 10 %), one
    // whose barcode no product has (its VAT is 20 % of its net), and goods
    // that came in, which are no sale.
    d.scan(kMilk);
    d.desk->functionKey(8);
    const QDateTime now = core::Clock::now();
    d.conn().work([&] {
        books::SoldLines journal(d.conn());
        auto old = [&](const QString& barcode, double amount, double vat, double net, const QString& direction) {
            books::SoldLine l;
            l.date = now;
            l.barcode = barcode;
            l.name = QStringLiteral("ESKİ");
            l.amount = amount;
            l.vat = vat;
            l.net = net;
            l.direction = direction;
            journal.append(l);
        };
        old(kBread, 11, 1.1, 9.9, QStringLiteral("cikis")); // VAT once taken off the amount: 1,00 inside
        old(QStringLiteral("ESKI-1"), 12, 2, 10, QStringLiteral("cikis"));
        old(kMilk, 100, 20, 80, QStringLiteral("giris"));
    });
    const cash::DayReport second = d.dayEnd();
    const PdfText next = d.zReport(second);
    const struct {
        const char* caption;
        const char* line;
    } day2[] = {
        {"NAKİT=", "NAKİT= 10,00"},
        {"FİŞ SAYISI=", "FİŞ SAYISI= 1"},
        {"İLK FİŞ NO=", "İLK FİŞ NO= 1"},
        {"SON FİŞ NO=", "SON FİŞ NO= 1"},
        {"İPTAL FİŞ SAYISI=", "İPTAL FİŞ SAYISI= 0"},
        {"İPTAL TUTARI=", "İPTAL TUTARI= 0,00"},
        {"%10", "%10 10,00 1,00"},
        {"%20", "%20 18,33 3,67"}, // the milk's 8,33 and 1,67, the old line's 10,00 and 2,00
        {"TOPLAM", "TOPLAM 28,33 4,67"},
        {"NAKİT SATIŞ=", "NAKİT SATIŞ= 10,00"},
        {"KREDİ KARTI SATIŞ=", "KREDİ KARTI SATIŞ= 0,00"},
        {"İADELER=", "İADELER= - 0,00"},
        {"SATIŞ TOPLAMI=", "SATIŞ TOPLAMI= 10,00"},
    };
    for (const auto& l : day2)
        QCOMPARE(lineOf(next, QString::fromUtf8(l.caption)), QString::fromUtf8(l.line));
    QCOMPARE(rates(next), (QStringList{"%10", "%20"}));
    QCOMPARE(d.count(QStringLiteral("GUNSONU")), qint64(2));
}

void TestZReport::firstDayEndWithoutMarks_data()
{
    QTest::addColumn<bool>("summaryYesterday");
    QTest::addColumn<int>("receipts");
    QTest::addColumn<double>("sales");
    QTest::newRow("the day since yesterday's summary") << true << 1 << 20.0;
    QTest::newRow("no summary: every row") << false << 2 << 30.0;
}

// A database of an earlier version: yesterday's receipt and line (and its day
// summary, where the day end was done) and today's, written as the sales
// screen writes them, no day-end mark.
void TestZReport::firstDayEndWithoutMarks()
{
    QFETCH(bool, summaryYesterday);
    QFETCH(int, receipts);
    QFETCH(double, sales);
    Day d;
    const QDate today = core::Clock::today();
    d.conn().work([&] {
        auto day = [&](const QDate& date, qint64 number, double amount) {
            books::Receipts(d.conn()).append({number, date, amount, QStringLiteral("Perakende Müşteri"),
                                              QStringLiteral("Pesin"), 0.0, kCashier});
            books::SoldLine l;
            l.date = date.startOfDay();
            l.receipt = number;
            l.barcode = kBread;
            l.name = QStringLiteral("EKMEK");
            l.amount = amount;
            l.direction = QStringLiteral("cikis");
            books::SoldLines(d.conn()).append(l);
        };
        day(today.addDays(-1), 7, 10);
        day(today, 1, 20);
        if (summaryYesterday)
            fb::exec(d.conn(), QStringLiteral("insert into GUNGUNSATIS (TARIH, TUTAR) values (:t, 10)"),
                     {{QStringLiteral("t"), today.addDays(-1).startOfDay()}});
    });
    const cash::DayReport r = d.dayEnd();
    QCOMPARE(r.receipts, receipts);
    QCOMPARE(r.sales(), sales);
    QCOMPARE(r.vat.size(), 1);
    QCOMPARE(r.vat[0].rate, 10.0);
    QVERIFY(core::Numbers::sameMoney(r.vat[0].net + r.vat[0].vat, sales));
    // The next day end begins at this one's mark.
    const cash::DayReport next = d.dayEnd();
    QCOMPARE(next.receipts, 0);
    QVERIFY(next.vat.isEmpty());
}

QTEST_MAIN(TestZReport)
#include "tst_zreport.moc"
