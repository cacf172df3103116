// ctest-label: gui
// The receipt on the 58 mm roll, written as a PDF and read back word by word:
// the header, the lines and the closing block where the shop's printer puts
// them, quantities and money under the Turkish locale, a name too long for
// its column, a receipt that runs onto a second page, an empty receipt and
// a receipt without VAT.

#include "print/screens/Receipt.h"
#include "core/Numbers.h"
#include "PdfText.h"

#include <QtTest>

using testsupport::nearMm;
using testsupport::PdfText;

namespace {

// The printable area's corner on the sheet, and its height.
constexpr double kLeft = 1, kTop = 2, kHeight = 382.9 - 4;
constexpr double kHeader = 23.5, kLine = 4.2, kClosing = 31.8;

printing::ReceiptLine line(const QString& name, double quantity, double price)
{
    printing::ReceiptLine l;
    l.name = name;
    l.quantity = quantity;
    l.price = price;
    l.amount = quantity * price;
    return l;
}

// Three lines: 2 x 5,00; 0,25 x 3,50; 1,5 x 12,00 of a name too long for its column.
printing::ReceiptToPrint sample()
{
    printing::ReceiptToPrint r;
    r.number = 1042;
    r.cashier = QStringLiteral("AYŞE");
    r.manner = QStringLiteral("Pesin");
    r.to = QStringLiteral("Perakende Müşteri");
    r.amount = 28.88;
    r.vat = 2.14;
    r.lines = {line(QStringLiteral("EKMEK"), 2, 5), line(QStringLiteral("SÜT"), 0.25, 3.5),
               line(QStringLiteral("ÇİKOLATALI GOFRET PAKETİ"), 1.5, 12)};
    return r;
}

printing::ReceiptToPrint withLines(int n)
{
    printing::ReceiptToPrint r = sample();
    r.lines.clear();
    for (int i = 1; i <= n; ++i)
        r.lines << line(QStringLiteral("URUN%1").arg(i, 3, 10, QLatin1Char('0')), 1, 1);
    return r;
}

const QDateTime kPrinted(QDate(2024, 3, 5), QTime(14, 7, 9));

// The sample of a shop that has its own details, a weighed line among the
// others, closed as a mixed collection of 30,00 cash and the rest by card.
printing::ReceiptToPrint mixedOfAShop()
{
    printing::ReceiptToPrint r = sample();
    printing::ReceiptLine mince = line(QStringLiteral("DANA KIYMA"), 1250, 0.42);
    mince.price = 420;
    mince.amount = 525;
    mince.weighed = true;
    r.lines.insert(1, mince);
    r.amount = 553.88;
    r.manner = QStringLiteral("Pesin");
    r.to = QStringLiteral("Karışık Tahsilat");
    r.cashPart = 30;
    r.cardPart = 523.88;
    r.shop.name = QStringLiteral("GÜNEŞ MARKET VE KASAP");
    r.shop.address = QStringLiteral("Kemeraltı Mah. Anafartalar Cad. No:118 Konak");
    r.shop.city = QStringLiteral("İZMİR");
    r.shop.phone = QStringLiteral("0232 445 12 34");
    r.shop.taxOffice = QStringLiteral("KONAK");
    r.shop.taxNumber = QStringLiteral("4830215966");
    return r;
}

} // namespace

class TestReceiptPrint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void blocksAtTheirPlaces_data();
    void blocksAtTheirPlaces();
    void lines();
    void pages_data();
    void pages();
    void emptyReceipt();
    void receiptWithoutVat();
    void shopHeadWeighedLineAndMixedAmounts();

private:
    PdfText print(const printing::ReceiptToPrint& receipt, QString* path = nullptr);

    testsupport::PdfScratch scratch_;
};

void TestReceiptPrint::initTestCase()
{
    core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
}

