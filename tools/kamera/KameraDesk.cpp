/*
 * Keeps the viewer's state and carries out its commands, with no widgets of its own. Tiles hold
 * camera keys rather than cameras, so cameras_ can be listed again without losing what a tile
 * shows; feeds_ has one feed for each key in use. A command that changes tiles or cameras first
 * updates these, then runs syncFeeds() to start and drop feeds, remember() to save, and emits
 * changed(). The prompter asks for names and addresses, and results go to the status line.
 * refresh() has to run once before there are cameras or feeds.
 */
#include "KameraDesk.h"

#include "Snapshot.h"
#include "Sources.h"

#include "core/Clock.h"
#include "ui/Prompter.h"

#include <QDir>
#include <algorithm>
#include <QSet>

namespace kamera {

namespace {

constexpr int kRetryMs = 5000;

const QString kAddTitle = QStringLiteral("Kamera Ekle");
const QString kRenameTitle = QStringLiteral("Kamera Adını Değiştir");
const QString kAddressTitle = QStringLiteral("Kamera Adresini Değiştir");
const QString kRemoveTitle = QStringLiteral("Kamera Sil");

} // namespace

// The chosen tile and the view come from the store at once; the tiles stay empty until the first
// refresh(). Full screen is not stored, so a start is never full screen.
KameraDesk::KameraDesk(CameraStore& store, SourceFactory& sources, ui::Prompter& prompter, QObject* parent)
    : QObject(parent)
    , store_(store)
    , sources_(sources)
    , prompter_(prompter)
    , chosen_(store.chosen())
    , single_(store.single())
{
}

// The feeds are created without a QObject parent, so they have to be deleted here.
KameraDesk::~KameraDesk()
{
    qDeleteAll(feeds_);
}

// The pointer goes into cameras_ and is good only until that list is assigned again, as refresh(),
// renameCamera() and removeCamera() do.
const Camera* KameraDesk::cameraOf(int tile) const
{
    if (tile < 0 || tile >= kTiles)
        return nullptr;
    const int i = indexOfKey(tiles_[tile]);
    return i < 0 ? nullptr : &cameras_[i];
}

Feed* KameraDesk::feedOf(int tile) const
{
    if (tile < 0 || tile >= kTiles || tiles_[tile].isEmpty())
        return nullptr;
    return feeds_.value(tiles_[tile], nullptr);
}

QList<int> KameraDesk::shownTiles() const
{
    if (single_ || fullScreen_)
        return {chosen_};
    return {0, 1, 2, 3};
}

QString KameraDesk::noCameraText() const
{
    if (!cameras_.isEmpty())
        return {};
    return QStringLiteral("Hiç kamera yok.\r"
                          "USB kamerayı takıp \"Yeniden Bağlan (F9)\" düğmesine basın\r"
                          "ya da bir ağ kamerası ekleyin: \"Kamera Ekle (Ins)\".");
}

int KameraDesk::indexOfKey(const QString& key) const
{
    if (key.isEmpty())
        return -1;
    for (int i = 0; i < cameras_.size(); ++i)
        if (cameras_[i].key() == key)
            return i;
    return -1;
}

void KameraDesk::refresh()
{
    // The saved tiles count only while all four are empty, as on the first call.
    QStringList keys = store_.tiles();
    // What the tiles show now wins over what the file said at the start.
    if (std::any_of(tiles_.begin(), tiles_.end(), [](const QString& k) { return !k.isEmpty(); }))
        keys = QStringList(tiles_.begin(), tiles_.end());
    cameras_ = usbCameras() + store_.networkCameras();
    rebuild(keys);
}

// Keeps the wanted keys whose cameras exist, then fills the gaps. With cameras A, B, C and keys A,
// empty, a missing camera, A, the first pass leaves A, -, -, A and the second gives A, B, C, A.
// One camera may stay in two tiles, but filling never adds a second showing.
void KameraDesk::rebuild(const QStringList& keys)
{
    QSet<QString> shown;
    for (int i = 0; i < kTiles; ++i) {
        // value() gives an empty key past the end, so a list shorter than four is fine.
        const QString key = keys.value(i);
        tiles_[i] = indexOfKey(key) >= 0 ? key : QString();
        if (!tiles_[i].isEmpty())
            shown.insert(tiles_[i]);
    }
    // Empty tiles take the cameras no tile shows yet, in order.
    int next = 0;
    for (int i = 0; i < kTiles; ++i) {
        if (!tiles_[i].isEmpty())
            continue;
        while (next < cameras_.size() && shown.contains(cameras_[next].key()))
            ++next;
        if (next >= cameras_.size())
            break;
        tiles_[i] = cameras_[next].key();
        shown.insert(tiles_[i]);
    }
    syncFeeds();
    remember();
    Q_EMIT changed();
}

// Makes feeds_ match the tiles: drops what is no longer wanted, then starts what is missing. Feeds
// that still fit are left running, so changing one tile does not interrupt the others.
void KameraDesk::syncFeeds()
{
    QSet<QString> needed;
    for (const QString& key : tiles_)
        if (!key.isEmpty())
            needed.insert(key);
    for (auto it = feeds_.begin(); it != feeds_.end();) {
        // The feed holds its own copy of the camera from when it was made, which is why a changed
        // camera needs a new feed instead of an update.
        const int i = indexOfKey(it.key());
        // A camera no tile shows, or whose address changed, lets its feed go.
        if (!needed.contains(it.key()) || i < 0 || !(cameras_[i] == (*it)->camera())) {
            delete *it;
            it = feeds_.erase(it);
        } else {
            ++it;
        }
    }
    const int timeoutMs = store_.timeoutSeconds() * 1000;
    for (const QString& key : needed) {
        if (feeds_.contains(key))
            continue;
        // Each needed key must name a camera in cameras_, or the index would be -1. Callers
        // therefore update cameras_ and tiles_ together before calling this.
        auto* feed = new Feed(cameras_[indexOfKey(key)], sources_, {.timeoutMs = timeoutMs, .retryMs = kRetryMs});
        feeds_.insert(key, feed);
        // Captures the key and looks the tiles up when the signal comes, because by then other
        // tiles may show this camera.
        auto tell = [this, key] {
            for (int i = 0; i < kTiles; ++i)
                if (tiles_[i] == key)
                    Q_EMIT tileChanged(i);
        };
        // Connected before start(), so the change to connecting is already passed on.
        connect(feed, &Feed::stateChanged, this, tell);
        feed->start();
    }
}

void KameraDesk::remember()
{
    store_.setTiles(QStringList(tiles_.begin(), tiles_.end()));
    store_.setSingle(single_);
    store_.setChosen(chosen_);
    store_.save();
}

void KameraDesk::setStatus(const QString& text, bool problem)
{
    status_ = text;
    statusProblem_ = problem;
    Q_EMIT statusChanged();
}

// New cameras get their feeds from refresh(); after that only failed feeds are started, and live
// ones are not disturbed. start() also cancels a retry that was waiting.
void KameraDesk::reconnect()
{
    refresh();
    for (Feed* feed : std::as_const(feeds_))
        if (feed->state() == Feed::State::Failed)
            feed->start();
    setStatus(cameras_.isEmpty() ? QStringLiteral("Hiç kamera bulunamadı.")
                                 : QStringLiteral("Kameralara yeniden bağlanılıyor..."),
              cameras_.isEmpty());
}

void KameraDesk::choose(int tile)
{
    if (tile < 0 || tile >= kTiles || tile == chosen_)
        return;
    chosen_ = tile;
    remember();
    Q_EMIT changed();
}

void KameraDesk::toggleSingle()
{
    single_ = !single_;
    remember();
    Q_EMIT changed();
}

void KameraDesk::toggleFullScreen()
{
    fullScreen_ = !fullScreen_;
    Q_EMIT changed();
}

// One step at a time: from full screen with the single view on, the first call returns to the
// single tile and the second to four. With neither on, nothing is saved or signalled.
void KameraDesk::back()
{
    if (fullScreen_)
        fullScreen_ = false;
    else if (single_)
        single_ = false;
    else
        return;
    remember();
    Q_EMIT changed();
}

void KameraDesk::fullScreenTile(int tile)
{
    if (fullScreen_) {
        fullScreen_ = false;
    } else {
        // A tile number out of range still goes full screen, with the tile chosen before.
        if (tile >= 0 && tile < kTiles)
            chosen_ = tile;
        fullScreen_ = true;
        remember();
    }
    Q_EMIT changed();
}

void KameraDesk::showNextCamera(int step)
{
    if (cameras_.isEmpty())
        return;
    const int n = int(cameras_.size());
    const int current = indexOfKey(tiles_[chosen_]);
    // In C++ the remainder of a negative number is negative, hence the added n: with 3 cameras,
    // going back from 0 gives (-1 + 3) % 3 = 2. An empty tile starts at the first camera going
    // forward and at the last going back.
    const int next = current < 0 ? (step > 0 ? 0 : n - 1) : ((current + step) % n + n) % n;
    showCamera(next);
}

// The camera may already be in another tile; both then share one feed. The camera replaced here
// loses its feed if no other tile shows it.
void KameraDesk::showCamera(int cameraIndex)
{
    if (cameraIndex < 0 || cameraIndex >= cameras_.size())
        return;
    tiles_[chosen_] = cameras_[cameraIndex].key();
    syncFeeds();
    remember();
    Q_EMIT changed();
}

void KameraDesk::addCamera()
{
    const QString name = prompter_.input(kAddTitle, QStringLiteral("Kameranın adı (ör. Kasa Önü):")).trimmed();
    if (name.isEmpty())
        return;
    // The name is checked before the address is asked for, so a refused name costs the user only
    // one question.
    if (const QString problem = store_.nameProblem(name); !problem.isEmpty()) {
        prompter_.message(problem, kAddTitle, ui::Icon::Warning);
        return;
    }
    const QString address = prompter_.input(kAddTitle, QStringLiteral("«%1» kamerasının adresi:\rÖrnek: %2")
                                                            .arg(name, addressExample()))
                                .trimmed();
    if (address.isEmpty())
        return;
    if (const QString problem = store_.add(name, address); !problem.isEmpty()) {
        prompter_.message(problem, kAddTitle, ui::Icon::Warning);
        return;
    }
    refresh();
    // The store has just accepted the name, so find() is expected to return a camera here; the
    // result is used without a null check.
    const QString key = store_.find(name)->key();
    if (std::find(tiles_.begin(), tiles_.end(), key) == tiles_.end())
        showCamera(indexOfKey(key)); // no empty tile took it: the chosen one shows it
    setStatus(QStringLiteral("Kamera eklendi: %1").arg(name));
}

// The common check of the rename, address and remove commands. It tells the user itself why there
// is nothing to change, so on nullptr the callers just return.
const Camera* KameraDesk::networkCameraOfChosen(const QString& title)
{
    const Camera* camera = cameraOf(chosen_);
    if (!camera) {
        prompter_.message(QStringLiteral("Seçili bölmede (%1) kamera yok.").arg(chosen_ + 1), title,
                          ui::Icon::Warning);
        return nullptr;
    }
    if (camera->isUsb()) {
        prompter_.message(QStringLiteral("«%1» bir USB kamera: adı ve yeri kameranın kendisinden gelir, "
                                         "değiştirilemez ve silinemez.")
                              .arg(camera->name),
                          title, ui::Icon::Warning);
        return nullptr;
    }
    return camera;
}

void KameraDesk::renameCamera()
{
    const Camera* camera = networkCameraOfChosen(kRenameTitle);
    if (!camera)
        return;
    // Copied because camera points into cameras_, which is assigned again below, while the old
    // name is still needed for the status text.
    const QString old = camera->name;
    const QString oldKey = camera->key();
    const QString name = prompter_.input(kRenameTitle, QStringLiteral("«%1» kamerasının yeni adı:").arg(old), old)
                             .trimmed();
    if (name.isEmpty() || name == old)
        return;
    if (const QString problem = store_.rename(old, name); !problem.isEmpty()) {
        prompter_.message(problem, kRenameTitle, ui::Icon::Warning);
        return;
    }
    // The tiles that showed it show it under its new name.
    std::replace(tiles_.begin(), tiles_.end(), oldKey, store_.find(name)->key());
    // The list is read again without rebuild(), so a rename does not fill empty tiles.
    cameras_ = usbCameras() + store_.networkCameras();
    syncFeeds();
    remember();
    Q_EMIT changed();
    setStatus(QStringLiteral("Kameranın adı değişti: %1 → %2").arg(old, name));
}

void KameraDesk::changeAddress()
{
    const Camera* camera = networkCameraOfChosen(kAddressTitle);
    if (!camera)
        return;
    const QString name = camera->name;
    const QString old = camera->address;
    const QString address = prompter_.input(kAddressTitle, QStringLiteral("«%1» kamerasının adresi:\rÖrnek: %2")
                                                                .arg(name, addressExample()),
                                            old)
                                .trimmed();
    if (address.isEmpty() || address == old)
        return;
    if (const QString problem = store_.changeAddress(name, address); !problem.isEmpty()) {
        prompter_.message(problem, kAddressTitle, ui::Icon::Warning);
        return;
    }
    // The tile keys are passed through refresh(), where syncFeeds() finds the camera differing
    // from its feed's copy and connects anew.
    refresh();
    setStatus(QStringLiteral("«%1» kamerasının adresi değişti: %2").arg(name, shownAddress(address)));
}

void KameraDesk::removeCamera()
{
    const Camera* camera = networkCameraOfChosen(kRemoveTitle);
    if (!camera)
        return;
    // Copied for the same reason as in renameCamera(): the name is used after the list is
    // replaced.
    const QString name = camera->name;
    if (!prompter_.question(QStringLiteral("«%1» kamerası silinsin mi?\r%2").arg(name, shownAddress(camera->address)),
                            kRemoveTitle))
        return;
    const QString key = camera->key();
    std::replace(tiles_.begin(), tiles_.end(), key, QString());
    if (const QString problem = store_.remove(name); !problem.isEmpty()) {
        prompter_.message(problem, kRemoveTitle, ui::Icon::Warning);
        return;
    }
    cameras_ = usbCameras() + store_.networkCameras();
    // The emptied tiles stay empty for now rather than take another camera at once.
    const std::array<QString, kTiles> kept = tiles_;
    syncFeeds();
    tiles_ = kept;
    remember();
    Q_EMIT changed();
    setStatus(QStringLiteral("Kamera silindi: %1").arg(name));
}

QString KameraDesk::takePhoto()
{
    Feed* feed = feedOf(chosen_);
    const Camera* camera = cameraOf(chosen_);
    if (!feed || !camera) {
        setStatus(QStringLiteral("Seçili bölmede (%1) kamera yok; fotoğraf çekilemedi.").arg(chosen_ + 1), true);
        return {};
    }
    // Gives the last readable picture, so a photo is also possible after the camera has failed, as
    // long as its feed once had a picture.
    const QImage image = feed->image();
    if (image.isNull()) {
        setStatus(QStringLiteral("«%1» kamerasından henüz görüntü gelmedi; fotoğraf çekilemedi.").arg(camera->name),
                  true);
        return {};
    }
    const QString path = photoPath(store_.photoFolder(), camera->name, core::Clock::now(), store_.photoFormat());
    if (const QString problem = saveImage(image, path); !problem.isEmpty()) {
        setStatus(problem, true);
        return {};
    }
    setStatus(QStringLiteral("Fotoğraf kaydedildi: %1").arg(QDir::toNativeSeparators(path)));
    return path;
}

} // namespace kamera
