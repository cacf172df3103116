#pragma once
// The camera viewer's settings: <home>/kamera.ini, beside rozezo.ini and like
// it readable by its owner only (an address may hold a camera's password).
//
//   [kameralar]  the network cameras, in the order added: ad (name), adres
//   [gorunum]    bolme1..bolme4 (the camera of each tile by Camera::key(),
//                empty for none), tek (one camera at a time instead of four),
//                secili (the chosen tile, 1–4)
//   [fotograf]   bicim ("png" or "jpg"), klasor (default <home>/kamera)
//   [baglanti]   zamanasimi (seconds a camera has to send a picture, default 10)
//
// Network camera names are unique, compared ignoring case by Turkish rules.
// add(), rename(), changeAddress() and remove() return an empty text when
// done, else why not, in Turkish; they change the file at once.

#include "Camera.h"

#include <QList>
#include <QSettings>
#include <QString>
#include <QStringList>

namespace kamera {

class CameraStore {
public:
    explicit CameraStore(const QString& home);

    QString path() const { return path_; }
    QString home() const { return home_; }

    QList<Camera> networkCameras() const;
    // The network camera by name (ignoring case); nullptr when none.
    const Camera* find(const QString& name) const;

    // What is wrong with a name for a network camera (empty: nothing);
    // `except` is the camera's own name when it is being renamed.
    QString nameProblem(const QString& name, const QString& except = {}) const;

    QString add(const QString& name, const QString& address);
    QString rename(const QString& name, const QString& newName);
    QString changeAddress(const QString& name, const QString& address);
    QString remove(const QString& name);

    QStringList tiles() const; // always four entries
    void setTiles(const QStringList& keys);
    bool single() const;
    void setSingle(bool single);
    int chosen() const; // 0–3
    void setChosen(int tile);

    QString photoFormat() const; // "png" or "jpg"
    QString photoFolder() const;
    int timeoutSeconds() const;

    // Writes the changes; false when the file could not be written.
    bool save();

private:
    void writeCameras();

    QString home_;
    QString path_;
    QList<Camera> cameras_;
    QSettings ini_;
};

} // namespace kamera
