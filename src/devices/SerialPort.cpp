#include "devices/SerialPort.h"

#include <QRegularExpression>
#include <QSerialPort>

#ifdef Q_OS_UNIX
#include <poll.h>
#endif

namespace serial {

qint32 baudFromText(const QString& text)
{
    static const qint32 known[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                   19200, 38400, 56000, 57600, 115200, 128000, 256000};
    for (qint32 b : known)
        if (text.compare(QString::number(b), Qt::CaseInsensitive) == 0)
            return b;
    return 9600;
}

QString systemPortName(const QString& name)
{
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]?)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = com.match(name.trimmed());
    if (!m.hasMatch())
        return name.trimmed();
    return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
}

namespace {

class SystemPort : public SerialPort {
public:
    SystemPort()
    {
        connect(&port_, &QSerialPort::readyRead, this, &SerialPort::readyRead);
        connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
            // A device that goes away reports a resource error (a USB adapter
            // pulled), or a read error of some kind with the line hung up (a
            // pseudo-terminal whose other end closed); either way the port is
            // closed, so that it is not polled on, and said to be lost.
            if (e == QSerialPort::NoError || !port_.isOpen())
                return;
            if (e == QSerialPort::ResourceError || hungUp()) {
                error_ = port_.errorString();
                port_.close();
                Q_EMIT lost();
            }
        });
    }

    bool hungUp() const
    {
#ifdef Q_OS_UNIX
        pollfd p{int(port_.handle()), POLLIN, 0};
        return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
#else
        return false;
#endif
    }

    bool open() override
    {
        if (port_.isOpen())
            return true;
        const PortSettings& s = settings();
        port_.setPortName(systemPortName(s.name));
        if (!port_.open(QIODevice::ReadWrite)) {
            error_ = port_.errorString();
            port_.clearError();
            return false;
        }
        // Line settings after opening: a pseudo-terminal takes them all the
        // same, and a port that refuses one is still a port that was opened.
        port_.setBaudRate(s.baud);
        port_.setDataBits(QSerialPort::DataBits(s.dataBits));
        port_.setStopBits(s.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
        static const QSerialPort::Parity parities[] = {QSerialPort::NoParity, QSerialPort::EvenParity,
                                                       QSerialPort::OddParity, QSerialPort::MarkParity,
                                                       QSerialPort::SpaceParity};
        port_.setParity(parities[int(s.parity)]);
        port_.setFlowControl(s.flow == PortSettings::Flow::Hardware   ? QSerialPort::HardwareControl
                             : s.flow == PortSettings::Flow::Software ? QSerialPort::SoftwareControl
                                                                      : QSerialPort::NoFlowControl);
        if (s.flow != PortSettings::Flow::Hardware) {
            port_.setDataTerminalReady(false);
            port_.setRequestToSend(false);
        }
        port_.clearError();
        error_.clear();
        return true;
    }

    bool close() override
    {
        port_.close();
        return !port_.isOpen();
    }

    bool isOpen() const override { return port_.isOpen(); }

    QByteArray readAvailable() override { return port_.isOpen() ? port_.readAll() : QByteArray(); }

    void write(const QByteArray& bytes) override
    {
        if (port_.isOpen())
            port_.write(bytes);
    }

    QString errorText() const override { return error_; }

private:
    QSerialPort port_;
    QString error_;
};

} // namespace

std::unique_ptr<SerialPort> makeSystemPort()
{
    return std::make_unique<SystemPort>();
}

} // namespace serial
