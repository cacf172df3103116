// ctest-label: db
// The mixed collection (F11) at the keys: once the cash part is typed the
// card box offers the rest, in kuruş, and Enter takes it; what the offer
// cannot pay, or an emptied box (Cancel), is refused with nothing written.
// The closing keeps both parts, and its receipt prints them, with the
// shop's own details at its head and a weighed line's grams, on the ESC/POS
// printer and on the system's printer.

#include "EscPosText.h"
#include "PdfText.h"
#include "Shop.h"
#include "print/EscPosReceipt.h"
#include "print/screens/Receipt.h"

using namespace shop;

namespace {

// Both tests ring up the same sale of 52,50 and close it with F11, which draws its answers in
// order from the scripted prompter: the question, the cash box, then the card box. The first test
// compares what was asked, the refusal text and the rows left in the tables. The second gives the
// closing a recording printer, takes the one receipt it receives and renders it twice, so both
// layouts are checked against the same data. Answers have to be queued before the key is pressed,
// because the whole dialogue runs inside that call.
struct Recorder : checkout::ReceiptPrinter {
    QList<checkout::ReceiptToPrint> printed;
    void print(const checkout::ReceiptToPrint& r) override { printed << r; }
};

// 1500 g of mince from a scale barcode (30,00), four breads (20,00) and a soda (2,50): 52,50.
void receiptOf5250(Shop& s)
{
    // The digits split as 28, 12345, 01500 and a last 0: 1500 g at 20,00 a kilogram makes 30,00.
    s.scan(QStringLiteral("2812345015000"));
    // Pressed before the bread is scanned, so it multiplies the bread (4 x 5,00) and the soda
    // after it counts once.
    s.desk->engine().quantityKey(4);
    s.scan(kBread);
    s.scan(kSoda);
    QCOMPARE(s.desk->engine().totalText(), QStringLiteral("52,50 TL."));
}

// The leading blank belongs to the text: the list's contains() matches whole strings, so dropping
// it would make every refusal look absent.
const QString kRefused = QStringLiteral(" İşlem geçersiz tahsilat toplamı fiş tutarı ile uyumsuz işlem iptal edilecek");

} // namespace

class TestMixedCollection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cardBoxOffersTheRest_data();
    void cardBoxOffersTheRest();
    void receiptShowsBothAmounts();
};

void TestMixedCollection::cardBoxOffersTheRest_data()
{
    QTest::addColumn<QString>("cash");
    QTest::addColumn<QString>("offered");
    // Null and empty differ here: QString() queues no card answer, while "" is an answer that
    // empties the box.
    QTest::addColumn<QString>("card"); // null: Enter takes the offer
    QTest::addColumn<bool>("closed");
    QTest::newRow("the rest taken") << "30" << "22,50" << QString() << true;
    QTest::newRow("a part in kuruş") << "30,01" << "22,49" << QString() << true;
    QTest::newRow("all in cash") << "52,50" << "0,00" << QString() << true;
    // An empty cash box counts as zero, so the offer is the full 52,50.
    QTest::newRow("no cash: all by card") << "" << "52,50" << QString() << true;
    // 30 + 20 is 50, which leaves 2,50 unpaid.
    QTest::newRow("the rest typed over") << "30" << "22,50" << "20" << false;
    QTest::newRow("box emptied, as Cancel leaves it") << "30" << "22,50" << "" << false;
    // The offer stops at 0,00 instead of going negative, and 60 + 0 still differs from 52,50.
    QTest::newRow("more cash than the total") << "60" << "0,00" << QString() << false;
}

void TestMixedCollection::cardBoxOffersTheRest()
{
    QFETCH(QString, cash);
    QFETCH(QString, offered);
    QFETCH(QString, card);
    QFETCH(bool, closed);
    Shop s;
    receiptOf5250(s);
    s.prompter.clear();
    s.prompter.answerQuestion(true);
    s.prompter.answerInput(cash);
    if (!card.isNull())
        s.prompter.answerInput(card);
    s.desk->functionKey(11);

    const auto& asked = s.prompter.asked();
    // Index 2 is the third prompt, after the question and the cash box; value() yields an empty
    // entry if it was never shown, so the comparison fails without reading past the end.
    QCOMPARE(asked.value(2).title, QStringLiteral("Kredikartı ile tahsilat"));
    QCOMPARE(asked.value(2).text, QStringLiteral("kredi kartı ile tahsil edilen"));
    QCOMPARE(asked.value(2).defaultValue, offered);
    QCOMPARE(asked.value(1).defaultValue, QString()); // the cash box offers nothing
    QCOMPARE(s.prompter.texts().contains(kRefused), !closed);
    QCOMPARE(s.count(QStringLiteral("SATIS")), closed ? 1 : 0);
    QCOMPARE(s.count(QStringLiteral("KARISIKTAHSILAT")), closed ? 1 : 0);
    // The open receipt has three lines, as the four breads share one; a refusal keeps them all.
    QCOMPARE(s.count(QStringLiteral("GECICI")), closed ? 0 : 3);
    if (closed) {
        const double n = core::Numbers::instance().read(cash);
        QCOMPARE(s.scalar(QStringLiteral("select NAKIT from KARISIKTAHSILAT")).toDouble(), n);
        // Compared as money because a difference such as 52,5 - 30,01 is not exactly 22,49 in
        // binary.
        QVERIFY(core::Numbers::sameMoney(s.scalar(QStringLiteral("select KREDIKARTI from KARISIKTAHSILAT")).toDouble(),
                                         52.5 - n));
    }
}

