// ctest-label: db
// The journals' exports read back from the .xlsx each writes: the receipts
// of a range and of one sale type as the window lists them (Turkish
// captions, bold and frozen, the receipt number whole, the date with its
// time as a real date, money as money, widths that fit, the period as the
// sheet's name); every journal's export under its grid's own captions, row
// for row; "İptal" and a second start while one runs; nothing listed. And a
// list of a long period saying that it reads, which "İptal" leaves at its
// first row, where a short one says nothing.

#include "Journals.h"
#include "XlsxCells.h"
#include "books/CashBook.h"
#include "cash/CashBookDesk.h"
#include "cash/DaySalesDesk.h"
#include "cash/ReceiptRecordsDesk.h"
#include "cash/SoldLineRecordsDesk.h"
#include "core/Dataset.h"
#include "ui/Captions.h"
#include "ui/RecordedProgress.h"
#include "ui/ScriptedPrompter.h"
#include "ui/SpreadsheetProgram.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::Journals;
using testsupport::at;

namespace {

struct Program : ui::SpreadsheetProgram {
    QStringList opened;
    bool open(const QString& file) override
    {
        opened << file;
        return true;
    }
};

QDate day(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

// The columns a grid gives the export: each field once, under its caption.
QList<QPair<QString, QString>> shownFields(const QList<ui::GridColumn>& columns, const core::Dataset& listed)
{
    QList<QPair<QString, QString>> out;
    QStringList fields;
    for (const ui::GridColumn& c : columns) {
        if (listed.columnIndex(c.field) < 0 || fields.contains(c.field, Qt::CaseInsensitive))
            continue;
        fields << c.field;
        out.append({c.field, c.caption.isEmpty() ? ui::fieldCaption(c.field) : c.caption});
    }
    return out;
}

struct Shop : Journals {
    QTemporaryDir home;
    ui::ScriptedPrompter prompter;
    ui::RecordedProgress progress;
    Program program;

    Shop()
    {
        receipt("28.02.2026 23:59", QStringLiteral("Pesin"), 1);
        receipt("01.03.2026 00:00", QStringLiteral("Pesin"), 1250.5);
        receipt("02.03.2026 14:30", QStringLiteral("iade"), 3); // written with its time
        receipt("03.03.2026 00:00", QStringLiteral("Kredikarti"), 4);
        soldLine("01.03.2026 00:00", QStringLiteral("GAZOZ"), QStringLiteral("cikis"), 2, 20, 3.05);
        soldLine("02.03.2026 00:00", QStringLiteral("GAZOZ"), QStringLiteral("cikis"), 1, 10, 1.52);
        soldLine("03.03.2026 00:00", QStringLiteral("DANA KIYMA"), QStringLiteral("giris"), 750, 187.5);
        daySummary("01.03.2026 00:00", 100, 50, 10);
        daySummary("02.03.2026 00:00", 200, 0, 0);
        books::CashBook(conn()).appendMove({at("02.03.2026 00:00"), 50, QStringLiteral("giris"),
                                            QStringLiteral("tahsilat"), QStringLiteral("ALİ"), QStringLiteral("VELİ")});
    }
    QString folder() const { return home.filePath(QStringLiteral("export")); }
    void prepare(cash::JournalDesk& desk)
    {
        desk.setExportFolder(folder());
        desk.setSpreadsheetProgram(program);
        desk.setProgress(progress);
        desk.setStartDate(day("01.03.2026"));
    }
};

} // namespace

class JournalExportsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { testsupport::prepareEmbeddedEngine(); }

