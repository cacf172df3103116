#include "app/screens/Startup.h"

#include "cash/ReportMenuDesk.h"
#include "cash/screens/ReportMenuWindow.h"
#include "cash/screens/CashBookWindow.h"
#include "cash/screens/DaySalesWindow.h"
#include "cash/screens/ReceiptRecordsWindow.h"
#include "cash/screens/SoldLineRecordsWindow.h"

#include "admin/screens/AboutWindow.h" // MainMenuWindow.h's aboutWindow() needs the whole type
#include "app/AttachFailure.h"
#include "app/LoginDesk.h"
#include "app/screens/LoginDialog.h"
#include "admin/MainMenuDesk.h"
#include "admin/screens/MainMenuWindow.h"
#include "admin/screens/SupervisorPasswordWindow.h"
#include "ui/Prompter.h"
#include "checkout/FastSaleDesk.h"
#include "checkout/screens/FastSaleScreen.h"
#include "checkout/SalesDesk.h"
#include "checkout/screens/SalesScreen.h"
#include "print/screens/ReceiptPrinters.h"
#include "core/Numbers.h"
#include "core/ProgramLauncher.h"
#include "core/SiblingPrograms.h"
#include "core/Settings.h"
#include "app/SingleInstance.h"
#include "app/screens/Splash.h"
#include "app/TerminationSignals.h"
#include "admin/screens/UserEditorWindow.h"
#include "accounts/CustomerAccountDesk.h"
#include "accounts/CustomerDesk.h"
#include "accounts/CustomerListDesk.h"
#include "accounts/screens/CustomerListWindow.h"
#include "accounts/screens/CustomerWindow.h"
#include "accounts/OwnCompanyDesk.h"
#include "accounts/screens/OwnCompanyWindow.h"
#include "accounts/SupplierDesk.h"
#include "accounts/screens/SupplierWindow.h"
#include "core/Dataset.h"
#include "core/fb/Error.h"
#include "stock/ProductListDesk.h"
#include "stock/screens/ProductListWindow.h"
#include "stock/screens/GoodsReceiptWindow.h"
#include "pricelist/PriceListDesk.h"
#include "pricelist/screens/PriceListWindow.h"
#include "stocktake/StocktakeDesk.h"
#include "stocktake/screens/StocktakeWindow.h"
#include "stock/screens/GroupWindow.h"
#include "stock/screens/PriceCheckWindow.h"
#include "stock/screens/ProductMasterWindow.h"
#include "stock/screens/StockListWindow.h"
#include "app/screens/WindowRegistry.h"
#include "core/fb/Connection.h"

#include <QApplication>
#include <QFileInfo>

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
    // Money and quantities are read and shown in the locale of the settings (Turkish unless set).
    core::Numbers::setLocale(settings_.locale());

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
        // The message of old, and below it why: only a missing engine is cured by the installer.
        const AttachFailure why = AttachFailure::of(e, settings_.connectParams());
        QString message = QStringLiteral("BİLGİSAYARINIZA ÖNCE FİREBİRD VERİ TABANI KURULACAK !!\r"
                                         "VERİTABANI KURULDUKTAN SONRA ROZEZO PROGRAMINI TEKRAR ÇALIŞTIRIN !!\r\r")
            + why.text;
        if (why.reason == AttachFailure::Reason::NoEngine) {
            const QString installer = startServerInstaller();
            if (!installer.isEmpty())
                message += QStringLiteral("\r\r") + core::missingProgramText(QStringLiteral("serverInstaller"), installer);
        }
        return fail(DatabaseMissing, message);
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

QString Startup::startServerInstaller() const
{
    const QString installer = settings_.programPath(QStringLiteral("serverInstaller"));
    core::DetachedLauncher launcher;
    if (!launcher.isThere(installer))
        return installer;
    launcher.start(installer, {});
    return {};
}

admin::MainMenuWindow* Startup::mainMenu() const
{
    return windows_ ? windows_->window<admin::MainMenuWindow>(ui::window::MainMenu) : nullptr;
}

checkout::SalesScreen* Startup::salesScreen() const
{
    return windows_ ? windows_->window<checkout::SalesScreen>(ui::window::Sales) : nullptr;
}

void Startup::openScreens()
{
    // The main sales screen's connection is attached to the data path each
    // time the main menu opens the screen.
    mainConnection_ = std::make_unique<fb::Connection>();
    windows_ = std::make_unique<WindowRegistry>(settings_, loginDesk_->loggedInUser(), prompter_,
                                                loginDesk_->connection(), *mainConnection_);
    registerWindows();
    windows_->create(ui::window::Sales);
    // Report container and fast-sale screen come here, in this order.
}

void Startup::openMainMenu()
{
    windows_->open(ui::window::MainMenu); // showing the menu runs its desk's show()
    loginDialog_->hide();
}

