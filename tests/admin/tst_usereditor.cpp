// ctest-label: db
// The user editor's desk against a real SIFRE table: "Yeni Kayıt" and its
// checks, rights written as "True"/"False", passwords stored only as hashes,
// "Sil", "Kaydet" as one unit of work, and what a user without the
// TANIMLAMA right cannot do.

#include "core/Dataset.h"
#include "core/Password.h"
#include "session/Passwords.h"
#include "session/Rights.h"
#include "ui/ScriptedPrompter.h"
#include "TempDatabase.h"
#include "admin/UserEditorDesk.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QSignalSpy>
#include <QtTest>

using admin::UserEditorDesk;
using Asked = ui::ScriptedPrompter::Asked;
using Focus = admin::UserEditorDesk::Focus;

namespace {

// Checks the user editor's logic without a window: what it asks, what it holds in memory and what
// reaches SIFRE. Fixture fills a temporary database with three users and opens a desk on it; a
// test queues the prompter's answers, calls the desk, then compares two views. The desk's dataset
// shows pending changes, while field() and userCount() query the table itself and so show what
// save() has written. Answers must be queued before the call that asks for them, and go() must
// pick the row before a setter changes it.
void addUser(fb::Connection& c, int id, const QString& name, const QString& password = {})
{
    // SATIS and YEDEKLEME stand for the flag columns the editor only carries along.
    fb::exec(c, QStringLiteral("insert into SIFRE (SIFID, AD, KULLANICIADI, SIFRE, TANIMLAMA, SATIS, YEDEKLEME) "
                               "values (:id, 'BAKKAL', :n, :p, 'True', 'True', 'False')"),
             {{QStringLiteral("id"), id}, {QStringLiteral("n"), name}, {QStringLiteral("p"), password}});
}

// The column name is spliced into the SQL because a name cannot be a bound parameter, so pass a
// literal column name; the id is bound. A row that does not exist comes back as an empty string,
// which the removal test relies on. Query with fb::scalar directly where NULL must be told from
// empty text.
QString field(fb::Connection& c, int id, const QString& column)
{
    return fb::scalar(c, QStringLiteral("select %1 from SIFRE where SIFID = :id").arg(column),
                      {{QStringLiteral("id"), id}})
        .toString();
}

int userCount(fb::Connection& c)
{
    return int(fb::scalar(c, QStringLiteral("select count(*) from SIFRE")).toInt());
}

// The right is passed as the raw text a flag column holds, so a test can try "True", "False" or an
// empty string. It is independent of the table: addUser() writes TANIMLAMA 'True' on its rows even
// when this user is given no right.
session::LoggedInUser withRight(const QString& tanimlama)
{
    session::LoggedInUser u;
    u.id = 1;
    u.userName = QStringLiteral("patron");
    u.rights = session::Rights({{session::right::Tanimlama, tanimlama}});
    return u;
}

// Users 1 "patron", 2 "ayse", 3 "mehmet"; the editor open on them.
struct Fixture {
    // Member order matters. The reference c is bound from db, so db comes first; desk comes last,
    // so it is destroyed first, while the connection, user and prompter it was built with still
    // exist.
    testsupport::TempDatabase db;
    fb::Connection& c = db.connection();
    ui::ScriptedPrompter prompter;
    session::LoggedInUser user;
    std::unique_ptr<UserEditorDesk> desk;

    explicit Fixture(const QString& tanimlama = QStringLiteral("True"))
        : user(withRight(tanimlama))
    {
        addUser(c, 1, QStringLiteral("patron"));
        addUser(c, 2, QStringLiteral("ayse"), core::password::hash(QStringLiteral("ayse1")));
        addUser(c, 3, QStringLiteral("mehmet"));
        open();
    }
    void open()
    {
        // Building the desk and loading it are two steps. Tests call start() again on the same
        // desk when they need the table read afresh.
        desk = std::make_unique<UserEditorDesk>(c, user, prompter);
        desk->start();
    }
    core::Dataset& users() { return desk->users(); }
    // A failed QVERIFY returns from this helper, not from the calling test: the failure is
    // recorded, but the test runs on with the cursor wherever it was.
    void go(int id) { QVERIFY(users().locate(QStringLiteral("SIFID"), id)); }
};

} // namespace

