// ctest-label: db
// Closing the main screen's open receipt: the key rules (marker, empty
// receipt, mode, questions), the six closings with their SATIS and KASA rows
// from the previous cash-book row, the mixed collection's exact check, the
// return's per-line rows, the receipt-number advance, and the closing as one
// unit of work (an error half way, a locked cash book).

#include "Shop.h"

using namespace shop;
using Row = QHash<QString, fb::Value>;

namespace {

// A receipt of 12,50 with profit 2 (in mode "satis"): five sodas on one line, its profit set.
void receiptOf1250(Shop& s)
{
    for (int i = 0; i < 5; ++i)
        s.scan(kSoda);
    // The update has no where clause, so it reaches every open line. Five scans of one barcode
    // share one line, so the receipt's whole profit is 2, and the KAR expectations (3 + 2 or 3 -
    // 2) rest on that.
    s.conn().work([&] { fb::exec(s.conn(), QStringLiteral("update GECICI set KAR = 2")); });
    QCOMPARE(s.count(QStringLiteral("GECICI")), 1);
}

// Newest row by KASID. value(0) yields an empty Row when the table has none, so a missing row
// shows up as failed comparisons on null values, not as an index out of range.
Row lastKasa(Shop& s)
{
    return s.rows(QStringLiteral("select first 1 * from KASA order by KASID desc")).value(0);
}
Row lastSatis(Shop& s)
{
    return s.rows(QStringLiteral("select first 1 * from SATIS order by SATIS_ID desc")).value(0);
}

// Records the print hand-over and the scale port around it.
struct Printing : checkout::ReceiptPrinter, serial::ScalePort {
    // One list for both interfaces, so that the order between the printer and the scale port can
    // be compared, not just the number of calls.
    QStringList calls;
    // Must be set before the first print: print() reads the database parameters and the open lines
    // through it.
    Shop* shop = nullptr;
    void print(const checkout::ReceiptToPrint& r) override
    {
        // Printed after the commit, from what the closing collected: the SATIS
        // row is there for everyone, the open lines are gone, the receipt
        // carries them.
        fb::Connection other;
        // A second connection sees only committed rows. Counting on the desk's own connection
        // would find the sale row even inside a transaction that is still open, and would prove
        // nothing about the order of commit and print.
        other.attach(shop->db.params());
        // One string per print, for example "print 7 42 sale=1 lines=2 open=0": sale id, receipt
        // number, committed sale rows with that id, lines handed over, lines still open.
        calls << QStringLiteral("print %1 %2 sale=%3 lines=%4 open=%5")
                     .arg(r.saleId)
                     .arg(r.number)
                     .arg(fb::scalar(other, QStringLiteral("select count(*) from SATIS where SATIS_ID = :i"),
                                     {{QStringLiteral("i"), r.saleId}})
                              .toInt())
                     .arg(r.lines.size())
                     .arg(shop->count(QStringLiteral("GECICI")));
    }
    void suspend() override { calls << QStringLiteral("suspend"); }
    void reopen() override { calls << QStringLiteral("reopen"); }
};

} // namespace

// Qt Test runs the private slots in the order of declaration and calls each _data slot before its
// test, which then runs once per row. Every test builds its own Shop, so none depends on what
// another one left behind.
class TestClosing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keysWithoutAClosing();
    void wrongMode_data();
    void wrongMode();
    void cashExample();
    void closings_data();
    void closings();
    void mixedCollection();
    void mixedCollectionInKurus();
    void returnOfLines();
    void receiptNumber_data();
    void receiptNumber();
    void crashReusesNoReceiptNumber();
    void totalsThatFailBookNothing_data();
    void totalsThatFailBookNothing();
    void errorAfterTheSaleRowUndoesAll();
    void lockedCashBookIsRetriedThenRefused();
    void pickKeysHandOver();
    void printHandOver();
};

// Takes the reasons for a key to do nothing one after the other on a single desk: no lines,
// another screen's marker, and No to the question. The spy's count carries over between the steps,
// so F2 has to have fired exactly once by the end.
void TestClosing::keysWithoutAClosing()
{
    Shop s;
    checkout::SalesDesk& d = *s.desk;
    QSignalSpy fast(&d, &checkout::SalesDesk::fastSaleRequested);
    // Counted rather than taken as zero, so the check holds whatever rows the shop's cash book
    // starts with.
    const qint64 kasa = s.count(QStringLiteral("KASA"));
    for (int key = 3; key <= 11; ++key)
        d.functionKey(key); // empty receipt: nothing, not even a message
    QVERIFY(s.prompter.asked().isEmpty());
    QCOMPARE(s.count(QStringLiteral("SATIS")), 0);
    QCOMPARE(s.count(QStringLiteral("KASA")), kasa);
    // Unlike the keys above, F2 acts on an empty receipt: it raises the fast-sale signal.
    d.functionKey(2);
    QCOMPARE(fast.count(), 1);

    // Another screen owns the keyboard: F8 does nothing, F2 neither.
    s.scan(kSoda);
    // With this marker the line scanned above stays open after F8, and the spy stays at 1 after
    // F2.
    d.setActiveMarker(QStringLiteral("as"));
    d.functionKey(8);
    d.functionKey(2);
    QCOMPARE(fast.count(), 1);
    QCOMPARE(s.count(QStringLiteral("GECICI")), 1);

    // No to a question changes nothing.
    d.setActiveMarker(QStringLiteral("ak"));
    // Answers are queued before the key is pressed, because the prompter has to have them ready
    // when the desk asks during functionKey().
    s.prompter.answerQuestion(false);
    d.functionKey(7);
    QCOMPARE(s.prompter.asked().last().text, QStringLiteral("Yeni Fiş Acılacak, Eminmisiniz"));
    QCOMPARE(s.prompter.asked().last().title, QStringLiteral("Kredi Karti ile Satis"));
    QCOMPARE(s.count(QStringLiteral("GECICI")), 1);
    QCOMPARE(s.count(QStringLiteral("SATIS")), 0);
}

