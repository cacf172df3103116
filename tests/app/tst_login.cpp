// ctest-label: db
// The login desk against a real database: the password check with its
// counter, the user navigation messages and when they come, the user name box,
// the upgrade of a clear-text password to a hash, and attaching.

#include "core/Dataset.h"
#include "app/LoginDesk.h"
#include "core/Password.h"
#include "ui/ScriptedPrompter.h"
#include "core/Settings.h"
#include "TempDatabase.h"
#include "core/fb/Statement.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using app::LoginDesk;
using Result = app::LoginDesk::Result;

namespace {

// The tests compare these texts whole, so the \r, the spelling and the trailing space in kAtEnd
// all count; tidying one of them here makes the comparisons fail.
const QString kLastChance = QStringLiteral("son hakkınız yanlış değer girerseniz\rprogram kapatılaçak !!!!");
const QString kAtEnd = QStringLiteral("son kayıttasınız ");
const QString kAtStart = QStringLiteral("ilk kayıttasınız");

// One SIFRE row for the fixture. The insert writes stored unchanged, so the caller decides whether
// the row holds a hash, clear text or an empty password.
struct User {
    int id;
    QString name;
    QString stored; // SIFRE as the row holds it
};

// The tests rely on this order: the desk opens on ALİ, one step leads to AYŞE and two to VELİ. The
// passwords differ, so one typed at the wrong user is refused.
QList<User> threeUsers()
{
    return {{1, QStringLiteral("ALİ"), core::password::hash(QStringLiteral("ali123"))},
            {2, QStringLiteral("AYŞE"), core::password::hash(QStringLiteral("Güneş"))},
            {3, QStringLiteral("VELİ"), core::password::hash(QStringLiteral("veli"))}};
}

// A database with the given SIFRE rows and a desk opened on it.
struct Login {
    // Members are destroyed in reverse order, so the desk goes before the prompter and settings it
    // was built with, and the database goes last.
    testsupport::TempDatabase db;
    QTemporaryDir home;
    std::unique_ptr<core::Settings> settings;
    ui::ScriptedPrompter prompter;
    std::unique_ptr<LoginDesk> desk;

    explicit Login(const QList<User>& users)
    {
        // The rows must be in place before the desk opens. The two rights are the texts 'True' and
        // 'False', one of each, so that a test can see both outcomes.
        for (const User& u : users)
            fb::exec(db.connection(),
                     QStringLiteral("insert into SIFRE (SIFID, KULLANICIADI, SIFRE, AD, TANIMLAMA, STOKGIRISI) "
                                    "values (:id, :name, :pw, 'MARKET', 'True', 'False')"),
                     {{QStringLiteral("id"), u.id}, {QStringLiteral("name"), u.name}, {QStringLiteral("pw"), u.stored}});
        settings = std::make_unique<core::Settings>(home.path());
        // open() takes the database from the settings, so the path has to be set before reopen().
        settings->setDefaultDatabasePath(db.path());
        reopen();
    }

    // A new desk, as a new run of the program makes.
    void reopen()
    {
        // Destroying the old desk first keeps two desks from existing at once; the assignment
        // alone would build the new one before dropping the old. A QSignalSpy set on the old desk
        // hears nothing from the new one.
        desk.reset();
        desk = std::make_unique<LoginDesk>(*settings, prompter);
        desk->open();
    }

    // Reads through the fixture's connection instead of the desk's, so a change the desk has not
    // committed does not show here.
    QString storedPassword(int id)
    {
        return fb::scalar(db.connection(), QStringLiteral("select SIFRE from SIFRE where SIFID = :id"),
                          {{QStringLiteral("id"), id}})
            .toString();
    }
};

} // namespace

