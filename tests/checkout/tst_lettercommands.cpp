// ctest-label: db
// The letter commands typed into the barcode field ("S", "Y", "T", "F", "G",
// "L"), the line corrections on the selected line, the totals displays, and
// the rule that a line, a removal and a cancel are each one unit of work.

#include "Shop.h"
#include "ui/screens/DatasetModel.h"

using namespace shop;

// Drives a sales desk the way a cashier would and compares what the database, the displays and the
// scripted prompter hold afterwards. Each test builds its own Shop, so stock, receipt number and
// tables start from the same known state and no test depends on another. Answers are queued on the
// prompter before the action that asks for them, and clearing the prompter restarts its record for
// the next check. Most checks follow one entry through the receipt line (GECICI), the journal row
// (GUNLUKSATIS), the link row (FISSATIR_KAYIT) and the stock, which must move together or not at
// all.
class TestLetterCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls each private slot as a test and pairs it with its table by name: a slot ending
    // in _data feeds the slot of the same name without that ending, so the two must be renamed
    // together.
    void removeLastInBothModes_data();
    void removeLastInBothModes();
    void removeWithoutLines();
    void removeUndefinedLineMovesNoStock();
    void cancelWholeReceipt();
    void undefinedProduct();
    void undefinedProductAnswers_data();
    void undefinedProductAnswers();
    void saleByAmount();
    void saleByAmountEdges();
    void saleByGrams_data();
    void saleByGrams();
    void productList();
    void totalsDisplays();
    void lineEdit();
    void selectedLine();
    void lineIsOneUnitOfWork_data();
    void lineIsOneUnitOfWork();
    void cancelIsOneUnitOfWork();
    void removalAfterRestart();
    void restartKeepsTheLinesMode_data();
    void restartKeepsTheLinesMode();
};

// The stock column is the soda's level while its line of five exists: 100 - 5 = 95 for a sale, 100
// + 5 = 105 for a stock entry. The lower case row shows that the letter's case does not matter.
void TestLetterCommands::removeLastInBothModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<double>("stockWithLine");
    QTest::newRow("satis") << QStringLiteral("satis") << QStringLiteral("S") << 95.0;
    QTest::newRow("giris, lower case") << QStringLiteral("giris") << QStringLiteral("s") << 105.0;
}

void TestLetterCommands::removeLastInBothModes()
{
    QFETCH(QString, mode);
    QFETCH(QString, letter);
    QFETCH(double, stockWithLine);
    Shop s;
    // The mode is set before the first scan because it decides which way the stock moves.
    s.desk->setMode(mode);
    s.scan(kBread);
    // The quantity is pressed after the bread, so it applies to the soda only; the bread stays a
    // line of one.
    s.desk->engine().quantityKey(5);
    s.scan(kSoda);
    QCOMPARE(s.stock(kSoda), stockWithLine);

    // No: nothing goes.
    s.prompter.answerQuestion(false);
    s.type(letter);
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(2));
    // The barcode field has to be empty even after a refusal, or the letter would be left in front
    // of the next code.
    QCOMPARE(s.desk->engine().barcode(), QString());

    // Yes, and no Enter is needed: the letter starts the command.
    s.prompter.clear();
    // The earlier record is cleared first, so entry 0 below is this second question and not the
    // one answered with no.
    s.prompter.answerQuestion(true);
    s.type(letter);
    // value(0) gives a default entry when nothing was asked, so a missing question shows up as a
    // failed comparison and not as an index out of range.
    QCOMPARE(s.prompter.asked().value(0).text, QStringLiteral("Son satış Silinecek"));
    QCOMPARE(s.prompter.asked().value(0).title, QStringLiteral("satış Silme"));
    QCOMPARE(s.prompter.asked().value(0).icon, ui::Icon::Warning);
    QCOMPARE(s.stock(kSoda), 100.0);
    const auto lines = s.lines();
    // A failed QCOMPARE leaves the test function, so this size check also protects the lines[0]
    // that follows.
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0]["GCC_BARKOD"].toString(), kBread);
    QCOMPARE(s.journal().size(), 1);
    QCOMPARE(s.journal()[0]["BARKODNO"].toString(), kBread);
    // One link row is left for the one line left; the removed line takes its own link with it.
    QCOMPARE(s.count(QStringLiteral("FISSATIR_KAYIT")), qint64(1));
    QCOMPARE(s.desk->lines().rowCount(), 1);
    QCOMPARE(s.desk->engine().productPanel().name, QString());
}

// With an empty receipt both letters and the removal of the selected line give the same single
// message. The whole list of texts is compared, so a confirmation question asked before it would
// fail the test.
void TestLetterCommands::removeWithoutLines()
{
    Shop s;
    for (const QString& letter : {QStringLiteral("S"), QStringLiteral("Y")}) {
        s.prompter.clear();
        s.type(letter);
        QCOMPARE(s.prompter.texts(), QStringList{QStringLiteral("Silinecek Kayıt YOK ")});
        QCOMPARE(s.desk->engine().barcode(), QString());
    }
    s.prompter.clear();
    s.desk->engine().removeSelectedLine();
    QCOMPARE(s.prompter.texts(), QStringList{QStringLiteral("Silinecek Kayıt YOK ")});
}