// F9 and F10 work only in mode "giris", F8, F4 and F6 only in "satis"; each row presses a key in
// the other mode. The texts are compared character by character, so the spelling and the double
// spaces are part of the expectation.
void TestClosing::wrongMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("message");
    QTest::newRow("F9 satis") << "satis" << 9 << "bu tusu yanlızca mal girişinde kullanabilirsiniz";
    QTest::newRow("F10 satis") << "satis" << 10
                               << "bu tusu yanlızca  mal giriste kullanabilirsiniz  islem sekli giris olmalı";
    QTest::newRow("F8 giris") << "giris" << 8 << "bu tusu yanlızca satista kullanabilirsiniz";
    QTest::newRow("F4 giris") << "giris" << 4 << "bu tusu yanlızca satista kullanabilirsiniz";
    QTest::newRow("F6 giris") << "giris" << 6 << "bu tusu yanlızca satista kullanabilirsiniz";
}

// Sets the mode while the receipt is still empty, since an open line blocks the change, as the end
// of the test shows.
void TestClosing::wrongMode()
{
    QFETCH(QString, mode);
    QFETCH(int, key);
    QFETCH(QString, message);
    Shop s;
    s.desk->setMode(mode);
    s.scan(kSoda);
    // Read after the scan, which already moved the stock; the refused key must not move it again.
    const double stock = s.stock(kSoda);
    s.prompter.clear();
    s.desk->functionKey(key);
    // The list holds the refusal alone, so the mode is checked before any question is put to the
    // cashier.
    QCOMPARE(s.prompter.texts(), QStringList{message});
    QCOMPARE(s.count(QStringLiteral("GECICI")), 1);
    QCOMPARE(s.count(QStringLiteral("SATIS")), 0);
    QCOMPARE(s.stock(kSoda), stock);
    // The mode cannot change under an open receipt.
    s.desk->setMode(mode == u"satis" ? QStringLiteral("giris") : QStringLiteral("satis"));
    QCOMPARE(s.desk->mode(), mode);
    QCOMPARE(s.prompter.texts().last(), QStringLiteral("Acik Fisi Kapatin islem Gecersiz "));
}

// Follows one cash sale through every table it touches. The new cash-book row is the previous one
// plus this receipt: the previous row has BAKIYE 100, KBAKIYE 20, CBAKIYE 5, TOPLAM 125 and KAR 3,
// and the receipt brings 12.5 with a profit of 2.
void TestClosing::cashExample()
{
    Shop s;
    previousCashRow(s);
    receiptOf1250(s);
    s.prompter.clear();
    s.desk->functionKey(8);
    QVERIFY(s.prompter.asked().isEmpty()); // no question for cash
    const Row k = lastKasa(s);
    QCOMPARE(k.value("ISLEMTUR").toString(), QStringLiteral("Giris"));
    QCOMPARE(k.value("ISLEMSEK").toString(), QStringLiteral("Pesinsatis"));
    QCOMPARE(k.value("NAKIT").toDouble(), 12.5);
    // 100 + 12.5. TOPLAM rises by the same amount from 125 to 137.5, and KAR goes from 3 to 5.
    QCOMPARE(k.value("BAKIYE").toDouble(), 112.5);
    QCOMPARE(k.value("TOPLAM").toDouble(), 137.5);
    QCOMPARE(k.value("KAR").toDouble(), 5.0);
    // From here to GUNBASI the values are carried over from the previous row unchanged. A closing
    // that dropped one of them would break the running balances for every later row.
    QCOMPARE(k.value("KBAKIYE").toDouble(), 20.0);
    QCOMPARE(k.value("CBAKIYE").toDouble(), 5.0);
    QCOMPARE(k.value("EBAKIYE").toDouble(), 1.0);
    QCOMPARE(k.value("IBAKIYE").toDouble(), 2.0);
    QCOMPARE(k.value("TAHTOP").toDouble(), 7.0);
    QCOMPARE(k.value("ODTOP").toDouble(), 8.0);
    QCOMPARE(k.value("GUNBASI").toDouble(), 9.0);
    QCOMPARE(k.value("FISNO").toInt(), 41);
    // The expected day is a constant, so the shop has to run on a fixed clock for this to hold.
    QCOMPARE(k.value("TARIH").toDateTime().date(), QDate(2024, 5, 17));
    // These columns must be null, not 0. The column name is passed as the failure message, because
    // the loop would otherwise not tell which one failed.
    for (const char* empty : {"KREDIKARTI", "CARI", "MIKTAR", "EGIDEN", "IADE", "SODEX", "MULTINET", "CTAHTOP", "KASIYER"})
        QVERIFY2(k.value(empty).isNull(), empty);
    const Row sale = lastSatis(s);
    QCOMPARE(sale.value("SAT_SEKLI").toString(), QStringLiteral("Pesin"));
    QCOMPARE(sale.value("KIME").toString(), QStringLiteral("Perakende Müşteri"));
    QCOMPARE(sale.value("TUTAR").toDouble(), 12.5);
    QCOMPARE(sale.value("FIS_NO").toInt(), 41);
    QCOMPARE(sale.value("KASIYER").toString(), kCashier);
    QVERIFY(sale.value("SATZAMANI").isNull());
    QVERIFY(sale.value("SATIS_TKDV").toDouble() > 0);
    // The open lines and their FISSATIR_KAYIT rows go together; a leftover of either would belong
    // to no open receipt.
    QCOMPARE(s.count(QStringLiteral("GECICI")), 0);
    QCOMPARE(s.count(QStringLiteral("FISSATIR_KAYIT")), 0);
    QCOMPARE(s.desk->receiptNumberText(), QStringLiteral("42"));
    QCOMPARE(s.desk->engine().totalText(), QStringLiteral("0,00 TL."));
    QVERIFY(s.desk->lines().isEmpty());
    // The next receipt starts on the emptied view: its line is the only one.
    s.scan(kSoda);
    QCOMPARE(s.desk->lines().rowCount(), 1);
    QCOMPARE(s.count(QStringLiteral("GECICI")), 1);
    QCOMPARE(s.desk->engine().totalText(), QStringLiteral("2,50 TL."));
}

