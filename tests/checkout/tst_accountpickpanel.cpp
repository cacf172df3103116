// ctest-label: gui
// The pick panels as widgets, offscreen: captions and columns, keys typed
// into the search field move the list's highlight, Enter and double-click in
// the list pick, "Kapat" hides, and the screen's picture is a bitmap file.

#include "Shop.h"

#include "checkout/screens/AccountPickPanel.h"
#include "checkout/Closing.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace shop;
using checkout::Pick;

namespace {

// Fixture for one test: a database with two customers and two suppliers, the picks object over the
// desk's closing, and a real window holding one panel per kind of pick.
struct Screen : Shop {
    Screen()
        : home(db.folder() + QStringLiteral("/panel-home")), picks(desk->closing(), home)
    {
        conn().work([&] {
            fb::exec(conn(), QStringLiteral("insert into CARILER (MUSNO, MUS_ADI, MUS_TEL, TUTAR, KALAN, BAKIYE) "
                                            "values (1, 'AHMET YILMAZ', '555', 0, 0, 0)"));
            fb::exec(conn(), QStringLiteral("insert into CARILER (MUSNO, MUS_ADI, TUTAR, KALAN, BAKIYE) "
                                            "values (2, 'AHMET KAYA', 0, 0, 0)"));
            fb::exec(conn(), QStringLiteral("insert into FIRMA (FIRMAID, ADI) values (1, 'Bereket Un')"));
            fb::exec(conn(), QStringLiteral("insert into FIRMA (FIRMAID, ADI) values (2, 'Çamlıca Su')"));
        });
        // The accounts are inserted before the lists are opened, so the panels start with rows to
        // show.
        picks.open();
        window.resize(1000, 700);
        // panel() indexes this list with int(p), so the panels must be created in the order of the
        // enum's values.
        for (Pick p : {Pick::SaleOnAccount, Pick::CustomerReturn, Pick::SupplierPurchase})
            panels << new checkout::AccountPickPanel(picks, p, &window);
        barcode = new QLineEdit(&window);
        window.show();
        // The tests ask for keyboard focus, and hasFocus() is false for a widget in a window that
        // is not active.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    checkout::AccountPickPanel* panel(Pick p) { return panels[int(p)]; }
    int currentRow(Pick p) { return panel(p)->list()->currentIndex().row(); }

    // Declaration order matters. picks is built from home, so home comes first; window is declared
    // after picks, so it is destroyed earlier and takes its child panels with it while picks still
    // exists.
    core::Settings home;
    checkout::AccountPicks picks;
    QWidget window;
    QList<checkout::AccountPickPanel*> panels;
    QLineEdit* barcode = nullptr;
};

} // namespace

class TestAccountPickPanel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test builds its own Screen, so no highlight, open receipt or queued answer passes from
    // one test to the next.
    void captionsAndColumns();
    void typingMovesTheHighlight();
    void enterAndDoubleClickInTheList();
    void closeButton();
    void pictureIsABitmap();
};

void TestAccountPickPanel::captionsAndColumns()
{
    Screen s;
    s.picks.startCustomerReturn();
    checkout::AccountPickPanel* p = s.panel(Pick::CustomerReturn);
    QVERIFY(p->isVisible());
    QVERIFY(!s.panel(Pick::SaleOnAccount)->isVisible());
    QVERIFY(p->searchField()->hasFocus());
    QStringList labels;
    for (QLabel* l : p->findChildren<QLabel*>())
        labels << l->text();
    // The whole list is compared, which fixes the number and order of the labels too. The doubled
    // space in the second caption is part of the expected text.
    QCOMPARE(labels, (QStringList{QStringLiteral("Müşteriden İade"), QStringLiteral("Müşteri  Adını/Barkod Girin")}));
    QStringList headers;
    for (int c = 0; c < p->list()->model()->columnCount(); ++c)
        headers << p->list()->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{QStringLiteral("Müs No"), QStringLiteral("Müsterinin Adı /Barkod"),
                                   QStringLiteral("Mus Cep/M. Adı")}));
    QCOMPARE(p->closeButton()->text(), QStringLiteral("Kapat"));
}