// An undefined line can carry the number of a real product, and its removal must not give stock
// back to that product. The soda goes from 100 to 99 by its own scan, "T" leaves it there, and so
// must "S"; a removal that went by STOK_NUM alone would end at 100.
void TestLetterCommands::removeUndefinedLineMovesNoStock()
{
    Shop s;
    s.scan(kSoda); // the product list's current row gives the undefined line its STOK_NUM
    s.prompter.answerInput(QStringLiteral("4"));
    s.type(QStringLiteral("T"));
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(2));
    QCOMPARE(s.lines()[1]["GCC_STOKNO"].toInt(), qint64(11));
    s.prompter.answerQuestion(true);
    s.type(QStringLiteral("S"));
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(1));
    QCOMPARE(s.count(QStringLiteral("GUNLUKSATIS")), qint64(1));
    QCOMPARE(s.stock(kSoda), 99.0);
}

// Cancelling must undo every line and leave one SATIS row marked "iptal" with the receipt's full
// amount.
void TestLetterCommands::cancelWholeReceipt()
{
    Shop s;
    // 3 x 2.50 makes the 7.50; the next scan is one piece again, since the key counts for a single
    // line.
    s.desk->engine().quantityKey(3);
    s.scan(kSoda);                          // 7.50
    s.scan(kBread);                         // 5.00
    // The scale label carries the weight in the five digits before the last one: 01500 is 1500 g,
    // and at 20.00 a kilo that is 30.00. The three lines add up to 7.50 + 5.00 + 30.00 = 42.50.
    s.scan(QStringLiteral("2812345015000")); // 1500 g mince: 30.00
    QCOMPARE(s.desk->engine().totalText(), QStringLiteral("42,50 TL."));

    s.prompter.answerQuestion(false);
    s.type(QStringLiteral("Y"));
    // All three lines survive a no; the cancel starts only after the question is answered with
    // yes.
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(3));

    s.prompter.clear();
    s.prompter.answerQuestion(true);
    s.type(QStringLiteral("Y"));
    QCOMPARE(s.prompter.asked().value(0).text, QStringLiteral("Fiş komple silinecek"));
    QCOMPARE(s.prompter.asked().value(0).title, QStringLiteral("Fiş Silme"));
    QCOMPARE(s.stock(kSoda), 100.0);
    QCOMPARE(s.stock(kBread), 50.0);
    QCOMPARE(s.stock(kMince), 10000.0);
    // Selling 1500 g of mince also takes 1500 g from the beef row. The cancel restores the mince
    // row alone, so the beef stays at 98500.
    QCOMPARE(s.stock(kBeef), 100000.0 - 1500); // the carcass is not given back
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(0));
    QCOMPARE(s.count(QStringLiteral("GUNLUKSATIS")), qint64(0));
    QCOMPARE(s.count(QStringLiteral("FISSATIR_KAYIT")), qint64(0));
    const auto satis = s.rows(QStringLiteral("select * from SATIS"));
    QCOMPARE(satis.size(), 1);
    QCOMPARE(satis[0]["SAT_SEKLI"].toString(), QStringLiteral("iptal"));
    // The amount is the receipt total from before the lines were deleted, so it has to be taken
    // before the receipt is emptied.
    QCOMPARE(satis[0]["TUTAR"].toDouble(), 42.5);
    QCOMPARE(satis[0]["KIME"].toString(), QStringLiteral(" "));
    QCOMPARE(satis[0]["KASIYER"].toString(), kCashier);
    QCOMPARE(satis[0]["FIS_NO"].toInt(), qint64(41));
    // A cancelled receipt's number is not used again: the next receipt takes 42.
    QCOMPARE(s.desk->receiptNumberText(), QStringLiteral("42"));
    QCOMPARE(s.desk->lines().rowCount(), 0);
    QCOMPARE(s.desk->engine().totalText(), QStringLiteral("0,00 TL."));
}