// Each test builds its own Login with a new database and settings folder, so no counter, message
// or upgraded password carries over to the next.
class LoginTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rightPasswordLogsInAsTheChosenUser()
    {
        Login login(threeUsers());
        QSignalSpy loggedIn(login.desk.get(), &LoginDesk::loggedIn);
        QCOMPARE(login.desk->okPressed(QStringLiteral("Güneş")), Result::Wrong); // AYŞE's, not ALİ's
        login.desk->nextUser();
        QCOMPARE(login.desk->userName(), QStringLiteral("AYŞE"));
        QCOMPARE(login.desk->okPressed(QStringLiteral("Güneş")), Result::LoggedIn);
        QCOMPARE(loggedIn.count(), 1);
        QVERIFY(login.prompter.asked().isEmpty());
        const session::LoggedInUser& user = login.desk->loggedInUser();
        QCOMPARE(user.id, 2);
        QCOMPARE(user.userName, QStringLiteral("AYŞE"));
        QCOMPARE(user.firstName, QStringLiteral("MARKET"));
        // The rights come from the row's own columns: TANIMLAMA was inserted as 'True' and
        // STOKGIRISI as 'False'.
        QVERIFY(user.rights.granted(QStringLiteral("TANIMLAMA")));
        QVERIFY(!user.rights.granted(QStringLiteral("STOKGIRISI")));
    }

    void threeWrongPasswordsEndTheProgram()
    {
        Login login(threeUsers());
        // A spy records only what is emitted after it is made, so both are set before the first
        // press.
        QSignalSpy ended(login.desk.get(), &LoginDesk::endRequested);
        QSignalSpy loggedIn(login.desk.get(), &LoginDesk::loggedIn);

        QCOMPARE(login.desk->okPressed(QStringLiteral("yanlis")), Result::Wrong);
        QVERIFY(login.prompter.asked().isEmpty()); // the first wrong one says nothing

        // Differs from ali123 in letter case alone and still counts as the second wrong try.
        QCOMPARE(login.desk->okPressed(QStringLiteral("ALI123")), Result::WrongLastChance);
        QCOMPARE(login.prompter.texts(), QStringList{kLastChance});
        QCOMPARE(ended.count(), 0);

        // An empty entry is a try like any other: against a set password it is the third wrong one
        // and ends the program.
        QCOMPARE(login.desk->okPressed(QString()), Result::Ended);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(loggedIn.count(), 0);
        QCOMPARE(login.prompter.texts(), QStringList{kLastChance}); // the end comes without a further message
    }

    // The last chance is a real one: with two wrong tries counted, the right password is still
    // accepted.
    void twoWrongThenTheRightOneLogsIn()
    {
        Login login(threeUsers());
        QCOMPARE(login.desk->okPressed(QStringLiteral("a")), Result::Wrong);
        QCOMPARE(login.desk->okPressed(QStringLiteral("b")), Result::WrongLastChance);
        QCOMPARE(login.desk->okPressed(QStringLiteral("ali123")), Result::LoggedIn);
        QCOMPARE(login.desk->loggedInUser().userName, QStringLiteral("ALİ"));
    }

    // reopen() keeps the settings and the database and replaces only the desk, so a count saved in
    // either of them would show up here as 2 instead of 0.
    void counterStartsAtZeroInEveryRun()
    {
        Login login(threeUsers());
        login.desk->okPressed(QStringLiteral("a"));
        login.desk->okPressed(QStringLiteral("b"));
        QCOMPARE(login.desk->wrongPasswords(), 2);
        login.reopen();
        // The prompter outlives the desk and still holds the last-chance message from the second
        // wrong try; left there, it would fail the final check.
        login.prompter.clear();
        QCOMPARE(login.desk->wrongPasswords(), 0);
        QCOMPARE(login.desk->okPressed(QStringLiteral("c")), Result::Wrong);
        QVERIFY(login.prompter.asked().isEmpty());
    }

    // Qt Test pairs this with comparisonIsExact() by name and runs that once per row. With hashed
    // false, stored goes into the row as it is.
    void comparisonIsExact_data()
    {
        QTest::addColumn<QString>("stored"); // a password; "" is kept as an empty SIFRE
        QTest::addColumn<bool>("hashed");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        const QString spaces = QStringLiteral("    ");
        const QString turkish = QStringLiteral("şğüöçıİ ĞÜŞ");
        QTest::newRow("empty accepts empty") << QString() << false << QString() << true;
        // Trimming the entry, or comparing in SQL, where trailing blanks are ignored, would let
        // this one in.
        QTest::newRow("empty refuses a blank") << QString() << false << QStringLiteral(" ") << false;
        QTest::newRow("hash of empty accepts empty") << QString() << true << QString() << true;
        QTest::newRow("set refuses empty") << QStringLiteral("kasa") << true << QString() << false;
        QTest::newRow("letter case counts") << QStringLiteral("Kasa") << true << QStringLiteral("kasa") << false;
        QTest::newRow("turkish letters") << turkish << true << turkish << true;
        QTest::newRow("turkish upper case differs") << turkish << true << QStringLiteral("ŞĞÜÖÇIİ ĞÜŞ") << false;
        QTest::newRow("dotted and dotless i differ") << QStringLiteral("ilk") << true << QStringLiteral("ılk") << false;
        QTest::newRow("all spaces") << spaces << true << spaces << true;
        QTest::newRow("one space fewer") << spaces << true << QStringLiteral("   ") << false;
        QTest::newRow("trailing space counts") << QStringLiteral("kasa") << true << QStringLiteral("kasa ") << false;
    }

    void comparisonIsExact()
    {
        QFETCH(QString, stored);
        QFETCH(bool, hashed);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        Login login({{1, QStringLiteral("KASİYER"), hashed ? core::password::hash(stored) : stored}});
        // A refused row expects Wrong and not WrongLastChance, because this is the first press on
        // a new desk.
        QCOMPARE(login.desk->okPressed(typed), accepted ? Result::LoggedIn : Result::Wrong);
    }

    // With no row there is no password to compare, and an empty entry must not pass as a match for
    // an empty SIFRE.
    void emptyUserListLogsNobodyIn()
    {
        Login login({});
        QCOMPARE(login.desk->userName(), QString());
        QCOMPARE(login.desk->okPressed(QString()), Result::Wrong);
    }

    void clearTextPasswordIsAcceptedOnceAndReplacedByItsHash()
    {
        // A second user who already has a hash shows that the upgrade writes only the row of the
        // user logging in.
        const User other{2, QStringLiteral("AYŞE"), core::password::hash(QStringLiteral("Güneş"))};
        Login login({{1, QStringLiteral("ALİ"), QStringLiteral("eski şifre")}, other});
        // Typed wrong, the clear text stays as it is.
        QCOMPARE(login.desk->okPressed(QStringLiteral("ESKİ ŞİFRE")), Result::Wrong);
        QCOMPARE(login.storedPassword(1), QStringLiteral("eski şifre"));

        QCOMPARE(login.desk->okPressed(QStringLiteral("eski şifre")), Result::LoggedIn);
        const QString stored = login.storedPassword(1); // read through another connection: committed
        QVERIFY(core::password::isHash(stored));
        QVERIFY(!stored.contains(QStringLiteral("eski")));
        QVERIFY(core::password::verify(stored, QStringLiteral("eski şifre")));
        QCOMPARE(login.storedPassword(2), other.stored); // the other user is untouched

        // The new desk now meets the hash instead of the clear text, so this login takes the other
        // path through the check.
        login.reopen();
        QCOMPARE(login.desk->okPressed(QStringLiteral("eski şifre")), Result::LoggedIn);
        QCOMPARE(login.storedPassword(1), stored); // a hash is not hashed again
    }

    // Opening puts the desk on the first row with the at-start flag already set, so the first
    // press warns and does not move.
    void priorRightAfterOpeningWarnsAtOnce()
    {
        Login login(threeUsers());
        login.desk->priorUser();
        QCOMPARE(login.prompter.asked().size(), 1);
        QCOMPARE(login.prompter.asked().at(0).text, kAtStart);
        QCOMPARE(login.prompter.asked().at(0).title, QStringLiteral("dikkat"));
        QCOMPARE(login.desk->userName(), QStringLiteral("ALİ"));
    }

    // Traced over three rows: presses one and two move to rows 2 and 3, the third finds nothing
    // and sets the at-end flag, and the fourth sees the flag and warns.
    void nextAtTheLastUserIsSilentOnceThenWarns()
    {
        Login login(threeUsers());
        login.desk->nextUser();
        login.desk->nextUser();
        QCOMPARE(login.desk->userName(), QStringLiteral("VELİ"));
        login.desk->nextUser(); // finds no further row: no message yet
        QVERIFY(login.prompter.asked().isEmpty());
        QCOMPARE(login.desk->userName(), QStringLiteral("VELİ"));
        login.desk->nextUser();
        QCOMPARE(login.prompter.texts(), QStringList{kAtEnd});
        QCOMPARE(login.prompter.asked().at(0).title, QStringLiteral("dikkat"));
        QCOMPARE(login.desk->userName(), QStringLiteral("VELİ"));
    }

    void priorBackToTheFirstUserIsSilentOnceThenWarns()
    {
        Login login(threeUsers());
        login.desk->nextUser();
        login.desk->priorUser(); // moved back to the first row: the flags are clear
        login.desk->priorUser(); // finds no row before it
        QVERIFY(login.prompter.asked().isEmpty());
        login.desk->priorUser();
        QCOMPARE(login.prompter.texts(), QStringList{kAtStart});
        QCOMPARE(login.desk->userName(), QStringLiteral("ALİ"));
    }

    void navigatorJumpsWarnAtTheFirstPress()
    {
        Login login(threeUsers());
        // Unlike arriving at the last row step by step, last() sets the at-end flag itself, so the
        // next press warns without a silent one before it.
        login.desk->users().last(); // the navigator's "last"
        login.desk->nextUser();
        QCOMPARE(login.prompter.texts(), QStringList{kAtEnd});
        login.desk->users().first();
        login.desk->priorUser();
        // The prompter collects messages, so the earlier one is still in the list. The extra
        // parentheses keep the comma in the braces from splitting the macro's arguments.
        QCOMPARE(login.prompter.texts(), (QStringList{kAtEnd, kAtStart}));
        QCOMPARE(login.desk->userName(), QStringLiteral("ALİ"));
    }

    void leavingTheNameBoxSelectsTheFirstUserOfThatName()
    {
        Login login({{1, QStringLiteral("KASA"), core::password::hash(QStringLiteral("bir"))},
                     {2, QStringLiteral("MÜDÜR"), QString()},
                     {3, QStringLiteral("KASA"), core::password::hash(QStringLiteral("üç"))}});
        // On the first row already: nothing moves, and the at-start flag stays.
        login.desk->leaveUserNameBox(QStringLiteral("KASA"));
        // A warning on the first press proves the flag survived; had the lookup moved the cursor
        // and cleared it, this press would be silent.
        login.desk->priorUser();
        QCOMPARE(login.prompter.texts(), QStringList{kAtStart});

        login.desk->nextUser();
        login.desk->nextUser();
        // Rows 1 and 3 share the name KASA, so only SIFID tells which one is selected.
        QCOMPARE(login.desk->users().integer(QStringLiteral("SIFID")), 3);
        // The current row already bears this name, yet the lookup goes from row 3 to row 1, the
        // first match.
        login.desk->leaveUserNameBox(login.desk->userName());
        QCOMPARE(login.desk->users().integer(QStringLiteral("SIFID")), 1);
        // The password of row 3 is refused now, which shows that the check uses the selected row
        // and not just any user of that name.
        QCOMPARE(login.desk->okPressed(QStringLiteral("üç")), Result::Wrong);
        QCOMPARE(login.desk->okPressed(QStringLiteral("bir")), Result::LoggedIn);
        QCOMPARE(login.desk->loggedInUser().id, 1);
    }

    void openFindsTheFileIgnoringLetterCaseAndThrowsWhenItIsMissing()
    {
        Login login(threeUsers());
        const QFileInfo file(login.db.path());
        // Only the file name is upper-cased, the folder stays as it is. On a case-sensitive file
        // system no file has exactly this name, so open() has to search for it.
        login.settings->setDefaultDatabasePath(file.dir().filePath(file.fileName().toUpper()));
        login.reopen();
        QCOMPARE(login.desk->userName(), QStringLiteral("ALİ"));
        QVERIFY(login.desk->dataPath().isOpen());

        login.settings->setDefaultDatabasePath(file.dir().filePath(QStringLiteral("yok.gdb")));
        // A separate desk, because the exception leaves it unopened; its connection must not be
        // left attached after the failure.
        LoginDesk missing(*login.settings, login.prompter);
        QVERIFY_THROWS_EXCEPTION(fb::Error, missing.open());
        QVERIFY(!missing.connection().isAttached());
    }
};

// No GUI application is needed, since the desk is called directly and the prompter is scripted.
// The moc include below has to stay, because a Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(LoginTest)
#include "tst_login.moc"
