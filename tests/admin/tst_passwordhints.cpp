// ctest-label: gui
// "Caps Lock açık" under the password fields of the supervisor password's
// boxes and of the user editor: the desks' state follows the keyboard (a fake
// one here), the windows show it under the field and read the keyboard on
// their own while they are up.

#include "admin/CapsLock.h"
#include "admin/screens/PasswordBoxes.h"
#include "admin/SupervisorPasswordDesk.h"
#include "admin/screens/SupervisorPasswordWindow.h"
#include "admin/UserEditorDesk.h"
#include "admin/screens/UserEditorWindow.h"
#include "core/Password.h"
#include "session/Passwords.h"
#include "session/Rights.h"
#include "ui/screens/QtPrompter.h"
#include "ui/ScriptedPrompter.h"
#include "TempDatabase.h"
#include "core/fb/Statement.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

const QString kHint = QStringLiteral("Caps Lock açık");

struct FakeCapsLock : admin::CapsLock {
    bool on = false;
    bool isOn() const override { return on; }
    void switchOn() override { on = true; }
};

session::LoggedInUser definer()
{
    session::LoggedInUser u;
    u.id = 1;
    u.userName = QStringLiteral("patron");
    u.rights = session::Rights({{session::right::Tanimlama, QStringLiteral("True")}});
    return u;
}

// True when below sits under field in the window they share, starting at its left edge.
bool under(const QWidget* below, const QWidget* field)
{
    const QWidget* top = field->window();
    const QRect f(field->mapTo(top, QPoint(0, 0)), field->size());
    const QRect b(below->mapTo(top, QPoint(0, 0)), below->size());
    return b.top() >= f.bottom() && b.left() == f.left();
}

// Looks at the password box that opens next: the hint under its field while
// Caps Lock is on, gone at once on a key when it is off; then types an answer.
struct PasswordBoxWatch {
    bool box = false;
    bool shownOn = false, underField = false, hiddenOff = false;
    QString text;

    PasswordBoxWatch(FakeCapsLock& caps, const QString& answer)
    {
        QTimer::singleShot(0, qApp, [this, &caps, answer] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            box = true;
            auto* label = dialog->findChild<QLabel*>(QStringLiteral("capsLockHint"));
            auto* field = dialog->findChild<QLineEdit*>();
            if (label && field) {
                text = label->text();
                shownOn = label->isVisible();
                underField = under(label, field);
                caps.on = false;
                QTest::keyClick(field, Qt::Key_CapsLock); // the key itself is read at once
                hiddenOff = !label->isVisible();
                QTest::keyClicks(field, answer);
            }
            dialog->accept();
        });
    }
};

} // namespace

class PasswordHintsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void desksFollowCapsLock_data()
    {
        QTest::addColumn<QString>("desk");
        QTest::newRow("supervisor password") << "supervisor";
        QTest::newRow("user editor") << "users";
    }

    void desksFollowCapsLock()
    {
        QFETCH(QString, desk);
        testsupport::TempDatabase db;
        ui::ScriptedPrompter prompter;
        const session::LoggedInUser user = definer();
        std::unique_ptr<QObject> owner;
        admin::CapsLockHint* hint = nullptr;
        if (desk == u"supervisor") {
            auto d = std::make_unique<admin::SupervisorPasswordDesk>(db.connection(), prompter);
            hint = &d->capsLockHint();
            owner = std::move(d);
        } else {
            auto d = std::make_unique<admin::UserEditorDesk>(db.connection(), user, prompter);
            hint = &d->capsLockHint();
            owner = std::move(d);
        }

        // The offscreen platform has no keyboard to read: nothing is shown.
        hint->refresh();
        QVERIFY(!hint->shown());
        QCOMPARE(hint->text(), QString());

        FakeCapsLock caps;
        hint->setCapsLock(caps);
        QSignalSpy changed(hint, &admin::CapsLockHint::changed);
        hint->refresh();
        QCOMPARE(changed.count(), 0);
        caps.on = true;
        QCOMPARE(hint->text(), QString()); // only a reading changes it
        hint->refresh();
        QCOMPARE(hint->text(), kHint);
        hint->refresh();
        QCOMPARE(changed.count(), 1);
        caps.on = false;
        hint->refresh();
        QCOMPARE(hint->text(), QString());
        QCOMPARE(changed.count(), 2);
        QVERIFY(prompter.asked().isEmpty());
    }

    // The supervisor password is asked in the program's input boxes: the
    // window puts the hint under their field, and the typed text is the
    // desk's answer as it was typed.
    void supervisorPasswordBoxShowsTheHint()
    {
        testsupport::TempDatabase db;
        fb::exec(db.connection(), QStringLiteral("insert into USERS (ID, PASS) values (1, :p)"),
                 {{QStringLiteral("p"), core::password::hash(QStringLiteral("PATRON"))}});
        ui::QtPrompter boxes(nullptr);
        admin::SupervisorPasswordDesk desk(db.connection(), boxes);
        admin::SupervisorPasswordWindow window(desk);
        FakeCapsLock caps;
        caps.on = true;
        window.desk().capsLockHint().setCapsLock(caps);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy wrong(&window.desk(), &admin::SupervisorPasswordDesk::closeFocusRequested);

        PasswordBoxWatch seen(caps, QStringLiteral("patron"));
        window.findChild<QPushButton*>(QStringLiteral("sifreDegistir"))->click();

        QVERIFY(seen.box);
        QCOMPARE(seen.text, kHint);
        QVERIFY(seen.shownOn);
        QVERIFY(seen.underField);
        QVERIFY(seen.hiddenOff);
        QCOMPARE(wrong.count(), 1); // "patron" is not "PATRON"
    }

    // The program's own boxes (the sales screen's "Kullanıcı sifre" among
    // them) show the hint too; an input that is no password gets none.
    void programBoxesShowTheHint()
    {
        ui::QtPrompter qt(nullptr);
        admin::PasswordBoxes boxes(qt);
        admin::CapsLockHint hint;
        FakeCapsLock caps;
        caps.on = true;
        hint.setCapsLock(caps);
        boxes.setHint(hint);
        PasswordBoxWatch seen(caps, QStringLiteral("yetkili"));
        QVERIFY(session::SupervisorPassword(QStringLiteral("yetkili")).ask(boxes));
        QVERIFY(seen.box);
        QCOMPARE(seen.text, kHint);
        QVERIFY(seen.shownOn);
        QVERIFY(seen.underField);
        QVERIFY(seen.hiddenOff);

        caps.on = true;
        bool plain = false;
        QTimer::singleShot(0, qApp, [&plain] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            plain = !dialog->findChild<QLabel*>(QStringLiteral("capsLockHint"));
            dialog->accept();
        });
        boxes.input(QStringLiteral("Urun fiyati "), QStringLiteral("Lutfen Fiyat Giriniz"), QString(), false);
        QVERIFY(plain);
    }

    void userEditorShowsTheHintUnderThePasswordField()
    {
        testsupport::TempDatabase db;
        ui::ScriptedPrompter prompter;
        const session::LoggedInUser user = definer();
        admin::UserEditorDesk desk(db.connection(), user, prompter);
        admin::UserEditorWindow window(desk);
        FakeCapsLock caps;
        window.desk().capsLockHint().setCapsLock(caps);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QLabel* label = window.capsLockHintLabel();
        auto* field = window.findChild<QLineEdit*>(QStringLiteral("sifre"));
        QVERIFY(!label->isVisible());

        // A key in the field reads the keyboard at once ...
        caps.on = true;
        QTest::keyClick(field, Qt::Key_CapsLock);
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), kHint);
        QVERIFY(under(label, field));
        QCOMPARE(window.desk().capsLockHint().text(), kHint);
        // ... and the window reads it on its own while it is up.
        caps.on = false;
        QTRY_VERIFY(!label->isVisible());
        caps.on = true;
        QTRY_VERIFY(label->isVisible());
        window.hide();
        caps.on = false;
        QTest::qWait(700);
        QVERIFY(window.desk().capsLockHint().shown()); // not read while hidden
        QVERIFY(prompter.asked().isEmpty());
    }
};

QTEST_MAIN(PasswordHintsTest)
#include "tst_passwordhints.moc"
