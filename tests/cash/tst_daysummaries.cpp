// ctest-label: db
// The day summaries of the sold lines and of the receipts stay what a recount
// from the journals gives through every kind of write: lines and receipts
// with a time of day, without a date or a VAT, their VAT, amount, type or day
// changed, removed one by one or all at once, a unit rolled back, two
// attachments writing at once; an older database's stored rows counted by the
// upgrade. The VAT total and "Toplam Satış" read them, and read the journals
// themselves where the summary is not kept yet. A period of more lines than
// the list sorts is walked in key order from its first line's key.

#include "DaySummaryCheck.h"
#include "Journals.h"
#include "cash/ReceiptRecordsDesk.h"
#include "cash/SoldLineRecordsDesk.h"
#include "core/Dataset.h"
#include "core/Schema.h"
#include "ui/ScriptedPrompter.h"

#include <QtTest>

using testsupport::Journals;
using testsupport::at;
using testsupport::daySummaryDifferences;

namespace {

// Lines and receipts over three days: times of day, no VAT, no date.
void someRows(Journals& j)
{
    j.soldLine("01.03.2026 00:00", QStringLiteral("SÜT"), QStringLiteral("cikis"), 1, 20, 1.6);
    j.soldLine("02.03.2026 00:00", QStringLiteral("EKMEK"), QStringLiteral("cikis"), 2, 10, 0.8);
    j.soldLine("02.03.2026 17:45", QStringLiteral("EKMEK"), QStringLiteral(" M.İade"), 1, 5, 0.4);
    j.soldLine("03.03.2026 00:00", QStringLiteral("ÇAY"), QStringLiteral("cikis"), 1, 7, 0.56);
    fb::exec(j.conn(), QStringLiteral("insert into GUNLUKSATIS (KAY_IDN, TARIH, ADI, SATISTUTARI, KDV) values "
                                      "(gen_id(GUNLUKSATIS_KAY_IDN_GEN, 1), '03.03.2026', 'TANIMSIZ', 3, null)"));
    fb::exec(j.conn(), QStringLiteral("insert into GUNLUKSATIS (KAY_IDN, TARIH, ADI, SATISTUTARI, KDV) values "
                                      "(gen_id(GUNLUKSATIS_KAY_IDN_GEN, 1), null, 'TARİHSİZ', 4, 0.3)"));
    j.receipt("01.03.2026 00:00", QStringLiteral("Pesin"), 20);
    j.receipt("02.03.2026 00:00", QStringLiteral("Kredikarti"), 10);
    j.receipt("02.03.2026 17:45", QStringLiteral("iade"), 5);
    j.receipt("03.03.2026 00:00", QStringLiteral("Pesin"), 7);
    fb::exec(j.conn(), QStringLiteral("insert into SATIS (SATIS_ID, FIS_NO, TARIH, TUTAR, KIME, SAT_SEKLI) values "
                                      "(gen_id(GEN_SATIS_ID, 1), 90, '03.03.2026', null, 'PEŞİN', null)"));
}

QString kept(Journals& j, const QString& sql)
{
    return fb::scalar(j.conn(), sql).toString();
}

} // namespace

class TestDaySummaries : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyWriteKeepsThemExact_data();
    void everyWriteKeepsThemExact();
    void aUnitRolledBackLeavesThem();
    void twoAttachmentsAtOnce();
    void theUpgradeCountsWhatIsStored();
    void totalsFromTheSummaryOrTheJournal_data();
    void totalsFromTheSummaryOrTheJournal();
    void manyLinesWalkedFromTheFirstKey();
};

