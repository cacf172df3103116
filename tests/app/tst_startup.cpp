// ctest-label: gui
// The start-up in this process: the right password leads from the login
// dialog to the main menu, "KAPAT " and "CIKIS" close the login connection;
// the windows opened by name from the menu and from the sales screen (the
// user editor, the report menu, the sales screen, the supervisor password window) are made
// once by the registry and come back as the same windows.
// Then the program as a process (offscreen, its messages echoed to stderr and
// dismissed): a second copy is turned away while the first runs on, the first
// ends cleanly on SIGTERM and lets go of the guard. (A database that cannot
// be attached: tst_startupfailure.)
// Every window of the program, opened by its name: no grid shows a
// database column's name as its caption.

#include "admin/screens/AboutWindow.h" // MainMenuWindow.h's aboutWindow() needs the whole type
#include "app/LoginDesk.h"
#include "app/screens/LoginDialog.h"
#include "admin/screens/MainMenuWindow.h"
#include "admin/screens/SupervisorPasswordWindow.h"
#include "admin/screens/UserEditorWindow.h"
#include "cash/ReportMenuDesk.h"
#include "cash/screens/ReportMenuWindow.h"
#include "app/screens/WindowRegistry.h"
#include "checkout/SalesDesk.h"
#include "checkout/screens/SalesScreen.h"
#include "core/Dataset.h"
#include "stock/ProductListDesk.h"
#include "stock/screens/ProductListWindow.h"
#include "stock/screens/PriceCheckWindow.h"
#include "stock/screens/ProductMasterWindow.h"
#include "stock/screens/StockListWindow.h"
#include "core/Password.h"
#include "ui/ScriptedPrompter.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "app/SingleInstance.h"
#include "app/screens/Splash.h"
#include "app/screens/Startup.h"
#include "app/TerminationSignals.h"
#include "core/Clock.h"
#include "StandIn.h"
#include "TempDatabase.h"
#include "core/fb/Statement.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QSet>
#include <QTableView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {

constexpr int kPatience = 60000; // ms a process may take to get going or to end on a loaded machine

const QString kAlreadyRunning = QStringLiteral("Rozezo Programı Çalışıyor programı ikinci defa açmaya çalııyorsunuz");

QString binary(const QString& name)
{
    const QString build = qEnvironmentVariable("ROZEZO_BUILD_DIR");
    const QString bin = build.isEmpty() ? QCoreApplication::applicationDirPath() : build + QStringLiteral("/bin");
    return QDir(bin).filePath(name);
}

// A copy of the program on its own home and its own guard name.
struct Copy {
    QProcess process;

    Copy(const QString& home, const QString& instance)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ROZEZO_ECHO_MESSAGES"), QStringLiteral("dismiss"));
        env.insert(QStringLiteral("ROZEZO_INSTANCE_NAME"), instance);
        env.remove(QStringLiteral("ROZEZO_HOME"));
        env.remove(QStringLiteral("FIREBIRD_LOCK")); // the program's own, under its home
        process.setProcessEnvironment(env);
        process.start(binary(QStringLiteral("rozezo")), {QStringLiteral("--home"), home});
    }
    ~Copy()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(kPatience);
        }
    }
    QString errors() { return QString::fromUtf8(process.readAllStandardError()); }
};

