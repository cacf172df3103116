// rozezo: the program. Usage: rozezo [--home DIR]
//
// The home folder (--home DIR, else $ROZEZO_HOME, else ~/Rozezo) holds
// rozezo.ini and the default database Kervana.gdb.

#include "admin/PasswordBoxes.h"
#include "app/EchoPrompter.h"
#include "ui/Look.h"
#include "ui/QtPrompter.h"
#include "core/Settings.h"
#include "app/Splash.h"
#include "app/Startup.h"
#include "app/TerminationSignals.h"

#include <QApplication>
#include <QFile>

int main(int argc, char* argv[])
{
    app::TerminationSignals::blockInEveryThread();
    QApplication app(argc, argv);
    ui::applyLook(app);
    app::Splash splash;
    splash.showPainted();

    QApplication::setApplicationName(QStringLiteral("Rozezo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Rozezo"));

    core::Settings settings(core::Settings::resolveHome(QApplication::arguments()));
    settings.prepareEmbeddedEngine();
    // The sibling programs start with no arguments: they find this home folder here.
    qputenv("ROZEZO_HOME", QFile::encodeName(settings.home()));

    ui::QtPrompter boxes(nullptr);
    app::EchoPrompter echoed(boxes, app::EchoPrompter::modeFromEnvironment());
    admin::PasswordBoxes prompter(echoed); // "Caps Lock açık" under every password box

    app::Startup startup(settings, splash, prompter);
    if (!startup.start())
        return startup.exitCode();
    return app.exec();
}