// "T" sells something that has no stock card: the typed price becomes a line of one piece with a
// generated name, without VAT or profit, and the journal row leaves its product fields null.
void TestLetterCommands::undefinedProduct()
{
    Shop s;
    s.prompter.answerInput(QStringLiteral("7,5"));
    s.type(QStringLiteral("T"));
    QCOMPARE(s.prompter.asked().value(0).title, QStringLiteral("Urun fiyati "));
    QCOMPARE(s.prompter.asked().value(0).text, QStringLiteral("Lutfen Fiyat Giriniz"));
    const auto lines = s.lines();
    QCOMPARE(lines.size(), 1);
    // The name is built from the answer, with the decimal comma as typed.
    QCOMPARE(lines[0]["GCC_STOKADI"].toString(), QStringLiteral("7,5 TL lik ürün"));
    QCOMPARE(lines[0]["GCC_BARKOD"].toString(), QStringLiteral("Tanımlanmamıs"));
    QCOMPARE(lines[0]["GCC_FIYATI"].toDouble(), 7.5);
    QCOMPARE(lines[0]["GCC_ADEDI"].toDouble(), 1.0);
    QCOMPARE(lines[0]["GCC_TUTARI"].toDouble(), 7.5);
    QVERIFY(lines[0]["GCC_KDVS"].isNull());
    QVERIFY(lines[0]["KAR"].isNull());
    const auto journal = s.journal();
    QCOMPARE(journal.size(), 1);
    QCOMPARE(journal[0]["ADI"].toString(), QStringLiteral("Tanimlanmamis"));
    QCOMPARE(journal[0]["KASIYER"].toString(), QStringLiteral("cıkıs"));
    QVERIFY(journal[0]["BARKODNO"].isNull());
    QVERIFY(journal[0]["STOKMEVCUTU"].isNull());
    QVERIFY(journal[0]["GRUBU"].isNull());
    QVERIFY(journal[0]["KAYSE"].isNull());
    // The sum runs over the starting stock of all nine products, so a movement on whichever card
    // happened to be current would change it.
    QCOMPARE(s.scalar(QStringLiteral("select sum(STOK_MEVCUTU) from STOK")).toDouble(),
             100.0 + 50 + 40 + 10000 + 5000 + 8000 + 30 + 20 + 100000);

    // Not in mode "giris".
    Shop g;
    g.desk->setMode(QStringLiteral("giris"));
    g.type(QStringLiteral("T"));
    // The refusal is the only text recorded, so in this mode the price is not even asked for.
    QCOMPARE(g.prompter.texts(), QStringList{QStringLiteral("Tanımlanmamıs urun fonksiyonunu giriste kullanamassınız")});
    QCOMPARE(g.count(QStringLiteral("GECICI")), qint64(0));
}

// An empty message means the answer is accepted and the price column is the amount expected on the
// line. With a message, nothing may be stored and the price column is not looked at.
void TestLetterCommands::undefinedProductAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("message"); // empty: a line is stored
    QTest::addColumn<double>("price");
    QTest::addColumn<int>("pieces"); // the quantity key pressed first; 0: none
    const QString blank = QStringLiteral("ürün fiyatını boş geçemezsiniz");
    const QString zero = QStringLiteral("sıfır tl lik ürün satamazsınız");
    const QString tooLarge = checkout::LineEngine::kNotAnAmount;
    QTest::newRow("empty") << QString() << false << blank << 0.0 << 0;
    // A cancelled input box ends in the same message as an empty answer.
    QTest::newRow("cancelled") << QString() << true << blank << 0.0 << 0;
    QTest::newRow("abc") << QStringLiteral("abc") << false << zero << 0.0 << 0;
    QTest::newRow("0") << QStringLiteral("0") << false << zero << 0.0 << 0;
    // 1e309 is beyond the range of a double, so it counts as no number and gets the message for
    // zero, as "abc" and "nan" do.
    QTest::newRow("1e309") << QStringLiteral("1e309") << false << zero << 0.0 << 0;
    QTest::newRow("nan") << QStringLiteral("nan") << false << zero << 0.0 << 0;
    QTest::newRow("1,5") << QStringLiteral("1,5") << false << QString() << 1.5 << 0;
    QTest::newRow("1.5") << QStringLiteral("1.5") << false << QString() << 1.5 << 0;
    QTest::newRow("-3 is accepted") << QStringLiteral("-3") << false << QString() << -3.0 << 0;
    // The price alone is a valid double, but 15 x 1e308 = 1.5e309 is not, so the check has to be
    // made on the amount and not just on the answer.
    QTest::newRow("15 x 1e308: no finite amount") << QStringLiteral("1e308") << false << tooLarge << 0.0 << 15;
    QTest::newRow("1e308 once is a number") << QStringLiteral("1e308") << false << QString() << 1e308 << 0;
}

void TestLetterCommands::undefinedProductAnswers()
{
    QFETCH(QString, answer);
    QFETCH(bool, cancel);
    QFETCH(QString, message);
    QFETCH(double, price);
    QFETCH(int, pieces);
    Shop s;
    // The quantity key is pressed only when the row asks for it; 0 leaves the engine at its
    // default of one piece.
    if (pieces > 0)
        s.desk->engine().quantityKey(pieces);
    // With no answer queued the scripted prompter behaves as if the input box had been cancelled.
    if (!cancel)
        s.prompter.answerInput(answer);
    s.type(QStringLiteral("T"));
    // Line and journal row are counted together: an accepted answer writes both, a refused one
    // writes neither.
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(message.isEmpty() ? 1 : 0));
    QCOMPARE(s.count(QStringLiteral("GUNLUKSATIS")), qint64(message.isEmpty() ? 1 : 0));
    if (message.isEmpty())
        QCOMPARE(s.lines()[0]["GCC_TUTARI"].toDouble(), price);
    else
        QCOMPARE(s.prompter.texts().last(), message);
    QCOMPARE(s.desk->engine().barcode(), QString());
}

