// ctest-label: db
// The product master on the shop of the sales tests: a barcode opens the one
// product that has it, a store writes what was typed (KDV 0 when empty, no
// group when none was picked, a selling price below the buying price after a
// warning), the bulk commands and the quick keys' numbers; the navigator in
// name order, deleting the shown product, and closing with the sales screens'
// product lists read again.

#include "Messages.h"
#include "Shop.h"
#include "stock/ProductMasterDesk.h"

#include <QSignalSpy>

using namespace shop;
using Desk = stock::ProductMasterDesk;
using F = Desk::Field;

// Drives the product master desk without a window against a real database holding a small shop.
// Answers are queued on the scripted prompter before the desk call that will ask for them, then
// the outcome is read back from the desk's entry and mode, from the messages shown and from the
// tables by SQL. Qt Test runs init() and cleanup() around each test function and each data row, so
// stores, deletions and queued answers do not carry over from one case to the next.
class TestProductMaster : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void aStoredBarcodeOpensItsProduct();
    void aNewProductIsStoredAsTyped_data();
    void aNewProductIsStoredAsTyped();
    void anotherProductAfterTheStore();
    void theStockValue_data();
    void theStockValue();
    void quickKeyNumbers_data();
    void quickKeyNumbers();
    void negativeStocksUpToTheFirstPriceBelowCost();
    void deletingEveryProductNeedsThePassword();
    void opensOnlyWithTheReceiptClosed_data();
    void opensOnlyWithTheReceiptClosed();
    void theNavigatorInNameOrder();
    void deletingTheShownProduct();
    void everyStockToZero();
    void closingRereadsTheSalesLists();

private:
    // For queries that yield a single number, here the counts the tests compare before and after a
    // command.
    int count(const QString& sql) { return fb::scalar(shop_->db.connection(), sql).toInt(); }
    // Declared before desk_ because the desk works on this shop's connection, prompter and quick
    // keys: members are destroyed in reverse order, so the desk goes first here too, as in
    // cleanup().
    std::unique_ptr<Shop> shop_;
    std::unique_ptr<Desk> desk_;
};

// Builds the shop first, since the desk is made from its parts, and moves the generator past the
// hand-given product numbers before the desk can draw one.
void TestProductMaster::init()
{
    shop_ = std::make_unique<Shop>();
    // The shop's products were given their numbers by hand: new ones are drawn after them.
    fb::exec(shop_->db.connection(), u"set generator STOK_STK_IDN_GEN to 100"_qs);
    // The callback holds a reference to the sales screen's own quick keys, not a copy. That is why
    // a key assigned through the product master can be seen on the sales screen at once, and why
    // the shop has to outlive the desk.
    desk_ = std::make_unique<Desk>(shop_->db.connection(), shop_->prompter,
                                   [&keys = shop_->desk->quickKeys()] { return keys.assignProduct(); });
    desk_->start();
}

void TestProductMaster::cleanup()
{
    // The desk goes first: its quick key callback refers to an object inside the shop.
    desk_.reset();
    shop_.reset();
}