// Expected values start from the previous cash-book row: BAKIYE 100, KBAKIYE 20, EBAKIYE 1,
// IBAKIYE 2, TOPLAM 125, KAR 3. Each closing moves its own balances by 12.5 and leaves the others
// as they were.
void TestClosing::closings_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("manner");  // SAT_SEKLI
    QTest::addColumn<QString>("to");      // KIME
    // 1 when the VAT is booked as positive, -1 when it is booked as negative.
    QTest::addColumn<int>("vatSign");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QStringList>("kasa"); // ISLEMTUR, ISLEMSEK; empty: no row
    // BAKIYE, KBAKIYE, EBAKIYE, IBAKIYE, TOPLAM, KAR, NAKIT, KREDIKARTI (-1: empty)
    QTest::addColumn<QList<double>>("values");
    // The card balance takes the amount: 20 + 12.5 = 32.5. BAKIYE stays at 100, while TOPLAM and
    // KAR rise as for cash.
    QTest::newRow("card F7") << "satis" << 7 << "Yeni Fiş Acılacak, Eminmisiniz" << "Kredikarti" << "Parekende Müşteri" << 1 << 12.5
                             << QStringList{"Giris", "Kredikarti"}
                             << QList<double>{100, 32.5, 1, 2, 137.5, 5, -1, 12.5};
    // Own use brings in no money: only EBAKIYE moves, 1 + 12.5 = 13.5, and TOPLAM and KAR stay at
    // 125 and 3.
    QTest::newRow("own use F5") << "satis" << 5 << "Yeni Fis Acılacak, Eminmisiniz" << "Promasyon/Tüketimim"
                                << "Parekende Müşteri" << -1 << 12.5 << QStringList{"Notr", "Promasyon/Tüketimim"}
                                << QList<double>{100, 20, 13.5, 2, 125, 3, -1, -1};
    // The return pays out of the cash: 100 - 12.5 = 87.5 and 125 - 12.5 = 112.5, IBAKIYE 2 + 12.5
    // = 14.5, KAR 3 - 2 = 1. KREDIKARTI holds 20 here, which equals the card balance and not the
    // receipt's amount.
    QTest::newRow("return F4") << "satis" << 4 << "Yeni Fis Acılacak, Eminmisiniz" << "iade" << "Parekende Müşteri" << -1 << 12.5
                               << QStringList{"cikis", "iade"} << QList<double>{87.5, 20, 1, 14.5, 112.5, 1, -1, 20};
    // In "giris" the five sodas count at 2 each, so 10 instead of 12.5. The empty lists say that
    // this closing writes no cash-book row.
    QTest::newRow("stock entry F9") << "giris" << 9 << "Yeni Fis Acilacak Eminmisiniz" << "stok giris"
                                    << "Depodan Mal Girişi" << -1 << 10.0 << QStringList{} << QList<double>{};
}

