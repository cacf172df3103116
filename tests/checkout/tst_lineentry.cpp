// ctest-label: db
// Line entry by barcode on the main sales desk against a real database: what
// one Enter writes to GECICI, GUNLUKSATIS and STOK (piece, repeat, scale weight
// and scale piece barcodes, weighed goods by typed grams or the scale), price
// level, discount and mode, the carcass rule, the not-found path and the
// cash-register forwarding.

#include "Shop.h"

#include "core/Numbers.h"

using namespace shop;

// Drives the sales desk as a cashier would, through text typed into the barcode field, the
// quantity commands and Enter, then reads the rows back from the database. Each test builds its
// own Shop, so stock levels and the receipt number start from the same values and the tests do not
// depend on one another. Answers to input boxes and questions are queued on the scripted prompter
// before the action that asks for them, and the texts shown are checked afterwards. The _data
// slots supply the rows that QFETCH reads in the test of the same name.
class TestLineEntry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void quantityPrefixThenRepeat();
    void typedQuantityWaitsOutAHeldRow_data();
    void typedQuantityWaitsOutAHeldRow();
    void scaleWeightBarcode_data();
    void scaleWeightBarcode();
    void carcassOnlyFromScaleBarcodes();
    void priceLevelTwo_data();
    void priceLevelTwo();
    void discountForOneLineOnly();
    void goodsEntryMode();
    void scalePieceBarcode();
    void twentySixIsOrdinary();
    void weighedByTypedGrams_data();
    void weighedByTypedGrams();
    void weighedFromScale_data();
    void weighedFromScale();
    void notFound();
    void gateMarker();
    void quantityCommands();
    void cashRegisterForwarding();
    void impossibleEntriesWriteNothing_data();
    void impossibleEntriesWriteNothing();
};

// Another till holds the product's stock row past the lock wait: the line is
// not stored, the cashier is told, and the quantity typed before "*" is
// still there for the next scan, a new line or a repeat alike.
void TestLineEntry::typedQuantityWaitsOutAHeldRow_data()
{
    QTest::addColumn<bool>("repeat");
    // A repeat starts from a line of 1, so the waiting 2 brings it to 3; a new line gets just the
    // 2.
    QTest::addColumn<double>("quantity"); // of the line in the end
    QTest::newRow("new line") << false << 2.0;
    QTest::newRow("repeat") << true << 3.0;
}

// The refused scan and the retry run on the same desk, with the row held by a second attachment in
// between. This is the one kind of refusal here that keeps the typed quantity;
// impossibleEntriesWriteNothing covers those that drop it.
void TestLineEntry::typedQuantityWaitsOutAHeldRow()
{
    QFETCH(bool, repeat);
    QFETCH(double, quantity);
    Shop s;
    // Has to come before the other connection takes the row, otherwise this first scan would be
    // refused as well.
    if (repeat)
        s.scan(kSoda);
    fb::Connection other;
    other.attach(s.db.params());
    auto holding = std::make_unique<fb::Unit>(other);
    // Setting the column to itself changes no figure but still locks the row for as long as the
    // unit stays open, so the stock sums at the end need no correction.
    fb::exec(other, QStringLiteral("update STOK set STOK_MEVCUTU = STOK_MEVCUTU where STOK_BARKOD = :b"),
             {{QStringLiteral("b"), kSoda}});
    // Shortens the wait for the locked row, so the refusal comes quickly and the test does not sit
    // out the normal wait.
    s.conn().setLockWait(300);
    s.type(QStringLiteral("2"));
    s.desk->engine().star();
    // Emptied so that the count of 1 below covers the message of this scan alone.
    s.prompter.clear();
    s.scan(kSoda);
    QCOMPARE(s.prompter.texts().size(), 1);
    QVERIFY2(s.prompter.texts().value(0).contains(QStringLiteral("başka bir kasada")), qPrintable(s.prompter.texts().value(0)));
    QCOMPARE(s.desk->engine().quantity(), QStringLiteral("2"));
    // The refused line must leave nothing behind: the repeat case still has its one earlier row
    // and the new-line case has none.
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(repeat ? 1 : 0));

    // Destroying the unit without a commit rolls its update back and releases the lock.
    holding.reset(); // undone: the row is free again
    // Nothing is typed again before this scan; the 2 it sells is the quantity kept from the
    // refused attempt.
    s.scan(kSoda);
    const auto lines = s.lines();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0]["GCC_ADEDI"].toDouble(), quantity);
    QCOMPARE(s.stock(kSoda), 100.0 - quantity);
    QCOMPARE(s.desk->engine().quantity(), QString());
    other.detach();
}