void TestProductMaster::aStoredBarcodeOpensItsProduct()
{
    ui::ScriptedPrompter& p = shop_->prompter;
    // Queued before the call, because openProduct() asks for the barcode and continues with the
    // answer before it returns.
    p.answerInput(kSoda);
    desk_->openProduct();
    QCOMPARE(messages(p), QStringList{u"Bu ürün kayıtlı yanlızca düzeltme yapabilirsiniz aynı barkodla iki farklı "
                                      u"ürün girilemez\r düzeltme işleminde sonra kaydet tuşuyla kayıt işlemini bitirin"_qs});
    QCOMPARE(desk_->mode(), Desk::Mode::Edit);
    QVERIFY(desk_->saveVisible());
    QCOMPARE(desk_->entry().name, u"GAZOZ"_qs);

    // Corrected and stored with "Kaydet": the same row, no second one.
    shop_->desk->engine(); // the till keeps selling meanwhile
    // A sale behind the desk's back: the entry was read with a stock of 100, while the table now
    // holds 96.
    fb::exec(shop_->db.connection(), u"update STOK set STOK_MEVCUTU = STOK_MEVCUTU - 4 where STK_IDN = 1"_qs);
    desk_->setField(F::Name, u"GAZOZ 1 LT"_qs);
    desk_->setField(F::Stock, u"110"_qs); // typed over the 100 read: +10 on what there is now
    // No to the question that follows a successful store, so no further barcode is asked for and
    // the desk ends with its buttons hidden.
    p.answerQuestion(false);
    desk_->save();
    QCOMPARE(count(u"select count(*) from STOK where STOK_BARKOD = '8690001'"_qs), 1);
    QCOMPARE(fb::scalar(shop_->db.connection(), u"select STK_ADI from STOK where STK_IDN = 1"_qs).toString(),
             u"GAZOZ 1 LT"_qs);
    // The typed 110 against the 100 read is a change of +10, and 96 + 10 = 106. Storing the typed
    // 110 as it stands would lose the 4 pieces sold meanwhile.
    QCOMPARE(fb::scalar(shop_->db.connection(), u"select STOK_MEVCUTU from STOK where STK_IDN = 1"_qs).toDouble(), 106.0);
    QVERIFY(!desk_->saveVisible());
    QVERIFY(!desk_->groupVisible());
}

// The buying price is fixed at 6 in the test, so the selling price decides the warning: 7,50
// passes, 5 is warned about and still stored.
void TestProductMaster::aNewProductIsStoredAsTyped_data()
{
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("sale");
    QTest::addColumn<double>("storedVat");
    QTest::addColumn<bool>("warned");
    QTest::newRow("empty KDV") << QString() << u"7,50"_qs << 0.0 << false;
    QTest::newRow("KDV 18") << u"18"_qs << u"7,50"_qs << 18.0 << false;
    QTest::newRow("5.00 below 6.00") << u"8"_qs << u"5"_qs << 8.0 << true;
}

void TestProductMaster::aNewProductIsStoredAsTyped()
{
    QFETCH(QString, vat);
    QFETCH(QString, sale);
    QFETCH(double, storedVat);
    QFETCH(bool, warned);
    ui::ScriptedPrompter& p = shop_->prompter;
    // A barcode none of the shop's products has, so the desk starts a new product instead of
    // opening one for correction.
    p.answerInput(u"8699999"_qs);
    desk_->openProduct();
    QCOMPARE(desk_->mode(), Desk::Mode::New);
    QVERIFY(desk_->saveVisible() && desk_->groupVisible());
    desk_->setField(F::Name, u"LİMONATA"_qs);
    desk_->setField(F::BuyPrice, u"6"_qs);
    desk_->setField(F::SalePrice1, sale);
    desk_->setField(F::Kind, u"ADET"_qs);
    desk_->setField(F::Stock, u"24"_qs);
    desk_->setField(F::Vat, vat);
    // An empty KDV may be left, unlike an empty name, which fieldLeft() refuses in
    // anotherProductAfterTheStore().
    QVERIFY(desk_->fieldLeft(F::Vat));
    // Leaving the group field is what stores a new product, and the question about another one
    // comes straight after, so its answer must already be waiting.
    p.answerQuestion(false);
    desk_->groupLeft(); // no group picked: stored all the same

    const auto rows = selectRows(shop_->db.connection(), u"select * from STOK where STOK_BARKOD = '8699999'"_qs);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][u"KDV"_qs].toDouble(), storedVat);
    // The expected price is read from the typed text by the program's own number reader, so "7,50"
    // with its decimal comma compares as 7.5.
    QCOMPARE(rows[0][u"STK_SATIS"_qs].toDouble(), core::Numbers::instance().read(sale));
    QCOMPARE(rows[0][u"STOK_MEVCUTU"_qs].toDouble(), 24.0);
    QVERIFY(rows[0][u"STK_GRUBU"_qs].isNull());
    QCOMPARE(rows[0][u"SONGIRISTAR"_qs].toDateTime(), QDateTime(QDate(2024, 5, 17), QTime(0, 0)));
    // The number comes from the generator during the store. The entry must take it over, or a
    // later correction would not know its row.
    QCOMPARE(desk_->entry().id, qint64(rows[0][u"STK_IDN"_qs].toInt())); // "Stok No" shows the drawn number
    const QStringList expected = warned ? QStringList{u"Alış fiyatı satış fiyatından daha yüksek  bilerek "
                                                      u"girmediyseniz lütfen düzeltin"_qs}
                                        : QStringList{};
    QCOMPARE(messages(p), expected);
    // Questions are listed in asked() but not in messages(): the case without a warning expects no
    // messages although this question was put.
    QCOMPARE(p.asked().last().title, u"DİKKAT"_qs);
}

