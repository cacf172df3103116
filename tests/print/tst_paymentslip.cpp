// ctest-label: gui
// The supplier payment slip on A4, written as a PDF and read back: its four
// blocks where they belong, a payment in cash only with 0,00 for the other
// means, texts as written (Turkish letters, doubled blanks), the rules under
// the first three blocks, and the preview window with its one page.

#include "print/screens/PaymentSlip.h"
#include "core/Clock.h"
#include "core/Numbers.h"
#include "PdfText.h"
#include "ui/screens/PagePreview.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QtTest>

using testsupport::nearMm;
using testsupport::PdfText;

namespace {

// The printable area's corner on the sheet; the blocks' tops within it.
constexpr double kLeft = 10, kTop = 5;
// Worked out these are 10.6, 41.0 and 79.1 mm below the printable area's top. Each sum builds on
// the one before, so moving one block moves those below it. rulesUnderTheBlocks() also expects a
// rule at each of these heights.
constexpr double kPayer = 10.6, kPayment = kPayer + 30.4, kPayee = kPayment + 38.1;

// Day and month have one digit, so the expected "5.03.2024" pins that the day is shown without a
// leading zero and the month with one.
const QDateTime kPrinted(QDate(2024, 3, 5), QTime(14, 7, 9));

QVariantHash shop()
{
    return {{QStringLiteral("ADI"), QStringLiteral("GÜNEŞ MARKET")},
            {QStringLiteral("TEL1"), QStringLiteral("0312 555 11 22")},
            {QStringLiteral("TELCEP"), QStringLiteral("0532 111 22 33")},
            {QStringLiteral("ADRES"), QStringLiteral("Atatürk Cad. No: 5 Çankaya")}};
}

// Paid in cash only: the other means null or missing, as a FCARIDETAY row has them.
QVariantHash cashOnly()
{
    // The five amounts shown come out as 150,00 for cash and total, and 0,00 for cheque, bill and
    // card.
    return {{QStringLiteral("TUTAR"), 150.0},
            {QStringLiteral("MULTINET"), QVariant()},
            {QStringLiteral("SODEX"), QVariant()},
            {QStringLiteral("GENELTOPLAM"), 150.0}};
}

QVariantHash supplier()
{
    return {{QStringLiteral("FIRMAID"), QVariant::fromValue(qint64(17))},
            {QStringLiteral("ADI"), QStringLiteral("ÖZ GIDA LTD")},
            {QStringLiteral("TEL1"), QStringLiteral("0312 444 33 22")},
            {QStringLiteral("YETKILICEP"), QStringLiteral("0533 999 88 77")},
            {QStringLiteral("ADRES1"), QStringLiteral("Sanayi Sitesi İğdır")}};
}

} // namespace

class TestPaymentSlip : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void blocksAtTheirPlaces_data();
    void blocksAtTheirPlaces();
    void textsAsWritten();
    void rulesUnderTheBlocks();
    void preview();

private:
    // Writes the slip anew on each call and returns its parsed text; a test that also needs the
    // file itself passes path to learn where it was written.
    PdfText slip(QString* path = nullptr);

    // Outlives the single slip() call, as rulesUnderTheBlocks() opens the file by its path after
    // slip() has returned.
    testsupport::PdfScratch scratch_;
};

void TestPaymentSlip::initTestCase()
{
    // Qt Test runs this before the other tests. The expected amounts have a decimal comma, so they
    // must not depend on the locale of the machine.
    core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
}

PdfText TestPaymentSlip::slip(QString* path)
{
    return scratch_.write(
        [](const QString& file) { return printing::writePaymentSlipPdf(file, shop(), cashOnly(), supplier(), kPrinted); },
        path);
}