// Follows one product through a first scan with a quantity and a second without, checking the
// receipt line, the journal row, the stock and the screen after each. The second half relies on
// the line of 3 left by the first.
void TestLineEntry::quantityPrefixThenRepeat()
{
    Shop s;
    s.type(QStringLiteral("3"));
    // The star moves the typed text from the barcode field to the quantity field, which leaves the
    // barcode field empty for the scan.
    s.desk->engine().star();
    QCOMPARE(s.desk->engine().quantity(), QStringLiteral("3"));
    QCOMPARE(s.desk->engine().barcode(), QString());
    s.scan(kSoda);

    auto lines = s.lines();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0]["GCC_ADEDI"].toDouble(), 3.0);
    QCOMPARE(lines[0]["GCC_FIYATI"].toDouble(), 2.5);
    QCOMPARE(lines[0]["GCC_TUTARI"].toDouble(), 7.5);
    // The VAT inside 7,50 at 8 %: 7,50 x 8 / 108 = 0,5555... -> 0,56.
    QCOMPARE(lines[0]["GCC_KDVS"].toDouble(), 0.56);
    QCOMPARE(lines[0]["GECICI_TKDV"].toDouble(), 0.56);
    // The net amount is the total less the rounded VAT: 7.50 - 0.56 = 6.94.
    QCOMPARE(lines[0]["GCC_NETF"].toDouble(), 6.94);
    QCOMPARE(lines[0]["GCC_KDVORANI"].toDouble(), 8.0);
    QCOMPARE(lines[0]["GCC_BIRIM"].toString(), QStringLiteral("ADET"));
    QVERIFY(qFuzzyCompare(lines[0]["KAR"].toDouble(), 1.5)); // 7.50 - 2.00 x 3
    QCOMPARE(lines[0]["GCC_BARKOD"].toString(), kSoda);
    QCOMPARE(lines[0]["GCC_STOKNO"].toInt(), qint64(11));
    QCOMPARE(lines[0]["GCC_FIS"].toInt(), qint64(41));
    QCOMPARE(lines[0]["GCC_TAR"].toDateTime(), QDateTime(QDate(2024, 5, 17), QTime(0, 0)));
    QCOMPARE(s.stock(kSoda), 97.0);
    auto journal = s.journal();
    QCOMPARE(journal.size(), 1);
    // The column names mislead here: KASIYER holds the direction of the movement, "cikis" for a
    // sale, while the cashier stands in GRUBU and the mode word in KAYSE.
    QCOMPARE(journal[0]["KASIYER"].toString(), QStringLiteral("cikis"));
    QCOMPARE(journal[0]["GRUBU"].toString(), kCashier);
    QCOMPARE(journal[0]["KAYSE"].toString(), QStringLiteral("satis"));
    QCOMPARE(journal[0]["STK_GRUBU"].toString(), QStringLiteral("GIDA"));
    QCOMPARE(journal[0]["SATIS_ADEDI"].toDouble(), 3.0);
    // The journal keeps the stock as it is after the movement, 100 - 3 = 97, not before it.
    QCOMPARE(journal[0]["STOKMEVCUTU"].toDouble(), 97.0);
    QVERIFY(journal[0]["ALISFIYATI"].isNull());
    // The quantity applies to one line and is cleared once that line is stored; the repeat below
    // depends on this to add 1 and not 3.
    QCOMPARE(s.desk->engine().quantity(), QString());
    QCOMPARE(s.desk->engine().barcode(), QString());
    QCOMPARE(s.desk->engine().productPanel().name, QStringLiteral("GAZOZ"));
    QCOMPARE(s.desk->engine().productPanel().stock, QStringLiteral("97"));
    // Everything of the line is committed: a second connection sees it.
    {
        // A separate attachment cannot see uncommitted rows, so a line left in an open transaction
        // would give 0 here although the desk's own connection shows it.
        fb::Connection other;
        other.attach(s.db.params());
        QCOMPARE(fb::scalar(other, QStringLiteral("select count(*) from GUNLUKSATIS")).toInt(), qint64(1));
        QCOMPARE(fb::scalar(other, QStringLiteral("select count(*) from GECICI")).toInt(), qint64(1));
    }

    // The same barcode again with an empty quantity field: the line grows to 4.
    s.scan(kSoda);
    lines = s.lines();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0]["GCC_ADEDI"].toDouble(), 4.0);
    QCOMPARE(lines[0]["GCC_TUTARI"].toDouble(), 10.0);
    QCOMPARE(s.stock(kSoda), 96.0);
    journal = s.journal();
    // The repeat updates the existing journal row, so the count stays 1 while its quantity and
    // remaining stock move on to 4 and 96.
    QCOMPARE(journal.size(), 1);
    QCOMPARE(journal[0]["SATIS_ADEDI"].toDouble(), 4.0);
    QCOMPARE(journal[0]["STOKMEVCUTU"].toDouble(), 96.0);
    QCOMPARE(s.count(QStringLiteral("FISSATIR_KAYIT")), qint64(1));
    QCOMPARE(s.desk->lines().rowCount(), 1);
    QCOMPARE(s.desk->engine().totalText(), QStringLiteral("10,00 TL."));
}