    void receiptsAsListed()
    {
        Shop s;
        cash::ReceiptRecordsDesk desk(s.conn(), s.prompter);
        s.prepare(desk);
        desk.betweenDates();
        const QString path = desk.exportList();
        QCOMPARE(path, s.folder() + QStringLiteral("/islem-kayitlari-20260303-100000.xlsx"));
        QCOMPARE(s.program.opened, QStringList{path});
        QVERIFY(s.prompter.texts().isEmpty());
        const xlsx::Sheet sheet = xlsx::read(path);
        QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
        QCOMPARE(sheet.name, QStringLiteral("01.03.2026 - 03.03.2026"));
        // The grid's captions; its second "TUTAR" is the same figure, written once.
        QCOMPARE(sheet.texts(1, 8), (QStringList{"Fiş No", "Tarih", "Tutar", "Kime Satıldı", "Satış Şekli", "Kdv",
                                                 "Kasiyer", QString()}));
        QVERIFY(sheet.rows[1][1].bold);
        QCOMPARE(sheet.frozenRows, 1);
        QCOMPARE(sheet.filter, QStringLiteral("A1:G4"));
        QCOMPARE(sheet.rows.keys(), (QList<int>{1, 2, 3, 4}));
        // In the list's order: receipts 2, 3 (with its time) and 4.
        const xlsx::Row& first = sheet.rows[2];
        QCOMPARE(first[1].text, QStringLiteral("2"));
        QCOMPARE(first[1].format, QStringLiteral("0"));
        QCOMPARE(first[2].format, QStringLiteral("dd.mm.yyyy hh:mm"));
        QCOMPARE(xlsx::dateOf(first[2]), at("01.03.2026 00:00"));
        QCOMPARE(first[3], (xlsx::Cell{QStringLiteral("1250.5"), true}));
        QCOMPARE(first[3].format, QStringLiteral("#,##0.00"));
        QCOMPARE(first[4], (xlsx::Cell{QStringLiteral("PEŞİN"), false}));
        QCOMPARE(xlsx::dateOf(sheet.rows[3][2]), at("02.03.2026 14:30"));
        QCOMPARE(sheet.rows[3][5].text, QStringLiteral("iade"));
        QCOMPARE(sheet.rows[4][1].text, QStringLiteral("4"));
        QVERIFY(sheet.widths[2] >= 16);                          // a date and time
        QVERIFY(sheet.widths[4] >= QStringLiteral("Kime Satıldı").size());
        QCOMPARE(s.progress.texts(), (QStringList{"Liste okunuyor", "Excel dosyası yazılıyor"}));
        QCOMPARE(s.progress.values(QStringLiteral("Excel dosyası yazılıyor")), (QList<int>{0, 1, 2, 3}));

        // One sale type: what the window lists, no more.
        desk.setSaleType(QStringLiteral("iade"));
        desk.bySaleType();
        const xlsx::Sheet refunds = xlsx::read(desk.exportList());
        QCOMPARE(refunds.rows.keys(), (QList<int>{1, 2}));
        QCOMPARE(refunds.rows[2][1].text, QStringLiteral("3"));
    }

    // Each journal writes what its grid shows, under the grid's captions, a
    // row for each listed row, in the list's order.
    void everyJournalUnderItsGrid()
    {
        Shop s;
        cash::ReceiptRecordsDesk receipts(s.conn(), s.prompter);
        cash::SoldLineRecordsDesk lines(s.conn(), s.prompter);
        cash::DaySalesDesk days(s.conn(), s.prompter);
        session::LoggedInUser user;
        user.userName = QStringLiteral("AYŞE");
        cash::CashBookDesk book(s.conn(), user, s.prompter);
        struct Case {
            const char* name;
            cash::JournalDesk& desk;
            std::function<void()> list;
            std::function<QList<ui::GridColumn>()> columns;
            std::function<QString()> exported;
            const char* stem;
        };
        const QList<Case> cases{
            {"receipts", receipts, [&] { receipts.betweenDates(); }, [] { return cash::ReceiptRecordsDesk::columns(); },
             [&] { return receipts.exportList(); }, "islem-kayitlari"},
            {"sold lines", lines, [&] { lines.betweenDates(); }, [&] { return lines.columns(); },
             [&] { return lines.exportList(); }, "satilan-urunler"},
            {"amount per product", lines, [&] { lines.totalAmount(); }, [&] { return lines.columns(); },
             [&] { return lines.exportList(); }, "satilan-urunler"},
            {"day summaries", days, [&] { days.betweenDates(); }, [] { return cash::DaySalesDesk::columns(); },
             [&] { return days.exportList(); }, "gun-gun-satis"},
            {"cash movements", book, [&] { book.betweenDates(); }, [] { return cash::CashBookDesk::columns(); },
             [&] { return book.exportList(); }, "kasa-islemleri"},
        };
        for (const Case& c : cases) {
            s.prepare(c.desk);
            c.list();
            core::Dataset& listed = *c.desk.dataset();
            listed.fetchAll();
            const auto shown = shownFields(c.columns(), listed);
            QStringList captions;
            for (const auto& [field, caption] : shown)
                captions << caption;
            const QString path = c.exported();
            QVERIFY2(QFileInfo(path).fileName().startsWith(QLatin1String(c.stem)),
                     qPrintable(QString::fromLatin1(c.name) + u' ' + s.prompter.texts().join(u' ')));
            const xlsx::Sheet sheet = xlsx::read(path);
            QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
            QCOMPARE(sheet.texts(1, int(captions.size()) + 1), captions + QStringList{QString()});
            QVERIFY2(listed.rowCount() > 0, c.name);
            QCOMPARE(sheet.rows.size(), listed.rowCount() + 1);
            QCOMPARE(sheet.frozenRows, 1);
            // Every listed value in its place: texts as texts, numbers as numbers, dates as dates.
            for (int r = 0; r < listed.rowCount(); ++r)
                for (int col = 0; col < shown.size(); ++col) {
                    const fb::Value v = listed.value(r, listed.columnIndex(shown[col].first));
                    const xlsx::Cell cell = sheet.rows[r + 2].value(col + 1);
                    const QByteArray where = QByteArray(c.name) + ' ' + shown[col].first.toUtf8();
                    if (v.isNull())
                        QVERIFY2(cell.text.isEmpty(), where);
                    else if (v.type() == fb::Value::Type::Text)
                        QVERIFY2(!cell.number && cell.text == v.toString(), where);
                    else if (v.type() == fb::Value::Type::DateTime)
                        QVERIFY2(cell.number && xlsx::dateOf(cell).date() == v.toDateTime().date(), where);
                    else
                        QVERIFY2(cell.number && qFuzzyCompare(1 + cell.text.toDouble(), 1 + v.toDouble()), where);
                }
        }
        QVERIFY(s.prompter.texts().isEmpty());
        QCOMPARE(s.program.opened.size(), cases.size());
    }