// "F" turns an amount of money into a weight: 10 / 23.50 x 1000 = 425.53, stored as 426 whole
// grams. The line's amount is then worked out again from those grams, which is why it is 10.01 and
// not the 10 that was typed.
void TestLetterCommands::saleByAmount()
{
    Shop s;
    // Answers are used up in the order they were queued: first the barcode, then the amount.
    s.prompter.answerInput(kCheese);
    s.prompter.answerInput(QStringLiteral("10"));
    s.type(QStringLiteral("F"));
    QCOMPARE(s.prompter.asked().value(0).title, QStringLiteral("Barkod Girisi "));
    QCOMPARE(s.prompter.asked().value(1).title, QStringLiteral("Tutar "));
    QCOMPARE(s.prompter.asked().value(1).text, QStringLiteral("URUN TUTARI  "));
    const auto lines = s.lines();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0]["GCC_ADEDI"].toDouble(), 426.0);
    QCOMPARE(lines[0]["GCC_FIYATI"].toDouble(), 23.5);
    // 426 g at 23,50 is 10,011: 10,01 in kuruş, its VAT inside it.
    QCOMPARE(lines[0]["GCC_TUTARI"].toDouble(), 10.01);
    // Net and VAT must add up to the amount exactly: 9.27 + 0.74 = 10.01. The figures fit a rate
    // of 8 percent taken out of the price, 10.01 / 1.08 = 9.27.
    QCOMPARE(lines[0]["GCC_NETF"].toDouble(), 9.27);
    QCOMPARE(lines[0]["GCC_KDVS"].toDouble(), 0.74);
    QVERIFY(lines[0]["KAR"].isNull());
    // The stock falls by the rounded grams on the line and not by the 425.53 the amount would buy.
    QCOMPARE(s.stock(kCheese), 5000.0 - 426);
    const auto journal = s.journal();
    QCOMPARE(journal[0]["KASIYER"].toString(), QStringLiteral("cikis"));
    QCOMPARE(journal[0]["STOKMEVCUTU"].toDouble(), 5000.0); // before the line, in mode "satis"
    QVERIFY(journal[0]["GRUBU"].isNull());
    QVERIFY(journal[0]["STK_GRUBU"].isNull());
    QCOMPARE(s.desk->engine().barcode(), QString());
}

// Each block has its own Shop, so a price level, a mode or a changed buying price does not reach
// the next block.
void TestLetterCommands::saleByAmountEdges()
{
    {   // level "2" with STKSATIS2 0: the amount buys 0 g, which no line can weigh
        Shop s;
        // Changing the price level asks for confirmation, so the yes has to be queued before the
        // call and ahead of the two answers meant for "F".
        s.prompter.answerQuestion(true);
        s.desk->setPriceLevel(QStringLiteral("2"));
        s.prompter.answerInput(kCheese);
        s.prompter.answerInput(QStringLiteral("10"));
        s.type(QStringLiteral("F"));
        QCOMPARE(s.prompter.texts().last(), checkout::LineEngine::kBadWeight);
        QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(0));
        QCOMPARE(s.stock(kCheese), 5000.0);
    }
    {   // the answers
        Shop s;
        // Only the barcode is queued; the amount box finds no answer and counts as cancelled.
        s.prompter.answerInput(kCheese); // second answer cancelled
        s.type(QStringLiteral("F"));
        QCOMPARE(s.prompter.texts().last(), QStringLiteral(" barkod ve agırlık bos gecilemez"));
        // The soda is sold by the piece, so an amount cannot be turned into grams for it, and it
        // is refused after both answers are given.
        s.prompter.answerInput(kSoda);
        s.prompter.answerInput(QStringLiteral("10"));
        s.type(QStringLiteral("F"));
        QCOMPARE(s.prompter.texts().last(), QStringLiteral("bu fonksiyonu yanlızca tartılan ürünlerde kullanabilirsiniz"));
        s.prompter.clear();
        s.prompter.answerInput(QStringLiteral("99999"));
        s.prompter.answerInput(QStringLiteral("10"));
        s.type(QStringLiteral("F"));
        // The two entries are the two input boxes themselves. The clear above is what makes this
        // count exact.
        QCOMPARE(s.prompter.asked().size(), 2); // not found: no message
        QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(0));
        QCOMPARE(s.desk->engine().barcode(), QString());
    }
    {   // mode "giris" with no buying price: the division fails and nothing is stored
        Shop s;
        s.desk->setMode(QStringLiteral("giris"));
        // In this mode the amount is divided by the buying price, so a buying price of 0 makes the
        // division fail where a selling price would not.
        fb::exec(s.conn(), QStringLiteral("update STOK set STK_ALIS = 0 where STOK_BARKOD = :b"), {{"b", kCheese}});
        s.prompter.answerInput(kCheese);
        s.prompter.answerInput(QStringLiteral("10"));
        s.type(QStringLiteral("F"));
        // The failure must reach the cashier as a message; the checks after it show that neither a
        // line nor a stock movement got through.
        QCOMPARE(s.prompter.asked().last().kind, ui::ScriptedPrompter::Asked::Message);
        QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(0));
        QCOMPARE(s.stock(kCheese), 5000.0);
    }
}