// The same label is read with three decimal settings. Its digits are 28, product 12345, weight
// 01250 and a last digit; 01250 means 1.250, 12.50 or 125.0 kg, so each decimal fewer multiplies
// the grams by ten.
void TestLineEntry::scaleWeightBarcode_data()
{
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<double>("grams");
    QTest::newRow("3 decimals") << QStringLiteral("3") << 1250.0;
    QTest::newRow("2 decimals") << QStringLiteral("2") << 12500.0;
    QTest::newRow("1 decimal") << QStringLiteral("1") << 125000.0;
}

void TestLineEntry::scaleWeightBarcode()
{
    QFETCH(QString, decimals);
    QFETCH(double, grams);
    Shop s;
    s.desk->setScaleDecimals(decimals);
    s.scan(QStringLiteral("2812345012500"));

    const auto lines = s.lines();
    QCOMPARE(lines.size(), 1);
    // The price of 20.00 is per kilogram while the line counts grams, hence the division by 1000:
    // 1250 g gives 25.00, with 1.85 VAT and 23.15 net.
    const double amount = 20.0 * grams / 1000;
    QCOMPARE(lines[0]["GCC_BARKOD"].toString(), kMince);
    QCOMPARE(lines[0]["GCC_ADEDI"].toDouble(), grams);
    QCOMPARE(lines[0]["GCC_TUTARI"].toDouble(), amount);
    const double vat = core::Numbers::roundMoney(amount * 8 / 108);
    QCOMPARE(lines[0]["GCC_KDVS"].toDouble(), vat);
    QCOMPARE(lines[0]["GCC_NETF"].toDouble(), core::Numbers::roundMoney(amount - vat));
    QCOMPARE(lines[0]["GCC_BIRIM"].toString(), QStringLiteral("KİLO"));
    // Weighed stock is kept in grams and may go below zero: the 125000 g case leaves 10000 -
    // 125000 = -115000, and the line is stored all the same.
    QCOMPARE(s.stock(kMince), 10000.0 - grams);
    const auto journal = s.journal();
    QCOMPARE(journal.size(), 1);
    QVERIFY(journal[0]["KAYSE"].isNull()); // weighed lines carry no mode word
    QCOMPARE(journal[0]["BARKODNO"].toString(), kMince);

    // Scanned again: a second line, never merged.
    s.scan(QStringLiteral("2812345012500"));
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(2));
    QCOMPARE(s.count(QStringLiteral("GUNLUKSATIS")), qint64(2));
}

// A label from the scale takes its grams off two stock rows, the product's own and that of the
// carcass it is cut from. The same product entered by its ordinary barcode moves only its own row.
void TestLineEntry::carcassOnlyFromScaleBarcodes()
{
    Shop s;
    s.scan(QStringLiteral("2812345007000")); // DANA KIYMA, 700 g
    QCOMPARE(s.stock(kMince), 9300.0);
    QCOMPARE(s.stock(kBeef), 100000.0 - 700);

    // Queued before the scan because the ordinary barcode carries no weight and opens the grams
    // box.
    s.prompter.answerInput(QStringLiteral("700"));
    s.scan(kMince); // a repeat of the weighed line: weight asked again, a new line
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(2));
    QCOMPARE(s.stock(kMince), 8600.0);
    QCOMPARE(s.stock(kBeef), 100000.0 - 700); // the ordinary barcode does not move the carcass
    // No line or journal row for the carcass itself.
    QCOMPARE(s.scalar(QStringLiteral("select count(*) from GUNLUKSATIS where BARKODNO = '91000'")).toInt(), qint64(0));
}

