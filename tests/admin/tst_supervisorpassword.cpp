// ctest-label: db
// "Şifre Degiştir": the current supervisor password first (a wrong one is a
// silent return to "Kapat"), the new one twice, stored as a hash in the first
// USERS row and committed.

#include "core/Password.h"
#include "session/Passwords.h"
#include "ui/ScriptedPrompter.h"
#include "admin/SupervisorPasswordDesk.h"
#include "TempDatabase.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QSignalSpy>
#include <QtTest>

using admin::SupervisorPasswordDesk;
using Asked = ui::ScriptedPrompter::Asked;

namespace {

// Compared in full with the desk's last message, so the leading blank and the carriage return
// inside it are part of the expectation.
const QString done = QStringLiteral(" Sifrenizin gecerli olması\r icin programı kapatın tekrar acın");

// Two USERS rows; the first in the table's order has the higher ID.
struct Fixture {
    testsupport::TempDatabase db;
    QString firstPass;
    // Kept so that a test can show the second row is still what it was after a change.
    QString secondPass = core::password::hash(QStringLiteral("Ikinci"));

    // first goes into the table as it is, so a test can start from a hash, clear text or an empty
    // password. The default is the hash of "Patron".
    explicit Fixture(const QString& first = core::password::hash(QStringLiteral("Patron")))
        : firstPass(first)
    {
        fb::exec(db.connection(), QStringLiteral("insert into USERS (ID, PASS) values (7, :p)"),
                 {{QStringLiteral("p"), firstPass}});
        fb::exec(db.connection(), QStringLiteral("insert into USERS (ID, PASS) values (1, :p)"),
                 {{QStringLiteral("p"), secondPass}});
    }
    // Returns the column as stored, so comparing it with firstPass also notices a rehash of the
    // same password.
    QString pass(int id)
    {
        return fb::scalar(db.connection(), QStringLiteral("select PASS from USERS where ID = :id"),
                          {{QStringLiteral("id"), id}})
            .toString();
    }
};

} // namespace

// Each test queues the answers in the order the desk asks for them: current password, new one, new
// one again. It then looks at the result, the questions asked and the table.
class SupervisorPasswordTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wrongCurrentPasswordChangesNothingSilently_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("other case") << "patron";
        QTest::newRow("trailing blank") << "Patron ";
        // Cancelling is played by an empty answer, which is wrong here because the stored password
        // is not empty.
        QTest::newRow("cancelled") << "";
    }
    void wrongCurrentPasswordChangesNothingSilently()
    {
        QFETCH(QString, typed);
        Fixture f;
        ui::ScriptedPrompter prompter;
        prompter.answerInput(typed);
        // Two matching new passwords are left waiting, so a desk that went on after the wrong one
        // would succeed. One question asked proves that it stopped.
        prompter.answerInput(QStringLiteral("Yeni"));
        prompter.answerInput(QStringLiteral("Yeni"));
        SupervisorPasswordDesk desk(f.db.connection(), prompter);
        // The spy has to be connected before change(), since the signal comes during that call.
        QSignalSpy toClose(&desk, &SupervisorPasswordDesk::closeFocusRequested);
        QVERIFY(!desk.change());
        QCOMPARE(toClose.count(), 1);
        QCOMPARE(prompter.asked().size(), 1); // no message, no further question
        QCOMPARE(prompter.asked()[0].title, QStringLiteral("gecerli sifre"));
        QCOMPARE(prompter.asked()[0].text, QStringLiteral("sifre"));
        QCOMPARE(f.pass(7), f.firstPass);
    }

    void differentNewPasswordsStoreNothing()
    {
        Fixture f;
        ui::ScriptedPrompter prompter;
        // The current password is right, so the desk gets as far as comparing the two new ones,
        // which differ in the last character.
        for (const char* a : {"Patron", "Yeni1", "Yeni2"})
            prompter.answerInput(QString::fromUtf8(a));
        SupervisorPasswordDesk desk(f.db.connection(), prompter);
        QSignalSpy toClose(&desk, &SupervisorPasswordDesk::closeFocusRequested);
        QVERIFY(!desk.change());
        // Unlike a wrong current password, a mismatch is answered with a message and does not send
        // the focus to "Kapat".
        QCOMPARE(toClose.count(), 0);
        QCOMPARE(prompter.texts(), (QStringList{"sifre", "sifre", "sifre", "iki sifre aynı degil"}));
        // All three boxes have the text "sifre", so the titles are what tells the new password
        // from the current one.
        QCOMPARE(prompter.asked()[1].title, QStringLiteral("yeni sifre"));
        QCOMPARE(prompter.asked()[2].title, QStringLiteral("yeni sifre"));
        QCOMPARE(f.pass(7), f.firstPass);
    }

    void newPasswordStoredAsHashInFirstRow_data()
    {
        QTest::addColumn<QString>("current");  // as stored
        QTest::addColumn<QString>("typed");    // as typed
        QTest::addColumn<QString>("newPassword");
        QTest::newRow("hash") << core::password::hash(QStringLiteral("Patron")) << "Patron" << "Yeni Şifre";
        // The blank at the end belongs to the new password and has to survive into the hash.
        QTest::newRow("clear text left by an older database") << "Patron" << "Patron" << "ğüşİ ";
        // An empty current password is confirmed with an empty answer, and three blanks are a
        // valid new password, not an empty one.
        QTest::newRow("empty current") << "" << "" << "   ";
    }
    void newPasswordStoredAsHashInFirstRow()
    {
        QFETCH(QString, current);
        QFETCH(QString, typed);
        QFETCH(QString, newPassword);
        Fixture f(current);
        ui::ScriptedPrompter prompter;
        for (const QString& a : {typed, newPassword, newPassword})
            prompter.answerInput(a);
        SupervisorPasswordDesk desk(f.db.connection(), prompter);
        QVERIFY(desk.change());
        QCOMPARE(prompter.texts(), (QStringList{"sifre", "sifre", "sifre", done}));
        // Each password box must hide what is typed. The closing message is left out because
        // nothing is entered there.
        for (const Asked& a : prompter.asked())
            if (a.kind == Asked::Input)
                QVERIFY(a.masked);

        fb::Connection other; // committed: another connection sees it
        other.attach(f.db.params());
        const QString stored = fb::scalar(other, QStringLiteral("select PASS from USERS where ID = 7")).toString();
        other.detach();
        QVERIFY(core::password::isHash(stored));
        QVERIFY(core::password::verify(stored, newPassword));
        // The old password must stop working. In the third row this means that an empty entry no
        // longer verifies.
        QVERIFY(!core::password::verify(stored, typed));
        // The other row, with the lower ID, must be left alone.
        QCOMPARE(f.pass(1), f.secondPass);
    }

    // A database without a USERS row gets one, so the new password means something.
    void firstRowMadeWhenThereIsNone()
    {
        testsupport::TempDatabase db;
        ui::ScriptedPrompter prompter;
        // With no row the current password counts as empty, so the empty first answer is right and
        // the two that follow set the new one.
        for (const char* a : {"", "Patron", "Patron"})
            prompter.answerInput(QString::fromUtf8(a));
        SupervisorPasswordDesk desk(db.connection(), prompter);
        QVERIFY(desk.change());
        QVERIFY(session::SupervisorPassword::read(db.connection()).matches(QStringLiteral("Patron")));
        // Without a stored row the empty password would still match, so this shows that one was
        // really made.
        QVERIFY(!session::SupervisorPassword::read(db.connection()).matches(QString()));
    }
};

QTEST_GUILESS_MAIN(SupervisorPasswordTest)
#include "tst_supervisorpassword.moc"