// A stored weight of 0 marks a refused answer. The accepted one gives 750 x 12.90 / 1000 = 9.675,
// which is rounded up to 9.68.
void TestLetterCommands::saleByGrams_data()
{
    QTest::addColumn<QString>("grams");
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("amount");
    QTest::newRow("750") << QStringLiteral("750") << 750.0 << 9.68; // 9,675 at 12,90
    // No weight a line can have: refused.
    QTest::newRow("abc: 0 g") << QStringLiteral("abc") << 0.0 << 0.0;
    // Grams are whole numbers, so a decimal comma makes the answer unreadable as a weight; it is
    // not cut down to 1 g.
    QTest::newRow("1,5: 0 g") << QStringLiteral("1,5") << 0.0 << 0.0;
    QTest::newRow("1e309: 0 g") << QStringLiteral("1e309") << 0.0 << 0.0;
    QTest::newRow("-3") << QStringLiteral("-3") << 0.0 << 0.0;
}

void TestLetterCommands::saleByGrams()
{
    QFETCH(QString, grams);
    QFETCH(double, stored);
    QFETCH(double, amount);
    Shop s;
    s.desk->setMode(QStringLiteral("giris")); // "G" works in both modes; here at the buying price
    // The last mode set is the one that counts: the line below is entered as a sale, so the stock
    // falls.
    s.desk->setMode(QStringLiteral("satis"));
    s.prompter.answerInput(kOlives);
    s.prompter.answerInput(grams);
    s.type(QStringLiteral("G"));
    QCOMPARE(s.prompter.asked().value(1).title, QStringLiteral("Agirlik girisi "));
    const auto lines = s.lines();
    // This holds for both kinds of row, because a refused answer has a stored weight of 0 and so
    // expects the full 8000.
    QCOMPARE(s.stock(kOlives), 8000.0 - stored);
    if (stored == 0) {
        QCOMPARE(s.prompter.texts().last(), checkout::LineEngine::kBadWeight);
        QCOMPARE(lines.size(), 0);
        QCOMPARE(s.count(QStringLiteral("GUNLUKSATIS")), qint64(0));
        // A refused weight leaves no line to look at, so the checks that index into the lines must
        // not be reached.
        return;
    }
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0]["GCC_ADEDI"].toDouble(), stored);
    QCOMPARE(lines[0]["GCC_TUTARI"].toDouble(), amount);
    // Here the journal holds the stock after the line, 8000 - 750 = 7250, whereas a sale by amount
    // records the stock before it.
    QCOMPARE(s.journal()[0]["STOKMEVCUTU"].toDouble(), 8000.0 - stored);
}

void TestLetterCommands::productList()
{
    Shop s;
    // The spy has to exist before the letter is typed, since it records only signals sent after it
    // is connected.
    QSignalSpy shown(s.desk.get(), &checkout::SalesDesk::productListRequested);
    s.type(QStringLiteral("L"));
    QCOMPARE(shown.size(), 1);
    QVERIFY(s.desk->panelVisible(checkout::Panel::ProductList));
    QCOMPARE(s.desk->engine().barcode(), QString());
    s.desk->hidePanel(checkout::Panel::ProductList);
    QVERIFY(!s.desk->panelVisible(checkout::Panel::ProductList));
}

// Pieces and grams share one quantity column, so a plain sum would give 1253 for three sodas and
// 1250 g of mince. The displays must keep the two apart.
void TestLetterCommands::totalsDisplays()
{
    Shop s;
    QCOMPARE(s.desk->engine().totalText(), QStringLiteral("0,00 TL."));
    QCOMPARE(s.desk->engine().linesText(), QStringLiteral("0 Kalem Malzeme, Toplam 0 Parça"));
    QCOMPARE(s.desk->engine().vatText(), QStringLiteral("0,00 TL."));

    s.desk->engine().quantityKey(3);
    s.scan(kSoda);
    s.scan(QStringLiteral("2812345012500"));
    // Pieces and grams apart, on the lines too.
    QCOMPARE(s.desk->engine().linesText(), QStringLiteral("2 Kalem Malzeme, Toplam 3 Parça + 1,250 kg"));
    ui::DatasetModel grid(s.desk->lines(), checkout::SalesDesk::receiptColumns());
    // The column is looked up by field name, so the test does not depend on the order of the
    // receipt columns.
    const int quantity = grid.columnOf(QStringLiteral("GCC_ADEDI"));
    QCOMPARE(grid.data(grid.index(0, quantity)).toString(), QStringLiteral("3"));
    QCOMPARE(grid.data(grid.index(1, quantity)).toString(), QStringLiteral("1250 g"));
    // 3 x 2.50 = 7.50 for the soda and 1.250 kg x 20.00 = 25.00 for the mince.
    QCOMPARE(s.desk->engine().totalText(), QStringLiteral("32,50 TL."));
    // VAT inside: 0,56 of the soda's 7,50 and 1,85 of the mince's 25,00.
    QCOMPARE(s.desk->engine().vatText(), QStringLiteral("2,41 TL."));
    QCOMPARE(s.desk->engine().profitText(), QStringLiteral("7,75 TL.")); // 1.50 + (25 - 18.75)
    // The holder text is read back through the program's own number parser, so the value is
    // checked and not its formatting.
    QCOMPARE(core::Numbers::instance().read(s.desk->engine().vatHolderText()), 2.41);

    // Weighed goods alone: no pieces said.
    Shop weighed;
    weighed.scan(QStringLiteral("2812345012500"));
    weighed.scan(QStringLiteral("2812345007500"));
    // 1250 g and 750 g make 2000 g, shown as 2,000 kg with a decimal comma, so this is two kilos.
    QCOMPARE(weighed.desk->engine().linesText(), QStringLiteral("2 Kalem Malzeme, Toplam 2,000 kg"));
}

