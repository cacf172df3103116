// ctest-label: unit
// The receipt as ESC/POS bytes: the Turkish letters of both code pages (and
// the tables against the system's ICU where it has them), the lines in their
// columns, and whole receipts byte for byte against the golden files in
// golden/, each with a .txt beside it that shows the receipt as printed.
//
// After a deliberate change to the receipt, write the golden files anew and
// review the .txt differences before committing them:
//
//     ROZEZO_UPDATE_GOLDEN=1 build/bin/print_escposreceipt goldens

#include "EscPosText.h"
#include "Receipts.h"
#include "print/EscPosReceipt.h"
#include "core/Numbers.h"

#include <QFile>
#include <QStringDecoder>
#include <QtTest>

using namespace printing;

// Checks the receipt from single letters up to the whole byte stream. Each _data function fills a
// table and the test of the same name runs once per row; the metatype declarations let those
// tables carry the printing types. The letter and table tests call encode and decode directly,
// while the line and golden tests build a full receipt and read it back with escpos::read, so they
// depend on that reader as well. Print time and number locale are fixed, since both would
// otherwise change the bytes.
Q_DECLARE_METATYPE(printing::CodePage)
Q_DECLARE_METATYPE(printing::ReceiptToPrint)
Q_DECLARE_METATYPE(printing::ReceiptLine)
Q_DECLARE_METATYPE(printing::EscPosSettings)

namespace {

const QDateTime kPrinted(QDate(2024, 5, 17), QTime(9, 30));

// The page picks the table the text is encoded with, the slot is the number the printer is told to
// select; they are independent settings and must be passed as a matching pair, here 13 with Cp857
// and 48 with Cp1254.
EscPosSettings layout(int columns, CodePage page, int slot)
{
    EscPosSettings s;
    s.kind = EscPosSettings::Kind::EscPos;
    s.columns = columns;
    s.codePage = page;
    s.codePageSlot = slot;
    return s;
}

// A file that cannot be opened reads as empty, so a missing golden file shows up as a difference
// and not as an error of its own.
QByteArray fromFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool toFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The printed lines between the rule under the column titles and the one over the totals.
QStringList linesBlock(const escpos::Reading& r)
{
    const qsizetype first = r.lines.indexOf(QRegularExpression(QStringLiteral("^-+$")));
    const qsizetype last = r.lines.lastIndexOf(QRegularExpression(QStringLiteral("^-+$")));
    return first >= 0 && last > first ? r.lines.mid(first + 1, last - first - 1) : QStringList{};
}

} // namespace

class TestEscPosReceipt : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void letters_data();
    void letters();
    void tablesAgreeWithIcu_data();
    void tablesAgreeWithIcu();
    void lines_data();
    void lines();
    void goldens_data();
    void goldens();
};

void TestEscPosReceipt::initTestCase()
{
    // The expected texts write decimals with a comma, as in 7,50, so the locale must be set before
    // a receipt is built.
    core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
}

