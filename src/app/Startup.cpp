#include "app/Startup.h"

#include "cash/ReportMenuDesk.h"
#include "cash/ReportMenuWindow.h"
#include "cash/CashBookWindow.h"
#include "cash/DaySalesWindow.h"
#include "cash/ReceiptRecordsWindow.h"
#include "cash/SoldLineRecordsWindow.h"

#include "admin/AboutWindow.h" // MainMenuWindow.h's aboutWindow() needs the whole type
#include "app/LoginDesk.h"
#include "app/LoginDialog.h"
#include "admin/MainMenuDesk.h"
#include "admin/MainMenuWindow.h"
#include "admin/SupervisorPasswordWindow.h"
#include "ui/Prompter.h"
#include "checkout/FastSaleDesk.h"
#include "checkout/FastSaleScreen.h"
#include "checkout/SalesDesk.h"
#include "checkout/SalesScreen.h"
#include "checkout/print/ReceiptPrinters.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "app/SingleInstance.h"
#include "app/Splash.h"
#include "app/TerminationSignals.h"
#include "admin/UserEditorWindow.h"
#include "accounts/CustomerAccountDesk.h"
#include "accounts/CustomerDesk.h"
#include "accounts/CustomerListDesk.h"
#include "accounts/CustomerListWindow.h"
#include "accounts/CustomerWindow.h"
#include "accounts/OwnCompanyDesk.h"
#include "accounts/OwnCompanyWindow.h"
#include "accounts/SupplierDesk.h"
#include "accounts/SupplierWindow.h"
#include "core/Dataset.h"
#include "core/fb/Error.h"
#include "stock/ExportProgram.h"
#include "stock/ProductListDesk.h"
#include "stock/ProductListWindow.h"
#include "stock/GoodsReceiptWindow.h"
#include "pricelist/PriceListDesk.h"
#include "pricelist/PriceListWindow.h"
#include "stocktake/StocktakeDesk.h"
#include "stocktake/StocktakeWindow.h"
#include "stock/GroupWindow.h"
#include "checkout/FastSaleDesk.h"
#include "checkout/FastSaleScreen.h"
#include "stock/PriceCheckWindow.h"
#include "stock/ProductMasterWindow.h"
#include "stock/StockListWindow.h"
#include "app/WindowRegistry.h"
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