// Follows one desk through several products in a row: a refused store, a store that leads on to a
// stored product, a save without a kind, and a store that leads on to a new product.
void TestProductMaster::anotherProductAfterTheStore()
{
    ui::ScriptedPrompter& p = shop_->prompter;
    p.answerInput(kBread);
    desk_->openProduct();
    // A required entry left empty: refused by the table, the product stays open.
    desk_->setField(F::Name, QString());
    QVERIFY(!desk_->fieldLeft(F::Name));
    desk_->groupLeft();
    // Counted since the barcode was entered, so the notice that the product is already stored is
    // one of the three.
    QCOMPARE(messages(p).size(), 3);
    QCOMPARE(desk_->mode(), Desk::Mode::Edit);
    QCOMPARE(fb::scalar(shop_->db.connection(), u"select STK_ADI from STOK where STK_IDN = 2"_qs).toString(), u"EKMEK"_qs);

    // Stored; Yes, and the barcode of a stored product opens it for editing.
    p.clear();
    desk_->setField(F::Name, u"EKMEK 250 G"_qs);
    // The answers are used in the order queued: first Yes to entering another product, then its
    // barcode.
    p.answerQuestion(true);
    p.answerInput(kMilk);
    desk_->groupLeft();
    QCOMPARE(messages(p), QStringList{u"BU ÜRÜN ZATEN KAYITLI YANLIZCA DÜZELTME YABABİLİRSİNİZ "_qs});
    QCOMPARE(desk_->entry().barcode, kMilk);
    QCOMPARE(desk_->mode(), Desk::Mode::Edit);
    // The group field belongs to entering a new product. A stored one opened for correction is
    // finished with "Kaydet" instead.
    QVERIFY(!desk_->groupVisible());

    // "Kaydet" without a kind: asked for, nothing stored.
    p.clear();
    desk_->save();
    QCOMPARE(messages(p), QStringList{u"satıs TÜRÜNÜ bos gecemezsiniz teraziyle tartılıp\r satılan ürünler için "
                                      u"kilo diger tüm ürünler için adet seçin"_qs});
    // Yes with a new barcode: a new product.
    desk_->setField(F::Kind, u"ADET"_qs);
    p.answerQuestion(true);
    p.answerInput(u"1234567"_qs);
    desk_->save();
    QCOMPARE(desk_->mode(), Desk::Mode::New);
    QCOMPARE(desk_->entry().barcode, u"1234567"_qs);
    QVERIFY(desk_->groupVisible() && desk_->saveVisible());
}

// The rows pin down the sum and its text. A weighed product's stock is in grams and its price per
// kilogram: 1500 x 10 / 1000 = 15. Pieces are multiplied directly: 3 x 2.5 = 7.5, and both
// together give 22,5. A value below one is shown without its leading zero, and a sum of nothing as
// an empty text.
void TestProductMaster::theStockValue_data()
{
    QTest::addColumn<QList<double>>("stocks"); // kind (0 ADET, 1 KİLO, 2 other), buy price, stock; repeated
    QTest::addColumn<QString>("shown");
    QTest::newRow("1500 g at 10") << QList<double>{1, 10, 1500} << u"15"_qs;
    QTest::newRow("3 pieces at 2.50") << QList<double>{0, 2.5, 3} << u"7,5"_qs;
    QTest::newRow("-4 adds nothing") << QList<double>{1, 10, 1500, 0, 2.5, 3, 0, 9, -4} << u"22,5"_qs;
    QTest::newRow("another kind adds nothing") << QList<double>{2, 10, 5, 0, 0.5, 1} << u",5"_qs;
    QTest::newRow("nothing positive") << QList<double>{0, 9, -4, 1, 10, 0} << QString();
}

