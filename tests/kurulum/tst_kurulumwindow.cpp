// ctest-label: gui
// The set-up window offscreen: at 1376 × 768 and 1920 × 1080 (pictures in
// <build>/kurulum-window-*.png), its commands by their keys, the Tab order
// through the fields, and each step's Turkish lines: a till without a
// password and a nightly backup to a folder that is not there fail with
// their reasons and write nothing.

#include "KurulumWindow.h"

#include "ui/screens/Look.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class KurulumWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ui::applyLook(*qApp); }

    void looksRightAtBothSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1376x768") << QSize(1376, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }

    void looksRightAtBothSizes()
    {
        QFETCH(QSize, size);
        QTemporaryDir home;
        kurulum::KurulumWindow w(home.filePath(QStringLiteral("Rozezo")));
        w.resize(size);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Every command shows its key; nothing is cut off.
        for (QPushButton* b : w.findChildren<QPushButton*>()) {
            QVERIFY2(b->text().contains(u'(') && b->text().endsWith(u')'), qPrintable(b->text()));
            QVERIFY2(b->width() >= b->fontMetrics().horizontalAdvance(b->text()), qPrintable(b->text()));
        }
        const QString picture = qEnvironmentVariable("ROZEZO_BUILD_DIR")
                                + QStringLiteral("/kurulum-window-%1x%2.png").arg(size.width()).arg(size.height());
        QVERIFY(w.grab().save(picture));
    }

    void keysAndFailedSteps()
    {
        QTemporaryDir dir;
        const QString home = dir.filePath(QStringLiteral("Rozezo"));
        kurulum::KurulumWindow w(home);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QApplication::setActiveWindow(&w);

        // Tab goes on from the server's fields to the till's.
        w.serverAddress()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.password());

        // F7 without a password: said, nothing written, not even the home folder.
        w.serverAddress()->setText(QStringLiteral("127.0.0.1"));
        QTest::keyClick(&w, Qt::Key_F7);
        QTRY_VERIFY(w.lines()->toPlainText().contains(QStringLiteral("HATA: Sunucunun SYSDBA şifresi gerekli")));
        QVERIFY(!QFileInfo::exists(home));

        // F8 to a folder that is not there.
        w.backupFolder()->setText(dir.filePath(QStringLiteral("USB/yedek")));
        QTest::keyClick(&w, Qt::Key_F8);
        QTRY_VERIFY(w.lines()->toPlainText().contains(QStringLiteral("HATA: Yedek klasörü yok")));
        QVERIFY2(w.lines()->toPlainText().contains(QStringLiteral("— yarıda kaldı —")), qPrintable(w.lines()->toPlainText()));
        for (QPushButton* b : w.findChildren<QPushButton*>())
            QVERIFY(b->isEnabled());
    }
};

QTEST_MAIN(KurulumWindowTest)
#include "tst_kurulumwindow.moc"
