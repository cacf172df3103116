#include "Camera.h"

#include <QCameraDevice>
#include <QMediaDevices>

namespace kamera {

QString Camera::key() const
{
    return (isUsb() ? QStringLiteral("usb:") : QStringLiteral("ag:")) + (isUsb() ? address : name);
}

QString addressExample()
{
    return QStringLiteral("rtsp://192.168.1.20:554/stream ya da http://192.168.1.20:8080/video");
}

CheckedAddress checkAddress(const QString& text)
{
    CheckedAddress result;
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        result.problem = QStringLiteral("Kamera adresi boş olamaz.\rÖrnek: %1").arg(addressExample());
        return result;
    }
    const QUrl url(typed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (typed.contains(QStringLiteral("://")) && (!url.isValid() || typed.contains(u' '))) {
        result.problem = QStringLiteral("Kamera adresi yanlış yazılmış: %1\rÖrnek: %2")
                             .arg(shownAddress(typed), addressExample());
        return result;
    }
    if (scheme == u"http" || scheme == u"https")
        result.kind = AddressKind::Http;
    else if (scheme == u"rtsp" || scheme == u"rtsps")
        result.kind = AddressKind::Rtsp;
    else {
        // Also an address typed without its scheme ("192.168.1.20:554").
        result.problem = QStringLiteral("Kamera adresi http://, https:// ya da rtsp:// ile başlamalı: %1\rÖrnek: %2")
                             .arg(shownAddress(typed), addressExample());
        return result;
    }
    if (url.host().isEmpty()) {
        result.kind = AddressKind::Invalid;
        result.problem = QStringLiteral("Kamera adresinde kameranın IP adresi ya da adı yok: %1\rÖrnek: %2")
                             .arg(shownAddress(typed), addressExample());
        return result;
    }
    result.url = url;
    return result;
}

QString shownAddress(const QString& address)
{
    QUrl url(address.trimmed());
    if (!url.isValid() || url.password().isEmpty())
        return address.trimmed();
    url.setPassword(QStringLiteral("***"));
    return url.toString();
}

QList<Camera> usbCameras()
{
    QList<Camera> cameras;
    for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
        Camera c;
        c.kind = Camera::Kind::Usb;
        c.name = device.description();
        c.address = QString::fromUtf8(device.id());
        cameras.append(c);
    }
    return cameras;
}

} // namespace kamera