// Level 2 falls back to the level 1 price when STKSATIS2 is 0, but only for ordinary barcodes; a
// scale label takes the 0 as it stands.
void TestLineEntry::priceLevelTwo_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("price");
    QTest::newRow("ordinary, STKSATIS2 4") << kBread << 4.0;
    QTest::newRow("ordinary, STKSATIS2 0: level 1") << kMilk << 10.0;
    QTest::newRow("scale barcode, STKSATIS2 0: 0") << QStringLiteral("2812345012500") << 0.0;
}

void TestLineEntry::priceLevelTwo()
{
    QFETCH(QString, entry);
    QFETCH(double, price);
    Shop s;
    // Changing the price level asks for confirmation, so the yes has to be queued before
    // setPriceLevel.
    s.prompter.answerQuestion(true);
    s.desk->setPriceLevel(QStringLiteral("2"));
    QCOMPARE(s.desk->priceLevel(), QStringLiteral("2"));
    QCOMPARE(s.prompter.texts(), QStringList{QStringLiteral("Ürün satış fiyatı degiştirme")});
    s.scan(entry);
    QCOMPARE(s.lines().value(0)["GCC_FIYATI"].toDouble(), price);
}

// The discount is a percentage that the next line uses up: soda at 2.50 less 10 % is 2.25, then
// the bread sells at its full 5.00 and the desk's discount is back to 0.
void TestLineEntry::discountForOneLineOnly()
{
    Shop s;
    s.prompter.answerInput(QStringLiteral("10"));
    s.desk->askDiscount();
    QCOMPARE(s.desk->discount(), 10);
    s.scan(kSoda);
    s.scan(kBread);
    const auto lines = s.lines();
    QCOMPARE(lines[0]["GCC_FIYATI"].toDouble(), 2.25);
    QCOMPARE(lines[1]["GCC_FIYATI"].toDouble(), 5.0);
    QCOMPARE(s.desk->discount(), 0);
}

void TestLineEntry::goodsEntryMode()
{
    Shop s;
    // Set before the first scan, because the desk refuses a mode change once the receipt has
    // lines, as the end of this test shows.
    s.desk->setMode(QStringLiteral("giris"));
    QCOMPARE(s.desk->mode(), QStringLiteral("giris"));
    s.type(QStringLiteral("5"));
    s.desk->engine().star();
    s.scan(kSoda);
    const auto lines = s.lines();
    // Goods coming in are valued at the purchase price, 2.00 and not the selling price of 2.50, so
    // the profit columns stay null.
    QCOMPARE(lines[0]["GCC_FIYATI"].toDouble(), 2.0);
    QVERIFY(lines[0]["KAR"].isNull());
    QVERIFY(lines[0]["TKAR"].isNull());
    // The sign of the movement turns round in this mode: 100 + 5 = 105.
    QCOMPARE(s.stock(kSoda), 105.0);
    const auto journal = s.journal();
    QCOMPARE(journal[0]["KASIYER"].toString(), QStringLiteral("giris"));
    QCOMPARE(journal[0]["KAYSE"].toString(), QStringLiteral("giris"));

    // With lines the mode cannot change back.
    s.desk->setMode(QStringLiteral("satis"));
    QCOMPARE(s.desk->mode(), QStringLiteral("giris"));
    QCOMPARE(s.prompter.texts().last(), QStringLiteral("Acik Fisi Kapatin islem Gecersiz "));
}