void TestProductMaster::theStockValue()
{
    QFETCH(QList<double>, stocks);
    QFETCH(QString, shown);
    fb::Connection& c = shop_->db.connection();
    fb::exec(c, u"delete from STOK"_qs);
    const QStringList kinds{u"ADET"_qs, u"KİLO"_qs, u"PAKET"_qs};
    // Takes the list in threes and stops before an incomplete one. The products get the numbers 1,
    // 4, 7 and so on, which are distinct and serve as barcodes as well.
    for (int i = 0; i + 2 < stocks.size(); i += 3)
        fb::exec(c, u"insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS, SATISTURU, STOK_MEVCUTU) "
                    u"values (:id, :id, 'X', 8, :buy, 99, :k, :s)"_qs,
                 {{u"id"_qs, i + 1}, {u"buy"_qs, stocks[i + 1]}, {u"k"_qs, kinds[int(stocks[i])]}, {u"s"_qs, stocks[i + 2]}});
    desk_->computeStockValue();
    QCOMPARE(desk_->stockValueText(), shown);
}

// Both edges of the range from either side: 1 and 43 are taken, 0 and 44 refused, and a text that
// is no number is refused with the same message.
void TestProductMaster::quickKeyNumbers_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("0") << u"0"_qs << false;
    QTest::newRow("44") << u"44"_qs << false;
    QTest::newRow("abc") << u"abc"_qs << false;
    QTest::newRow("1") << u"1"_qs << true;
    QTest::newRow("43") << u"43"_qs << true;
}

void TestProductMaster::quickKeyNumbers()
{
    QFETCH(QString, key);
    QFETCH(bool, accepted);
    ui::ScriptedPrompter& p = shop_->prompter;
    fb::Connection& c = shop_->db.connection();
    const int before = count(u"select count(*) from HTUS"_qs);
    p.answerInput(key);
    // An accepted number is followed by three more prompts: the key's caption, the product's
    // barcode and the picture file. A refused one ends the command, so nothing more is queued for
    // it.
    if (accepted) {
        p.answerInput(u"GAZOZ"_qs);
        p.answerInput(kSoda);
        p.answerFile(u"/tmp/gazoz.bmp"_qs);
    }
    desk_->quickKey();
    if (!accepted) {
        QCOMPARE(messages(p), QStringList{u" hızlısatış tuşlarına ait  barkodlar 1 ile 43 arasıdır kullanamazsınız!"_qs});
        QCOMPARE(count(u"select count(*) from HTUS"_qs), before);
        return;
    }
    QCOMPARE(messages(p), (QStringList{u"şimdi hızlı satış tuşuna resim girilicek "_qs, u"/tmp/gazoz.bmp"_qs}));
    // Just "1" and "43" get this far, so the key's text can stand in the SQL as a number.
    const auto rows = selectRows(c, u"select * from HTUS where TUSNO = "_qs + key);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][u"TUSISMI"_qs].toString(), u"GAZOZ"_qs);
    QCOMPARE(rows[0][u"TBARKOD"_qs].toString(), kSoda);
    QCOMPARE(rows[0][u"VERIYOLU"_qs].toString(), u"/tmp/gazoz.bmp"_qs);
    QCOMPARE(shop_->desk->quickKeys().caption(key.toInt()), u"GAZOZ"_qs); // the sales screen's key at once
}