void TestEscPosReceipt::letters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<CodePage>("page");
    QTest::addColumn<QByteArray>("bytes");

    const QString iade = QStringLiteral("İade için fiş gereklidir");
    // The literal is split after \x98 because a hex escape takes in every hex digit that follows,
    // and a, d and e are hex digits.
    QTest::newRow("iade 857") << iade << CodePage::Cp857 << QByteArray("\x98" "ade i\x87in fi\x9f gereklidir");
    QTest::newRow("iade 1254") << iade << CodePage::Cp1254 << QByteArray("\xdd" "ade i\xe7in fi\xfe gereklidir");
    QTest::newRow("Şeker 857") << QStringLiteral("Şeker") << CodePage::Cp857 << QByteArray("\x9e" "eker");
    QTest::newRow("Şeker 1254") << QStringLiteral("Şeker") << CodePage::Cp1254 << QByteArray("\xde" "eker");
    QTest::newRow("Ğ 857") << QStringLiteral("Ğ") << CodePage::Cp857 << QByteArray("\xa6");
    QTest::newRow("Ğ 1254") << QStringLiteral("Ğ") << CodePage::Cp1254 << QByteArray("\xd0");
    const QString letters = QStringLiteral("çÇğĞıİöÖşŞüÜ");
    // Twelve letters give twelve bytes; the column arithmetic relies on one byte for each printed
    // character.
    QTest::newRow("letters 857") << letters << CodePage::Cp857
                                 << QByteArray("\x87\x80\xa7\xa6\x8d\x98\x94\x99\x9f\x9e\x81\x9a");
    QTest::newRow("letters 1254") << letters << CodePage::Cp1254
                                  << QByteArray("\xe7\xc7\xf0\xd0\xfd\xdd\xf6\xd6\xfe\xde\xfc\xdc");
    // Decomposed text (as some keyboards and copies give it) prints as one letter.
    QTest::newRow("I + dot above") << QStringLiteral("I\u0307ade") << CodePage::Cp857 << QByteArray("\x98" "ade");
    // A character the page lacks becomes one question mark, so the text keeps its length.
    QTest::newRow("euro 857") << QStringLiteral("5 €") << CodePage::Cp857 << QByteArray("5 ?");
    QTest::newRow("euro 1254") << QStringLiteral("5 €") << CodePage::Cp1254 << QByteArray("5 \x80");
    QTest::newRow("box drawing 1254") << QStringLiteral("─") << CodePage::Cp1254 << QByteArray("?");
    // The emoji is two UTF-16 units, a surrogate pair, yet must give a single question mark.
    QTest::newRow("emoji") << QStringLiteral("a\U0001F600b") << CodePage::Cp1254 << QByteArray("a?b");
    // A control character in a name would be a printer command; a tab or a
    // line break pasted into one is a blank.
    QTest::newRow("controls") << QStringLiteral("a\x1b@\x1d\x7f|\tb\r\nc") << CodePage::Cp857
                              << QByteArray("a?@??| b  c");
}

void TestEscPosReceipt::letters()
{
    QFETCH(QString, text);
    QFETCH(CodePage, page);
    QFETCH(QByteArray, bytes);
    QCOMPARE(encode(text, page), bytes);
}

void TestEscPosReceipt::tablesAgreeWithIcu_data()
{
    QTest::addColumn<CodePage>("page");
    QTest::addColumn<QString>("icuName");
    QTest::newRow("CP857") << CodePage::Cp857 << QStringLiteral("IBM857");
    QTest::newRow("CP1254") << CodePage::Cp1254 << QStringLiteral("windows-1254");
}

// Every byte 0x80..0xFF means the same character as in ICU's table, and that
// character encodes back to the byte; a byte ICU leaves undefined (or maps
// to a C1 control, as its Windows tables do) is undefined here too.
void TestEscPosReceipt::tablesAgreeWithIcu()
{
    QFETCH(CodePage, page);
    QFETCH(QString, icuName);
    // Stateless, so that nothing is carried over from one single-byte call to the next.
    QStringDecoder icu(icuName.toLatin1().constData(), QStringConverter::Flag::Stateless);
    if (!icu.isValid())
        QSKIP("Qt has no ICU converter for this code page here");
    // An int counter, because an 8-bit one would wrap after 0xFF and the loop would not end.
    for (int b = 0x80; b <= 0xFF; ++b) {
        const QByteArray byte(1, char(b));
        QString theirs = icu.decode(byte);
        // Brings ICU's C1 answers to the replacement character, the form in which decode reports
        // an undefined byte, so that the two can be compared directly.
        if (theirs.size() == 1 && theirs.at(0).unicode() >= 0x80 && theirs.at(0).unicode() < 0xA0)
            theirs = QChar(QChar::ReplacementCharacter);
        const QString ours = decode(byte, page);
        // ICU's answer may be empty, so the message shows 0 for it instead of indexing into
        // nothing.
        QVERIFY2(ours == theirs, qPrintable(QStringLiteral("byte %1: %2, ICU %3")
                                                .arg(b, 2, 16).arg(ours.at(0).unicode(), 4, 16)
                                                .arg(theirs.isEmpty() ? 0 : theirs.at(0).unicode(), 4, 16)));
        // Undefined bytes all decode to the same replacement character, which cannot lead back to
        // one particular byte, so they are left out of the round trip.
        if (ours != QChar(QChar::ReplacementCharacter))
            QCOMPARE(encode(ours, page), byte);
    }
}