// Each test builds its own Fixture and so its own database, which lets the tests run alone or in
// any order. A slot ending in _data supplies the rows for the test of the same name, which runs
// once per row.
class UserEditorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newUserChecksTheName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // empty: the row is appended
        QTest::newRow("empty") << "" << "ismi boş geçemezsiniz";
        QTest::newRow("existing name") << "ayse" << "Aynı isimde kullanıcı var";
        // The comparison is exact: upper case or a trailing blank makes a different name, so
        // "AYSE" and "ayse " are both accepted beside the existing "ayse".
        QTest::newRow("existing name, other case") << "AYSE" << "";
        QTest::newRow("existing name with a blank") << "ayse " << "";
        QTest::newRow("new name") << "fatma" << "";
    }
    void newUserChecksTheName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        Fixture f;
        // The spy must exist before newUser() runs, because the focus request is emitted during
        // that call. Exactly one is expected on either path: back to the new-user command after a
        // refusal, on to the first name after success.
        QSignalSpy focus(f.desk.get(), &UserEditorDesk::focusRequested);
        f.prompter.answerInput(typed);
        f.desk->newUser();

        QCOMPARE(f.prompter.asked()[0].kind, Asked::Input);
        QCOMPARE(f.prompter.asked()[0].title, QStringLiteral("ismi giriniz"));
        QCOMPARE(f.prompter.asked()[0].text, QStringLiteral("isim"));
        QCOMPARE(f.prompter.asked()[0].defaultValue, QString());
        QCOMPARE(focus.count(), 1);
        if (!refusal.isEmpty()) {
            // texts() lists the prompts in order, so this also proves that the refusal came after
            // the name question and that nothing else was shown.
            QCOMPARE(f.prompter.texts(), (QStringList{QStringLiteral("isim"), refusal}));
            QCOMPARE(focus[0][0].value<Focus>(), Focus::NewUser);
            QCOMPARE(f.users().state(), core::Dataset::State::Browse);
            QCOMPARE(f.users().rowCount(), 3);
            return;
        }
        QCOMPARE(f.prompter.asked().size(), 1);
        QCOMPARE(focus[0][0].value<Focus>(), Focus::FirstName);
        QCOMPARE(f.users().state(), core::Dataset::State::Insert);
        QCOMPARE(f.users().integer(QStringLiteral("SIFID")), 4); // three users + 1
        QCOMPARE(f.users().text(QStringLiteral("KULLANICIADI")), typed);
        QCOMPARE(userCount(f.c), 3); // nothing written before "Kaydet"
        QVERIFY(f.desk->save());
        QCOMPARE(field(f.c, 4, QStringLiteral("KULLANICIADI")), typed);
    }

    // The name is compared as it would be stored: cut to the column's 20 characters.
    void overlongNameCutBeforeComparing()
    {
        // The typed name has 20 + 6 = 26 characters and keeps its first 20. The second has 20 + 3
        // = 23 with a different ending, so it matches the saved name only if the cut happens
        // before the comparison.
        Fixture f;
        const QString twenty = QStringLiteral("KASIYER ŞÜKRÜ ÖZGÜRE");
        QCOMPARE(twenty.size(), 20);
        f.prompter.answerInput(twenty + QStringLiteral("LİOĞLU"));
        f.desk->newUser();
        QCOMPARE(f.users().text(QStringLiteral("KULLANICIADI")), twenty);
        QVERIFY(f.desk->save());
        f.prompter.clear();
        f.prompter.answerInput(twenty + QStringLiteral("SOY"));
        f.desk->newUser();
        QCOMPARE(f.prompter.texts().last(), QStringLiteral("Aynı isimde kullanıcı var"));
        QCOMPARE(userCount(f.c), 4);
    }

    // Users 1, 2, 3 with 2 deleted: the proposed SIFID 3 collides with user 3.
    void collidingIdRefusedByDatabaseAndKept()
    {
        Fixture f;
        // This delete goes past the desk, so start() has to reread the table. With two rows left
        // the proposed id is 2 + 1 = 3, because it is derived from the number of users and not
        // from the highest id.
        fb::exec(f.c, QStringLiteral("delete from SIFRE where SIFID = 2"));
        f.desk->start();
        f.prompter.answerInput(QStringLiteral("fatma"));
        f.desk->newUser();
        QCOMPARE(f.users().integer(QStringLiteral("SIFID")), 3);
        f.desk->setText(QStringLiteral("AD"), QStringLiteral("MARKET"));
        f.desk->setPassword(QStringLiteral("fatma1"));

        // Clearing drops the name question from the record, so the single prompt counted below is
        // the error message from save().
        f.prompter.clear();
        QVERIFY(!f.desk->save());
        QCOMPARE(f.prompter.asked().size(), 1);
        QCOMPARE(f.prompter.asked()[0].kind, Asked::Message);
        QCOMPARE(f.prompter.asked()[0].icon, ui::Icon::Error);
        QVERIFY(!f.prompter.asked()[0].text.isEmpty());
        QCOMPARE(userCount(f.c), 2);
        QCOMPARE(field(f.c, 3, QStringLiteral("KULLANICIADI")), QStringLiteral("mehmet"));

        // The row stays in the editor: given a free id it is saved as typed.
        QVERIFY(f.users().locate(QStringLiteral("KULLANICIADI"), QStringLiteral("fatma")));
        // The new row was located by name because the dataset holds SIFID 3 twice at this point,
        // once for "mehmet" and once for "fatma"; a search by id could land on the wrong one.
        QVERIFY(f.desk->setId(QStringLiteral("7")));
        QVERIFY(f.desk->save());
        QCOMPARE(field(f.c, 7, QStringLiteral("AD")), QStringLiteral("MARKET"));
        // The password was typed before the failed save and not typed again, so this proves that
        // it survived the failure along with the other fields.
        QVERIFY(core::password::verify(field(f.c, 7, QStringLiteral("SIFRE")), QStringLiteral("fatma1")));
        QCOMPARE(userCount(f.c), 3);
    }

    // A cleared "Kullanıcı id" is drawn from the generator SIFID when the row is posted.
    void emptyIdTakesGenerator()
    {
        Fixture f;
        // A generator hands out its value after stepping it, so 40 here makes the next id 41. That
        // is far from the proposed 4, so a row found under 41 must have taken its id from the
        // generator.
        fb::exec(f.c, QStringLiteral("set generator SIFID to 40"));
        f.prompter.answerInput(QStringLiteral("fatma"));
        f.desk->newUser();
        QVERIFY(f.desk->setId(QString()));
        QVERIFY(f.desk->save());
        QCOMPARE(field(f.c, 41, QStringLiteral("KULLANICIADI")), QStringLiteral("fatma"));
    }

    void rightsWrittenAsTrueFalseOthersCarried()
    {
        Fixture f;
        f.go(3);
        // User 3 starts with TANIMLAMA 'True' and TAHSILAT unset, so the two calls cover granting
        // a right that was missing and withdrawing one that was held.
        QVERIFY(f.desk->setRight(session::right::Tahsilat, true));
        QVERIFY(f.desk->setRight(session::right::Tanimlama, false));
        QVERIFY(f.desk->save());
        QCOMPARE(field(f.c, 3, QStringLiteral("TAHSILAT")), QStringLiteral("True"));
        QCOMPARE(field(f.c, 3, QStringLiteral("TANIMLAMA")), QStringLiteral("False"));
        QCOMPARE(field(f.c, 3, QStringLiteral("SATIS")), QStringLiteral("True"));
        QCOMPARE(field(f.c, 3, QStringLiteral("YEDEKLEME")), QStringLiteral("False"));
        // ODEME was not touched and must stay NULL: saving does not turn an unset right into
        // "False". field() would hide the difference, so the query is made directly.
        QVERIFY(fb::scalar(f.c, QStringLiteral("select ODEME from SIFRE where SIFID = 3")).isNull());
        QCOMPARE(field(f.c, 3, QStringLiteral("KULLANICIADI")), QStringLiteral("mehmet"));
    }

    void typedPasswordStoredOnlyAsHash_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters and a blank") << "Gizli Şifre ";
        QTest::newRow("blanks only") << "   ";
        // 60 characters must still be accepted in full: the password is hashed before storage, so
        // its own length does not decide whether it fits.
        QTest::newRow("longer than the old column") << QString(60, QChar(u'ğ'));
    }
    void typedPasswordStoredOnlyAsHash()
    {
        QFETCH(QString, typed);
        Fixture f;
        f.go(2);
        QVERIFY(f.desk->setPassword(typed));
        QVERIFY(f.desk->save());
        const QString stored = field(f.c, 2, QStringLiteral("SIFRE"));
        QVERIFY(core::password::isHash(stored));
        QVERIFY(session::checkPassword(stored, typed).accepted);
        // User 2 began with the password "ayse1"; its refusal shows that the hash was really
        // replaced and that the check does not accept just anything.
        QVERIFY(!session::checkPassword(stored, QStringLiteral("ayse1")).accepted);
        QVERIFY(f.desk->typedPassword().isEmpty()); // the field is empty again
        // The dataset's own copy is checked as well, since plain text left there would be visible
        // to whatever reads the row after saving.
        QVERIFY(core::password::isHash(f.users().text(QStringLiteral("SIFRE"))));
    }

    // Moving to another row posts the edited one: the password typed for it goes with it.
    void passwordTypedThenMovedAwayBelongsToItsRow()
    {
        Fixture f;
        f.go(1);
        f.desk->setPassword(QStringLiteral("patron1"));
        // Leaving row 1 posts it and consumes the typed password. If the text stayed behind, the
        // save below would give user 2 the password "patron1".
        f.users().next();
        QVERIFY(f.desk->typedPassword().isEmpty());
        f.desk->setText(QStringLiteral("SOYAD"), QStringLiteral("KAYA")); // user 2, password untouched
        QVERIFY(f.desk->save());
        QVERIFY(core::password::verify(field(f.c, 1, QStringLiteral("SIFRE")), QStringLiteral("patron1")));
        QVERIFY(core::password::verify(field(f.c, 2, QStringLiteral("SIFRE")), QStringLiteral("ayse1")));
        QCOMPARE(field(f.c, 2, QStringLiteral("SOYAD")), QStringLiteral("KAYA"));
    }

    void emptyFieldKeepsStoredPassword()
    {
        Fixture f;
        f.go(2);
        const QString before = field(f.c, 2, QStringLiteral("SIFRE"));
        f.desk->setPassword(QStringLiteral("yazdım"));
        // For an existing user an empty field means "leave the password alone", not "set an empty
        // one". The stored text is compared before and after, so even a new hash of the same
        // password would fail.
        f.desk->setPassword(QString()); // typed, then erased
        f.desk->setText(QStringLiteral("AD"), QStringLiteral("MANAV"));
        QVERIFY(f.desk->save());
        QCOMPARE(field(f.c, 2, QStringLiteral("SIFRE")), before);
        QCOMPARE(field(f.c, 2, QStringLiteral("AD")), QStringLiteral("MANAV"));

        // A new user saved with an empty field has an empty password.
        f.prompter.answerInput(QStringLiteral("fatma"));
        f.desk->newUser();
        QVERIFY(f.desk->save());
        QVERIFY(session::checkPassword(field(f.c, 4, QStringLiteral("SIFRE")), QString()).accepted);
    }

    void removeAsksAndIsWrittenBySave()
    {
        Fixture f;
        f.go(2);
        // Refusal comes first, with the row count unchanged at 3, so the later drop to 2 can be
        // put down to the confirmed call alone.
        f.prompter.answerQuestion(false);
        f.desk->removeRow();
        QCOMPARE(f.prompter.asked().size(), 1);
        QCOMPARE(f.prompter.asked()[0].kind, Asked::Question);
        QCOMPARE(f.prompter.asked()[0].text, QStringLiteral("Kayıt Silinecek"));
        QCOMPARE(f.prompter.asked()[0].title, QStringLiteral("Eminmisiniz"));
        QCOMPARE(f.users().rowCount(), 3);

        f.prompter.answerQuestion(true);
        f.desk->removeRow();
        QCOMPARE(f.users().rowCount(), 2);
        QCOMPARE(userCount(f.c), 3); // until "Kaydet"
        QVERIFY(f.desk->save());
        QCOMPARE(userCount(f.c), 2);
        // The row is gone, so field() finds nothing and returns an empty string.
        QVERIFY(field(f.c, 2, QStringLiteral("KULLANICIADI")).isEmpty());
    }

    // Several pending changes are one unit of work: one failure writes none of them.
    void saveWritesAllOrNothing()
    {
        Fixture f;
        // Three kinds of change are queued: an edit on row 1, a removal of row 2 and an id on row
        // 3 that must fail. Each go() also moves off the edited row, which posts it into the
        // pending set.
        f.go(1);
        f.desk->setText(QStringLiteral("AD"), QStringLiteral("DEGISTI"));
        f.go(2);
        f.prompter.answerQuestion(true);
        f.desk->removeRow();
        f.go(3);
        QVERIFY(f.desk->setId(QStringLiteral("1"))); // collides with user 1
        QVERIFY(!f.desk->save());
        // Count 3 shows that the removal of user 2 was undone, and the old AD below that the edit
        // was too. The changes stay pending in the dataset, so nothing the user entered is lost by
        // the failure.
        QCOMPARE(userCount(f.c), 3);
        QCOMPARE(field(f.c, 1, QStringLiteral("AD")), QStringLiteral("BAKKAL"));
        QVERIFY(f.users().hasPendingUpdates());
    }

    void withoutRightNothingChanges_data()
    {
        QTest::addColumn<QString>("tanimlama");
        // An empty value counts as no right, just like "False".
        QTest::newRow("empty") << "";
        QTest::newRow("False") << "False";
    }
    void withoutRightNothingChanges()
    {
        QFETCH(QString, tanimlama);
        Fixture f(tanimlama);
        QVERIFY(!f.desk->canChange());
        // Both answers are queued although neither should be used: if a command did ask, it would
        // proceed with them, and the count of 2 left over would drop.
        f.prompter.answerInput(QStringLiteral("fatma"));
        f.prompter.answerQuestion(true);
        // The cursor is put on a real row so that editing and removing would have something to act
        // on if they were not refused.
        f.go(2);
        f.desk->newUser();
        f.desk->editRow();
        f.desk->removeRow();
        QVERIFY(!f.desk->setText(QStringLiteral("AD"), QStringLiteral("X")));
        QVERIFY(!f.desk->setId(QStringLiteral("9")));
        QVERIFY(!f.desk->setRight(session::right::Odeme, true));
        QVERIFY(!f.desk->setPassword(QStringLiteral("x")));
        QVERIFY(!f.desk->save());
        QCOMPARE(f.prompter.remainingAnswers(), 2); // neither the name nor the question was asked
        QVERIFY(f.prompter.asked().isEmpty());
        QCOMPARE(f.users().state(), core::Dataset::State::Browse);
        QVERIFY(!f.users().hasPendingUpdates());
        QCOMPARE(f.users().rowCount(), 3);
    }

    // Editing and saving the logged-in user's own row changes nothing for the running program.
    void savingLeavesLoggedInUserAlone()
    {
        Fixture f;
        f.go(1);
        QVERIFY(f.desk->setText(QStringLiteral("KULLANICIADI"), QStringLiteral("yeniad")));
        QVERIFY(f.desk->setRight(session::right::Tanimlama, false));
        QVERIFY(f.desk->save());
        QCOMPARE(field(f.c, 1, QStringLiteral("KULLANICIADI")), QStringLiteral("yeniad"));
        // The desk decides by the rights given at login, not by the row. User 1 now has TANIMLAMA
        // 'False' in the table, yet canChange() stays true for this session.
        QCOMPARE(f.desk->loggedInUser().userName, QStringLiteral("patron"));
        QVERIFY(f.desk->canChange());
        f.users().last();
        f.prompter.answerInput(QStringLiteral("fatma"));
        f.desk->newUser();
        QCOMPARE(f.users().state(), core::Dataset::State::Insert); // still allowed
    }

    // Opening the window again shows the database, not what was left unsaved.
    void startDropsUnsavedChanges()
    {
        Fixture f;
        f.go(2);
        f.desk->setText(QStringLiteral("AD"), QStringLiteral("YARIM"));
        f.desk->setPassword(QStringLiteral("yarim"));
        f.desk->start();
        QVERIFY(!f.users().hasPendingUpdates());
        QVERIFY(f.desk->typedPassword().isEmpty());
        // The reload also resets the position, so the row is located again before its text is
        // compared.
        f.go(2);
        QCOMPARE(f.users().text(QStringLiteral("AD")), QStringLiteral("BAKKAL"));
    }
};

// Runs with a core application and no widgets, which is enough because the desk talks to the user
// through the prompter and signals.
QTEST_GUILESS_MAIN(UserEditorTest)
#include "tst_usereditor.moc"