// A correction changes the quantity, amount and name of the receipt line only. VAT, journal and
// stock keep what the original entry wrote.
void TestLetterCommands::lineEdit()
{
    Shop s;
    s.prompter.answerInput(QStringLiteral("1250"));
    s.scan(kMince);
    // The VAT is noted before the edit so that it can be compared afterwards.
    const double vat = s.lines()[0]["GCC_KDVS"].toDouble();
    s.desk->engine().showLineEdit();
    QVERIFY(s.desk->panelVisible(checkout::Panel::LineEdit));
    QCOMPARE(s.desk->engine().editQuantity(), QStringLiteral("1250"));
    QCOMPARE(s.desk->engine().editPrice(), QStringLiteral("20"));
    QCOMPARE(s.desk->engine().editName(), QStringLiteral("DANA KIYMA"));

    // Not whole / not a number: the conversion error, nothing stored.
    QVERIFY(!s.desk->engine().saveLineEdit(QStringLiteral("1,5"), QStringLiteral("20"), QStringLiteral("X")));
    QVERIFY(!s.desk->engine().saveLineEdit(QStringLiteral("500"), QStringLiteral("abc"), QStringLiteral("X")));
    // Three texts: the weight asked for during the scan, then one error for each refused save.
    QCOMPARE(s.prompter.texts().size(), 3);
    QCOMPARE(s.lines()[0]["GCC_ADEDI"].toDouble(), 1250.0);

    QVERIFY(s.desk->engine().saveLineEdit(QStringLiteral("500"), QStringLiteral("20,00"), QStringLiteral("KIYMA")));
    const auto line = s.lines()[0];
    QCOMPARE(line["GCC_ADEDI"].toDouble(), 500.0);
    // The amount is worked out again from the new weight: 500 g at 20.00 a kilo is 10.00, down
    // from 25.00.
    QCOMPARE(line["GCC_TUTARI"].toDouble(), 10.0);
    QCOMPARE(line["GCC_STOKADI"].toString(), QStringLiteral("KIYMA"));
    QCOMPARE(line["GCC_KDVS"].toDouble(), vat);
    QCOMPARE(s.journal()[0]["SATIS_ADEDI"].toDouble(), 1250.0); // journal and stock stay as entered
    QCOMPARE(s.stock(kMince), 10000.0 - 1250);
    QCOMPARE(s.desk->engine().totalText(), QStringLiteral("10,00 TL."));
    // Saving leaves the panel open; it takes closeLineEdit() to hide it.
    QVERIFY(s.desk->panelVisible(checkout::Panel::LineEdit));
    s.desk->engine().closeLineEdit();
    QVERIFY(!s.desk->panelVisible(checkout::Panel::LineEdit));
}

void TestLetterCommands::selectedLine()
{
    Shop s;
    s.scan(kSoda);
    s.desk->engine().quantityKey(2);
    s.scan(kBread);
    s.scan(kMilk);

    s.desk->engine().selectLine(0);
    QCOMPARE(s.desk->engine().selectedQuantity(), QStringLiteral("1"));
    QCOMPARE(s.desk->engine().productPanel().barcode, kSoda);
    // Sell once more: a repeat of the selected line.
    s.desk->engine().sellSelectedAgain();
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(3));
    // The line is looked up by barcode because its position has just changed.
    QCOMPARE(s.scalar(QStringLiteral("select GCC_ADEDI from GECICI where GCC_BARKOD = :b"), {{"b", kSoda}}).toDouble(), 2.0);
    QCOMPARE(s.stock(kSoda), 98.0);

    s.desk->engine().selectLine(0); // the bread is first now
    QCOMPARE(s.desk->engine().selectedQuantity(), QStringLiteral("2"));
    s.prompter.answerQuestion(true);
    s.desk->engine().removeSelectedLine();
    QCOMPARE(s.prompter.asked().last().text, QStringLiteral("ürün silindi"));
    // The bread line held two pieces, so both have to come back: 48 + 2 = 50.
    QCOMPARE(s.stock(kBread), 50.0);
    QCOMPARE(s.scalar(QStringLiteral("select count(*) from GUNLUKSATIS where BARKODNO = :b"), {{"b", kBread}}).toInt(),
             qint64(0));
    QCOMPARE(s.count(QStringLiteral("GUNLUKSATIS")), qint64(2));
    QCOMPARE(s.desk->engine().selectedQuantity(), QString());
    // Positions count from 0, so 1 is the last of the two lines left.
    QCOMPARE(s.desk->lines().position(), 1); // back on the last line
}