// The walk goes in name order, which is also the number order here. A goes from -1 to 0, B is not
// negative and keeps its 5, C is set to 0 but costs 4 and sells at 3, so the walk stops there, and
// D keeps its -4.
void TestProductMaster::negativeStocksUpToTheFirstPriceBelowCost()
{
    fb::Connection& c = shop_->db.connection();
    fb::exec(c, u"delete from STOK"_qs);
    const QList<std::tuple<int, const char*, double, double, double>> products = {
        {1, "A BİR", -1, 2, 3}, {2, "B İKİ", 5, 2, 3}, {3, "C ÜÇ", -3, 4, 3}, {4, "D DÖRT", -4, 4, 3}};
    for (const auto& [id, name, stock, buy, sale] : products)
        fb::exec(c, u"insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS, STOK_MEVCUTU) "
                    u"values (:id, :id, :n, 8, :buy, :sale, :s)"_qs,
                 {{u"id"_qs, id}, {u"n"_qs, QString::fromUtf8(name)}, {u"buy"_qs, buy}, {u"sale"_qs, sale},
                  {u"s"_qs, stock}});
    ui::ScriptedPrompter& p = shop_->prompter;
    p.answerQuestion(false);
    desk_->resetNegativeStocks();
    // A, C and D, with -1, -3 and -4.
    QCOMPARE(count(u"select count(*) from STOK where STOK_MEVCUTU < 0"_qs), 3); // No changes nothing

    p.answerQuestion(true);
    desk_->resetNegativeStocks();
    const auto rows = selectRows(c, u"select STOK_MEVCUTU from STOK order by STK_IDN"_qs);
    QCOMPARE(rows[0][u"STOK_MEVCUTU"_qs].toDouble(), 0.0);
    QCOMPARE(rows[1][u"STOK_MEVCUTU"_qs].toDouble(), 5.0);
    // The product that stops the walk has its own stock reset first, so the warning does not leave
    // it negative.
    QCOMPARE(rows[2][u"STOK_MEVCUTU"_qs].toDouble(), 0.0);
    QCOMPARE(rows[3][u"STOK_MEVCUTU"_qs].toDouble(), -4.0); // after the stop
    QCOMPARE(messages(p), QStringList{u"Alış fiyatı satış fiyatından daha yüksek düzeltin"_qs});
    // The product with the wrong prices is left open for editing, so the user can correct it and
    // run the command again for the rest.
    QCOMPARE(desk_->entry().id, qint64(3));
    QCOMPARE(desk_->mode(), Desk::Mode::Edit);
    QCOMPARE(p.asked().first().title, u"TÜM STOKMEVCUTU SAYILARI SIFIRLANACAK"_qs);
}

void TestProductMaster::deletingEveryProductNeedsThePassword()
{
    ui::ScriptedPrompter& p = shop_->prompter;
    p.answerInput(u"yanlış"_qs);
    desk_->deleteAll();
    QCOMPARE(messages(p), QStringList{u"yetkili degilsiniz"_qs});
    QVERIFY(count(u"select count(*) from STOK"_qs) > 0);
    // The password is asked for with its characters hidden.
    QVERIFY(p.asked().first().masked);
    p.answerInput(u"gizli"_qs);
    desk_->deleteAll();
    QCOMPARE(count(u"select count(*) from STOK"_qs), 0);
    // Still the one refusal from the first try: a successful deletion says nothing.
    QCOMPARE(messages(p).size(), 1);
}

// The sales screen opens the product master only with no receipt open: not
// with lines on its own receipt, nor with one parked on this till's fast-sale
// screen (another till's parked receipt is no matter of this one).
void TestProductMaster::opensOnlyWithTheReceiptClosed_data()
{
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing open") << u""_qs << u""_qs;
    QTest::newRow("a line on the receipt") << u"line"_qs
                                           << u"SATIŞ FİŞLERİNİ KAPATMADAN STOKTA DEGİŞİKLİK YAPAMAZSINIZ"_qs;
    QTest::newRow("a receipt parked on the fast-sale screen")
        << u"parked"_qs << u" F2 TUŞUNA BASARAK HIZLI SATIŞ EKRANINI AÇIN AÇIK SATIŞ İŞLEMİNİ KAPATIN VEYA İPTAL EDİN"_qs;
    QTest::newRow("another till's parked receipt") << u"other till"_qs << u""_qs;
}

void TestProductMaster::opensOnlyWithTheReceiptClosed()
{
    QFETCH(QString, open);
    QFETCH(QString, message);
    checkout::SalesDesk& sales = *shop_->desk;
    // The line is entered through the sales engine as a cashier would. Parked receipts are written
    // straight into the table, where TERMINAL tells this till's from another's.
    if (open == u"line") {
        sales.engine().barcodeTextChanged(kSoda);
        sales.engine().enter();
    } else if (!open.isEmpty()) {
        fb::exec(shop_->db.connection(), u"insert into GCR (GSC_IDN, GCC_BARKOD, TERMINAL) values (1, :b, :till)"_qs,
                 {{u"b"_qs, kSoda}, {u"till"_qs, open == u"parked" ? kTill : u"KASA-2"_qs}});
    }
    // Something half typed in the barcode field, to see below that the refusal for an open line
    // empties it.
    sales.engine().barcodeTextChanged(u"12"_qs);
    QCOMPARE(sales.productMasterAllowed(), message.isEmpty());
    QCOMPARE(messages(shop_->prompter), message.isEmpty() ? QStringList() : QStringList{message});
    if (open == u"line")
        QVERIFY(sales.engine().barcode().isEmpty());
}

