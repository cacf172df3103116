// ctest-label: gui
// The band-report renderer, drawn into PDFs and read back: the formats under
// the Turkish locale, bands flowing over pages with their headers and footers
// repeated, a form without rows, a band taller than a page, text cut to its
// box, and rules and frames where they belong.

#include "ui/screens/BandReport.h"
#include "core/Numbers.h"
#include "PdfText.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QSet>
#include <QtTest>

using namespace ui::report;
using testsupport::nearMm;
using testsupport::PdfText;

namespace {

// The card's printable area starts 1 mm from the left edge and 2 mm from the
// top, and is 96 mm high.
constexpr double kLeft = 1, kTop = 2;

QList<QVariantHash> namedRows(int n)
{
    QList<QVariantHash> rows;
    for (int i = 1; i <= n; ++i)
        rows << QVariantHash{{QStringLiteral("AD"), QStringLiteral("Satır%1").arg(i, 2, 10, QLatin1Char('0'))}};
    return rows;
}

// On the 58 x 100 card: 24 mm of headers on the first page (page header,
// title, column header), 16 mm on the others, the footer's 8 mm at the
// bottom; so six 10 mm rows fit on the first page and seven on each other.
Layout flowingLayout()
{
    return Layout{Page::card58x100(),
                  {
                      pageHeader(10, {text(QStringLiteral("BAŞLIK"), 0, 0), pageNumber(40, 0).to(56).right()}),
                      title(8, {text(QStringLiteral("İlk sayfa"), 0, 0)}),
                      columnHeader(6, {text(QStringLiteral("Sütun"), 0, 0)}),
                      detail(10, {field(QStringLiteral("AD"), 0, 0).to(40), rowCount(40, 0).to(56).right()}),
                      summary(20, {text(QStringLiteral("Son"), 0, 0),
                                   field(QStringLiteral("TOPLAM"), QStringLiteral("ADET"), 20, 0)}),
                      pageFooter(8, {text(QStringLiteral("Sayfa"), 0, 0), pageNumber(20, 0)}),
                  }};
}

// Rows that note which of them had a value read.
class WatchedRows : public RowSource {
public:
    explicit WatchedRows(int n) : rows_(rowsOf(namedRows(n))) {}
    int count() const override { return rows_->count(); }
    QVariant value(int row, const QString& column) const override
    {
        read.insert(row + 1);
        return rows_->value(row, column);
    }
    mutable QSet<int> read; // from 1
private:
    std::shared_ptr<const RowSource> rows_;
};

} // namespace

class TestBandReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void formats_data();
    void formats();
    void flowsOverPages_data();
    void flowsOverPages();
    void eachPageDrawsAlone_data() { flowsOverPages_data(); }
    void eachPageDrawsAlone();
    void formWithoutRows();
    void bandTallerThanAPage();
    void textKeepsToItsBox();
    void rulesAndFrames();

private:
    PdfText draw(const Layout& layout, const Data& data, QString* path = nullptr);

    testsupport::PdfScratch scratch_;
};

void TestBandReport::initTestCase()
{
    core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
}

PdfText TestBandReport::draw(const Layout& layout, const Data& data, QString* path)
{
    return scratch_.write([&](const QString& file) { return writePdf(layout, data, file); }, path);
}

void TestBandReport::formats_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<Format>("format");
    QTest::addColumn<bool>("orZero");
    QTest::addColumn<QString>("shown");

    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
    QTest::newRow("money") << QVariant(3.5) << Format::Money << false << "3,50";
    QTest::newRow("money, no grouping") << QVariant(1234567.5) << Format::Money << false << "1234567,50";
    QTest::newRow("money, half away from zero") << QVariant(0.875) << Format::Money << false << "0,88";
    QTest::newRow("money of a whole number") << QVariant::fromValue(qint64(12)) << Format::Money << false << "12,00";
    QTest::newRow("money from a scale's text") << QVariant(QStringLiteral("1.250")) << Format::Money << false << "1,25";
    QTest::newRow("null money") << QVariant() << Format::Money << false << "";
    QTest::newRow("null money or zero") << QVariant() << Format::Money << true << "0,00";
    QTest::newRow("general quarter") << QVariant(0.25) << Format::General << false << "0,25";
    QTest::newRow("general whole") << QVariant(2.0) << Format::General << false << "2";
    QTest::newRow("general half") << QVariant(1.5) << Format::General << false << "1,5";
    QTest::newRow("general, no grouping") << QVariant(12345.5) << Format::General << false << "12345,5";
    QTest::newRow("integer rounds") << QVariant(12.6) << Format::Integer << false << "13";
    QTest::newRow("integer") << QVariant::fromValue(qint64(1042)) << Format::Integer << false << "1042";
    QTest::newRow("null integer or zero") << QVariant() << Format::Integer << true << "0";
    QTest::newRow("text as stored") << QVariant(QStringLiteral(" AYŞE  ")) << Format::Text << false << " AYŞE  ";
    QTest::newRow("number as text") << QVariant(2.5) << Format::Text << false << "2,5";
    QTest::newRow("null text or zero stays empty") << QVariant() << Format::Text << true << "";
    QTest::newRow("date") << QVariant(when) << Format::Date << false << "5.03.2024";
    QTest::newRow("date and time") << QVariant(when) << Format::DateTime << false << "5.03.2024 14:07:09";
    QTest::newRow("time") << QVariant(when) << Format::Time << false << "14:07:09";
    QTest::newRow("a date's time") << QVariant(QDate(2024, 3, 5)) << Format::DateTime << false << "5.03.2024 00:00:00";
    QTest::newRow("null date") << QVariant() << Format::Date << false << "";
}