void TestEscPosReceipt::lines_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<ReceiptLine>("line");
    QTest::addColumn<QStringList>("printed");
    using receipts::line;

    // On 32 columns the quantity ends at column 15, the price at 23 and the amount at 32; the
    // blanks in the expected strings are significant.
    QTest::newRow("pieces") << 32 << line(QStringLiteral("Ekmek"), 2, 7.5, 15)
                            << QStringList{QStringLiteral("Ekmek         2    7,50    15,00")};
    QTest::newRow("fraction of a piece") << 32 << line(QStringLiteral("Kıyma"), 0.25, 420, 105)
                                         << QStringList{QStringLiteral("Kıyma      0,25  420,00   105,00")};
    // A weighed line: its grams with their unit.
    QTest::newRow("weighed") << 32 << receipts::weighed(QStringLiteral("Kıyma"), 750, 420, 315)
                             << QStringList{QStringLiteral("Kıyma     750 g  420,00   315,00")};
    QTest::newRow("weighed, wider") << 32 << receipts::weighed(QStringLiteral("Peynir"), 12500, 189.9, 2373.75)
                                    << QStringList{QStringLiteral("Peynir  12500 g  189,90  2373,75")};
    // The sum in binary floating point is slightly more than 0.3; the printed quantity must not
    // show the stray digits.
    QTest::newRow("general quantity") << 32 << line(QStringLiteral("Süt"), 0.1 + 0.2, 20, 6)
                                      << QStringList{QStringLiteral("Süt         0,3   20,00     6,00")};
    // Wider than the name column: the whole name, then the numbers.
    QTest::newRow("name on its own line") << 32 << line(QStringLiteral("Şeker 1 kg"), 1, 32.9, 32.9)
                                          << QStringList{QStringLiteral("Şeker 1 kg"),
                                                         QStringLiteral("              1   32,90    32,90")};
    // The first line holds 28 characters; the next word with its blank would make 34, over the 32
    // available, so the break comes before it.
    QTest::newRow("long name wrapped")
        << 32 << line(QStringLiteral("Pınar Süzme Peynir Tam Yağlı Beyaz Peynir 5 kg"), 1.5, 1249.9, 1874.85)
        << QStringList{QStringLiteral("Pınar Süzme Peynir Tam Yağlı"), QStringLiteral("Beyaz Peynir 5 kg"),
                       QStringLiteral("            1,5 1249,90  1874,85")};
    // Numbers wider than their columns take room from the name.
    QTest::newRow("wide numbers") << 32 << line(QStringLiteral("Su"), 1000, 12345.5, 12345500)
                                  << QStringList{QStringLiteral("Su     1000 12345,50 12345500,00")};
    // On 42 columns the numbers end at columns 23, 32 and 42. The name has 14 characters and still
    // shares the line with a quantity of three decimals.
    QTest::newRow("42 columns") << 42 << line(QStringLiteral("Domates Salkım"), 1.255, 39.9, 50.07)
                                << QStringList{QStringLiteral("Domates Salkım    1,255    39,90     50,07")};
    // The name's 23 characters would reach to the very column where the quantity ends, so it gets
    // a line of its own.
    QTest::newRow("42 columns, long") << 42 << line(QStringLiteral("Ülker Çikolatalı Gofret"), 3, 4.25, 12.75)
                                      << QStringList{QStringLiteral("Ülker Çikolatalı Gofret"),
                                                     QStringLiteral("                      3     4,25     12,75")};
}

void TestEscPosReceipt::lines()
{
    QFETCH(int, columns);
    QFETCH(ReceiptLine, line);
    QFETCH(QStringList, printed);
    ReceiptToPrint r = receipts::cashSale();
    // Only the lines are replaced, so the totals no longer match them; that does no harm, as just
    // the block between the rules is compared.
    r.lines = {line};
    const EscPosSettings s = layout(columns, CodePage::Cp857, 13);
    const escpos::Reading read = escpos::read(escPosReceipt(r, receipts::kShop, s, false, kPrinted), s.codePage, columns);
    // Checked first, because the reader stops at a bad byte and the lines it returns would then be
    // incomplete.
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QCOMPARE(linesBlock(read), printed);
}

