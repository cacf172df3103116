// ctest-label: gui
// A file name typed into a file dialog while the till holds Caps Lock on,
// on a real X server (an Xvfb of the test's own) with its keyboard's Caps
// Lock locked through XKB, as the main menu locks it for the sales screen,
// and keys pressed through the XTEST extension, as a keyboard presses them:
// the program's own text box gets "BELGELER/Z.PDF", as the till wants it;
// the file dialog of ui::QtPrompter gets "belgeler/z.pdf" as typed, its Enter
// opens that file, and Caps Lock is locked again once it has closed. With
// ROZEZO_GRAB_DIR set, the dialog is saved there with the name typed.
//
// It runs on the X server it is given (QT_QPA_PLATFORM=xcb), else on an Xvfb
// it starts; without Xvfb it is skipped.

#include "ui/keyboard/CapsLock.h"
#include "ui/screens/Look.h"
#include "ui/screens/QtDialogs.h"
#include "ui/screens/QtPrompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

// Xlib's macros (None, Bool, Status, ...) clash with Qt's names: last.
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// An Xvfb of the test's own, on the first free display; stopped when the test ends.
class OwnXServer {
public:
    bool start()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            return false;
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1376x768x24",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes its display's number once it takes connections.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            return false;
        display_ = ":" + number;
        return true;
    }
    ~OwnXServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

Display* xDisplay()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// Presses and releases the keys of the text on the X server's keyboard, as a person types them.
void typeOnTheKeyboard(const QString& text)
{
    Display* display = xDisplay();
    for (const QChar ch : text) {
        KeySym sym = NoSymbol;
        if (ch == u'/')
            sym = XK_slash;
        else if (ch == u'.')
            sym = XK_period;
        else
            sym = XStringToKeysym(QString(ch).toLatin1().constData());
        const KeyCode code = XKeysymToKeycode(display, sym);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
    }
    XFlush(display);
}

void pressEnter()
{
    Display* display = xDisplay();
    const KeyCode code = XKeysymToKeycode(display, XK_Return);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

bool locked()
{
    XkbStateRec state{};
    XkbGetState(xDisplay(), XkbUseCoreKbd, &state);
    return (state.locked_mods & LockMask) != 0;
}

const QString kTyped = QStringLiteral("belgeler/z.pdf");

} // namespace

class TestTypedFileName : public QObject {
    Q_OBJECT

public:
    explicit TestTypedFileName(bool onX) : onX_(onX) {}

private Q_SLOTS:
    void initTestCase()
    {
        if (!onX_)
            QSKIP("no X server and no Xvfb to start one");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        int event = 0, error = 0, major = 0, minor = 0;
        QVERIFY2(XTestQueryExtension(xDisplay(), &event, &error, &major, &minor), "the X server has no XTEST");
        ui::applyLook(*qApp);
        ui::setUpQtDialogs(*qApp, QLocale(QLocale::Turkish, QLocale::Turkey));
        QVERIFY(folder_.isValid());
        QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("belgeler")));
        QFile pdf(folder_.filePath(kTyped));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n");
    }

    void aFileNameArrivesAsTyped()
    {
        // The main menu locks Caps Lock as it opens the sales screen.
        std::unique_ptr<ui::CapsLock> caps = ui::systemCapsLock();
        QVERIFY(caps->isKnown());
        caps->switchOn();
        QTRY_VERIFY(locked());

        // The program's own text box: capitals, as the till wants them.
        QLineEdit own;
        own.resize(400, 40);
        own.show();
        own.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&own));
        own.setFocus();
        typeOnTheKeyboard(kTyped);
        QTRY_COMPARE(own.text(), QStringLiteral("BELGELER/Z.PDF"));
        own.hide();

        // Qt's file dialog, as the quick keys' picture is chosen.
        QString typed;
        bool lockedWhileUp = true;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isActiveWindow())
                return;
            poll.stop();
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            QTRY_VERIFY(name->hasFocus());
            lockedWhileUp = locked();
            typeOnTheKeyboard(kTyped);
            QTRY_COMPARE_WITH_TIMEOUT(name->text().size(), kTyped.size(), 5000);
            typed = name->text();
            const QString dir = qEnvironmentVariable("ROZEZO_GRAB_DIR");
            if (!dir.isEmpty())
                dialog->grab().save(dir + QStringLiteral("/typed-file-name.png"));
            pressEnter();
        });
        poll.start(20);
        // A name the dialog refuses brings a box over it: after 20 s whatever is modal is closed.
        QTimer rescue;
        QObject::connect(&rescue, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            rescue.start(200);
        });
        rescue.setSingleShot(true);
        rescue.start(20000);
        const QString chosen = ui::QtPrompter(nullptr).openFile(QStringLiteral("Resim seç"), folder_.path(),
                                                                QStringLiteral("Tüm dosyalar|*"));
        QVERIFY(!lockedWhileUp);
        QCOMPARE(typed, kTyped);
        QCOMPARE(chosen, folder_.filePath(kTyped));
        // Back at the till: Caps Lock locked again for the barcode field.
        QTRY_VERIFY(locked());
        QVERIFY(caps->isOn());

        XkbLockModifiers(xDisplay(), XkbUseCoreKbd, LockMask, 0);
        XSync(xDisplay(), False);
    }

private:
    bool onX_;
    QTemporaryDir folder_;
};

int main(int argc, char* argv[])
{
    // ctest runs the tests offscreen: this one needs an X server, its own unless it was given one.
    OwnXServer server;
    bool onX = qgetenv("QT_QPA_PLATFORM") == "xcb" && !qEnvironmentVariableIsEmpty("DISPLAY");
    if (!onX && server.start()) {
        qputenv("DISPLAY", QByteArray::fromStdString(server.display()));
        qputenv("QT_QPA_PLATFORM", "xcb");
        onX = true;
    }
    QApplication app(argc, argv);
    TestTypedFileName test(onX);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_typedfilename.moc"