void TestProductMaster::theNavigatorInNameOrder()
{
    fb::Connection& c = shop_->db.connection();
    // A second GAZOZ: products of one name follow each other by their number.
    fb::exec(c, u"insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS) "
                u"values (20, '8690020', 'GAZOZ', 8, 1, 2)"_qs);
    // The expected order is read from the database rather than written out, so that its own
    // sorting of Turkish letters decides.
    QList<qint64> order;
    for (const auto& r : selectRows(c, u"select STK_IDN from STOK order by STK_ADI, STK_IDN"_qs))
        order << r[u"STK_IDN"_qs].toInt();
    QCOMPARE(order.size(), 10);

    desk_->first();
    QList<qint64> walked{desk_->entry().id};
    // Ten products need nine steps, so the last three calls run past the end. Only a changed
    // number is recorded: staying put adds nothing, while a jump back to the start would show up
    // in the list.
    for (int i = 0; i < 12; ++i) { // past the end: stays on the last
        desk_->next();
        if (desk_->entry().id != walked.last())
            walked << desk_->entry().id;
    }
    QCOMPARE(walked, order);
    QList<qint64> back{desk_->entry().id};
    for (int i = 0; i < 12; ++i) {
        desk_->prior();
        if (desk_->entry().id != back.last())
            back << desk_->entry().id;
    }
    std::reverse(back.begin(), back.end());
    QCOMPARE(back, order);
    desk_->last();
    QCOMPARE(desk_->entry().id, order.last());

    // An edit discarded: the product as stored, nothing written.
    desk_->setField(F::Name, u"DEĞİŞTİ"_qs);
    // Changing a field is enough to go from browsing to editing.
    QCOMPARE(desk_->mode(), Desk::Mode::Edit);
    desk_->discard();
    QCOMPARE(desk_->mode(), Desk::Mode::Browse);
    QCOMPARE(desk_->entry().id, order.last());
    QCOMPARE(desk_->entry().name, fb::scalar(c, u"select STK_ADI from STOK where STK_IDN = :id"_qs,
                                             {{u"id"_qs, order.last()}}).toString());
    QCOMPARE(count(u"select count(*) from STOK where STK_ADI = 'DEĞİŞTİ'"_qs), 0);
}

void TestProductMaster::deletingTheShownProduct()
{
    fb::Connection& c = shop_->db.connection();
    QList<qint64> order;
    for (const auto& r : selectRows(c, u"select STK_IDN from STOK order by STK_ADI, STK_IDN"_qs))
        order << r[u"STK_IDN"_qs].toInt();
    desk_->first();
    desk_->next(); // the second in name order
    desk_->removeProduct();
    QCOMPARE(count(u"select count(*) from STOK where STK_IDN = %1"_qs.arg(order[1])), 0);
    QCOMPARE(count(u"select count(*) from STOK"_qs), order.size() - 1);
    QCOMPARE(desk_->entry().id, order[2]); // the next one is shown
    // The last one gone: the one before it is shown; no question either time.
    desk_->last();
    desk_->removeProduct();
    QCOMPARE(count(u"select count(*) from STOK where STK_IDN = %1"_qs.arg(order.last())), 0);
    // Two products are gone by now, order[1] and the last, so the last but one of the original
    // order has become the end of the list.
    QCOMPARE(desk_->entry().id, order[order.size() - 2]);
    QVERIFY(shop_->prompter.asked().isEmpty());

    // A new product not stored yet: nothing to delete.
    shop_->prompter.answerInput(u"8699999"_qs);
    desk_->openProduct();
    desk_->removeProduct();
    // Unchanged since the second deletion: the unsaved product had no row, and no other product
    // was removed in its place.
    QCOMPARE(count(u"select count(*) from STOK"_qs), order.size() - 2);
}