PdfText TestReceiptPrint::print(const printing::ReceiptToPrint& receipt, QString* path)
{
    return scratch_.write(
        [&](const QString& file) { return printing::writeReceiptPdf(receipt, QStringLiteral("MEHMET"), file, kPrinted); },
        path);
}

void TestReceiptPrint::blocksAtTheirPlaces_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<int>("nth");
    QTest::addColumn<QChar>("anchor"); // the box's edge the text keeps to: Left, Right, Centre
    QTest::addColumn<double>("x");     // mm from the printable area's left
    QTest::addColumn<double>("top");   // mm from the printable area's top

    const double lines = kHeader, closing = kHeader + 3 * kLine;
    auto row = [](const char* name, const QString& phrase, char anchor, double x, double top, int nth = 0) {
        QTest::newRow(name) << phrase << nth << QChar::fromLatin1(anchor) << x << top;
    };
    row("user", QStringLiteral("MEHMET"), 'L', 21.2, 0.0);
    row("date caption", QStringLiteral("Tarih Saat"), 'L', 4.2, 4.2);
    row("date and time", QStringLiteral("5.03.2024 14:07:09"), 'L', 23.3, 4.2);
    row("cashier caption", QStringLiteral("Kasiyer"), 'L', 8.5, 8.5);
    row("cashier", QStringLiteral("AYŞE"), 'L', 25.4, 8.5);
    row("number caption", QStringLiteral("Fis no:"), 'L', 8.5, 12.7);
    row("number", QStringLiteral("1042"), 'L', 25.4, 12.7);
    row("name title", QStringLiteral("Ürün Adı"), 'C', (5.0 + 18.3) / 2, 16.9);
    row("quantity title", QStringLiteral("Adedi"), 'L', 23.3, 16.9);
    row("price title", QStringLiteral("Fiyatı"), 'L', 33.9, 16.9);
    row("amount title", QStringLiteral("Tutarı"), 'L', 44.5, 16.9);

    const double name = (6.1 + 21.4) / 2;
    row("1 name", QStringLiteral("EKMEK"), 'C', name, lines);
    row("1 quantity", QStringLiteral("2"), 'R', 27.8, lines);
    row("1 price", QStringLiteral("5,00"), 'R', 38.4, lines);
    row("1 amount", QStringLiteral("10,00"), 'R', 51.1, lines);
    row("2 name", QStringLiteral("SÜT"), 'C', name, lines + kLine);
    row("2 quantity", QStringLiteral("0,25"), 'R', 27.8, lines + kLine);
    row("2 price", QStringLiteral("3,50"), 'R', 38.4, lines + kLine);
    row("2 amount", QStringLiteral("0,88"), 'R', 51.1, lines + kLine);
    row("3 name, its first line", QStringLiteral("ÇİKOLATALI"), 'C', name, lines + 2 * kLine);
    row("3 quantity", QStringLiteral("1,5"), 'R', 27.8, lines + 2 * kLine);
    row("3 price", QStringLiteral("12,00"), 'R', 38.4, lines + 2 * kLine);
    row("3 amount", QStringLiteral("18,00"), 'R', 51.1, lines + 2 * kLine);

    row("total caption", QStringLiteral("Toplam Tutar"), 'L', 4.2, closing + 2.1);
    row("total", QStringLiteral("28,88"), 'L', 28.8, closing + 2.1);
    row("total's currency", QStringLiteral("TL"), 'L', 48.7, closing + 2.1);
    row("VAT caption", QStringLiteral("Toplam Kdv"), 'L', 8.5, closing + 6.4);
    row("VAT", QStringLiteral("2,14"), 'L', 29.6, closing + 6.4);
    row("VAT's currency", QStringLiteral("TL"), 'L', 48.7, closing + 6.4, 1);
    row("manner caption", QStringLiteral("Satış Şekli"), 'L', 10.6, closing + 10.6);
    row("manner", QStringLiteral("Pesin"), 'L', 29.6, closing + 10.6);
    row("to caption", QStringLiteral("Kime"), 'L', 10.6, closing + 14.8);
    row("to", QStringLiteral("Perakende Müşteri"), 'L', 21.4, closing + 14.8);
    row("thanks", QStringLiteral("Teşekkür eder yine bekleriz"), 'C', 55.4 / 2, closing + 19.1);
    row("no value", QStringLiteral("Mal değeri yoktur"), 'C', 55.4 / 2, closing + 23.3);
    row("returns", QStringLiteral("İade için fiş gereklidir"), 'L', 14.8, closing + 27.5);
}