QString uniqueInstance()
{
    return QStringLiteral("RozezoTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

qint64 guardHolder(const QString& instance)
{
    QFile lock(QDir(QDir::tempPath()).filePath(instance + QStringLiteral(".lock")));
    if (!lock.open(QIODevice::ReadOnly))
        return 0;
    return lock.readAll().trimmed().toLongLong();
}

// A start-up in this process over a database with one user, "KASA" / "kasa".
struct InProcess {
    testsupport::TempDatabase db;
    QTemporaryDir home;
    std::unique_ptr<core::Settings> settings;
    ui::ScriptedPrompter prompter;
    app::Splash splash;
    std::unique_ptr<app::Startup> startup;

    InProcess()
    {
        fb::exec(db.connection(),
                 QStringLiteral("insert into SIFRE (SIFID, KULLANICIADI, SIFRE, TANIMLAMA) values (1, 'KASA', :p, 'True')"),
                 {{QStringLiteral("p"), core::password::hash(QStringLiteral("kasa"))}});
        settings = std::make_unique<core::Settings>(home.path());
        settings->setDefaultDatabasePath(db.path());
        qputenv("ROZEZO_INSTANCE_NAME", uniqueInstance().toUtf8());
        splash.showPainted();
        startup = std::make_unique<app::Startup>(*settings, splash, prompter);
    }
    ~InProcess() { qunsetenv("ROZEZO_INSTANCE_NAME"); }

    QLineEdit* password() const { return startup->loginDialog()->passwordField(); }
};

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        for (const char* name : {"rozezo", "rozezo-initdb"})
            QVERIFY2(QFileInfo(binary(QString::fromLatin1(name))).isExecutable(),
                     qPrintable(binary(QString::fromLatin1(name)) + QStringLiteral(" is not built")));
    }

    void rightPasswordOpensTheMainMenuAndKapatClosesTheLogin()
    {
        InProcess run;
        QVERIFY(run.startup->start());
        QVERIFY(run.startup->loginDialog()->isVisible());
        QVERIFY(!run.splash.isVisible());
        QVERIFY(!run.startup->mainMenu());
        QVERIFY(QTest::qWaitForWindowActive(run.startup->loginDialog()));

        QTest::keyClicks(run.password(), QStringLiteral("kasa"));
        QTest::keyClick(run.password(), Qt::Key_Return);
        admin::MainMenuWindow* menu = run.startup->mainMenu();
        QVERIFY(menu);
        QVERIFY(menu->isVisible());
        QVERIFY(!run.startup->loginDialog()->isVisible());
        QVERIFY(run.prompter.asked().isEmpty());

        QPushButton* close = menu->commandButton(QStringLiteral("KAPAT "));
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!run.startup->loginDesk()->connection().isAttached());
        QVERIFY(!menu->isVisible());
    }

    void windowsOpenedByNameAreMadeOnceAndComeBack()
    {
        InProcess run;
        fb::Connection& db = run.db.connection();
        fb::exec(db, QStringLiteral("insert into VERI (VERID, YOL) values (1, :p)"), {{QStringLiteral("p"), run.db.path()}});
        fb::exec(db, QStringLiteral("insert into USERS (ID, PASS) values (1, :p)"),
                 {{QStringLiteral("p"), core::password::hash(QStringLiteral("yetkili"))}});
        QVERIFY(run.startup->start());
        QVERIFY(QTest::qWaitForWindowActive(run.startup->loginDialog()));
        QTest::keyClicks(run.password(), QStringLiteral("kasa"));
        QTest::keyClick(run.password(), Qt::Key_Return);
        admin::MainMenuWindow* menu = run.startup->mainMenu();
        app::WindowRegistry* windows = run.startup->windows();
        QVERIFY(menu && windows);
        auto click = [](QAbstractButton* b) {
            QVERIFY(b && b->isVisible());
            b->click();
            QCoreApplication::sendPostedEvents(); // the keys a button posted arrive
        };

        // The user editor opens in front of the menu; closed, the menu is back.
        click(menu->commandButton(QStringLiteral("KULLANICI ISLEMLERİ")));
        auto* editor = windows->window<admin::UserEditorWindow>(ui::window::UserEditor);
        QVERIFY(editor && editor->isVisible());
        QVERIFY(!menu->isVisible());
        editor->close();
        QVERIFY(menu->isVisible());

        // So does the report menu; "Kapat" brings the menu back, and the next time the same window opens.
        click(menu->commandButton(QStringLiteral("RAPORLAR")));
        auto* reports = windows->window<cash::ReportMenuWindow>(ui::window::Reports);
        QVERIFY(reports && reports->isVisible());
        QVERIFY(!menu->isVisible());
        QCOMPARE(windows->desk<cash::ReportMenuDesk>(ui::window::Reports)->dataPath(), run.db.path());
        click(reports->commandButton(QStringLiteral("Kapat")));
        QVERIFY(!reports->isVisible());
        QVERIFY(menu->isVisible());
        click(menu->commandButton(QStringLiteral("RAPORLAR")));
        QCOMPARE(windows->window<cash::ReportMenuWindow>(ui::window::Reports), reports);
        QVERIFY(reports->isVisible());
        reports->close();
        QVERIFY(menu->isVisible());

        // The sales screen, made at login, opens on the menu's data path.
        checkout::SalesScreen* sales = run.startup->salesScreen();
        QVERIFY(sales && !sales->isVisible());
        click(menu->commandButton(QStringLiteral("ŞATIS YAP (SATIŞ EKRANINI AÇAR)")));
        QVERIFY(sales->isVisible());
        QVERIFY(!menu->isVisible());
        QVERIFY(sales->desk().connection().isAttached());
        QCOMPARE(run.startup->salesScreen(), sales);

        // The product lists: modal over the product master, on the sales
        // connection, exporting into the home folder's "export".
        QVERIFY(windows->open(ui::window::ProductLists));
        auto* lists = windows->window<stock::ProductListWindow>(ui::window::ProductLists);
        QVERIFY(lists && lists->isVisible() && lists->isModal());
        QCOMPARE(lists->parentWidget(), windows->window<stock::ProductMasterWindow>(ui::window::ProductMaster));
        auto* listDesk = windows->desk<stock::ProductListDesk>(ui::window::ProductLists);
        QCOMPARE(listDesk->mode(), QStringLiteral("Hepsi"));
        QVERIFY(listDesk->list() && &listDesk->list()->connection() == &sales->desk().connection());
        QCOMPARE(listDesk->exportFolder(), run.home.path() + QStringLiteral("/export"));
        lists->close();

        // "Fiyat Gör": the price check beside the screen. The product master's
        // "Stok &Listesi": the stock list, a window of the master's (its
        // modality does not block it), on the sales connection.
        click(sales->command(QStringLiteral("Fiyat Gör")));
        auto* price = windows->window<stock::PriceCheckWindow>(ui::window::PriceCheck);
        QVERIFY(price && price->isVisible());
        QCOMPARE(price->parentWidget(), sales);
        price->close();
        QVERIFY(windows->open(ui::window::StockList));
        auto* stockList = windows->window<stock::StockListWindow>(ui::window::StockList);
        QVERIFY(stockList && stockList->isVisible() && !stockList->isModal());
        QCOMPARE(stockList->parentWidget(), windows->window<stock::ProductMasterWindow>(ui::window::ProductMaster));
        QCOMPARE(&stockList->desk().list().connection(), &sales->desk().connection());
        stockList->close();

        // "Yetkili şif değiştir " opens the supervisor password window above the
        // screen, and the same window each time.
        run.prompter.answerInput(QStringLiteral("yetkili"));
        click(sales->command(QStringLiteral("Ayarlar")));
        QFrame* settings = sales->panel(checkout::Panel::Settings);
        click(sales->command(QStringLiteral("Yetkili girişi bantı aç"), settings));
        QAbstractButton* change = sales->command(QStringLiteral("Yetkili şif değiştir "), settings);
        QVERIFY(!windows->window<admin::SupervisorPasswordWindow>(ui::window::SupervisorPassword));
        click(change);
        auto* password = windows->window<admin::SupervisorPasswordWindow>(ui::window::SupervisorPassword);
        QVERIFY(password && password->isVisible());
        QCOMPARE(password->parentWidget(), sales);
        password->close();
        QVERIFY(!password->isVisible());
        click(sales->command(QStringLiteral("Ayarlar")));
        click(change);
        QCOMPARE(windows->window<admin::SupervisorPasswordWindow>(ui::window::SupervisorPassword), password);
        QVERIFY(password->isVisible());
        QCOMPARE(sales->findChildren<admin::SupervisorPasswordWindow*>().size(), 1);
        password->close();

        // Leaving the screen brings the menu back.
        run.prompter.answerQuestion(true);
        sales->close();
        QVERIFY(!sales->isVisible());
        QVERIFY(menu->isVisible());
        QCOMPARE(run.prompter.texts().size(), 2); // the supervisor password, then this question
        QCOMPARE(run.prompter.texts().last(), QStringLiteral("Ana menüye dönmek İstiyormusunuz"));
        QCOMPARE(run.prompter.remainingAnswers(), 0);
    }

    // Every grid of every window under Turkish captions: none is a column's
    // name of the database (the receipt's "TUTARI" and the receipt records'
    // second "TUTAR" stand as the sales screen and its journal name them, and
    // "KDV" is the tax's own name). And the commands that delete everything
    // stand apart from the everyday ones, looking dangerous.
    void everyGridSpeaksTurkishAndWipingStandsApart()
    {
        InProcess run;
        fb::Connection& db = run.db.connection();
        fb::exec(db, QStringLiteral("insert into VERI (VERID, YOL) values (1, :p)"), {{QStringLiteral("p"), run.db.path()}});
        QSet<QString> columns;
        fb::Statement names(db, QStringLiteral("select trim(f.RDB$FIELD_NAME) from RDB$RELATION_FIELDS f join "
                                               "RDB$RELATIONS r on r.RDB$RELATION_NAME = f.RDB$RELATION_NAME "
                                               "where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0"));
        names.open();
        while (names.next())
            columns << names.value(0).toString();
        QVERIFY(columns.contains(QStringLiteral("STK_ADI")));
        const QSet<QString> named{QStringLiteral("TUTARI"), QStringLiteral("TUTAR"), QStringLiteral("KDV")};

        const QSet<QString> wipes{QStringLiteral("Stok komple sil"), QStringLiteral("TÜM Kayıtları sil"),
                                  QStringLiteral("Kayıtları sil"), QStringLiteral("Kasa detayını sil")};
        QSet<QString> found;

        QVERIFY(run.startup->start());
        QVERIFY(QTest::qWaitForWindowActive(run.startup->loginDialog()));
        QTest::keyClicks(run.password(), QStringLiteral("kasa"));
        QTest::keyClick(run.password(), Qt::Key_Return);
        app::WindowRegistry* windows = run.startup->windows();
        QVERIFY(windows->open(ui::window::Sales, run.db.path()));
        int grids = 0;
        for (const QString& name : ui::window::all()) {
            if (name == ui::window::MainMenu)
                continue;
            QVERIFY2(windows->open(name, name == ui::window::Reports ? QVariant(run.db.path()) : QVariant()),
                     qPrintable(name));
            QCoreApplication::processEvents();
            QWidget* window = windows->window<QWidget>(name);
            for (QTableView* grid : window->findChildren<QTableView*>()) {
                if (!grid->model())
                    continue;
                ++grids;
                for (int c = 0; c < grid->model()->columnCount(); ++c) {
                    const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
                    QVERIFY2(!columns.contains(caption) || named.contains(caption),
                             qPrintable(name + QStringLiteral(": ") + caption));
                }
            }
            // The commands that delete everything stand apart and look dangerous.
            for (QPushButton* wipe : window->findChildren<QPushButton*>()) {
                if (!wipes.contains(wipe->text()))
                    continue;
                found << wipe->text();
                QVERIFY2(wipe->isVisible() && wipe->property("role").toString() == u"danger" && !wipe->autoDefault(),
                         qPrintable(wipe->text()));
                const QRect around = QRect(wipe->mapTo(window, QPoint(0, 0)), wipe->size()).adjusted(-16, -16, 16, 16);
                for (QPushButton* other : window->findChildren<QPushButton*>())
                    if (other != wipe && other->isVisible())
                        QVERIFY2(!around.intersects(QRect(other->mapTo(window, QPoint(0, 0)), other->size())),
                                 qPrintable(wipe->text() + QStringLiteral(" beside ") + other->text()));
            }
            if (name != ui::window::Sales)
                window->close();
        }
        QVERIFY(grids >= 15);
        QCOMPARE(found, wipes);
        run.prompter.clear();
    }

    // The locale of the settings is the one money is read and shown in from the start.
    void localeOfTheSettingsApplies()
    {
        InProcess run;
        run.settings->setLocale(QLocale::c());
        QVERIFY(run.startup->start());
        QCOMPARE(core::Numbers::instance().money(1234.5), QStringLiteral("1234.50"));
        core::Numbers::setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        QCOMPARE(core::Numbers::instance().money(1234.5), QStringLiteral("1234,50"));
    }

    // Told to stop while the sales screen is open, the program stores what
    // leaving the screen stores (the receipt counter's time, the "anamenu" row)
    // before it ends.
    void signalWhileSellingStoresWhatLeavingStores()
    {
        app::TerminationSignals::blockInEveryThread(); // as main() does: the signal is read, not fatal
        InProcess run;
        fb::Connection& db = run.db.connection();
        fb::exec(db, QStringLiteral("insert into VERI (VERID, YOL) values (1, :p)"), {{QStringLiteral("p"), run.db.path()}});
        QVERIFY(run.startup->start());
        QVERIFY(QTest::qWaitForWindowActive(run.startup->loginDialog()));
        QTest::keyClicks(run.password(), QStringLiteral("kasa"));
        QTest::keyClick(run.password(), Qt::Key_Return);
        admin::MainMenuWindow* menu = run.startup->mainMenu();
        QVERIFY(menu);
        menu->commandButton(QStringLiteral("ŞATIS YAP (SATIŞ EKRANINI AÇAR)"))->click();
        checkout::SalesScreen* sales = run.startup->salesScreen();
        QVERIFY(sales && sales->isVisible());
        core::Clock::set(QDateTime(QDate(2024, 5, 17), QTime(21, 40, 0)));

        ::raise(SIGTERM);
        QTRY_VERIFY(!sales->desk().connection().isAttached());
        core::Clock::reset();
        QCOMPARE(fb::scalar(db, QStringLiteral("select TARIH from FIS")).toDateTime(),
                 QDateTime(QDate(2024, 5, 17), QTime(21, 40, 0)));
        QCOMPARE(fb::scalar(db, QStringLiteral("select count(*) from KASA where ISLEMTUR = 'anamenu'")).toInt(), 1);
        QVERIFY(!sales->isVisible());
        QVERIFY(!menu->isVisible());
    }

    // "Raf etiketi" on the sales screen of the whole program, on the one
    // database file of this computer that the login and the sales screen
    // both hold: both let go of it, the label program (rozezo-etiket, behind
    // a stand-in that adds --pdf) opens it and prints, and once it has ended
    // both hold it again and the screen is back up.
    void shelfLabelsGetTheDatabaseFileFromTheWholeProgram()
    {
        InProcess run;
        fb::Connection& db = run.db.connection();
        fb::exec(db, QStringLiteral("insert into VERI (VERID, YOL) values (1, :p)"), {{QStringLiteral("p"), run.db.path()}});
        fb::exec(db, QStringLiteral("insert into STOK (STK_IDN, STOK_BARKOD, STK_ADI, KDV, STK_ALIS, STK_SATIS) "
                                    "values (1, '8690001', 'GAZOZ', 8, 2, 2.5)"));
        const QString pdf = run.home.filePath(QStringLiteral("etiket.pdf"));
        const testsupport::StandIn labels(
            run.home.filePath(QStringLiteral("bin/rozezo-etiket")),
            QStringLiteral("QT_QPA_PLATFORM=offscreen '%1' --pdf '%2' --barcodes 8690001")
                .arg(binary(QStringLiteral("rozezo-etiket")), pdf));
        run.settings->setProgramPath(QStringLiteral("labels"), labels.path());
        run.settings->sync();
        QVERIFY(run.startup->start());
        QVERIFY(QTest::qWaitForWindowActive(run.startup->loginDialog()));
        QTest::keyClicks(run.password(), QStringLiteral("kasa"));
        QTest::keyClick(run.password(), Qt::Key_Return);
        run.startup->mainMenu()->commandButton(QStringLiteral("ŞATIS YAP (SATIŞ EKRANINI AÇAR)"))->click();
        checkout::SalesScreen* sales = run.startup->salesScreen();
        QVERIFY(sales && sales->isVisible());
        fb::Connection& login = run.startup->loginDesk()->connection();
        QVERIFY(login.isAttached() && sales->desk().connection().isAttached());
        db.detach(); // this test's own hold on the file

        run.prompter.clear();
        sales->command(QStringLiteral("Raf etiketi"))->click();
        QCOMPARE(run.prompter.texts(), QStringList{QStringLiteral("program minimize edilecek simge durumunda olacak ")});
        QVERIFY(!login.isAttached());
        QVERIFY(!sales->desk().connection().isAttached());

        QTRY_VERIFY_WITH_TIMEOUT(sales->desk().isOpen(), 60000);
        QVERIFY2(labels.output().trimmed().endsWith(QStringLiteral("status 0")), qPrintable(labels.output()));
        QVERIFY(QFileInfo(pdf).size() > 0);
        QVERIFY(login.isAttached());
        QVERIFY(sales->desk().connection().isAttached());
        QVERIFY(sales->isVisible() && !sales->isMinimized());
        db.attach(run.db.params());
        QCOMPARE(fb::scalar(db, QStringLiteral("select count(*) from ETIKETBASKI")).toInt(), 1);
    }

    void cikisBeforeLoginClosesTheLoginConnection()
    {
        InProcess run;
        QVERIFY(run.startup->start());
        QVERIFY(QTest::qWaitForWindowActive(run.startup->loginDialog()));
        QTest::keyClick(run.password(), Qt::Key_Escape);
        QVERIFY(!run.startup->loginDesk()->connection().isAttached());
        QVERIFY(!run.startup->loginDialog()->isVisible());
        QVERIFY(!run.startup->mainMenu());
    }

    void secondCopyIsTurnedAwayWhileTheFirstRunsOn()
    {
        QTemporaryDir home;
        QProcess initdb;
        initdb.start(binary(QStringLiteral("rozezo-initdb")),
                     {QStringLiteral("--home"), home.path(), QDir(home.path()).filePath(QStringLiteral("Kervana.gdb")),
                      QStringLiteral("--admin-password"), QStringLiteral("kasa"),
                      QStringLiteral("--supervisor-password"), QStringLiteral("yetkili")});
        QVERIFY(initdb.waitForFinished(kPatience));
        QCOMPARE(initdb.exitCode(), 0);

        const QString instance = uniqueInstance();
        Copy first(home.path(), instance);
        QVERIFY(first.process.waitForStarted(kPatience));
        QDeadlineTimer patience(kPatience);
        while (guardHolder(instance) != first.process.processId() && first.process.state() == QProcess::Running
               && !patience.hasExpired())
            first.process.waitForFinished(20);
        QVERIFY2(first.process.state() == QProcess::Running, qPrintable(first.errors()));
        QCOMPARE(guardHolder(instance), first.process.processId());

        Copy second(home.path(), instance);
        QVERIFY(second.process.waitForFinished(kPatience));
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process.exitCode(), 2);
        QVERIFY2(second.errors().contains(QStringLiteral("rozezo: ") + kAlreadyRunning), "the message was not shown");

        QCOMPARE(first.process.state(), QProcess::Running);
        QCOMPARE(guardHolder(instance), first.process.processId());

        // Told to stop, the first copy ends through its close command.
        first.process.terminate();
        QVERIFY(first.process.waitForFinished(kPatience));
        QCOMPARE(first.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.process.exitCode(), 0);
        QVERIFY2(!first.errors().contains(QStringLiteral("rozezo: ")), "the first copy showed a message");
        app::SingleInstance after(instance);
        QCOMPARE(after.result(), app::SingleInstance::Result::First);
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
