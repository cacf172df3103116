// ctest-label: db
// The main menu's commands against a real database: the data path edit and
// its questions, opening the sales screen (data path, Caps Lock, the user
// editor command going away), the user editor's right, the sibling programs
// and how the program ends around them, and "KAPAT ".

#include "admin/CapsLock.h"
#include "admin/MainMenuDesk.h"
#include "core/ProgramLauncher.h"
#include "ui/ScriptedPrompter.h"
#include "core/Settings.h"
#include "RecordedWindows.h"
#include "StandIn.h"
#include "TempDatabase.h"
#include "core/Dataset.h"
#include "core/fb/Connection.h"
#include "core/fb/Statement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using admin::MainMenuDesk;
using Asked = ui::ScriptedPrompter::Asked;

namespace {

// The tests use this path as plain text: it is compared in VERI rows, in the window events and in
// the arguments given to other programs.
const QString kPath = QStringLiteral("/srv/rozezo/Kervana.gdb");

// Records what would have been started, and whether this program still held
// the database at that moment.
struct RecordingLauncher : core::ProgramLauncher {
    // Not owned. It has to be set before the first start(), which reads it without a null check;
    // the Menu constructor sets it before it hands the launcher to the desk.
    fb::Connection* login = nullptr;
    QStringList started;
    QList<QStringList> arguments;
    // Grows together with started and arguments, so entry n of the three lists describes the same
    // start.
    QList<bool> attachedAtStart;
    // Creates no process and reports success, so the desk carries on as it would after a real
    // start. The attachment is noted at the moment of the call, because afterwards nobody could
    // tell whether the desk detached before or after starting the program.
    bool start(const QString& path, const QStringList& args) override
    {
        started << path;
        arguments << args;
        attachedAtStart << login->isAttached();
        return true;
    }
};

// Takes the same key the settings use for the program's path. Anything other than "backup" and
// "labels" runs the camera command, so a misspelt key in a data row would test the camera.
void run(MainMenuDesk& desk, const QString& program)
{
    if (program == u"backup")
        desk.backup();
    else if (program == u"labels")
        desk.shelfLabels();
    else
        desk.camera();
}

// Counts the switching apart from the state. When Caps Lock is on from the beginning, it is also
// on at the end whether or not the desk switched it; only the counter tells the two cases apart.
struct FakeCapsLock : admin::CapsLock {
    bool on = false;
    int switched = 0;
    bool isOn() const override { return on; }
    void switchOn() override
    {
        ++switched;
        on = true;
    }
};

// TANIMLAMA is passed as raw text and not as a bool, so that a test can try spellings such as
// "TRUE" or an empty value. SATIS is "True" for everyone.
session::LoggedInUser user(const QString& tanimlama)
{
    session::LoggedInUser u;
    u.id = 1;
    u.userName = QStringLiteral("KASIYER");
    u.rights = session::Rights({{QStringLiteral("TANIMLAMA"), tanimlama}, {QStringLiteral("SATIS"), QStringLiteral("True")}});
    return u;
}

// The menu after login, on a database whose VERI holds the given rows.
struct Menu {
    // The order of the members matters: they are built from top to bottom and destroyed from
    // bottom to top. Settings needs the folder, windows needs events, and the desk takes nearly
    // all of them, so it is built last and goes first.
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