// A "25" label holds a piece count where a "28" label holds the weight: 25, 54321, 00007 and a
// last digit. The three places a line is written to do not all use that count, so they are checked
// one by one.
void TestLineEntry::scalePieceBarcode()
{
    Shop s;
    s.scan(QStringLiteral("2554321000070"));
    auto lines = s.lines();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0]["GCC_BARKOD"].toString(), kEggs);
    QCOMPARE(lines[0]["GCC_ADEDI"].toDouble(), 1.0);
    // The 7 from the label reaches only the journal; the receipt line counts 1 and the stock goes
    // down by 1, from 30 to 29.
    QCOMPARE(s.journal()[0]["SATIS_ADEDI"].toDouble(), 7.0);
    QCOMPARE(s.stock(kEggs), 29.0);

    // With a quantity it takes the quantity and clears it.
    s.desk->engine().quantityKey(4);
    s.scan(QStringLiteral("2554321000070"));
    // Read at index 1 because a second scan of the label adds a line of its own and does not grow
    // the first.
    QCOMPARE(s.lines()[1]["GCC_ADEDI"].toDouble(), 4.0);
    QCOMPARE(s.desk->engine().quantity(), QString());

    // A weighed product behind a "25" barcode, a piece product behind a "28" one.
    s.scan(QStringLiteral("2512345000070"));
    QCOMPARE(s.prompter.texts().last(), QStringLiteral("bu fonksiyonu yanlızca ADETLİ ürünlerde kullanabilirsiniz"));
    s.scan(QStringLiteral("2854321000070"));
    QCOMPARE(s.prompter.texts().last(), QStringLiteral("bu fonksiyonu yanlızca tartılan ürünlerde kullanabilirsiniz"));
    // Still the two lines from before: both refused labels wrote nothing.
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(2));
    QCOMPARE(s.desk->engine().barcode(), QString());
}

// The prefix 26 gets no label treatment: the whole code is looked up and sold as an ordinary
// product.
void TestLineEntry::twentySixIsOrdinary()
{
    Shop s;
    s.scan(kTwentySix);
    QCOMPARE(s.lines().value(0)["GCC_BARKOD"].toString(), kTwentySix);
    QCOMPARE(s.lines().value(0)["GCC_FIYATI"].toDouble(), 7.0);
    // A scale code that is not a product is looked up as an ordinary barcode.
    s.scan(QStringLiteral("2899999012500"));
    // This is the padded wording used when the receipt already has a line; an empty receipt gets
    // the plain one, see notFound.
    QCOMPARE(s.prompter.texts().last(), QStringLiteral("   Stok Bulunamadı "));
}

void TestLineEntry::weighedByTypedGrams_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("cancel");
    // Anything that does not give a usable number of grams leaves no line. That covers a decimal
    // comma, 1e309, which is too large for a double, and "nan", which some number parsers accept.
    QTest::addColumn<double>("grams"); // 0: no line
    QTest::newRow("1250") << QStringLiteral("1250") << false << 1250.0;
    QTest::newRow("empty") << QString() << false << 0.0;
    QTest::newRow("cancelled") << QString() << true << 0.0;
    QTest::newRow("abc") << QStringLiteral("abc") << false << 0.0;
    QTest::newRow("1,5") << QStringLiteral("1,5") << false << 0.0;
    QTest::newRow("1e309") << QStringLiteral("1e309") << false << 0.0;
    QTest::newRow("nan") << QStringLiteral("nan") << false << 0.0;
}

void TestLineEntry::weighedByTypedGrams()
{
    QFETCH(QString, answer);
    QFETCH(bool, cancel);
    QFETCH(double, grams);
    Shop s;
    // A cancelled box is played by queueing no answer at all, which differs from queueing an empty
    // one.
    if (!cancel)
        s.prompter.answerInput(answer);
    s.scan(kCheese);
    QCOMPARE(s.prompter.asked().value(0).title, QStringLiteral("Agirlik girisi "));
    QCOMPARE(s.prompter.asked().value(0).text, QStringLiteral("Gram Olarak Agirlik "));
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(grams > 0 ? 1 : 0));
    QCOMPARE(s.count(QStringLiteral("GUNLUKSATIS")), qint64(grams > 0 ? 1 : 0));
    QCOMPARE(s.stock(kCheese), 5000.0 - grams);
    if (grams > 0) {
        const auto line = s.lines()[0];
        // 23,50 x 1,250 kg = 29,375: 29,38 in kuruş, its VAT inside it.
        QCOMPARE(line["GCC_TUTARI"].toDouble(), 29.38);
        // VAT is taken from the rounded amount: 29.38 x 8 / 108 = 2.176..., so 2.18.
        QCOMPARE(line["GCC_KDVS"].toDouble(), 2.18);
    }
    // Checked for the refused answers too: the field is emptied whether or not a line was stored.
    QCOMPARE(s.desk->engine().barcode(), QString());
}

