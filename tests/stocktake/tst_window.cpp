// ctest-label: gui
// The stocktake window offscreen: the scanner types into the barcode field
// and ends with Enter, a quantity typed first goes with the scan, the keys
// reach their commands, the last scan shows in its colour, a closed count
// shows its differences. ROZEZO_SCREENSHOTS=DIR saves the window at 1376 x 768
// and 1920 x 1080 there.

#include "Counter.h"
#include "stocktake/screens/StocktakeWindow.h"
#include "ui/screens/Look.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace counting;
using namespace shop;

class TestWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ui::applyLook(*qApp); }
    void scannedThroughTheWindow();

private:
    void shoot(QWidget& w, const QString& name);
};

void TestWindow::shoot(QWidget& w, const QString& name)
{
    const QString dir = qEnvironmentVariable("ROZEZO_SCREENSHOTS");
    if (dir.isEmpty())
        return;
    for (const QSize size : {QSize(1376, 768), QSize(1920, 1080)}) {
        w.resize(size);
        QApplication::processEvents();
        QVERIFY(w.grab().save(QStringLiteral("%1/%2-%3x%4.png").arg(dir, name).arg(size.width()).arg(size.height())));
    }
}

void TestWindow::scannedThroughTheWindow()
{
    Shop s;
    Counter c(s.conn(), QStringLiteral("KASA-1"));
    stocktake::StocktakeWindow w(*c.desk);
    c.desk->setSound(c.sounds); // the window's own sounds replaced by the recorder
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(c.desk->open(QStringLiteral("Raf 1 - İçecekler")));
    QVERIFY(w.barcodeField()->isEnabled());
    QTRY_VERIFY(w.barcodeField()->hasFocus());

    QTest::keyClicks(w.barcodeField(), kSoda);
    QTest::keyClick(w.barcodeField(), Qt::Key_Return);
    QTest::keyClick(&w, Qt::Key_F4);
    QVERIFY(w.quantityField()->hasFocus());
    QTest::keyClicks(w.quantityField(), QStringLiteral("11"));
    QTest::keyClick(w.quantityField(), Qt::Key_Return); // back to the barcode field
    QVERIFY(w.barcodeField()->hasFocus());
    QTest::keyClicks(w.barcodeField(), kSoda);
    QTest::keyClick(w.barcodeField(), Qt::Key_Return);
    QTest::keyClicks(w.barcodeField(), QStringLiteral("1,250*") + kMince);
    QTest::keyClick(w.barcodeField(), Qt::Key_Return);
    QTest::keyClicks(w.barcodeField(), QStringLiteral("4006381333931"));
    QTest::keyClick(w.barcodeField(), Qt::Key_Return);
    QVERIFY2(c.prompter.asked().isEmpty(), qPrintable(c.prompter.texts().join(u'|')));
    QCOMPARE(w.barcodeField()->text(), QString());
    QCOMPARE(w.quantityField()->text(), QString());
    QCOMPARE(w.lastScan()->text(), QStringLiteral("Bilinmeyen barkod: 4006381333931"));
    QCOMPARE(c.sounds.calls, (QStringList{QStringLiteral("counted"), QStringLiteral("counted"), QStringLiteral("counted"),
                                          QStringLiteral("unknown")}));
    QAbstractItemModel* counted = w.countedList()->model();
    QCOMPARE(counted->rowCount(), 2);
    QCOMPARE(counted->index(1, 1).data().toString(), QStringLiteral("GAZOZ"));
    QCOMPARE(counted->index(1, 2).data().toString(), QStringLiteral("12"));
    QCOMPARE(counted->index(0, 2).data().toString(), QStringLiteral("1,250 kg"));
    QCOMPARE(w.uncountedList()->model()->rowCount(), 7);
    QCOMPARE(w.unknownList()->model()->index(0, 0).data().toString(), QStringLiteral("4006381333931"));
    for (int i = 0; i < 3; ++i)
        c.desk->scan(kEggs, QStringLiteral("9"));
    shoot(w, QStringLiteral("sayim-acik"));

    // F8 closes it: the difference list takes the count's place.
    c.prompter.answerQuestion(true);
    c.prompter.answerQuestion(false);
    QTest::keyClick(w.barcodeField(), Qt::Key_F8);
    QCOMPARE(c.desk->current()->state, books::Stocktake::kClosed);
    QVERIFY(!w.barcodeField()->isEnabled());
    QVERIFY(w.differenceList()->isVisible());
    QCOMPARE(w.differenceList()->model()->rowCount(), 3);
    QCOMPARE(w.differenceList()->model()->index(2, 5).data().toString(), QStringLiteral("-3"));
    QCOMPARE(w.differenceList()->model()->index(2, 7).data().toString(), QStringLiteral("-6,00"));
    shoot(w, QStringLiteral("sayim-kapandi"));
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
