// rozezo-kamera: the shop's camera viewer. The main menu's "WEBCAM" starts it
// with no arguments: a window with the USB cameras and the network cameras of
// <home>/kamera.ini, four at a time or one, full screen, and "Fotoğraf" into
// <home>/kamera/. Scripts take a picture without a window:
//
//   rozezo-kamera --snapshot rtsp://192.168.1.20/stream kasa.png --timeout 5
//
// (CommandLine.h has the whole command line; --help prints it in Turkish.)
// Exit codes: 0 done, 1 no picture taken or no camera, 2 wrong use.

#include "CameraStore.h"
#include "CommandLine.h"
#include "KameraDesk.h"
#include "KameraWindow.h"
#include "Snapshot.h"
#include "Sources.h"

#include "core/Settings.h"
#include "ui/screens/Look.h"
#include "ui/screens/QtDialogs.h"
#include "ui/screens/QtPrompter.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <memory>

namespace {

// Qt's and GStreamer's own notes are English and meant for developers: they
// go to stderr only with ROZEZO_KAMERA_DEBUG set, so that a script reads the
// program's Turkish message alone.
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    static const bool debug = qEnvironmentVariableIsSet("ROZEZO_KAMERA_DEBUG");
    if (debug || type == QtFatalMsg)
        QTextStream(stderr) << qFormatLogMessage(type, context, text) << "\n";
}

QString lines(const QString& text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

// The dialogs of the desk open over the window, which is made after the desk.
class WindowPrompter : public ui::Prompter {
public:
    QWidget* window = nullptr;
    void message(const QString& text, const QString& title, ui::Icon icon) override
    {
        ui::QtPrompter(window).message(text, title, icon);
    }
    bool question(const QString& text, const QString& title, ui::Icon icon) override
    {
        return ui::QtPrompter(window).question(text, title, icon);
    }
    QString input(const QString& caption, const QString& prompt, const QString& defaultValue, bool masked) override
    {
        return ui::QtPrompter(window).input(caption, prompt, defaultValue, masked);
    }
    QString openFile(const QString& caption, const QString& folder, const QString& filter) override
    {
        return ui::QtPrompter(window).openFile(caption, folder, filter);
    }
};

QString homeOf(const kamera::CommandLine& command)
{
    return core::Settings::resolveHome(command.home.isEmpty() ? QStringList{}
                                                              : QStringList{QStringLiteral("--home"), command.home});
}

} // namespace

int main(int argc, char* argv[])
{
    qInstallMessageHandler(quietMessages);
    // The player of Qt 6.4 that plays RTSP and video over HTTP here; its
    // FFmpeg backend is a preview.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const kamera::CommandLine command = kamera::CommandLine::parse(arguments);
    QTextStream out(stdout);
    QTextStream err(stderr);

    switch (command.mode) {
    case kamera::CommandLine::Mode::Help:
        out << kamera::CommandLine::help();
        return 0;
    case kamera::CommandLine::Mode::Wrong:
        err << "rozezo-kamera: " << lines(command.problem) << "\n\n" << kamera::CommandLine::help();
        return 2;
    case kamera::CommandLine::Mode::Snapshot:
    case kamera::CommandLine::Mode::List: {
        // No display is needed: the pictures go through a video sink, not a window.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("rozezo-kamera"));
        const QString home = homeOf(command);
        const kamera::CameraStore store(home);
        const QList<kamera::Camera> usb = kamera::usbCameras();
        if (command.mode == kamera::CommandLine::Mode::List) {
            const QList<kamera::Camera> all = usb + store.networkCameras();
            if (all.isEmpty()) {
                err << "rozezo-kamera: Hiç kamera yok: takılı USB kamera yok, " << store.path()
                    << " dosyasında ağ kamerası yok.\n";
                return 1;
            }
            for (const QString& line : kamera::cameraLines(all))
                out << line << "\n";
            return 0;
        }
        kamera::Camera camera;
        QString problem;
        if (!kamera::resolveCamera(command.address, usb, store, &camera, &problem)) {
            err << "rozezo-kamera: " << lines(problem) << "\n";
            return 1;
        }
        kamera::LiveSources sources;
        const int timeoutMs = command.timeoutMs > 0 ? command.timeoutMs : store.timeoutSeconds() * 1000;
        const kamera::SnapshotResult result = kamera::takeSnapshot(camera, command.file, timeoutMs, sources);
        (result.ok ? out : err) << (result.ok ? "" : "rozezo-kamera: ") << lines(result.message) << "\n";
        return result.ok ? 0 : 1;
    }
    case kamera::CommandLine::Mode::Window:
        break;
    }

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rozezo-kamera"));
    ui::applyLook(app);
    const QString home = homeOf(command);
    ui::setUpQtDialogs(app, core::Settings::localeIn(home)); // Qt's file dialog in Turkish
    kamera::CameraStore store(home);
    kamera::LiveSources sources;
    WindowPrompter prompter;
    kamera::KameraDesk desk(store, sources, prompter);
    kamera::KameraWindow window(desk);
    prompter.window = &window;
    desk.refresh();
    window.show();
    return app.exec();
}