void TestReceiptPrint::blocksAtTheirPlaces()
{
    QFETCH(QString, phrase);
    QFETCH(int, nth);
    QFETCH(QChar, anchor);
    QFETCH(double, x);
    QFETCH(double, top);

    const PdfText pdf = print(sample());
    QVERIFY2(pdf.ok(), qPrintable(pdf.error()));
    QCOMPARE(pdf.pageCount(), 1);
    const auto found = pdf.find(phrase, 1, nth);
    QVERIFY2(found, qPrintable(pdf.text()));
    const QRectF box = found->box;
    const double at = anchor == QLatin1Char('L') ? box.left() : anchor == QLatin1Char('R') ? box.right()
                                                                                          : box.center().x();
    QVERIFY2(nearMm(at, kLeft + x), qPrintable(QStringLiteral("%1 mm, not %2").arg(at - kLeft).arg(x)));
    QVERIFY2(nearMm(box.top(), kTop + top), qPrintable(QStringLiteral("top %1 mm, not %2").arg(box.top() - kTop).arg(top)));
}

void TestReceiptPrint::lines()
{
    QString path;
    const PdfText pdf = print(sample(), &path);
    // Each line whole on its own line of print; the long name shows only
    // its first wrapped line, the line stays 4.2 mm high.
    QCOMPARE(pdf.lineOf(*pdf.find(QStringLiteral("EKMEK"))), QStringLiteral("EKMEK 2 5,00 10,00"));
    QCOMPARE(pdf.lineOf(*pdf.find(QStringLiteral("SÜT"))), QStringLiteral("SÜT 0,25 3,50 0,88"));
    QCOMPARE(pdf.lineOf(*pdf.find(QStringLiteral("ÇİKOLATALI"))), QStringLiteral("ÇİKOLATALI 1,5 12,00 18,00"));
    QVERIFY(!pdf.find(QStringLiteral("GOFRET")));
    QVERIFY(!pdf.find(QStringLiteral("PAKETİ")));

    // The header block closes with a rule of two dots, across the roll.
    const QImage page = PdfText::pageImage(path, 1);
    QVERIFY(!page.isNull());
    for (const double x : {kLeft + 1, kLeft + 28, kLeft + 54}) {
        bool rule = false;
        for (const testsupport::DarkSpan& s : PdfText::darkSpansDown(page, x))
            rule = rule || (nearMm(s.middle(), kTop + kHeader, 0.15) && nearMm(s.length(), 2 * 25.4 / 96, 0.15));
        QVERIFY2(rule, qPrintable(QStringLiteral("no rule at %1 mm").arg(x)));
    }
}

void TestReceiptPrint::pages_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("pages");
    QTest::addColumn<double>("closingTop"); // on the last page, mm from the printable area's top

    // A page holds the header and 84 lines; the closing block fits below 77.
    QTest::newRow("one line") << 1 << 1 << kHeader + kLine;
    QTest::newRow("the closing just fits") << 77 << 1 << kHeader + 77 * kLine;
    QTest::newRow("the closing moves on") << 78 << 2 << kHeader;
    QTest::newRow("lines on the second page") << 120 << 2 << kHeader + 36 * kLine;
    QTest::newRow("three pages") << 200 << 3 << kHeader + 32 * kLine;
}