// Qt Test runs blocksAtTheirPlaces() once for each row added here, so one misplaced text fails
// under its own name and the others are still measured.
void TestPaymentSlip::blocksAtTheirPlaces_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<int>("nth");      // in reading order: lines from the top, each from the left
    QTest::addColumn<bool>("centred"); // on the page, else x is its left
    QTest::addColumn<double>("x");     // mm from the printable area's left
    QTest::addColumn<double>("top");   // mm from the printable area's top

    // Rows made here are measured at their left edge; the title is the one centred row and is
    // therefore added by hand.
    auto row = [](const char* name, const QString& phrase, double x, double top, int nth = 0) {
        QTest::newRow(name) << phrase << nth << false << x << top;
    };
    // The middle of a width of 195 mm is 97.5 from the printable area's left, thus 107.5 on the
    // sheet and not the paper's own middle of 105. The phrase has one blank although the window
    // title checked in preview() has two.
    QTest::newRow("title") << QStringLiteral("Ödeme Fişi") << 0 << true << 195 / 2.0 << 2.8;
    row("date shown", QStringLiteral("5.03.2024"), 4.2, 4.1);
    row("time shown", QStringLiteral("14:07:09"), 40.2, 4.1);

    row("payer heading", QStringLiteral("Firma bilgileri ödemeyi yapan"), 69.8, kPayer + 1.1);
    row("shop", QStringLiteral("GÜNEŞ MARKET"), 6.3, kPayer + 6.4);
    row("phone caption", QStringLiteral("Telefon="), 4.2, kPayer + 17.0);
    row("phone", QStringLiteral("0312 555 11 22"), 19.1, kPayer + 17.0);
    row("mobile caption", QStringLiteral("Cep Tel="), 129.1, kPayer + 17.0);
    row("mobile", QStringLiteral("0532 111 22 33"), 143.9, kPayer + 17.0);
    row("address caption", QStringLiteral("ADRES="), 4.2, kPayer + 22.3);
    row("address", QStringLiteral("Atatürk Cad. No: 5 Çankaya"), 19.1, kPayer + 22.3);

    row("payment heading", QStringLiteral("Ödeme Bilgileri"), 67.7, kPayment + 1.1);
    row("cash caption", QStringLiteral("nakit"), 19.1, kPayment + 8.5);
    row("cash", QStringLiteral("150,00"), 31.8, kPayment + 8.5);
    row("cheque caption", QStringLiteral("cek"), 72.0, kPayment + 8.5);
    row("cheque", QStringLiteral("0,00"), 86.8, kPayment + 8.5);
    row("bill caption", QStringLiteral("Senet"), 124.9, kPayment + 8.5);
    // The cheque's 0,00 stands further left on the same line and is number 0, so the bill's is 1
    // and the card's, a line lower, is 2. The 0,00 inside 150,00 doesn't count, as
    // textsAsWritten() finds just three.
    row("bill", QStringLiteral("0,00"), 139.7, kPayment + 8.5, 1);
    row("card caption", QStringLiteral("Kredi Kartı"), 12.7, kPayment + 15.9);
    row("card", QStringLiteral("0,00"), 31.8, kPayment + 15.9, 2);
    row("total caption", QStringLiteral("Toplam"), 67.7, kPayment + 15.9);
    row("total", QStringLiteral("150,00"), 86.8, kPayment + 15.9, 1);
    row("payment date caption", QStringLiteral("Ödeme Tarihi"), 10.6, kPayment + 23.3);
    // Number 0 is the date in the slip's top line, so this one is 1; the payment time below
    // follows the same rule.
    row("payment date", QStringLiteral("5.03.2024"), 33.9, kPayment + 23.3, 1);
    row("payment time caption", QStringLiteral("Saat"), 72.0, kPayment + 23.3);
    row("payment time", QStringLiteral("14:07:09"), 86.8, kPayment + 23.3, 1);
    row("paid", QStringLiteral("Yukarıda belirtilen tutarda asagıdaki firmaya ödemeyapılmıştır"), 10.6,
        kPayment + 30.7);

    row("payee heading", QStringLiteral("Ödeme yapılan Firmanın Bilgileri"), 67.7, kPayee + 1.1);
    row("supplier number caption", QStringLiteral("Firma No="), 141.8, kPayee + 1.1);
    row("supplier number", QStringLiteral("17"), 158.8, kPayee + 1.1);
    row("supplier caption", QStringLiteral("Firmanın adı="), 8.5, kPayee + 8.5);
    row("supplier", QStringLiteral("ÖZ GIDA LTD"), 27.5, kPayee + 8.5);
    row("contact caption", QStringLiteral("yetkili Cep Tel="), 69.8, kPayee + 15.9);
    row("contact", QStringLiteral("0533 999 88 77"), 93.1, kPayee + 15.9);
    row("stamp", QStringLiteral("Kaşe"), 167.2, kPayee + 15.9);
    row("supplier phone caption", QStringLiteral("Firma Tel="), 10.6, kPayee + 23.3);
    row("supplier phone", QStringLiteral("0312 444 33 22"), 27.5, kPayee + 23.3);
    row("supplier address caption", QStringLiteral("Adres="), 14.8, kPayee + 30.7);
    row("supplier address", QStringLiteral("Sanayi Sitesi İğdır"), 27.5, kPayee + 30.7);
}

void TestPaymentSlip::blocksAtTheirPlaces()
{
    QFETCH(QString, phrase);
    QFETCH(int, nth);
    QFETCH(bool, centred);
    QFETCH(double, x);
    QFETCH(double, top);

    const PdfText pdf = slip();
    QVERIFY2(pdf.ok(), qPrintable(pdf.error()));
    QCOMPARE(pdf.pageCount(), 1);
    // Half a millimetre of play leaves room for a page size rounded to whole PDF points, one point
    // being about 0.35 mm.
    QVERIFY(nearMm(pdf.pageSize(1).width(), 210, 0.5) && nearMm(pdf.pageSize(1).height(), 297, 0.5));
    const auto found = pdf.find(phrase, 1, nth);
    QVERIFY2(found, qPrintable(pdf.text()));
    // The title is compared by its centre, so its expected place doesn't depend on how wide the
    // font makes it.
    const double at = centred ? found->box.center().x() : found->box.left();
    // The message takes the margin off again, so its numbers compare directly with those in the
    // data rows.
    QVERIFY2(nearMm(at, kLeft + x), qPrintable(QStringLiteral("%1 mm, not %2").arg(at - kLeft).arg(x)));
    QVERIFY2(nearMm(found->box.top(), kTop + top),
             qPrintable(QStringLiteral("top %1 mm, not %2").arg(found->box.top() - kTop).arg(top)));
}