// Runs one closing per data row on a fresh shop: the question, the sale row and the emptied
// receipt are checked for all of them, the cash-book row only where one is expected.
void TestClosing::closings()
{
    QFETCH(QString, mode);
    QFETCH(int, key);
    QFETCH(QString, question);
    QFETCH(QString, manner);
    QFETCH(QString, to);
    QFETCH(int, vatSign);
    QFETCH(double, amount);
    QFETCH(QStringList, kasa);
    QFETCH(QList<double>, values);
    Shop s;
    previousCashRow(s);
    // The mode comes before the lines: it cannot change under an open receipt, and it decides the
    // price the scans use.
    s.desk->setMode(mode);
    receiptOf1250(s);
    const qint64 kasaRows = s.count(QStringLiteral("KASA"));
    s.prompter.clear();
    s.prompter.answerQuestion(true);
    s.desk->functionKey(key);
    // Exactly one text: the question, with no error or notice after it.
    QCOMPARE(s.prompter.texts(), QStringList{question});
    const Row sale = lastSatis(s);
    QCOMPARE(sale.value("SAT_SEKLI").toString(), manner);
    QCOMPARE(sale.value("KIME").toString(), to);
    QCOMPARE(sale.value("TUTAR").toDouble(), amount); // stock entry: the buying price
    // The product is positive only if the VAT has the expected sign and is not zero: a VAT of -2
    // times -1 gives 2.
    QVERIFY(sale.value("SATIS_TKDV").toDouble() * vatSign > 0);
    QCOMPARE(s.count(QStringLiteral("GECICI")), 0);
    QCOMPARE(s.desk->receiptNumberText(), QStringLiteral("42"));
    if (kasa.isEmpty()) {
        QCOMPARE(s.count(QStringLiteral("KASA")), kasaRows);
        return;
    }
    QCOMPARE(s.count(QStringLiteral("KASA")), kasaRows + 1);
    const Row k = lastKasa(s);
    QCOMPARE(k.value("ISLEMTUR").toString(), kasa[0]);
    QCOMPARE(k.value("ISLEMSEK").toString(), kasa[1]);
    // Same order as the "values" column of the data table; the loop pairs the two by index.
    const char* cols[] = {"BAKIYE", "KBAKIYE", "EBAKIYE", "IBAKIYE", "TOPLAM", "KAR", "NAKIT", "KREDIKARTI"};
    for (int i = 0; i < 8; ++i) {
        // -1 can stand for "null" because no expected balance is negative. Adding 1 to both sides
        // keeps qFuzzyCompare usable near zero, where its relative tolerance shrinks to nothing.
        if (values[i] < 0)
            QVERIFY2(k.value(cols[i]).isNull(), cols[i]);
        else
            QVERIFY2(qFuzzyCompare(k.value(cols[i]).toDouble() + 1, values[i] + 1), cols[i]);
    }
    // CBAKIYE is not part of the table, as none of these closings changes it.
    QCOMPARE(k.value("CBAKIYE").toDouble(), 5.0);
}

// 1,10 + 2,20 paid as 3,00 cash and 0,30 by card: as doubles the parts make
// 3.3000000000000003 and the lines 3.3000000000000003 or 3.3; in kuruş both are 330.
void TestClosing::mixedCollectionInKurus()
{
    Shop s;
    previousCashRow(s);
    // Each "T" asks for a price and adds a line sold at it, so the price has to be queued before
    // the key is typed.
    for (const QString& price : {QStringLiteral("1,10"), QStringLiteral("2,20")}) {
        s.prompter.answerInput(price);
        s.type(QStringLiteral("T"));
    }
    QCOMPARE(s.desk->engine().totalText(), QStringLiteral("3,30 TL."));
    s.prompter.clear();
    s.prompter.answerQuestion(true);
    s.prompter.answerInput(QStringLiteral("3,00"));
    s.prompter.answerInput(QStringLiteral("0,30"));
    s.desk->functionKey(11);
    QCOMPARE(s.prompter.texts().size(), 3); // the question and the two inputs: no refusal
    QCOMPARE(s.count(QStringLiteral("GECICI")), 0);
    const Row k = lastKasa(s);
    // 100 + 3.00. The card part goes to KBAKIYE, 20 + 0.30, which is compared with a tolerance
    // because such sums are not exact in doubles.
    QCOMPARE(k.value("BAKIYE").toDouble(), 103.0);
    QVERIFY(qAbs(k.value("KBAKIYE").toDouble() - 20.3) < 1e-9);
    QVERIFY(qAbs(lastSatis(s).value("TUTAR").toDouble() - 3.3) < 1e-9);
}

