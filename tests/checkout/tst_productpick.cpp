// ctest-label: db
// The product list of "L" on the desk, over a small shop: what typing moves
// (the list's highlight by a same-case prefix, the product panel by a prefix
// in any case), Enter in the search field with the name rule of "satis", the
// line, journal row and stock change a pick writes in both modes, and the
// picks that write nothing: a weighed product, a row gone out of date; a
// long list shown from just above a product found far down.

#include "Shop.h"

#include "checkout/ProductPick.h"

using namespace shop;
using checkout::ProductPick;

namespace {

// The shop with the list shown, as "L" leaves it.
struct Listing : Shop {
    Listing()
    {
        type(QStringLiteral("L"));
        QVERIFY(pick().isVisible());
    }
    ProductPick& pick() { return desk->productPick(); }
    // Typing into the search field, one character at a time.
    void search(const QString& text)
    {
        for (int i = 1; i <= text.size(); ++i)
            pick().searchTextChanged(text.left(i));
    }
    QString highlightedName() { return pick().list().text(QStringLiteral("STK_ADI")); }
    void highlight(const QString& name)
    {
        QVERIFY(pick().list().locate(QStringLiteral("STK_ADI"), name));
    }
};

} // namespace

class TestProductPick : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typingMovesTheHighlightAndTheProductPanel_data();
    void typingMovesTheHighlightAndTheProductPanel();
    void enterInTheSearchFieldSellsTheNamedProduct();
    void aNameNoProductHasSellsNothing();
    void theLineAPickWrites_data();
    void theLineAPickWrites();
    void aListLineRemovedGivesItsStockBack();
    void weighedProductsAreNotSold_data();
    void weighedProductsAreNotSold();
    void aRowGoneOutOfDateSellsNothing_data();
    void aRowGoneOutOfDateSellsNothing();
    void navigatorCopiesTheSaleType();
    void showingAndClosing();
    void farDownALongList();
};

void TestProductPick::typingMovesTheHighlightAndTheProductPanel_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("highlighted"); // the list's row: a same-case prefix
    QTest::addColumn<QString>("panel");       // the product panel: a prefix in any case
    // The list starts on its first row, "ÇAY" (Turkish order: Ç before D).
    QTest::newRow("same case") << QStringLiteral("EK") << QStringLiteral("EKMEK") << QStringLiteral("EKMEK");
    QTest::newRow("lower case") << QStringLiteral("ek") << QStringLiteral("ÇAY") << QStringLiteral("EKMEK");
    QTest::newRow("Turkish i") << QStringLiteral("peynir") << QStringLiteral("ÇAY") << QStringLiteral("PEYNİR");
    QTest::newRow("first of two") << QStringLiteral("DANA K") << QStringLiteral("DANA KARKAS")
                                  << QStringLiteral("DANA KARKAS");
    QTest::newRow("second of two") << QStringLiteral("DANA KI") << QStringLiteral("DANA KIYMA")
                                   << QStringLiteral("DANA KIYMA");
    QTest::newRow("no such name") << QStringLiteral("XY") << QStringLiteral("ÇAY") << QString();
    QTest::newRow("quote") << QStringLiteral("GAZOZ'; delete from STOK --") << QStringLiteral("GAZOZ")
                           << QStringLiteral("GAZOZ");
    QTest::newRow("longer than a name") << QStringLiteral("Y").repeated(33) << QStringLiteral("YUMURTA")
                                        << QStringLiteral("YUMURTA");
}

void TestProductPick::typingMovesTheHighlightAndTheProductPanel()
{
    QFETCH(QString, typed);
    QFETCH(QString, highlighted);
    QFETCH(QString, panel);
    Listing s;
    QCOMPARE(s.highlightedName(), QStringLiteral("ÇAY"));
    s.search(typed);
    QCOMPARE(s.pick().searchText(), typed);
    QCOMPARE(s.highlightedName(), highlighted);
    QCOMPARE(s.desk->engine().productPanel().name, panel);
    QCOMPARE(s.count(QStringLiteral("STOK")), 9);
    QCOMPARE(s.count(QStringLiteral("GECICI")), 0); // typing sells nothing
}

