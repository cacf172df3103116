// ctest-label: db
// Turkish alphabetical order and Turkish case, as the database gives them in
// its text columns (ORDER BY, UPPER, CONTAINING) and as core::text gives them
// in memory: the two must agree, word for word, or a list sorted in the grid
// and the same list read in the database's order would differ.

#include "TempDatabase.h"
#include "core/Text.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QtTest>
#include <algorithm>

namespace text = core::text;

namespace {

// Products named so, keys 1.. in the order given.
void addProducts(fb::Connection& c, const QStringList& names)
{
    int id = 0;
    for (const QString& name : names)
        fb::exec(c, QStringLiteral("insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS) "
                                   "values (:id, :b, :n, 8, 1, 1)"),
                 {{QStringLiteral("id"), ++id}, {QStringLiteral("b"), QString::number(8690000 + id)},
                  {QStringLiteral("n"), name}});
}

QStringList column(fb::Connection& c, const QString& sql, const QHash<QString, fb::Value>& params = {})
{
    fb::Statement st(c, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        st.bind(it.key(), it.value());
    st.open();
    QStringList out;
    while (st.next())
        out << st.value(0).toString();
    st.close();
    return out;
}

} // namespace

class TurkishOrderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expected order is written out as the alphabet has it; the database's
    // ORDER BY and core::text::compare() must both give it from a shuffled list.
    void order_data()
    {
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("letters after their plain sisters")
            << QStringList{"AYÇİÇEK", "AYRAN", "BUĞDAY", "BULAŞIK", "CEVİZ", "ÇAY", "GAZOZ", "ĞIDA", "OTLU",
                           "ÖRDEK", "SU", "ŞEKER", "UN", "ÜZÜM"};
        QTest::newRow("dotless before dotted")
            << QStringList{"HINDI", "HİNDİ", "ılık", "ILIK", "incir", "İNCİR"};
        QTest::newRow("case after the letters, small first")
            << QStringList{"ali", "Ali", "ALİ", "alis", "ALİŞ", "ALİŞ VERİŞ"};
        QTest::newRow("signs and digits first")
            << QStringList{"-İNDİRİM-", "1 KG UN", "10 ADET", "2 LİTRE", "A", "A-B", "AB"};
        QTest::newRow("marks after the plain letter")
            << QStringList{"KAGIT", "KÂĞIT", "KAHVE", "KAR", "KÂR", "KARPUZ"};
        QTest::newRow("whole list")
            << QStringList{"AYÇİÇEK YAĞI 1 LT", "AYRAN 200 ML", "BİBER SALÇASI", "BUĞDAY UNU", "BULAŞIK DETERJANI",
                           "ÇAY 1000 GR", "ÇİKOLATA", "DANA KIYMA", "ISPANAK", "IZGARA KÖFTE", "İÇLİ KÖFTE",
                           "İNEK SÜTÜ", "OĞLAK ETİ", "ÖRDEK", "SİMİT", "ŞALGAM SUYU", "UN", "ÜZÜM"};
    }

    void order()
    {
        QFETCH(QStringList, sorted);
        QStringList shuffled = sorted;
        std::reverse(shuffled.begin(), shuffled.end());
        std::rotate(shuffled.begin(), shuffled.begin() + shuffled.size() / 2, shuffled.end());

        testsupport::TempDatabase db;
        fb::Connection& c = db.connection();
        addProducts(c, shuffled);
        QCOMPARE(column(c, QStringLiteral("select STK_ADI from STOK order by STK_ADI")), sorted);
        QStringList reversed = sorted;
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(column(c, QStringLiteral("select STK_ADI from STOK order by STK_ADI desc")), reversed);

        QStringList inMemory = shuffled;
        std::stable_sort(inMemory.begin(), inMemory.end(),
                         [](const QString& a, const QString& b) { return text::compare(a, b) < 0; });
        QCOMPARE(inMemory, sorted);
    }