void TestMixedCollection::receiptShowsBothAmounts()
{
    Shop s;
    s.conn().work([&] {
        fb::exec(s.conn(), QStringLiteral(
            "insert into TBL_TABLO1 (KODU, ADI, ADRES, SEHIR, TEL1, VDAIRE, VNUMARA) values (1, 'GÜNEŞ MARKET', "
            "'Anafartalar Cad. No:118', 'İZMİR', '0232 445 12 34', 'KONAK', '4830215966')"));
    });
    Recorder printer;
    s.desk->closing().setPrinter(printer);
    s.desk->closing().setPrintSwitch(true);
    receiptOf5250(s);
    s.prompter.answerQuestion(true);
    // Only the cash is answered; the card part of 22,50 comes from the offer.
    s.prompter.answerInput(QStringLiteral("30"));
    s.desk->functionKey(11);
    QCOMPARE(printer.printed.size(), 1);
    const checkout::ReceiptToPrint& r = printer.printed.first();
    QCOMPARE(r.cashPart, std::optional<double>(30));
    QCOMPARE(r.cardPart, std::optional<double>(22.5));
    QCOMPARE(r.shop.name, QStringLiteral("GÜNEŞ MARKET"));

    // ESC/POS.
    printing::EscPosSettings settings;
    settings.kind = printing::EscPosSettings::Kind::EscPos;
    // The bytes are read back with the code page and width they were written for; another code
    // page would garble the Turkish letters.
    const escpos::Reading read = escpos::read(printing::escPosReceipt(r, kCashier, settings, true),
                                              settings.codePage, settings.columns);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    const QStringList& l = read.lines;
    QStringList head = l.mid(0, 4); // centred
    for (QString& line : head)
        line = line.trimmed();
    QCOMPARE(head, (QStringList{QStringLiteral("GÜNEŞ MARKET"), QStringLiteral("Anafartalar Cad. No:118 İZMİR"),
                                QStringLiteral("KONAK V.D. 4830215966"), kCashier}));
    const qsizetype mince = l.indexOf(QStringLiteral("DANA KIYMA"));
    QVERIFY2(mince > 0, qPrintable(l.join(u'\n')));
    QCOMPARE(l.value(mince + 1), QStringLiteral("         1500 g   20,00    30,00"));
    // Matched as a whole line, blanks included, so the column alignment is checked too.
    const qsizetype vat = l.indexOf(QStringLiteral("Toplam Kdv               3,89 TL"));
    QVERIFY2(vat > 0, qPrintable(l.join(u'\n')));
    QCOMPARE(l.mid(vat + 1, 3), (QStringList{QStringLiteral("Nakit                   30,00 TL"),
                                             QStringLiteral("Kredi Kartı             22,50 TL"),
                                             QStringLiteral("Satış Şekli Pesin")}));

    // The system's printer, as a PDF.
    testsupport::PdfScratch scratch;
    const testsupport::PdfText pdf =
        scratch.write([&](const QString& path) { return printing::writeReceiptPdf(r, kCashier, path); });
    QVERIFY2(pdf.ok(), qPrintable(pdf.error()));
    QCOMPARE(pdf.lineOf(*pdf.find(QStringLiteral("GÜNEŞ MARKET"))), QStringLiteral("GÜNEŞ MARKET"));
    QCOMPARE(pdf.lineOf(*pdf.find(QStringLiteral("KONAK V.D. 4830215966"))), QStringLiteral("KONAK V.D. 4830215966"));
    // Here the amounts share a line with the first word of the name, whereas the ESC/POS slip
    // gives the name its own line.
    QCOMPARE(pdf.lineOf(*pdf.find(QStringLiteral("1500 g"))), QStringLiteral("DANA 1500 g 20,00 30,00"));
    const auto cashPart = pdf.find(QStringLiteral("Nakit"));
    const auto cardPart = pdf.find(QStringLiteral("Kredi Kartı"));
    QVERIFY2(cashPart && cardPart, qPrintable(pdf.text()));
    QCOMPARE(pdf.lineOf(*cashPart), QStringLiteral("Nakit 30,00 TL"));
    QCOMPARE(pdf.lineOf(*cardPart), QStringLiteral("Kredi Kartı 22,50 TL"));
    // A smaller top is higher on the page: VAT, then the two parts, then the kind of sale, as on
    // the slip.
    QVERIFY(pdf.find(QStringLiteral("Toplam Kdv"))->box.top() < cashPart->box.top());
    QVERIFY(cardPart->box.top() < pdf.find(QStringLiteral("Satış Şekli"))->box.top());
}

// Laying out text for the PDF needs a GUI application object, which this macro creates.
QTEST_MAIN(TestMixedCollection)
#include "tst_mixedcollection.moc"