// In "satis" the typed text must be a product's name (case ignored), and that
// product is sold, wherever the highlight stood.
void TestProductPick::enterInTheSearchFieldSellsTheNamedProduct()
{
    Listing s;
    s.search(QStringLiteral("gazoz")); // lower case: the highlight does not move
    QCOMPARE(s.highlightedName(), QStringLiteral("ÇAY"));
    s.pick().enterInSearch();
    QCOMPARE(s.prompter.texts(), QStringList());
    const auto lines = s.lines();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0]["GCC_STOKADI"].toString(), QStringLiteral("GAZOZ"));
    QCOMPARE(s.stock(kSoda), 99.0);
    QCOMPARE(s.stock(kBeef), 100000.0);
    QVERIFY(!s.pick().isVisible());

    // In "giris" there is no name to match: the highlighted product is booked in.
    Listing g;
    g.desk->setMode(QStringLiteral("giris"));
    g.type(QStringLiteral("L"));
    g.highlight(QStringLiteral("YUMURTA"));
    g.pick().searchTextChanged(QStringLiteral("what"));
    g.pick().enterInSearch();
    QCOMPARE(g.lines().value(0)["GCC_STOKADI"].toString(), QStringLiteral("YUMURTA"));
    QCOMPARE(g.stock(kEggs), 31.0);
}

void TestProductPick::aNameNoProductHasSellsNothing()
{
    Listing s;
    QSignalSpy focusSearch(&s.pick(), &ProductPick::focusSearch);
    s.search(QStringLiteral("GAZ")); // a prefix, not a name
    s.pick().enterInSearch();
    QCOMPARE(s.prompter.texts(), QStringList{QStringLiteral("stok bulunamadı")});
    QCOMPARE(s.count(QStringLiteral("GECICI")), 0);
    QCOMPARE(s.count(QStringLiteral("GUNLUKSATIS")), 0);
    QCOMPARE(s.stock(kSoda), 100.0);
    QVERIFY(s.pick().isVisible());
    QCOMPARE(focusSearch.size(), 1);
    QCOMPARE(s.pick().searchText(), QStringLiteral("GAZ"));
}

void TestProductPick::theLineAPickWrites_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("quantityField");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("stock");        // GAZOZ had 100
    QTest::addColumn<QString>("quantityAfter");
    // GAZOZ sells at 2,50 and is bought at 2,00.
    QTest::newRow("satis, 3") << QStringLiteral("satis") << QStringLiteral("3") << 3.0 << 97.0 << QString();
    QTest::newRow("satis, empty") << QStringLiteral("satis") << QString() << 1.0 << 99.0 << QString();
    QTest::newRow("satis, no number") << QStringLiteral("satis") << QStringLiteral("üç") << 0.0 << 100.0 << QString();
    QTest::newRow("giris, empty") << QStringLiteral("giris") << QString() << 1.0 << 101.0 << QString();
    QTest::newRow("giris, 2") << QStringLiteral("giris") << QStringLiteral("2") << 2.0 << 102.0 << QStringLiteral("2");
}

