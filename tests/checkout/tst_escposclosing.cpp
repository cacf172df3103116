// ctest-label: db
// The ESC/POS printer behind the real closings: the receipt a closing
// commits is the one printed (its number, lines and words), and the drawer
// opens for exactly the closings that move cash through the till.

#include "EscPosText.h"
#include "Shop.h"
#include "checkout/Closing.h"
#include "print/EscPosReceiptPrinter.h"

#include <QTemporaryDir>

using namespace shop;
using checkout::ClosingKind;

// Lets the closing kind travel through the test's data table, whose cells are stored by meta-type.
Q_DECLARE_METATYPE(checkout::ClosingKind)

class TestEscPosClosing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void printedAndKicked_data();
    void printedAndKicked();
};

void TestEscPosClosing::printedAndKicked_data()
{
    // Each column's type and name must match its QFETCH in printedAndKicked(), or the row aborts
    // there.
    QTest::addColumn<ClosingKind>("kind");
    QTest::addColumn<QString>("manner"); // "Satış Şekli" as printed
    QTest::addColumn<bool>("kicked");
    QTest::newRow("cash") << ClosingKind::Cash << QStringLiteral("Pesin") << true;
    // Part cash is enough to open the drawer, and the receipt carries the same word as a pure cash
    // sale.
    QTest::newRow("mixed") << ClosingKind::Mixed << QStringLiteral("Pesin") << true;
    QTest::newRow("return") << ClosingKind::Return << QStringLiteral("iade") << true;
    QTest::newRow("card") << ClosingKind::Card << QStringLiteral("Kredikarti") << false;
    QTest::newRow("own use") << ClosingKind::OwnUse << QStringLiteral("Promasyon/Tüketimim") << false;
}

void TestEscPosClosing::printedAndKicked()
{
    QFETCH(ClosingKind, kind);
    QFETCH(QString, manner);
    QFETCH(bool, kicked);
    Shop s;
    QTemporaryDir dir;
    printing::EscPosSettings settings;
    settings.kind = printing::EscPosSettings::Kind::EscPos;
    settings.device = dir.filePath(QStringLiteral("lp0"));
    settings.drawerKick = true;
    // An empty ordinary file takes the device's place, so the bytes sent can be read back below.
    QFile(settings.device).open(QIODevice::WriteOnly);
    printing::EscPosReceiptPrinter printer(settings, QStringLiteral("KARDEŞLER GIDA"), s.prompter);
    checkout::Closing& c = s.desk->closing();
    c.setPrinter(printer);
    c.setPrintSwitch(true);
    s.scan(kSoda);
    s.scan(kBread);
    checkout::ClosingRequest r;
    r.kind = kind;
    // The two parts add up to the receipt: soda 2,50 plus bread 5,00 is 7,50. Every row sends
    // them, whatever its kind.
    r.cashPart = 2.5;
    r.cardPart = 5;
    QVERIFY(c.close(r));
    // The printer was given this same prompter, so a message from either the closing or the
    // printing fails here.
    QCOMPARE(s.prompter.texts(), QStringList());

    QFile f(settings.device);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Decoded with the code page and width the printer was set up with; otherwise the Turkish
    // letters and columns would not compare.
    const escpos::Reading read = escpos::read(bytes, settings.codePage, settings.columns);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    const QStringList& l = read.lines;
    QCOMPARE(l.value(0).trimmed(), QStringLiteral("KARDEŞLER GIDA"));
    // value() gives an empty string past the end, so a receipt cut short fails the comparison
    // instead of asserting.
    QCOMPARE(l.value(1), QStringLiteral("Tarih Saat  17.05.2024 09:30"));
    QCOMPARE(l.value(2), QStringLiteral("Kasiyer     AYŞE"));
    QCOMPARE(l.value(3), QStringLiteral("Fis no:     41"));
    QCOMPARE(l.mid(6, 2), (QStringList{QStringLiteral("GAZOZ         1    2,50     2,50"),
                                       QStringLiteral("EKMEK         1    5,00     5,00")}));
    QCOMPARE(l.value(9), QStringLiteral("Toplam Tutar             7,50 TL"));
    QVERIFY(l.contains(QStringLiteral("Satış Şekli ") + manner));
    // The drawer pulse, ESC p 0 25 250, must be the last thing sent. The explicit length 5 keeps
    // the zero byte from ending the literal after two bytes.
    QCOMPARE(bytes.endsWith(QByteArray("\x1bp\x00\x19\xfa", 5)), kicked);
}

QTEST_GUILESS_MAIN(TestEscPosClosing)
#include "tst_escposclosing.moc"