// Two receipts with the same payment, 10 in cash and 20 by card: against 31 it is refused, against
// 30 it is booked. The first shop lives in its own block, so it is gone before the second is
// built.
void TestClosing::mixedCollection()
{
    {
        Shop s;
        previousCashRow(s);
        // Five breads at 5 and two packs of eggs at 3: 25 + 6 = 31, on two lines.
        for (const QString& b : {kBread, kBread, kBread, kBread, kBread, kEggs, kEggs}) // 31
            s.scan(b);
        const qint64 kasaRows = s.count(QStringLiteral("KASA"));
        s.prompter.clear();
        s.prompter.answerQuestion(true);
        s.prompter.answerInput(QStringLiteral("10"));
        s.prompter.answerInput(QStringLiteral("20"));
        s.desk->functionKey(11);
        // The refusal comes after both inputs, since only then can 10 + 20 = 30 be held against
        // 31. Despite its wording the receipt stays open with its two lines, as the checks below
        // show.
        QCOMPARE(s.prompter.texts(), (QStringList{"Yeni Fis Acilacak Eminmisiniz", "nakit tahsil edilen",
                                                  "kredi kartı ile tahsil edilen",
                                                  " İşlem geçersiz tahsilat toplamı fiş tutarı ile uyumsuz işlem iptal edilecek"}));
        QCOMPARE(s.prompter.asked().value(1).title, QStringLiteral("Nakit Tahsilat"));
        QCOMPARE(s.prompter.asked().value(2).title, QStringLiteral("Kredikartı ile tahsilat"));
        QCOMPARE(s.count(QStringLiteral("KASA")), kasaRows);
        QCOMPARE(s.count(QStringLiteral("SATIS")), 0);
        QCOMPARE(s.count(QStringLiteral("GECICI")), 2);
        QCOMPARE(s.desk->engine().totalText(), QStringLiteral("31,00 TL."));
    }
    Shop s;
    previousCashRow(s);
    for (int i = 0; i < 6; ++i)
        s.scan(kBread);
    QCOMPARE(s.desk->engine().totalText(), QStringLiteral("30,00 TL."));
    s.prompter.clear();
    s.prompter.answerQuestion(true);
    s.prompter.answerInput(QStringLiteral("10"));
    s.prompter.answerInput(QStringLiteral("20"));
    s.desk->functionKey(11);
    QCOMPARE(s.prompter.texts().size(), 3); // no message: the change selector reads "hesaplama"
    const Row k = lastKasa(s);
    QCOMPARE(k.value("ISLEMSEK").toString(), QStringLiteral("Karışık Tahsilat"));
    // NAKIT takes the whole 30 and KREDIKARTI stays null. The split shows only in the balances:
    // BAKIYE 100 + 10, KBAKIYE 20 + 20, and TOPLAM 125 + 30.
    QCOMPARE(k.value("NAKIT").toDouble(), 30.0);
    QVERIFY(k.value("KREDIKARTI").isNull());
    QCOMPARE(k.value("BAKIYE").toDouble(), 110.0);
    QCOMPARE(k.value("KBAKIYE").toDouble(), 40.0);
    QCOMPARE(k.value("TOPLAM").toDouble(), 155.0);
    QCOMPARE(lastSatis(s).value("KIME").toString(), QStringLiteral("Karışık Tahsilat"));
    QCOMPARE(lastSatis(s).value("SAT_SEKLI").toString(), QStringLiteral("Pesin"));
    QCOMPARE(s.count(QStringLiteral("GECICI")), 0);
}

// Closes a receipt of three lines as a return: two products with stock and one line without a
// product. Each line must give its own journal row and its own KASASETAY row, while the sale and
// the cash book get one sum.
void TestClosing::returnOfLines()
{
    Shop s;
    previousCashRow(s);
    // Taken before the scans, so the comparison at the end covers both the scan's withdrawal and
    // the return's entry.
    const double all = s.scalar(QStringLiteral("select sum(STOK_MEVCUTU) from STOK")).toDouble();
    s.scan(kSoda);
    s.scan(kBread);
    // A line sold by price, whose barcode matches no product.
    s.conn().work([&] {
        // Written straight to the table, so it needs its own id from the generator and this till's
        // name in TERMINAL to count as part of the open receipt.
        fb::exec(s.conn(), QStringLiteral(
            "insert into GECICI (GSC_IDN, GCC_BARKOD, GCC_STOKADI, GCC_FIYATI, GCC_ADEDI, GCC_TUTARI, GCC_KDVS, KAR, "
            "TERMINAL) values (gen_id(GECICI_GSC_IDN_GEN, 1), '999999', 'KALEM', 4, 1, 4, 0, 0, :till)"),
            {{QStringLiteral("till"), kTill}});
    });
    // The engine has not seen the inserted line; after the reload the total is 2.50 + 5 + 4 =
    // 11.50.
    s.desk->engine().reloadLines();
    QCOMPARE(s.desk->engine().totalText(), QStringLiteral("11,50 TL."));
    // Counted after the scans, so that the three rows more below are the closing's own.
    const qint64 journal = s.count(QStringLiteral("GUNLUKSATIS"));
    s.prompter.answerQuestion(true);
    s.desk->functionKey(4);
    // The scan took one soda, 100 to 99; the return puts back two, one for the scan and one for
    // the goods that came in. Bread goes 50, 49, 51 the same way, and the line without a product
    // moves no stock.
    QCOMPARE(s.stock(kSoda), 101.0);
    QCOMPARE(s.stock(kBread), 51.0);
    QCOMPARE(s.scalar(QStringLiteral("select sum(STOK_MEVCUTU) from STOK")).toDouble(), all + 2);
    // The return's rows are told apart by this KASIYER value; the leading space belongs to it.
    const auto j = s.rows(QStringLiteral("select * from GUNLUKSATIS where KASIYER = ' Giris' order by KAY_IDN"));
    QCOMPARE(s.count(QStringLiteral("GUNLUKSATIS")), journal + 3);
    QCOMPARE(j.size(), 3);
    QCOMPARE(j[0].value("ADI").toString(), QStringLiteral("GAZOZ İade"));
    QCOMPARE(j[0].value("BARKODNO").toString(), kSoda);
    // The stock as the scan left it, 100 - 1, and not the 101 it reaches once the return is
    // complete.
    QCOMPARE(j[0].value("STOKMEVCUTU").toDouble(), 99.0);
    QCOMPARE(j[1].value("ADI").toString(), QStringLiteral("EKMEK İade"));
    QCOMPARE(j[1].value("SATIS_FIYATI").toDouble(), 5.0);
    QCOMPARE(j[1].value("SATISTUTARI").toDouble(), 5.0);
    QCOMPARE(j[2].value("ADI").toString(), QStringLiteral("KALEM İade")); // under its own name, no product's
    QCOMPARE(j[2].value("BARKODNO").toString(), QStringLiteral("999999"));
    QVERIFY(j[2].value("STOKMEVCUTU").isNull());
    // No filter: the table holds nothing but this return's rows, one per line.
    const auto d = s.rows(QStringLiteral("select * from KASASETAY order by KASDID"));
    QCOMPARE(d.size(), 3);
    for (const Row& r : d) {
        QCOMPARE(r.value("ISLEMSEK").toString(), QStringLiteral("CIKIS"));
        QCOMPARE(r.value("ISLEMTUR").toString(), QStringLiteral("MAL İADE"));
    }
    QCOMPARE(d[2].value("TUTAR").toDouble(), 4.0);
    const Row sale = lastSatis(s);
    QCOMPARE(sale.value("TUTAR").toDouble(), 11.5);
    QVERIFY(sale.value("SATIS_TKDV").toDouble() < 0);
    // 100 - 11.5: the cash book gets one row for the whole return.
    QCOMPARE(lastKasa(s).value("BAKIYE").toDouble(), 88.5);
    QCOMPARE(s.count(QStringLiteral("GECICI")), 0);
}

