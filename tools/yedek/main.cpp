// rozezo-yedek: takes a backup of the shop's database into <home>/yedek/,
// proves it by restoring it into a temporary file and opening that, keeps the
// newest 30 backups and says where the new one is. The program starts it from
// "YEDEKLE" after letting go of the database.
//
// Usage: rozezo-yedek [--home DIR] [--database PATH] [--quiet]
//   --home      the home folder (else $ROZEZO_HOME, else ~/Rozezo); its
//               rozezo.ini names the database, its user and password
//   --database  another database than the settings' one (a file or host/port:path)
//   --quiet     no window: the message goes to stdout (done) or stderr (failed)
//   --klasor    the backups' folder instead of <home>/yedek (a USB disk's, for
//               the nightly backup); it must be there: a disk that is not
//               plugged in is said, and nothing is written elsewhere
//
// The window shows each step on a bar with "İptal", which stops the backup
// and leaves none.
//
// Exit codes: 0 backup taken and proven, 1 no backup taken (failed or
// stopped), 2 wrong use.

#include "Backup.h"

#include "core/Settings.h"
#include "core/Text.h"
#include "ui/screens/Look.h"
#include "ui/screens/QtDialogs.h"
#include "ui/screens/ProgressPanel.h"
#include "ui/screens/QtPrompter.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QTextStream>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

const QString kTitle = QStringLiteral("Rozezo Yedekleme");

} // namespace

int main(int argc, char* argv[])
{
    // Without a window no display is needed: a script or a test may run it headless.
    bool quiet = false;
    for (int i = 1; i < argc; ++i)
        quiet = quiet || QByteArray(argv[i]) == "--quiet";
    std::unique_ptr<QCoreApplication> app;
    if (quiet)
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rozezo-yedek"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Rozezo veritabanının yedeğini <ana klasör>/yedek/ içine alır, geri yükleyerek dener, son 30 yedeği saklar.\n"
        "Backs up the Rozezo database into <home>/yedek/, proves it by restoring it, keeps the newest 30."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Bu yardımı gösterir / shows this help."));
    parser.addOption(help);
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("Ana klasör / home folder."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption database(QStringLiteral("database"),
                                      QStringLiteral("Yedeklenecek veritabanı / database to back up."),
                                      QStringLiteral("PATH"));
    const QCommandLineOption quietOption(QStringLiteral("quiet"),
                                         QStringLiteral("Pencere açmaz / no window, message on stdout or stderr."));
    const QCommandLineOption folder(QStringLiteral("klasor"),
                                    QStringLiteral("Yedeklerin klasörü (<ana klasör>/yedek yerine; var olmalı) / "
                                                   "the backups' folder, which must exist."),
                                    QStringLiteral("DIR"));
    parser.addOptions({home, database, quietOption, folder});
    if (!parser.parse(QCoreApplication::arguments()) || !parser.positionalArguments().isEmpty()) {
        QTextStream(stderr) << "rozezo-yedek: " << (parser.errorText().isEmpty() ? QStringLiteral("fazla bağımsız değişken")
                                                                                 : parser.errorText())
                            << "\n\n" << core::text::turkishHelp(parser.helpText());
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << core::text::turkishHelp(parser.helpText());
        return 0;
    }

    const QStringList homeArgs = parser.isSet(home) ? QStringList{QStringLiteral("--home"), parser.value(home)}
                                                    : QStringList{};
    core::Settings settings(core::Settings::resolveHome(homeArgs));
    settings.prepareEmbeddedEngine(); // gbak on a local file and the restored copy use the embedded engine

    yedek::BackupOptions options;
    options.database = settings.connectParams(parser.value(database));
    options.folder = settings.homeFile(QStringLiteral("yedek"));
    if (parser.isSet(folder)) {
        options.folder = QDir::cleanPath(QDir(parser.value(folder)).absolutePath());
        if (!QFileInfo(options.folder).isDir()) {
            QTextStream(stderr) << "rozezo-yedek: Yedek klasörü yok: " << options.folder
                                << " (USB disk takılı mı?). Yedek alınmadı.\n";
            return 1;
        }
    }

    // The window: what is backed up, and the step the backup is at on a bar
    // that moves while gbak works, with "İptal".
    std::unique_ptr<QWidget> busy;
    ui::ProgressPanel* progress = nullptr;
    if (!quiet) {
        ui::applyLook(*qApp);
        ui::setUpQtDialogs(*qApp, settings.locale());
        busy = std::make_unique<QWidget>();
        busy->setWindowTitle(kTitle);
        auto* box = new QVBoxLayout(busy.get());
        box->setContentsMargins(32, 24, 32, 24);
        box->setSpacing(16);
        auto* what = new QLabel(QStringLiteral("Yedek alınıyor, lütfen bekleyin...\n\n%1")
                                    .arg(QDir::toNativeSeparators(options.database.path)),
                                busy.get());
        what->setAlignment(Qt::AlignCenter);
        box->addWidget(what);
        progress = new ui::ProgressPanel(busy.get());
        box->addWidget(progress);
        busy->resize(std::max(640, busy->sizeHint().width()), busy->sizeHint().height());
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            busy->move(screen->availableGeometry().center() - busy->rect().center());
        busy->show();
        QCoreApplication::processEvents();
    }

    ui::QuietProgress quietProgress;
    const yedek::BackupResult result =
        yedek::Backup(options).run(progress ? static_cast<ui::Progress&>(*progress) : quietProgress);

    QTextStream(result.ok ? stdout : stderr) << result.message << "\n";
    if (!quiet) {
        busy->hide();
        ui::QtPrompter(nullptr).message(result.message, kTitle,
                                        result.ok || result.cancelled ? ui::Icon::Information : ui::Icon::Error);
    }
    return result.ok ? 0 : 1;
}