namespace {

// The sales screen's product list and quick keys, for the product master over it.
void wireProductMaster(stock::ProductMasterDesk& master, checkout::SalesDesk& sales)
{
    master.setQuickKeyAssignment([&keys = sales.quickKeys()] { return keys.assignProduct(); });
    // Both sales screens' product lists: read again when the product master closes.
    master.rereadOnClose(sales.productPick().list());
}

// The sales screen picks customers from its own list: it reads it again
// when a customer is stored or deleted.
void wireCustomers(accounts::CustomerDesk& customers, checkout::SalesDesk& sales)
{
    QObject::connect(&customers, &accounts::CustomerDesk::customersChanged, &sales, [&sales] {
        checkout::AccountPicks& picks = sales.picks();
        if (!picks.isOpen())
            return;
        try {
            picks.customers().reread();
        } catch (const fb::Error&) {
            // The next pick reads it; the connection's trouble is shown by the next action.
        }
    });
}

} // namespace

void Startup::registerWindows()
{
    using ui::window::Sales;
    WindowRegistry& windows = *windows_;
    const session::Context& context = windows.context();
    auto salesDesk = [this] { return windows_->desk<checkout::SalesDesk>(Sales); };
    auto salesScreen = [this] { return windows_->window<checkout::SalesScreen>(Sales); };
    auto toMenu = [&context] { context.windows.open(ui::window::MainMenu); };

    windows.add<admin::MainMenuDesk, admin::MainMenuWindow>(
        ui::window::MainMenu, {}, [this](admin::MainMenuDesk& desk, admin::MainMenuWindow&) {
            connect(&desk, &admin::MainMenuDesk::quitRequested, this, &Startup::quit);
            connect(&desk, &admin::MainMenuDesk::aboutToClose, loginDesk_.get(), &LoginDesk::closeUserList);
            // The menu lets go of the database before the backup or label program
            // starts: a receipt still open at the till is stored first.
            connect(&desk, &admin::MainMenuDesk::aboutToClose, this, &Startup::shutDownSales);
            connect(&desk, &admin::MainMenuDesk::showSplashRequested, &splash_, &Splash::showPainted);
            connect(&desk, &admin::MainMenuDesk::hideSplashRequested, &splash_, &QWidget::hide);
        });
    // Opened by the main menu on the data path; leaving it shows the menu again.
    windows.add<checkout::SalesDesk, checkout::SalesScreen>(
        Sales, {}, [this, &context, toMenu](checkout::SalesDesk& desk, checkout::SalesScreen&) {
            desk.setReceiptPrinter(printing::makeReceiptPrinter(context.settings, context.user, context.prompter));
            desk.keepTillLink();
            // Selling without the server, the sales screen is the only window.
            windows_->setGate([this](const QString& name) {
                auto* sales = windows_->desk<checkout::SalesDesk>(Sales);
                return name == Sales || !sales || !sales->refusedOffline();
            });
            connect(&desk, &checkout::SalesDesk::quitRequested, this, &Startup::end);
            connect(&desk, &checkout::SalesDesk::leaveToMenu, this, toMenu);
            // The login's attachment to the same file goes with the sales screen's to the label program.
            connect(&desk, &checkout::SalesDesk::databaseLent, this, &Startup::lendLogin);
            connect(&desk, &checkout::SalesDesk::takingDatabaseBack, this, &Startup::takeLoginBack);
        });
    // Opened by the main menu on its data path; "Kapat" shows the menu again.
    windows.add<cash::ReportMenuDesk, cash::ReportMenuWindow>(
        ui::window::Reports, {},
        [toMenu](cash::ReportMenuDesk& desk, cash::ReportMenuWindow&) {
            connect(&desk, &cash::ReportMenuDesk::closeRequested, &desk, toMenu);
        });
    windows.add<admin::UserEditorDesk, admin::UserEditorWindow>(
        ui::window::UserEditor, {}, [toMenu](admin::UserEditorDesk&, admin::UserEditorWindow& window) {
            connect(&window, &ui::SmallWindow::keyboardReturned, &window, toMenu);
        });

    // The small windows over the sales screen: when they give the keyboard
    // back, its barcode field takes it.
    windows.add<admin::SupervisorPasswordDesk, admin::SupervisorPasswordWindow>(ui::window::SupervisorPassword, Sales);
    windows.add<cash::ReceiptRecordsDesk, cash::ReceiptRecordsWindow>(ui::window::ReceiptRecords, Sales);
    windows.add<cash::SoldLineRecordsDesk, cash::SoldLineRecordsWindow>(ui::window::SoldLineRecords, Sales);
    windows.add<cash::DaySalesDesk, cash::DaySalesWindow>(ui::window::DaySales, Sales);
    windows.add<cash::CashBookDesk, cash::CashBookWindow>(
        ui::window::CashBook, Sales, [this, salesDesk, salesScreen](cash::CashBookDesk& desk, cash::CashBookWindow&) {
            // The day end is refused while a sales screen holds a receipt; after it
            // the main screen shows the counter's 1, the fast-sale screen the next.
            checkout::SalesDesk* sales = salesDesk();
            checkout::SalesScreen* screen = salesScreen();
            desk.setDayEndGate([sales] { return sales->mayEndDay(); });
            connect(&desk, &cash::CashBookDesk::dayEnded, sales, [sales, screen] {
                sales->engine().restartNumbering();
                if (checkout::FastSaleScreen* fast = screen->fastSaleScreen(); fast && fast->desk().engine().isOpen())
                    fast->desk().engine().readReceiptNumber();
            });
            // The day-by-day window, when it is made, lists the new row if its period holds it.
            connect(&desk, &cash::CashBookDesk::dayEnded, this, [this] {
                if (auto* days = windows_->desk<cash::DaySalesDesk>(ui::window::DaySales))
                    days->refresh();
            });
        });
    windows.add<accounts::CustomerDesk, accounts::CustomerWindow>(
        ui::window::Customers, Sales,
        [&context, salesDesk](accounts::CustomerDesk& desk, accounts::CustomerWindow& window) {
            window.setAccountView(*new accounts::CustomerAccountDesk(context, &desk)); // owned by the customer desk
            wireCustomers(desk, *salesDesk());
        });
    windows.add<accounts::SupplierDesk, accounts::SupplierWindow>(ui::window::Suppliers, Sales);
    windows.add<accounts::OwnCompanyDesk, accounts::OwnCompanyWindow>(ui::window::OwnCompany, ui::window::Suppliers);
    windows.add<accounts::CustomerListDesk, accounts::CustomerListWindow>(ui::window::CustomerList, Sales);
    windows.add<stock::GoodsReceiptDesk, stock::GoodsReceiptWindow>(ui::window::GoodsReceipt, Sales);
    windows.add<stock::PriceCheckDesk, stock::PriceCheckWindow>(ui::window::PriceCheck, Sales);
    windows.add<stock::GroupDesk, stock::GroupWindow>(ui::window::Groups, Sales);
    windows.add<stock::ProductMasterDesk, stock::ProductMasterWindow>(
        ui::window::ProductMaster, Sales,
        [salesDesk, salesScreen](stock::ProductMasterDesk& desk, stock::ProductMasterWindow&) {
            wireProductMaster(desk, *salesDesk());
            if (checkout::FastSaleScreen* fast = salesScreen()->fastSaleScreen())
                desk.rereadOnClose(fast->desk().productPick().list());
        });
    // Over the product master.
    windows.add<stock::StockListDesk, stock::StockListWindow>(ui::window::StockList, ui::window::ProductMaster);
    windows.add<stock::ProductListDesk, stock::ProductListWindow>(ui::window::ProductLists, ui::window::ProductMaster);
    // Opened from the stock panel and from the product master: above it, so
    // that its modality does not block them.
    windows.add<stocktake::StocktakeDesk, stocktake::StocktakeWindow>(ui::window::Stocktake, ui::window::ProductMaster);
    windows.add<pricelist::PriceListDesk, pricelist::PriceListWindow>(ui::window::PriceLists, ui::window::ProductMaster);
}