void TestLineEntry::weighedFromScale_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("decimals");
    // A display text that means no reading and one that fails to convert both store nothing, but
    // only the second tells the cashier, so they need different markers.
    QTest::addColumn<double>("grams"); // -1: conversion error, no line; 0: no line
    QTest::newRow("1.250 / 3") << QStringLiteral("1.250") << QStringLiteral("3") << 1250.0;
    QTest::newRow("1.25 / 2") << QStringLiteral(" 1.25 ") << QStringLiteral("2") << 1250.0;
    // A comma is accepted as the decimal sign, and 0,5 kg becomes 500 g; the row above shows that
    // blanks around the number do no harm.
    QTest::newRow("0,5 / 1") << QStringLiteral("0,5") << QStringLiteral("1") << 500.0;
    QTest::newRow("no reading") << QStringLiteral("prtkpl") << QStringLiteral("3") << 0.0;
    QTest::newRow("not a number") << QStringLiteral("-") << QStringLiteral("3") << -1.0;
}

void TestLineEntry::weighedFromScale()
{
    QFETCH(QString, display);
    QFETCH(QString, decimals);
    QFETCH(double, grams);
    Shop s;
    // With a scale reported as present, the same cheese barcode that opens the grams box in
    // weighedByTypedGrams takes its weight from the port.
    s.ports.scale = true;
    s.ports.weight = display;
    s.desk->setScaleDecimals(decimals);
    s.scan(kCheese);
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(grams > 0 ? 1 : 0));
    if (grams > 0)
        QCOMPARE(s.lines()[0]["GCC_ADEDI"].toDouble(), grams);
    // The scale is read, not asked for.
    for (const auto& a : s.prompter.asked())
        QVERIFY(a.kind != ui::ScriptedPrompter::Asked::Input);
    // Only the conversion error, marked -1, shows a message; a good weight and a missing reading
    // pass without one.
    QCOMPARE(s.prompter.asked().size(), grams < 0 ? 1 : 0);
}

// An unknown barcode shows a message, plays the error sound and switches the alarm on and off
// again. The wording and the beep depend on whether the receipt has lines, so the scan is made
// once before the soda and once after it.
void TestLineEntry::notFound()
{
    Shop s;
    // Connected before the scan, since a spy records only what is emitted after it was created.
    QSignalSpy alarm(s.desk.get(), &checkout::SalesDesk::alarm);
    s.scan(QStringLiteral("4000000000001"));
    QCOMPARE(s.prompter.texts(), QStringList{QStringLiteral("Stok Bulunamadı")});
    QCOMPARE(s.sound.calls, QStringList{QStringLiteral("play ") + s.db.folder() + QStringLiteral("/home/hata.wav")});
    QCOMPARE(alarm.size(), 2);
    QCOMPARE(alarm[0][0].toBool(), true);
    QCOMPARE(alarm[1][0].toBool(), false);
    QCOMPARE(s.desk->engine().barcode(), QString());

    // With lines: the beep first, and the other text.
    s.scan(kSoda);
    // The first failure already recorded a sound; without this the beep would not be at index 0.
    s.sound.calls.clear();
    s.prompter.clear();
    s.scan(QStringLiteral("4000000000001"));
    QCOMPARE(s.prompter.texts(), QStringList{QStringLiteral("   Stok Bulunamadı ")});
    QCOMPARE(s.sound.calls.value(0), QStringLiteral("beep"));
    QCOMPARE(s.sound.calls.size(), 2);
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(1));
}

// With the marker at "as" the engine ignores both the star and Enter and leaves the typed text
// alone; with "ak" it works normally.
void TestLineEntry::gateMarker()
{
    Shop s;
    s.desk->setActiveMarker(QStringLiteral("as"));
    s.type(QStringLiteral("3"));
    s.desk->engine().star();
    QCOMPARE(s.desk->engine().quantity(), QString());
    QCOMPARE(s.desk->engine().barcode(), QStringLiteral("3")); // left to the field
    // Removes the "3" that the ignored star left in the field before the barcode is typed.
    s.desk->keypad(QStringLiteral("C"));
    s.type(kSoda);
    s.desk->engine().enter();
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(0));
    s.desk->setActiveMarker(QStringLiteral("ak"));
    // The barcode is not typed again: the blocked Enter left it in the field, so this one can sell
    // it.
    s.desk->engine().enter();
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(1));
}

