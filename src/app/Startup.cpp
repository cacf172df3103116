#include "app/Startup.h"

#include "admin/AboutWindow.h" // MainMenuWindow.h's aboutWindow() needs the whole type
#include "app/LoginDesk.h"
#include "app/LoginDialog.h"
#include "admin/MainMenuDesk.h"
#include "admin/MainMenuWindow.h"
#include "ui/Prompter.h"
#include "checkout/SalesDesk.h"
#include "checkout/SalesScreen.h"
#include "core/Settings.h"
#include "app/SingleInstance.h"
#include "app/Splash.h"
#include "app/TerminationSignals.h"
#include "admin/UserEditorWindow.h"
#include "core/fb/Connection.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>

#include <exception>

namespace app {

Startup::Startup(core::Settings& settings, Splash& splash, ui::Prompter& prompter, QObject* parent)
    : QObject(parent)
    , settings_(settings)
    , splash_(splash)
    , prompter_(prompter)
{
}

Startup::~Startup() = default;

QString Startup::instanceName()
{
    const QString name = qEnvironmentVariable("ROZEZO_INSTANCE_NAME");
    return name.isEmpty() ? QStringLiteral("Rozezo") : name;
}

bool Startup::start()
{
    // The program ends through its close command only: a screen closing while
    // the main menu is hidden is not the end of the run.
    QApplication::setQuitOnLastWindowClosed(false);
    signals_ = std::make_unique<TerminationSignals>();
    connect(signals_.get(), &TerminationSignals::received, this, &Startup::end);

    // 1. The single-copy guard comes before the first attach: the embedded
    //    engine keeps a database file to one process, so a second copy would
    //    otherwise fail on the file and tell the user to install the server.
    guard_ = std::make_unique<SingleInstance>(instanceName());
    if (guard_->result() == SingleInstance::Result::AlreadyExists)
        return fail(AlreadyRunning, QStringLiteral("Rozezo Programı Çalışıyor programı ikinci defa açmaya çalııyorsunuz"));

    // 2. The login: its connection, user list and data-path record, then its window.
    loginDesk_ = std::make_unique<LoginDesk>(settings_, prompter_);
    try {
        loginDesk_->open();
    } catch (const std::exception& e) {
        qWarning("rozezo: %s: %s", qPrintable(settings_.defaultDatabasePath()), e.what());
        const bool ended = fail(DatabaseMissing,
                                QStringLiteral("BİLGİSAYARINIZA ÖNCE FİREBİRD VERİ TABANI KURULACAK !!\r"
                                               "VERİTABANI KURULDUKTAN SONRA ROZEZO PROGRAMINI TEKRAR ÇALIŞTIRIN !!"));
        startServerInstaller();
        return ended;
    }
    loginDialog_ = std::make_unique<LoginDialog>(*loginDesk_, prompter_);
    if (!loginDialog_->applyShape())
        return fail(CannotShape, QStringLiteral("createpass"));
    connect(loginDesk_.get(), &LoginDesk::loggedIn, this, [this] {
        openScreens();
        openMainMenu();
    });
    connect(loginDesk_.get(), &LoginDesk::endRequested, this, &Startup::end);

    // 3. The long-lived screens (main sales screen, report container,
    //    fast-sale screen) and the main menu serve the logged-in user: they
    //    are created in this order at login (openScreens, openMainMenu).

    // 4. The login dialog opens; the splash has done its work.
    loginDialog_->show();
    loginDialog_->raise();
    loginDialog_->activateWindow();
    splash_.hide();
    return true;
}

bool Startup::fail(ExitCode code, const QString& message)
{
    splash_.hide();
    loginDialog_.reset();
    exitCode_ = code;
    prompter_.message(message, QString(), ui::Icon::Error);
    return false;
}

void Startup::startServerInstaller() const
{
    const QString installer = settings_.programPath(QStringLiteral("serverInstaller"));
    if (QFileInfo(installer).isFile())
        QProcess::startDetached(installer, {});
}

void Startup::openScreens()
{
    // The main sales screen: its connection is attached to the data path each
    // time the main menu opens it.
    mainConnection_ = std::make_unique<fb::Connection>();
    salesDesk_ = std::make_unique<checkout::SalesDesk>(*mainConnection_, loginDesk_->loggedInUser(), settings_,
                                                       prompter_);
    salesScreen_ = std::make_unique<checkout::SalesScreen>(*salesDesk_);
    connect(salesDesk_.get(), &checkout::SalesDesk::quitRequested, this, &Startup::end);
    connect(salesDesk_.get(), &checkout::SalesDesk::minimiseRequested, salesScreen_.get(), &QWidget::showMinimized);
    // Report container and fast-sale screen come here, in this order.
}

void Startup::openSales(const QString& dataPath)
{
    splash_.showPainted();
    salesScreen_->open(dataPath);
    splash_.hide();
    menuWindow_->hide();
}

void Startup::openMainMenu()
{
    menuDesk_ = std::make_unique<admin::MainMenuDesk>(loginDesk_->connection(), loginDesk_->loggedInUser(),
                                                      settings_, prompter_);
    menuWindow_ = std::make_unique<admin::MainMenuWindow>(*menuDesk_);
    admin::MainMenuDesk* desk = menuDesk_.get();
    admin::MainMenuWindow* window = menuWindow_.get();
    connect(desk, &admin::MainMenuDesk::quitRequested, this, &Startup::quit);
    connect(desk, &admin::MainMenuDesk::aboutToClose, loginDesk_.get(), &LoginDesk::closeUserList);
    connect(desk, &admin::MainMenuDesk::showSplashRequested, &splash_, &Splash::showPainted);
    connect(desk, &admin::MainMenuDesk::hideSplashRequested, &splash_, &QWidget::hide);
    connect(desk, &admin::MainMenuDesk::minimiseRequested, window, &QWidget::showMinimized);
    connect(desk, &admin::MainMenuDesk::menuHideRequested, window, &QWidget::hide);
    connect(desk, &admin::MainMenuDesk::openUserEditorRequested, this, &Startup::openUserEditor);
    connect(desk, &admin::MainMenuDesk::openSalesRequested, this, &Startup::openSales);
    connect(salesDesk_.get(), &checkout::SalesDesk::leaveToMenu, window, [window] {
        window->show();
        window->raise();
        window->activateWindow();
    });

    window->show(); // showing the menu runs its desk's show()
    window->raise();
    window->activateWindow();
    loginDialog_->hide();
}

void Startup::openUserEditor()
{
    if (!userEditor_) {
        userEditor_ = std::make_unique<admin::UserEditorWindow>(loginDesk_->connection(),
                                                                loginDesk_->loggedInUser(), prompter_);
        connect(userEditor_.get(), &admin::UserEditorWindow::closed, menuWindow_.get(), &QWidget::show);
    }
    userEditor_->show();
    userEditor_->raise();
    userEditor_->activateWindow();
}

void Startup::end()
{
    if (menuDesk_) {
        menuDesk_->close();
        return;
    }
    if (loginDesk_)
        loginDesk_->finish();
    quit();
}

void Startup::quit()
{
    splash_.hide();
    if (salesDesk_)
        salesDesk_->close();
    if (salesScreen_)
        salesScreen_->hide();
    if (loginDialog_)
        loginDialog_->hide();
    if (menuWindow_)
        menuWindow_->hide();
    if (userEditor_)
        userEditor_->hide();
    QCoreApplication::exit(Done);
}

} // namespace app
