// ctest-label: db
// The VAT inside the price on every kind of line, whatever entered it, on
// both screens, and on what the closings write from the lines: each stored
// line, journal row and account movement holds the VAT its rate holds of its
// amount (amount x r / (100 + r) in kuruş) and the net beside it, at 1, 10
// and 20 percent. And a day of closings on both screens leaves every amount
// it wrote in whole kuruş.

#include "Shop.h"
#include "checkout/AccountPicks.h"
#include "checkout/FastSaleDesk.h"
#include "checkout/QuickKeys.h"
#include "core/Numbers.h"

#include <QtTest>
#include <cmath>

using namespace shop;
using checkout::Pick;
using Row = QHash<QString, fb::Value>;

namespace {

// Where a line's VAT shows: the table, which of its rows, and its columns.
struct VatColumns {
    const char* table;
    const char* rows;   // the condition naming the rows that carry a line's VAT
    const char* amount;
    const char* vat;
    const char* net;    // "" when the table keeps no net
    const char* rate;   // "" when it keeps no rate
};
const VatColumns kVatColumns[] = {
    {"GECICI", "1 = 1", "GCC_TUTARI", "GCC_KDVS", "GCC_NETF", "GCC_KDVORANI"},
    {"GCR", "1 = 1", "GCC_TUTARI", "GCC_KDVS", "GCC_NETF", "GCC_KDVORANI"},
    {"GUNLUKSATIS", "1 = 1", "SATISTUTARI", "KDV", "NETF", "KDVORANI"},
    {"CARIDETAY", "BARKOD is not null", "TUTARI", "KDV", "", ""},
    {"FCARIDETAY", "BARKOD is not null", "TUTARI", "KDV", "", ""},
};

// The shop with every product at one VAT rate, GAZOZ at 37,50 (bought at
// 30,00), a customer and a supplier to close on.
struct VatShop : Shop {
    explicit VatShop(double rate) : Shop(cashier(), Home::HoldsDatabase)
    {
        conn().work([&] {
            fb::exec(conn(), QStringLiteral("update STOK set KDV = :r"), {{QStringLiteral("r"), rate}});
            fb::exec(conn(), QStringLiteral("update STOK set STK_SATIS = 37.5, STK_ALIS = 30 where STOK_BARKOD = :b"),
                     {{QStringLiteral("b"), kSoda}});
            fb::exec(conn(), QStringLiteral("insert into CARILER (MUSNO, MUS_ADI, TUTAR, KALAN, BAKIYE) "
                                            "values (1, 'AHMET YILMAZ', 0, 0, 0)"));
            fb::exec(conn(), QStringLiteral("insert into FIRMA (FIRMAID, ADI, TUTAR, KALAN, BAKIYE) "
                                            "values (1, 'Anadolu Gıda', 0, 0, 0)"));
            fb::exec(conn(), QStringLiteral("update or insert into HTUS (TUSNO, TUSISMI, TBARKOD) values "
                                            "(1, 'GAZOZ', :b) matching (TUSNO)"),
                     {{QStringLiteral("b"), kSoda}});
        });
        desk->picks().open();
        desk->quickKeys().load();
    }

    // Closes the open receipt on the account named, by its typed name and Yes.
    void closeOnAccount(Pick pick, const QString& name)
    {
        checkout::AccountPicks& p = desk->picks();
        p.start(pick);
        for (int i = 1; i <= name.size(); ++i)
            p.searchTextChanged(name.left(i));
        prompter.answerQuestion(true);
        p.enterInSearch();
    }
};

} // namespace

class TestVatLines : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyLineHoldsItsVat_data();
    void everyLineHoldsItsVat();
    void aDayOfClosingsIsInKurus();
};

void TestVatLines::everyLineHoldsItsVat_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("where"); // the table that must hold the line's VAT
    const struct {
        const char* how;
        const char* where;
    } ways[] = {
        {"scan", "GECICI"},          {"repeat", "GECICI"},         {"quantity", "GECICI"},
        {"scale 27", "GECICI"},      {"scale 28", "GECICI"},       {"scale 29", "GECICI"},
        {"serial scale", "GECICI"},  {"F", "GECICI"},              {"G", "GECICI"},
        {"L", "GECICI"},             {"quick key", "GECICI"},      {"fast sale", "GCR"},
        {"fast sale 25", "GCR"},     {"fast sale 27", "GCR"},      {"return", "GUNLUKSATIS"},
        {"customer's return", "CARIDETAY"}, {"account sale", "CARIDETAY"}, {"purchase", "FCARIDETAY"},
    };
    for (double rate : {1.0, 10.0, 20.0})
        for (const auto& w : ways)
            QTest::addRow("%s at %g", w.how, rate) << QString::fromLatin1(w.how) << rate << QString::fromLatin1(w.where);
}

