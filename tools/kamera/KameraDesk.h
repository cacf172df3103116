#pragma once
// The camera viewer's window without its widgets: which cameras there are,
// which camera each of the four tiles shows, the chosen tile, one or four at
// a time, full screen, and the commands. KameraWindow draws it and binds the
// keys; tests drive it with a ScriptedPrompter.
//
// Cameras: the USB cameras attached (first), then the network cameras of the
// settings. A camera is shown by one Feed however many tiles show it; feeds
// of cameras no tile shows are stopped. Tiles remember their cameras in the
// settings; on a first start the cameras fill the tiles in order.
//
// Views: four tiles (2 × 2), or the chosen tile alone ("Tekli"); either of
// them full screen shows the chosen tile alone over the whole screen. Esc
// goes one step back: full screen -> the view before, one tile -> four.

#include "Camera.h"
#include "CameraStore.h"
#include "Feed.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <array>
#include <memory>

namespace ui {
class Prompter;
}

namespace kamera {

class SourceFactory;

class KameraDesk : public QObject {
    Q_OBJECT
public:
    static constexpr int kTiles = 4;

    KameraDesk(CameraStore& store, SourceFactory& sources, ui::Prompter& prompter, QObject* parent = nullptr);
    ~KameraDesk() override;

    const QList<Camera>& cameras() const { return cameras_; }
    // The camera of a tile (0–3); nullptr when it shows none.
    const Camera* cameraOf(int tile) const;
    Feed* feedOf(int tile) const;
    int chosen() const { return chosen_; }
    bool single() const { return single_; }
    bool fullScreen() const { return fullScreen_; }
    // The tiles shown now: all four, or the chosen one alone.
    QList<int> shownTiles() const;
    // The text of the status line, and whether it reports a problem.
    QString status() const { return status_; }
    bool statusIsProblem() const { return statusProblem_; }
    // Shown over the tiles when there is no camera at all; empty otherwise.
    QString noCameraText() const;

    // Lists the cameras again (a USB camera plugged in), starts the tiles' feeds.
    void refresh();
    // Tries every failed camera again now.
    void reconnect();

    void choose(int tile);           // 1–4 on the keyboard are tiles 0–3
    void toggleSingle();             // F6
    void toggleFullScreen();         // F11, Enter
    void back();                     // Esc
    void fullScreenTile(int tile);   // a double click: that tile full screen, or back
    void showNextCamera(int step);   // PgDn (+1) / PgUp (-1): the chosen tile's camera
    void showCamera(int cameraIndex);// the chosen tile shows cameras()[cameraIndex]

    void addCamera();                // Ins
    void renameCamera();             // F2, the chosen tile's network camera
    void changeAddress();            // F3
    void removeCamera();             // Del
    // F5: the chosen tile's picture into the photo folder; its path, or
    // empty when there was none to take.
    QString takePhoto();

Q_SIGNALS:
    void changed();        // cameras, tiles, view or full screen
    void statusChanged();
    // The state of the tile's camera changed (connecting, live, failed). New
    // pictures are not signalled: the window asks Feed::hasNewPicture() a few
    // times a second, whatever rate the camera sends at.
    void tileChanged(int tile);

private:
    void rebuild(const QStringList& keys);
    void syncFeeds();
    void remember();
    void setStatus(const QString& text, bool problem = false);
    const Camera* networkCameraOfChosen(const QString& title);
    int indexOfKey(const QString& key) const;

    CameraStore& store_;
    SourceFactory& sources_;
    ui::Prompter& prompter_;
    QList<Camera> cameras_;
    std::array<QString, kTiles> tiles_; // keys
    QMap<QString, Feed*> feeds_;        // by key, owned
    int chosen_ = 0;
    bool single_ = false;
    bool fullScreen_ = false;
    QString status_;
    bool statusProblem_ = false;
};

} // namespace kamera
