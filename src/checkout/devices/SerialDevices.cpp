/*
 * Drives the scale and the cash register over two serial ports and keeps the last weight, the
 * status text and the settings rows. Scale bytes are polled by a timer while the scale is
 * connected, go raw to the terminal and then become weight_ and preview_; register bytes are
 * passed on as they arrive. Commands store their state first and then emit changed, so listeners
 * read the new state. Database errors of the settings end in a message, so callers check isOpen()
 * or the returned bool.
 */
#include "checkout/devices/SerialDevices.h"

#include "checkout/devices/WeightFrame.h"
#include "core/Dataset.h"
#include "core/Numbers.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "ui/Prompter.h"

namespace checkout {

const QString SerialDevices::kNoReading = QStringLiteral("prtkpl");

namespace {

const QString kConnectFailed = QStringLiteral(" Terazi Bağlantınız hatalı lütfen kontrol edin");
const QString kAlreadyClosed = QStringLiteral("PORT ZATEN KAPALI");
const QString kClosed = QStringLiteral("PORTKAPALI");

// Cached mode keeps posted rows in memory until applyUpdates() in writeSettings() sends them to
// TAKAS.
core::Dataset::Options settingsOptions()
{
    core::Dataset::Options o;
    o.table = QStringLiteral("TAKAS");
    o.select = QStringLiteral("select ADI, BARKODNO, GRUBU, KASIYER, TOPTANCI, TARIH, SAAT from TAKAS");
    o.key = QStringLiteral("ADI");
    o.mode = core::Dataset::WriteMode::Cached;
    return o;
}

} // namespace

// A port passed as null is replaced with one from makeSystemPort(); the methods below use both
// ports without a null test.
SerialDevices::SerialDevices(fb::Connection& connection, ui::Prompter& prompter, std::unique_ptr<SerialPort> scale,
                             std::unique_ptr<SerialPort> cashRegister, QObject* parent)
    : QObject(parent)
    , conn_(connection)
    , prompter_(prompter)
    , scale_(scale ? std::move(scale) : makeSystemPort())
    , register_(cashRegister ? std::move(cashRegister) : makeSystemPort())
    , settings_(std::make_unique<core::Dataset>(connection, settingsOptions()))
    , weight_(kNoReading)
{
    poll_.setInterval(1);
    poll_.setTimerType(Qt::PreciseTimer);
    connect(&poll_, &QTimer::timeout, this, &SerialDevices::poll);
    // This timer is started once and checks port and type at each tick, so with the port open a
    // type changed to CAS gets its "$" within about 200 ms, without a reconnect.
    cas_.setInterval(200);
    connect(&cas_, &QTimer::timeout, this, [this] {
        if (scale_->isOpen() && scaleType() == u"CAS")
            scale_->write(QByteArrayLiteral("$"));
    });
    cas_.start();
    repeat_.setInterval(150);
    connect(&repeat_, &QTimer::timeout, this, [this] {
        // Read from the current row at each tick, so an edit takes effect with the next request;
        // no carriage return is added.
        if (scale_->isOpen() && settings_->isOpen())
            scale_->write(settings_->text(QStringLiteral("BARKODNO")).toLatin1());
    });
    attach(Link::Scale);
    attach(Link::Register);
    connect(settings_.get(), &core::Dataset::currentChanged, this, &SerialDevices::changed);
    connect(settings_.get(), &core::Dataset::rowsReset, this, &SerialDevices::changed);
}

SerialDevices::~SerialDevices()
{
    scale_->close();
    register_->close();
}

// Wires up one port object. The connections belong to that object, so a new port in the slot needs
// its own call.
void SerialDevices::attach(Link link)
{
    SerialPort* p = &port(link);
    connect(p, &SerialPort::lost, this, [this, link] { portLost(link); });
    // What the cash register answers goes only to its terminal view; the
    // scale is read by the poll.
    if (link == Link::Register)
        connect(p, &SerialPort::readyRead, this, [this, p] {
            const QByteArray bytes = p->readAvailable();
            if (!bytes.isEmpty())
                Q_EMIT received(Link::Register, bytes);
        });
}

// port must not be null, since attach() uses it at once. The old port is closed and then
// destroyed, which ends its connections.
void SerialDevices::setPort(Link link, std::unique_ptr<SerialPort> port)
{
    std::unique_ptr<SerialPort>& slot = link == Link::Scale ? scale_ : register_;
    slot->close();
    slot = std::move(port);
    attach(link);
    Q_EMIT changed();
}

SerialPort& SerialDevices::port(Link link) const
{
    return link == Link::Scale ? *scale_ : *register_;
}

QString SerialDevices::scaleType() const
{
    return settings_->isOpen() ? settings_->text(QStringLiteral("GRUBU")) : QString();
}

void SerialDevices::setStatus(const QString& status)
{
    status_ = status;
    Q_EMIT changed();
}

void SerialDevices::setReconnect(const QString& flag)
{
    reconnect_ = flag;
    Q_EMIT reconnectFlagChanged(flag);
    Q_EMIT changed();
}

// --- the database

void SerialDevices::databaseOpened()
{
    openSettings();
}

void SerialDevices::databaseClosing()
{
    // The repeated request takes its text from the rows, so it stops before they close.
    repeat_.stop();
    if (settings_->isOpen())
        settings_->close();
}

void SerialDevices::openSettings()
{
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
    if (scale_->isOpen()) {
        prompter_.message(QStringLiteral("PORT 2 ZATEN AÇIK"));
        return false;
    }
    openSettings();
    PortSettings s = scale_->settings();
    const QString baud = settings_->text(QStringLiteral("KASIYER"));
    s.baud = baudFromText(baud);
    prompter_.message(QStringLiteral("terazi baudrate") + baud);
    const QString name = settings_->text(QStringLiteral("TOPTANCI"));
    s.name = name;
    prompter_.message(QStringLiteral("terazi port no") + name);
    scale_->setSettings(s);
    // Set before the attempt, so the flag stays "1" when opening fails.
    setReconnect(QStringLiteral("1"));
    if (!scale_->open()) {
        prompter_.message(kConnectFailed, {}, ui::Icon::Error);
        return false;
    }
    poll_.start();
    setStatus(QStringLiteral("PORT 2 ACIK"));
    return true;
}

void SerialDevices::disconnectScale()
{
    if (!scale_->isOpen()) {
        prompter_.message(kAlreadyClosed);
        return;
    }
    // A port that fails to close keeps its polling, weight and status.
    if (!scale_->close()) {
        prompter_.message(QStringLiteral(" işlem başarısız "), {}, ui::Icon::Error);
        return;
    }
    poll_.stop();
    setReconnect(QStringLiteral("0"));
    weight_ = kNoReading;
    setStatus(kClosed);
}

void SerialDevices::sendToScale(const QString& text)
{
    if (!scale_->isOpen()) {
        prompter_.message(QStringLiteral("Tartı Bağlı Değil"));
        return;
    }
    scale_->write(text.toLatin1() + '\r');
}

// Starts sending the row's BARKODNO text every 150 ms. A disconnect leaves the timer running; its
// ticks then write nothing until the port is open again.
void SerialDevices::startRequests()
{
    if (!scale_->isOpen()) {
        prompter_.message(QStringLiteral("Önce comport ayarlarını yapın ve comportu açın"));
        return;
    }
    repeat_.start();
    Q_EMIT changed();
}

void SerialDevices::stopRequests()
{
    repeat_.stop();
    Q_EMIT changed();
}

void SerialDevices::poll()
{
    if (!scale_->isOpen())
        return;
    const QByteArray frame = scale_->readAvailable();
    if (frame.isEmpty())
        return;
    Q_EMIT received(Link::Scale, frame);
    const WeightFrame read = readWeightFrame(frame);
    const QString weight = read.display(weight_);
    bool shown = weight != weight_;
    weight_ = weight;
    const QString decimals = decimals_ ? decimals_() : QStringLiteral("3");
    // Text and preview are updated separately: a frame without kilograms may change the weight
    // text but leaves the last preview standing.
    if (const std::optional<double> kg = read.kilograms(decimals)) {
        bool ok = false;
        const double price = price_ ? core::Numbers::instance().read(price_(), &ok) : 0.0;
        const QString preview = checkout::previewText(*kg, ok ? price : 0.0, core::Numbers::instance().locale());
        shown = shown || preview != preview_;
        preview_ = preview;
    }
    // With a tick each millisecond, a signal for every frame could redraw the screens hundreds of
    // times a second while the weight stands still.
    if (shown)
        Q_EMIT changed();
}

// --- printing

void SerialDevices::suspend()
{
    if (!scale_->isOpen())
        return;
    // A last reading while the port is still open picks up bytes already received. The weight, the
    // status and the reconnect flag then stay as they are until reopen().
    poll();
    scale_->close();
    poll_.stop();
    Q_EMIT changed();
}

void SerialDevices::reopen()
{
    if (scale_->isOpen())
        return;
    // The port opens with the settings it already holds; the row isn't read again, so the two
    // messages of connectScale() don't appear.
    if (!scale_->open()) {
        prompter_.message(kConnectFailed, {}, ui::Icon::Error);
        Q_EMIT changed();
        return;
    }
    poll_.start();
    Q_EMIT changed();
}

// --- the cash register

void SerialDevices::sendToRegister(const QString& text)
{
    register_->write(text.toLatin1());
}

void SerialDevices::openRegister()
{
    if (register_->isOpen()) {
        prompter_.message(QStringLiteral("PORT ZATEN AÇIK"));
        return;
    }
    if (!register_->open()) {
        // Not opened is not "PORTACIK": nothing would reach the register.
        prompter_.message(QStringLiteral("Yazarkasa portu açılamadı (%1). AYARLAR ile portu kontrol edin.")
                              .arg(register_->settings().name), {},
                          ui::Icon::Error);
        return;
    }
    setStatus(QStringLiteral("PORTACIK"));
}

void SerialDevices::closeRegister()
{
    if (!register_->isOpen()) {
        prompter_.message(kAlreadyClosed);
        return;
    }
    register_->close();
    setStatus(kClosed);
}

// Keystrokes for a closed port are dropped without a message, unlike in sendToScale(), which
// reports it.
void SerialDevices::typed(Link link, const QByteArray& bytes)
{
    SerialPort& p = port(link);
    if (p.isOpen())
        p.write(bytes);
}

// A device that went away: said once, its port closed, the status says so;
// the scale's reading is gone (line entry asks for typed grams) and nothing
// opens it again by itself.
void SerialDevices::portLost(Link link)
{
    // State is settled before message(), so whatever runs while the message is up already finds
    // the reading gone and the timers stopped. The register has no timers and needs only its
    // status.
    if (link == Link::Scale) {
        poll_.stop();
        repeat_.stop();
        weight_ = kNoReading;
        setReconnect(QStringLiteral("0"));
        setStatus(QStringLiteral("Terazi bağlantısı koptu"));
        prompter_.message(QStringLiteral("Terazi bağlantısı koptu, port kapatıldı.\n"
                                         "Tartılı ürünlerde gramı elle girerek satışa devam edebilirsiniz."),
                          {}, ui::Icon::Error);
    } else {
        setStatus(QStringLiteral("Yazarkasa bağlantısı koptu"));
        prompter_.message(QStringLiteral("Yazarkasa bağlantısı koptu, port kapatıldı.\n"
                                         "Satışa devam edebilirsiniz; okutulanlar yazarkasaya gitmez."),
                          {}, ui::Icon::Error);
    }
}

// --- the settings rows

void SerialDevices::editSettings()
{
    openSettings();
    if (!settings_->isOpen())
        return;
    // A row already under edit or insert is left so; an empty table has nothing to edit and gets a
    // new row.
    if (settings_->state() == core::Dataset::State::Browse) {
        if (settings_->isEmpty())
            settings_->append();
        else
            settings_->edit();
    }
}

// The order matters: post() moves the row under edit into the cache, applyUpdates() writes the
// cache inside conn_.work(), and reread() fetches what the table now holds. A database error skips
// the remaining steps, shows its message and returns false.
bool SerialDevices::writeSettings()
{
    try {
        if (settings_->state() != core::Dataset::State::Browse)
            settings_->post();
        if (settings_->hasPendingUpdates())
            conn_.work([this] { settings_->applyUpdates(); });
        settings_->reread();
        return true;
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), {}, ui::Icon::Error);
        return false;
    }
}

void SerialDevices::saveSettings()
{
    openSettings();
    if (settings_->isOpen())
        writeSettings();
}

// False means that writing failed, and the rows then stay open. After a successful write they are
// closed and opened again at once, because scaleType() and the repeated request read from open
// rows.
bool SerialDevices::closeSettings()
{
    if (!settings_->isOpen())
        return true;
    if (!writeSettings())
        return false;
    settings_->close();
    openSettings();
    return true;
}

} // namespace checkout