void TestAccountPickPanel::typingMovesTheHighlight()
{
    Screen s;
    s.picks.startSaleOnAccount();
    checkout::AccountPickPanel* p = s.panel(Pick::SaleOnAccount);
    // The first six characters fit both customers, and only the Y tells them apart, so the
    // highlight must leave row 0 at the last key.
    QTest::keyClicks(p->searchField(), QStringLiteral("AHMET Y"));
    QCOMPARE(s.currentRow(Pick::SaleOnAccount), 1); // AHMET KAYA, AHMET YILMAZ
    // The list's highlight and the dataset's current record are one position: row 1 in the view is
    // MUSNO 1 in the data.
    QCOMPARE(s.picks.customers().integer(QStringLiteral("MUSNO")), 1);
    // Enter in the search field picks; No leaves everything as it was.
    QTest::keyClicks(p->searchField(), QStringLiteral("ILMAZ"));
    // The answer has to be queued first, because the question is asked while the key press is
    // being handled.
    s.prompter.answerQuestion(false);
    QTest::keyClick(p->searchField(), Qt::Key_Return);
    QCOMPARE(s.prompter.texts().value(0), QStringLiteral("AHMET YILMAZ  adlı müşteri seçildi"));
    QVERIFY(!p->isVisible());
    // The highlight survives hiding and showing; the search field starts empty.
    s.picks.startSaleOnAccount();
    QCOMPARE(p->searchField()->text(), QString());
    QCOMPARE(s.currentRow(Pick::SaleOnAccount), 1);
}

void TestAccountPickPanel::enterAndDoubleClickInTheList()
{
    Screen s;
    s.scan(kBread);
    s.picks.startSaleOnAccount();
    checkout::AccountPickPanel* p = s.panel(Pick::SaleOnAccount);
    QTest::keyClick(p->list(), Qt::Key_Down); // a cursor key moves the pick
    QCOMPARE(s.picks.customers().integer(QStringLiteral("MUSNO")), 1);
    s.prompter.answerQuestion(true);
    QTest::keyClick(p->list(), Qt::Key_Return);
    // The customer started with TUTAR 0 and the one bread costs 5, so 5 is the whole debt.
    QCOMPARE(s.scalar(QStringLiteral("select TUTAR from CARILER where MUSNO = 1")).toDouble(), 5.0);
    QVERIFY(!p->isVisible());

    // A purchase is written only in "giris" mode, and the mode is set before the scan so that the
    // line is entered as incoming goods.
    s.desk->setMode(QStringLiteral("giris"));
    s.scan(kBread);
    s.picks.startSupplierPurchase();
    checkout::AccountPickPanel* f = s.panel(Pick::SupplierPurchase);
    QTableView* v = f->list();
    // Drops the texts recorded during the sale, so that value(0) below is the purchase's first
    // message.
    s.prompter.clear();
    s.prompter.answerQuestion(true);
    s.prompter.answerInput(QStringLiteral("F-1"));
    QVERIFY(f->searchField()->hasFocus());
    QCOMPARE(s.currentRow(Pick::SupplierPurchase), 0);
    // visualRect() answers in viewport coordinates, which is why the mouse events below go to the
    // viewport and not to the view.
    const QRect cell = v->visualRect(v->model()->index(1, 1));
    // What the window system sends for one double-click on a row of a list that
    // has not the focus, the event loop running in between.
    QTest::mousePress(v->viewport(), Qt::LeftButton, {}, cell.center());
    // Whatever the focus change sets off gets its turn before the second click; the clicked row
    // must still be the pick afterwards.
    QCoreApplication::processEvents();
    QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
    QTest::mousePress(v->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, cell.center());
    // Row 0 was highlighted before the clicks, so this name shows that the clicked row was taken.
    QCOMPARE(s.prompter.texts().value(0), QStringLiteral("Çamlıca Su adlı firma seçildi"));
    QCOMPARE(s.scalar(QStringLiteral("select FATURANO from FCARIDETAY")).toString(), QStringLiteral("F-1"));
    QCOMPARE(s.scalar(QStringLiteral("select SAT_SEKLI from SATIS where KIME = 'Çamlıca Su'")).toString(),
             QStringLiteral("Barkod okutarak mal alış"));
}

void TestAccountPickPanel::closeButton()
{
    Screen s;
    s.picks.startSupplierPurchase();
    checkout::AccountPickPanel* p = s.panel(Pick::SupplierPurchase);
    QVERIFY(p->isVisible());
    QTest::mouseClick(p->closeButton(), Qt::LeftButton);
    QVERIFY(!p->isVisible());
    // The widget's visibility and the picks object's own state have to agree after the button.
    QVERIFY(!s.picks.visiblePanel());
}

void TestAccountPickPanel::pictureIsABitmap()
{
    Screen s;
    checkout::WidgetPicture picture(s.window);
    const QString path = s.db.folder() + QStringLiteral("/im.bmp");
    QCOMPARE(picture.save(path), QString());
    QImage image(path, "BMP");
    // A file that cannot be read as an image gives a null QImage of size 0 by 0, so this also
    // checks that the file loads.
    QCOMPARE(image.size(), s.window.size());
    // save() reports failure as a text and success as an empty string; it does not create a
    // missing folder.
    QVERIFY(!picture.save(s.db.folder() + QStringLiteral("/no-such-folder/im.bmp")).isEmpty());
}

// Widgets need a QApplication, which QTEST_MAIN creates in a test program that links Qt Widgets.
QTEST_MAIN(TestAccountPickPanel)
#include "tst_accountpickpanel.moc"
