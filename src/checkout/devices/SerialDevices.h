#pragma once
// The main sales screen's two serial links: the scale, whose weight the
// screen shows with a price preview and line entry takes for weighed goods,
// and the cash register, to which line entry forwards what is scanned.
//
// How the screen uses it: the sales desk owns one for the run, calls
// databaseOpened() / databaseClosing() as it attaches and lets go, and
// hands it to line entry (ScaleRegister) and to the closings (ScalePort:
// suspended around printing a receipt). The screen shows weightText(),
// previewText(), portStatus(), reconnectFlag(), the two lamps and the scale
// type, redrawing on changed(); its panels call the commands below. The scale
// settings are rows of TAKAS in settings() (edits cached until "Kaydet").
//
// Everything runs on the event thread: the poll (every 1 ms while the scale
// port is open; a tick that finds nothing does nothing), the CAS request
// ("$" every 200 ms to a scale of type "CAS") and the request repeat (the row's
// BARKODNO every 150 ms from "Değer Gönder" to "Değer Gönderme").
//
// The poll reads every byte the scale sends; a shown terminal view gets a
// copy of what it read (received()), so showing one never takes bytes away
// from the weight.

#include "checkout/Closing.h"
#include "checkout/devices/ScaleRegister.h"
#include "checkout/devices/SerialPort.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace core {
class Dataset;
}
namespace fb {
class Connection;
}
namespace ui {
class Prompter;
}

namespace checkout {

class SerialDevices : public QObject, public ScaleRegister, public ScalePort {
    Q_OBJECT
public:
    enum class Link { Scale, Register };

    // The ports are the system's unless given (tests pass fakes or pseudo-terminals).
    SerialDevices(fb::Connection& connection, ui::Prompter& prompter, std::unique_ptr<SerialPort> scale = {},
                  std::unique_ptr<SerialPort> cashRegister = {}, QObject* parent = nullptr);
    ~SerialDevices() override;

    // What the preview multiplies with: the unit price shown in the product
    // panel (a text: 0 when empty or no number), and the scale decimal setting.
    void setPriceSource(std::function<QString()> price) { price_ = std::move(price); }
    void setDecimalsSource(std::function<QString()> decimals) { decimals_ = std::move(decimals); }

    SerialPort& port(Link link) const;
    // Puts another port in place of one (closed first); tests put fakes there.
    void setPort(Link link, std::unique_ptr<SerialPort> port);

    // --- shown
    QString weightText() const { return weight_; }   // "prtkpl" until a reading
    QString previewText() const { return preview_; } // "0,00" until a reading
    QString portStatus() const override { return status_; }
    QString reconnectFlag() const { return reconnect_; }
    bool lamp(Link link) const { return port(link).isOpen(); }
    QString scaleType() const; // GRUBU of the current settings row: "TEM", "CAS"
    bool requestRepeat() const { return repeat_.isActive(); }
    core::Dataset& settings() const { return *settings_; }

    // --- ScaleRegister (line entry)
    bool scaleOpen() const override { return lamp(Link::Scale); }
    QString weightDisplay() const override { return weight_; }
    void sendToRegister(const QString& text) override;

    // --- ScalePort (closings that print)
    void suspend() override;
    void reopen() override; // the closing calls it when the reconnect flag is "1"

    // --- the database
    void databaseOpened(); // opens the settings (when the table can be read)
    void databaseClosing();

    // --- commands
    void openSettings();       // the settings rows, opened when closed
    bool connectScale();       // "Teraziye Bağlan": true when the port opened
    void disconnectScale();    // "Teraziyle Bağlantıyı kes"
    void sendToScale(const QString& text); // "Edit  Gönder": text + CR
    void startRequests();      // "Değer Gönder"
    void stopRequests();       // "Değer Gönderme"
    void openRegister();       // "PORT AÇ"
    void closeRegister();      // "PORT KAPAT"
    void editSettings();       // "Düzenle "
    void saveSettings();       // "Kaydet"
    bool closeSettings();      // the settings panel's "Paneli Kapat": false when writing failed
    // What a terminal view typed: sent while the port is open.
    void typed(Link link, const QByteArray& bytes);

    // One poll of the scale port, as the timer runs it (public for tests).
    void poll();

    static const QString kNoReading; // "prtkpl"

Q_SIGNALS:
    void changed();
    // The reconnect flag changed ("0" / "1"); the closings read it.
    void reconnectFlagChanged(const QString& flag);
    // Bytes read from a port, for its terminal view.
    void received(checkout::SerialDevices::Link link, const QByteArray& bytes);

private:
    void setStatus(const QString& status);
    void setReconnect(const QString& flag);
    void portLost(Link link);
    void attach(Link link);
    bool writeSettings();

    fb::Connection& conn_;
    ui::Prompter& prompter_;
    std::unique_ptr<SerialPort> scale_;
    std::unique_ptr<SerialPort> register_;
    std::unique_ptr<core::Dataset> settings_;
    std::function<QString()> price_;
    std::function<QString()> decimals_;
    QTimer poll_;
    QTimer cas_;
    QTimer repeat_;
    QString weight_;
    QString preview_ = QStringLiteral("0,00");
    QString status_ = QStringLiteral("Port Kapalı");
    QString reconnect_ = QStringLiteral("0");
    bool suspended_ = false;
};

} // namespace checkout