void TestProductMaster::everyStockToZero()
{
    ui::ScriptedPrompter& p = shop_->prompter;
    QSignalSpy focus(desk_.get(), &Desk::focusRequested);
    p.answerQuestion(false);
    desk_->resetStocks();
    QCOMPARE(count(u"select count(*) from STOK where STOK_MEVCUTU <> 0"_qs), 9); // No: nothing changed
    QCOMPARE(focus.last().first().value<Desk::Focus>(), Desk::Focus::Close);
    // The question is the second prompt; another one comes before it.
    QCOMPARE(p.asked()[1].title, u"TÜM STOKMEVCUTU SAYILARI SIFIRLANACAK"_qs);
    QCOMPARE(p.asked()[1].text, u" DİKKATTÜM STOKMEVCUTU SAYILARI SIFIRLANACAK !!!!!!!!!"_qs);

    p.clear();
    desk_->first();
    // A negative stock among the positive ones, since this command has to bring both to zero.
    // resetNegativeStocks() looks only at the negative ones.
    fb::exec(shop_->db.connection(), u"update STOK set STOK_MEVCUTU = -3 where STK_IDN = 2"_qs);
    p.answerQuestion(true);
    desk_->resetStocks();
    // NULL <> 0 is not true in SQL, so an empty stock would slip through without the second
    // condition.
    QCOMPARE(count(u"select count(*) from STOK where STOK_MEVCUTU <> 0 or STOK_MEVCUTU is null"_qs), 0);
    QCOMPARE(messages(p), (QStringList{u"program birsüre çevap vermeyecek \rişlemin bittigi size bildirilecek"_qs,
                                       u"işlem bitti"_qs}));
    QCOMPARE(desk_->entry().stock, u"0"_qs); // the shown product read again
}

void TestProductMaster::closingRereadsTheSalesLists()
{
    fb::Connection& c = shop_->db.connection();
    core::Dataset& sales = shop_->desk->productPick().list();
    // A second screen's list over the same products.
    core::Dataset fast(c, core::Dataset::forTable(u"STOK"_qs, u"select * from STOK order by STK_ADI, STK_IDN"_qs));
    fast.open();
    // Both lists are registered before the changes and read again in closing(), which therefore
    // has to run while the local list still exists.
    desk_->rereadOnClose(sales);
    desk_->rereadOnClose(fast);
    auto names = [](core::Dataset& list) {
        QStringList out;
        // A list reads its rows in pages and rowCount() covers those fetched so far, so the names
        // are complete only after fetching to the end.
        list.fetchAll();
        for (int i = 0; i < list.rowCount(); ++i)
            out << list.value(i, list.columnIndex(u"STK_ADI"_qs)).toString();
        return out;
    };
    // Besides the check, this reads the sales list to its end before the changes, so it holds the
    // old names when compared below.
    QVERIFY(names(sales).contains(u"GAZOZ"_qs));

    ui::ScriptedPrompter& p = shop_->prompter;
    p.answerInput(kSoda);
    desk_->openProduct();
    desk_->setField(F::Name, u"GAZOZ 1 LT"_qs);
    p.answerQuestion(false);
    desk_->save();
    desk_->first();
    // Together with the new name above, this leaves the lists outdated in two ways: a changed row
    // and a missing one.
    desk_->removeProduct(); // the first in name order
    const QStringList now = [&] {
        QStringList out;
        for (const auto& r : selectRows(c, u"select STK_ADI from STOK order by STK_ADI, STK_IDN"_qs))
            out << r[u"STK_ADI"_qs].toString();
        return out;
    }();
    QVERIFY(names(sales) != now); // until the screen closes, as read before

    desk_->closing();
    QCOMPARE(names(sales), now);
    QCOMPARE(names(fast), now);
}

// Runs on a QCoreApplication, without a display: the desk needs no widgets and the prompter
// answers in the user's place.
QTEST_GUILESS_MAIN(TestProductMaster)
#include "tst_productmaster.moc"