// The list's price whatever the mode, price level or discount; the VAT
// inside the amount; the profit in "satis" only; a journal row with the
// amounts and the VAT and nothing else; nothing sent to the cash register.
// A quantity no line can have is refused and goes.
void TestProductPick::theLineAPickWrites()
{
    QFETCH(QString, mode);
    QFETCH(QString, quantityField);
    QFETCH(double, quantity);
    QFETCH(double, stock);
    QFETCH(QString, quantityAfter);
    Listing s;
    s.desk->setMode(mode);
    s.desk->saleSettings().priceLevel = QStringLiteral("2");
    s.desk->saleSettings().discount = 10;
    s.ports.status = QStringLiteral("PORTACIK");
    s.desk->engine().setQuantity(quantityField);
    s.highlight(QStringLiteral("GAZOZ"));
    QSignalSpy focus(&s.desk->engine(), &checkout::LineEngine::focusBarcode);
    s.pick().enterInList();

    const auto lines = s.lines();
    if (quantity == 0) {
        QCOMPARE(s.prompter.texts(), QStringList{checkout::LineEngine::kBadQuantity});
        QCOMPARE(lines.size(), 0);
        QCOMPARE(s.count(QStringLiteral("GUNLUKSATIS")), qint64(0));
        QCOMPARE(s.stock(kSoda), stock);
        QCOMPARE(s.desk->engine().quantity(), quantityAfter);
        QVERIFY(!focus.isEmpty());
        return;
    }
    QCOMPARE(s.prompter.texts(), QStringList());
    QCOMPARE(lines.size(), 1);
    const auto& l = lines[0];
    QCOMPARE(l["GCC_BARKOD"].toString(), kSoda);
    QCOMPARE(l["GCC_STOKADI"].toString(), QStringLiteral("GAZOZ"));
    QCOMPARE(l["GCC_FIYATI"].toDouble(), 2.50);
    QCOMPARE(l["GCC_ADEDI"].toDouble(), quantity);
    QCOMPARE(l["GCC_TUTARI"].toDouble(), quantity * 2.50);
    QCOMPARE(l["GCC_FIS"].toInt(), 41);
    QCOMPARE(l["GCC_TAR"].toDateTime().date(), QDate(2024, 5, 17));
    QCOMPARE(l["TERMINAL"].toString(), kTill);
    // 2,50 at 8 % holds 0,185...: 0,19 a piece, in kuruş on the amount.
    const double vat = core::Numbers::roundMoney(quantity * 2.50 * 8 / 108);
    QCOMPARE(l["GCC_KDVS"].toDouble(), vat);
    QCOMPARE(l["GECICI_TKDV"].toDouble(), vat);
    QCOMPARE(l["GCC_NETF"].toDouble(), core::Numbers::roundMoney(quantity * 2.50 - vat));
    QVERIFY(l["GCC_STOKNO"].isNull());
    if (mode == u"satis") {
        QCOMPARE(l["KAR"].toDouble(), quantity * 0.50);
        QCOMPARE(l["TKAR"].toDouble(), quantity * 0.50);
    } else {
        QVERIFY(l["KAR"].isNull() && l["TKAR"].isNull());
    }
    const auto journal = s.journal();
    QCOMPARE(journal.size(), 1);
    const auto& j = journal[0];
    QCOMPARE(j["SATISTUTARI"].toDouble(), quantity * 2.50);
    QCOMPARE(j["SATIS_ADEDI"].toDouble(), quantity);
    QCOMPARE(j["SATIS_FIYATI"].toDouble(), 2.50);
    QCOMPARE(j["TARIH"].toDateTime().date(), QDate(2024, 5, 17));
    QCOMPARE(j["SATISNO"].toInt(), 41);
    QCOMPARE(j["BARKODNO"].toString(), kSoda);
    QCOMPARE(j["ADI"].toString(), QStringLiteral("GAZOZ"));
    QCOMPARE(j["KDV"].toDouble(), vat);
    QCOMPARE(j["NETF"].toDouble(), core::Numbers::roundMoney(quantity * 2.50 - vat));
    QCOMPARE(j["KDVORANI"].toDouble(), 8.0);
    for (const char* empty : {"STOKMEVCUTU", "STK_GRUBU", "GRUBU", "KASIYER", "KAYSE", "ALISFIYATI"})
        QVERIFY2(j[QString::fromLatin1(empty)].isNull(), empty);

    QCOMPARE(s.stock(kSoda), stock);
    QCOMPARE(s.desk->engine().quantity(), quantityAfter);
    QCOMPARE(s.desk->discount(), 0); // a stored line takes the pending discount
    QCOMPARE(s.ports.sent, QStringList());
    QCOMPARE(s.desk->engine().productPanel().name, QStringLiteral("GAZOZ"));
    QCOMPARE(s.desk->engine().productPanel().stock, QString::number(int(stock)));
    QCOMPARE(s.desk->engine().totalText(), core::Numbers::instance().money(quantity * 2.50) + QStringLiteral(" TL."));
    QVERIFY(!s.pick().isVisible());
    QCOMPARE(s.desk->engine().barcode(), QString());
    QVERIFY(!focus.isEmpty());
}

// Removing a list line finds its product by the line's barcode: the stock comes back.
void TestProductPick::aListLineRemovedGivesItsStockBack()
{
    Listing s;
    s.desk->engine().setQuantity(QStringLiteral("3"));
    s.highlight(QStringLiteral("GAZOZ"));
    s.pick().doubleClickInList();
    QCOMPARE(s.stock(kSoda), 97.0);
    s.prompter.answerQuestion(true);
    s.type(QStringLiteral("S"));
    QCOMPARE(s.count(QStringLiteral("GECICI")), 0);
    QCOMPARE(s.count(QStringLiteral("GUNLUKSATIS")), 0);
    QCOMPARE(s.stock(kSoda), 100.0);
}

void TestProductPick::weighedProductsAreNotSold_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("KİLO") << QStringLiteral("KİLO");
    QTest::newRow("KILO, dotless") << QStringLiteral("KILO");
}

