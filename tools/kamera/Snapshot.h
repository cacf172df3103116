#pragma once
// Pictures of a camera kept as files.
//
// The viewer's "Fotoğraf" writes <home>/kamera/<camera>_YYYY-MM-DD_HH-MM-SS.png
// (or .jpg, as the settings say), "-2", "-3", ... before the extension for a
// second picture in the same second. A camera name's characters that a
// file name should not hold become "-".
//
// "rozezo-kamera --snapshot ADDRESS FILE" takes one picture with
// takeSnapshot(): the first picture the camera sends within the timeout,
// written to FILE (PNG or JPEG by its extension). The file is written whole
// or not at all (a temporary file renamed at the end).

#include "Camera.h"

#include <QDateTime>
#include <QImage>
#include <QString>

namespace kamera {

class SourceFactory;

// A file name's part for a camera name: "Kasa Önü" -> "Kasa-Önü".
QString fileNamePart(const QString& cameraName);

// A free name in folder: <camera>_<time>.<format>.
QString photoPath(const QString& folder, const QString& cameraName, const QDateTime& time, const QString& format);

// Writes the image (format by the file's extension: png, jpg, jpeg), creating
// the folder. Empty when done, else why not, in Turkish.
QString saveImage(const QImage& image, const QString& file);

struct SnapshotResult {
    bool ok = false;
    QString file;
    QSize size;
    QString message; // Turkish: where it was written, or why not
};

// Waits (running the event loop) for the camera's first picture, at most
// timeoutMs, and writes it to file.
SnapshotResult takeSnapshot(const Camera& camera, const QString& file, int timeoutMs, SourceFactory& sources);

} // namespace kamera