    // Every character of the code page, one by one: the database's order of
    // them and compare()'s are the same, and so are SQL's UPPER and LOWER and
    // core::text's.
    void everyCharacterAgrees()
    {
        QStringDecoder decoder("windows-1254");
        if (!decoder.isValid())
            QSKIP("this Qt has no windows-1254 converter");
        QStringList all;
        for (int byte = 0x20; byte < 0x100; ++byte) {
            const QString ch = decoder.decode(QByteArray(1, char(byte)));
            if (ch.size() == 1 && text::fitsCodePage(ch) && ch != QStringLiteral(" "))
                all << QStringLiteral("X") + ch; // no text of blanks only
        }
        testsupport::TempDatabase db;
        fb::Connection& c = db.connection();
        fb::exec(c, QStringLiteral("create table HARFLER (N varchar(4))"));
        for (const QString& s : all)
            fb::exec(c, QStringLiteral("insert into HARFLER (N) values (:n)"), {{QStringLiteral("n"), s}});

        const QStringList database = column(c, QStringLiteral("select N from HARFLER order by N"));
        QStringList inMemory = all;
        std::stable_sort(inMemory.begin(), inMemory.end(),
                         [](const QString& a, const QString& b) { return text::compare(a, b) < 0; });
        for (int i = 1; i < database.size(); ++i)
            QVERIFY2(text::compare(database[i - 1], database[i]) <= 0,
                     qPrintable(QStringLiteral("U+%1 before U+%2")
                                    .arg(database[i - 1].at(1).unicode(), 4, 16, QChar(u'0'))
                                    .arg(database[i].at(1).unicode(), 4, 16, QChar(u'0'))));
        QCOMPARE(inMemory, database);

        fb::Statement st(c, QStringLiteral("select N, upper(N), lower(N) from HARFLER"));
        st.open();
        while (st.next()) {
            const QString n = st.value(0).toString();
            QCOMPARE(text::upper(n), st.value(1).toString());
            QCOMPARE(text::lower(n), st.value(2).toString());
        }
        st.close();
    }

    // "Ignoring case" by Turkish rules: core::text's comparisons and the
    // database's CONTAINING and UPPER agree on each pair.
    void ignoringCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("same");
        QTest::addColumn<bool>("contains");
        QTest::newRow("ali is ALİ") << "ALİ" << "ali" << true << true;
        QTest::newRow("ılık is ILIK") << "ILIK" << "ılık" << true << true;
        QTest::newRow("ilik is not ILIK") << "ILIK" << "ilik" << false << false;
        QTest::newRow("ILIK is not İLİK") << "İLİK" << "ILIK" << false << false;
        QTest::newRow("şeker in ŞEKER") << "TOZ ŞEKER" << "şeker" << false << true;
        QTest::newRow("çiğ in ÇİĞ KÖFTE") << "ÇİĞ KÖFTE" << "çiğ" << false << true;
        QTest::newRow("istanbul is İSTANBUL") << "İSTANBUL" << "istanbul" << true << true;
        QTest::newRow("different word") << "AYRAN" << "süt" << false << false;
    }

    void ignoringCase()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(bool, same);
        QFETCH(bool, contains);
        QCOMPARE(text::sameIgnoringCase(name, typed), same);
        QCOMPARE(text::sameIgnoringCase(typed, name), same);
        QCOMPARE(text::containsIgnoringCase(name, typed), contains);
        QCOMPARE(text::startsWithIgnoringCase(name, typed), same || (contains && text::fold(name).startsWith(text::fold(typed))));

        testsupport::TempDatabase db;
        fb::Connection& c = db.connection();
        addProducts(c, {name});
        const QHash<QString, fb::Value> t{{QStringLiteral("t"), typed}};
        QCOMPARE(column(c, QStringLiteral("select STK_ADI from STOK where STK_ADI containing :t"), t).size(),
                 contains ? 1 : 0);
        QCOMPARE(column(c, QStringLiteral("select STK_ADI from STOK where upper(STK_ADI) = upper(%1)").arg(text::sqlText(QStringLiteral("t"), 32)), t)
                     .size(),
                 same ? 1 : 0);
    }

    // A list in name order walks its index, both ways, in the Turkish order.
    void nameOrderWalksTheIndex()
    {
        testsupport::TempDatabase db;
        fb::Connection& c = db.connection();
        for (const char* sql : {"select STK_ADI, STK_IDN from STOK order by STK_ADI, STK_IDN",
                                "select STK_ADI, STK_IDN from STOK order by STK_ADI desc, STK_IDN desc"}) {
            fb::Statement st(c, QString::fromLatin1(sql));
            QVERIFY2(st.plan().contains(QStringLiteral("ORDER IX_STOK_ADI_IDN")), qPrintable(st.plan()));
        }
    }
};

QTEST_GUILESS_MAIN(TurkishOrderTest)
#include "tst_turkishorder.moc"