// Each row makes a different step of storing a line fail: before the journal row, at the journal
// row, and at the link row. The later the failure, the more work there is to undo.
void TestLetterCommands::lineIsOneUnitOfWork_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("breaker"); // "hook": a throw before the journal row; else a statement run first
    QTest::newRow("piece, error before the journal row") << kSoda << QStringLiteral("hook");
    QTest::newRow("scale line, journal refused by the database")
        << QStringLiteral("2812345012500")
        << QStringLiteral("alter table GUNLUKSATIS add constraint CK_TEST_BROKEN check (SATIS_ADEDI < 0)");
    QTest::newRow("piece, link refused by the database")
        << kSoda << QStringLiteral("alter table FISSATIR_KAYIT add constraint CK_TEST_BROKEN check (KAY_IDN < 0)");
}

// Whichever step fails, the receipt line, journal row, link and stock of the failed entry must all
// be gone, the bread entered before it must remain, and the same entry must succeed once the cause
// is removed.
void TestLetterCommands::lineIsOneUnitOfWork()
{
    QFETCH(QString, entry);
    QFETCH(QString, breaker);
    Shop s;
    s.scan(kBread); // a line that must stay as it is
    if (breaker == u"hook")
        s.desk->engine().setBeforeJournalHook([] { throw fb::Error(QStringLiteral("connection lost")); });
    else {
        // The bread's row is already stored when the constraint is added; it is the next insert
        // that the database refuses.
        fb::exec(s.conn(), breaker);
    }
    s.scan(entry);

    QCOMPARE(s.prompter.asked().size(), 1); // the error is shown
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(1));
    QCOMPARE(s.count(QStringLiteral("GUNLUKSATIS")), qint64(1));
    QCOMPARE(s.count(QStringLiteral("FISSATIR_KAYIT")), qint64(1));
    QCOMPARE(s.stock(kSoda), 100.0);
    QCOMPARE(s.stock(kMince), 10000.0);
    // The scale line touches both the mince and the beef card, so both are checked; for the piece
    // rows they are simply unmoved.
    QCOMPARE(s.stock(kBeef), 100000.0);
    QCOMPARE(s.desk->lines().rowCount(), 1);
    QCOMPARE(s.desk->engine().totalText(), QStringLiteral("5,00 TL."));
    // Nothing is left uncommitted for a later action either.
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(1));

    // And the desk goes on working once the fault is gone.
    s.desk->engine().setBeforeJournalHook({});
    if (breaker != u"hook") {
        // The constraint has the same name on either table, so the table to drop it from is told
        // by how the breaker statement begins.
        fb::exec(s.conn(), breaker.startsWith(u"alter table GUNLUKSATIS")
                               ? QStringLiteral("alter table GUNLUKSATIS drop constraint CK_TEST_BROKEN")
                               : QStringLiteral("alter table FISSATIR_KAYIT drop constraint CK_TEST_BROKEN"));
    }
    s.scan(entry);
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(2));
    QCOMPARE(s.count(QStringLiteral("GUNLUKSATIS")), qint64(2));
}

// The cancel is made to fail where it writes its "iptal" row and the removal where it deletes its
// journal row. Both must leave every line, link and stock level as it was before the letter.
void TestLetterCommands::cancelIsOneUnitOfWork()
{
    Shop s;
    s.scan(kSoda);
    s.scan(kBread);
    fb::exec(s.conn(), QStringLiteral("alter table SATIS add constraint CK_TEST_BROKEN check (SAT_SEKLI <> 'iptal')"));
    s.prompter.answerQuestion(true);
    s.type(QStringLiteral("Y"));
    // The count rules out a silent failure: the cashier has to see an error after having said yes.
    QCOMPARE(s.prompter.asked().size(), 2); // the question, then the error
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(2));
    QCOMPARE(s.count(QStringLiteral("GUNLUKSATIS")), qint64(2));
    QCOMPARE(s.count(QStringLiteral("FISSATIR_KAYIT")), qint64(2));
    QCOMPARE(s.stock(kSoda), 99.0);
    QCOMPARE(s.stock(kBread), 49.0);
    QCOMPARE(s.desk->lines().rowCount(), 2);

    // A removal whose journal delete fails keeps its line and stock too.
    fb::exec(s.conn(), QStringLiteral("alter table SATIS drop constraint CK_TEST_BROKEN"));
    // The exception has to be created first because the trigger's body refers to it.
    fb::exec(s.conn(), QStringLiteral("create exception EX_TEST_BROKEN 'broken'"));
    fb::exec(s.conn(), QStringLiteral(
        "create trigger TR_TEST_BROKEN for GUNLUKSATIS before delete as begin exception EX_TEST_BROKEN; end"));
    s.prompter.clear();
    s.prompter.answerQuestion(true);
    s.type(QStringLiteral("S"));
    QCOMPARE(s.prompter.asked().size(), 2);
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(2));
    QCOMPARE(s.count(QStringLiteral("FISSATIR_KAYIT")), qint64(2));
    QCOMPARE(s.stock(kBread), 49.0);
    QCOMPARE(s.desk->lines().rowCount(), 2);
    // 2.50 + 5.00: the displayed total still covers both lines after the failed removal.
    QCOMPARE(s.desk->engine().totalText(), QStringLiteral("7,50 TL."));
}