void TestProductPick::weighedProductsAreNotSold()
{
    QFETCH(QString, kind);
    Listing s;
    fb::exec(s.conn(), QStringLiteral("update STOK set SATISTURU = :k where STOK_BARKOD = :b"),
             {{QStringLiteral("k"), kind}, {QStringLiteral("b"), kCheese}});
    s.type(QStringLiteral("L")); // read again
    s.desk->engine().barcodeTextChanged(QStringLiteral("123"));
    s.search(QStringLiteral("PEYNİR"));
    s.pick().enterInSearch();
    QCOMPARE(s.prompter.texts(), QStringList{QStringLiteral("bu fonksiyonu  tartılan ürünlerde kullanamazsınız")});
    QCOMPARE(s.count(QStringLiteral("GECICI")), 0);
    QCOMPARE(s.count(QStringLiteral("GUNLUKSATIS")), 0);
    QCOMPARE(s.stock(kCheese), 5000.0);
    QVERIFY(!s.pick().isVisible());
    QCOMPARE(s.desk->engine().barcode(), QString());
}

void TestProductPick::aRowGoneOutOfDateSellsNothing_data()
{
    QTest::addColumn<QString>("change");
    // GAZOZ went, and its barcode went to EKMEK.
    QTest::newRow("product deleted") << QStringLiteral("delete from STOK where STK_IDN = 1");
    QTest::newRow("barcode moved to another product")
        << QStringLiteral("update STOK set STOK_BARKOD = case STK_IDN when 1 then 'X-1' else '8690001' end "
                          "where STK_IDN in (1, 2)");
    // Only the letter case of its barcode changed: still the same product.
    QTest::newRow("barcode case") << QString();
}

// What the list shows may be out of date (another till or window changed the
// product since "L"): nothing is sold against another product.
void TestProductPick::aRowGoneOutOfDateSellsNothing()
{
    QFETCH(QString, change);
    Listing s;
    const bool caseOnly = change.isEmpty();
    if (caseOnly) {
        fb::exec(s.conn(), QStringLiteral("update STOK set STOK_BARKOD = 'ab-7' where STK_IDN = 7"));
        s.type(QStringLiteral("L"));
        fb::exec(s.conn(), QStringLiteral("update STOK set STOK_BARKOD = 'AB-7' where STK_IDN = 7"));
        s.highlight(QStringLiteral("YUMURTA"));
        s.pick().enterInList();
        QCOMPARE(s.prompter.texts(), QStringList());
        QCOMPARE(s.lines().value(0)["GCC_BARKOD"].toString(), QStringLiteral("AB-7"));
        QCOMPARE(s.stock(QStringLiteral("AB-7")), 29.0);
        return;
    }
    s.highlight(QStringLiteral("GAZOZ"));
    fb::exec(s.conn(), change);
    const double stock = s.scalar(QStringLiteral("select sum(STOK_MEVCUTU) from STOK")).toDouble();
    s.pick().enterInList();
    QCOMPARE(s.prompter.texts(), QStringList{QStringLiteral("stok bulunamadı")});
    QCOMPARE(s.count(QStringLiteral("GECICI")), 0);
    QCOMPARE(s.count(QStringLiteral("GUNLUKSATIS")), 0);
    QCOMPARE(s.scalar(QStringLiteral("select sum(STOK_MEVCUTU) from STOK")).toDouble(), stock);
    // The list was read again: it shows the products as they are now.
    QVERIFY(s.pick().isVisible());
    if (change.startsWith(u"delete"))
        QVERIFY(!s.pick().list().locate(QStringLiteral("STK_IDN"), 1));
    else
        QVERIFY(s.pick().list().locate(QStringLiteral("STOK_BARKOD"), kSoda)
                && s.pick().list().text(QStringLiteral("STK_ADI")) == u"EKMEK");
}

// After a move of the navigator the product's sale type stands in the search
// field as it is stored; it is shown, not searched for.
void TestProductPick::navigatorCopiesTheSaleType()
{
    Listing s;
    s.highlight(QStringLiteral("GAZOZ"));
    s.pick().list().next(); // PEYNİR
    s.pick().navigated();
    QCOMPARE(s.pick().searchText(), QStringLiteral("KİLO"));
    QCOMPARE(s.highlightedName(), QStringLiteral("PEYNİR"));
    s.pick().list().next(); // SÜT: no sale type
    s.pick().navigated();
    QCOMPARE(s.pick().searchText(), QString());
    QCOMPARE(s.highlightedName(), QStringLiteral("SÜT"));
    s.pick().list().first(); // ÇAY, first in Turkish order
    s.pick().navigated();
    QCOMPARE(s.pick().searchText(), QStringLiteral("ADET"));
    QCOMPARE(s.highlightedName(), QStringLiteral("ÇAY"));
}

