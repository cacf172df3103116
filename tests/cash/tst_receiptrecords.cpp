// ctest-label: db
// "İşlem Kayıtları": the receipts of a day or a range (whole days, rows with
// a time of day included), of one sale type letter for letter, the cursor on
// the last row of a list short enough, "Toplam Satış" adding sales only, and
// "TÜM Kayıtları sil" behind the supervisor password.

#include "Journals.h"
#include "cash/ReceiptRecordsDesk.h"
#include "core/Dataset.h"
#include "ui/ScriptedPrompter.h"

#include <QtTest>

using cash::ReceiptRecordsDesk;
using testsupport::Journals;

namespace {

// FIS_NO of the listed rows, in order.
QList<qint64> listed(const ReceiptRecordsDesk& desk)
{
    QList<qint64> out;
    core::Dataset* ds = desk.dataset();
    if (!ds)
        return out;
    ds->fetchAll();
    for (int i = 0; i < ds->rowCount(); ++i)
        out << ds->value(i, ds->columnIndex(QStringLiteral("FIS_NO"))).toInt();
    return out;
}

QDate day(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

} // namespace

class ReceiptRecordsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { testsupport::prepareEmbeddedEngine(); }

    void listsWholeDays()
    {
        Journals j;
        j.receipt("28.02.2026 23:59", QStringLiteral("Pesin"), 1);
        const qint64 first = j.receipt("01.03.2026 00:00", QStringLiteral("Pesin"), 2);
        const qint64 refund = j.receipt("02.03.2026 14:30", QStringLiteral("iade"), 3); // written with its time
        const qint64 third = j.receipt("03.03.2026 00:00", QStringLiteral("Kredikarti"), 4);
        const qint64 late = j.receipt("03.03.2026 23:59", QStringLiteral("iade"), 5);
        j.receipt("04.03.2026 00:00", QStringLiteral("Pesin"), 6);

        ui::ScriptedPrompter prompter;
        ReceiptRecordsDesk desk(j.conn(), prompter);
        desk.show(); // end today (03.03), start 24.02, one day
        QCOMPARE(desk.startDate(), day("24.02.2026"));
        QCOMPARE(desk.mode(), QStringLiteral("Tarihe Göre"));
        QCOMPARE(listed(desk), (QList<qint64>{third, late}));
        QCOMPARE(desk.secondDateText(), QStringLiteral("Tarih Girin"));
        QCOMPARE(desk.dataset()->position(), 1); // on the last row

        desk.setStartDate(day("01.03.2026"));
        desk.betweenDates();
        QCOMPARE(desk.mode(), QStringLiteral("İki Tarih Arası"));
        QCOMPARE(listed(desk), (QList<qint64>{first, refund, third, late}));
        QCOMPARE(desk.firstDateText(), QStringLiteral("01.03.2026"));
        QCOMPARE(desk.secondDateText(), QStringLiteral("03.03.2026"));
        QVERIFY(prompter.asked().isEmpty());
    }