void TestPaymentSlip::textsAsWritten()
{
    const PdfText pdf = slip();
    // Exactly the five amounts: nothing else is shown for the means not used.
    QCOMPARE(pdf.findAll(QStringLiteral("0,00")).size(), 3);
    QCOMPARE(pdf.findAll(QStringLiteral("150,00")).size(), 2);

    // "Ödeme  Bilgileri" keeps its two blanks: its gap is twice that of "Ödeme Tarihi".
    auto gap = [&](const QString& phrase) {
        // Gives the blank space in mm between the phrase's first word and the next one, or -1 if
        // the phrase or a second word is not there.
        const auto run = pdf.find(phrase);
        if (!run)
            return -1.0;
        QList<testsupport::PdfWord> line;
        // Words left of the phrase are dropped, so line[0] is its first word. What follows the
        // phrase on the line, such as the date after "Ödeme Tarihi", is collected too but not
        // used.
        for (const auto& w : pdf.words(1))
            if (w.line == run->line && w.box.left() >= run->box.left())
                line << w;
        return line.size() < 2 ? -1.0 : line[1].box.left() - line[0].box.right();
    };
    const double doubled = gap(QStringLiteral("Ödeme Bilgileri"));
    const double single = gap(QStringLiteral("Ödeme Tarihi"));
    // Without single > 0, two gaps of zero would pass as one being twice the other.
    QVERIFY2(single > 0 && nearMm(doubled, 2 * single, 0.3), qPrintable(QStringLiteral("%1 %2").arg(doubled).arg(single)));
}

void TestPaymentSlip::rulesUnderTheBlocks()
{
    QString path;
    // Only the file is wanted here: rules are drawn lines, not text, so they are looked for in an
    // image of the page.
    slip(&path);
    const QImage page = PdfText::pageImage(path, 1);
    QVERIFY(!page.isNull());
    // 2 mm into the printable area nothing but the rules is drawn.
    const QList<testsupport::DarkSpan> rules = PdfText::darkSpansDown(page, kLeft + 2);
    // Must come before the indexing below: a failing QCOMPARE leaves the function, so rules[2] is
    // not reached with fewer than three.
    QCOMPARE(rules.size(), 3);
    // On the sheet the three rules are expected at 15.6, 46.0 and 84.1 mm.
    QVERIFY(nearMm(rules[0].middle(), kTop + kPayer, 0.15));
    QVERIFY(nearMm(rules[1].middle(), kTop + kPayment, 0.15));
    QVERIFY(nearMm(rules[2].middle(), kTop + kPayee, 0.15));
}

void TestPaymentSlip::preview()
{
    // previewPaymentSlip() takes no time, unlike the PDF writer, so the clock is fixed instead.
    core::Clock::set(kPrinted);
    // Filled in while the window is open and checked after it has closed; a QVERIFY inside the
    // callback would leave only the callback.
    int pages = -1;
    QSizeF sheet;
    bool seen = false;
    QString title;
    QTimer poll;
    // The preview call below returns only once its window is closed, so this timer has to find,
    // read and close the window from within that call. A window not yet visible is left for the
    // next tick.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* preview = qobject_cast<ui::report::PagePreview*>(w);
            if (!preview || !preview->isVisible())
                continue;
            seen = true;
            pages = preview->pages();
            // The size is taken without the screen's pixel ratio, so it is the same on a scaled
            // display.
            sheet = preview->findChild<QLabel*>(QStringLiteral("sheet"))->pixmap().deviceIndependentSize();
            title = preview->windowTitle();
            // Comes after all the reading, since it ends the dialog and lets the preview call
            // return.
            preview->reject();
        }
    });
    poll.start(50);
    // This shot is not cancelled when the test ends sooner, so its callback captures none of the
    // test's locals.
    QTimer::singleShot(10000, [] {
        // Nobody closed it: close whatever is modal, so the test ends.
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    printing::previewPaymentSlip(nullptr, shop(), cashOnly(), supplier());
    // Reset ahead of the checks, because a failing one returns at once and would leave the clock
    // fixed.
    core::Clock::reset();
    QVERIFY(seen);
    // Compared letter for letter, with both blanks.
    QCOMPARE(title, QStringLiteral("Ödeme  Fişi"));
    QCOMPARE(pages, 1);
    // A4 standing: 210 x 297.
    QVERIFY2(qAbs(sheet.height() / sheet.width() - 297.0 / 210.0) < 0.01,
             qPrintable(QStringLiteral("%1 x %2").arg(sheet.width()).arg(sheet.height())));
}

// The preview is a widget, so the test needs the full QApplication that this macro creates.
QTEST_MAIN(TestPaymentSlip)
#include "tst_paymentslip.moc"