    void exportStoppedOrStartedTwice()
    {
        Shop s;
        cash::SoldLineRecordsDesk desk(s.conn(), s.prompter);
        s.prepare(desk);
        desk.betweenDates();
        s.progress.cancelAtUpdate(3); // "İptal" as the rows are written
        QCOMPARE(desk.exportList(), QString());
        QVERIFY(QDir(s.folder()).entryList(QDir::Files).isEmpty());
        QVERIFY(s.program.opened.isEmpty());

        s.progress.cancelAtUpdate(0);
        QString again = QStringLiteral("not asked");
        s.progress.duringAction([&] { again = desk.exportList(); });
        const QString path = desk.exportList();
        QVERIFY(!path.isEmpty());
        QCOMPARE(again, QString());
        QCOMPARE(s.progress.refused(), 1);
        QCOMPARE(QDir(s.folder()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
        QVERIFY(s.prompter.texts().isEmpty());
    }

    // The sold lines' window lets go of its list when it loses the keyboard:
    // there is nothing to export until a list is shown again.
    void nothingListed()
    {
        Shop s;
        cash::SoldLineRecordsDesk desk(s.conn(), s.prompter);
        s.prepare(desk);
        desk.show();
        desk.release();
        QCOMPARE(desk.exportList(), QString());
        QCOMPARE(s.prompter.texts(), QStringList{QStringLiteral("Aktarılacak liste yok: önce listeyi alın.")});
        QVERIFY(!QDir(s.folder()).exists());
        QVERIFY(s.progress.reports().isEmpty());
    }

    void longPeriodSaysItReads_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("cancelAt"); // 0: never
        QTest::addColumn<bool>("reported");
        QTest::addColumn<bool>("atLast");
        QTest::newRow("a week: read at once") << 7 << 0 << false << true;
        QTest::newRow("62 days: read at once") << cash::Period::kSortedDays - 1 << 0 << false << true;
        QTest::newRow("a year: said") << 365 << 0 << true << true;
        QTest::newRow("a year stopped: at its first row") << 365 << 1 << true << false;
    }
    void longPeriodSaysItReads()
    {
        QFETCH(int, days);
        QFETCH(int, cancelAt);
        QFETCH(bool, reported);
        QFETCH(bool, atLast);
        Shop s;
        cash::ReceiptRecordsDesk desk(s.conn(), s.prompter);
        s.prepare(desk);
        desk.setStartDate(day("03.03.2026").addDays(-days));
        s.progress.cancelAtUpdate(cancelAt);
        desk.betweenDates();
        const int rows = 4;
        QCOMPARE(desk.dataset()->position(), atLast ? rows - 1 : 0);
        QCOMPARE(s.progress.count(ui::RecordedProgress::Report::Begin), reported ? 1 : 0);
        if (reported) {
            QCOMPARE(s.progress.texts(), QStringList{QStringLiteral("Liste okunuyor")});
            QCOMPARE(s.progress.reports().first().cancel, ui::Cancel::Allowed);
            QCOMPARE(s.progress.reports().last().kind, ui::RecordedProgress::Report::End);
        }
        desk.dataset()->fetchAll();
        QCOMPARE(desk.dataset()->rowCount(), rows); // stopped or not, the whole period is listed
    }
};

QTEST_GUILESS_MAIN(JournalExportsTest)
#include "tst_journalexports.moc"