void Startup::end()
{
    if (auto* menu = windows_ ? windows_->desk<admin::MainMenuDesk>(ui::window::MainMenu) : nullptr) {
        menu->close();
        return;
    }
    if (loginDesk_)
        loginDesk_->finish();
    quit();
}

void Startup::lendLogin()
{
    fb::Connection& login = loginDesk_->connection();
    const QString lent = mainConnection_->params().path;
    const QFileInfo mine(login.params().path), theirs(lent);
    if (!login.isAttached() || fb::isServerPath(login.params().path) || !mine.exists()
        || mine.canonicalFilePath() != theirs.canonicalFilePath())
        return;
    try {
        login.detach();
        loginLent_ = true;
    } catch (const fb::Error& e) {
        qWarning("rozezo: letting go of the user database: %s", qPrintable(e.message()));
    }
}

void Startup::takeLoginBack()
{
    if (!loginLent_)
        return;
    loginLent_ = false;
    try {
        loginDesk_->connection().attach(settings_.connectParams());
    } catch (const fb::Error& e) {
        // The main menu attaches it again when it is shown.
        qWarning("rozezo: attaching the user database again: %s", qPrintable(e.message()));
    }
}

void Startup::shutDownSales()
{
    if (auto* sales = windows_ ? windows_->desk<checkout::SalesDesk>(ui::window::Sales) : nullptr)
        sales->shutDown();
}

void Startup::quit()
{
    splash_.hide();
    shutDownSales();
    if (windows_)
        windows_->hideAll();
    if (loginDialog_)
        loginDialog_->hide();
    QCoreApplication::exit(Done);
}

} // namespace app