void Startup::registerWindows()
{
    WindowRegistry& windows = *windows_;

    windows.add(ui::window::MainMenu, [this](const session::Context& c) {
        auto desk = std::make_unique<admin::MainMenuDesk>(c);
        auto window = std::make_unique<admin::MainMenuWindow>(*desk);
        connect(desk.get(), &admin::MainMenuDesk::quitRequested, this, &Startup::quit);
        connect(desk.get(), &admin::MainMenuDesk::aboutToClose, loginDesk_.get(), &LoginDesk::closeUserList);
        // The menu lets go of the database before the backup or label program
        // starts: a receipt still open at the till is stored first.
        connect(desk.get(), &admin::MainMenuDesk::aboutToClose, this, &Startup::shutDownSales);
        connect(desk.get(), &admin::MainMenuDesk::showSplashRequested, &splash_, &Splash::showPainted);
        connect(desk.get(), &admin::MainMenuDesk::hideSplashRequested, &splash_, &QWidget::hide);
        return Made(std::move(desk), std::move(window));
    });

    // Opened by the main menu on the data path; leaving it shows the menu again.
    windows.add(ui::window::Sales, [this](const session::Context& c) {
        auto desk = std::make_unique<checkout::SalesDesk>(c.sales, c.user, c.settings, c.prompter);
        desk->setReceiptPrinter(checkout::makeReceiptPrinter(c.settings, c.user, c.prompter));
        auto screen = std::make_unique<checkout::SalesScreen>(*desk, &c.windows);
        connect(desk.get(), &checkout::SalesDesk::quitRequested, this, &Startup::end);
        connect(desk.get(), &checkout::SalesDesk::leaveToMenu, this, [&c] { c.windows.open(ui::window::MainMenu); });
        checkout::SalesScreen* s = screen.get();
        return Made(std::move(desk), std::move(screen), [s](const QVariant& path) { s->open(path.toString()); });
    });

    // Opened by the main menu on its data path; "Kapat" shows the menu again.
    windows.add(ui::window::Reports, [](const session::Context& c) {
        auto desk = std::make_unique<cash::ReportMenuDesk>(c);
        auto window = std::make_unique<cash::ReportMenuWindow>(*desk);
        connect(desk.get(), &cash::ReportMenuDesk::closeRequested, desk.get(),
                [&c] { c.windows.open(ui::window::MainMenu); });
        cash::ReportMenuDesk* d = desk.get();
        QWidget* w = window.get();
        return Made(std::move(desk), std::move(window), [d, w](const QVariant& path) {
            d->open(path.toString());
            w->show();
            w->raise();
            w->activateWindow();
        });
    });

    windows.add(ui::window::UserEditor, [](const session::Context& c) {
        auto editor = std::make_unique<admin::UserEditorWindow>(c.login, c.user, c.prompter);
        connect(editor.get(), &admin::UserEditorWindow::closed, editor.get(),
                [&c] { c.windows.open(ui::window::MainMenu); });
        return editor;
    });

    // Opened from the sales screen and kept above it; when it lets go of the
    // focus, the screen's barcode field takes it back.
    windows.add(ui::window::SupervisorPassword, [this](const session::Context& c) {
        auto* sales = windows_->create<checkout::SalesScreen>(ui::window::Sales);
        auto window = std::make_unique<admin::SupervisorPasswordWindow>(c.sales, c.prompter, sales);
        connect(window.get(), &admin::SupervisorPasswordWindow::focusLost, sales, &checkout::SalesScreen::takeFocusBack);
        return window;
    });

    // The journals' windows, opened from the sales screen's "Satışları İncele"
    // panel and kept above it; each reads the sales connection's data path.
    auto journal = [this](const QString& name, auto makeDesk, auto makeWindow) {
        windows_->add(name, [this, makeDesk, makeWindow](const session::Context& c) {
            auto* sales = windows_->create<checkout::SalesScreen>(ui::window::Sales);
            auto desk = makeDesk(c);
            auto window = makeWindow(*desk, c.prompter, sales);
            connect(window.get(), &cash::JournalWindow::focusLost, sales, &checkout::SalesScreen::takeFocusBack);
            return Made(std::move(desk), std::move(window));
        });
    };
    journal(
        ui::window::ReceiptRecords,
        [](const session::Context& c) { return std::make_unique<cash::ReceiptRecordsDesk>(c.sales, c.prompter); },
        [](cash::ReceiptRecordsDesk& d, ui::Prompter& p, QWidget* parent) {
            return std::make_unique<cash::ReceiptRecordsWindow>(d, p, parent);
        });
    journal(
        ui::window::SoldLineRecords,
        [](const session::Context& c) { return std::make_unique<cash::SoldLineRecordsDesk>(c.sales, c.prompter); },
        [](cash::SoldLineRecordsDesk& d, ui::Prompter& p, QWidget* parent) {
            return std::make_unique<cash::SoldLineRecordsWindow>(d, p, parent);
        });
    // The cash book as well; opened with ui::window::DayEnd it runs its day end at once.
    windows.add(ui::window::CashBook, [this](const session::Context& c) {
        auto* sales = windows_->create<checkout::SalesScreen>(ui::window::Sales);
        auto desk = std::make_unique<cash::CashBookDesk>(c.sales, c.user, c.prompter);
        auto window = std::make_unique<cash::CashBookWindow>(*desk, c.prompter, sales);
        connect(window.get(), &cash::JournalWindow::focusLost, sales, &checkout::SalesScreen::takeFocusBack);
        // The day end is refused while a sales screen holds a receipt; after it
        // the main screen shows the counter's 1, the fast-sale screen the next.
        if (auto* salesDesk = windows_->desk<checkout::SalesDesk>(ui::window::Sales)) {
            desk->setDayEndGate([salesDesk] { return salesDesk->mayEndDay(); });
            connect(desk.get(), &cash::CashBookDesk::dayEnded, salesDesk, [salesDesk, sales] {
                salesDesk->engine().restartNumbering();
                if (checkout::FastSaleScreen* fast = sales->fastSaleScreen(); fast && fast->desk().engine().isOpen())
                    fast->desk().engine().readReceiptNumber();
            });
        }
        // The day-by-day window, when it is made, lists the new row if its period holds it.
        connect(desk.get(), &cash::CashBookDesk::dayEnded, this, [this] {
            if (auto* days = windows_->desk<cash::DaySalesDesk>(ui::window::DaySales))
                days->refresh();
        });
        cash::CashBookWindow* w = window.get();
        cash::CashBookDesk* d = desk.get();
        return Made(std::move(desk), std::move(window), [w, d](const QVariant& argument) {
            w->show();
            w->raise();
            w->activateWindow();
            if (argument.toString() == ui::window::DayEnd)
                d->dayEnd();
        });
    });
    journal(
        ui::window::DaySales,
        [](const session::Context& c) { return std::make_unique<cash::DaySalesDesk>(c.sales, c.prompter); },
        [](cash::DaySalesDesk& d, ui::Prompter& p, QWidget* parent) {
            return std::make_unique<cash::DaySalesWindow>(d, p, parent);
        });
    // The account windows: opened modally from the sales screen and kept above
    // it; when they close, its barcode field takes the focus back.
    windows.add(ui::window::Customers, [this](const session::Context& c) {
        auto* sales = windows_->create<checkout::SalesScreen>(ui::window::Sales);
        auto* salesDesk = windows_->desk<checkout::SalesDesk>(ui::window::Sales);
        auto desk = std::make_unique<accounts::CustomerDesk>(c);
        auto window = std::make_unique<accounts::CustomerWindow>(*desk, sales);
        window->setAccountView(*new accounts::CustomerAccountDesk(c, desk.get())); // owned by the customer desk
        connect(desk.get(), &accounts::CustomerDesk::left, sales, &checkout::SalesScreen::takeFocusBack);
        // The sales screen picks customers from its own list: it reads it again.
        connect(desk.get(), &accounts::CustomerDesk::customersChanged, salesDesk, [salesDesk] {
            checkout::AccountPicks& picks = salesDesk->picks();
            if (!picks.isOpen())
                return;
            try {
                picks.customers().reread();
            } catch (const fb::Error&) {
                // The next pick reads it; the connection's trouble is shown by the next action.
            }
        });
        return Made(std::move(desk), std::move(window));
    });
    windows.add(ui::window::Suppliers, [this](const session::Context& c) {
        auto* sales = windows_->create<checkout::SalesScreen>(ui::window::Sales);
        auto desk = std::make_unique<accounts::SupplierDesk>(c);
        auto window = std::make_unique<accounts::SupplierWindow>(*desk, sales);
        connect(desk.get(), &accounts::SupplierDesk::left, sales, &checkout::SalesScreen::takeFocusBack);
        return Made(std::move(desk), std::move(window));
    });
    // Beside the supplier window, above it.
    windows.add(ui::window::OwnCompany, [this](const session::Context& c) {
        auto* suppliers = windows_->create<accounts::SupplierWindow>(ui::window::Suppliers);
        auto desk = std::make_unique<accounts::OwnCompanyDesk>(c);
        auto window = std::make_unique<accounts::OwnCompanyWindow>(*desk, suppliers);
        window->setWindowModality(Qt::ApplicationModal);
        return Made(std::move(desk), std::move(window));
    });
    windows.add(ui::window::CustomerList, [this](const session::Context& c) {
        auto* sales = windows_->create<checkout::SalesScreen>(ui::window::Sales);
        auto desk = std::make_unique<accounts::CustomerListDesk>(c);
        auto window = std::make_unique<accounts::CustomerListWindow>(*desk, sales);
        connect(desk.get(), &accounts::CustomerListDesk::left, sales, &checkout::SalesScreen::takeFocusBack);
        return Made(std::move(desk), std::move(window));
    });
    // The stock windows beside the sales screen, on its connection; when they
    // let go of the focus, the screen's barcode field takes it back.
    windows.add(ui::window::GoodsReceipt, [this](const session::Context& c) {
        auto* sales = windows_->create<checkout::SalesScreen>(ui::window::Sales);
        auto window = std::make_unique<stock::GoodsReceiptWindow>(c.sales, c.prompter, sales);
        connect(window.get(), &stock::GoodsReceiptWindow::focusLost, sales, &checkout::SalesScreen::takeFocusBack);
        return window;
    });
    // Modal over the sales screen, on its quick keys; closing it gives the barcode field the focus back.
    windows.add(ui::window::ProductMaster, [this](const session::Context& c) {
        auto* sales = windows_->create<checkout::SalesScreen>(ui::window::Sales);
        auto* desk = windows_->desk<checkout::SalesDesk>(ui::window::Sales);
        stock::ProductMasterDesk::QuickKeyAssignment assign;
        if (desk)
            assign = [&keys = desk->quickKeys()] { return keys.assignProduct(); };
        auto window = std::make_unique<stock::ProductMasterWindow>(c.sales, c.prompter, std::move(assign), sales);
        connect(window.get(), &stock::ProductMasterWindow::closed, sales, &checkout::SalesScreen::takeFocusBack);
        window->desk().setWindows(c.windows);
        // Both sales screens' product lists: read again when the product master closes.
        if (desk)
            window->desk().rereadOnClose(desk->productPick().list());
        if (checkout::FastSaleScreen* fast = sales->fastSaleScreen())
            window->desk().rereadOnClose(fast->desk().productPick().list());
        return window;
    });
    // Beside the product master, over it: a child of its window, so that its modality does not block it.
    windows.add(ui::window::StockList, [this](const session::Context& c) {
        auto* master = windows_->create<stock::ProductMasterWindow>(ui::window::ProductMaster);
        return std::make_unique<stock::StockListWindow>(c.sales, c.prompter, master);
    });
    windows.add(ui::window::PriceCheck, [this](const session::Context& c) {
        auto* sales = windows_->create<checkout::SalesScreen>(ui::window::Sales);
        auto window = std::make_unique<stock::PriceCheckWindow>(c.sales, c.prompter, sales);
        connect(window.get(), &stock::PriceCheckWindow::focusLost, sales, &checkout::SalesScreen::takeFocusBack);
        return window;
    });
    windows.add(ui::window::Groups, [this](const session::Context& c) {
        auto* sales = windows_->create<checkout::SalesScreen>(ui::window::Sales);
        auto window = std::make_unique<stock::GroupWindow>(c.sales, c.prompter, sales);
        connect(window.get(), &stock::GroupWindow::focusLost, sales, &checkout::SalesScreen::takeFocusBack);
        return window;
    });
    // Modal over the product master; its exports go to <home>/export.
    windows.add(ui::window::ProductLists, [this](const session::Context& c) {
        static stock::DesktopSpreadsheet desktop;
        auto* master = windows_->create<stock::ProductMasterWindow>(ui::window::ProductMaster);
        auto desk = std::make_unique<stock::ProductListDesk>(c.sales, c.prompter,
                                                             c.settings.homeFile(QStringLiteral("export")), desktop);
        auto window = std::make_unique<stock::ProductListWindow>(*desk, c.prompter, master);
        window->setWindowModality(Qt::ApplicationModal);
        return Made(std::move(desk), std::move(window));
    });
    windows.add<stocktake::StocktakeDesk, stocktake::StocktakeWindow>(ui::window::Stocktake);
    windows.add<pricelist::PriceListDesk, pricelist::PriceListWindow>(ui::window::PriceLists);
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
