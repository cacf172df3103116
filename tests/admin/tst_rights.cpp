// ctest-label: db
// Rights as every screen asks them, the password check shared by the login
// and the supervisor password, and the one supervisor check that unlocks the
// supervisor mode and every delete-all command.

#include "core/Dataset.h"
#include "core/Password.h"
#include "session/Passwords.h"
#include "session/Rights.h"
#include "ui/ScriptedPrompter.h"
#include "TempDatabase.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QtTest>

using session::checkPassword;
using session::Rights;
using session::SupervisorPassword;
using Asked = ui::ScriptedPrompter::Asked;

namespace {

// Stores pass exactly as given, hash or clear text. The order of calls matters to the tests: the
// row added first is the one that holds the supervisor password.
void addSupervisorRow(fb::Connection& c, int id, const QString& pass)
{
    fb::exec(c, QStringLiteral("insert into USERS (ID, K_ADI, PASS) values (:id, 'y', :p)"),
             {{QStringLiteral("id"), id}, {QStringLiteral("p"), pass}});
}

// Reads the raw column, so a test can tell a hash from clear text, which matches() would accept
// alike.
QString storedPass(fb::Connection& c, int id)
{
    return fb::scalar(c, QStringLiteral("select PASS from USERS where ID = :id"), {{QStringLiteral("id"), id}})
        .toString();
}

} // namespace