    // Rows written out of date order stay in the order they were written, for a
    // short period (read by date, then sorted) and a long one (the key walk).
    void listsInWritingOrder_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::newRow("three days") << day("01.03.2026");
        QTest::newRow("four months") << day("01.11.2025");
    }
    void listsInWritingOrder()
    {
        QFETCH(QDate, start);
        Journals j;
        const qint64 a = j.receipt("03.03.2026 00:00", QStringLiteral("Pesin"), 1);
        const qint64 b = j.receipt("01.03.2026 00:00", QStringLiteral("Pesin"), 2);
        const qint64 c = j.receipt("02.03.2026 09:00", QStringLiteral("iade"), 3);
        const qint64 d = j.receipt("02.11.2025 00:00", QStringLiteral("Pesin"), 4);
        const qint64 e = j.receipt("01.03.2026 00:00", QStringLiteral("Kredikarti"), 5);

        ui::ScriptedPrompter prompter;
        ReceiptRecordsDesk desk(j.conn(), prompter);
        desk.show();
        desk.setStartDate(start);
        desk.betweenDates();
        const QList<qint64> all{a, b, c, d, e};
        QList<qint64> expected = all;
        if (start > day("02.11.2025"))
            expected.removeAll(d);
        QCOMPARE(listed(desk), expected);
        QCOMPARE(desk.dataset()->position(), int(expected.size()) - 1);
    }

    // One day: the day shown (the end date), not the start date; the mode stays.
    void saleTypeOfTheDayShown()
    {
        Journals j;
        const qint64 early = j.receipt("25.02.2026 09:00", QStringLiteral("Pesin"), 1);
        const qint64 shown = j.receipt("03.03.2026 09:00", QStringLiteral("Pesin"), 2);
        j.receipt("03.03.2026 09:10", QStringLiteral("cari"), 3);

        ui::ScriptedPrompter prompter;
        ReceiptRecordsDesk desk(j.conn(), prompter);
        desk.show();
        desk.setStartDate(day("25.02.2026"));
        desk.setSaleType(QStringLiteral("Pesin"));
        desk.bySaleType();
        QCOMPARE(desk.mode(), QStringLiteral("Tarihe Göre"));
        QCOMPARE(listed(desk), QList<qint64>{shown});
        QCOMPARE(desk.firstDateText(), QStringLiteral("03.03.2026"));
        QCOMPARE(desk.totalText(), QStringLiteral("2,00"));

        desk.betweenDates();
        desk.bySaleType();
        QCOMPARE(desk.mode(), QStringLiteral("İki Tarih Arası"));
        QCOMPARE(listed(desk), (QList<qint64>{early, shown}));
        QCOMPARE(desk.firstDateText(), QStringLiteral("25.02.2026"));
    }

    void saleTypeMatchesLetterForLetter()
    {
        Journals j;
        j.receipt("03.03.2026 09:00", QStringLiteral("pesin"), 1);
        j.receipt("03.03.2026 09:01", QStringLiteral("PESIN"), 2);
        const qint64 exact = j.receipt("03.03.2026 09:02", QStringLiteral("Pesin"), 3);

        ui::ScriptedPrompter prompter;
        ReceiptRecordsDesk desk(j.conn(), prompter);
        desk.show();
        desk.setSaleType(QStringLiteral("Pesin"));
        desk.bySaleType();
        QCOMPARE(listed(desk), QList<qint64>{exact});
    }

    // One day, and ranges just short of and at the length from which the
    // total walks the sale-type index instead of sorting the period's rows.
    void totalAddsSales_data()
    {
        QTest::addColumn<int>("days");         // end − start of a range; -1: one day
        QTest::addColumn<QString>("saleType"); // empty: the whole list
        QTest::addColumn<QString>("total");
        const int walked = cash::Period::kSortedDays;
        QTest::newRow("whole day: cash, card, account") << -1 << "" << "60,50";
        QTest::newRow("returns chosen") << -1 << "iade" << "7,00";
        QTest::newRow("cancellations chosen") << -1 << "iptal" << "5,00";
        QTest::newRow("none of the type") << -1 << "EveGiden" << "0,00";
        QTest::newRow("sorted range: the day before too") << walked - 1 << "" << "1060,50";
        QTest::newRow("walked range: the day before too") << walked << "" << "1060,50";
        QTest::newRow("walked range, returns chosen") << walked << "iade" << "7,00";
    }
    void totalAddsSales()
    {
        QFETCH(int, days);
        QFETCH(QString, saleType);
        QFETCH(QString, total);
        Journals j;
        const struct {
            const char* manner;
            double amount;
        } rows[] = {{"Pesin", 10.5}, {"Kredikarti", 20}, {"cari", 30}, {"iptal", 5}, {"iade", 7},
                    {"Müşteriden İade", 8}, {"cikis", 3}, {"Barkod okutarak mal alımı", 100},
                    {"stok giris", 50}, {"Promasyon/Tüketimim", 4}};
        for (const auto& r : rows)
            j.receipt("03.03.2026 09:00", QString::fromUtf8(r.manner), r.amount);
        j.receipt("02.03.2026 09:00", QStringLiteral("Pesin"), 1000); // another day
        j.receipt("30.12.2025 23:59", QStringLiteral("Pesin"), 5000); // before every range

        ui::ScriptedPrompter prompter;
        ReceiptRecordsDesk desk(j.conn(), prompter);
        desk.show();
        if (days >= 0) {
            desk.setStartDate(day("03.03.2026").addDays(-days));
            desk.betweenDates();
        }
        if (!saleType.isEmpty()) {
            desk.setSaleType(saleType);
            desk.bySaleType();
        }
        QCOMPARE(desk.totalText(), total);
        desk.computeTotal(); // "Toplam Satış" again: the same
        QCOMPARE(desk.totalText(), total);
    }

    void barsPerSaleType()
    {
        Journals j;
        j.receipt("03.03.2026 09:00", QStringLiteral("Pesin"), 10);
        j.receipt("03.03.2026 09:05", QStringLiteral("Pesin"), 5);
        j.receipt("03.03.2026 12:00", QStringLiteral("iade"), 2);
        ui::ScriptedPrompter prompter;
        ReceiptRecordsDesk desk(j.conn(), prompter);
        desk.show();
        QCOMPARE(desk.bars().size(), 2);
        // In Turkish order, case aside: iade before Pesin.
        QCOMPARE(desk.bars()[0].type, QStringLiteral("iade"));
        QCOMPARE(desk.bars()[1].type, QStringLiteral("Pesin"));
        QCOMPARE(desk.bars()[1].receipts, 2);
        QCOMPARE(desk.bars()[1].amount, 15.0);
    }

    // A list of up to JournalDesk::kLastRowReach rows opens at its last row,
    // a longer one at its first. Only the rows listed count: not those of
    // the days around it (always 30 before and 30 after), nor, with a sale
    // type chosen, those of other types.
    void cursorAtTheLastRowWithinReach_data()
    {
        QTest::addColumn<int>("listedRows"); // "Pesin" on the day shown
        QTest::addColumn<int>("otherRows");  // "iade" on the day shown
        QTest::addColumn<bool>("ofType");    // "&Satış Şekli" "Pesin"
        QTest::addColumn<bool>("atLast");
        const int reach = cash::JournalDesk::kLastRowReach;
        QTest::newRow("as many as it reads: the last") << reach << 0 << false << true;
        QTest::newRow("one more: the first") << reach + 1 << 0 << false << false;
        QTest::newRow("other types do not count") << 3 << reach << true << true;
        QTest::newRow("other types count without one chosen") << 3 << reach << false << false;
    }
    void cursorAtTheLastRowWithinReach()
    {
        QFETCH(int, listedRows);
        QFETCH(int, otherRows);
        QFETCH(bool, ofType);
        QFETCH(bool, atLast);
        Journals j;
        auto receipts = [&](const char* when, const char* manner, int n) {
            fb::exec(j.conn(),
                     QStringLiteral("execute block (t timestamp = :t, s varchar(30) = :s, n integer = :n) as "
                                    "declare i integer = 0; begin while (i < n) do begin insert into SATIS (SATIS_ID, "
                                    "FIS_NO, TARIH, TUTAR, KIME, SAT_SEKLI) values (gen_id(GEN_SATIS_ID, 1), : i + 1, : t, "
                                    "1, 'PEŞİN', : s); i = i + 1; end end"),
                     {{QStringLiteral("t"), testsupport::at(when)},
                      {QStringLiteral("s"), QString::fromLatin1(manner)},
                      {QStringLiteral("n"), n}});
        };
        receipts("02.03.2026 23:59", "Pesin", 30);
        receipts("03.03.2026 00:00", "Pesin", listedRows);
        receipts("03.03.2026 12:00", "iade", otherRows);
        receipts("04.03.2026 00:00", "Pesin", 30);

        ui::ScriptedPrompter prompter;
        ReceiptRecordsDesk desk(j.conn(), prompter);
        desk.show();
        if (ofType) {
            desk.setSaleType(QStringLiteral("Pesin"));
            desk.bySaleType();
        }
        const int rows = listedRows + (ofType ? 0 : otherRows);
        QCOMPARE(desk.dataset()->position(), atLast ? rows - 1 : 0);
        desk.dataset()->fetchAll();
        QCOMPARE(desk.dataset()->rowCount(), rows);
        QVERIFY(prompter.texts().isEmpty());
    }

    void emptyList()
    {
        Journals j;
        ui::ScriptedPrompter prompter;
        ReceiptRecordsDesk desk(j.conn(), prompter);
        desk.show();
        QVERIFY(listed(desk).isEmpty());
        QCOMPARE(desk.totalText(), QStringLiteral("0,00"));
        QVERIFY(desk.bars().isEmpty());
    }

    void deleteAllBehindThePassword()
    {
        Journals j;
        j.receipt("01.03.2026 09:00", QStringLiteral("Pesin"), 1);
        j.receipt("03.03.2026 09:00", QStringLiteral("Pesin"), 2);
        ui::ScriptedPrompter prompter;
        ReceiptRecordsDesk desk(j.conn(), prompter);
        desk.show();

        prompter.answerInput(QStringLiteral("patron"));
        QVERIFY(!desk.deleteAll());
        QCOMPARE(prompter.texts(), (QStringList{QStringLiteral("sifre"), QStringLiteral("yetkili degilsiniz")}));
        QCOMPARE(prompter.asked()[0].title, QStringLiteral("Kullanıcı sifre"));
        QCOMPARE(j.count(QStringLiteral("SATIS")), 2);

        // The right password on an empty list deletes nothing.
        desk.setEndDate(day("02.03.2026"));
        desk.byDate();
        prompter.clear();
        prompter.answerInput(QStringLiteral("Patron"));
        QVERIFY(!desk.deleteAll());
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("sifre")});
        QCOMPARE(j.count(QStringLiteral("SATIS")), 2);

        // On a list of one day, every date goes.
        desk.setEndDate(day("03.03.2026"));
        desk.byDate();
        prompter.answerInput(QStringLiteral("Patron"));
        QVERIFY(desk.deleteAll());
        QCOMPARE(j.count(QStringLiteral("SATIS")), 0);
        QVERIFY(listed(desk).isEmpty());
        QCOMPARE(desk.totalText(), QStringLiteral("0,00"));
    }
};

QTEST_GUILESS_MAIN(ReceiptRecordsTest)
#include "tst_receiptrecords.moc"
