// ctest-label: gui
// The window registry with small stand-in windows: a window opened by name is
// made once, shown in front and the same window at every later opening; an
// unknown name opens nothing; a window that opens on an argument gets it; the
// registry owns every desk and window it made and destroys them the last made
// first, each window before its desk, a window parented to an earlier one too;
// a one-line registration makes a small window over the window it names, which
// takes the keyboard back when the small one gives it back.

#include "app/screens/WindowRegistry.h"
#include "core/Settings.h"
#include "core/fb/Connection.h"
#include "ui/ScriptedPrompter.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

QStringList gone; // "<what> <name>" as each stand-in is destroyed

class NoteDesk : public QObject {
    Q_OBJECT
public:
    explicit NoteDesk(const session::Context& c) : user(c.user.userName) {}
    ~NoteDesk() override { gone << QStringLiteral("desk ") + objectName(); }
    QString user;
};

class NoteWindow : public QWidget {
    Q_OBJECT
public:
    explicit NoteWindow(NoteDesk& d, QWidget* parent = nullptr) : QWidget(parent, Qt::Window), desk(d) {}
    ~NoteWindow() override { gone << QStringLiteral("window ") + objectName(); }
    NoteDesk& desk;
    QStringList openedOn;
};

// A screen that holds the keyboard and opens on its argument (as the sales screen).
class HomeWindow : public QWidget, public ui::KeyboardHome {
    Q_OBJECT
public:
    explicit HomeWindow(NoteDesk&, QWidget* parent = nullptr) : QWidget(parent, Qt::Window) {}
    void showOn(const QVariant& argument) { openedOn << argument.toString(); }
    void takeKeyboardBack() override { ++keyboardBack; }
    QStringList openedOn;
    int keyboardBack = 0;
};

class SmallNote : public ui::SmallWindow {
    Q_OBJECT
public:
    explicit SmallNote(NoteDesk& d, QWidget* parent = nullptr) : ui::SmallWindow(parent, GivesBack::OnClose), desk(d) {}
    NoteDesk& desk;
};

session::LoggedInUser cashier()
{
    session::LoggedInUser u;
    u.userName = QStringLiteral("AYŞE");
    return u;
}

struct Registry {
    QTemporaryDir home;
    core::Settings settings{home.path()};
    ui::ScriptedPrompter prompter;
    fb::Connection login;
    fb::Connection sales;
    std::unique_ptr<app::WindowRegistry> windows =
        std::make_unique<app::WindowRegistry>(settings, cashier(), prompter, login, sales);
    int made = 0;

    // A window named `name` over its own desk, counted as it is made.
    void addNoted(const QString& name)
    {
        windows->add(name, [this, name](const session::Context& c) {
            ++made;
            auto desk = std::make_unique<NoteDesk>(c);
            desk->setObjectName(name);
            auto window = std::make_unique<NoteWindow>(*desk);
            window->setObjectName(name);
            return app::Made(std::move(desk), std::move(window));
        });
    }
};

} // namespace

class WindowRegistryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aWindowOpenedByNameIsMadeOnceAndReused()
    {
        Registry r;
        r.addNoted(QStringLiteral("stock"));
        QVERIFY(r.windows->isRegistered(QStringLiteral("stock")));
        QVERIFY(!r.windows->window<NoteWindow>(QStringLiteral("stock"))); // not made before it is asked for
        QCOMPARE(r.made, 0);

        // Asked for through the context's windows, as a desk or screen asks.
        ui::Windows& byName = r.windows->context().windows;
        QVERIFY(byName.open(QStringLiteral("stock")));
        auto* first = r.windows->window<NoteWindow>(QStringLiteral("stock"));
        QVERIFY(first);
        QVERIFY(first->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(first));
        QCOMPARE(first->desk.user, QStringLiteral("AYŞE")); // the desk got the context
        QCOMPARE(r.windows->desk<NoteDesk>(QStringLiteral("stock")), &first->desk);

        first->close();
        QVERIFY(byName.open(QStringLiteral("stock")));
        QCOMPARE(r.windows->window<NoteWindow>(QStringLiteral("stock")), first);
        QVERIFY(first->isVisible());
        QCOMPARE(r.windows->create(QStringLiteral("stock")), first);
        QCOMPARE(r.made, 1);
    }

    // The gate (the sales screen selling without the server) keeps a
    // window closed and unmade; open again, the window opens.
    void theGateKeepsAWindowClosed()
    {
        Registry r;
        r.addNoted(QStringLiteral("stock"));
        bool shut = true;
        QStringList asked;
        r.windows->setGate([&](const QString& name) {
            asked << name;
            return !shut;
        });
        QVERIFY(!r.windows->open(QStringLiteral("stock")));
        QCOMPARE(r.made, 0);
        shut = false;
        QVERIFY(r.windows->open(QStringLiteral("stock")));
        QVERIFY(r.windows->window<NoteWindow>(QStringLiteral("stock"))->isVisible());
        QCOMPARE(asked, (QStringList{QStringLiteral("stock"), QStringLiteral("stock")}));
    }

    void anUnknownNameOpensNothing()
    {
        Registry r;
        r.addNoted(QStringLiteral("stock"));
        QVERIFY(!r.windows->open(QStringLiteral("reports")));
        QVERIFY(!r.windows->create(QStringLiteral("reports")));
        QVERIFY(!r.windows->isRegistered(QStringLiteral("reports")));
        QCOMPARE(r.made, 0);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void aWindowOpensOnTheArgumentItIsGiven()
    {
        Registry r;
        r.windows->add(QStringLiteral("sales"), [](const session::Context& c) {
            auto desk = std::make_unique<NoteDesk>(c);
            auto window = std::make_unique<NoteWindow>(*desk);
            NoteWindow* w = window.get();
            return app::Made(std::move(desk), std::move(window),
                             [w](const QVariant& path) { w->openedOn << path.toString(); });
        });
        QVERIFY(r.windows->open(QStringLiteral("sales"), QStringLiteral("/srv/a.gdb")));
        QVERIFY(r.windows->open(QStringLiteral("sales"), QStringLiteral("/srv/b.gdb")));
        auto* w = r.windows->window<NoteWindow>(QStringLiteral("sales"));
        QCOMPARE(w->openedOn, (QStringList{QStringLiteral("/srv/a.gdb"), QStringLiteral("/srv/b.gdb")}));
        QVERIFY(!w->isVisible()); // its own opening decides how it shows
    }

    void aSmallWindowOverAKeyboardHomeGivesItTheKeyboardBack()
    {
        Registry r;
        int wired = 0;
        r.windows->add<NoteDesk, HomeWindow>(QStringLiteral("sales"));
        r.windows->add<NoteDesk, SmallNote>(QStringLiteral("groups"), QStringLiteral("sales"),
                                            [&wired](NoteDesk& desk, SmallNote& window) {
                                                ++wired;
                                                QCOMPARE(&window.desk, &desk);
                                            });
        QVERIFY(r.windows->open(QStringLiteral("groups"))); // makes the screen first, not shown
        auto* home = r.windows->window<HomeWindow>(QStringLiteral("sales"));
        auto* small = r.windows->window<SmallNote>(QStringLiteral("groups"));
        QVERIFY(home && small);
        QCOMPARE(small->parentWidget(), home);
        QVERIFY(small->isVisible() && small->isWindow());
        QCOMPARE(wired, 1);
        QCOMPARE(home->keyboardBack, 0);
        small->close();
        QCOMPARE(home->keyboardBack, 1);
        QVERIFY(r.windows->open(QStringLiteral("groups"))); // the same window again, wired once
        QCOMPARE(wired, 1);

        // The screen's own way of opening, on its argument.
        QVERIFY(r.windows->open(QStringLiteral("sales"), QStringLiteral("/srv/a.gdb")));
        QCOMPARE(home->openedOn, QStringList{QStringLiteral("/srv/a.gdb")});
        QVERIFY(!home->isVisible());
    }

    void theRegistryDestroysWhatItMadeTheLastMadeFirst()
    {
        gone.clear();
        {
            Registry r;
            r.windows->add<NoteDesk, NoteWindow>(QStringLiteral("menu"));
            r.windows->add(QStringLiteral("password"), [&r](const session::Context& c) {
                // Kept above the menu window: made after it, as its child.
                auto* menu = r.windows->create<NoteWindow>(QStringLiteral("menu"));
                auto desk = std::make_unique<NoteDesk>(c);
                desk->setObjectName(QStringLiteral("password"));
                auto window = std::make_unique<NoteWindow>(*desk, menu);
                window->setObjectName(QStringLiteral("password"));
                return app::Made(std::move(desk), std::move(window));
            });
            r.addNoted(QStringLiteral("never"));
            QVERIFY(r.windows->open(QStringLiteral("password"))); // makes the menu window first
            r.windows->window<NoteWindow>(QStringLiteral("menu"))->setObjectName(QStringLiteral("menu"));
            r.windows->desk<NoteDesk>(QStringLiteral("menu"))->setObjectName(QStringLiteral("menu"));
            QCOMPARE(r.windows->window<NoteWindow>(QStringLiteral("password"))->parentWidget(),
                     r.windows->window<NoteWindow>(QStringLiteral("menu")));
            QVERIFY(gone.isEmpty());
        }
        QCOMPARE(gone, (QStringList{QStringLiteral("window password"), QStringLiteral("desk password"),
                                    QStringLiteral("window menu"), QStringLiteral("desk menu")}));
    }
};

QTEST_MAIN(WindowRegistryTest)
#include "tst_windowregistry.moc"