// A receipt takes its number from the shared counter with its first line and
// keeps it until it closes; the screen then shows the number the next
// receipt will take, whatever another till took meanwhile.
void TestClosing::receiptNumber_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("otherTill");
    QTest::newRow("cash") << 8 << false;
    QTest::newRow("card, another till took a number meanwhile") << 7 << true;
    QTest::newRow("own use") << 5 << false;
}

// FIS holds the next free number, not the current one: once the first line has taken 41, the
// counter stands at 42.
void TestClosing::receiptNumber()
{
    QFETCH(int, key);
    QFETCH(bool, otherTill);
    Shop s;
    QCOMPARE(s.desk->receiptNumberText(), QStringLiteral("41"));
    s.scan(kSoda);
    QCOMPARE(s.scalar(QStringLiteral("select FISNO from FIS")).toInt(), 42);
    if (otherTill) {
        fb::Connection other;
        other.attach(s.db.params());
        fb::exec(other, QStringLiteral("update FIS set FISNO = FISNO + 1")); // its receipt took 42
    }
    // The second line comes after the other till's step on purpose: only a receipt's first line
    // may draw a number, so this one stays on 41.
    s.scan(kBread);
    QCOMPARE(s.desk->receiptNumberText(), QStringLiteral("41"));
    if (key != 8)
        s.prompter.answerQuestion(true); // the keys but F8 ask first
    s.desk->functionKey(key);
    QCOMPARE(lastSatis(s).value("FIS_NO").toInt(), 41);
    // list(distinct ...) gives a plain "41" only if all journal rows carry the same number; a
    // second number would appear after a comma.
    QCOMPARE(s.scalar(QStringLiteral("select list(distinct SATISNO) from GUNLUKSATIS")).toString(), QStringLiteral("41"));
    // With the other till's 42 taken, the counter stands at 43, so the screen must read it again
    // instead of adding 1 to 41.
    QCOMPARE(s.desk->receiptNumberText(), otherTill ? QStringLiteral("43") : QStringLiteral("42"));
}

// The till stops without leaving the screen (a crash, a power cut) between
// two closings and with a receipt open: the open receipt keeps its number,
// and no number is booked twice.
void TestClosing::crashReusesNoReceiptNumber()
{
    Shop s;
    s.scan(kSoda);
    s.desk->functionKey(8); // receipt 41
    s.scan(kBread);         // receipt 42, open
    s.desk.reset();         // no leave(): the counter is never stored by hand
    s.conn().detach();
    // A new desk on the same database: the number and the open bread line can only come from what
    // was stored there.
    s.makeDesk();
    QCOMPARE(s.desk->receiptNumberText(), QStringLiteral("42"));
    QCOMPARE(s.desk->lines().rowCount(), 1);
    s.desk->functionKey(8);
    s.scan(kMilk);
    QCOMPARE(s.desk->receiptNumberText(), QStringLiteral("43"));
    s.desk->functionKey(8);
    // The inner select sorts by SATIS_ID, so the list shows the numbers in the order they were
    // booked and would expose a gap as well as a repeat.
    QCOMPARE(s.scalar(QStringLiteral("select list(FIS_NO, ',') from (select FIS_NO from SATIS order by SATIS_ID)"))
                 .toString(),
             QStringLiteral("41,42,43"));
}

