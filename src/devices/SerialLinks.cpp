/*
 * Runs the scale and cash-register ports from timers and port signals on one event loop. Bytes
 * from the scale come in through poll(), which turns each frame into the weight and preview texts
 * and emits changed() when either differs. Connecting, reopening, suspending and losing the scale
 * start or stop that poll along with the port, while both links share one status text.
 */
#include "devices/SerialLinks.h"

#include "core/Numbers.h"
#include "devices/WeightFrame.h"

namespace serial {

const QString SerialLinks::kNoReading = QStringLiteral("prtkpl");

namespace {

const QString kClosed = QStringLiteral("PORTKAPALI");

} // namespace

SerialLinks::SerialLinks(std::unique_ptr<SerialPort> scale, std::unique_ptr<SerialPort> cashRegister,
                         QObject* parent)
    : QObject(parent)
    , scale_(scale ? std::move(scale) : makeSystemPort())
    , register_(cashRegister ? std::move(cashRegister) : makeSystemPort())
    , weight_(kNoReading)
{
    poll_.setInterval(1);
    poll_.setTimerType(Qt::PreciseTimer);
    connect(&poll_, &QTimer::timeout, this, &SerialLinks::poll);
    cas_.setInterval(200);
    connect(&cas_, &QTimer::timeout, this, [this] {
        if (scale_->isOpen() && type_ && type_() == u"CAS")
            scale_->write(QByteArrayLiteral("$"));
    });
    // Runs for the object's whole life; the open port and the type are checked on each tick, so a
    // changed type needs no restart.
    cas_.start();
    repeat_.setInterval(150);
    // A closed port only skips the tick, so a repeat that is running when suspend() closes the
    // port goes on after reopen().
    connect(&repeat_, &QTimer::timeout, this, [this] {
        if (scale_->isOpen() && request_)
            scale_->write(request_().toLatin1());
    });
    attach(Link::Scale);
    attach(Link::Register);
}

SerialLinks::~SerialLinks()
{
    scale_->close();
    register_->close();
}

// Signals are tied to the port object, not to the link, so each port put in a slot must be
// attached anew.
void SerialLinks::attach(Link link)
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

// The new port must not be null: attach() dereferences it.
void SerialLinks::setPort(Link link, std::unique_ptr<SerialPort> port)
{
    std::unique_ptr<SerialPort>& slot = link == Link::Scale ? scale_ : register_;
    slot->close();
    slot = std::move(port);
    attach(link);
    Q_EMIT changed();
}

SerialPort& SerialLinks::port(Link link) const
{
    return link == Link::Scale ? *scale_ : *register_;
}

void SerialLinks::setStatus(const QString& status)
{
    status_ = status;
    Q_EMIT changed();
}

void SerialLinks::setReconnect(const QString& flag)
{
    reconnect_ = flag;
    Q_EMIT reconnectFlagChanged(flag);
    Q_EMIT changed();
}

// --- the scale

SerialLinks::Result SerialLinks::connectScale(qint32 baud, const QString& portName)
{
    if (scale_->isOpen())
        return Result::AlreadyOpen;
    // Starts from the present settings so that data bits, stop bits, parity and flow control are
    // kept.
    PortSettings s = scale_->settings();
    s.baud = baud;
    s.name = portName;
    scale_->setSettings(s);
    // Set before opening, so the flag stays "1" even when open() fails.
    setReconnect(QStringLiteral("1"));
    if (!scale_->open())
        return Result::Failed;
    poll_.start();
    setStatus(QStringLiteral("PORT 2 ACIK"));
    return Result::Done;
}

SerialLinks::Result SerialLinks::disconnectScale()
{
    if (!scale_->isOpen())
        return Result::AlreadyClosed;
    // A failed close leaves the poll, the weight and the flag as they were, matching a port that
    // is still open.
    if (!scale_->close())
        return Result::Failed;
    poll_.stop();
    setReconnect(QStringLiteral("0"));
    weight_ = kNoReading;
    setStatus(kClosed);
    return Result::Done;
}

SerialLinks::Result SerialLinks::sendToScale(const QString& text)
{
    if (!scale_->isOpen())
        return Result::NotConnected;
    scale_->write(text.toLatin1() + '\r');
    return Result::Done;
}

SerialLinks::Result SerialLinks::startRequests()
{
    if (!scale_->isOpen())
        return Result::NotConnected;
    repeat_.start();
    Q_EMIT changed();
    return Result::Done;
}

void SerialLinks::stopRequests()
{
    repeat_.stop();
    Q_EMIT changed();
}

void SerialLinks::stopAll()
{
    repeat_.stop();
}

void SerialLinks::poll()
{
    if (!scale_->isOpen())
        return;
    const QByteArray frame = scale_->readAvailable();
    if (frame.isEmpty())
        return;
    Q_EMIT received(Link::Scale, frame);
    const WeightFrame read = readWeightFrame(frame);
    // A short frame keeps the old weight, or shows "-" if it holds a minus; only an accepted one
    // gives kilograms, so otherwise the preview stays too. With "+ 1.250" and a price of 10 the
    // weight text is 1.250 and the preview amount 12.5.
    const QString weight = read.display(weight_);
    bool shown = weight != weight_;
    weight_ = weight;
    const QString decimals = decimals_ ? decimals_() : QStringLiteral("3");
    if (const std::optional<double> kg = read.kilograms(decimals)) {
        bool ok = false;
        const double price = price_ ? core::Numbers::instance().read(price_(), &ok) : 0.0;
        const QString preview = serial::previewText(*kg, ok ? price : 0.0, core::Numbers::instance().locale());
        shown = shown || preview != preview_;
        preview_ = preview;
    }
    if (shown)
        Q_EMIT changed();
}

// --- printing

void SerialLinks::suspend()
{
    if (!scale_->isOpen())
        return;
    // Takes the bytes already waiting before the close, so that the last reading still counts.
    // Weight, status and reconnect flag are left standing while the port is suspended.
    poll();
    scale_->close();
    poll_.stop();
    Q_EMIT changed();
}

void SerialLinks::reopen()
{
    // Cleared first, so that an earlier failure is not reported when the port is open or opens
    // now.
    reopenFailed_ = false;
    if (scale_->isOpen())
        return;
    if (!scale_->open()) {
        reopenFailed_ = true;
        Q_EMIT reopenedNot();
        Q_EMIT changed();
        return;
    }
    poll_.start();
    Q_EMIT changed();
}

// --- the cash register

void SerialLinks::sendToRegister(const QString& text)
{
    register_->write(text.toLatin1());
}

SerialLinks::Result SerialLinks::openRegister()
{
    if (register_->isOpen())
        return Result::AlreadyOpen;
    // Not opened is not "PORTACIK": nothing would reach the register.
    if (!register_->open())
        return Result::Failed;
    setStatus(QStringLiteral("PORTACIK"));
    return Result::Done;
}

SerialLinks::Result SerialLinks::closeRegister()
{
    if (!register_->isOpen())
        return Result::AlreadyClosed;
    register_->close();
    setStatus(kClosed);
    return Result::Done;
}

void SerialLinks::typed(Link link, const QByteArray& bytes)
{
    SerialPort& p = port(link);
    if (p.isOpen())
        p.write(bytes);
}

void SerialLinks::portLost(Link link)
{
    if (link == Link::Scale) {
        poll_.stop();
        repeat_.stop();
        weight_ = kNoReading;
        setReconnect(QStringLiteral("0"));
        setStatus(QStringLiteral("Terazi bağlantısı koptu"));
    } else {
        setStatus(QStringLiteral("Yazarkasa bağlantısı koptu"));
    }
    // Emitted last, so receivers already see the new status and weight.
    Q_EMIT lost(link);
}

} // namespace serial
