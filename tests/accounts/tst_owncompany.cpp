// ctest-label: gui
// The shop's own details offscreen: an empty table gets its one row (KODU 1)
// when the details are first stored, a changed phone stored by Enter through
// to "V.dairesi" is in the database at once (committed, seen by another
// attachment), and the untouched columns stay.
//
// With ROZEZO_GRAB_DIR set, saves owncompany.png.

#include "Books.h"
#include "accounts/screens/OwnCompanyWindow.h"
#include "ui/screens/Look.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace books_test;

// Works the company-details window with synthetic clicks and keys, then checks what reached
// TBL_TABLO1. Each test builds its own Shop, a desk on the till's context and a window on that
// desk, in that order, since each needs the one before. The edits go through typeThrough, which
// starts the edit and ends it with the storing Enter, so the row can be read as soon as it
// returns. One test starts from an empty table, the other from a row with neighbouring columns
// filled.
class TestOwnCompany : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { ui::applyLook(*qApp); }
    void firstStoreMakesTheRow();
    void phoneStoredByEnterThroughTheFields();
};

namespace {

// Finds the edit button by its caption and the fields by object name, which is the column name.
// The column must be one that Enter reaches from ADI, at VDAIRE or before it, because both loops
// run until the focus arrives.
void typeThrough(accounts::OwnCompanyWindow& w, const QString& column, const QString& text)
{
    QApplication::setActiveWindow(&w);
    QPushButton* edit = nullptr;
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == u"Firma bilgilerinizi Düzenleyin")
            edit = b;
    edit->click();
    QCOMPARE(QApplication::focusWidget(), w.findChild<QLineEdit*>(QStringLiteral("ADI")));
    // For ADI the loop body never runs, as the check above has just found the focus there.
    while (QApplication::focusWidget() != w.findChild<QLineEdit*>(column))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    auto* field = w.findChild<QLineEdit*>(column);
    // With the old text selected the first typed letter replaces it; otherwise the new phone would
    // be mixed with "0212 000".
    field->selectAll();
    for (QChar c : text) { // Turkish letters too, as a keyboard types them
        // The key code is 0 because the line edit inserts the event's text, so a letter such as Ş
        // needs no key constant of its own.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
    while (QApplication::focusWidget() != w.findChild<QLineEdit*>(QStringLiteral("VDAIRE")))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

} // namespace

void TestOwnCompany::firstStoreMakesTheRow()
{
    Shop s;
    accounts::OwnCompanyDesk desk(s.till.context);
    accounts::OwnCompanyWindow window(desk);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(s.count(QStringLiteral("select count(*) from TBL_TABLO1")), 0); // opening writes nothing
    typeThrough(window, QStringLiteral("ADI"), QStringLiteral("ŞEN MARKET"));
    // The Enter on VDAIRE has to end the edit by itself; nothing else here asks the desk to store.
    QVERIFY(!desk.isEditing());
    const QList<Row> r = s.rows(QStringLiteral("select * from TBL_TABLO1"));
    QCOMPARE(r.size(), 1);
    QCOMPARE(r[0].value("KODU").toInt(), 1);
    QCOMPARE(r[0].value("ADI").toString(), QStringLiteral("ŞEN MARKET"));
}

void TestOwnCompany::phoneStoredByEnterThroughTheFields()
{
    Shop s;
    // The row goes in before the desk and window are built, so the window can show its phone on
    // opening.
    s.conn().work([&] {
        fb::exec(s.conn(), QStringLiteral("insert into TBL_TABLO1 (KODU, ADI, TEL1, SEHIR, TELCEP) "
                                          "values (7, 'ŞEN MARKET', '0212 000', 'İZMİR', '0532 9')"));
    });
    accounts::OwnCompanyDesk desk(s.till.context);
    accounts::OwnCompanyWindow window(desk);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("TEL1"))->text(), QStringLiteral("0212 000"));
    typeThrough(window, QStringLiteral("TEL1"), QStringLiteral("0232 444 55 66"));
    const QString dir = qEnvironmentVariable("ROZEZO_GRAB_DIR");
    if (!dir.isEmpty())
        window.grab().save(dir + QStringLiteral("/owncompany.png"));
    fb::Connection other;
    other.attach(s.db.params());
    // On an empty table value(0) gives a default Row, so the comparisons below fail instead of an
    // index running out of range.
    const Row r = rows(other, QStringLiteral("select * from TBL_TABLO1")).value(0);
    QCOMPARE(r.value("TEL1").toString(), QStringLiteral("0232 444 55 66"));
    QCOMPARE(r.value("SEHIR").toString(), QStringLiteral("İZMİR"));
    QCOMPARE(r.value("TELCEP").toString(), QStringLiteral("0532 9"));
}

QTEST_MAIN(TestOwnCompany)
#include "tst_owncompany.moc"