void TestVatLines::everyLineHoldsItsVat()
{
    QFETCH(QString, how);
    QFETCH(double, rate);
    QFETCH(QString, where);
    VatShop s(rate);
    checkout::LineEngine& e = s.desk->engine();
    std::unique_ptr<checkout::FastSaleDesk> fast;
    const auto fastScan = [&](const QString& text) {
        fast = std::make_unique<checkout::FastSaleDesk>(*s.desk);
        s.desk->functionKey(2);
        SharedTill::scanInto(fast->engine(), text);
    };

    if (how == u"scan") {
        s.scan(kSoda);
    } else if (how == u"repeat") {
        s.scan(kSoda);
        s.scan(kSoda);
    } else if (how == u"quantity") {
        s.type(QStringLiteral("3"));
        e.star();
        s.scan(kSoda);
    } else if (how.startsWith(u"scale ")) {
        s.scan(how.mid(6) + QStringLiteral("12345012500")); // DANA KIYMA, 1.250 kg at 20,00
    } else if (how == u"serial scale") {
        s.ports.scale = true;
        s.ports.weight = QStringLiteral("1.250");
        s.scan(kCheese);
    } else if (how == u"F" || how == u"G") {
        s.prompter.answerInput(kCheese);
        s.prompter.answerInput(how == u"F" ? QStringLiteral("10") : QStringLiteral("750"));
        s.type(how);
    } else if (how == u"L") {
        s.type(QStringLiteral("L"));
        QVERIFY(s.desk->productPick().list().locate(QStringLiteral("STK_ADI"), QStringLiteral("GAZOZ")));
        s.desk->productPick().enterInList();
    } else if (how == u"quick key") {
        s.desk->quickKeys().press(1);
        e.enter();
    } else if (how == u"fast sale") {
        fastScan(kSoda);
    } else if (how == u"fast sale 25") {
        fastScan(QStringLiteral("2512345012500")); // 1250 g of DANA KIYMA
    } else if (how == u"fast sale 27") {
        fastScan(QStringLiteral("2712345012500"));
    } else if (how == u"return") {
        s.scan(kSoda);
        s.prompter.answerQuestion(true);
        s.desk->functionKey(4);
    } else if (how == u"customer's return") {
        s.scan(kSoda);
        s.scan(kBread);
        s.closeOnAccount(Pick::CustomerReturn, QStringLiteral("AHMET YILMAZ"));
    } else if (how == u"account sale") {
        s.scan(kSoda);
        s.prompter.answerInput(QStringLiteral("1250"));
        s.scan(kCheese);
        s.closeOnAccount(Pick::SaleOnAccount, QStringLiteral("AHMET YILMAZ"));
    } else if (how == u"purchase") {
        s.desk->setMode(QStringLiteral("giris"));
        s.scan(kSoda);
        s.scan(kBread);
        s.prompter.answerInput(QStringLiteral("A-1"));
        s.closeOnAccount(Pick::SupplierPurchase, QStringLiteral("Anadolu Gıda"));
    }
    QVERIFY2(s.prompter.remainingAnswers() == 0, "the case did not go as planned");

    int carrying = 0;
    for (const VatColumns& c : kVatColumns) {
        const QString table = QLatin1String(c.table);
        const auto rows = s.rows(QStringLiteral("select * from %1 where %2").arg(table, QLatin1String(c.rows)));
        for (const Row& r : rows) {
            const QString at = QStringLiteral("%1 %2").arg(table, r.value(QLatin1String(c.amount)).toString());
            const double amount = r.value(QLatin1String(c.amount)).toDouble();
            QVERIFY2(amount != 0, qPrintable(at));
            const double vat = core::Numbers::roundMoney(amount * rate / (100 + rate));
            QVERIFY2(r.value(QLatin1String(c.vat)).toDouble() == vat,
                     qPrintable(at + QStringLiteral(": VAT ") + r.value(QLatin1String(c.vat)).toString()));
            if (*c.net)
                QVERIFY2(r.value(QLatin1String(c.net)).toDouble() == core::Numbers::roundMoney(amount - vat), qPrintable(at));
            if (*c.rate && table != u"GUNLUKSATIS") // the rate of an open line is always known
                QVERIFY2(r.value(QLatin1String(c.rate)).toDouble() == rate, qPrintable(at));
            if (table == where)
                ++carrying;
        }
    }
    QVERIFY2(carrying > 0, qPrintable(QStringLiteral("no line's VAT in ") + where));
    // Every journal row of a line knows its rate.
    QCOMPARE(s.scalar(QStringLiteral("select count(*) from GUNLUKSATIS where KDVORANI is distinct from :r"),
                      {{QStringLiteral("r"), rate}}).toInt(), qint64(0));
}