void TestBandReport::formats()
{
    QFETCH(QVariant, value);
    QFETCH(Format, format);
    QFETCH(bool, orZero);
    QFETCH(QString, shown);
    QCOMPARE(formatValue(value, format, orZero), shown);
}

void TestBandReport::flowsOverPages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("summaryPage");
    QTest::addColumn<double>("summaryTop"); // mm from the sheet's top

    QTest::newRow("no rows") << 0 << 1 << 1 << kTop + 24;
    QTest::newRow("room for the summary") << 4 << 1 << 1 << kTop + 64;
    QTest::newRow("summary on a page of its own") << 6 << 2 << 2 << kTop + 16;
    QTest::newRow("three pages of rows") << 20 << 4 << 4 << kTop + 16;
    QTest::newRow("summary after the last rows") << 15 << 3 << 3 << kTop + 36;
}

void TestBandReport::flowsOverPages()
{
    QFETCH(int, rows);
    QFETCH(int, pages);
    QFETCH(int, summaryPage);
    QFETCH(double, summaryTop);

    Data data;
    data.rows = rowsOf(namedRows(rows));
    data.records[QStringLiteral("TOPLAM")] = {{QStringLiteral("ADET"), rows}};
    const PdfText pdf = draw(flowingLayout(), data);
    QVERIFY2(pdf.ok(), qPrintable(pdf.error()));
    QCOMPARE(pdf.pageCount(), pages);

    const double footerTop = kTop + 88;
    for (int page = 1; page <= pages; ++page) {
        const auto header = pdf.find(QStringLiteral("BAŞLIK"), page);
        QVERIFY2(header && nearMm(header->box.top(), kTop), qPrintable(pdf.text(page)));
        const auto column = pdf.find(QStringLiteral("Sütun"), page);
        QVERIFY(column);
        QVERIFY(nearMm(column->box.top(), kTop + (page == 1 ? 18 : 10)));
        const auto footer = pdf.find(QStringLiteral("Sayfa %1").arg(page), page);
        QVERIFY2(footer && nearMm(footer->box.top(), footerTop), qPrintable(pdf.text(page)));
    }
    QCOMPARE(pdf.findAll(QStringLiteral("İlk sayfa")).size(), 1);
    QCOMPARE(pdf.find(QStringLiteral("İlk sayfa"))->page, 1);

    // Every row once, in order, above the footer, its running count beside it.
    int page = 1, onPage = 0;
    for (int i = 1; i <= rows; ++i) {
        if (onPage == (page == 1 ? 6 : 7)) {
            ++page;
            onPage = 0;
        }
        const QString name = QStringLiteral("Satır%1").arg(i, 2, 10, QLatin1Char('0'));
        const QList<testsupport::PdfWord> found = pdf.findAll(name);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().page, page);
        const double top = kTop + (page == 1 ? 24 : 16) + 10 * onPage;
        QVERIFY2(nearMm(found.first().box.top(), top), qPrintable(name));
        QVERIFY(found.first().box.bottom() < footerTop);
        bool beside = false;
        for (const auto& w : pdf.findAll(QString::number(i), page))
            beside = beside || (nearMm(w.box.top(), top) && nearMm(w.box.right(), kLeft + 56));
        QVERIFY2(beside, qPrintable(name));
        ++onPage;
    }

    const QList<testsupport::PdfWord> summaries = pdf.findAll(QStringLiteral("Son %1").arg(rows));
    QCOMPARE(summaries.size(), 1);
    QCOMPARE(summaries.first().page, summaryPage);
    QVERIFY(nearMm(summaries.first().box.top(), summaryTop));
}