// The tests that need tables each make their own TempDatabase, so USERS starts empty and its row
// order is set by the test alone. The others work on plain strings.
class RightsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rightValue_data()
    {
        // granted ignores case while exactlyTrue wants the spelling "True": "TRUE" gives true and
        // false. Neither trims or accepts a longer word, so " True" and "Truee" fail both.
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<bool>("exactlyTrue");
        QTest::newRow("True") << "True" << true << true;
        QTest::newRow("TRUE") << "TRUE" << true << false;
        QTest::newRow("true") << "true" << true << false;
        QTest::newRow("False") << "False" << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("Truee") << "Truee" << false << false;
        QTest::newRow("leading blank") << " True" << false << false;
    }
    void rightValue()
    {
        QFETCH(QString, value);
        QFETCH(bool, granted);
        QFETCH(bool, exactlyTrue);
        const Rights rights({{session::right::Tanimlama, value}});
        QCOMPARE(rights.granted(session::right::Tanimlama), granted);
        QCOMPARE(rights.exactlyTrue(session::right::Tanimlama), exactlyTrue);
        QVERIFY(!rights.granted(session::right::Odeme)); // a column it does not hold
    }

    // The logged-in user from a SIFRE row: never-touched (null) rights are no rights.
    void loggedInUserFromRow()
    {
        testsupport::TempDatabase db;
        auto& c = db.connection();
        // The three rights cover three cases: STOKGIRISI in capitals is granted but not exactly
        // true, ODEME is refused by its value, and TANIMLAMA is left out and so stays null.
        fb::exec(c, QStringLiteral("insert into SIFRE (SIFID, AD, SOYAD, KULLANICIADI, STOKGIRISI, ODEME) "
                                   "values (4, 'BAKKAL', 'YILMAZ', 'ayse', 'TRUE', 'False')"));
        core::Dataset users(c, core::Dataset::forTable(QStringLiteral("SIFRE")));
        // The dataset must be open and standing on a row first, because fromCurrentRow takes its
        // values from there.
        users.open();
        const auto user = session::LoggedInUser::fromCurrentRow(users);
        QCOMPARE(user.id, 4);
        QCOMPARE(user.userName, QStringLiteral("ayse"));
        QCOMPARE(user.firstName, QStringLiteral("BAKKAL"));
        QVERIFY(user.rights.granted(session::right::StokGirisi));
        // Column names are found whatever their case, so a lower case name reaches the same right.
        QVERIFY(user.rights.granted(QStringLiteral("stokgirisi")));
        QVERIFY(!user.rights.exactlyTrue(session::right::StokGirisi));
        QVERIFY(!user.rights.granted(session::right::Odeme));
        QVERIFY(!user.rights.granted(session::right::Tanimlama)); // null
    }

    void checkPasswordCases_data()
    {
        // stored is the column's content and typed the user's entry. needsUpgrade is expected in
        // one case alone: clear text that was matched, since a refused entry must not lead to a
        // rewrite.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("needsUpgrade");
        // One hash serves four rows, which shows that case and trailing blanks count and that an
        // empty entry does not open a set password.
        const QString kasa = core::password::hash(QStringLiteral("Kasa1"));
        QTest::newRow("hash, right") << kasa << "Kasa1" << true << false;
        QTest::newRow("hash, other case") << kasa << "kasa1" << false << false;
        QTest::newRow("hash, trailing blank") << kasa << "Kasa1 " << false << false;
        QTest::newRow("hash, empty typed") << kasa << "" << false << false;
        // An empty stored password accepts the empty entry and nothing else. It is not reported
        // for an upgrade although it is no hash.
        QTest::newRow("empty stored, empty typed") << "" << "" << true << false;
        QTest::newRow("empty stored, typed") << "" << "x" << false << false;
        const QString turkish = QStringLiteral("Şifre ğüİı");
        QTest::newRow("Turkish letters") << core::password::hash(turkish) << turkish << true << false;
        // The typed text differs in one letter, "i" for "İ", and that must be enough to refuse it.
        QTest::newRow("Turkish, dotted I lowered") << core::password::hash(turkish) << "Şifre ğüiı" << false << false;
        // Blanks are real characters: three open a password of three blanks, two do not.
        QTest::newRow("blanks only") << core::password::hash(QStringLiteral("   ")) << "   " << true << false;
        QTest::newRow("blanks, one short") << core::password::hash(QStringLiteral("   ")) << "  " << false << false;
        // Old clear text follows the same strict comparison as a hash, so "ESKI" does not open
        // "eski".
        QTest::newRow("clear text, right") << "eski" << "eski" << true << true;
        QTest::newRow("clear text, other case") << "eski" << "ESKI" << false << false;
        QTest::newRow("clear text, empty typed") << "eski" << "" << false << false;
    }
    void checkPasswordCases()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(bool, needsUpgrade);
        // The check gets two strings and no connection, so it can report that an upgrade is due
        // but the caller has to write it.
        const session::PasswordCheck check = checkPassword(stored, typed);
        QCOMPARE(check.accepted, accepted);
        QCOMPARE(check.needsUpgrade, needsUpgrade);
    }

    void supervisorAsk_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("answers"); // none: the box is cancelled
        QTest::addColumn<bool>("granted");
        const QString patron = core::password::hash(QStringLiteral("Patron"));
        QTest::newRow("right") << patron << QStringList{QStringLiteral("Patron")} << true;
        QTest::newRow("other case") << patron << QStringList{QStringLiteral("patron")} << false;
        QTest::newRow("cancelled") << patron << QStringList{} << false;
        QTest::newRow("clear text, right") << "Patron" << QStringList{QStringLiteral("Patron")} << true;
        // A cancelled box counts as an empty entry, which matches an empty password, so cancelling
        // is granted here while the "cancelled" row above is refused.
        QTest::newRow("empty password, cancelled") << "" << QStringList{} << true;
    }
    void supervisorAsk()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, answers);
        QFETCH(bool, granted);
        ui::ScriptedPrompter prompter;
        for (const QString& a : answers)
            prompter.answerInput(a);
        // This form of ask gets no connection, so clear text is accepted without being rewritten.
        // The form that upgrades is tested further down.
        QCOMPARE(SupervisorPassword(stored).ask(prompter), granted);
        const QList<Asked>& asked = prompter.asked();
        // A grant leaves just the input box. A refusal adds the message "yetkili degilsiniz",
        // making two. The size is compared first so that the indexing below stays in range.
        QCOMPARE(asked.size(), granted ? 1 : 2);
        QCOMPARE(asked[0].kind, Asked::Input);
        QCOMPARE(asked[0].title, QStringLiteral("Kullanıcı sifre"));
        QCOMPARE(asked[0].text, QStringLiteral("sifre"));
        QCOMPARE(asked[0].defaultValue, QString());
        if (!granted) {
            QCOMPARE(asked[1].kind, Asked::Message);
            QCOMPARE(asked[1].text, QStringLiteral("yetkili degilsiniz"));
        }
    }

    // The supervisor password is the first USERS row in the table's own order, not the lowest ID.
    void supervisorPasswordIsFirstRow()
    {
        testsupport::TempDatabase db;
        auto& c = db.connection();
        QVERIFY(!SupervisorPassword::read(c).matches(QStringLiteral("x"))); // no row: empty password
        QVERIFY(SupervisorPassword::read(c).matches(QString()));
        // ID 9 goes in before ID 1, so a read sorted by ID would pick "ikinci" and fail the checks
        // below.
        addSupervisorRow(c, 9, core::password::hash(QStringLiteral("ilk")));
        addSupervisorRow(c, 1, core::password::hash(QStringLiteral("ikinci")));
        const SupervisorPassword pass = SupervisorPassword::read(c);
        QVERIFY(pass.matches(QStringLiteral("ilk")));
        QVERIFY(!pass.matches(QStringLiteral("ikinci")));
    }

    void clearTextSupervisorPasswordUpgradedOnce()
    {
        testsupport::TempDatabase db;
        auto& c = db.connection();
        addSupervisorRow(c, 9, QStringLiteral("Patron"));
        // A second clear text row shows that the upgrade touches the supervisor's row and no
        // other.
        addSupervisorRow(c, 1, QStringLiteral("Baska"));
        SupervisorPassword pass = SupervisorPassword::read(c);

        ui::ScriptedPrompter prompter;
        prompter.answerInput(QStringLiteral("patron"));
        // Given a connection, ask also replaces clear text with a hash, but not before the answer
        // has been accepted.
        QVERIFY(!pass.ask(prompter, c));
        QCOMPARE(storedPass(c, 9), QStringLiteral("Patron")); // a wrong answer changes nothing

        // The same object is asked again, so a refused attempt must leave it usable.
        prompter.answerInput(QStringLiteral("Patron"));
        QVERIFY(pass.ask(prompter, c));
        // A second connection sees committed data only, so finding the hash through it proves the
        // commit.
        fb::Connection other;
        other.attach(db.params()); // written and committed
        const QString stored = storedPass(other, 9);
        QVERIFY(core::password::isHash(stored));
        QVERIFY(core::password::verify(stored, QStringLiteral("Patron")));
        QCOMPARE(storedPass(other, 1), QStringLiteral("Baska"));
        // The upgrade changes how the password is stored, not the password: a fresh read must
        // still accept "Patron".
        QVERIFY(SupervisorPassword::read(other).matches(QStringLiteral("Patron")));

        pass.upgradeIfNeeded(c, QStringLiteral("Patron")); // already a hash: not written again
        // The stored text must be the same, character for character, as after the first upgrade.
        QCOMPARE(storedPass(c, 9), stored);
        other.detach();
    }
};

// No window is opened, as the ScriptedPrompter answers the boxes, so an application without a GUI
// is enough.
QTEST_GUILESS_MAIN(RightsTest)
#include "tst_rights.moc"