void TestReceiptPrint::pages()
{
    QFETCH(int, lines);
    QFETCH(int, pages);
    QFETCH(double, closingTop);
    QVERIFY(kHeader + 84 * kLine <= kHeight && kHeader + 85 * kLine > kHeight);
    QVERIFY(kHeader + 77 * kLine + kClosing <= kHeight && kHeader + 78 * kLine + kClosing > kHeight);

    const PdfText pdf = print(withLines(lines));
    QVERIFY2(pdf.ok(), qPrintable(pdf.error()));
    QCOMPARE(pdf.pageCount(), pages);
    for (int page = 1; page <= pages; ++page) {
        QVERIFY(nearMm(pdf.pageSize(page).width(), 57.4, 0.3));
        QVERIFY(nearMm(pdf.pageSize(page).height(), 382.9, 0.3));
        for (const char* header : {"MEHMET", "Tarih Saat 5.03.2024 14:07:09", "Fis no: 1042", "Ürün Adı Adedi Fiyatı Tutarı"}) {
            const auto found = pdf.find(QString::fromUtf8(header), page);
            QVERIFY2(found && found->box.top() < kTop + kHeader, header);
        }
    }
    for (int i = 1; i <= lines; ++i) {
        const QString name = QStringLiteral("URUN%1").arg(i, 3, 10, QLatin1Char('0'));
        const QList<testsupport::PdfWord> found = pdf.findAll(name);
        QCOMPARE(found.size(), 1);
        const int page = (i - 1) / 84 + 1;
        QCOMPARE(found.first().page, page);
        QVERIFY(nearMm(found.first().box.top(), kTop + kHeader + ((i - 1) % 84) * kLine));
    }
    for (const char* closing : {"Toplam Tutar", "Teşekkür eder yine bekleriz", "İade için fiş gereklidir"}) {
        const QList<testsupport::PdfWord> found = pdf.findAll(QString::fromUtf8(closing));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().page, pages);
    }
    const auto total = pdf.find(QStringLiteral("Toplam Tutar"));
    QVERIFY(nearMm(total->box.top(), kTop + closingTop + 2.1));
}

void TestReceiptPrint::emptyReceipt()
{
    printing::ReceiptToPrint r = sample();
    r.lines.clear();
    r.amount = 0;
    const PdfText pdf = print(r);
    QCOMPARE(pdf.pageCount(), 1);
    QVERIFY(pdf.find(QStringLiteral("Ürün Adı Adedi Fiyatı Tutarı")));
    const auto total = pdf.find(QStringLiteral("Toplam Tutar"));
    QVERIFY(total && nearMm(total->box.top(), kTop + kHeader + 2.1));
    QCOMPARE(pdf.lineOf(*total), QStringLiteral("Toplam Tutar 0,00 TL"));
    QVERIFY(pdf.find(QStringLiteral("İade için fiş gereklidir")));
}

void TestReceiptPrint::receiptWithoutVat()
{
    printing::ReceiptToPrint r = sample();
    r.vat.reset();
    const PdfText pdf = print(r);
    const auto vat = pdf.find(QStringLiteral("Toplam Kdv"));
    QVERIFY(vat);
    QCOMPARE(pdf.lineOf(*vat), QStringLiteral("Toplam Kdv TL"));

    r.vat = 0;
    const PdfText zero = print(r);
    QCOMPARE(zero.lineOf(*zero.find(QStringLiteral("Toplam Kdv"))), QStringLiteral("Toplam Kdv 0,00 TL"));
}

