/*
 * Turns the argument list into a CommandLine value and a typed camera address into a Camera,
 * without opening a camera or printing anything. parse() reads the arguments from left to right
 * and then checks the options against each other; the mode is settled last, unless help or an
 * error ends the reading early. For a snapshot the address and file are kept as typed, and
 * resolveCamera() later matches the address against the USB list and the store it is given.
 * Failures come back as Turkish text for the caller to show.
 */
#include "CommandLine.h"

#include "CameraStore.h"

#include "core/Text.h"

namespace kamera {

QString CommandLine::help()
{
    // Written by hand beside parse(), so an option added or changed there has to be changed here
    // too. The text is returned, not printed.
    return QStringLiteral(
        "Kullanım:\n"
        "  rozezo-kamera [--home KLASÖR]\n"
        "  rozezo-kamera [--home KLASÖR] --snapshot ADRES DOSYA [--timeout SANİYE]\n"
        "  rozezo-kamera [--home KLASÖR] --list\n"
        "  rozezo-kamera --help\n"
        "\n"
        "Dükkânın kameralarını gösterir: USB kameralar ve adresiyle ağ kameraları (RTSP ya da HTTP,\n"
        "ör. MJPEG akışı). Seçeneksiz açılınca pencere açılır; dört kamera birden ya da biri tek,\n"
        "çift tıkla ya da Enter ile tam ekran, F5 ile fotoğraf (<ana klasör>/kamera/ içine).\n"
        "\n"
        "Seçenekler:\n"
        "  --home KLASÖR        Ana klasör (yoksa $ROZEZO_HOME, o da yoksa ~/Rozezo). Ağ kameraları\n"
        "                       onun kamera.ini dosyasında durur.\n"
        "  --snapshot ADRES DOSYA\n"
        "                       Pencere açmadan kameradan bir fotoğraf alıp DOSYA'ya yazar (.png, .jpg\n"
        "                       ya da .jpeg). ADRES: rtsp://... ya da http://... adresi, kamera.ini'deki\n"
        "                       bir ağ kamerasının adı, bir USB kameranın adı ya da aygıtı (/dev/video0),\n"
        "                       ya da ilk USB kamera için \"usb\".\n"
        "  --timeout SANİYE     Kameranın görüntü göndermesi için beklenecek en uzun süre\n"
        "                       (varsayılan kamera.ini'deki, o da yoksa 10 saniye).\n"
        "  --list               Kameraları listeler.\n"
        "  --help               Bu yardımı gösterir.\n"
        "\n"
        "Çıkış kodu: 0 iş tamam (dosya yazıldı), 1 fotoğraf alınamadı ya da kamera yok, 2 yanlış kullanım.\n"
        "Ekran gerekmez: --snapshot ve --list pencere açmaz.\n");
}

CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine c;
    // Ends the reading with the Turkish reason. The copy returned also holds what was read so far,
    // so callers must look at mode before using the other fields.
    auto wrong = [&](const QString& problem) {
        c.mode = Mode::Wrong;
        c.problem = problem;
        return c;
    };
    bool snapshot = false;
    bool list = false;
    bool timeoutGiven = false;
    // Starts at 1 because the first argument is the program's own name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it again as an option. False when nothing follows.
        auto value = [&](QString* out) {
            if (i + 1 >= arguments.size())
                return false;
            *out = arguments.at(++i);
            return true;
        };
        if (a == u"--help" || a == u"-h") {
            c.mode = Mode::Help;
            return c;
        } else if (a == u"--home") {
            if (!value(&c.home))
                return wrong(QStringLiteral("--home seçeneğinden sonra bir klasör yazılmalı."));
        } else if (a.startsWith(u"--home=")) {
            c.home = a.mid(7);
        } else if (a == u"--snapshot") {
            // Both values must be there before either is taken. They are taken whatever they look
            // like, so an address or file beginning with a dash is not read as an option.
            if (i + 2 >= arguments.size())
                return wrong(QStringLiteral("--snapshot seçeneğinden sonra kameranın adresi ve dosyanın adı yazılmalı."));
            c.address = arguments.at(++i);
            c.file = arguments.at(++i);
            snapshot = true;
        } else if (a == u"--timeout" || a.startsWith(u"--timeout=")) {
            QString text;
            if (a.startsWith(u"--timeout="))
                text = a.mid(10);
            else if (!value(&text))
                return wrong(QStringLiteral("--timeout seçeneğinden sonra saniye yazılmalı."));
            bool ok = false;
            const double seconds = QString(text).replace(u',', u'.').toDouble(&ok);
            if (!ok || !(seconds >= 0.1 && seconds <= 600))
                return wrong(QStringLiteral("Bekleme süresi 0,1 ile 600 saniye arasında bir sayı olmalı: %1").arg(text));
            c.timeoutMs = int(seconds * 1000 + 0.5);
            timeoutGiven = true;
        } else if (a == u"--list") {
            list = true;
        } else if (a.startsWith(u'-')) {
            return wrong(QStringLiteral("Bilinmeyen seçenek: %1").arg(a));
        } else {
            return wrong(QStringLiteral("Fazladan bağımsız değişken: %1").arg(a));
        }
    }
    // Checked after the loop, so the order in which the options were typed does not matter.
    if (snapshot && list)
        return wrong(QStringLiteral("--snapshot ve --list birlikte kullanılamaz."));
    if (timeoutGiven && !snapshot)
        return wrong(QStringLiteral("--timeout yalnız --snapshot ile kullanılır."));
    if (snapshot && c.address.trimmed().isEmpty())
        return wrong(QStringLiteral("Kameranın adresi boş olamaz."));
    if (snapshot && c.file.trimmed().isEmpty())
        return wrong(QStringLiteral("Fotoğrafın dosya adı boş olamaz."));
    c.mode = snapshot ? Mode::Snapshot : list ? Mode::List : Mode::Window;
    return c;
}

