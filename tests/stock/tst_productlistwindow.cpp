// ctest-label: gui
// The product lists window offscreen, driven by the keyboard on 1,000
// products: the grid fetches in pages and Ctrl+End reaches the last product;
// Tab reaches every command and Space runs it; the export moves the progress
// bar up to the last row, the window paints while it runs and a second click
// on "Excelle Aktar" meanwhile starts nothing, and the bar is gone after it;
// Escape closes. With ROZEZO_GRAB_DIR set, the test also saves what the
// window looks like.

#include "TempDatabase.h"
#include "Widgets.h"
#include "core/Clock.h"
#include "core/Dataset.h"
#include "core/Numbers.h"
#include "core/fb/Statement.h"
#include "ui/SpreadsheetProgram.h"
#include "stock/ProductListDesk.h"
#include "stock/screens/ProductListWindow.h"
#include "ui/screens/Look.h"
#include "ui/screens/ProgressPanel.h"
#include "ui/ScriptedPrompter.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

struct Program : ui::SpreadsheetProgram {
    QStringList opened;
    bool open(const QString& file) override
    {
        opened << file;
        return true;
    }
};

// Tab until `target` has the focus; false when a whole round never reached it.
bool tabTo(QWidget& window, QWidget* target)
{
    for (int i = 0; i < 40 && QApplication::focusWidget() != target; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

} // namespace

class TestProductListWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void listsAndExportByKeyboard();
};

void TestProductListWindow::initTestCase()
{
    ui::applyLook(*qApp);
    core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
}

void TestProductListWindow::listsAndExportByKeyboard()
{
    constexpr int kProducts = 1000;
    testsupport::TempDatabase db;
    core::Clock::set(QDateTime(QDate(2024, 5, 17), QTime(9, 30, 0)));
    db.connection().work([&] {
        fb::Statement insert(db.connection(), QStringLiteral(
            "insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, STK_GRUBU, KDV, STK_ALIS, STK_SATIS, SATISTURU, "
            "STOK_MEVCUTU, MINSTOK) values (:id, :b, :n, 'GIDA', 8, 2, 2.5, :k, :s, 5)"));
        for (int i = 1; i <= kProducts; ++i)
            insert.bind(u"id"_qs, i)
                .bind(u"b"_qs, QStringLiteral("869%1").arg(i, 6, 10, QChar(u'0')))
                .bind(u"n"_qs, QStringLiteral("ÜRÜN %1").arg(i, 4, 10, QChar(u'0')))
                .bind(u"k"_qs, i % 4 ? u"ADET"_qs : u"KİLO"_qs)
                .bind(u"s"_qs, double(i % 10))
                .execute();
    });
    ui::ScriptedPrompter prompter;
    Program program;
    stock::ProductListDesk desk(db.connection(), prompter, db.folder() + u"/export"_qs, program);
    stock::ProductListWindow window(desk);
    window.resize(1376, 768);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QCOMPARE(window.windowTitle(), u"Excel e Aktar "_qs);
    auto* mode = child<QLabel>(window, "islemSekli");
    QCOMPARE(mode->text(), u"Hepsi"_qs);
    QTableView* grid = window.grid();
    QCOMPARE(QApplication::focusWidget(), grid);
    QVERIFY2(grid->model()->rowCount() < kProducts, "the grid reads the list in pages");

    // "Tüm Ürünler" by Tab and Space; then to the grid's last row by keyboard.
    QVERIFY(tabTo(window, child<QPushButton>(window, "tumUrunler")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(mode->text(), u"Hepsi"_qs);
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), u"Ürün Adı"_qs); // the query's stokadi
    QCOMPARE(grid->model()->index(0, 3).data().toString(), u"2,50"_qs); // money in "0.00"
    QVERIFY(tabTo(window, grid));
    for (int i = 0; i < 20 && grid->currentIndex().row() != kProducts - 1; ++i)
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(grid->model()->rowCount(), kProducts);
    QCOMPARE(grid->currentIndex().row(), kProducts - 1);
    QCOMPARE(desk.list()->text(u"STOKADI"_qs), u"ÜRÜN 1000"_qs); // the list follows the grid

    QVERIFY(tabTo(window, child<QPushButton>(window, "tartilarak")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(mode->text(), u"Tartılarak Genel"_qs);
    QCOMPARE(grid->rowAt(0), 0); // a new list from its first row, wherever the last one stood
    QCOMPARE(grid->currentIndex().row(), 0);
    QVERIFY(tabTo(window, child<QPushButton>(window, "minimumAlti")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(mode->text(), u"Minumum altı"_qs);
    QVERIFY(tabTo(window, child<QPushButton>(window, "barkodSirasi")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(mode->text(), u"Barkod sırasına göre"_qs);
    const QString grabs = qEnvironmentVariable("ROZEZO_GRAB_DIR");
    QCoreApplication::processEvents(); // the new list's navigator shows
    if (!grabs.isEmpty())
        window.grab().save(grabs + u"/productlists.png"_qs);

    // The export by Enter on its button: the bar climbs to its end, the
    // window paints meanwhile, and a click on the button while it runs is
    // not taken; then the bar is gone again.
    ui::ProgressPanel* panel = window.progress();
    auto* bar = child<QProgressBar>(window, "ilerleme");
    QVERIFY(!bar->isVisible());
    QList<int> values;
    connect(bar, &QProgressBar::valueChanged, this, [&](int v) { values << v; });
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } painted;
    bar->installEventFilter(&painted);
    auto* exportButton = child<QPushButton>(window, "excelleAktar");
    bool clickedWhileRunning = false;
    QTimer::singleShot(0, this, [&] {
        clickedWhileRunning = panel->running();
        if (!grabs.isEmpty())
            window.grab().save(grabs + u"/productlists-exporting.png"_qs);
        QTest::mouseClick(exportButton, Qt::LeftButton);
    });
    QVERIFY(tabTo(window, exportButton));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(clickedWhileRunning);
    QCOMPARE(program.opened.size(), 1);
    QVERIFY(values.contains(kProducts));
    QVERIFY2(painted.paints > 0, "the bar was painted while the export ran");
    QVERIFY(!panel->running());
    QVERIFY(!bar->isVisible());
    QCOMPARE(QApplication::focusWidget(), exportButton); // the focus back where it was

    QVERIFY(tabTo(window, child<QPushButton>(window, "bosExcel")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(program.opened.size(), 2);
    QVERIFY(program.opened.last().contains(u"/bos-"_qs));
    for (const char* name : {"yazdir", "yaziciOzellikleri", "kapat"})
        QVERIFY2(tabTo(window, child<QPushButton>(window, name)), name);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QVERIFY(prompter.asked().isEmpty());
    core::Clock::reset();
}

QTEST_MAIN(TestProductListWindow)
#include "tst_productlistwindow.moc"
