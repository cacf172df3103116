// ctest-label: server
// Two tills on one server database, their steps interleaved: one sells from
// a product while the other receives goods of it and books its shrinkage.
// Every sale and every receipt counts, whichever read the stock first. A
// price corrected in the product master at one till is what the other's price
// check shows at its next scan; every stock set to 0 there while the other
// sells leaves only the sales made after it.

#include "Shop.h"
#include "stock/GoodsReceiptDesk.h"
#include "stock/PriceCheckDesk.h"
#include "stock/ProductMasterDesk.h"

using namespace shop;

class TestStockTwoTills : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void salesAndReceiptsOfOneProductAllCount();
    void theOfficeCorrectsWhileTheTillSells();

private:
    fb::ConnectParams params_;
};

void TestStockTwoTills::init()
{
    QString why;
    params_ = createServerShop(QStringLiteral("stocktills"), &why);
    if (params_.path.isEmpty())
        QFAIL(qPrintable(why));
}

void TestStockTwoTills::cleanup()
{
    dropServerShop(params_);
}

void TestStockTwoTills::salesAndReceiptsOfOneProductAllCount()
{
    SharedTill sales(params_, QStringLiteral("KASA-1"));
    // The back office on the second till: its own attachment.
    fb::Connection office;
    office.attach(params_);
    ui::ScriptedPrompter prompter;
    stock::GoodsReceiptDesk receipt(office, prompter);

    auto stockNow = [&] {
        return fb::scalar(office, QStringLiteral("select STOK_MEVCUTU from STOK where STOK_BARKOD = :b"),
                          {{u"b"_qs, kSoda}})
            .toDouble();
    };
    QCOMPARE(stockNow(), 100.0);

    receipt.barcodeEntered(kSoda);  // the office reads 100
    sales.scan(kSoda);              // the till sells one: 99
    sales.scan(kSoda);              // and another: 98
    prompter.answerInput(u"50"_qs);
    receipt.receive();              // 50 received on top of what is there now
    QCOMPARE(stockNow(), 148.0);
    QCOMPARE(receipt.product()->stock, 148.0);
    sales.scan(kSoda);              // 147
    prompter.answerInput(u"7"_qs);
    receipt.shrink();               // 140
    sales.desk->functionKey(8);     // the receipt is closed; the stock stays as the lines left it
    QVERIFY2(sales.prompter.asked().isEmpty(), qPrintable(sales.prompter.texts().join(u'|')));
    QCOMPARE(stockNow(), 140.0);
    QCOMPARE(receipt.product()->stock, 140.0);
    QCOMPARE(prompter.remainingAnswers(), 0);
}

void TestStockTwoTills::theOfficeCorrectsWhileTheTillSells()
{
    SharedTill till(params_, QStringLiteral("KASA-1"));
    stock::PriceCheckDesk priceCheck(till.conn, till.prompter);
    fb::Connection office;
    office.attach(params_);
    ui::ScriptedPrompter prompter;
    stock::ProductMasterDesk master(office, prompter);
    master.start();
    auto stockNow = [&] {
        return fb::scalar(office, QStringLiteral("select STOK_MEVCUTU from STOK where STOK_BARKOD = :b"),
                          {{u"b"_qs, kSoda}})
            .toDouble();
    };

    priceCheck.barcodeEntered(kSoda);
    QCOMPARE(priceCheck.price(), u"2,50"_qs);
    prompter.answerInput(kSoda);
    master.openProduct();                 // the office reads GAZOZ
    till.scan(kSoda);                     // the till sells one meanwhile: 99
    master.setField(stock::ProductMasterDesk::Field::SalePrice1, u"2,75"_qs);
    prompter.answerQuestion(false);
    master.save();
    priceCheck.barcodeEntered(kSoda.toLower());
    QCOMPARE(priceCheck.price(), u"2,75"_qs); // the next scan at the till: the new price
    QCOMPARE(stockNow(), 99.0);              // the sale kept

    prompter.answerQuestion(true);
    master.resetStocks();                 // "Stok mev sıfırla" at the office
    QCOMPARE(stockNow(), 0.0);
    till.scan(kSoda);                     // sold after it: -1
    till.desk->functionKey(8);
    QCOMPARE(stockNow(), -1.0);
    QVERIFY2(till.prompter.asked().isEmpty(), qPrintable(till.prompter.texts().join(u'|')));
    QCOMPARE(prompter.remainingAnswers(), 0);
}

QTEST_GUILESS_MAIN(TestStockTwoTills)
#include "tst_twotills.moc"
