#pragma once
// The program's start, in its fixed order:
//
//   1. the single-copy guard: a second copy says so and ends;
//   2. the login (desk and dialog): the login connection is attached to the
//      default database, the user list read, the window shaped; a database
//      that cannot be attached ends the program with the installer message;
//   3. the long-lived screens, in this order: main sales screen, report
//      container, fast-sale screen;
//   4. the login dialog is shown and the splash hidden.
//
// The screens of step 3 and the main menu serve the logged-in user, so they
// are created, in that order, when the login succeeds; then the main menu is
// shown. "CIKIS", the third wrong password and the main menu's "KAPAT "
// end the program; so do SIGINT, SIGTERM and SIGHUP, through the same close.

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
class SalesDesk;
class SalesScreen;
} // namespace checkout
namespace admin {
class MainMenuDesk;
class MainMenuWindow;
class UserEditorWindow;
} // namespace admin

namespace app {

class LoginDesk;
class LoginDialog;
class SingleInstance;
class Splash;
class TerminationSignals;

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
    admin::MainMenuWindow* mainMenu() const { return menuWindow_.get(); }
    checkout::SalesScreen* salesScreen() const { return salesScreen_.get(); }

private:
    bool fail(ExitCode code, const QString& message);
    void startServerInstaller() const;
    void openScreens();
    void openMainMenu();
    void openSales(const QString& dataPath);
    void openUserEditor();
    void end();
    void quit();

    core::Settings& settings_;
    Splash& splash_;
    ui::Prompter& prompter_;
    int exitCode_ = Done;

    // Declared in the order of creation: destroyed the other way round.
    std::unique_ptr<SingleInstance> guard_;
    std::unique_ptr<LoginDesk> loginDesk_;
    std::unique_ptr<LoginDialog> loginDialog_;
    std::unique_ptr<TerminationSignals> signals_;
    std::unique_ptr<fb::Connection> mainConnection_;
    std::unique_ptr<checkout::SalesDesk> salesDesk_;
    std::unique_ptr<checkout::SalesScreen> salesScreen_;
    std::unique_ptr<admin::MainMenuDesk> menuDesk_;
    std::unique_ptr<admin::MainMenuWindow> menuWindow_;
    std::unique_ptr<admin::UserEditorWindow> userEditor_;
};

} // namespace app
