#pragma once
// The main sales screen's two serial links as the cashier uses them: the
// scale, whose weight the screen shows with a price preview and line entry
// takes for weighed goods, and the cash register, to which line entry
// forwards what is scanned. The links themselves are serial::SerialLinks (the
// driver) and their settings serial::ScaleSettings (the rows of TAKAS); this
// desk runs the panels' commands on them and says, in the screen's own words,
// how they went.
//
// How the screen uses it: the sales desk owns one for the run, calls
// databaseOpened() / databaseClosing() as it attaches and lets go, and
// hands it to line entry (ScaleRegister) and to the closings (ScalePort:
// suspended around printing a receipt). The screen shows weightText(),
// previewText(), portStatus(), reconnectFlag(), the two lamps and the scale
// type, redrawing on changed(); its panels call the commands below. The scale
// settings are rows of TAKAS in settings() (edits cached until "Kaydet").

#include "devices/ScalePort.h"
#include "devices/ScaleRegister.h"
#include "devices/SerialLinks.h"

#include <QObject>
#include <functional>
#include <memory>

namespace core {
class Dataset;
}
namespace fb {
class Connection;
}
namespace serial {
class ScaleSettings;
}
namespace ui {
class Prompter;
}

namespace checkout {

class SerialDevices : public QObject, public serial::ScaleRegister, public serial::ScalePort {
    Q_OBJECT
public:
    using Link = serial::SerialLinks::Link;

    // The ports are the system's unless given (tests pass fakes or pseudo-terminals).
    SerialDevices(fb::Connection& connection, ui::Prompter& prompter, std::unique_ptr<serial::SerialPort> scale = {},
                  std::unique_ptr<serial::SerialPort> cashRegister = {}, QObject* parent = nullptr);
    ~SerialDevices() override;

    serial::SerialLinks& links() const { return *links_; }
    void setPriceSource(std::function<QString()> price) { links_->setPriceSource(std::move(price)); }
    void setDecimalsSource(std::function<QString()> decimals) { links_->setDecimalsSource(std::move(decimals)); }
    serial::SerialPort& port(Link link) const { return links_->port(link); }
    void setPort(Link link, std::unique_ptr<serial::SerialPort> port) { links_->setPort(link, std::move(port)); }

    // --- shown
    QString weightText() const { return links_->weightText(); }
    QString previewText() const { return links_->previewText(); }
    QString portStatus() const override { return links_->portStatus(); }
    QString reconnectFlag() const { return links_->reconnectFlag(); }
    bool lamp(Link link) const { return links_->lamp(link); }
    QString scaleType() const; // GRUBU of the current settings row: "TEM", "CAS"
    bool requestRepeat() const { return links_->repeating(); }
    core::Dataset& settings() const;

    // --- ScaleRegister (line entry)
    bool scaleOpen() const override { return links_->scaleOpen(); }
    QString weightDisplay() const override { return links_->weightDisplay(); }
    void sendToRegister(const QString& text) override { links_->sendToRegister(text); }

    // --- ScalePort (closings that print)
    void suspend() override { links_->suspend(); }
    void reopen() override { links_->reopen(); }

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
    void typed(Link link, const QByteArray& bytes) { links_->typed(link, bytes); }

    // One poll of the scale port, as the timer runs it (public for tests).
    void poll() { links_->poll(); }

    static const QString& kNoReading; // "prtkpl"

Q_SIGNALS:
    void changed();
    // The reconnect flag changed ("0" / "1"); the closings read it.
    void reconnectFlagChanged(const QString& flag);
    // Bytes read from a port, for its terminal view.
    void received(serial::SerialLinks::Link link, const QByteArray& bytes);

private:
    void lost(Link link);
    bool writeSettings();

    ui::Prompter& prompter_;
    std::unique_ptr<serial::SerialLinks> links_;
    std::unique_ptr<serial::ScaleSettings> settings_;
};

} // namespace checkout