// Tries the readings in a fixed order: a text with "://", the word "usb", the attached USB
// cameras, then the store. The first match wins, so "usb" means the first attached camera even if
// a stored one has that name. *camera is written only on success and *problem only on failure.
bool resolveCamera(const QString& address, const QList<Camera>& usb, const CameraStore& store, Camera* camera,
                   QString* problem)
{
    const QString typed = address.trimmed();
    if (typed.contains(QStringLiteral("://"))) {
        const CheckedAddress checked = checkAddress(typed);
        if (checked.kind == AddressKind::Invalid) {
            *problem = checked.problem;
            return false;
        }
        *camera = Camera{Camera::Kind::Network, shownAddress(typed), typed};
        return true;
    }
    if (typed.compare(u"usb", Qt::CaseInsensitive) == 0) {
        if (usb.isEmpty()) {
            *problem = QStringLiteral("Takılı USB kamera yok.");
            return false;
        }
        *camera = usb.first();
        return true;
    }
    const QString upper = core::text::upper(typed);
    for (const Camera& c : usb) {
        // The device path must match exactly, while names are compared after upper-casing both
        // sides.
        if (c.address == typed || core::text::upper(c.name) == upper) {
            *camera = c;
            return true;
        }
    }
    if (const Camera* c = store.find(typed)) {
        *camera = *c;
        return true;
    }
    if (typed.startsWith(u'/'))
        *problem = QStringLiteral("Böyle bir USB kamera takılı değil: %1").arg(typed);
    else
        *problem = QStringLiteral("Böyle bir kamera yok: %1\r"
                                  "Bir ağ kamerasının adresini (rtsp://..., http://...), kamera.ini'deki adını "
                                  "ya da bir USB kameranın adını yazın (liste: rozezo-kamera --list).")
                       .arg(typed);
    return false;
}

// One tab-separated line per camera, in the order given; an empty list gives no lines. The three
// values go into a single arg() call, so a "%3" inside a camera's name is not taken for a
// placeholder.
QStringList cameraLines(const QList<Camera>& cameras)
{
    QStringList lines;
    for (const Camera& c : cameras)
        lines.append(QStringLiteral("%1\t%2\t%3")
                         .arg(c.isUsb() ? QStringLiteral("USB") : QStringLiteral("Ağ"), c.name,
                              c.isUsb() ? c.address : shownAddress(c.address)));
    return lines;
}

} // namespace kamera
