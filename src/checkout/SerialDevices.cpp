/*
 * Stands between the desk and the serial ports: commands go to the links object, and the results
 * worth telling the cashier become prompter messages. The settings rows supply the scale's type,
 * request text, speed and port name, and are opened on demand by the methods that need them.
 * Signals from the links and from the settings rows are passed on, so a listener need only connect
 * here. Database errors are caught and shown, and do not leave these methods.
 */
#include "checkout/SerialDevices.h"

#include "core/Dataset.h"
#include "core/fb/Error.h"
#include "devices/ScaleSettings.h"
#include "ui/Prompter.h"

namespace checkout {

const QString& SerialDevices::kNoReading = serial::SerialLinks::kNoReading;

namespace {

const QString kConnectFailed = QStringLiteral(" Terazi Bağlantınız hatalı lütfen kontrol edin");
const QString kAlreadyClosed = QStringLiteral("PORT ZATEN KAPALI");

} // namespace

SerialDevices::SerialDevices(fb::Connection& connection, ui::Prompter& prompter,
                             std::unique_ptr<serial::SerialPort> scale, std::unique_ptr<serial::SerialPort> cashRegister,
                             QObject* parent)
    : QObject(parent)
    , prompter_(prompter)
    , links_(std::make_unique<serial::SerialLinks>(std::move(scale), std::move(cashRegister)))
    , settings_(std::make_unique<serial::ScaleSettings>(connection))
{
    // Given as callbacks, so the links get the settings as they stand when they ask, not as they
    // were at construction.
    links_->setScaleType([this] { return settings_->type(); });
    links_->setRequestText([this] { return settings_->requestText(); });
    connect(links_.get(), &serial::SerialLinks::changed, this, &SerialDevices::changed);
    connect(links_.get(), &serial::SerialLinks::reconnectFlagChanged, this, &SerialDevices::reconnectFlagChanged);
    connect(links_.get(), &serial::SerialLinks::received, this, &SerialDevices::received);
    connect(links_.get(), &serial::SerialLinks::lost, this, &SerialDevices::lost);
    connect(links_.get(), &serial::SerialLinks::reopenedNot, this,
            [this] { prompter_.message(kConnectFailed, {}, ui::Icon::Error); });
    // Moving to another settings row can change scaleType(), so it is announced like a change of
    // the links.
    connect(&settings_->rows(), &core::Dataset::currentChanged, this, &SerialDevices::changed);
    connect(&settings_->rows(), &core::Dataset::rowsReset, this, &SerialDevices::changed);
}

SerialDevices::~SerialDevices() = default;

QString SerialDevices::scaleType() const
{
    return settings_->type();
}

core::Dataset& SerialDevices::settings() const
{
    return settings_->rows();
}

// --- the database

void SerialDevices::databaseOpened()
{
    openSettings();
}

void SerialDevices::databaseClosing()
{
    // The links stop first because their callbacks read the settings, which are closed next.
    links_->stopAll();
    settings_->close();
}

void SerialDevices::openSettings()
{
    // Makes the call harmless when the rows are already open, so every user of the settings can
    // begin with it. A failure is only shown, not returned; a caller that depends on the rows
    // checks isOpen() afterwards.
    if (settings_->isOpen())
        return;
    try {
        settings_->open();
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), {}, ui::Icon::Error);
    }
}

// --- the scale

bool SerialDevices::connectScale()
{
    // True is returned only when this call opened the port; one already open gives a message and
    // false.
    if (links_->scaleOpen()) {
        prompter_.message(QStringLiteral("PORT 2 ZATEN AÇIK"));
        return false;
    }
    openSettings();
    const QString baud = settings_->baud();
    // Speed and port name are shown before the attempt, so the cashier knows which values a
    // failure belongs to.
    prompter_.message(QStringLiteral("terazi baudrate") + baud);
    const QString name = settings_->portName();
    prompter_.message(QStringLiteral("terazi port no") + name);
    if (links_->connectScale(serial::baudFromText(baud), name) != serial::SerialLinks::Result::Done) {
        prompter_.message(kConnectFailed, {}, ui::Icon::Error);
        return false;
    }
    return true;
}

void SerialDevices::disconnectScale()
{
    // Only the two outcomes named here are told; a successful close passes without a message.
    switch (links_->disconnectScale()) {
    case serial::SerialLinks::Result::AlreadyClosed: prompter_.message(kAlreadyClosed); return;
    case serial::SerialLinks::Result::Failed:
        prompter_.message(QStringLiteral(" işlem başarısız "), {}, ui::Icon::Error);
        return;
    default: return;
    }
}

void SerialDevices::sendToScale(const QString& text)
{
    if (links_->sendToScale(text) == serial::SerialLinks::Result::NotConnected)
        prompter_.message(QStringLiteral("Tartı Bağlı Değil"));
}

void SerialDevices::startRequests()
{
    if (links_->startRequests() == serial::SerialLinks::Result::NotConnected)
        prompter_.message(QStringLiteral("Önce comport ayarlarını yapın ve comportu açın"));
}

void SerialDevices::stopRequests()
{
    links_->stopRequests();
}

// --- the cash register

void SerialDevices::openRegister()
{
    switch (links_->openRegister()) {
    case serial::SerialLinks::Result::AlreadyOpen: prompter_.message(QStringLiteral("PORT ZATEN AÇIK")); return;
    case serial::SerialLinks::Result::Failed:
        // The message names the configured port: with "COM3" set, the cashier reads "(COM3)" and
        // knows which setting to check.
        prompter_.message(QStringLiteral("Yazarkasa portu açılamadı (%1). AYARLAR ile portu kontrol edin.")
                              .arg(links_->port(Link::Register).settings().name),
                          {}, ui::Icon::Error);
        return;
    default: return;
    }
}

void SerialDevices::closeRegister()
{
    if (links_->closeRegister() == serial::SerialLinks::Result::AlreadyClosed)
        prompter_.message(kAlreadyClosed);
}

// A device that went away: said once; line entry asks for typed grams.
void SerialDevices::lost(Link link)
{
    if (link == Link::Scale)
        prompter_.message(QStringLiteral("Terazi bağlantısı koptu, port kapatıldı.\n"
                                         "Tartılı ürünlerde gramı elle girerek satışa devam edebilirsiniz."),
                          {}, ui::Icon::Error);
    else
        prompter_.message(QStringLiteral("Yazarkasa bağlantısı koptu, port kapatıldı.\n"
                                         "Satışa devam edebilirsiniz; okutulanlar yazarkasaya gitmez."),
                          {}, ui::Icon::Error);
}

// --- the settings rows

void SerialDevices::editSettings()
{
    openSettings();
    settings_->edit();
}

// Shared by saving and closing: the error is shown here, and the result tells closeSettings()
// whether it may go on.
bool SerialDevices::writeSettings()
{
    try {
        settings_->write();
        return true;
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), {}, ui::Icon::Error);
        return false;
    }
}

void SerialDevices::saveSettings()
{
    openSettings();
    // If opening failed, the cashier has already been told, and there are no rows to write.
    if (settings_->isOpen())
        writeSettings();
}

bool SerialDevices::closeSettings()
{
    if (!settings_->isOpen())
        return true;
    // A failed write leaves the rows open, so what was entered is not dropped by the close.
    if (!writeSettings())
        return false;
    settings_->close();
    // Opened again at once because the scale type and request text are still read from these rows
    // after the settings panel is done. True means the rows were written or were not open; a
    // failed reopening is only shown.
    openSettings();
    return true;
}

} // namespace checkout