void TestDaySummaries::everyWriteKeepsThemExact_data()
{
    QTest::addColumn<QStringList>("writes");
    QTest::newRow("nothing more") << QStringList{};
    QTest::newRow("VAT changed, emptied, set again")
        << QStringList{"update GUNLUKSATIS set KDV = KDV * 3 where ADI = 'EKMEK'",
                       "update GUNLUKSATIS set KDV = null where ADI = 'SÜT'",
                       "update GUNLUKSATIS set KDV = 2.25 where ADI = 'TANIMSIZ'"};
    QTest::newRow("lines moved to other days, dated, undated")
        << QStringList{"update GUNLUKSATIS set TARIH = '05.03.2026 12:00' where ADI = 'ÇAY'",
                       "update GUNLUKSATIS set TARIH = '01.03.2026' where ADI = 'TARİHSİZ'",
                       "update GUNLUKSATIS set TARIH = null where ADI = 'SÜT'",
                       "update GUNLUKSATIS set TARIH = TARIH + 1, KDV = KDV + 1 where ADI = 'EKMEK'"};
    QTest::newRow("other columns only") << QStringList{"update GUNLUKSATIS set SATISTUTARI = 99, ADI = 'X'",
                                                       "update SATIS set KIME = 'MÜŞTERİ', FIS_NO = 7"};
    QTest::newRow("lines removed, then all")
        << QStringList{"delete from GUNLUKSATIS where ADI = 'EKMEK'", "delete from GUNLUKSATIS"};
    QTest::newRow("receipts: type, amount, day changed")
        << QStringList{"update SATIS set SAT_SEKLI = 'iptal' where FIS_NO = 1",
                       "update SATIS set TUTAR = null where FIS_NO = 2",
                       "update SATIS set SAT_SEKLI = 'Pesin', TUTAR = 12.5 where SAT_SEKLI is null",
                       "update SATIS set TARIH = '28.02.2026 08:00' where FIS_NO = 3"};
    QTest::newRow("receipts removed, then all")
        << QStringList{"delete from SATIS where SAT_SEKLI = 'Pesin'", "delete from SATIS"};
}

void TestDaySummaries::everyWriteKeepsThemExact()
{
    QFETCH(QStringList, writes);
    Journals j;
    someRows(j);
    QCOMPARE(daySummaryDifferences(j.conn()), QStringList());
    for (const QString& sql : writes) {
        j.conn().work([&] { fb::exec(j.conn(), sql); });
        QVERIFY2(daySummaryDifferences(j.conn()).isEmpty(),
                 qPrintable(sql + u'\n' + daySummaryDifferences(j.conn()).join(u'\n')));
    }
    // A day's row stands at midnight whatever the time of the line.
    QCOMPARE(fb::scalar(j.conn(), QStringLiteral("select count(*) from GUNLUKSATISOZET where "
                                                 "GUN <> cast(cast(GUN as varchar(11)) as timestamp)")).toInt(),
             qint64(0));
}

void TestDaySummaries::aUnitRolledBackLeavesThem()
{
    Journals j;
    someRows(j);
    const QString before = kept(j, QStringLiteral("select sum(KDV) || '/' || sum(SATIR) from GUNLUKSATISOZET"));
    QVERIFY_THROWS_EXCEPTION(fb::Error, j.conn().work([&] {
        j.soldLine("03.03.2026 00:00", QStringLiteral("SU"), QStringLiteral("cikis"), 1, 1, 0.08);
        fb::exec(j.conn(), QStringLiteral("delete from GUNLUKSATIS where ADI = 'SÜT'"));
        fb::exec(j.conn(), QStringLiteral("insert into NO_SUCH_TABLE values (1)"));
    }));
    QCOMPARE(kept(j, QStringLiteral("select sum(KDV) || '/' || sum(SATIR) from GUNLUKSATISOZET")), before);
    QCOMPARE(daySummaryDifferences(j.conn()), QStringList());
}

// Two attachments, each with a unit open at once on the same day: neither
// waits for the other's summary row, and both count.
void TestDaySummaries::twoAttachmentsAtOnce()
{
    Journals j;
    someRows(j);
    fb::Connection other;
    other.attach(j.db.params());
    auto line = [](fb::Connection& c, double vat) {
        fb::exec(c, QStringLiteral("insert into GUNLUKSATIS (KAY_IDN, TARIH, ADI, KDV) values "
                                   "(gen_id(GUNLUKSATIS_KAY_IDN_GEN, 1), '03.03.2026', 'İKİ', :k)"),
                 {{QStringLiteral("k"), vat}});
    };
    for (int round = 0; round < 3; ++round) {
        fb::Unit mine(j.conn());
        line(j.conn(), 1);
        {
            fb::Unit theirs(other);
            line(other, 10);
            fb::exec(other, QStringLiteral("delete from SATIS where FIS_NO = (select min(FIS_NO) from SATIS)"));
            theirs.commit();
        }
        j.receipt("03.03.2026 00:00", QStringLiteral("Pesin"), 1);
        mine.commit();
    }
    QCOMPARE(daySummaryDifferences(j.conn()), QStringList());
    QCOMPARE(fb::scalar(j.conn(), QStringLiteral("select count(distinct BAGLANTI) from GUNLUKSATISOZET "
                                                 "where GUN = '03.03.2026'")).toInt(),
             qint64(2));
}