// A page drawn alone (the preview's way) is that page of the whole document,
// read only its own rows' values; the count lays the pages out reading none.
void TestBandReport::eachPageDrawsAlone()
{
    QFETCH(int, rows);
    QFETCH(int, pages);

    auto watched = std::make_shared<WatchedRows>(rows);
    Data data;
    data.rows = watched;
    data.records[QStringLiteral("TOPLAM")] = {{QStringLiteral("ADET"), rows}};
    data.printed = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    QCOMPARE(pageCount(flowingLayout(), data), pages);
    QVERIFY(watched->read.isEmpty());

    const PdfText whole = draw(flowingLayout(), data);
    QCOMPARE(whole.pageCount(), pages);
    for (int page = 1; page <= pages; ++page) {
        watched->read.clear();
        const PdfText alone = scratch_.write([&](const QString& file) {
            QPdfWriter writer(file);
            return renderPage(flowingLayout(), data, page, writer);
        });
        QVERIFY2(alone.ok(), qPrintable(alone.error()));
        QCOMPARE(alone.pageCount(), 1);
        QCOMPARE(alone.text(1), whole.text(page));
        // Six rows on the first page, seven on each other.
        QSet<int> own;
        for (int i = page == 1 ? 1 : 7 + 7 * (page - 2); i <= std::min(rows, page == 1 ? 6 : 6 + 7 * (page - 1)); ++i)
            own.insert(i);
        QCOMPARE(watched->read, own);
    }
    QBuffer nowhere;
    nowhere.open(QIODevice::WriteOnly);
    QPdfWriter past(&nowhere);
    QVERIFY(!renderPage(flowingLayout(), data, pages + 1, past));
    QVERIFY(!renderPage(flowingLayout(), data, 0, past));
}

void TestBandReport::formWithoutRows()
{
    const Layout form{Page::card58x100(),
                      {detail(10, {text(QStringLiteral("Form"), 0, 0),
                                   field(QStringLiteral("KAYIT"), QStringLiteral("AD"), 20, 0)}),
                       summary(10, {text(QStringLiteral("Bitti"), 0, 0)})}};
    Data data;
    data.records[QStringLiteral("KAYIT")] = {{QStringLiteral("AD"), QStringLiteral("Güler")}};
    const PdfText once = draw(form, data);
    QCOMPARE(once.findAll(QStringLiteral("Form Güler")).size(), 1);
    QCOMPARE(once.findAll(QStringLiteral("Bitti")).size(), 1);

    // A source without rows is a list with nothing in it: no detail at all.
    data.rows = rowsOf(QList<QVariantHash>());
    const PdfText none = draw(form, data);
    QCOMPARE(none.pageCount(), 1);
    QVERIFY(!none.find(QStringLiteral("Form")));
    const auto end = none.find(QStringLiteral("Bitti"));
    QVERIFY(end && nearMm(end->box.top(), kTop));
}

void TestBandReport::bandTallerThanAPage()
{
    // Each row begins a page of its own and is printed there, cut at the
    // sheet's edge; the run ends.
    const Layout tall{Page::card58x100(),
                      {pageHeader(5, {text(QStringLiteral("Üst"), 0, 0)}),
                       detail(120, {field(QStringLiteral("AD"), 0, 0)})}};
    Data data;
    data.rows = rowsOf(namedRows(3));
    const PdfText pdf = draw(tall, data);
    QCOMPARE(pdf.pageCount(), 3);
    for (int page = 1; page <= 3; ++page) {
        const auto row = pdf.find(QStringLiteral("Satır%1").arg(page, 2, 10, QLatin1Char('0')), page);
        QVERIFY2(row && nearMm(row->box.top(), kTop + 5), qPrintable(pdf.text(page)));
    }
}

