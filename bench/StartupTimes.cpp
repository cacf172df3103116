// rozezo-bench startup: the program's start on the database "rozezo-bench
// fill" made (the login and the data path are that file), offscreen. Each run
// is a process of its own ("startup-once"), so that loading the libraries and
// attaching the database are counted as at a till:
//   launch_to_login: from starting the process to the login dialog shown
//                    (timed by the parent, up to the child's first line);
//   login_to_menu:   the password typed and Enter, to the main menu shown;
//   sales_open:      the menu's sales command, to the sales screen shown.
// The figures are the medians of --samples runs.

#include "Bench.h"

#include "admin/screens/MainMenuWindow.h"
#include "app/screens/LoginDialog.h"
#include "app/screens/Splash.h"
#include "app/screens/Startup.h"
#include "checkout/screens/SalesScreen.h"
#include "core/Settings.h"
#include "ui/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QUuid>
#include <cmath>
#include <cstdio>

namespace bench {

int startupOnce(const QString& dir)
{
    const QString path = QFileInfo(dir + u'/' + fillFileName()).absoluteFilePath();
    core::Settings settings(dir + QStringLiteral("/home-startup"));
    settings.setDefaultDatabasePath(path);
    ui::ScriptedPrompter prompter;
    app::Splash splash;
    splash.showPainted();
    auto startup = std::make_unique<app::Startup>(settings, splash, prompter);
    if (!startup->start() || !startup->loginDialog()->isVisible()) {
        std::fprintf(stderr, "startup: no login dialog: %s\n", qPrintable(prompter.texts().join(u'|')));
        return 1;
    }
    std::puts("login");
    std::fflush(stdout);

    QElapsedTimer t;
    t.start();
    QLineEdit* password = startup->loginDialog()->passwordField();
    QTest::keyClicks(password, fillPassword());
    QTest::keyClick(password, Qt::Key_Return);
    admin::MainMenuWindow* menu = startup->mainMenu();
    if (!menu || !menu->isVisible()) {
        std::fprintf(stderr, "startup: no main menu: %s\n", qPrintable(prompter.texts().join(u'|')));
        return 1;
    }
    const double menuMs = double(t.nsecsElapsed()) / 1e6;

    t.restart();
    menu->commandButton(QStringLiteral("ŞATIS YAP (SATIŞ EKRANINI AÇAR)"))->click();
    checkout::SalesScreen* sales = startup->salesScreen();
    if (!sales || !sales->isVisible()) {
        std::fprintf(stderr, "startup: no sales screen: %s\n", qPrintable(prompter.texts().join(u'|')));
        return 1;
    }
    const double salesMs = double(t.nsecsElapsed()) / 1e6;
    std::printf("%.3f %.3f\n", menuMs, salesMs);
    std::fflush(stdout);
    startup.reset();
    return 0;
}

int benchStartup(const QString& dir, int samples)
{
    std::vector<double> launch, menu, sales;
    for (int i = 0; i < samples; ++i) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ROZEZO_INSTANCE_NAME"),
                   QStringLiteral("RozezoBench-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer t;
        t.start();
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("startup-once"), QStringLiteral("--dir"), dir});
        while (!child.canReadLine() && child.waitForReadyRead(30000)) {
        }
        const QByteArray first = child.readLine().trimmed();
        const double launchMs = double(t.nsecsElapsed()) / 1e6;
        if (first != "login" || !child.waitForFinished(60000) || child.exitCode() != 0) {
            std::fprintf(stderr, "rozezo-bench: the start-up run failed (%s)\n", first.constData());
            return 1;
        }
        const QList<QByteArray> figures = child.readAll().trimmed().split(' ');
        launch.push_back(launchMs * 1000);
        menu.push_back(figures.value(0).toDouble() * 1000);
        sales.push_back(figures.value(1).toDouble() * 1000);
    }
    auto line = [&](const QString& name, const std::vector<double>& us, double targetMs) {
        const double ms = percentile(us, 0.5) / 1000;
        report(name, us, {{QStringLiteral("p50_ms"), std::round(ms * 10) / 10}, {QStringLiteral("target_ms"), targetMs},
                          {QStringLiteral("over"), ms > targetMs}});
    };
    line(QStringLiteral("startup.launch_to_login"), launch, 1000);
    line(QStringLiteral("startup.login_to_menu"), menu, 500);
    line(QStringLiteral("startup.sales_open"), sales, 1000);
    return 0;
}

} // namespace bench
