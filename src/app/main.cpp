// rozezo: the program. Usage: rozezo [--home DIR]
//
// The home folder (--home DIR, else $ROZEZO_HOME, else ~/Rozezo) holds
// rozezo.ini and the default database Kervana.gdb. A home folder that is not
// there yet is made with the demo shop (app/FirstRun.h).

#include "admin/screens/PasswordBoxes.h"
#include "app/screens/EchoPrompter.h"
#include "app/screens/FirstRun.h"
#include "ui/screens/Look.h"
#include "ui/screens/QtDialogs.h"
#include "ui/screens/QtPrompter.h"
#include "core/Settings.h"
#include "app/screens/Splash.h"
#include "app/screens/Startup.h"
#include "app/TerminationSignals.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs("Kullanım: rozezo [--home KLASÖR]\n"
                       "Rozezo satış noktası programını açar.\n"
                       "  --home KLASÖR  programın ana klasörü: rozezo.ini ve Kervana.gdb orada\n"
                       "                 (verilmezse ROZEZO_HOME, o da yoksa ~/Rozezo). Klasör yoksa\n"
                       "                 tanıtım dükkânıyla oluşturulur; şifreler bir kez gösterilir.\n"
                       "  -h, --help     bu yardım\n"
                       "Dükkânın sunucusu, kasaları ve gece yedeği için: rozezo-kurulum\n",
                       stdout);
            return 0;
        }
    }
    app::TerminationSignals::blockInEveryThread();
    QApplication app(argc, argv);
    ui::applyLook(app);
    app::Splash splash;
    splash.showPainted();

    QApplication::setApplicationName(QStringLiteral("Rozezo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Rozezo"));

    const bool firstStart = !QFileInfo::exists(core::Settings::homePath(QApplication::arguments()));
    core::Settings settings(core::Settings::resolveHome(QApplication::arguments()));
    settings.prepareEmbeddedEngine();
    ui::setUpQtDialogs(app, settings.locale()); // the print, page set-up and file dialogs in Turkish
    // The sibling programs start with no arguments: they find this home folder here.
    qputenv("ROZEZO_HOME", QFile::encodeName(settings.home()));

    ui::QtPrompter boxes(nullptr);
    app::EchoPrompter echoed(boxes, app::EchoPrompter::modeFromEnvironment());
    admin::PasswordBoxes prompter(echoed); // "Caps Lock açık" under every password box

    if (firstStart) {
        splash.hide();
        const app::FirstRun first = app::makeDemoHome(settings);
        std::fputs(qPrintable(QString(first.message).replace(u'\r', u'\n') + u'\n'), stdout);
        std::fflush(stdout);
        prompter.message(first.message, QStringLiteral("Rozezo"), first.made ? ui::Icon::Information : ui::Icon::Error);
        splash.showPainted();
    }

    app::Startup startup(settings, splash, prompter);
    if (!startup.start())
        return startup.exitCode();
    return app.exec();
}
