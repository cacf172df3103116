// ctest-label: gui
// The login window driven offscreen with real key presses: Enter checks the
// password (also from a field that is not a button), a wrong one clears the
// field and leaves the focus in it, Escape ends, the user buttons move and
// clear the password, the navigator leaves it alone, leaving the name box
// selects the first user of that name, "Caps Lock açık" under the password
// while Caps Lock is on. And the splash window's bars.

#include "core/Dataset.h"
#include "admin/CapsLock.h"
#include "app/LoginDesk.h"
#include "app/screens/LoginDialog.h"
#include "ui/screens/Look.h"
#include "ui/screens/Navigator.h"
#include "core/Password.h"
#include "ui/ScriptedPrompter.h"
#include "core/Settings.h"
#include "app/screens/Splash.h"
#include "TempDatabase.h"
#include "core/fb/Statement.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using app::LoginDesk;
using app::LoginDialog;

namespace {

// Three users (the first and the third of the same name) and the dialog over
// them, shown and active.
struct Window {
    testsupport::TempDatabase db;
    QTemporaryDir home;
    std::unique_ptr<core::Settings> settings;
    ui::ScriptedPrompter prompter;
    std::unique_ptr<LoginDesk> desk;
    std::unique_ptr<LoginDialog> dialog;

    Window()
    {
        const struct {
            int id;
            const char* name;
            const char* password;
        } users[] = {{1, "KASA", "kasa1"}, {2, "AYŞE", "Güneş"}, {3, "KASA", "kasa3"}};
        for (const auto& u : users)
            fb::exec(db.connection(), QStringLiteral("insert into SIFRE (SIFID, KULLANICIADI, SIFRE) values (:id, :n, :p)"),
                     {{QStringLiteral("id"), u.id},
                      {QStringLiteral("n"), QString::fromUtf8(u.name)},
                      {QStringLiteral("p"), core::password::hash(QString::fromUtf8(u.password))}});
        settings = std::make_unique<core::Settings>(home.path());
        settings->setDefaultDatabasePath(db.path());
        desk = std::make_unique<LoginDesk>(*settings, prompter);
        desk->open();
        dialog = std::make_unique<LoginDialog>(*desk, prompter);
        dialog->show();
        dialog->activateWindow();
    }