void TestLineEntry::quantityCommands()
{
    Shop s;
    s.desk->engine().plusQuantity(); // empty counts as 1
    QCOMPARE(s.desk->engine().quantity(), QStringLiteral("2"));
    s.desk->engine().plusQuantity();
    QCOMPARE(s.desk->engine().quantity(), QStringLiteral("3"));
    // A quantity key replaces what is there: 3 becomes 15, not 18.
    s.desk->engine().quantityKey(15);
    QCOMPARE(s.desk->engine().quantity(), QStringLiteral("15"));
    s.type(QStringLiteral("ab"));
    s.desk->engine().star(); // not a whole number: 1
    QCOMPARE(s.desk->engine().quantity(), QStringLiteral("1"));
    s.prompter.answerInput(QStringLiteral("7"));
    s.desk->engine().askQuantity();
    QCOMPARE(s.prompter.asked().last().title, QStringLiteral("Ürün Adedi"));
    QCOMPARE(s.prompter.asked().last().text, QStringLiteral("Adet"));
    QCOMPARE(s.desk->engine().quantity(), QStringLiteral("7"));
}

// Sold barcodes are passed on to the cash register, each ended by a carriage return, only while
// the port status reads exactly "PORTACIK".
void TestLineEntry::cashRegisterForwarding()
{
    Shop s;
    s.ports.status = QStringLiteral("PORTACIK");
    s.desk->engine().enter(); // empty field: nothing at all
    QVERIFY(s.ports.sent.isEmpty());
    s.scan(kSoda);
    s.prompter.answerInput(QStringLiteral("1250"));
    s.scan(kMince);
    // The weighed product is not sent as it was scanned but as a label with prefix 27: 27, 12345,
    // the typed 1250 g as 01250, and a last 0.
    QCOMPARE(s.ports.sent, (QStringList{kSoda + QChar(13), QStringLiteral("2712345012500") + QChar(13)}));
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(2));

    // Another status text stops the forwarding.
    s.ports.status = QStringLiteral("PORT 2 ACIK");
    s.scan(kBread);
    QCOMPARE(s.ports.sent.size(), 2);
}

// Quantities and weights no line can have, and lines refused for what was
// scanned: a Turkish message, nothing written, the barcode field cleared with
// the keyboard, and no quantity left over to multiply the next good scan.
void TestLineEntry::impossibleEntriesWriteNothing_data()
{
    using checkout::LineEngine;
    // "type X", "*", "+", "scan X", "answer X" (queued), "ask" (the "Adet" box),
    // "decimals N"; the steps before "then" set the case up.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("message");
    const QString onlyPieces = QStringLiteral("bu fonksiyonu yanlızca ADETLİ ürünlerde kullanabilirsiniz");
    QTest::newRow("twelve nines before *") << QStringList{"type 999999999999", "*"} << LineEngine::kBadQuantity;
    // Twelve nines overflow a 32-bit integer but fit in 64 bits, while twenty overflow both, so
    // the two rows cover different ways a conversion can fail.
    QTest::newRow("twenty nines before *") << QStringList{"type 99999999999999999999", "*"} << LineEngine::kBadQuantity;
    QTest::newRow("0*") << QStringList{"type 0", "*"} << LineEngine::kBadQuantity;
    QTest::newRow("-5*") << QStringList{"type -5", "*"} << LineEngine::kBadQuantity;
    QTest::newRow("+ above 9.999") << QStringList{"type 9999", "*", "+"} << LineEngine::kBadQuantity;
    // Letters put in through the quantity box are refused at the scan, unlike letters before the
    // star, which count as 1 in quantityCommands.
    QTest::newRow("a typed quantity that is no number") << QStringList{"answer abc", "ask", "scan " + kSoda}
                                                        << LineEngine::kBadQuantity;
    QTest::newRow("15* then not found") << QStringList{"type 15", "*", "scan 4000000000001"}
                                        << QStringLiteral("Stok Bulunamadı");
    QTest::newRow("15* then a piece label of a weighed product") << QStringList{"type 15", "*", "scan 2512345000070"}
                                                                 << onlyPieces;
    // The first 9999 pieces are accepted although the stock is only 100; it is the repeat, 9999 +
    // 1 = 10000, that passes the limit.
    QTest::newRow("a repeat beyond 9.999") << QStringList{"type 9999", "*", "scan " + kSoda, "then", "scan " + kSoda}
                                                    << LineEngine::kBadQuantity;
    QTest::newRow("label with a letter in its weight") << QStringList{"scan 28123450A500"}
                                                       << LineEngine::kUnreadableLabel;
    QTest::newRow("label with a minus in its weight") << QStringList{"scan 2812345-0500"}
                                                      << LineEngine::kUnreadableLabel;
    QTest::newRow("label of 0 g") << QStringList{"scan 2812345000000"} << LineEngine::kBadWeight;
    // With no decimals 01250 is read as 1250 kg, well over the limit, though the same label is an
    // ordinary 1.250 kg with three.
    QTest::newRow("label weighing over 500 kg") << QStringList{"decimals 0", "then", "scan 2812345012500"}
                                                << LineEngine::kBadWeight;
    QTest::newRow("typed -500 g") << QStringList{"answer -500", "scan " + kCheese} << LineEngine::kBadWeight;
    QTest::newRow("typed 600 kg") << QStringList{"answer 600000", "scan " + kCheese} << LineEngine::kBadWeight;
    // Answers are used in the order they were queued: the barcode goes to the first box that F
    // opens and the amount to the second.
    QTest::newRow("F with a negative amount") << QStringList{"answer " + kCheese, "answer -10", "type F"}
                                              << LineEngine::kBadWeight;
    QTest::newRow("G with 0 g") << QStringList{"answer " + kCheese, "answer 0", "type G"} << LineEngine::kBadWeight;
    QTest::newRow("T of 0 pieces") << QStringList{"answer 0", "ask", "answer 5", "type T"} << LineEngine::kBadQuantity;
}

