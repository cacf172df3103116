// ctest-label: gui
// The label window offscreen on an embedded database: a barcode typed into
// the barcode field with Enter (as a scanner sends it) adds its row, the same
// one again raises its count, the keys +, - and Del work on the list, a count
// typed into the grid is kept, the name search's findings join with Enter,
// F5 brings the changed products, F9 shows the preview page by page, and an
// unknown barcode is said. With
// ROZEZO_ETIKET_SHOTS=DIR the window is saved there at 1376 x 768 and 1920 x 1080.

#include "LabelDesk.h"
#include "LabelShop.h"
#include "LabelWindow.h"

#include "ui/screens/Look.h"
#include "ui/screens/PagePreview.h"
#include "ui/ScriptedPrompter.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace etiket;
using namespace etikettest;

class TestLabelWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ui::applyLook(*qApp); }

    void init()
    {
        db_ = std::make_unique<testsupport::TempDatabase>();
        fillShop(db_->connection());
        prompter_ = std::make_unique<ui::ScriptedPrompter>();
        desk_ = std::make_unique<LabelDesk>(db_->connection(), *prompter_, home_.path());
        desk_->open();
        window_ = std::make_unique<LabelWindow>(*desk_, home_.path());
        window_->resize(1376, 768);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup()
    {
        window_.reset();
        desk_.reset();
        db_.reset();
    }

    void scanningGrowsTheList()
    {
        QLineEdit* field = window_->barcodeField();
        QCOMPARE(QApplication::focusWidget(), field);
        QTableView* list = window_->list();
        QTest::keyClicks(field, QStringLiteral("8693114200187"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(cell(0, 1), QStringLiteral("SÜZME ÇİÇEK BALI 850 G"));
        QCOMPARE(cell(0, 4), QStringLiteral("388,12 TL/kg"));
        QCOMPARE(cell(0, 7), QStringLiteral("1"));
        QVERIFY(field->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), field);

        // The same barcode again: one label more, no new row.
        QTest::keyClicks(field, QStringLiteral("8693114200187"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(cell(0, 7), QStringLiteral("2"));

        QTest::keyClicks(field, QStringLiteral("8690526100210"));
        QTest::keyClick(field, Qt::Key_Enter);
        QCOMPARE(list->model()->rowCount(), 2);
        QCOMPARE(cell(1, 4), QStringLiteral("36,67 TL/L"));
        QVERIFY2(window_->summary()->text().startsWith(QStringLiteral("2 ürün, 3 etiket, 1 sayfa")),
                 qPrintable(window_->summary()->text()));

        // On the list: + and - the current row's count, a count typed, Del the row.
        list->setFocus();
        list->setCurrentIndex(list->model()->index(1, 7));
        QTest::keyClick(list, Qt::Key_Plus);
        QTest::keyClick(list, Qt::Key_Plus);
        QCOMPARE(cell(1, 7), QStringLiteral("3"));
        QTest::keyClick(list, Qt::Key_Minus);
        QCOMPARE(cell(1, 7), QStringLiteral("2"));
        QTest::keyClick(list, Qt::Key_1); // typing on a row edits its count
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(cell(1, 7), QStringLiteral("12")); // the editor commits from the event loop
        QCOMPARE(desk_->labelCount(), 14);
        list->setCurrentIndex(list->model()->index(0, 1));
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(cell(0, 1), QStringLiteral("AYRAN 300 ML"));

        // A barcode no product has is said, and the list stays.
        QTest::keyClick(window_.get(), Qt::Key_F2);
        QCOMPARE(QApplication::focusWidget(), field);
        QTest::keyClicks(field, QStringLiteral("999"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(prompter_->texts(), QStringList{QStringLiteral("Bu barkodla kayıtlı ürün bulunamadı: 999")});
        QCOMPARE(list->model()->rowCount(), 1);
        shot(QStringLiteral("etiket-liste"));
    }

    // A header click sorts the list by name; + and a typed count then change
    // the product on the row under the cursor, and a scan finds its row.
    void sortedListEditsTheRightRow()
    {
        QLineEdit* field = window_->barcodeField();
        QTableView* list = window_->list();
        for (const char* code : {"8693114200187", "8690526100210"}) {
            QTest::keyClicks(field, QString::fromLatin1(code));
            QTest::keyClick(field, Qt::Key_Return);
        }
        QCOMPARE(cell(0, 1), QStringLiteral("SÜZME ÇİÇEK BALI 850 G"));
        QHeaderView* header = list->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        QCOMPARE(header->sortIndicatorSection(), 1);
        QCOMPARE(cell(0, 1), QStringLiteral("AYRAN 300 ML"));
        list->setFocus();
        list->setCurrentIndex(list->model()->index(1, 7)); // the honey, now second
        QTest::keyClick(list, Qt::Key_Plus);
        QCOMPARE(cell(1, 7), QStringLiteral("2"));
        QCOMPARE(cell(0, 7), QStringLiteral("1"));
        QTest::keyClick(list, Qt::Key_5);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(cell(1, 7), QStringLiteral("5"));
        QCOMPARE(desk_->labelCount(), 6);
        QTest::keyClicks(field, QStringLiteral("8690526100210")); // the ayran again: its row is current
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(list->currentIndex().row(), 0);
        QCOMPARE(cell(0, 7), QStringLiteral("2"));
    }

    void searchAndChanged()
    {
        QTest::keyClick(window_.get(), Qt::Key_F3);
        QLineEdit* search = window_->searchField();
        QCOMPARE(QApplication::focusWidget(), search);
        QTest::keyClicks(search, QStringLiteral("yumurta"));
        QTest::keyClick(search, Qt::Key_Return);
        QTableView* found = window_->found();
        QVERIFY(found->isVisible());
        QCOMPARE(QApplication::focusWidget(), found);
        QCOMPARE(found->model()->rowCount(), 1);
        QTest::keyClick(found, Qt::Key_Return);
        QCOMPARE(window_->list()->model()->rowCount(), 1);
        QCOMPARE(cell(0, 4), QStringLiteral("4,83 TL/adet"));
        shot(QStringLiteral("etiket-arama"));

        // F5: every product that has had no label yet joins, the one listed stays once.
        QTest::keyClick(window_.get(), Qt::Key_F5);
        QCOMPARE(window_->list()->model()->rowCount(), int(std::size(kShopProducts)));
        for (QSize size : {QSize(1376, 768), QSize(1920, 1080)}) {
            window_->resize(size);
            shot(QStringLiteral("etiket-%1x%2").arg(size.width()).arg(size.height()));
        }

        // F9: the preview, page by page; 8 products x 4 labels on the 2 x 7 sheet take 3 pages.
        desk_->setSheet(QStringLiteral("a4-2x7"));
        for (int row = 0; row < int(std::size(kShopProducts)); ++row)
            desk_->setCount(row, 4);
        QString where;
        QTimer::singleShot(0, this, [&] {
            auto* preview = qobject_cast<ui::report::PagePreview*>(QApplication::activeModalWidget());
            if (!preview)
                return;
            preview->nextPage(); // its keys are the preview's own, tested with it
            where = QStringLiteral("%1/%2").arg(preview->page()).arg(preview->pages());
            if (const QString dir = qEnvironmentVariable("ROZEZO_ETIKET_SHOTS"); !dir.isEmpty())
                preview->grab().save(dir + QStringLiteral("/etiket-onizleme.png"));
            preview->reject();
        });
        QTest::keyClick(window_.get(), Qt::Key_F9);
        QCOMPARE(where, QStringLiteral("2/3"));
        // A preview alone prints nothing.
        QCOMPARE(fb::scalar(db_->connection(), QStringLiteral("select count(*) from ETIKETBASKI")).toInt(), qint64(0));
    }

private:
    QString cell(int row, int column) const
    {
        return window_->list()->model()->index(row, column).data().toString();
    }

    void shot(const QString& name) const
    {
        const QString dir = qEnvironmentVariable("ROZEZO_ETIKET_SHOTS");
        if (!dir.isEmpty())
            window_->grab().save(dir + u'/' + name + QStringLiteral(".png"));
    }

    QTemporaryDir home_;
    std::unique_ptr<testsupport::TempDatabase> db_;
    std::unique_ptr<ui::ScriptedPrompter> prompter_;
    std::unique_ptr<LabelDesk> desk_;
    std::unique_ptr<LabelWindow> window_;
};

QTEST_MAIN(TestLabelWindow)
#include "tst_labelwindow.moc"
