#pragma once
// "lanipögren": this computer's address on the local network, which another
// till types into its data path (host/3050:path).
//
// The host name is resolved and the first usable address taken, in the
// resolver's order. Loopback addresses are passed over (Debian maps the host
// name to 127.0.1.1, which no other till can reach), as are IPv6 link-local
// ones (they need an interface scope). When the resolver gives nothing usable
// the addresses of the network interfaces are asked. IPv4 wins: an IPv6
// address is shown only when neither source has an IPv4 one.

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

namespace ui {
class Prompter;
}

namespace admin {

class HostResolver {
public:
    virtual ~HostResolver() = default;
    virtual QString localHostName() = 0;
    // The host's addresses in the resolver's order (empty when it does not resolve).
    virtual QList<QHostAddress> resolve(const QString& hostName) = 0;
    // The addresses of this computer's network interfaces.
    virtual QList<QHostAddress> interfaceAddresses() = 0;
};

// Qt's host lookup (QHostInfo) and QNetworkInterface.
class SystemHostResolver : public HostResolver {
public:
    QString localHostName() override;
    QList<QHostAddress> resolve(const QString& hostName) override;
    QList<QHostAddress> interfaceAddresses() override;
};

class LanAddressDesk : public QObject {
    Q_OBJECT
public:
    LanAddressDesk(HostResolver& resolver, ui::Prompter& prompter, QObject* parent = nullptr);

    // Shown beside "lan ip": empty until asked, and after an ask that found nothing.
    QString address() const { return address_; }
    // This computer's host name, shown beside the address: what another till
    // may type in its data path instead of the address. Empty until asked.
    QString hostName() const { return hostName_; }

    // "Lan ip ögren": resolves again each time.
    void findAddress();

    // The address to show, by the rules above; empty when there is none.
    static QString pick(const QList<QHostAddress>& resolved, const QList<QHostAddress>& interfaces);

    static QString notFoundText();

Q_SIGNALS:
    void addressChanged(const QString& address);
    void hostNameChanged(const QString& hostName);

private:
    HostResolver& resolver_;
    ui::Prompter& prompter_;
    QString address_;
    QString hostName_;
};

} // namespace admin