    // By default the user may edit users, VERI has the single row 1 with kPath, and program starts
    // are only recorded.
    explicit Menu(const QString& tanimlama = QStringLiteral("True"), const QList<QPair<int, QString>>& veri = {{1, kPath}},
                  bool recordPrograms = true)
        : desk(session::Context{settings, user(tanimlama), prompter, db.connection(), sales, windows})
    {
        // The rows go in before desk.show() below, so the desk finds them when it is first shown.
        for (const auto& [id, yol] : veri)
            fb::exec(db.connection(), QStringLiteral("insert into VERI (VERID, YOL) values (:id, :yol)"),
                     {{QStringLiteral("id"), id}, {QStringLiteral("yol"), yol}});
        launcher.login = &db.connection();
        // Without this call the desk keeps the launcher it has by itself, which starts programs
        // for real. The tests that pass false depend on that.
        if (recordPrograms)
            desk.setProgramLauncher(launcher);
        desk.setCapsLock(caps);
        // Makes a slot that appends a fixed name to events. The window recorder writes to the same
        // list, so the order between a signal and the opening of a window can be compared too.
        auto record = [this](const char* name) { return [this, name] { events << QString::fromLatin1(name); }; };
        QObject::connect(&desk, &MainMenuDesk::menuHideRequested, &desk, record("hide"));
        QObject::connect(&desk, &MainMenuDesk::minimiseRequested, &desk, record("minimise"));
        QObject::connect(&desk, &MainMenuDesk::showSplashRequested, &desk, record("splash+"));
        QObject::connect(&desk, &MainMenuDesk::hideSplashRequested, &desk, record("splash-"));
        QObject::connect(&desk, &MainMenuDesk::aboutToClose, &desk, record("aboutToClose"));
        QObject::connect(&desk, &MainMenuDesk::quitRequested, &desk, record("quit"));
        desk.show();
        // Drops whatever the first showing signalled. Each test can then compare the complete list
        // and not just its tail.
        events.clear();
    }

    // VERI as another till sees it: only what was committed, "id=YOL" per row.
    QStringList committedVeri()
    {
        // A second connection has its own transaction, so a change that the login connection has
        // not committed stays invisible here. It also works after the desk has detached the login
        // connection, which the closing test relies on.
        fb::Connection other;
        other.attach(db.params());
        QStringList rows;
        fb::Statement s(other, QStringLiteral("select VERID, YOL from VERI order by VERID"));
        s.open();
        while (s.next())
            rows << QString::number(s.value(0).toInt()) + u'=' + s.value(1).toString();
        // The statement lives on this connection, so it is closed before the connection is
        // detached.
        s.close();
        other.detach();
        return rows;
    }
};

} // namespace

class MainMenuTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dataPathEditAnsweredYesWritesAndHidesTheCommandUntilShownAgain()
    {
        Menu m;
        const QString typed = QStringLiteral("192.168.1.7/3050:/srv/rozezo/Kervana.gdb");
        // The blanks around the path are deliberate: the message and the stored row below are both
        // compared with the path without them.
        m.prompter.answerInput(QStringLiteral("  ") + typed + QStringLiteral(" "));
        m.prompter.answerQuestion(true);
        m.desk.editDataPath();

        const QList<Asked>& asked = m.prompter.asked();
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked[0].kind, Asked::Input);
        QCOMPARE(asked[0].title, QStringLiteral("veriyolu girin"));
        QCOMPARE(asked[0].text, QStringLiteral("veri yolu"));
        // The input box starts empty; it does not suggest the path in use.
        QCOMPARE(asked[0].defaultValue, QString());
        QCOMPARE(asked[1].kind, Asked::Message);
        QCOMPARE(asked[1].text, QStringLiteral("seçtiginiz veri yolu ") + typed);
        QCOMPARE(asked[2].kind, Asked::Question);
        QCOMPARE(asked[2].text, QStringLiteral("seçtiginiz veri yolunu onaylıyormusunuz"));
        QCOMPARE(asked[2].title, QStringLiteral("veri yolu onaylama"));

        // The list has one entry with id 1: the edit changed the existing row and added none, and
        // it was committed without any further step.
        QCOMPARE(m.committedVeri(), QStringList{QStringLiteral("1=") + typed});
        QVERIFY(!m.desk.dataPathEditOffered());
        m.desk.editDataPath(); // not offered: asks nothing
        QCOMPARE(m.prompter.asked().size(), 3);

        m.desk.openSales(); // the new path takes effect at the next opening
        QVERIFY(m.events.contains(QStringLiteral("sales:") + typed));

        m.desk.show();
        QVERIFY(m.desk.dataPathEditOffered());
    }

    void dataPathEditRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("asksQuestion");
        QTest::addColumn<QStringList>("texts");
        // The texts column holds the whole conversation. Answering No comes after all three steps,
        // the input, the message and the question, and still changes nothing.
        QTest::newRow("answered No") << QStringLiteral("/yeni/Kervana.gdb") << true
                                     << QStringList{QStringLiteral("veri yolu"),
                                                    QStringLiteral("seçtiginiz veri yolu /yeni/Kervana.gdb"),
                                                    QStringLiteral("seçtiginiz veri yolunu onaylıyormusunuz")};
        // Blank input ends after the second text. The question is never reached, which is why
        // these rows have asksQuestion false.
        const QStringList empty{QStringLiteral("veri yolu"),
                                QStringLiteral("Veri yolunu boş gecemezsiniz işlem iptal edilecek")};
        QTest::newRow("empty") << QString() << false << empty;
        QTest::newRow("only blanks") << QStringLiteral("   ") << false << empty;
    }

    void dataPathEditRefused()
    {
        QFETCH(QString, typed);
        QFETCH(bool, asksQuestion);
        QFETCH(QStringList, texts);
        Menu m;
        m.prompter.answerInput(typed);
        // The answer is queued only when the question will come, since an unused one would make
        // the check of remainingAnswers() below fail.
        if (asksQuestion)
            m.prompter.answerQuestion(false);
        m.desk.editDataPath();
        QCOMPARE(m.prompter.texts(), texts);
        QCOMPARE(m.prompter.remainingAnswers(), 0);
        // Both sides are checked: the committed table as another connection sees it, and the row
        // the desk itself holds. A refused edit must leave neither changed.
        QCOMPARE(m.committedVeri(), QStringList{QStringLiteral("1=") + kPath});
        QCOMPARE(m.desk.dataPaths().text(QStringLiteral("YOL")), kPath);
        QVERIFY(m.desk.dataPathEditOffered());
    }

    void emptyDataPathTableGetsItsFirstRowFromTheEdit()
    {
        Menu m(QStringLiteral("True"), {});
        m.desk.openSales(); // no row: the sales screen gets an empty path
        // Index 1 comes after "splash+". value() gives an empty string when the list is too short,
        // so a missing event fails the comparison and does not stop the program on a bad index.
        QCOMPARE(m.events.value(1), QStringLiteral("sales:"));
        m.prompter.answerInput(kPath);
        m.prompter.answerQuestion(true);
        m.desk.editDataPath();
        const QStringList rows = m.committedVeri();
        QCOMPARE(rows.size(), 1);
        // Only the end of the row is compared, because the test does not fix which id the first
        // row gets. For example "1=" followed by kPath would pass, and so would any other id.
        QVERIFY2(rows[0].endsWith(u'=' + kPath), qPrintable(rows[0]));
    }

    void openingSalesPassesThePathAndSwitchesCapsLockOnOnlyWhenOff_data()
    {
        QTest::addColumn<bool>("capsOn");
        QTest::newRow("caps lock off") << false;
        QTest::newRow("caps lock on") << true;
    }

    void openingSalesPassesThePathAndSwitchesCapsLockOnOnlyWhenOff()
    {
        QFETCH(bool, capsOn);
        Menu m;
        m.caps.on = capsOn;
        QVERIFY(m.desk.userEditorOffered());
        m.desk.openSales();
        // The order is part of the check: the splash covers the opening, the sales window is there
        // before the menu hides, and the splash goes last, so that the screen is not left empty in
        // between.
        QCOMPARE(m.events, (QStringList{QStringLiteral("splash+"), QStringLiteral("sales:") + kPath,
                                        QStringLiteral("hide"), QStringLiteral("splash-")}));
        // One switch when it was off, none when it was on. Switching without asking first would
        // give 1 in both rows.
        QCOMPARE(m.caps.switched, capsOn ? 0 : 1);
        QVERIFY(m.caps.on);
        QVERIFY(m.prompter.asked().isEmpty());

        // "KULLANICI ISLEMLERİ" is gone for the rest of the run, also back in the menu.
        QVERIFY(!m.desk.userEditorOffered());
        m.desk.show();
        QVERIFY(!m.desk.userEditorOffered());
        m.events.clear();
        // Called although it is no longer offered: it has to do nothing at all. Even the message
        // for users without the right must not appear, as this user has the right.
        m.desk.openUserEditor();
        QVERIFY(m.events.isEmpty());
        QVERIFY(m.prompter.asked().isEmpty());
    }

    void userEditorWantsExactlyTrue_data()
    {
        QTest::addColumn<QString>("tanimlama");
        QTest::addColumn<bool>("opens");
        QTest::newRow("True") << QStringLiteral("True") << true;
        // Differs from the accepted value only in its letter case, as does the next row. A
        // comparison that ignores case would let both in.
        QTest::newRow("TRUE") << QStringLiteral("TRUE") << false;
        QTest::newRow("true") << QStringLiteral("true") << false;
        QTest::newRow("False") << QStringLiteral("False") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void userEditorWantsExactlyTrue()
    {
        QFETCH(QString, tanimlama);
        QFETCH(bool, opens);
        Menu m(tanimlama);
        m.desk.openUserEditor();
        if (opens) {
            // The editor opens first and the menu hides afterwards, the same order as with the
            // sales screen.
            QCOMPARE(m.events, (QStringList{QStringLiteral("users"), QStringLiteral("hide")}));
            QVERIFY(m.prompter.asked().isEmpty());
        } else {
            QVERIFY(m.events.isEmpty());
            // The blank at the front belongs to the text and is compared with it.
            QCOMPARE(m.prompter.texts(), QStringList{QStringLiteral(" Yetkili değilsiniz")});
        }
    }

    // Each sibling command with its program there: the Part's message, the
    // program started (the label program on the current row's data path,
    // with this program's home), then this program ends or is minimised.
    void siblingPrograms_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<bool>("givenDatabase");
        QTest::newRow("YEDEKLE") << QStringLiteral("backup") << QStringLiteral("rozezo-yedek")
                                 << QStringLiteral("Program kapatılacak Program açıken yedekleme yapılamaz") << true
                                 << false;
        QTest::newRow("RAF ETİKETİ") << QStringLiteral("labels") << QStringLiteral("rozezo-etiket")
                                     << QStringLiteral("program KAPATILACAK RAF ETİKETİ PROGRAMI AÇILAÇAK ") << true
                                     << true;
        // The same command and the same message as the row above, with only the file name changed.
        // The arguments --home and --db go to the program named rozezo-etiket; a program with
        // another name is started without arguments.
        QTest::newRow("RAF ETİKETİ, the shop's own program") << QStringLiteral("labels") << QStringLiteral("etiketci")
                                     << QStringLiteral("program KAPATILACAK RAF ETİKETİ PROGRAMI AÇILAÇAK ") << true
                                     << false;
        QTest::newRow("WEBCAM") << QStringLiteral("camera") << QStringLiteral("rozezo-kamera")
                                << QStringLiteral("program minimize edilecek simge durumunda olacak ") << false << false;
    }

    void siblingPrograms()
    {
        QFETCH(QString, program);
        QFETCH(QString, file);
        QFETCH(QString, message);
        QFETCH(bool, ends);
        QFETCH(bool, givenDatabase);
        Menu m;
        const testsupport::StandIn standIn(m.home.filePath(QStringLiteral("kardes/") + file));
        m.settings.setProgramPath(program, standIn.path());
        run(m.desk, program);

        QCOMPARE(m.prompter.texts(), QStringList{message});
        QCOMPARE(m.launcher.started, QStringList{standIn.path()});
        const QStringList expected = givenDatabase ? QStringList{QStringLiteral("--home"), m.settings.home(),
                                                                 QStringLiteral("--db"), kPath}
                                                   : QStringList();
        // The outer list counts the starts and the inner one holds the arguments. For the camera
        // the expected value is therefore one empty list, not an empty outer list, which would
        // mean that nothing was started.
        QCOMPARE(m.launcher.arguments, QList<QStringList>{expected});
        if (ends) {
            // The backup and label programs find the database let go of and committed.
            QCOMPARE(m.launcher.attachedAtStart, QList<bool>{false});
            QCOMPARE(m.events, (QStringList{QStringLiteral("aboutToClose"), QStringLiteral("quit")}));
            QVERIFY(!m.db.connection().isAttached());
        } else {
            // The camera program runs beside this one, so the login connection has to stay
            // attached during the start and after it.
            QCOMPARE(m.launcher.attachedAtStart, QList<bool>{true});
            QCOMPARE(m.events, QStringList{QStringLiteral("minimise")});
            QVERIFY(m.db.connection().isAttached());
            m.events.clear();
            m.desk.openReports(); // still running
            QCOMPARE(m.events, (QStringList{QStringLiteral("reports:") + kPath, QStringLiteral("hide")}));
        }
    }

    // A program whose path leads to nothing (no file, a folder, a file that
    // cannot run): said with the path, and this program neither ends nor is
    // minimised, its database still attached.
    void missingSiblingProgramIsSaidAndNothingEnds_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("where");
        // The folder "yok" is not created, so here even the directory of the program is missing.
        QTest::newRow("YEDEKLE, no file") << QStringLiteral("backup") << QStringLiteral("Yedekleme programı")
                                          << QStringLiteral("yok/otoyedek");
        QTest::newRow("RAF ETİKETİ, a folder") << QStringLiteral("labels") << QStringLiteral("Raf etiketi programı")
                                               << QStringLiteral("klasor");
        QTest::newRow("WEBCAM, not executable") << QStringLiteral("camera") << QStringLiteral("Kamera programı")
                                                << QStringLiteral("kamera.txt");
    }

    void missingSiblingProgramIsSaidAndNothingEnds()
    {
        QFETCH(QString, program);
        QFETCH(QString, title);
        QFETCH(QString, where);
        Menu m(QStringLiteral("True"), {{1, kPath}}, /*recordPrograms=*/false);
        // The folder and the text file are made for every row, though each row looks at one path
        // only. An ordinary new file has no execute permission, which is what the camera row
        // needs.
        QDir(m.home.path()).mkdir(QStringLiteral("klasor"));
        QFile text(m.home.filePath(QStringLiteral("kamera.txt")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.close();
        const QString path = m.home.filePath(where);
        m.settings.setProgramPath(program, path);
        run(m.desk, program);

        QCOMPARE(m.prompter.texts().size(), 1);
        // The single message must help the user put things right: it names the program, the place
        // searched, and the settings section and key under which the path is kept.
        const QString said = m.prompter.texts().first();
        QVERIFY2(said.startsWith(title + QStringLiteral(" bulunamadı")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("Aranan yer: ") + path), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("[programs]")) && said.contains(program), qPrintable(said));
        QVERIFY(m.events.isEmpty()); // neither ended nor minimised
        QVERIFY(!m.desk.isClosed());
        QVERIFY(m.db.connection().isAttached());
        // Opening another window shows that the desk still takes commands; a closed desk would
        // record nothing.
        m.desk.openReports();
        QCOMPARE(m.events, (QStringList{QStringLiteral("reports:") + kPath, QStringLiteral("hide")}));
    }

    // "RAF ETİKETİ" for real: the label program (a stand-in under its name)
    // runs with this program's home and the data path of the current row.
    void shelfLabelsStartTheLabelProgramForReal()
    {
        Menu m(QStringLiteral("True"), {{1, kPath}, {2, QStringLiteral("192.168.1.7/3050:/srv/ikinci.gdb")}},
               /*recordPrograms=*/false);
        const testsupport::StandIn labels(m.home.filePath(QStringLiteral("bin/rozezo-etiket")));
        m.settings.setProgramPath(QStringLiteral("labels"), labels.path());
        // Moves to the second row before the command runs. With the first row current, a desk that
        // took the first path every time would pass unnoticed.
        m.desk.dataPaths().next();
        m.desk.shelfLabels();
        // The program runs as a separate process, so its arguments can be read only after it has
        // reported that it ran.
        QVERIFY(labels.waitUntilRan());
        QCOMPARE(labels.arguments(), (QStringList{QStringLiteral("--home"), m.settings.home(), QStringLiteral("--db"),
                                                  QStringLiteral("192.168.1.7/3050:/srv/ikinci.gdb")}));
        QCOMPARE(m.events.last(), QStringLiteral("quit"));
    }

    void detachedLauncherStartsOnlyAnExecutableFile()
    {
        QTemporaryDir dir;
        const QString script = dir.filePath(QStringLiteral("kamera"));
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexit 0\n");
        f.close();
        core::DetachedLauncher launcher;
        QVERIFY(!launcher.isThere(script));
        QVERIFY(!launcher.start(script, {})); // not executable yet
        // Adds the execute bit to the permissions already there. Nothing else about the file
        // changes, so the different results before and after come from this bit alone.
        QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
        QVERIFY(launcher.isThere(script));
        QVERIFY(launcher.start(script, {}));
        QVERIFY(!launcher.start(dir.filePath(QStringLiteral("yok")), {}));
        // A folder usually carries the execute bit as well, so looking at that bit would not be
        // enough to turn it down.
        QVERIFY(!launcher.start(dir.path(), {})); // a folder
        QVERIFY(!launcher.start(QString(), {}));
    }

    void closeCommitsTheLoginsWorkDetachesAndEndsOnce()
    {
        Menu m;
        // What a listener still writes on the login connection when the menu closes is kept.
        QObject::connect(&m.desk, &MainMenuDesk::aboutToClose, &m.desk, [&m] {
            // This runs while aboutToClose is being emitted, on the connection that close() is
            // about to detach. The row "2=son" is found below only if the commit comes after the
            // signal.
            fb::exec(m.db.connection(), QStringLiteral("insert into VERI (VERID, YOL) values (2, 'son')"));
        });
        m.desk.close();
        QCOMPARE(m.events, (QStringList{QStringLiteral("aboutToClose"), QStringLiteral("quit")}));
        QVERIFY(!m.db.connection().isAttached());
        QCOMPARE(m.committedVeri(), (QStringList{QStringLiteral("1=") + kPath, QStringLiteral("2=son")}));
        m.desk.close();
        m.desk.openSales();
        // Still the two events of the first close: neither the second close() nor a command given
        // afterwards adds anything.
        QCOMPARE(m.events.size(), 2);
    }

    void editedFieldsAreWrittenAtOnceAndADuplicateKeyIsRefused()
    {
        Menu m(QStringLiteral("True"), {{1, kPath}, {2, QStringLiteral("/ikinci.gdb")}});
        QVERIFY(m.desk.saveFields(QStringLiteral("/yeni.gdb"), QStringLiteral("1")));
        QCOMPARE(m.committedVeri(), (QStringList{QStringLiteral("1=/yeni.gdb"), QStringLiteral("2=/ikinci.gdb")}));

        // The current row has id 1, and id 2 belongs to the other row. The new path would be fine
        // by itself, but the edit is refused as a whole, so the path stays "/yeni.gdb".
        QVERIFY(!m.desk.saveFields(QStringLiteral("/baska.gdb"), QStringLiteral("2")));
        QCOMPARE(m.prompter.asked().size(), 1);
        QCOMPARE(m.prompter.asked()[0].icon, ui::Icon::Error);
        QCOMPARE(m.desk.dataPaths().text(QStringLiteral("YOL")), QStringLiteral("/yeni.gdb"));
        QCOMPARE(m.desk.dataPaths().integer(QStringLiteral("VERID")), 1);

        // Nothing of the refused edit rides along with the next one.
        QVERIFY(m.desk.saveFields(QStringLiteral("/son.gdb"), QString()));
        QCOMPARE(m.committedVeri(), (QStringList{QStringLiteral("1=/son.gdb"), QStringLiteral("2=/ikinci.gdb")}));
    }

    void showingTheMenuAttachesTheUserDatabaseWhenDetached()
    {
        Menu m;
        m.db.connection().detach();
        // The desk attaches to the path from the settings, so the settings must point at the
        // temporary database before show() runs.
        m.settings.setDefaultDatabasePath(m.db.path());
        m.desk.show();
        QVERIFY(m.db.connection().isAttached());
        QCOMPARE(m.desk.dataPaths().text(QStringLiteral("YOL")), kPath);
        QCOMPARE(m.events, QStringList{QStringLiteral("splash-")});
        QVERIFY(m.prompter.asked().isEmpty());
    }
};

// No window is created here, so a program without a GUI is enough. The moc file below is included
// because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(MainMenuTest)
#include "tst_mainmenu.moc"
