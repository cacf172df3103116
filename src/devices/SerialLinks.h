#pragma once
// A till's two serial links, as a driver: the scale, whose weight frames are
// read into a weight text and a price preview, and the cash register, to which
// line entry forwards what is scanned. It says nothing to the user: each
// command tells its caller how it went, and a device pulled out is told by
// lost(). The scale's settings (speed, port, type, the text that asks it)
// are given with each connect.
//
// Everything runs on the event thread: the poll (every 1 ms while the scale
// port is open; a tick that finds nothing does nothing), the CAS request
// ("$" every 200 ms to a scale of type "CAS") and the request repeat (the
// request text every 150 ms while repeating). The poll reads every byte the
// scale sends; received() hands a copy to a terminal view, so showing one
// never takes bytes away from the weight.

#include "devices/ScalePort.h"
#include "devices/ScaleRegister.h"
#include "devices/SerialPort.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace serial {

class SerialLinks : public QObject, public ScaleRegister, public ScalePort {
    Q_OBJECT
public:
    enum class Link { Scale, Register };
    // How a command went.
    enum class Result {
        Done,
        AlreadyOpen,   // the port was open already
        AlreadyClosed, // ... closed already
        Failed,        // the port would not open or close (port(link).errorText() says why)
        NotConnected,  // a command for the scale while its port is closed
    };

    // The ports are the system's unless given (tests pass fakes or pseudo-terminals).
    explicit SerialLinks(std::unique_ptr<SerialPort> scale = {}, std::unique_ptr<SerialPort> cashRegister = {},
                         QObject* parent = nullptr);
    ~SerialLinks() override;

    // What the preview multiplies with: the unit price shown in the product
    // panel (a text: 0 when empty or no number), and the scale decimal setting.
    void setPriceSource(std::function<QString()> price) { price_ = std::move(price); }
    void setDecimalsSource(std::function<QString()> decimals) { decimals_ = std::move(decimals); }
    // The scale's type ("CAS" is asked with "$") and the text "Değer Gönder" repeats.
    void setScaleType(std::function<QString()> type) { type_ = std::move(type); }
    void setRequestText(std::function<QString()> text) { request_ = std::move(text); }

    SerialPort& port(Link link) const;
    // Puts another port in place of one (closed first); tests put fakes there.
    void setPort(Link link, std::unique_ptr<SerialPort> port);

    // --- state
    QString weightText() const { return weight_; }   // "prtkpl" until a reading
    QString previewText() const { return preview_; } // "0,00" until a reading
    QString portStatus() const override { return status_; }
    QString reconnectFlag() const { return reconnect_; }
    bool lamp(Link link) const { return port(link).isOpen(); }
    bool repeating() const { return repeat_.isActive(); }

    // --- ScaleRegister (line entry)
    bool scaleOpen() const override { return lamp(Link::Scale); }
    QString weightDisplay() const override { return weight_; }
    void sendToRegister(const QString& text) override;

    // --- ScalePort (closings that print)
    void suspend() override;
    void reopen() override; // the closing calls it when the reconnect flag is "1"
    // The last reopen() failed: the port stays closed.
    bool reopenFailed() const { return reopenFailed_; }

    // --- commands
    Result connectScale(qint32 baud, const QString& portName);
    Result disconnectScale();
    Result sendToScale(const QString& text); // text + CR
    Result startRequests();
    void stopRequests();
    void stopAll(); // the database goes: no request repeats on
    Result openRegister();
    Result closeRegister();
    void typed(Link link, const QByteArray& bytes);

    // One poll of the scale port, as the timer runs it (public for tests).
    void poll();

    static const QString kNoReading; // "prtkpl"

Q_SIGNALS:
    void changed();
    // The reconnect flag changed ("0" / "1"); the closings read it.
    void reconnectFlagChanged(const QString& flag);
    // Bytes read from a port, for its terminal view.
    void received(serial::SerialLinks::Link link, const QByteArray& bytes);
    // A device that went away: its port is closed, the status says so; the
    // scale's reading is gone and nothing opens it again by itself.
    void lost(serial::SerialLinks::Link link);
    // reopen() could not open the scale's port again.
    void reopenedNot();

private:
    void setStatus(const QString& status);
    void setReconnect(const QString& flag);
    void portLost(Link link);
    void attach(Link link);

    std::unique_ptr<SerialPort> scale_;
    std::unique_ptr<SerialPort> register_;
    std::function<QString()> price_;
    std::function<QString()> decimals_;
    std::function<QString()> type_;
    std::function<QString()> request_;
    QTimer poll_;
    QTimer cas_;
    QTimer repeat_;
    QString weight_;
    QString preview_ = QStringLiteral("0,00");
    QString status_ = QStringLiteral("Port Kapalı");
    QString reconnect_ = QStringLiteral("0");
    bool reopenFailed_ = false;
};

} // namespace serial