// An older database: the rows stored before the summaries existed are
// counted when the upgrade makes them, and what comes after adds to them.
void TestDaySummaries::theUpgradeCountsWhatIsStored()
{
    Journals j;
    j.conn().executeScript(QStringLiteral("drop trigger GUNLUKSATIS_OZET; drop table GUNLUKSATISOZET; "
                                          "drop trigger SATIS_OZET; drop table SATISOZET;"));
    QVERIFY(!core::keepsDaySummary(j.conn(), core::DaySummaryOf::SoldLines));
    QVERIFY(!core::keepsDaySummary(j.conn(), core::DaySummaryOf::Receipts));
    someRows(j);
    QVERIFY(core::upgradeSchema(j.conn(), QStringLiteral("KASA-1")));
    QVERIFY(core::keepsDaySummary(j.conn(), core::DaySummaryOf::SoldLines));
    QVERIFY(core::keepsDaySummary(j.conn(), core::DaySummaryOf::Receipts));
    QCOMPARE(daySummaryDifferences(j.conn()), QStringList());
    QCOMPARE(kept(j, QStringLiteral("select list(distinct BAGLANTI) from GUNLUKSATISOZET")), QStringLiteral("0"));
    QCOMPARE(kept(j, QStringLiteral("select min(ILKKAY) from GUNLUKSATISOZET")),
             kept(j, QStringLiteral("select min(KAY_IDN) from GUNLUKSATIS where TARIH is not null")));
    fb::exec(j.conn(), QStringLiteral("delete from GUNLUKSATIS where ADI = 'EKMEK'"));
    j.soldLine("02.03.2026 00:00", QStringLiteral("EKMEK"), QStringLiteral("cikis"), 1, 5, 0.4);
    fb::exec(j.conn(), QStringLiteral("update SATIS set SAT_SEKLI = 'cari' where FIS_NO = 4"));
    QCOMPARE(daySummaryDifferences(j.conn()), QStringList());
    QVERIFY(!core::upgradeSchema(j.conn(), QStringLiteral("KASA-1"))); // nothing more to make
    QCOMPARE(daySummaryDifferences(j.conn()), QStringList());
}

void TestDaySummaries::totalsFromTheSummaryOrTheJournal_data()
{
    QTest::addColumn<bool>("summed");
    QTest::newRow("from the summary") << true;
    QTest::newRow("from the journals (not kept yet)") << false;
}

