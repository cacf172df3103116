#pragma once
// rozezo-kamera's command line, read without Qt's parser so that every text
// it prints is Turkish.
//
//   rozezo-kamera [--home KLASÖR]                          the window
//   rozezo-kamera [--home KLASÖR] --snapshot ADRES DOSYA [--timeout SANİYE]
//   rozezo-kamera [--home KLASÖR] --list
//   rozezo-kamera --help
//
// ADRES: a network address (rtsp://, http://), the name of a network camera
// of the settings, a USB camera's name or device (/dev/video0), or "usb" for
// the first USB camera.

#include "Camera.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kamera {

class CameraStore;

struct CommandLine {
    enum class Mode { Window, Snapshot, List, Help, Wrong };
    Mode mode = Mode::Window;
    QString home;       // empty: core::Settings::resolveHome's choice
    QString address;
    QString file;
    int timeoutMs = 0;  // 0: the settings' timeout
    QString problem;    // Turkish, when Wrong

    static CommandLine parse(const QStringList& arguments);
    static QString help();
};

// The camera an ADRES of the command line names, from the USB cameras and the
// store's network cameras; on failure *problem says why.
bool resolveCamera(const QString& address, const QList<Camera>& usb, const CameraStore& store, Camera* camera,
                   QString* problem);

// The lines of --list: "USB  <name>  <device>", "Ağ   <name>  <address>".
QStringList cameraLines(const QList<Camera>& cameras);

} // namespace kamera