void TestBandReport::textKeepsToItsBox()
{
    const QString counting = QStringLiteral("BİR İKİ ÜÇ DÖRT BEŞ ALTI YEDİ SEKİZ DOKUZ ON");
    const Layout boxes{Page::card58x100(),
                       {detail(60, {
                                       text(counting, 0, 0).to(20),
                                       text(counting, 0, 10).to(20).height(7),
                                       text(QStringLiteral("ÇOKUZUNBİRKELİMEDİR"), 30, 0).to(40),
                                       text(QStringLiteral("SAĞ"), 10, 30).to(50).right(),
                                       text(QStringLiteral("ORTA"), 10, 40).to(50).centre(),
                                       text(QStringLiteral("SOL"), 10, 50).to(50),
                                   })}};
    const PdfText pdf = draw(boxes, Data());
    QVERIFY2(pdf.ok(), qPrintable(pdf.error()));

    // One line for a box without a height, two for a box that holds two: the
    // words shown begin the text, stay inside the box, and the rest is gone.
    const QStringList words = counting.split(QLatin1Char(' '));
    auto linesIn = [&](double top, double bottom) {
        QMap<int, QStringList> lines; // by their top, in 0.1 mm
        for (const auto& w : pdf.words(1))
            if (w.box.top() >= kTop + top - 0.3 && w.box.top() < kTop + bottom && w.box.left() < kLeft + 25) {
                lines[qRound(w.box.top() * 10)] << w.text;
                if (w.box.right() > kLeft + 20 + 0.2)
                    lines[-1] << w.text; // outside the box
            }
        return lines;
    };
    const QMap<int, QStringList> one = linesIn(0, 9);
    QCOMPARE(one.size(), 1);
    const QStringList first = one.first();
    QVERIFY(!first.isEmpty() && first.size() < words.size());
    QCOMPARE(first, words.mid(0, first.size()));

    const QMap<int, QStringList> two = linesIn(10, 25);
    QCOMPARE(two.size(), 2);
    const QStringList both = two.first() + two.last();
    QVERIFY(both.size() < words.size());
    QCOMPARE(both, words.mid(0, both.size()));
    QCOMPARE(two.first(), first);

    // A word wider than its box is broken inside the box.
    bool broken = false;
    for (const auto& w : pdf.words(1))
        if (nearMm(w.box.left(), kLeft + 30) && nearMm(w.box.top(), kTop)) {
            broken = QStringLiteral("ÇOKUZUNBİRKELİMEDİR").startsWith(w.text) && w.text.size() < 19
                     && w.box.right() <= kLeft + 40 + 0.2;
        }
    QVERIFY(broken);

    const auto right = pdf.find(QStringLiteral("SAĞ"));
    QVERIFY(right && nearMm(right->box.right(), kLeft + 50, 0.3));
    const auto centre = pdf.find(QStringLiteral("ORTA"));
    QVERIFY(centre && nearMm(centre->box.center().x(), kLeft + 30, 0.3));
    const auto left = pdf.find(QStringLiteral("SOL"));
    QVERIFY(left && nearMm(left->box.left(), kLeft + 10, 0.3));
}

void TestBandReport::rulesAndFrames()
{
    // A framed title of 20 mm, then a 10 mm detail with a rule of 4 dots
    // below; lines are 1/96 inch a dot.
    const Layout lines{Page::card58x100(),
                       {title(20, {}).frame(2), detail(10, {}).ruleBelow(4), summary(5, {}).ruleAbove(1)}};
    QString path;
    draw(lines, Data(), &path);
    const QImage page = PdfText::pageImage(path, 1);
    QVERIFY(!page.isNull());
    const double dot = 25.4 / 96;

    // Down the middle: the frame's top and bottom edges inside the title, the
    // rule at the detail's bottom (which is the summary's top, where its own
    // thinner rule lies inside it).
    const QList<testsupport::DarkSpan> middle = PdfText::darkSpansDown(page, 29);
    QCOMPARE(middle.size(), 3);
    QVERIFY(nearMm(middle[0].from, kTop, 0.15));
    QVERIFY(nearMm(middle[0].length(), 2 * dot, 0.15));
    QVERIFY(nearMm(middle[1].to, kTop + 20, 0.15));
    QVERIFY(nearMm(middle[2].middle(), kTop + 30, 0.15));
    QVERIFY(nearMm(middle[2].length(), 4 * dot, 0.15));

    // The frame's sides at the margins, from the title's top to its bottom.
    for (const double x : {kLeft + 0.1, kLeft + 56 - 0.1}) {
        const QList<testsupport::DarkSpan> side = PdfText::darkSpansDown(page, x);
        QVERIFY(!side.isEmpty());
        QVERIFY(nearMm(side[0].from, kTop, 0.15));
        QVERIFY(nearMm(side[0].to, kTop + 20, 0.15));
    }
}

QTEST_MAIN(TestBandReport)
#include "tst_bandreport.moc"
