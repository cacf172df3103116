#pragma once
// A serial port as the scale and the cash register use it: opened with a
// name and line settings, read without waiting, written, closed. The real one
// is QSerialPort; tests may put a fake in its place.
//
// Both ports start as "COM1", 9600 baud, 8 data bits, 1 stop bit, no parity,
// no flow control, DTR and RTS off. Windows names ("COM1") stand for the
// serial devices of this system (systemPortName()); any other name is used as
// it is ("/dev/ttyUSB0", "ttyUSB0", a pseudo-terminal).

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

namespace serial {

struct PortSettings {
    enum class Parity { None, Even, Odd, Mark, Space };
    enum class Flow { None, Hardware, Software };
    QString name = QStringLiteral("COM1");
    qint32 baud = 9600;
    int dataBits = 8;  // 5..8
    int stopBits = 1;  // 1 or 2
    Parity parity = Parity::None;
    Flow flow = Flow::None;
};

// The baud rate a settings text names ("110" … "256000", case ignored); any
// other text means 9600.
qint32 baudFromText(const QString& text);
// "COM1" → "/dev/ttyS0", "COM3" → "/dev/ttyS2"; other names unchanged.
QString systemPortName(const QString& name);

class SerialPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const PortSettings& settings() const { return settings_; }
    // Takes effect at the next open().
    void setSettings(const PortSettings& settings) { settings_ = settings; }

    virtual bool open() = 0;  // false when it cannot be opened (errorText() says why)
    virtual bool close() = 0; // false when closing failed; the port stays open then
    virtual bool isOpen() const = 0;
    // The bytes received and not read yet; returns at once (empty when none).
    virtual QByteArray readAvailable() = 0;
    virtual void write(const QByteArray& bytes) = 0;
    virtual QString errorText() const = 0;

Q_SIGNALS:
    // Bytes arrived (a hint: the scale is read by its poll all the same).
    void readyRead();
    // The device went away while open (pulled, hung up): the port is unusable.
    void lost();

private:
    PortSettings settings_;
};

std::unique_ptr<SerialPort> makeSystemPort();

} // namespace serial