// "L" reads the list again and shows it with the search field empty, the
// highlight where it was; "Kapat" hides it and clears the search and barcode fields.
void TestProductPick::showingAndClosing()
{
    Listing s;
    s.search(QStringLiteral("YU"));
    s.pick().closePanel();
    QVERIFY(!s.pick().isVisible());
    QVERIFY(!s.desk->panelVisible(checkout::Panel::ProductList));
    QCOMPARE(s.pick().searchText(), QString());

    fb::exec(s.conn(), QStringLiteral("insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS, "
                                      "SATISTURU, STOK_MEVCUTU) values (20, '777', 'AYRAN', 8, 1, 1.5, 'ADET', 10)"));
    QSignalSpy focusSearch(&s.pick(), &ProductPick::focusSearch);
    s.type(QStringLiteral("L"));
    QVERIFY(s.pick().isVisible());
    QCOMPARE(s.pick().searchText(), QString());
    QCOMPARE(focusSearch.size(), 1);
    QCOMPARE(s.highlightedName(), QStringLiteral("YUMURTA")); // where it was
    QVERIFY(s.pick().list().locate(QStringLiteral("STK_ADI"), QStringLiteral("AYRAN"))); // read again

    s.desk->engine().barcodeTextChanged(QStringLiteral("12"));
    QSignalSpy focusBarcode(&s.desk->engine(), &checkout::LineEngine::focusBarcode);
    s.desk->hidePanel(checkout::Panel::ProductList); // "Kapat"
    QVERIFY(!s.pick().isVisible());
    QCOMPARE(s.desk->engine().barcode(), QString());
    QCOMPARE(focusBarcode.size(), 1);
}

// Far more products than a page: a name far down shows the part of the list
// from kRowsAbove products above it on, in the list's order, not the list
// read up to it; the navigator's first, prior at the part's top and last read
// the list again there; the highlighted product is the one sold.
void TestProductPick::farDownALongList()
{
    Listing s;
    s.conn().work([&] {
        for (int i = 0; i < 2000; ++i)
            fb::exec(s.conn(), QStringLiteral("insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS, "
                                              "SATISTURU, STOK_MEVCUTU) values (:id, :b, :n, 8, 1, 1.5, 'ADET', 10)"),
                     {{QStringLiteral("id"), 100 + i}, {QStringLiteral("b"), QStringLiteral("77%1").arg(i, 5, 10, QLatin1Char('0'))},
                      {QStringLiteral("n"), QStringLiteral("TUZ %1").arg(i, 4, 10, QLatin1Char('0'))}});
    });
    s.type(QStringLiteral("L")); // read again
    ProductPick& pick = s.pick();
    core::Dataset whole(s.conn(), core::Dataset::forTable(QStringLiteral("STOK"),
                                                          QStringLiteral("select STK_ADI from STOK order by STK_ADI, STK_IDN")));
    whole.open();
    whole.fetchAll();
    auto nameAt = [&](int row) { return whole.value(row, 0).toString(); };
    auto rowOf = [&](const QString& name) {
        for (int i = 0; i < whole.rowCount(); ++i)
            if (nameAt(i) == name)
                return i;
        return -1;
    };
    const int above = ProductPick::kRowsAbove;
    auto shownFrom = [&](int first, int at) {
        QVERIFY(pick.isPart());
        QCOMPARE(pick.highlighted(), at);
        QVERIFY(pick.list().rowCount() < 300);
        for (int i = 0; i < pick.list().rowCount(); ++i)
            QCOMPARE(pick.list().value(i, 1).toString(), nameAt(first + i));
    };

    s.search(QStringLiteral("TUZ 15"));
    QCOMPARE(s.highlightedName(), QStringLiteral("TUZ 1500"));
    const int found = rowOf(QStringLiteral("TUZ 1500"));
    shownFrom(found - above, above);
    pick.list().moveTo(0);
    pick.prior();
    QCOMPARE(s.highlightedName(), nameAt(found - above - 1));
    shownFrom(found - 2 * above, above - 1);
    pick.last();
    QCOMPARE(s.highlightedName(), nameAt(whole.rowCount() - 1));
    shownFrom(whole.rowCount() - above, above - 1);
    pick.first();
    QVERIFY(!pick.isPart());
    QCOMPARE(s.highlightedName(), nameAt(0));

    s.search(QStringLiteral("TUZ 1234"));
    pick.enterInList();
    QCOMPARE(s.lines().value(0)["GCC_STOKADI"].toString(), QStringLiteral("TUZ 1234"));
    QCOMPARE(s.scalar(QStringLiteral("select STOK_MEVCUTU from STOK where STK_IDN = 1334")).toDouble(), 9.0);
}

QTEST_MAIN(TestProductPick)
#include "tst_productpick.moc"