// Cash, card, mixed, account and return closings on both screens, lines of
// every kind at amounts that do not come out in kuruş (a 7 % discount, grams,
// "F", "G", "T 15,50"): every money column of every row they wrote is whole kuruş.
void TestVatLines::aDayOfClosingsIsInKurus()
{
    VatShop s(20);
    previousCashRow(s);
    checkout::LineEngine& e = s.desk->engine();
    // A receipt of "T 15,50", "G" 500 g and "F" 100 TL (4255 g at 23,50: 99,9925): 15,50 + 11,75 + 99,99.
    s.prompter.answerInput(QStringLiteral("15,50"));
    s.type(QStringLiteral("T"));
    s.prompter.answerInput(kCheese);
    s.prompter.answerInput(QStringLiteral("500"));
    s.type(QStringLiteral("G"));
    s.prompter.answerInput(kCheese);
    s.prompter.answerInput(QStringLiteral("100"));
    s.type(QStringLiteral("F"));
    QCOMPARE(e.totalText(), QStringLiteral("127,24 TL."));
    s.desk->functionKey(8); // cash
    // A discount of 7 % on three, and a weighed line, by card.
    s.desk->saleSettings().discount = 7;
    s.type(QStringLiteral("3"));
    e.star();
    s.scan(kSoda);
    s.prompter.answerInput(QStringLiteral("1237"));
    s.scan(kOlives);
    s.prompter.answerQuestion(true);
    s.desk->functionKey(7);
    // Mixed: 20 in cash, the rest by card.
    s.scan(QStringLiteral("2812345012345"));
    s.prompter.answerQuestion(true);
    s.prompter.answerInput(QStringLiteral("20"));
    s.prompter.answerInput(core::Numbers::instance().money(e.totals().amount - 20));
    s.desk->functionKey(11);
    // On account, and a return.
    s.scan(kBread);
    s.closeOnAccount(Pick::SaleOnAccount, QStringLiteral("AHMET YILMAZ"));
    s.scan(kMilk);
    s.prompter.answerQuestion(true);
    s.desk->functionKey(4);
    // The fast-sale screen: a label of 1,333 kg in cash.
    checkout::FastSaleDesk fast(*s.desk);
    s.desk->functionKey(2);
    SharedTill::scanInto(fast.engine(), QStringLiteral("2712345013330"));
    fast.functionKey(8);
    if (s.prompter.remainingAnswers() != 0) {
        for (const auto& a : s.prompter.asked())
            qWarning() << a.kind << a.title << a.text;
        QFAIL("the day did not go as planned");
    }
    QCOMPARE(s.count(QStringLiteral("SATIS")), qint64(6));

    const QStringList money = {
        QStringLiteral("GUNLUKSATIS:SATIS_FIYATI,SATISTUTARI,KDV,NETF"),
        QStringLiteral("SATIS:TUTAR,SATIS_TKDV"),
        QStringLiteral("KASA:BAKIYE,NAKIT,CARI,KREDIKARTI,CBAKIYE,KBAKIYE,TOPLAM,EBAKIYE,IBAKIYE,GUNBASI,TAHTOP,ODTOP,KAR"),
        QStringLiteral("KASASETAY:TUTAR"),
        QStringLiteral("CARIDETAY:TUTARI,FIYATI,KDV,KALAN"),
        QStringLiteral("CARILER:TUTAR,KALAN,BAKIYE"),
    };
    int checked = 0;
    for (const QString& t : money) {
        const QString table = t.section(u':', 0, 0);
        for (const Row& r : s.rows(QStringLiteral("select * from ") + table))
            for (const QString& column : t.section(u':', 1).split(u',')) {
                const fb::Value v = r.value(column);
                if (v.isNull())
                    continue;
                const double cents = v.toDouble() * 100;
                QVERIFY2(std::fabs(cents - std::round(cents)) < 1e-6,
                         qPrintable(QStringLiteral("%1.%2 = %3").arg(table, column, QString::number(v.toDouble(), 'g', 17))));
                ++checked;
            }
    }
    QVERIFY(checked > 50);
    // What the receipt showed is what was stored.
    QCOMPARE(s.scalar(QStringLiteral("select first 1 TUTAR from SATIS order by SATIS_ID")).toDouble(), 127.24);
}

QTEST_GUILESS_MAIN(TestVatLines)
#include "tst_vatlines.moc"
