// ctest-label: gui
// The report menu window offscreen: its heading and title, the hints, every
// list reached by its mnemonic, its button and its picture, the focus
// walking the buttons, and "Kapat", Escape and the window's close going back
// to the main menu; the stock list shown in the page-by-page preview, its
// pages counted from the table (with ROZEZO_GRAB_DIR set, saved there at
// 1376 x 768).

#include "cash/screens/ReportMenuWindow.h"
#include "core/Dataset.h"
#include "ReportMenu.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"
#include "ui/screens/PagePreview.h"

#include <QLabel>
#include <QPushButton>
#include <QApplication>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using cash::ReportMenuDesk;
using cash::ReportMenuWindow;
using cash::reports::ListReport;

// Lets ListReport travel through QVariant, which addColumn and QFETCH use for the "report" column
// of everyListIsReachedThreeWays. It stands at global scope because the macro specializes a Qt
// template.
Q_DECLARE_METATYPE(ListReport)

namespace {

// Notes the report asked for and returns at once, leaving the rows unread, so a test can run
// several lists in a row without closing a preview after each.
struct Recorded : cash::ListViewer {
    QList<ListReport> shown;
    void show(ListReport report, core::Dataset&) override { shown << report; }
};

// The window over the desk, its lists recorded in place of the preview window.
struct MenuScreen : testsupport::ReportMenu {
    Recorded recorded;
    // The desk belongs to the base struct, so it is built before the window that refers to it and
    // destroyed after it.
    ReportMenuWindow window{desk};
    // Listens from before the window is first shown, so a close request sent at any time in the
    // test is counted.
    QSignalSpy closing{&desk, &ReportMenuDesk::closeRequested};

    MenuScreen()
    {
        desk.setViewer(recorded);
        window.show();
        window.activateWindow();
        // Alt shortcuts and keyboard focus work only in the active window. A timeout here only
        // warns; the test goes on, and its key steps may then fail.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the report menu did not become active");
    }
};

// The order matters: the data rows below pick captions by index, and the focus test expects Tab to
// visit the buttons in this order, with "Kapat" after them.
const QStringList kLists{QStringLiteral("Cari Listesi"), QStringLiteral("Gün Gün Satıs"),
                         QStringLiteral("Stok Listesi"), QStringLiteral("Firma Cari")};

} // namespace

class TestReportMenuWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheHeadingAndTheHints()
    {
        MenuScreen s;
        QCOMPARE(s.window.windowTitle(), QStringLiteral("Raporlar"));
        bool heading = false;
        for (const QLabel* l : s.window.findChildren<QLabel*>())
            heading = heading || l->text() == QStringLiteral("RAPORLAR");
        QVERIFY(heading);
        // Compared letter for letter, double space and spelling included. "Gün Gün Satıs" and
        // "Kapat" have no entry, so their hints go unchecked.
        const QList<QPair<QString, QString>> hints{
            {QStringLiteral("Cari Listesi"), QStringLiteral("veresiye hesapı  olan müşteriler")},
            {QStringLiteral("Stok Listesi"), QStringLiteral("stoktaki mallr")},
            {QStringLiteral("Firma Cari"), QStringLiteral("mal alımı yapılan firmalar")}};
        for (const auto& [caption, hint] : hints) {
            QCOMPARE(s.window.commandButton(caption)->toolTip(), hint);
            QCOMPARE(s.window.commandPicture(caption)->toolTip(), hint);
        }
        for (const QString& caption : kLists + QStringList{QStringLiteral("Kapat")}) {
            // The pointer is tested before isVisible(), so a missing button fails with its caption
            // instead of crashing the test.
            QVERIFY2(s.window.commandButton(caption) && s.window.commandButton(caption)->isVisible(),
                     qPrintable(caption));
            QVERIFY(s.window.commandPicture(caption) && s.window.commandPicture(caption)->isVisible());
        }
    }

    // No viewer is set on this desk, so the stock list opens the real preview. That holds up the
    // key press that opened it until the preview closes, so a timer has to work the preview
    // meanwhile.
    void theStockListOpensPageByPage()
    {
        testsupport::ReportMenu m;
        {
            fb::Connection& c = m.db.connection();
            // The rows are committed, and the statement and unit are gone, before the window
            // exists and the list is read.
            fb::Unit unit(c);
            // The named parameter :id appears twice, so one bind fills both the key and the
            // barcode: product 7 gets barcode 7.
            fb::Statement add(c, QStringLiteral("insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, "
                                                "STK_SATIS, STOK_MEVCUTU) values (:id, :id, :adi, 8, 10, 12.5, 3)"));
            for (int id = 1; id <= 130; ++id)
                add.bind(QStringLiteral("id"), id).bind(QStringLiteral("adi"), QStringLiteral("ÜRÜN %1").arg(id)).execute();
            unit.commit();
        }
        ReportMenuWindow window(m.desk);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QStringList seen;
        QString title;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* preview = qobject_cast<ui::report::PagePreview*>(top);
                // On a tick before the preview is up nothing matches, and the timer simply tries
                // again 20 ms later.
                if (!preview || !preview->isVisible())
                    continue;
                // Its keys are the window's: it takes them once it is the active one.
                if (!preview->isActiveWindow()) {
                    // Returns with the timer still running, so the next tick checks whether the
                    // activation has taken effect.
                    preview->activateWindow();
                    return;
                }
                // Stopped before the preview is driven, so no later tick can add to the recorded
                // pages a second time.
                look.stop();
                title = preview->windowTitle();
                preview->resize(1376, 768);
                // Looks the label up at each call, so it gives the page text as it stands after
                // the latest key.
                auto where = [&] { return preview->findChild<QLabel*>(QStringLiteral("where"))->text(); };
                seen << where();
                const QString dir = qEnvironmentVariable("ROZEZO_GRAB_DIR");
                if (!dir.isEmpty())
                    preview->grab().save(dir + QStringLiteral("/stocklist-preview.png"));
                QTest::keyClick(preview, Qt::Key_End);
                seen << where();
                // Closes the preview, which lets the Alt+S key press below return.
                QTest::keyClick(preview, Qt::Key_Escape);
            }
        });
        // Must start before the key press, which does not return while the preview is open.
        look.start(20);
        QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(title, QStringLiteral("Stok Listesi"));
        // The 130 products fill three pages: the first reading is page 1 of 3, and End jumps to
        // page 3.
        QCOMPARE(seen, (QStringList{QStringLiteral("Sayfa 1 / 3"), QStringLiteral("Sayfa 3 / 3")}));
        QVERIFY(m.prompter.asked().isEmpty());
        // Escape in the preview closed only the preview, not the menu behind it.
        QVERIFY(window.isVisible());
    }

    void everyListIsReachedThreeWays_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("mnemonic");
        QTest::addColumn<ListReport>("report");
        QTest::newRow("Alt+C") << kLists[0] << int(Qt::Key_C) << ListReport::Customers;
        QTest::newRow("Alt+G") << kLists[1] << int(Qt::Key_G) << ListReport::DayByDay;
        QTest::newRow("Alt+S") << kLists[2] << int(Qt::Key_S) << ListReport::Stock;
        QTest::newRow("Alt+F") << kLists[3] << int(Qt::Key_F) << ListReport::Suppliers;
    }

    void everyListIsReachedThreeWays()
    {
        QFETCH(QString, caption);
        QFETCH(int, mnemonic);
        QFETCH(ListReport, report);
        MenuScreen s;
        QTest::keyClick(&s.window, Qt::Key(mnemonic), Qt::AltModifier);
        QTest::mouseClick(s.window.commandButton(caption), Qt::LeftButton);
        QTest::mouseClick(s.window.commandPicture(caption), Qt::LeftButton);
        // One entry each for the shortcut, the button and the picture; a way that did nothing or
        // fired twice would change the length.
        QCOMPARE(s.recorded.shown, (QList<ListReport>{report, report, report}));
        QVERIFY(s.window.isVisible());
        QCOMPARE(s.closing.size(), 0);
    }

    void theFocusWalksTheButtonsAndSpaceRunsOne()
    {
        MenuScreen s;
        QPushButton* first = s.window.commandButton(kLists[0]);
        first->setFocus();
        // The button text carries the '&' of its mnemonic, which the plain captions lack.
        QStringList visited{first->text().remove(u'&')};
        // Four Tabs from the first button make five captions. Each stop has to be a QPushButton,
        // so the pictures must stay out of the Tab order.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << qobject_cast<QPushButton*>(QApplication::focusWidget())->text().remove(u'&');
        }
        QCOMPARE(visited, kLists + QStringList{QStringLiteral("Kapat")});
        // One step back from "Kapat" is "Firma Cari", so Space must show the suppliers.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(s.recorded.shown, QList<ListReport>{ListReport::Suppliers});
    }

    void kapatEscapeAndClosingGoBackToTheMenu_data()
    {
        // The number selects the case in the switch of the test below; the two must be kept in
        // step.
        QTest::addColumn<int>("way");
        QTest::newRow("Kapat") << 0;
        QTest::newRow("Alt+K") << 1;
        QTest::newRow("Escape") << 2;
        QTest::newRow("the window's close") << 3;
        QTest::newRow("Kapat's picture") << 4;
    }

    void kapatEscapeAndClosingGoBackToTheMenu()
    {
        QFETCH(int, way);
        MenuScreen s;
        switch (way) {
        case 0:
            QTest::mouseClick(s.window.commandButton(QStringLiteral("Kapat")), Qt::LeftButton);
            break;
        case 1:
            QTest::keyClick(&s.window, Qt::Key_K, Qt::AltModifier);
            break;
        case 2:
            QTest::keyClick(&s.window, Qt::Key_Escape);
            break;
        case 3:
            s.window.close();
            break;
        case 4:
            QTest::mouseClick(s.window.commandPicture(QStringLiteral("Kapat")), Qt::LeftButton);
            break;
        }
        // Exactly one request whichever way is taken: hiding the window must not send a second
        // one.
        QCOMPARE(s.closing.size(), 1);
        QVERIFY(!s.window.isVisible());
        QVERIFY(s.recorded.shown.isEmpty());
    }
};

// Widgets need a QApplication, which this macro creates; the guiless variant would not do.
QTEST_MAIN(TestReportMenuWindow)
#include "tst_reportmenuwindow.moc"