// A new desk has nothing in memory about lines entered earlier, so which journal row belongs to
// which line must be found from what the database holds.
void TestLetterCommands::removalAfterRestart()
{
    Shop s;
    s.scan(kSoda);
    s.scan(kBread);
    s.scan(kMilk);
    // The journal is copied before the restart so that the surviving rows can be told by their
    // KAY_IDN.
    const auto before = s.journal();
    s.desk->close();
    s.makeDesk(); // a new run of the program
    QCOMPARE(s.desk->lines().rowCount(), 3);
    QCOMPARE(s.desk->engine().totalText(), QStringLiteral("17,50 TL."));

    // The middle line is chosen on purpose: removing the first or last journal row by mistake
    // would leave different numbers from before[0] and before[2].
    s.desk->engine().selectLine(1);
    s.prompter.answerQuestion(true);
    s.desk->engine().removeSelectedLine();
    const auto after = s.journal();
    QCOMPARE(after.size(), 2);
    QCOMPARE(after[0]["KAY_IDN"].toInt(), before[0]["KAY_IDN"].toInt());
    QCOMPARE(after[1]["KAY_IDN"].toInt(), before[2]["KAY_IDN"].toInt());
    QCOMPARE(s.stock(kBread), 50.0);

    // "S" removes the line stored last, and its own journal row.
    s.prompter.answerQuestion(true);
    s.type(QStringLiteral("S"));
    QCOMPARE(s.journal().size(), 1);
    // The milk was stored last of the two lines left, so the soda's row is the one that remains.
    QCOMPARE(s.journal()[0]["BARKODNO"].toString(), kSoda);
}

// A run ended under an open receipt (a crash, a power cut): the next run
// takes the mode the lines were entered in, whatever mode it starts in, so
// that "Y" puts the stock back the way the lines moved it.
void TestLetterCommands::restartKeepsTheLinesMode_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("startedIn");
    QTest::addColumn<double>("stockWithLines");
    // Two sodas move the stock by two: 100 + 2 = 102 as a stock entry, 100 - 2 = 98 as a sale.
    // Undone in the wrong mode they would end at 104 and 96 in place of 100.
    QTest::newRow("stock entry, restarted in satis") << "giris" << "satis" << 102.0;
    QTest::newRow("sale, restarted in giris") << "satis" << "giris" << 98.0;
}

void TestLetterCommands::restartKeepsTheLinesMode()
{
    QFETCH(QString, entered);
    QFETCH(QString, startedIn);
    QFETCH(double, stockWithLines);
    Shop s;
    s.desk->setMode(entered);
    s.scan(kSoda);
    s.scan(kSoda);
    QCOMPARE(s.stock(kSoda), stockWithLines);
    s.desk->close();
    s.makeDesk(); // a new run of the program
    // The setting is changed before open(), so that open() meets lines entered in one mode and a
    // saved setting that names the other.
    s.desk->saleSettings().mode = startedIn;
    QVERIFY(s.desk->open(s.db.path()));
    // The mode of the open lines wins over the saved setting.
    QCOMPARE(s.desk->mode(), entered);

    s.prompter.answerQuestion(true);
    s.type(QStringLiteral("Y"));
    QCOMPARE(s.count(QStringLiteral("GECICI")), qint64(0));
    QCOMPARE(s.stock(kSoda), 100.0);
    QCOMPARE(s.journal().size(), 0);

    // With nothing open the mode is the cashier's again.
    s.desk->close();
    s.makeDesk();
    // The same setting as before, but the receipt is now empty, so open() has no lines to take a
    // mode from and the setting stands.
    s.desk->saleSettings().mode = startedIn;
    QVERIFY(s.desk->open(s.db.path()));
    QCOMPARE(s.desk->mode(), startedIn);
}

// This main creates a QCoreApplication and no GUI application, which is enough because the
// prompter is scripted and no window is shown. The moc include after it is needed because the
// Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestLetterCommands)
#include "tst_lettercommands.moc"