void TestDaySummaries::totalsFromTheSummaryOrTheJournal()
{
    QFETCH(bool, summed);
    Journals j;
    someRows(j);
    if (!summed)
        j.conn().executeScript(QStringLiteral("drop trigger GUNLUKSATIS_OZET; drop trigger SATIS_OZET;"));
    j.soldLine("03.03.2026 09:00", QStringLiteral("SU"), QStringLiteral("cikis"), 1, 1, 0.08); // after it went
    ui::ScriptedPrompter prompter;
    cash::SoldLineRecordsDesk lines(j.conn(), prompter);
    lines.show();
    auto vat = [&](const QDate& from) {
        lines.setStartDate(from);
        lines.betweenDates();
        lines.totalVat();
        return lines.dataset()->value(QStringLiteral("TOPLAMKDV"));
    };
    QCOMPARE(vat(QDate(2026, 3, 1)).toDouble(), 1.6 + 0.8 + 0.4 + 0.56 + 0.08);
    QCOMPARE(vat(QDate(2026, 3, 2)).toDouble(), 0.8 + 0.4 + 0.56 + 0.08);
    fb::exec(j.conn(), QStringLiteral("update GUNLUKSATIS set KDV = null where TARIH >= '03.03.2026'"));
    lines.setEndDate(QDate(2026, 3, 3));
    lines.byDate();
    lines.totalVat();
    QVERIFY(lines.dataset()->value(QStringLiteral("TOPLAMKDV")).isNull()); // lines without a VAT: empty
    QVERIFY(vat(QDate(2026, 3, 4)).isNull()); // no line at all: empty

    cash::ReceiptRecordsDesk receipts(j.conn(), prompter);
    receipts.show();
    receipts.setStartDate(QDate(2026, 3, 1));
    receipts.betweenDates(); // Pesin 20 + 7, Kredikarti 10; the return and the untyped one not
    QCOMPARE(receipts.totalText(), QStringLiteral("37,00"));
    receipts.setSaleType(QStringLiteral("iade"));
    receipts.bySaleType();
    QCOMPARE(receipts.totalText(), QStringLiteral("5,00"));
    fb::exec(j.conn(), QStringLiteral("update SATIS set SAT_SEKLI = 'pesin' where FIS_NO = 4"));
    receipts.setSaleType(QStringLiteral("Pesin"));
    receipts.bySaleType(); // the letter case counts
    QCOMPARE(receipts.totalText(), QStringLiteral("20,00"));
    receipts.setStartDate(QDate(2026, 3, 4));
    receipts.setEndDate(QDate(2026, 3, 5));
    receipts.betweenDates();
    QCOMPARE(receipts.totalText(), QStringLiteral("0,00"));
    QVERIFY(prompter.asked().isEmpty());
}

// More lines on a day than the list reads and sorts: walked in key order from
// the day's first key, which a line moved into the day from long before
// lowers; the list opens at its first page, not read to the end.
void TestDaySummaries::manyLinesWalkedFromTheFirstKey()
{
    Journals j;
    j.soldLine("01.02.2026 00:00", QStringLiteral("ÖNCE"), QStringLiteral("cikis"), 1, 1, 0.1);
    j.soldLine("01.02.2026 00:00", QStringLiteral("İLK"), QStringLiteral("cikis"), 1, 1, 0.1);
    const int many = cash::JournalDesk::kLastRowReach + 1;
    j.conn().work([&] {
        fb::exec(j.conn(), QStringLiteral("execute block (n integer = :n) as declare i integer = 0; begin "
                                          "while (i < n) do begin insert into GUNLUKSATIS (KAY_IDN, TARIH, ADI, KDV) "
                                          "values (gen_id(GUNLUKSATIS_KAY_IDN_GEN, 1), '03.03.2026', 'ÇOK', 0.01); "
                                          "i = i + 1; end end"),
                 {{QStringLiteral("n"), many}});
        fb::exec(j.conn(), QStringLiteral("update GUNLUKSATIS set TARIH = '03.03.2026 12:00' where ADI = 'İLK'"));
    });
    j.soldLine("04.03.2026 00:00", QStringLiteral("SONRA"), QStringLiteral("cikis"), 1, 1, 0.1);
    ui::ScriptedPrompter prompter;
    cash::SoldLineRecordsDesk desk(j.conn(), prompter);
    desk.show(); // the end date's lines: 03.03
    core::Dataset* ds = desk.dataset();
    QVERIFY(ds);
    QCOMPARE(ds->position(), 0);
    QVERIFY(!ds->allFetched());
    QCOMPARE(ds->text(QStringLiteral("ADI")), QStringLiteral("İLK"));
    ds->fetchAll();
    QCOMPARE(ds->rowCount(), many + 1);
    QCOMPARE(ds->value(ds->rowCount() - 1, ds->columnIndex(QStringLiteral("ADI"))).toString(), QStringLiteral("ÇOK"));
    desk.totalAmount(); // one product per row, along the name index
    QCOMPARE(desk.dataset()->rowCount(), 2);
    QVERIFY(prompter.asked().isEmpty());
}

QTEST_GUILESS_MAIN(TestDaySummaries)
#include "tst_daysummaries.moc"