// Cash closes at once and card after a question, so both ways into the closing are covered.
void TestClosing::totalsThatFailBookNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("cash") << 8;
    QTest::newRow("card") << 7;
}

// Two lines of 1e308 (left from an older version, say): their sum overflows.
// The closing shows why and books nothing, never the previous total.
void TestClosing::totalsThatFailBookNothing()
{
    QFETCH(int, key);
    Shop s;
    previousCashRow(s);
    s.scan(kSoda);
    QCOMPARE(s.desk->engine().totalText(), QStringLiteral("2,50 TL."));
    // Each 1e308 fits in a double, but their sum of 2e308 is above the maximum of about 1.8e308.
    // The lines are not reloaded here, so the engine still holds 2,50 when the key is pressed and
    // the closing has to find the overflow by itself.
    for (int i = 0; i < 2; ++i)
        fb::exec(s.conn(), QStringLiteral(
            "insert into GECICI (GSC_IDN, GCC_BARKOD, GCC_STOKADI, GCC_FIYATI, GCC_ADEDI, GCC_TUTARI, GCC_KDVS, KAR, "
            "TERMINAL) values (gen_id(GECICI_GSC_IDN_GEN, 1), 'Tanımlanmamıs', 'X', 1e308, 1, 1e308, 0, 0, :till)"),
            {{QStringLiteral("till"), kTill}});
    const qint64 kasa = s.count(QStringLiteral("KASA"));
    s.prompter.clear();
    if (key != 8)
        s.prompter.answerQuestion(true); // the card key asks first
    s.desk->functionKey(key);
    // Only the last text is compared, because the card key's question comes before it.
    QCOMPARE(s.prompter.texts().last(), checkout::LineEngine::kBadTotals);
    QCOMPARE(s.count(QStringLiteral("SATIS")), 0);
    QCOMPARE(s.count(QStringLiteral("KASA")), kasa);
    QCOMPARE(s.count(QStringLiteral("GECICI")), 3);
    QCOMPARE(s.desk->receiptNumberText(), QStringLiteral("41"));
}

// Makes the closing fail after its sale row is written, by a cash sale and then by a return on the
// same receipt. The second round works only because the first left everything as it was.
void TestClosing::errorAfterTheSaleRowUndoesAll()
{
    Shop s;
    previousCashRow(s);
    s.scan(kSoda);
    s.scan(kBread);
    const qint64 kasa = s.count(QStringLiteral("KASA"));
    const qint64 journal = s.count(QStringLiteral("GUNLUKSATIS"));
    // Shows that the hook was reached. Without it the unchanged counts below would also pass if
    // the closing had stopped before writing anything.
    bool thrown = false;
    s.desk->closing().setAfterSaleRowHook([&] {
        thrown = true;
        throw fb::Error(QStringLiteral("disk dolu"));
    });
    // F8 asks nothing and F4 asks first, hence the queued answer for 4 alone.
    for (int key : {8, 4}) {
        thrown = false;
        s.prompter.clear();
        if (key == 4)
            s.prompter.answerQuestion(true);
        s.desk->functionKey(key);
        QVERIFY(thrown);
        QCOMPARE(s.prompter.texts().last(), QStringLiteral("disk dolu"));
        QCOMPARE(s.count(QStringLiteral("SATIS")), 0);
        QCOMPARE(s.count(QStringLiteral("KASA")), kasa);
        QCOMPARE(s.count(QStringLiteral("KASASETAY")), 0);
        QCOMPARE(s.count(QStringLiteral("GUNLUKSATIS")), journal);
        QCOMPARE(s.count(QStringLiteral("GECICI")), 2);
        QCOMPARE(s.count(QStringLiteral("FISSATIR_KAYIT")), 2);
        // 100 less the one scanned. After F4 it also shows that the return's stock entry is not
        // left behind.
        QCOMPARE(s.stock(kSoda), 99.0);
        // The screen is checked as well as the tables: two lines and 2,50 + 5,00 must still stand,
        // so the cashier can simply try again.
        QCOMPARE(s.desk->lines().rowCount(), 2);
        QCOMPARE(s.desk->engine().totalText(), QStringLiteral("7,50 TL."));
        QCOMPARE(s.desk->receiptNumberText(), QStringLiteral("41"));
    }
    // Without the fault the same receipt closes.
    s.desk->closing().setAfterSaleRowHook({});
    s.desk->functionKey(8);
    QCOMPARE(s.count(QStringLiteral("SATIS")), 1);
    QCOMPARE(s.count(QStringLiteral("GECICI")), 0);
}

