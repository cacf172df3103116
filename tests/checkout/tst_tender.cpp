// ctest-label: db
// Tendered money at a cash sale: the banknote keys and the free-amount key
// (through the normal F8 path), the change selector's question, the change
// message, and the holder kept until a cash closing goes through.

#include "Shop.h"

using namespace shop;

namespace {

// The desk with the banknote keys' F8 delivered as the screen delivers it.
struct Till : Shop {
    Till()
    {
        QObject::connect(desk.get(), &checkout::SalesDesk::keyPosted, desk.get(),
                         [this](int n) { desk->functionKey(n); });
    }
    void sodas(int n)
    {
        for (int i = 0; i < n; ++i)
            scan(kSoda);
        prompter.clear();
    }
    qint64 sales() { return count(QStringLiteral("SATIS")); }
};

QString change(const char* amount)
{
    return QStringLiteral("Para Ustu  ") + QString::fromUtf8(amount) + QStringLiteral("  TL Dir");
}

} // namespace

class TestTender : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void banknoteOnAReceipt_data();
    void banknoteOnAReceipt();
    void holderWaitsForAClosing();
    void mixedCollectionAsksOnly();
};

void TestTender::banknoteOnAReceipt_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("key");     // a banknote amount, or "free"
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("shown"); // everything asked or shown, in order
    QTest::newRow("20 tl") << "hesaplama" << "20" << QStringList{} << QStringList{change("7,50")};
    QTest::newRow("20 tl, asking") << "paraustu hesapla" << "20" << QStringList{"15"}
                                   << QStringList{"Ucret", change("2,50"), change("7,50")};
    QTest::newRow("asked amount below the total") << "paraustu hesapla" << "5" << QStringList{"abc"}
                                                  << QStringList{"Ucret", change("0,00"), change("0,00")};
    QTest::newRow("free amount") << "hesaplama" << "free" << QStringList{"13,4"}
                                 << QStringList{"Üçret", change("0,90")};
    QTest::newRow("free amount cancelled") << "hesaplama" << "free" << QStringList{}
                                           << QStringList{"Üçret", change("0,00")};
}

void TestTender::banknoteOnAReceipt()
{
    QFETCH(QString, selector);
    QFETCH(QString, key);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, shown);
    Till t;
    t.sodas(5); // 12,50
    t.desk->setChangeSelector(selector);
    for (const QString& a : answers)
        t.prompter.answerInput(a);
    if (key == u"free")
        t.desk->freeAmount();
    else
        t.desk->banknote(key);
    QCOMPARE(t.prompter.texts(), shown);
    if (shown.size() > 1) // the input box's caption
        QCOMPARE(t.prompter.asked().value(0).title,
                 key == u"free" ? QStringLiteral("Alınan üçret") : QStringLiteral("Alinan Para"));
    QCOMPARE(t.sales(), 1);
    QCOMPARE(t.count(QStringLiteral("GECICI")), 0);
    QCOMPARE(t.desk->tenderedText(), QStringLiteral("0"));
    // Closed as a full cash sale whatever was handed over.
    QCOMPARE(t.scalar(QStringLiteral("select first 1 NAKIT from KASA order by KASID desc")).toDouble(), 12.5);
}

void TestTender::holderWaitsForAClosing()
{
    Till t;
    // Empty receipt: nothing closed, nothing shown, the amount stays.
    t.desk->banknote(QStringLiteral("50"));
    QVERIFY(t.prompter.asked().isEmpty());
    QCOMPARE(t.desk->tenderedText(), QStringLiteral("50"));
    // Mode "giris": refused, the amount stays.
    t.desk->setMode(QStringLiteral("giris"));
    t.scan(kSoda);
    t.prompter.clear();
    t.desk->banknote(QStringLiteral("100"));
    QCOMPARE(t.prompter.texts(), QStringList{QStringLiteral("bu tusu yanlızca satista kullanabilirsiniz")});
    QCOMPARE(t.desk->tenderedText(), QStringLiteral("100"));
    t.prompter.answerQuestion(true);
    t.desk->engine().cancelReceipt();
    t.desk->setMode(QStringLiteral("satis"));
    // A database error: the amount stays too.
    t.desk->banknote(QStringLiteral("50"));
    t.sodas(12); // 30
    t.desk->closing().setAfterSaleRowHook([] { throw fb::Error(QStringLiteral("bağlantı koptu")); });
    t.desk->functionKey(8);
    QCOMPARE(t.prompter.texts(), (QStringList{change("20,00"), QStringLiteral("bağlantı koptu")}));
    QCOMPARE(t.desk->tenderedText(), QStringLiteral("50"));
    QCOMPARE(t.sales(), 1); // only the cancelled receipt's "iptal" row
    // The next cash closing shows its change without any key being pressed.
    t.desk->closing().setAfterSaleRowHook({});
    t.prompter.clear();
    t.desk->functionKey(8);
    QCOMPARE(t.prompter.texts(), QStringList{change("20,00")});
    QCOMPARE(t.desk->tenderedText(), QStringLiteral("0"));
    QCOMPARE(t.sales(), 2);
    // Holder back at "0": a plain cash closing shows nothing.
    t.sodas(1);
    t.desk->functionKey(8);
    QVERIFY(t.prompter.asked().isEmpty());
    QCOMPARE(t.sales(), 3);
}

void TestTender::mixedCollectionAsksOnly()
{
    Till t;
    t.desk->banknote(QStringLiteral("50")); // empty receipt: kept
    t.sodas(4); // 10
    t.desk->setChangeSelector(QStringLiteral("paraustu hesapla"));
    t.prompter.answerQuestion(true);
    t.prompter.answerInput(QStringLiteral("4"));
    t.prompter.answerInput(QStringLiteral("6"));
    t.prompter.answerInput(QStringLiteral("20"));
    t.desk->functionKey(11);
    QCOMPARE(t.prompter.texts(), (QStringList{"Yeni Fis Acilacak Eminmisiniz", "nakit tahsil edilen",
                                              "kredi kartı ile tahsil edilen", "Ucret", change("10,00")}));
    QCOMPARE(t.sales(), 1);
    QCOMPARE(t.desk->tenderedText(), QStringLiteral("50")); // the holder is neither read nor reset here
}

QTEST_GUILESS_MAIN(TestTender)
#include "tst_tender.moc"
