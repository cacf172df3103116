// scale-sim: plays a shop scale on a serial device (a USB serial adapter, or
// one end of a socat pseudo-terminal pair) for trying the till's scale port
// and for the device tests. It sends weight frames in one of four styles,
// periodically, in answer to each '$' received, or as typed on standard input,
// and reports on standard output every read from the device:
//
//   open: DEVICE BAUD 8N1        once, when the device is ready
//   received: BYTES              each read, as C escapes (\r, \n, \xNN, \\)
//   requests: N                  with --answer, after a read with a '$' in it
//
// Exit codes: 0 end of standard input (--stdin), 1 the device could not be
// opened or went away, 2 wrong use.

#include "Frames.h"
#include "core/Text.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

// Writes by the array's length, so a NUL inside the line would not cut it short. The flush matters
// when standard output is a pipe: it is block-buffered there, and a waiting test would see nothing
// for a long time.
void say(FILE* stream, const QByteArray& line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

void error(const QString& text)
{
    say(stderr, "scale-sim: " + text.toLocal8Bit());
}

// Returns the exit status itself, so main can leave with a single return statement. The added line
// break puts a blank line between the message and the help.
int usageError(const QString& message, const QCommandLineParser& parser)
{
    error(message + u'\n');
    std::fputs(qPrintable(core::text::turkishHelp(parser.helpText())), stderr);
    return 2;
}

// Filled by main from the command line and only read afterwards. Scale keeps a reference to it, so
// it has to outlive the Scale.
struct Settings {
    QString device;
    qint32 baud = 9600;
    scalesim::Style style = scalesim::Style::Cas;
    double kilograms = 1.25;
    QByteArray end = "\r\n";
    double rate = 5;
    bool answer = false;
    bool garbage = false;
    bool fromStdin = false;
};

// The scale: what it sends, and what it does with what it receives.
class Scale {
public:
    Scale(QSerialPort& port, const Settings& settings)
        : port_(port)
        , settings_(settings)
    {
    }

    // Only queues the bytes; the event loop or drain() gets them out. The noise follows the line
    // end in the same write, so it lies between this frame and the next.
    void sendFrame()
    {
        QByteArray bytes = scalesim::frame(settings_.style, settings_.kilograms) + settings_.end;
        if (settings_.garbage)
            bytes += scalesim::garbage();
        port_.write(bytes);
    }

    void received()
    {
        const QByteArray bytes = port_.readAll();
        if (bytes.isEmpty())
            return;
        say(stdout, "received: " + scalesim::escape(bytes));
        if (!settings_.answer || !bytes.contains('$'))
            return;
        // Each '$' counts, not each read: a read of "$$" queues two frames and, after three
        // earlier requests, prints "requests: 5".
        const qsizetype asked = bytes.count('$');
        requests_ += asked;
        for (qsizetype i = 0; i < asked; ++i)
            sendFrame();
        say(stdout, "requests: " + QByteArray::number(requests_));
    }

    // Standard input, line by line; false at its end (after the last line is sent).
    bool readStdin()
    {
        // Reads the descriptor directly, once per call. Buffered stdio could take in several lines
        // and leave the notifier in main, which watches the descriptor, with nothing to report.
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // These two errors only mean that nothing was read this time, so the input stays open; any
        // other error ends it.
        if (n < 0)
            return errno == EAGAIN || errno == EINTR;
        if (n == 0) {
            // The last line may lack its newline; what is left of it still goes out here.
            if (!pendingLine_.isEmpty())
                port_.write(scalesim::unescape(pendingLine_));
            pendingLine_.clear();
            return false;
        }
        // A read may end in the middle of a line: "ab" and then "c\nd" sends "abc" and keeps "d"
        // until its newline or the end of input.
        pendingLine_.append(buffer, n);
        qsizetype newline;
        while ((newline = pendingLine_.indexOf('\n')) >= 0) {
            // The newline is dropped and --end is not applied, so a line that needs CR LF has to
            // spell out \r\n.
            port_.write(scalesim::unescape(QByteArrayView(pendingLine_).first(newline)));
            pendingLine_.remove(0, newline + 1);
        }
        return true;
    }

    // Waits until every byte written has left for the device.
    void drain()
    {
        // waitForBytesWritten works without the event loop, which is blocked during this call. It
        // returns false on an error or after two seconds without a write, and that ends the loop.
        // This empties Qt's buffer only; tcdrain then waits for what the kernel still holds.
        while (port_.bytesToWrite() > 0 && port_.waitForBytesWritten(2000)) {
        }
        ::tcdrain(int(port_.handle()));
    }

private:
    QSerialPort& port_;
    const Settings& settings_;
    // A running total since the start, not the count of the last read.
    qint64 requests_ = 0;
    QByteArray pendingLine_;
};

void setLine(QSerialPort& port, const Settings& s)
{
    // A pseudo-terminal may refuse what a real port takes: say so and go on
    // with what the device has.
    if (!port.setBaudRate(s.baud))
        error(QStringLiteral("%1: hız %2 ayarlanamadı / baud rate not set (%3)")
                  .arg(s.device).arg(s.baud).arg(port.errorString()));
    // Stops at the first setting refused, so the error text reported is that setting's.
    if (!port.setDataBits(QSerialPort::Data8) || !port.setParity(QSerialPort::NoParity)
        || !port.setStopBits(QSerialPort::OneStop) || !port.setFlowControl(QSerialPort::NoFlowControl))
        error(QStringLiteral("%1: 8N1 ayarlanamadı / 8N1 not set (%2)").arg(s.device, port.errorString()));
    // A refused setting leaves its error on the port. main connects its errorOccurred handler only
    // after this function, because that handler takes an error for a lost device and exits.
    port.clearError();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("scale-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Seri porttaki bir teraziyi taklit eder: tartı satırları gönderir, gelen her şeyi yazar.\n"
        "Plays a shop scale on a serial device: sends weight frames, prints all it receives\n"
        "(\"received: ...\", C escapes). Deneme için / to try it: socat -d -d pty,raw,echo=0 pty,raw,echo=0"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Bu yardımı gösterir / shows this help."));
    const QCommandLineOption baud(QStringLiteral("baud"), QStringLiteral("Hız / baud rate (9600)."),
                                  QStringLiteral("N"), QStringLiteral("9600"));
    const QCommandLineOption style(QStringLiteral("style"),
                                   QStringLiteral("Terazi biçimi / frame style: cas \"ST,GS,+001.250\", kg \"  1.250 kg\", "
                                                  "minus \"-  0.500\", plus \"+001.250\" (cas)."),
                                   QStringLiteral("cas|kg|minus|plus"), QStringLiteral("cas"));
    const QCommandLineOption weight(QStringLiteral("weight"), QStringLiteral("Ağırlık, kg / the weight in kg (1.250)."),
                                    QStringLiteral("KG"), QStringLiteral("1.250"));
    const QCommandLineOption end(QStringLiteral("end"),
                                 QStringLiteral("Satır sonu / line end, C escapes, \"none\" for none (\\r\\n)."),
                                 QStringLiteral("TEXT"), QStringLiteral("\\r\\n"));
    // Has no default value here, since the default depends on --answer and --stdin; s.rate is
    // settled below.
    const QCommandLineOption rate(QStringLiteral("rate"),
                                  QStringLiteral("Saniyede satır / frames a second, 0 none (5; 0 with --answer "
                                                 "or --stdin)."),
                                  QStringLiteral("N"));
    const QCommandLineOption answer(QStringLiteral("answer"),
                                    QStringLiteral("Gelen her \"$\" için bir satır gönderir / sends a frame for each "
                                                   "\"$\" received."));
    const QCommandLineOption garbage(QStringLiteral("garbage"),
                                     QStringLiteral("Satır aralarına rastgele bayt (NUL da) katar / random bytes, NULs "
                                                    "too, between frames (never + - . $)."));
    const QCommandLineOption fromStdin(QStringLiteral("stdin"),
                                       QStringLiteral("Girişten okunan her satırı olduğu gibi gönderir (\\r \\n \\xNN "
                                                      "\\\\ çözülür, satır sonu eklenmez); giriş bitince çıkar / sends "
                                                      "each line of standard input as it is, escapes decoded, no line "
                                                      "end added; ends at its end."));
    parser.addOptions({help, baud, style, weight, end, rate, answer, garbage, fromStdin});
    parser.addPositionalArgument(QStringLiteral("DEVICE"),
                                 QStringLiteral("Seri aygıt / serial device, e.g. /dev/ttyUSB0, /dev/pts/3."));

    // parse() is used rather than process(), which would report a mistake itself and exit with its
    // own status instead of 2.
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText(), parser);
    // Comes before the check for a device, so that --help works alone.
    if (parser.isSet(help)) {
        std::fputs(qPrintable(core::text::turkishHelp(parser.helpText())), stdout);
        return 0;
    }
    if (parser.positionalArguments().size() != 1)
        return usageError(QStringLiteral("bir aygıt verin / name one device"), parser);

    Settings s;
    s.device = parser.positionalArguments().front();
    bool ok = false;
    s.baud = parser.value(baud).toInt(&ok);
    // Any positive number passes; a rate the device refuses is reported by setLine and does not
    // stop the program.
    if (!ok || s.baud <= 0)
        return usageError(QStringLiteral("geçersiz hız / bad baud rate: %1").arg(parser.value(baud)), parser);
    const std::optional<scalesim::Style> named = scalesim::styleNamed(parser.value(style));
    if (!named)
        return usageError(QStringLiteral("bilinmeyen biçim / unknown style: %1").arg(parser.value(style)), parser);
    s.style = *named;
    // A decimal comma works too: "1,250" and "1.250" both give 1.25, while "1,250.5" becomes
    // "1.250.5" and is refused.
    s.kilograms = QLocale::c().toDouble(parser.value(weight).replace(u',', u'.'), &ok);
    if (!ok)
        return usageError(QStringLiteral("geçersiz ağırlık / bad weight: %1").arg(parser.value(weight)), parser);
    // The default passes through unescape as well: its four characters \r\n become the two bytes
    // CR and LF.
    s.end = parser.value(end) == u"none" ? QByteArray() : scalesim::unescape(parser.value(end).toLatin1());
    s.answer = parser.isSet(answer);
    s.garbage = parser.isSet(garbage);
    s.fromStdin = parser.isSet(fromStdin);
    // With --answer or --stdin something else triggers the sending, so the timer stays off unless
    // --rate is given, and then both send.
    s.rate = s.answer || s.fromStdin ? 0 : 5;
    if (parser.isSet(rate)) {
        s.rate = QLocale::c().toDouble(parser.value(rate).replace(u',', u'.'), &ok);
        if (!ok || s.rate < 0 || s.rate > 1000)
            return usageError(QStringLiteral("geçersiz hız (0-1000) / bad rate: %1").arg(parser.value(rate)), parser);
    }

    QSerialPort port;
    port.setPortName(s.device);
    if (!port.open(QIODevice::ReadWrite)) {
        error(QStringLiteral("%1 açılamadı / cannot open: %2").arg(s.device, port.errorString()));
        return 1;
    }
    setLine(port, s);

    Scale scale(port, s);
    QObject::connect(&port, &QSerialPort::readyRead, &app, [&] { scale.received(); });
    // A device that goes away (the adapter pulled, the pseudo-terminal closed)
    // ends the program once, rather than failing on every poll.
    QObject::connect(&port, &QSerialPort::errorOccurred, &app, [&](QSerialPort::SerialPortError e) {
        // drain() can raise TimeoutError through waitForBytesWritten; that means a slow device,
        // not a lost one.
        if (e == QSerialPort::NoError || e == QSerialPort::TimeoutError)
            return;
        error(QStringLiteral("%1 kayboldu / the device went away: %2").arg(s.device, port.errorString()));
        // Closed only after the message has used errorString(). The closed port also tells the
        // end-of-input handler below that the device was lost.
        port.close();
        QCoreApplication::exit(1);
    });

    QTimer periodic;
    periodic.setTimerType(Qt::PreciseTimer);
    QObject::connect(&periodic, &QTimer::timeout, &app, [&] { scale.sendFrame(); });
    // The interval is in whole milliseconds: 5 a second gives 200 ms, but 600 a second gives 1.67,
    // rounded to 2 ms, so about 500 are sent. The first frame comes after one interval, not at
    // once.
    if (s.rate > 0)
        periodic.start(qMax(1, qRound(1000 / s.rate)));

    QSocketNotifier* input = nullptr;
    if (s.fromStdin) {
        input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
        QObject::connect(input, &QSocketNotifier::activated, &app, [&] {
            if (scale.readStdin())
                return;
            // At the end of input the descriptor stays readable, so the notifier would keep
            // firing.
            input->setEnabled(false);
            scale.drain();
            // The device may have gone away during drain(), with its handler already asking for
            // status 1. This later call would replace that status, so it is worked out again from
            // the port.
            QCoreApplication::exit(port.isOpen() ? 0 : 1);
        });
    }

    // Printed once the handlers are connected, so a test can take it as the sign to start sending.
    // The rate is read from the port, not from the option.
    say(stdout, "open: " + s.device.toLocal8Bit() + ' ' + QByteArray::number(port.baudRate()) + " 8N1");
    return app.exec();
}
