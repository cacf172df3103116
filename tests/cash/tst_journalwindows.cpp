// ctest-label: gui
// The journal windows offscreen: shown, they list their day; the commands
// answer their mnemonics; the total, the mode and the chart follow the desk;
// the window fits 1376 × 768. "&Excel'e Aktar" (Alt+E) writes the list
// while the window shows its bar and paints, and takes no other command
// meanwhile. With ROZEZO_GRAB_DIR set, each window's image is saved there.

#include "Journals.h"
#include "CashRows.h"
#include "cash/screens/CashBookWindow.h"
#include "cash/screens/DaySalesWindow.h"
#include "cash/screens/ReceiptRecordsWindow.h"
#include "cash/screens/SoldLineRecordsWindow.h"
#include "ui/screens/Look.h"
#include "ui/screens/ProgressPanel.h"
#include "ui/ScriptedPrompter.h"
#include "ui/SpreadsheetProgram.h"

#include <QApplication>
#include <QBarSet>
#include <QAbstractBarSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using testsupport::Journals;

namespace {

// Does nothing unless ROZEZO_GRAB_DIR is set and not empty, so an ordinary run writes no images.
// The directory has to exist beforehand, as saving a pixmap does not create it.
void keep(QWidget& w, const char* name)
{
    const QString dir = qEnvironmentVariable("ROZEZO_GRAB_DIR");
    if (!dir.isEmpty())
        w.grab().save(dir + u'/' + QString::fromLatin1(name));
}

// Looks the label up by its object name, which therefore has to stay the same in the window: the
// result is used without a null check.
QString modeText(QWidget& w)
{
    return w.findChild<QLabel*>(QStringLiteral("islemSekli"))->text();
}

// A grid with no model counts as zero rows, so an emptied grid reads the same whether the window
// drops the model or keeps one without rows.
int gridRows(cash::JournalWindow& w)
{
    return w.grid()->model() ? w.grid()->model()->rowCount() : 0;
}

// The bars of the chart's series, as "set:value,value".
QStringList bars(QChartView* view)
{
    QStringList out;
    // The cast below is unchecked, so it relies on the chart holding bar series only.
    for (QAbstractSeries* s : view->chart()->series())
        for (QBarSet* set : static_cast<QAbstractBarSeries*>(s)->barSets()) {
            QStringList values;
            for (int i = 0; i < set->count(); ++i)
                values << QString::number(set->at(i));
            // Three sale types in one set give "Tutar:20,10,4". The order of sets and values is
            // part of the text, so the comparisons pin it too.
            out << set->label() + u':' + values.join(u',');
        }
    return out;
}

// A command's mnemonic, through the window as the keyboard sends it.
void alt(QWidget& w, Qt::Key key)
{
    // The window handle exists only once the window has been created natively, so showAt has to
    // come first.
    QTest::keyClick(w.windowHandle(), key, Qt::AltModifier);
}

void showAt(QWidget& w)
{
    w.resize(1376, 768);
    w.show();
    // Mnemonics and focus depend on the active window, so the tests wait for activation before
    // they send a key.
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

} // namespace

class JournalWindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        testsupport::prepareEmbeddedEngine();
        ui::applyLook(*qApp);
    }

    void receiptRecords()
    {
        Journals j;
        j.receipt("01.03.2026 09:00", QStringLiteral("Pesin"), 12.5);
        j.receipt("03.03.2026 09:00", QStringLiteral("Pesin"), 10);
        j.receipt("03.03.2026 09:30", QStringLiteral("Kredikarti"), 20);
        j.receipt("03.03.2026 11:15", QStringLiteral("iade"), 4);
        ui::ScriptedPrompter prompter;
        cash::ReceiptRecordsDesk desk(j.conn(), prompter);
        cash::ReceiptRecordsWindow w(desk);
        showAt(w);
        QCOMPARE(gridRows(w), 3);
        QCOMPARE(w.totalField()->text(), QStringLiteral("30,00"));
        QCOMPARE(modeText(w), QStringLiteral("Tarihe Göre"));
        QCOMPARE(w.grid()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Kime Satıldı"));
        QCOMPARE(bars(w.chart()), QStringList{QStringLiteral("Tutar:4,20,10")}); // iade, Kredikarti, Pesin
        QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("satisSekli"))->toolTip(),
                 QStringLiteral("bu özelligi yanlızca ikitarih arasında kullanbilirsiniz"));
        keep(w, "receipt-records.png");

        // "&Satış Şekli" by its mnemonic, with the type chosen in the drop-down.
        w.saleTypeBox()->setCurrentText(QStringLiteral("Kredikarti"));
        alt(w, Qt::Key_S);
        QCOMPARE(gridRows(w), 1);
        QCOMPARE(w.totalField()->text(), QStringLiteral("20,00"));

        // The range by the button, the start date typed into its picker.
        w.startPicker()->setDate(QDate(2026, 3, 1));
        w.findChild<QPushButton*>(QStringLiteral("ikiTarihArasi"))->click();
        QCOMPARE(modeText(w), QStringLiteral("İki Tarih Arası"));
        QCOMPARE(gridRows(w), 4);
        QCOMPARE(w.totalField()->text(), QStringLiteral("42,50"));
        alt(w, Qt::Key_T);
        QCOMPARE(gridRows(w), 3);
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("ikinciTarih"))->text(), QStringLiteral("Tarih Girin"));
        QVERIFY(prompter.asked().isEmpty());
    }

    // Alt+E exports the range listed. While it runs the bar shows what it
    // does and the window paints; a mnemonic and a click on another command
    // meanwhile are not taken, and the window does not close.
    void exportByItsKey()
    {
        Journals j;
        j.receipt("01.03.2026 09:00", QStringLiteral("Pesin"), 12.5);
        j.receipt("03.03.2026 09:00", QStringLiteral("Pesin"), 10);
        ui::ScriptedPrompter prompter;
        struct Program : ui::SpreadsheetProgram {
            QStringList opened;
            bool open(const QString& file) override
            {
                opened << file;
                return true;
            }
        } program;
        QTemporaryDir home;
        cash::ReceiptRecordsDesk desk(j.conn(), prompter);
        desk.setExportFolder(home.filePath(QStringLiteral("export")));
        desk.setSpreadsheetProgram(program);
        cash::ReceiptRecordsWindow w(desk);
        showAt(w);
        w.startPicker()->setDate(QDate(2026, 3, 1));
        w.findChild<QPushButton*>(QStringLiteral("ikiTarihArasi"))->click();
        QCOMPARE(gridRows(w), 2);
        QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("excelAktar"))->text(), QStringLiteral("&Excel'e Aktar"));

        ui::ProgressPanel* panel = w.progress();
        QVERIFY(!panel->bar()->isVisible());
        struct Paints : QObject {
            int count = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                count += e->type() == QEvent::Paint;
                return false;
            }
        } paints;
        panel->bar()->installEventFilter(&paints);
        QString shown;
        bool cancelOffered = false;
        // As the export begins, the user presses and clicks on (when the bar next lets the window paint).
        connect(panel, &ui::ProgressPanel::runningChanged, this, [&](bool running) {
            if (!running || !shown.isNull())
                return;
            QTimer::singleShot(0, this, [&] {
                shown = panel->running() ? panel->label()->text() : QStringLiteral("over");
                cancelOffered = panel->cancelButton()->isVisible();
                keep(w, "islemkayitlari-aktariliyor.png");
                alt(w, Qt::Key_T);                                                                   // "&Tarihe Göre"
                QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("kapat")), Qt::LeftButton); // "Kapat"
                w.close();
            });
        });
        alt(w, Qt::Key_E);
        QCOMPARE(shown, QStringLiteral("Liste okunuyor"));
        QVERIFY(cancelOffered);
        QVERIFY(paints.count > 0);
        QCOMPARE(program.opened.size(), 1);
        QVERIFY(w.isVisible());
        QCOMPARE(modeText(w), QStringLiteral("İki Tarih Arası")); // nothing else ran
        QCOMPARE(gridRows(w), 2);
        QVERIFY(!panel->running());
        QVERIFY(!panel->bar()->isVisible());
        QVERIFY(prompter.asked().isEmpty());
        alt(w, Qt::Key_T); // and after it, the commands are taken again
        QCOMPARE(modeText(w), QStringLiteral("Tarihe Göre"));
    }

    void soldLineRecords()
    {
        Journals j;
        j.soldLine("03.03.2026 00:00", QStringLiteral("EKMEK"), QStringLiteral("cikis"), 2, 20, 2);
        j.soldLine("03.03.2026 00:00", QStringLiteral("SÜT"), QStringLiteral("giris"), 1, 15, 1);
        ui::ScriptedPrompter prompter;
        cash::SoldLineRecordsDesk desk(j.conn(), prompter);
        cash::SoldLineRecordsWindow w(desk);
        showAt(w);
        QCOMPARE(gridRows(w), 2);
        QCOMPARE(w.grid()->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("giris/cikis"));
        keep(w, "sold-line-records.png");

        alt(w, Qt::Key_T); // "Toplam &Tutar"
        QCOMPARE(gridRows(w), 2);
        QCOMPARE(w.grid()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Toplam Tutar"));
        alt(w, Qt::Key_G); // "Tarihe &Göre"
        QCOMPARE(w.grid()->model()->columnCount(), 11);

        // Another window takes the focus: the grid empties until the next command.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(gridRows(w), 0);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(gridRows(w), 0);
        w.findChild<QPushButton*>(QStringLiteral("toplamKdv"))->click();
        QCOMPARE(gridRows(w), 1);
    }

    void cashBook()
    {
        Journals j;
        books::CashBalances start;
        start.cash = 100;
        start.total = 100;
        testsupport::startCashBook(j.conn(), start);
        ui::ScriptedPrompter prompter;
        session::LoggedInUser cashier;
        cashier.userName = QStringLiteral("AYŞE"); // no payment right
        cash::CashBookDesk desk(j.conn(), cashier, prompter);
        cash::CashBookWindow w(desk);
        showAt(w);
        QCOMPARE(w.figure(QStringLiteral("Nakit")), QStringLiteral("100,00"));
        QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("odeme"))->isVisible());
        QCOMPARE(w.grid()->model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("İslem Tür"));

        prompter.answerInput(QStringLiteral("50"));
        prompter.answerInput(QStringLiteral("VELİ"));
        alt(w, Qt::Key_T); // "&Tahsilat"
        QCOMPARE(w.figure(QStringLiteral("Nakit")), QStringLiteral("150,00"));
        QCOMPARE(w.figure(QStringLiteral("Tahsilat Toplamı")), QStringLiteral("50,00"));
        QCOMPARE(gridRows(w), 1);

        // "Kar" typed and Enter: the profit booked, the field still yellow with the focus.
        auto* profit = w.findChild<QLineEdit*>(QStringLiteral("Kar"));
        QVERIFY(profit);
        profit->setFocus();
        profit->selectAll();
        QTest::keyClicks(profit, QStringLiteral("7,5"));
        QTest::keyClick(profit, Qt::Key_Return);
        QCOMPARE(testsupport::cashNow(j.conn()).profit, 7.5);
        QCOMPARE(w.figure(QStringLiteral("Kar")), QStringLiteral("7,50"));
        keep(w, "cash-book.png");

        prompter.answerQuestion(false); // the day end refused: the window closes
        alt(w, Qt::Key_G);
        QVERIFY(!w.isVisible());
    }

    void daySales()
    {
        Journals j;
        j.daySummary("03.03.2026 20:00", 100, 50, 25);
        j.daySummary("03.03.2026 22:00", 10, 0, 0);
        j.daySummary("02.03.2026 21:00", 80, 40, 0);
        ui::ScriptedPrompter prompter;
        cash::DaySalesDesk desk(j.conn(), prompter);
        cash::DaySalesWindow w(desk);
        showAt(w);
        QCOMPARE(gridRows(w), 2);
        QCOMPARE(w.grid()->model()->headerData(8, Qt::Horizontal).toString(), QStringLiteral("ÖDEME"));
        QCOMPARE(bars(w.chart()),
                 (QStringList{QStringLiteral("Nakit:110"), QStringLiteral("Kredi Kartı:50"), QStringLiteral("Cari:25")}));
        w.startPicker()->setDate(QDate(2026, 3, 1));
        QTest::sendKeyEvent(QTest::Shortcut, w.windowHandle(), Qt::Key(0x130), QStringLiteral("İ"),
                            Qt::AltModifier); // "&İki Tarih Arası"
        QCOMPARE(modeText(w), QStringLiteral("İki Tarih Arası"));
        QCOMPARE(gridRows(w), 3);
        QCOMPARE(bars(w.chart()).first(), QStringLiteral("Nakit:80,110"));
        keep(w, "day-sales.png");

        // In the grid: Enter types the NAKIT of the 20:00 row anew, Delete takes the 22:00 row.
        QTableView* grid = w.grid();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(1, 5));
        prompter.answerInput(QStringLiteral("99"));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(prompter.asked().last().title, QStringLiteral("Nakit"));
        QCOMPARE(grid->model()->index(1, 5).data().toString(), QStringLiteral("99,00"));
        grid->setCurrentIndex(grid->model()->index(2, 0));
        prompter.answerQuestion(true);
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(gridRows(w), 2);
        QCOMPARE(j.count(QStringLiteral("GUNGUNSATIS")), 2);
        QCOMPARE(fb::scalar(j.conn(), QStringLiteral("select sum(NAKIT) from GUNGUNSATIS")).toDouble(), 179.0);

        // "Yazdır": the printout's preview of the listed rows, over the window.
        bool previewed = false;
        QTimer::singleShot(0, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                previewed = dialog->parentWidget() == &w;
                dialog->close();
            }
        });
        w.findChild<QPushButton*>(QStringLiteral("yazdir"))->click();
        QVERIFY(previewed);
    }
};

// Widgets need a QApplication, which this main creates. The .moc include below is needed because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(JournalWindowsTest)
#include "tst_journalwindows.moc"