void TestEscPosReceipt::goldens_data()
{
    // The name repeats the row's tag as data, since the test builds the file names from it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<ReceiptToPrint>("receipt");
    QTest::addColumn<EscPosSettings>("settings");
    QTest::addColumn<bool>("kick");
    QTest::addColumn<QDateTime>("printed");

    const EscPosSettings narrow = layout(32, CodePage::Cp857, 13);
    QTest::newRow("receipt-32-cp857") << "receipt-32-cp857" << receipts::cashSale() << narrow << false << kPrinted;
    QTest::newRow("receipt-42-cp1254") << "receipt-42-cp1254" << receipts::cashSale()
                                       << layout(42, CodePage::Cp1254, 48) << false << kPrinted;
    // The print time differs from the sale's own date, and has a one-digit day and month and the
    // last second of a day.
    QTest::newRow("empty-32-cp857") << "empty-32-cp857" << receipts::empty() << narrow << false
                                    << QDateTime(QDate(2024, 1, 5), QTime(23, 59, 59));
    QTest::newRow("long-names-32-cp857") << "long-names-32-cp857" << receipts::longNames() << narrow << false << kPrinted;
    QTest::newRow("long-names-42-cp1254") << "long-names-42-cp1254" << receipts::longNames()
                                          << layout(42, CodePage::Cp1254, 48) << false << kPrinted;
    // Same receipt and layout as the first row, so the two streams should differ only by the
    // drawer command.
    QTest::newRow("drawer-kick-32-cp857") << "drawer-kick-32-cp857" << receipts::cashSale() << narrow << true
                                          << kPrinted;
    QTest::newRow("mixed-shop-32-cp857") << "mixed-shop-32-cp857" << receipts::mixedOfAShop() << narrow << false
                                         << kPrinted;
    QTest::newRow("mixed-shop-42-cp1254") << "mixed-shop-42-cp1254" << receipts::mixedOfAShop()
                                          << layout(42, CodePage::Cp1254, 48) << false << kPrinted;
}

void TestEscPosReceipt::goldens()
{
    QFETCH(QString, name);
    QFETCH(ReceiptToPrint, receipt);
    QFETCH(EscPosSettings, settings);
    QFETCH(bool, kick);
    QFETCH(QDateTime, printed);

    const QByteArray bytes = escPosReceipt(receipt, receipts::kShop, settings, kick, printed);
    const escpos::Reading read = escpos::read(bytes, settings.codePage, settings.columns);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    // The reader has already added the padding of centred lines, so it counts towards the width
    // too.
    for (const QString& l : read.lines)
        QVERIFY2(l.size() <= settings.columns, qPrintable(QStringLiteral("wider than the paper: ") + l));
    // Initialised, the code page chosen by its slot; fed, cut and the drawer kicked last.
    QVERIFY(bytes.startsWith(QByteArray("\x1b@\x1bt") + char(settings.codePageSlot)));
    // The literal is split after \x1b because the d that follows would be read as part of the hex
    // escape.
    const QByteArray end("\x1b" "d\x04\x1dV\x01");
    // The explicit length is needed for the zero byte inside: without it the array would end
    // there, after two bytes.
    const QByteArray kickBytes("\x1bp\x00\x19\xfa", 5);
    QVERIFY(bytes.endsWith(kick ? end + kickBytes : end));
    // Counted over the whole stream, so a kick anywhere but at the end fails as well.
    QCOMPARE(bytes.count(kickBytes), kick ? 1 : 0);

    const QString bin = QStringLiteral(GOLDEN_DIR "/") + name + QStringLiteral(".bin");
    const QString txt = QStringLiteral(GOLDEN_DIR "/") + name + QStringLiteral(".txt");
    // Reached only when the checks above have passed, since a failed QVERIFY returns; a malformed
    // or too wide receipt is thus not written as golden. An unset or non-numeric variable counts
    // as 0. After writing, the test goes on and compares with the files it has just made.
    if (qEnvironmentVariableIntValue("ROZEZO_UPDATE_GOLDEN")) {
        QVERIFY(toFile(bin, bytes));
        QVERIFY(toFile(txt, read.text().toUtf8()));
        qInfo("wrote %s and .txt", qPrintable(bin));
    }
    const QByteArray golden = fromFile(bin);
    // Shows both receipts in readable form before the check below fails, as that check names only
    // the file.
    if (bytes != golden) {
        qInfo().noquote() << "printed:\n" + read.text();
        qInfo().noquote() << "golden:\n" + escpos::read(golden, settings.codePage, settings.columns).text();
    }
    QVERIFY2(bytes == golden, qPrintable(name + QStringLiteral(".bin differs (ROZEZO_UPDATE_GOLDEN=1 writes it anew)")));
    // The text file is compared too, so it cannot drift from the bytes, and a change in the reader
    // alone is noticed here.
    QCOMPARE(QString::fromUtf8(fromFile(txt)), read.text());
}

// No application object is created, so code called from these tests must not need one.
QTEST_APPLESS_MAIN(TestEscPosReceipt)
#include "tst_escposreceipt.moc"
