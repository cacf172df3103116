#pragma once
// The shop's cameras as the viewer knows them: USB cameras as Qt Multimedia
// lists them, and network cameras by a name and an address (RTSP or HTTP)
// kept in the camera settings (CameraStore).
//
// Addresses are typed by a person; checkAddress() tells in Turkish what is
// wrong with one. An address may hold a user name and password
// (rtsp://admin:1234@192.168.1.20/stream): every text shown names it with
// shownAddress(), which hides the password.

#include <QList>
#include <QString>
#include <QUrl>

namespace kamera {

struct Camera {
    enum class Kind { Usb, Network };
    Kind kind = Kind::Network;
    QString name;    // as shown: a network camera's given name, a USB camera's description
    QString address; // network: the URL as typed; USB: the device's id (e.g. /dev/video0)

    bool isUsb() const { return kind == Kind::Usb; }
    bool operator==(const Camera&) const = default;
    // Tells cameras apart in the tile settings: "usb:<id>" or "ag:<name>".
    QString key() const;
};

enum class AddressKind { Invalid, Http, Rtsp };

struct CheckedAddress {
    AddressKind kind = AddressKind::Invalid;
    QUrl url;
    QString problem; // Turkish, when Invalid
};

// http://, https://, rtsp:// or rtsps:// with a host; spaces around are dropped.
CheckedAddress checkAddress(const QString& text);

// The address for messages and lists: the password, if any, as "***".
QString shownAddress(const QString& address);

// The example given wherever an address is asked for or refused.
QString addressExample();

// The USB cameras attached now (Qt Multimedia's video inputs), in its order.
QList<Camera> usbCameras();

} // namespace kamera