// The shop's own details centred above the header block, which follows
// them as it stands without them; a weighed line's grams with their unit
// and its price of a hundred and more whole; the parts of a mixed collection
// under the VAT, the rest of the closing block two lines further down; and
// on a receipt of two pages the head again on the second.
void TestReceiptPrint::shopHeadWeighedLineAndMixedAmounts()
{
    const PdfText pdf = print(mixedOfAShop());
    QVERIFY2(pdf.ok(), qPrintable(pdf.error()));
    QCOMPARE(pdf.pageCount(), 1);
    const auto user = pdf.find(QStringLiteral("MEHMET"));
    QVERIFY(user);
    double above = kTop - 0.5;
    for (const char* text : {"GÜNEŞ MARKET VE KASAP", "KONAK V.D. 4830215966"}) {
        const auto found = pdf.find(QString::fromUtf8(text));
        QVERIFY2(found, qPrintable(pdf.text()));
        QCOMPARE(pdf.lineOf(*found), QString::fromUtf8(text));
        QVERIFY(nearMm(found->box.center().x(), kLeft + 55.4 / 2));
        QVERIFY(found->box.top() > above && found->box.bottom() < user->box.top());
        above = found->box.top();
    }
    // The address with the city, wrapped (where a line may break) between
    // the name and the tax line.
    QVERIFY(pdf.text().remove(u' ').contains(
        QStringLiteral("GÜNEŞMARKETVEKASAPKemeraltıMah.AnafartalarCad.No:118KonakİZMİRKONAKV.D.4830215966MEHMET")));
    QVERIFY(!pdf.find(QStringLiteral("Tel:"))); // no phone on the receipt
    const double header = user->box.top() - kTop; // where the header block begins
    QVERIFY(header > 12);
    const auto date = pdf.find(QStringLiteral("Tarih Saat"));
    QVERIFY(nearMm(date->box.top() - kTop, header + 4.2));

    const auto mince = pdf.find(QStringLiteral("1250 g"));
    QVERIFY2(mince, qPrintable(pdf.text()));
    QCOMPARE(pdf.lineOf(*mince), QStringLiteral("DANA 1250 g 420,00 525,00"));
    QVERIFY(nearMm(mince->box.right(), kLeft + 27.8));
    QVERIFY(mince->box.left() > pdf.find(QStringLiteral("DANA"))->box.right());
    QVERIFY(nearMm(pdf.find(QStringLiteral("420,00"))->box.right(), kLeft + 38.4));
    QCOMPARE(pdf.lineOf(*pdf.find(QStringLiteral("EKMEK"))), QStringLiteral("EKMEK 2 5,00 10,00")); // pieces as ever

    const auto total = pdf.find(QStringLiteral("Toplam Tutar"));
    const double closing = total->box.top() - kTop - 2.1;
    const struct {
        const char* line;
        double top;
    } lines[] = {{"Toplam Kdv 2,14 TL", 6.4},      {"Nakit 30,00 TL", 10.6},
                 {"Kredi Kartı 523,88 TL", 14.8},  {"Satış Şekli Pesin", 19.0},
                 {"Kime Karışık Tahsilat", 23.2},  {"İade için fiş gereklidir", 35.9}};
    for (const auto& l : lines) {
        const auto found = pdf.find(QString::fromUtf8(l.line));
        QVERIFY2(found, l.line);
        QCOMPARE(pdf.lineOf(*found), QString::fromUtf8(l.line));
        QVERIFY2(nearMm(found->box.top() - kTop, closing + l.top), l.line);
    }
    QVERIFY(nearMm(pdf.find(QStringLiteral("30,00"))->box.left(), kLeft + 29.6));

    // Two pages: the head over the header block on both.
    printing::ReceiptToPrint longer = withLines(120);
    longer.shop = mixedOfAShop().shop;
    const PdfText two = print(longer);
    QCOMPARE(two.pageCount(), 2);
    for (int page = 1; page <= 2; ++page) {
        const auto name = two.find(QStringLiteral("GÜNEŞ MARKET VE KASAP"), page);
        QVERIFY(name && name->box.top() < two.find(QStringLiteral("MEHMET"), page)->box.top());
    }
}

QTEST_MAIN(TestReceiptPrint)
#include "tst_receiptprint.moc"