// Plays the steps of a row in two parts, takes a picture of the books between them and compares it
// after the refusal. The last scan then proves that the desk is still usable and carries nothing
// over.
void TestLineEntry::impossibleEntriesWriteNothing()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, message);
    Shop s;
    checkout::LineEngine& e = s.desk->engine();
    // Covers every product, so a movement on a row the case does not mention would show up too.
    const auto stocks = [&] { return s.rows(QStringLiteral("select STK_IDN, STOK_MEVCUTU from STOK order by STK_IDN")); };
    // QFAIL inside the lambda leaves only the lambda; the test is marked as failed, but the steps
    // after it still run.
    const auto play = [&](const QString& step) {
        if (step == u"*")
            e.star();
        else if (step == u"+")
            e.plusQuantity();
        else if (step == u"ask")
            e.askQuantity();
        else if (step.startsWith(u"decimals "))
            s.desk->setScaleDecimals(step.mid(9));
        else if (step.startsWith(u"type "))
            s.type(step.mid(5));
        else if (step.startsWith(u"scan "))
            s.scan(step.mid(5));
        else if (step.startsWith(u"answer "))
            s.prompter.answerInput(step.mid(7));
        else
            QFAIL(qPrintable(step));
    };
    // What comes before "then" sets the case up; the books are compared from there.
    const qsizetype then = steps.indexOf(QStringLiteral("then"));
    // Without a "then" indexOf gives -1: this loop does not run and the one below starts at step
    // 0, so every step counts as part of the refused entry.
    for (qsizetype i = 0; i < then; ++i)
        play(steps[i]);
    const auto linesBefore = s.lines();
    const qint64 journalBefore = s.count(QStringLiteral("GUNLUKSATIS"));
    const auto stockBefore = stocks();
    s.prompter.clear();
    // Created after the set-up steps, so that a focus request from an accepted line cannot satisfy
    // the check at the end.
    QSignalSpy focus(&e, &checkout::LineEngine::focusBarcode);
    for (qsizetype i = then + 1; i < steps.size(); ++i)
        play(steps[i]);

    // Reading through value() gives an empty string when no message came, so the comparison fails
    // cleanly where last() on an empty list would abort.
    QCOMPARE(s.prompter.texts().value(s.prompter.texts().size() - 1), message);
    QCOMPARE(s.lines(), linesBefore);
    QCOMPARE(s.count(QStringLiteral("GUNLUKSATIS")), journalBefore);
    QCOMPARE(stocks(), stockBefore);
    QCOMPARE(e.quantity(), QString());
    QCOMPARE(e.barcode(), QString());
    QVERIFY(!focus.isEmpty());

    // The next good scan sells one piece.
    s.scan(kEggs);
    // No row of the table uses kEggs, so this scan cannot merge into an earlier line, and a
    // leftover quantity would show as something other than 1.
    const auto lines = s.lines();
    QCOMPARE(lines.last()["GCC_BARKOD"].toString(), kEggs);
    QCOMPARE(lines.last()["GCC_ADEDI"].toDouble(), 1.0);
}

QTEST_GUILESS_MAIN(TestLineEntry)
#include "tst_lineentry.moc"
