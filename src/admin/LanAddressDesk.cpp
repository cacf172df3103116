/*
 * Finds an address under which other computers can reach this one. findAddress() gets the host
 * name, its resolved addresses and the interface addresses from a HostResolver, and pick() chooses
 * among them from its arguments alone. Name and address are kept, and their signals go out only
 * when they change.
 */
#include "admin/LanAddressDesk.h"
#include "ui/Prompter.h"

#include <QHostInfo>
#include <QNetworkInterface>

namespace admin {

namespace {

// An IPv4 address written as IPv6 (::ffff:a.b.c.d) is an IPv4 address.
QHostAddress plain(const QHostAddress& a)
{
    bool isV4 = false;
    const quint32 v4 = a.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : a;
}

bool usable(const QHostAddress& a)
{
    if (a.isNull() || a.isLoopback())
        return false;
    if (a.protocol() == QAbstractSocket::IPv6Protocol && a.isLinkLocal())
        return false;
    return true;
}

QString first(const QList<QHostAddress>& addresses, QAbstractSocket::NetworkLayerProtocol protocol)
{
    for (const QHostAddress& raw : addresses) {
        const QHostAddress a = plain(raw);
        if (a.protocol() == protocol && usable(a))
            return a.toString();
    }
    return {};
}

} // namespace

QString SystemHostResolver::localHostName()
{
    return QHostInfo::localHostName();
}

QList<QHostAddress> SystemHostResolver::resolve(const QString& hostName)
{
    // fromName() blocks until the lookup is finished, and findAddress() waits with it.
    return QHostInfo::fromName(hostName).addresses();
}

QList<QHostAddress> SystemHostResolver::interfaceAddresses()
{
    return QNetworkInterface::allAddresses();
}

LanAddressDesk::LanAddressDesk(HostResolver& resolver, ui::Prompter& prompter, QObject* parent)
    : QObject(parent)
    , resolver_(resolver)
    , prompter_(prompter)
{
}

QString LanAddressDesk::pick(const QList<QHostAddress>& resolved, const QList<QHostAddress>& interfaces)
{
    for (auto protocol : {QAbstractSocket::IPv4Protocol, QAbstractSocket::IPv6Protocol}) {
        QString found = first(resolved, protocol);
        if (found.isEmpty())
            found = first(interfaces, protocol);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QString LanAddressDesk::notFoundText()
{
    return QStringLiteral("Bu bilgisayarın ağ adresi bulunamadı.\r"
                          "Bilgisayarın ağa (kablo ya da kablosuz) bağlı olduğunu denetleyin.");
}

void LanAddressDesk::findAddress()
{
    const QString host = resolver_.localHostName().trimmed();
    if (host != hostName_) {
        hostName_ = host;
        Q_EMIT hostNameChanged(hostName_);
    }
    const QList<QHostAddress> resolved = host.isEmpty() ? QList<QHostAddress>() : resolver_.resolve(host);
    const QString found = pick(resolved, resolver_.interfaceAddresses());
    // An ask that finds nothing clears the earlier address, and does so before the message
    // appears.
    if (found != address_) {
        address_ = found;
        Q_EMIT addressChanged(address_);
    }
    if (found.isEmpty())
        prompter_.message(notFoundText(), QStringLiteral("lanipögren"), ui::Icon::Error);
}

} // namespace admin