    QLineEdit* password() const { return dialog->passwordField(); }
    qint64 userId() const { return desk->users().integer(QStringLiteral("SIFID")); }
};

struct FakeCapsLock : admin::CapsLock {
    bool on = false;
    bool isOn() const override { return on; }
    void switchOn() override { on = true; }
};

// Types text key by key, letters outside Latin-1 included.
void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class LoginDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ui::applyLook(*qApp); // the program's style sheet, which the password field must not lose its '*' to
    }

    void passwordHasTheFocusAndShowsStars()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(w.dialog.get()));
        QCOMPARE(QApplication::focusWidget(), w.password());
        QCOMPARE(w.dialog->userNameBox()->text(), QStringLiteral("KASA"));
        QVERIFY(w.dialog->userNameBox()->isReadOnly());
        QTest::keyClicks(w.password(), QStringLiteral("kasa1"));
        QCOMPARE(w.password()->displayText(), QStringLiteral("*****"));
        QVERIFY(w.dialog->windowTitle().startsWith(QStringLiteral("Kullanıcı Şifre Girişi")));
        QVERIFY(w.dialog->windowFlags() & Qt::FramelessWindowHint);
    }

    void enterInThePasswordFieldLogsIn()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(w.dialog.get()));
        QSignalSpy loggedIn(w.desk.get(), &LoginDesk::loggedIn);
        QTest::keyClicks(w.password(), QStringLiteral("kasa1"));
        QTest::keyClick(w.password(), Qt::Key_Return);
        QCOMPARE(loggedIn.count(), 1);
        QCOMPARE(w.desk->loggedInUser().id, 1);
        QVERIFY(w.password()->text().isEmpty()); // the typed password is not kept
    }

    void wrongPasswordClearsTheFieldAndKeepsTheFocus()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(w.dialog.get()));
        QSignalSpy ended(w.desk.get(), &LoginDesk::endRequested);
        QTest::keyClicks(w.password(), QStringLiteral("KASA1"));
        QTest::keyClick(w.password(), Qt::Key_Enter); // the keypad's Enter too
        QVERIFY(w.password()->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), w.password());
        QVERIFY(w.prompter.asked().isEmpty());

        QTest::keyClicks(w.password(), QStringLiteral("yanlis"));
        QTest::mouseClick(w.dialog->okButton(), Qt::LeftButton); // the focus goes to the button, and back
        QCOMPARE(w.prompter.texts(),
                 QStringList{QStringLiteral("son hakkınız yanlış değer girerseniz\rprogram kapatılaçak !!!!")});
        QVERIFY(w.password()->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), w.password());

        QTest::keyClick(w.password(), Qt::Key_Return);
        QCOMPARE(ended.count(), 1);
    }

    void escapeEndsFromAnyField()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(w.dialog.get()));
        QSignalSpy ended(w.desk.get(), &LoginDesk::endRequested);
        QTest::keyClick(w.password(), Qt::Key_Escape);
        QCOMPARE(ended.count(), 1);
        w.dialog->nextButton()->setFocus();
        QTest::keyClick(w.dialog->nextButton(), Qt::Key_Escape);
        QCOMPARE(ended.count(), 2);
        QTest::mouseClick(w.dialog->cancelButton(), Qt::LeftButton);
        QCOMPARE(ended.count(), 3);
    }

    void enterInAFieldThatIsNoButtonRunsTamamButOnAButtonRunsThatButton()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(w.dialog.get()));
        QSignalSpy loggedIn(w.desk.get(), &LoginDesk::loggedIn);
        QVERIFY(w.dialog->okButton()->isDefault());

        QTest::keyClicks(w.password(), QStringLiteral("xx"));
        w.dialog->nextButton()->setFocus();
        QTest::keyClick(w.dialog->nextButton(), Qt::Key_Return);
        QCOMPARE(w.userId(), 2);
        QCOMPARE(loggedIn.count(), 0);
        QVERIFY(w.password()->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), w.password());

        type(w.password(), QStringLiteral("Güneş"));
        w.dialog->userNameBox()->setFocus();
        QTest::keyClick(w.dialog->userNameBox(), Qt::Key_Return);
        QCOMPARE(loggedIn.count(), 1);
        QCOMPARE(w.desk->loggedInUser().userName, QStringLiteral("AYŞE"));
    }

    void userButtonsClearThePasswordAndTheNavigatorLeavesIt()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(w.dialog.get()));
        QTest::mouseClick(w.dialog->priorButton(), Qt::LeftButton);
        QCOMPARE(w.prompter.texts(), QStringList{QStringLiteral("ilk kayıttasınız")});

        QTest::keyClicks(w.password(), QStringLiteral("abc"));
        QTest::mouseClick(w.dialog->navigator()->button(ui::Navigator::Last), Qt::LeftButton);
        QCOMPARE(w.userId(), 3);
        QCOMPARE(w.password()->text(), QStringLiteral("abc"));

        QTest::mouseClick(w.dialog->nextButton(), Qt::LeftButton);
        QCOMPARE(w.prompter.texts(), (QStringList{QStringLiteral("ilk kayıttasınız"), QStringLiteral("son kayıttasınız ")}));
        QCOMPARE(w.userId(), 3);
        QVERIFY(w.password()->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), w.password());

        // A mnemonic presses its button the way a click does, a moment later.
        QTest::keyClick(w.password(), Qt::Key_N, Qt::AltModifier); // "Ö&nceki Kullanıcı"
        QTRY_COMPARE(w.dialog->userNameBox()->text(), QStringLiteral("AYŞE"));
        QTest::keyClick(w.password(), Qt::Key_S, Qt::AltModifier); // "&Sonraki Kullanıcı"
        QTRY_COMPARE(w.userId(), 3);
    }

    void leavingTheNameBoxSelectsTheFirstUserOfThatName()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(w.dialog.get()));
        w.desk->users().last();
        QCOMPARE(w.userId(), 3);
        QCOMPARE(w.dialog->userNameBox()->text(), QStringLiteral("KASA"));
        w.dialog->userNameBox()->setFocus();
        QCOMPARE(QApplication::focusWidget(), w.dialog->userNameBox());
        type(w.dialog->userNameBox(), QStringLiteral("VELİ")); // cannot be typed into
        QCOMPARE(w.dialog->userNameBox()->text(), QStringLiteral("KASA"));
        QTest::keyClick(w.dialog->userNameBox(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != w.dialog->userNameBox());
        QCOMPARE(w.userId(), 1);
    }

    // The password is compared exactly, so the window says when Caps Lock is
    // on: read on a key in the password field and on its own while it is up.
    void capsLockHintUnderThePassword()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(w.dialog.get()));
        FakeCapsLock caps;
        w.desk->capsLockHint().setCapsLock(caps);
        QLabel* hint = w.dialog->capsLockHintLabel();
        QVERIFY(!hint->isVisible());

        caps.on = true;
        QTest::keyClick(w.password(), Qt::Key_CapsLock);
        QVERIFY(w.desk->capsLockHint().shown());
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->text(), QStringLiteral("Caps Lock açık"));
        const QRect field(w.password()->mapTo(w.dialog.get(), QPoint()), w.password()->size());
        const QRect below(hint->mapTo(w.dialog.get(), QPoint()), hint->size());
        QVERIFY(below.top() >= field.bottom() && below.left() == field.left());

        caps.on = false;
        QTRY_VERIFY(!hint->isVisible());
        QVERIFY(!w.desk->capsLockHint().shown());
        caps.on = true;
        QTRY_VERIFY(hint->isVisible());

        // With the hint up, what is typed is checked as typed.
        QSignalSpy loggedIn(w.desk.get(), &LoginDesk::loggedIn);
        QTest::keyClicks(w.password(), QStringLiteral("KASA1"));
        QTest::keyClick(w.password(), Qt::Key_Return);
        QCOMPARE(loggedIn.count(), 0);
        QCOMPARE(w.desk->wrongPasswords(), 1);
    }

    void splashBarsAdvanceAndStopAtTheirEnds()
    {
        app::Splash splash;
        splash.showPainted();
        QVERIFY(splash.isVisible());
        QCOMPARE(splash.windowOpacity() < 1.0, true);
        QCOMPARE(splash.databaseProgress(), 0);
        QCOMPARE(splash.filesProgress(), 0);
        for (int i = 0; i < 4; ++i)
            splash.advance();
        QCOMPARE(splash.databaseProgress(), 80);
        QCOMPARE(splash.filesProgress(), 40);
        splash.advance();
        splash.advance();
        QCOMPARE(splash.databaseProgress(), 100);
        QCOMPARE(splash.filesProgress(), 60);
        for (int i = 0; i < 10; ++i)
            splash.advance();
        QCOMPARE(splash.databaseProgress(), 100);
        QCOMPARE(splash.filesProgress(), 100);
        splash.showPainted(); // shown again: from the start
        QCOMPARE(splash.databaseProgress(), 0);
    }
};

QTEST_MAIN(LoginDialogTest)
#include "tst_logindialog.moc"
