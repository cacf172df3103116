#pragma once
// The program's start, in its fixed order:
//
//   1. the single-copy guard: a second copy says so and ends;
//   2. the login (desk and dialog): the login connection is attached to the
//      default database, the user list read, the window shaped; a database
//      that cannot be attached ends the program with the installer message
//      and the reason below it (AttachFailure); the installer is started
//      only where the reason is that this computer has no database engine;
//   3. the long-lived screens, in this order: main sales screen, report
//      container, fast-sale screen;
//   4. the login dialog is shown and the splash hidden.
//
// The screens of step 3 and the main menu serve the logged-in user, so they
// are created, in that order, when the login succeeds; then the main menu is
// shown. Every window of the run is registered by name in one
// WindowRegistry at login (registerWindows(), the one place that knows them
// all) and opened through it. "CIKIS", the third wrong password and the main
// menu's "KAPAT " end the program; so do SIGINT, SIGTERM and SIGHUP, through
// the same close.

#include <QObject>
#include <memory>

namespace core {
class Settings;
}
namespace ui {
class Prompter;
}
namespace fb {
class Connection;
}
namespace checkout {
class SalesScreen;
}
namespace admin {
class MainMenuWindow;
}

namespace app {

class LoginDesk;
class LoginDialog;
class SingleInstance;
class Splash;
class TerminationSignals;
class WindowRegistry;

class Startup : public QObject {
    Q_OBJECT
public:
    enum ExitCode {
        Done = 0,
        DatabaseMissing = 1, // the database could not be attached
        AlreadyRunning = 2,  // another copy runs
        CannotShape = 3,     // the login window could not be shaped
    };

    // The name of the single-copy guard: "Rozezo", or ROZEZO_INSTANCE_NAME
    // when that is set (tests run their own copies side by side).
    static QString instanceName();

    Startup(core::Settings& settings, Splash& splash, ui::Prompter& prompter, QObject* parent = nullptr);
    ~Startup() override;

    // Runs the start up to the login dialog. False: the program ends now, with exitCode().
    bool start();
    int exitCode() const { return exitCode_; }

    LoginDesk* loginDesk() const { return loginDesk_.get(); }
    LoginDialog* loginDialog() const { return loginDialog_.get(); }
    // The program's windows; nullptr before the login.
    WindowRegistry* windows() const { return windows_.get(); }
    admin::MainMenuWindow* mainMenu() const;
    checkout::SalesScreen* salesScreen() const;

private:
    bool fail(ExitCode code, const QString& message);
    // Starts the database server's installer; its path when no program is there, else empty.
    QString startServerInstaller() const;
    void registerWindows();
    void openScreens();
    void openMainMenu();
    void end();
    void quit();
    void shutDownSales();
    // The sales screen lent its database file to the label program: the
    // login's attachment to that same file goes too, and comes back after.
    void lendLogin();
    void takeLoginBack();

    core::Settings& settings_;
    Splash& splash_;
    ui::Prompter& prompter_;
    int exitCode_ = Done;
    bool loginLent_ = false;

    // Declared in the order of creation: destroyed the other way round.
    std::unique_ptr<SingleInstance> guard_;
    std::unique_ptr<LoginDesk> loginDesk_;
    std::unique_ptr<LoginDialog> loginDialog_;
    std::unique_ptr<TerminationSignals> signals_;
    std::unique_ptr<fb::Connection> mainConnection_;
    std::unique_ptr<WindowRegistry> windows_; // owns every window and its desk
};

} // namespace app
