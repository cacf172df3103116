// ctest-label: db
// The group editor on a fresh database: a name is added once (letter for
// letter), an edited name is stored when its field is left, and deleting a
// group leaves the products that name it alone.

#include "Messages.h"
#include "TempDatabase.h"
#include "core/Dataset.h"
#include "core/fb/Statement.h"
#include "stock/GroupDesk.h"
#include "ui/ScriptedPrompter.h"

#include <QSignalSpy>
#include <QtTest>

class TestGroups : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void aNameIsAddedOnce();
    void leavingTheEditedNameStoresIt();
    void deletingAGroupLeavesItsProducts();

private:
    QStringList storedNames();
    std::unique_ptr<testsupport::TempDatabase> db_;
    std::unique_ptr<ui::ScriptedPrompter> prompter_;
    std::unique_ptr<stock::GroupDesk> desk_;
};

void TestGroups::init()
{
    db_ = std::make_unique<testsupport::TempDatabase>();
    prompter_ = std::make_unique<ui::ScriptedPrompter>();
    desk_ = std::make_unique<stock::GroupDesk>(db_->connection(), *prompter_);
    fb::exec(db_->connection(), QStringLiteral("insert into GRUB (GRUBIDN, GRUP_ADI) values (gen_id(GRUB_GRUBIDN_GEN, 1), 'GIDA')"));
    desk_->start();
}

void TestGroups::cleanup()
{
    QCOMPARE(prompter_->remainingAnswers(), 0);
    desk_.reset();
    prompter_.reset();
    db_.reset();
}

QStringList TestGroups::storedNames()
{
    fb::Statement st(db_->connection(), QStringLiteral("select GRUP_ADI from GRUB order by GRUBIDN"));
    st.open();
    QStringList names;
    while (st.next())
        names << st.value(0).toString();
    return names;
}

void TestGroups::aNameIsAddedOnce()
{
    QSignalSpy focus(desk_.get(), &stock::GroupDesk::focusRequested);

    prompter_->answerInput(QStringLiteral("MEYVE"));
    desk_->addGroup();
    QCOMPARE(storedNames(), (QStringList{QStringLiteral("GIDA"), QStringLiteral("MEYVE")}));
    // The new group is the list's last row and current.
    QCOMPARE(desk_->groups().text(QStringLiteral("GRUP_ADI")), QStringLiteral("MEYVE"));
    QVERIFY(messages(*prompter_).isEmpty());

    // The same name again: refused; another letter case is another name.
    prompter_->answerInput(QStringLiteral("GIDA"));
    desk_->addGroup();
    QCOMPARE(messages(*prompter_), QStringList{QStringLiteral("BU GRUP ZATEN KAYITLI")});
    prompter_->answerInput(QStringLiteral("Gida"));
    desk_->addGroup();
    QCOMPARE(storedNames(), (QStringList{QStringLiteral("GIDA"), QStringLiteral("MEYVE"), QStringLiteral("Gida")}));

    // An empty answer adds nothing and gives the focus back to the command.
    focus.clear();
    prompter_->answerInput(QString());
    desk_->addGroup();
    QCOMPARE(storedNames().size(), 3);
    QCOMPARE(focus.size(), 1);
    QCOMPARE(messages(*prompter_).size(), 1);
}

void TestGroups::leavingTheEditedNameStoresIt()
{
    desk_->nameEdited(QStringLiteral("GIDA MADDESI UZUN ADLI GRUP"));
    QCOMPARE(storedNames(), QStringList{QStringLiteral("GIDA")}); // nothing written before the field is left
    desk_->nameLeft();
    QCOMPARE(storedNames(), QStringList{QStringLiteral("GIDA MADDESI UZUN AD")}); // the field's 20 characters
    QCOMPARE(desk_->groups().state(), core::Dataset::State::Browse);
    // Leaving it again without a change writes nothing and asks nothing.
    desk_->nameLeft();
    QVERIFY(messages(*prompter_).isEmpty());
}

void TestGroups::deletingAGroupLeavesItsProducts()
{
    fb::exec(db_->connection(), QStringLiteral(
        "insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS, STK_GRUBU) "
        "values (1, '869', 'EKMEK', 8, 1, 2, 'GIDA')"));
    desk_->removeGroup();
    QVERIFY(storedNames().isEmpty());
    QCOMPARE(fb::scalar(db_->connection(), QStringLiteral("select STK_GRUBU from STOK")).toString(),
             QStringLiteral("GIDA"));
    // Nothing left to delete: nothing happens.
    desk_->removeGroup();
    QVERIFY(messages(*prompter_).isEmpty());
}

QTEST_GUILESS_MAIN(TestGroups)
#include "tst_groups.moc"
