#include "Messages.h"

#include "Camera.h"

namespace kamera::says {

namespace {

QString shown(const QUrl& url)
{
    return shownAddress(url.toString());
}

} // namespace

QString refused(const QUrl& url)
{
    return QStringLiteral("Kameraya bağlanılamadı: %1 adresinde yanıt veren yok "
                          "(kamera kapalı, ağa bağlı değil ya da bağlantı noktası yanlış).")
        .arg(shown(url));
}

QString hostNotFound(const QUrl& url)
{
    return QStringLiteral("Kamera bulunamadı: \"%1\" adında bir makine yok (adres yanlış yazılmış olabilir).")
        .arg(url.host());
}

QString unreachable(const QUrl& url)
{
    return QStringLiteral("Kameraya ulaşılamadı: %1 (ağ bağlantısını ve kameranın açık olduğunu denetleyin).")
        .arg(shown(url));
}

QString notFound(const QUrl& url)
{
    return QStringLiteral("Kamera bu adreste görüntü vermiyor (böyle bir sayfa yok): %1")
        .arg(shown(url));
}

QString refusedStatus(const QUrl& url, int status)
{
    return QStringLiteral("Kamera bu adreste görüntü vermedi (yanıt kodu %2): %1")
        .arg(shown(url))
        .arg(status);
}

QString authentication(const QUrl& url)
{
    return QStringLiteral("Kamera kullanıcı adı ve parola istiyor ya da verilenleri kabul etmedi: %1\r"
                          "Adres şöyle yazılır: rtsp://kullanici:parola@192.168.1.20/stream")
        .arg(shown(url));
}

QString unreadable(const QUrl& url)
{
    return QStringLiteral("Kameranın gönderdiği görüntü okunamadı: %1").arg(shown(url));
}

QString webPage(const QUrl& url)
{
    return QStringLiteral("Bu adres bir web sayfası, görüntü değil: %1\r"
                          "Kameranın kendi belgesindeki görüntü (MJPEG, RTSP) adresini yazın.")
        .arg(shown(url));
}

QString stoppedSending(const QUrl& url)
{
    return QStringLiteral("Kamera görüntü göndermeyi bıraktı: %1").arg(shown(url));
}

QString secureFailed(const QUrl& url)
{
    return QStringLiteral("Kameranın güvenli bağlantısı (https) kurulamadı: %1").arg(shown(url));
}

QString noPlayer()
{
    return QStringLiteral("Görüntü oynatıcısı yok: Qt Multimedia'nın GStreamer eklentileri kurulu değil.");
}

QString closedByCamera(const QUrl& url)
{
    return QStringLiteral("Kamera bağlantıyı kapattı: %1").arg(shown(url));
}

QString noStream(const QUrl& url)
{
    return QStringLiteral("Kamera bu adreste görüntü vermiyor (böyle bir yayın yok): %1").arg(shown(url));
}

QString notRtsp(const QUrl& url)
{
    return QStringLiteral("Bu adreste RTSP kamera yok (başka bir şey yanıt verdi): %1").arg(shown(url));
}

} // namespace kamera::says
