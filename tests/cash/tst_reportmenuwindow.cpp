// ctest-label: gui
// The report menu window offscreen: its heading and title, the hints, every
// list reached by its mnemonic, its button and its picture, the focus
// walking the buttons, and "Kapat", Escape and the window's close going back
// to the main menu.

#include "cash/ReportMenuWindow.h"
#include "core/Dataset.h"
#include "ReportMenu.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using cash::ReportMenuDesk;
using cash::ReportMenuWindow;
using cash::reports::ListReport;

Q_DECLARE_METATYPE(ListReport)

namespace {

struct Recorded : cash::ListViewer {
    QList<ListReport> shown;
    void show(ListReport report, core::Dataset&) override { shown << report; }
};

// The window over the desk, its lists recorded in place of the preview window.
struct MenuScreen : testsupport::ReportMenu {
    Recorded recorded;
    ReportMenuWindow window{desk};
    QSignalSpy closing{&desk, &ReportMenuDesk::closeRequested};

    MenuScreen()
    {
        desk.setViewer(recorded);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the report menu did not become active");
    }
};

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
        const QList<QPair<QString, QString>> hints{
            {QStringLiteral("Cari Listesi"), QStringLiteral("veresiye hesapı  olan müşteriler")},
            {QStringLiteral("Stok Listesi"), QStringLiteral("stoktaki mallr")},
            {QStringLiteral("Firma Cari"), QStringLiteral("mal alımı yapılan firmalar")}};
        for (const auto& [caption, hint] : hints) {
            QCOMPARE(s.window.commandButton(caption)->toolTip(), hint);
            QCOMPARE(s.window.commandPicture(caption)->toolTip(), hint);
        }
        for (const QString& caption : kLists + QStringList{QStringLiteral("Kapat")}) {
            QVERIFY2(s.window.commandButton(caption) && s.window.commandButton(caption)->isVisible(),
                     qPrintable(caption));
            QVERIFY(s.window.commandPicture(caption) && s.window.commandPicture(caption)->isVisible());
        }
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
        QCOMPARE(s.recorded.shown, (QList<ListReport>{report, report, report}));
        QVERIFY(s.window.isVisible());
        QCOMPARE(s.closing.size(), 0);
    }

    void theFocusWalksTheButtonsAndSpaceRunsOne()
    {
        MenuScreen s;
        QPushButton* first = s.window.commandButton(kLists[0]);
        first->setFocus();
        QStringList visited{first->text().remove(u'&')};
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << qobject_cast<QPushButton*>(QApplication::focusWidget())->text().remove(u'&');
        }
        QCOMPARE(visited, kLists + QStringList{QStringLiteral("Kapat")});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(s.recorded.shown, QList<ListReport>{ListReport::Suppliers});
    }

    void kapatEscapeAndClosingGoBackToTheMenu_data()
    {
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
        QCOMPARE(s.closing.size(), 1);
        QVERIFY(!s.window.isVisible());
        QVERIFY(s.recorded.shown.isEmpty());
    }
};

QTEST_MAIN(TestReportMenuWindow)
#include "tst_reportmenuwindow.moc"
