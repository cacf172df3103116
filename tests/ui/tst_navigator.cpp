// ctest-label: gui
// The record navigator over a cached dataset: a stored or deleted row is in
// the database as soon as its button is pressed, a row the database refuses
// stays open with the message shown and is stored once corrected, a discard
// keeps nothing, the editing buttons follow the dataset's state, a button
// handed to a window's command calls only that, and the browsing set stays
// what the windows that only browse have always had.

#include "core/Dataset.h"
#include "core/fb/Statement.h"
#include "ui/screens/Navigator.h"
#include "ui/ScriptedPrompter.h"
#include "TempDatabase.h"

#include <QApplication>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using ui::Navigator;

namespace {

struct Rows {
    Rows()
    {
        db.connection().work([&] {
            fb::exec(db.connection(), QStringLiteral("insert into TBL_TABLO1 (KODU, ADI) values (1, 'ŞEN MARKET')"));
        });
        list.open();
    }
    int count() { return fb::scalar(db.connection(), QStringLiteral("select count(*) from TBL_TABLO1")).toInt(); }
    QToolButton* at(Navigator::Button b) { return nav.button(b); }

    testsupport::TempDatabase db;
    core::Dataset list{db.connection(), core::Dataset::forTable(QStringLiteral("TBL_TABLO1"),
                                                                QStringLiteral("select * from TBL_TABLO1 order by KODU"))};
    ui::ScriptedPrompter prompter;
    Navigator nav{list, prompter, Navigator::All | Navigator::Editing};
};

} // namespace

class TestNavigator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storeRefuseDiscardAndDelete();
    void handedOverAndBrowsingOnly();
};

void TestNavigator::storeRefuseDiscardAndDelete()
{
    Rows r;
    QSignalSpy written(&r.nav, &Navigator::written);
    QVERIFY(!r.at(Navigator::Post)->isEnabled() && !r.at(Navigator::Cancel)->isEnabled());
    QVERIFY(r.at(Navigator::Insert)->isEnabled() && r.at(Navigator::Delete)->isEnabled());

    // A new row without its key: refused, still open, nothing written.
    r.at(Navigator::Insert)->click();
    QVERIFY(!r.at(Navigator::Insert)->isEnabled() && !r.at(Navigator::Edit)->isEnabled());
    r.list.setValue(QStringLiteral("ADI"), QStringLiteral("İKİNCİ"));
    r.at(Navigator::Post)->click();
    QCOMPARE(r.prompter.asked().size(), 1);
    QCOMPARE(r.prompter.asked().last().icon, ui::Icon::Error);
    QVERIFY(r.list.state() != core::Dataset::State::Browse);
    QVERIFY(r.at(Navigator::Post)->isEnabled());
    QCOMPARE(r.count(), 1);
    QCOMPARE(written.size(), 0);
    r.list.setValue(QStringLiteral("KODU"), 2);
    r.at(Navigator::Post)->click();
    QCOMPARE(r.count(), 2);
    QCOMPARE(written.size(), 1);
    QCOMPARE(r.list.state(), core::Dataset::State::Browse);

    // An edit discarded.
    r.at(Navigator::Edit)->click();
    r.list.setValue(QStringLiteral("ADI"), QStringLiteral("BAŞKA"));
    r.at(Navigator::Cancel)->click();
    QCOMPARE(r.list.text(QStringLiteral("ADI")), QStringLiteral("İKİNCİ"));
    QCOMPARE(fb::scalar(r.db.connection(), QStringLiteral("select ADI from TBL_TABLO1 where KODU = 2")).toString(),
             QStringLiteral("İKİNCİ"));

    // Delete asks; No keeps the row, Yes deletes it at once.
    r.prompter.answerQuestion(false);
    r.at(Navigator::Delete)->click();
    QCOMPARE(r.count(), 2);
    r.prompter.answerQuestion(true);
    r.at(Navigator::Delete)->click();
    QCOMPARE(r.prompter.texts().mid(1), (QStringList{Navigator::kDeleteQuestion, Navigator::kDeleteQuestion}));
    QCOMPARE(r.count(), 1);
    QCOMPARE(written.size(), 2);
    QVERIFY(!r.list.hasPendingUpdates());
}

void TestNavigator::handedOverAndBrowsingOnly()
{
    Rows r;
    int stored = 0;
    r.nav.setAction(Navigator::Post, [&] { ++stored; });
    r.list.edit();
    r.list.setValue(QStringLiteral("ADI"), QStringLiteral("BAŞKA"));
    QSignalSpy moved(&r.nav, &Navigator::moved);
    r.at(Navigator::Post)->click();
    QCOMPARE(stored, 1);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(r.list.state(), core::Dataset::State::Edit); // the window's command decides
    QCOMPARE(fb::scalar(r.db.connection(), QStringLiteral("select ADI from TBL_TABLO1")).toString(),
             QStringLiteral("ŞEN MARKET"));

    Navigator browsing(r.list, r.prompter);
    for (Navigator::Button b : {Navigator::First, Navigator::Prior, Navigator::Next, Navigator::Last, Navigator::Refresh})
        QVERIFY(!browsing.button(b)->isHidden());
    for (Navigator::Button b : {Navigator::Insert, Navigator::Delete, Navigator::Edit, Navigator::Post, Navigator::Cancel})
        QVERIFY(browsing.button(b)->isHidden());
}

QTEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
