/*
 * Turns a camera name and a moment into a free file name, and one live picture into a file on
 * disk. takeSnapshot() runs a Feed inside a local event loop until a picture or a failure ends the
 * wait, stops the feed, and hands the image to saveImage(). Failures come back as Turkish text, in
 * the returned string or in the result's message.
 */
#include "Snapshot.h"

#include "Feed.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace kamera {

// A run of other characters gives one '-', and dots and dashes at the front go, so the name cannot
// start as a hidden file: "../Depo 2!" becomes "..-Depo-2-", then "Depo-2". A name with nothing
// left gives "kamera".
QString fileNamePart(const QString& cameraName)
{
    QString part;
    for (const QChar c : cameraName.trimmed()) {
        const bool keep = c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.';
        if (keep)
            part += c;
        else if (!part.endsWith(u'-'))
            part += u'-';
    }
    while (part.startsWith(u'.') || part.startsWith(u'-'))
        part.remove(0, 1);
    while (part.endsWith(u'-'))
        part.chop(1);
    return part.isEmpty() ? QStringLiteral("kamera") : part;
}

QString photoPath(const QString& folder, const QString& cameraName, const QDateTime& time, const QString& format)
{
    const QString base = fileNamePart(cameraName) + u'_' + time.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    const QDir dir(folder);
    QString path = dir.filePath(base + u'.' + format);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(base + u'-' + QString::number(n) + u'.' + format);
    return path;
}

QString saveImage(const QImage& image, const QString& file)
{
    const QString suffix = QFileInfo(file).suffix().toLower();
    QByteArray format;
    if (suffix == u"png")
        format = "png";
    else if (suffix == u"jpg" || suffix == u"jpeg")
        format = "jpeg";
    else
        return QStringLiteral("Fotoğrafın dosya adı .png, .jpg ya da .jpeg ile bitmeli: %1").arg(file);
    // Checked after the extension: takeSnapshot() passes a null image with a bad file name and
    // relies on getting the extension's message.
    if (image.isNull())
        return QStringLiteral("Kaydedilecek görüntü yok.");
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("Fotoğrafın klasörü açılamadı: %1").arg(folder);
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return QStringLiteral("Fotoğraf yazılamadı (klasöre yazma izni yok ya da disk dolu): %1").arg(file);
    // The writer sees only a device, not a file name, so the format must be given.
    QImageWriter writer(&out, format);
    if (format == "jpeg")
        writer.setQuality(90);
    if (!writer.write(image)) {
        out.cancelWriting();
        return QStringLiteral("Fotoğraf yazılamadı: %1").arg(file);
    }
    if (!out.commit())
        return QStringLiteral("Fotoğraf yazılamadı (disk dolu olabilir): %1").arg(file);
    return {};
}

SnapshotResult takeSnapshot(const Camera& camera, const QString& file, int timeoutMs, SourceFactory& sources)
{
    SnapshotResult result;
    result.file = file;
    // A wrong file name is told before the camera is asked at all.
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix != u"png" && suffix != u"jpg" && suffix != u"jpeg") {
        result.message = saveImage({}, file);
        return result;
    }

    Feed feed(camera, sources, {.timeoutMs = timeoutMs, .retryMs = 0});
    QEventLoop loop;
    QImage image;
    // loop is the context and is destroyed before feed, so the feed's end cannot reach these
    // lambdas and the locals they hold by reference.
    QObject::connect(&feed, &Feed::pictureArrived, &loop, [&] {
        image = feed.image();
        if (!image.isNull())
            loop.quit();
    });
    QObject::connect(&feed, &Feed::stateChanged, &loop, [&] {
        if (feed.state() == Feed::State::Failed)
            loop.quit();
    });
    feed.start();
    // A quit() before exec() is lost, so a result that came during start() must skip the loop. The
    // loop has no timer of its own: the Feed has to report the timeout.
    if (feed.state() != Feed::State::Failed && image.isNull())
        loop.exec();
    // Taken before stop(), which may change the feed's state.
    const QString problem = feed.state() == Feed::State::Failed ? feed.message() : QString();
    feed.stop();

    if (image.isNull()) {
        result.message = problem.isEmpty() ? QStringLiteral("Kameradan görüntü alınamadı.") : problem;
        return result;
    }
    if (const QString saveProblem = saveImage(image, file); !saveProblem.isEmpty()) {
        result.message = saveProblem;
        return result;
    }
    result.ok = true;
    result.size = image.size();
    result.message = QStringLiteral("Fotoğraf kaydedildi: %1 (%2 × %3)")
                         .arg(QDir::toNativeSeparators(file))
                         .arg(image.width())
                         .arg(image.height());
    return result;
}

} // namespace kamera