void TestClosing::lockedCashBookIsRetriedThenRefused()
{
    Shop s;
    previousCashRow(s);
    s.scan(kSoda);
    const qint64 kasa = s.count(QStringLiteral("KASA"));
    // A second till holds the latest cash-book row.
    fb::Connection other;
    other.attach(s.db.params());
    // The unit keeps its transaction open, and a Firebird row lock lasts until the transaction
    // ends.
    auto holding = std::make_unique<fb::Unit>(other);
    fb::Statement hold(other, QStringLiteral(
        "select KASID from KASA where KASID = (select max(KASID) from KASA) with lock"));
    hold.open();
    // "with lock" locks a row when it is fetched, so without this call nothing would be held.
    QVERIFY(hold.next());
    // Shortens the wait for the lock, so that the refusal comes soon and the test does not hang on
    // the held row.
    s.conn().setLockWait(300);
    s.prompter.clear();
    s.desk->functionKey(8);
    // The lock message is the only text: the cashier sees one refusal, whatever attempts came
    // before it.
    QCOMPARE(s.prompter.texts(), QStringList{checkout::Closing::kLockMessage});
    QCOMPARE(s.count(QStringLiteral("SATIS")), 0);
    QCOMPARE(s.count(QStringLiteral("KASA")), kasa);
    QCOMPARE(s.count(QStringLiteral("GECICI")), 1);
    QCOMPARE(s.desk->receiptNumberText(), QStringLiteral("41"));

    // The other till finishes: the next try goes through from the latest row.
    hold.close();
    // Ends the transaction and with it the lock; the statement that read the row is closed first.
    holding->commit();
    s.desk->functionKey(8);
    QCOMPARE(s.count(QStringLiteral("KASA")), kasa + 1);
    // 100 + 2.5. The other till locked the row without changing it, so the balance still starts
    // from 100.
    QCOMPARE(lastKasa(s).value("BAKIYE").toDouble(), 102.5);
    other.detach();
}

// These keys book nothing themselves: each emits a signal for another screen to pick the customer
// or supplier, and the receipt stays open meanwhile.
void TestClosing::pickKeysHandOver()
{
    Shop s;
    QSignalSpy ret(s.desk.get(), &checkout::SalesDesk::customerReturnPickRequested);
    QSignalSpy account(s.desk.get(), &checkout::SalesDesk::accountSalePickRequested);
    QSignalSpy purchase(s.desk.get(), &checkout::SalesDesk::supplierPurchasePickRequested);
    s.scan(kSoda);
    s.prompter.answerQuestion(true);
    s.desk->functionKey(3);
    s.desk->functionKey(6);
    // The two keys together ask a single question, which is why one queued answer is enough.
    QCOMPARE(s.prompter.texts(), QStringList{"Yeni FiS Acılacak, Eminmisiniz"});
    QCOMPARE(ret.count(), 1);
    QCOMPARE(account.count(), 1);
    QVERIFY(s.desk->engine().productPanel().name.isEmpty());
    QCOMPARE(s.count(QStringLiteral("SATIS")), 0);
    QCOMPARE(s.count(QStringLiteral("GECICI")), 1);
    // For the question that removing the line asks. The receipt has to be empty before the mode
    // can change to "giris", which F10 needs.
    s.prompter.answerQuestion(true);
    s.desk->engine().removeLast();
    s.desk->setMode(QStringLiteral("giris"));
    s.scan(kSoda);
    s.prompter.answerQuestion(true);
    s.desk->functionKey(10);
    QCOMPARE(purchase.count(), 1);
}

// Three closings on one desk: a cash sale with printing off, a return declined at the question,
// and a return that is confirmed and printed.
void TestClosing::printHandOver()
{
    Shop s;
    Printing p;
    p.shop = &s;
    checkout::Closing& c = s.desk->closing();
    // The same object serves as printer and as scale port, so both write to one list of calls.
    c.setPrinter(p);
    c.setScalePort(p);
    s.scan(kSoda);
    s.scan(kBread);
    // Print switch off: no print, no suspension.
    s.desk->functionKey(8);
    QVERIFY(p.calls.isEmpty());
    QCOMPARE(c.printSwitch(), QStringLiteral("basılmasın"));

    s.desk->setPrintSwitch(true);
    QCOMPARE(s.desk->printSwitchText(), QStringLiteral("basılsın"));
    s.scan(kSoda);
    s.scan(kBread);
    s.prompter.answerQuestion(false); // No to the return: the scale port as it was
    s.desk->functionKey(4);
    QVERIFY(p.calls.isEmpty());
    // Set only now, after the declined return, so the suspend and reopen expected below belong to
    // the confirmed one.
    c.setReconnectFlag(QStringLiteral("1"));
    s.prompter.answerQuestion(true);
    s.desk->functionKey(4);
    // The id comes from the database, so it is read back and not assumed.
    const qint64 sale = s.scalar(QStringLiteral("select max(SATIS_ID) from SATIS")).toInt();
    // The port is released before the print and reopened after it. The number is 42 because the
    // first sale took 41 and the declined return used none; sale=1 and open=0 show that the commit
    // came before the print.
    QCOMPARE(p.calls, (QStringList{"suspend", QStringLiteral("print %1 42 sale=1 lines=2 open=0").arg(sale), "reopen"}));
}

// Runs on a QCoreApplication, without a display. The moc include after it is needed because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestClosing)
#include "tst_closing.moc"
