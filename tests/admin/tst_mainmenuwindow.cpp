// ctest-label: gui
// The main menu window offscreen: its keys, its pictures and its fields reach
// the desk's commands, the commands it no longer offers disappear, and
// closing it ends the program. Caps Lock is switched for real when the tests
// run on an X server (QT_QPA_PLATFORM=xcb).

#include "admin/screens/AboutWindow.h"
#include "admin/CapsLock.h"
#include "core/Dataset.h"
#include "admin/MainMenuDesk.h"
#include "admin/screens/MainMenuWindow.h"
#include "ui/screens/Navigator.h"
#include "core/ProgramLauncher.h"
#include "core/SiblingPrograms.h"
#include "ui/ScriptedPrompter.h"
#include "core/Settings.h"
#include "RecordedWindows.h"
#include "TempDatabase.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <QGuiApplication>
#include <X11/XKBlib.h> // last: Xlib's macros clash with Qt names

using admin::MainMenuDesk;
using admin::MainMenuWindow;

namespace {

const QString kPath = QStringLiteral("/srv/rozezo/Kervana.gdb");

// Starts no process and reports success, so commands that end or minimise this program go through
// to their last step.
struct RecordingLauncher : core::ProgramLauncher {
    QStringList started;
    QList<QStringList> arguments;
    bool start(const QString& path, const QStringList& args) override
    {
        started << path;
        arguments << args;
        return true;
    }
};

struct FakeCapsLock : admin::CapsLock {
    // On from the beginning, so opening the sales screen finds nothing to switch in these tests.
    bool on = true;
    bool isOn() const override { return on; }
    void switchOn() override { on = true; }
};

// With TANIMLAMA "True" the user editor opens without a refusal, which the Alt+K row needs.
session::LoggedInUser supervisor()
{
    session::LoggedInUser u;
    u.userName = QStringLiteral("KASIYER");
    u.firstName = QStringLiteral("Ayşe");
    u.rights = session::Rights({{QStringLiteral("TANIMLAMA"), QStringLiteral("True")}});
    return u;
}

// The menu window shown after login, on a database with two VERI rows.
struct MenuScreen {
    testsupport::TempDatabase db;
    QTemporaryDir home;
    core::Settings settings{home.path()};
    ui::ScriptedPrompter prompter;
    RecordingLauncher launcher;
    FakeCapsLock caps;
    QStringList events; // the desk's signals and the windows it opened, in order
    fb::Connection sales;
    testsupport::RecordedWindows windows{events};
    MainMenuDesk desk;
    // Declared after the desk because it is built on it; it is therefore also destroyed before the
    // desk.
    MainMenuWindow window;

    MenuScreen()
        : desk(session::Context{settings, supervisor(), prompter, db.connection(), sales, windows})
        , window(desk)
    {
        // The window exists already but has not been shown. VERI is read on showing, so both rows
        // have to be there before window.show() below.
        fb::exec(db.connection(), QStringLiteral("insert into VERI (VERID, YOL) values (1, :p)"),
                 {{QStringLiteral("p"), kPath}});
        fb::exec(db.connection(), QStringLiteral("insert into VERI (VERID, YOL) values (2, '/ikinci.gdb')"));
        settings.setTill(QStringLiteral("KASA-3"));
        // The fakes are in place before any key is pressed, so no test with this fixture starts a
        // program or touches the real Caps Lock.
        desk.setProgramLauncher(launcher);
        desk.setCapsLock(caps);
        auto record = [this](const char* name) { return [this, name] { events << QString::fromLatin1(name); }; };
        // Only these two signals are recorded. Opening the sales screen thus leaves just "sales:"
        // with its path in events; whether the menu hid is asked of the window itself.
        QObject::connect(&desk, &MainMenuDesk::minimiseRequested, &desk, record("minimise"));
        QObject::connect(&desk, &MainMenuDesk::quitRequested, &desk, record("quit"));
        window.show();
        window.activateWindow(); // an X server without a window manager activates nothing by itself
        // The test goes on after this warning. When a check of keys or focus fails, the warning in
        // the output points to the likely reason.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the menu window did not become active");
    }
};

} // namespace

class MainMenuWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fitsTheSmallScreenWithTheSloganAsTitle()
    {
        MenuScreen s;
        // The hint is the least space the layout can do with. The present size would prove
        // nothing, because a window can be larger or smaller on another screen.
        QVERIFY(s.window.minimumSizeHint().width() <= 1376);
        QVERIFY(s.window.minimumSizeHint().height() <= 768);
        QVERIFY(s.window.windowTitle().startsWith(QStringLiteral("Rozezo")));
        QCOMPARE(s.window.pathField()->text(), kPath); // the first VERI row, read when shown
        QCOMPARE(s.window.idField()->text(), QStringLiteral("1"));
    }

    void keysRunTheirCommands_data()
    {
        // The key travels as a plain int in the data table and is turned back into a Qt::Key when
        // it is pressed.
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("menuStaysUp");
        QTest::newRow("Alt+Y ŞATIS YAP") << int(Qt::Key_Y) << QStringList{QStringLiteral("sales:") + kPath}
                                         << QStringList() << false;
        QTest::newRow("Alt+K KULLANICI ISLEMLERİ") << int(Qt::Key_K) << QStringList{QStringLiteral("users")}
                                                   << QStringList() << false;
        QTest::newRow("Alt+R RAPORLAR") << int(Qt::Key_R) << QStringList{QStringLiteral("reports:") + kPath} << QStringList()
                                        << false;
        // The menu bar has a key of its own for a command that also has a button, so the expected
        // result is the same as in the Alt+R row. Alt+L and Alt+E are such a pair too.
        QTest::newRow("Alt+O menu bar RAPORLAR") << int(Qt::Key_O) << QStringList{QStringLiteral("reports:") + kPath}
                                                 << QStringList() << false;
        QTest::newRow("Alt+E YEDEKLE")
            << int(Qt::Key_E) << QStringList{QStringLiteral("quit")}
            << QStringList{QStringLiteral("Program kapatılacak Program açıken yedekleme yapılamaz")} << false;
        QTest::newRow("Alt+L menu bar YEDEKLE")
            << int(Qt::Key_L) << QStringList{QStringLiteral("quit")}
            << QStringList{QStringLiteral("Program kapatılacak Program açıken yedekleme yapılamaz")} << false;
        QTest::newRow("Alt+T RAF ETİKETİ")
            << int(Qt::Key_T) << QStringList{QStringLiteral("quit")}
            << QStringList{QStringLiteral("program KAPATILACAK RAF ETİKETİ PROGRAMI AÇILAÇAK ")} << false;
        QTest::newRow("Alt+W WEBCAM") << int(Qt::Key_W) << QStringList{QStringLiteral("minimise")}
                                      << QStringList{QStringLiteral("program minimize edilecek simge durumunda olacak ")}
                                      << true;
        // No answer is queued for the input, and the prompter then returns an empty one. That is
        // why the second text is the one for an empty path, and why the menu stays up.
        QTest::newRow("Alt+D Veriyolu Düzenle")
            << int(Qt::Key_D) << QStringList()
            << QStringList{QStringLiteral("veri yolu"), QStringLiteral("Veri yolunu boş gecemezsiniz işlem iptal edilecek")}
            << true;
        QTest::newRow("Alt+N ipucu") << int(Qt::Key_N) << QStringList() << QStringList{MainMenuDesk::networkHintText()}
                                     << true;
        QTest::newRow("Alt+A KAPAT") << int(Qt::Key_A) << QStringList{QStringLiteral("quit")} << QStringList() << false;
    }

    void keysRunTheirCommands()
    {
        QFETCH(int, key);
        QFETCH(QStringList, events);
        QFETCH(QStringList, texts);
        QFETCH(bool, menuStaysUp);
        MenuScreen s;
        QTest::keyClick(&s.window, Qt::Key(key), Qt::AltModifier);
        QCOMPARE(s.events, events);
        QCOMPARE(s.prompter.texts(), texts);
        // Opening another window and ending the program both take the menu off the screen;
        // minimising and mere messages leave it visible.
        QCOMPARE(s.window.isVisible(), menuStaysUp);
        // Applies to the backup, label and close keys alike: by the time quit is signalled the
        // database has been let go of.
        if (events.contains(QStringLiteral("quit")))
            QVERIFY(!s.db.connection().isAttached());
    }

    // With the sibling programs' paths leading nowhere, their keys say so and
    // the menu stays up, not minimised, its database attached.
    void missingProgramsLeaveTheMenuUp_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("program");
        QTest::newRow("Alt+E YEDEKLE") << int(Qt::Key_E) << QStringLiteral("backup");
        QTest::newRow("Alt+T RAF ETİKETİ") << int(Qt::Key_T) << QStringLiteral("labels");
        QTest::newRow("Alt+W WEBCAM") << int(Qt::Key_W) << QStringLiteral("camera");
    }

    void missingProgramsLeaveTheMenuUp()
    {
        QFETCH(int, key);
        QFETCH(QString, program);
        MenuScreen s;
        // The folder "yok" is never created, so nothing can be found at this path.
        const QString path = s.home.filePath(QStringLiteral("yok/") + program);
        s.settings.setProgramPath(program, path);
        QTest::keyClick(&s.window, Qt::Key(key), Qt::AltModifier);
        QCOMPARE(s.prompter.texts(), QStringList{core::missingProgramText(program, path)});
        QVERIFY(s.events.isEmpty());
        // The command stops before the launcher is asked to start anything. This launcher would
        // have reported success, so a start would have shown up here.
        QVERIFY(s.launcher.started.isEmpty());
        QVERIFY(s.window.isVisible());
        QVERIFY(!s.window.isMinimized());
        QVERIFY(s.db.connection().isAttached());
    }

    void everyPictureRunsTheSameCommandAsItsButton_data()
    {
        QTest::addColumn<QString>("caption");
        // The captions serve as lookup keys and have to match to the letter, including the blank
        // at the end of "KAPAT ".
        for (const char* c : {"ŞATIS YAP (SATIŞ EKRANINI AÇAR)", "KULLANICI ISLEMLERİ", "YEDEKLE", "RAF ETİKETİ",
                              "WEBCAM", "RAPORLAR", "HAKKINDA", "KAPAT ", "Veriyolu Düzenle", "Ağ da kullanım için ipuçu"})
            QTest::newRow(c) << QString::fromUtf8(c);
    }

    void everyPictureRunsTheSameCommandAsItsButton()
    {
        QFETCH(QString, caption);
        // Each call builds a fresh menu on a fresh database. Commands such as "KAPAT " end the
        // desk and others withdraw a button, so a second click on the same menu could not be
        // compared with the first.
        auto run = [&](bool picture) {
            MenuScreen s;
            QPushButton* button = s.window.commandButton(caption);
            QToolButton* pic = s.window.commandPicture(caption);
            if (!button || !pic)
                return QStringList{QStringLiteral("no such command")};
            if (picture)
                pic->click();
            else
                button->click();
            const bool about = s.window.aboutWindow() && s.window.aboutWindow()->isVisible();
            // The last entry is always present, either "about" or an empty string. A command that
            // does nothing therefore yields a list with one empty string, which the check below
            // recognises and turns down.
            return s.events + s.prompter.texts() + QStringList{about ? QStringLiteral("about") : QString()};
        };
        const QStringList byButton = run(false);
        QVERIFY2(byButton.size() > 1 || !byButton.value(0).isEmpty(), "the button did nothing");
        QCOMPARE(run(true), byButton);
    }

    void commandsNoLongerOfferedDisappear()
    {
        MenuScreen s;
        QPushButton* users = s.window.commandButton(QStringLiteral("KULLANICI ISLEMLERİ"));
        QPushButton* edit = s.window.commandButton(QStringLiteral("Veriyolu Düzenle"));
        QVERIFY(users->isVisible() && edit->isVisible());
        s.prompter.answerInput(QStringLiteral("/yeni.gdb"));
        s.prompter.answerQuestion(true);
        edit->click();
        // isHidden() tells whether the button itself was hidden. isVisible() would also be false
        // merely because the menu window around it is not on screen.
        QVERIFY(edit->isHidden());
        QVERIFY(s.window.commandPicture(QStringLiteral("Veriyolu Düzenle"))->isHidden());
        QCOMPARE(s.window.pathField()->text(), QStringLiteral("/yeni.gdb"));

        QTest::keyClick(&s.window, Qt::Key_Y, Qt::AltModifier); // the sales screen opens: the menu hides
        QVERIFY(!s.window.isVisible());
        // Showing the window again offers the data path edit once more, but the user editor stays
        // away for good after the sales screen was opened.
        s.window.show(); // back from the sales screen
        QVERIFY(users->isHidden());
        QVERIFY(s.window.commandPicture(QStringLiteral("KULLANICI ISLEMLERİ"))->isHidden());
        QVERIFY(!edit->isHidden());
    }

    void navigatorAndTypedFields()
    {
        MenuScreen s;
        // Moves to the second VERI row. The later write and the sales path must both follow this
        // row and not the first one.
        s.window.navigator()->button(ui::Navigator::Next)->click();
        QCOMPARE(s.window.pathField()->text(), QStringLiteral("/ikinci.gdb"));
        QCOMPARE(s.window.idField()->text(), QStringLiteral("2"));

        QLineEdit* path = s.window.pathField();
        path->setFocus();
        // The field still holds the old path, so everything is selected to let the typed text
        // replace it; otherwise the two could end up joined.
        path->selectAll();
        QTest::keyClicks(path, QStringLiteral("srv/3050:/d/K.gdb"));
        // Return does two things that are checked next: it moves on to the id field and it writes
        // the row.
        QTest::keyClick(path, Qt::Key_Return);
        QVERIFY(s.window.idField()->hasFocus());
        // Asks the table and not the field, since the field would show the typed text even if
        // nothing had been written.
        const fb::Value written = fb::scalar(s.db.connection(), QStringLiteral("select YOL from VERI where VERID = 2"));
        QCOMPARE(written.toString(), QStringLiteral("srv/3050:/d/K.gdb"));
        QTest::keyClick(&s.window, Qt::Key_Y, Qt::AltModifier);
        QCOMPARE(s.events, QStringList{QStringLiteral("sales:srv/3050:/d/K.gdb")});
    }

    void aboutWindowByKeyboard()
    {
        MenuScreen s;
        QTest::keyClick(&s.window, Qt::Key_H, Qt::AltModifier);
        QVERIFY(s.window.aboutWindow());
        QVERIFY(s.window.aboutWindow()->isVisible());
        QStringList shown;
        // Collects the texts of all labels, so the test depends on what is shown and not on how
        // the labels are arranged or named.
        for (const QLabel* l : s.window.aboutWindow()->findChildren<QLabel*>())
            shown << l->text();
        // "KASA-3" is the till name the fixture put into the settings, so the window has to take
        // it from there.
        for (const QString& line : admin::AboutWindow::lines(QStringLiteral("KASA-3")))
            QVERIFY2(shown.contains(line), qPrintable(line));
        QVERIFY(s.window.isVisible());
        QVERIFY(s.prompter.asked().isEmpty());
    }

    void closingTheWindowEndsTheProgram()
    {
        MenuScreen s;
        // Closing by the window frame takes the same way out as the KAPAT command: quit comes
        // once, the desk is closed and the database detached.
        QVERIFY(s.window.close());
        QCOMPARE(s.events, QStringList{QStringLiteral("quit")});
        QVERIFY(s.desk.isClosed());
        QVERIFY(!s.db.connection().isAttached());
    }

    void capsLockSwitchedOnThroughXkb()
    {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("Caps Lock is switched only on an X server (run with QT_QPA_PLATFORM=xcb)");
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        // The interface is null when the platform does not provide it, so it is checked before its
        // display is used.
        QVERIFY(x11 && x11->display());
        Display* display = x11->display();
        // Reads the lock state straight from the X server, independently of the class under test.
        // Its isOn() can then be compared with a second source.
        auto locked = [display] {
            XkbStateRec state{};
            XkbGetState(display, XkbUseCoreKbd, &state);
            return (state.locked_mods & LockMask) != 0;
        };
        // The state belongs to the X server and outlasts this program, so it is remembered here
        // and put back at the end.
        const bool before = locked();
        // The third argument selects which modifiers are changed and the fourth gives their new
        // values: LockMask with 0 switches Caps Lock off and leaves the other locks, such as Num
        // Lock, as they are.
        XkbLockModifiers(display, XkbUseCoreKbd, LockMask, 0);
        // Xlib may keep requests in a buffer. XSync sends them and waits until the server has
        // handled them, so the next question about the state gets the new answer.
        XSync(display, False);

        std::unique_ptr<admin::CapsLock> caps = admin::systemCapsLock();
        QVERIFY(!caps->isOn());
        caps->switchOn();
        XSync(display, False);
        QVERIFY(locked());
        QVERIFY(caps->isOn());

        XkbLockModifiers(display, XkbUseCoreKbd, LockMask, before ? LockMask : 0);
        XSync(display, False);
    }
};

// These tests create widgets, so they need a full QApplication.
QTEST_MAIN(MainMenuWindowTest)
#include "tst_mainmenuwindow.moc"
