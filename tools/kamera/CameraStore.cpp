#include "CameraStore.h"

#include "core/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kamera {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr int kTiles = 4;
constexpr int kNameWidth = 40;

QString preparedFile(const QString& home)
{
    const QString path = QDir(home).filePath(QStringLiteral("kamera.ini"));
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(home);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
            qWarning("Cannot create %s: %s", qPrintable(path), qPrintable(f.errorString()));
    }
    QFile::setPermissions(path, kOwnerOnly);
    return path;
}

bool sameName(const QString& a, const QString& b)
{
    return core::text::upper(a.trimmed()) == core::text::upper(b.trimmed());
}

} // namespace

CameraStore::CameraStore(const QString& home)
    : home_(home)
    , path_(preparedFile(home))
    , ini_(path_, QSettings::IniFormat)
{
    const int n = ini_.beginReadArray(QStringLiteral("kameralar"));
    for (int i = 0; i < n; ++i) {
        ini_.setArrayIndex(i);
        Camera c;
        c.kind = Camera::Kind::Network;
        c.name = ini_.value(QStringLiteral("ad")).toString().trimmed();
        c.address = ini_.value(QStringLiteral("adres")).toString().trimmed();
        if (!c.name.isEmpty() && !find(c.name))
            cameras_.append(c);
    }
    ini_.endArray();
}

QList<Camera> CameraStore::networkCameras() const
{
    return cameras_;
}

const Camera* CameraStore::find(const QString& name) const
{
    for (const Camera& c : cameras_)
        if (sameName(c.name, name))
            return &c;
    return nullptr;
}

QString CameraStore::nameProblem(const QString& name, const QString& except) const
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return QStringLiteral("Kameranın adı boş olamaz.");
    if (n.size() > kNameWidth)
        return QStringLiteral("Kameranın adı en çok %1 harf olabilir.").arg(kNameWidth);
    if (const Camera* other = find(n); other && !(except.size() && sameName(other->name, except)))
        return QStringLiteral("«%1» adında bir kamera zaten var.").arg(other->name);
    return {};
}

QString CameraStore::add(const QString& name, const QString& address)
{
    if (const QString problem = nameProblem(name, {}); !problem.isEmpty())
        return problem;
    const CheckedAddress checked = checkAddress(address);
    if (checked.kind == AddressKind::Invalid)
        return checked.problem;
    cameras_.append(Camera{Camera::Kind::Network, name.trimmed(), address.trimmed()});
    writeCameras();
    return save() ? QString() : QStringLiteral("Kamera ayarları yazılamadı: %1").arg(path_);
}

QString CameraStore::rename(const QString& name, const QString& newName)
{
    const Camera* found = find(name);
    if (!found)
        return QStringLiteral("«%1» adında bir ağ kamerası yok.").arg(name);
    if (const QString problem = nameProblem(newName, name); !problem.isEmpty())
        return problem;
    const QString oldKey = found->key();
    Camera& c = cameras_[cameras_.indexOf(*found)];
    c.name = newName.trimmed();
    QStringList keys = tiles();
    for (QString& k : keys)
        if (k == oldKey)
            k = c.key();
    setTiles(keys);
    writeCameras();
    return save() ? QString() : QStringLiteral("Kamera ayarları yazılamadı: %1").arg(path_);
}

QString CameraStore::changeAddress(const QString& name, const QString& address)
{
    const Camera* found = find(name);
    if (!found)
        return QStringLiteral("«%1» adında bir ağ kamerası yok.").arg(name);
    const CheckedAddress checked = checkAddress(address);
    if (checked.kind == AddressKind::Invalid)
        return checked.problem;
    cameras_[cameras_.indexOf(*found)].address = address.trimmed();
    writeCameras();
    return save() ? QString() : QStringLiteral("Kamera ayarları yazılamadı: %1").arg(path_);
}

QString CameraStore::remove(const QString& name)
{
    const Camera* found = find(name);
    if (!found)
        return QStringLiteral("«%1» adında bir ağ kamerası yok.").arg(name);
    const QString key = found->key();
    cameras_.removeAt(cameras_.indexOf(*found));
    QStringList keys = tiles();
    for (QString& k : keys)
        if (k == key)
            k.clear();
    setTiles(keys);
    writeCameras();
    return save() ? QString() : QStringLiteral("Kamera ayarları yazılamadı: %1").arg(path_);
}

void CameraStore::writeCameras()
{
    ini_.remove(QStringLiteral("kameralar"));
    ini_.beginWriteArray(QStringLiteral("kameralar"), int(cameras_.size()));
    for (int i = 0; i < cameras_.size(); ++i) {
        ini_.setArrayIndex(i);
        ini_.setValue(QStringLiteral("ad"), cameras_[i].name);
        ini_.setValue(QStringLiteral("adres"), cameras_[i].address);
    }
    ini_.endArray();
}

QStringList CameraStore::tiles() const
{
    QStringList keys;
    for (int i = 0; i < kTiles; ++i)
        keys.append(ini_.value(QStringLiteral("gorunum/bolme%1").arg(i + 1)).toString());
    return keys;
}

void CameraStore::setTiles(const QStringList& keys)
{
    for (int i = 0; i < kTiles; ++i)
        ini_.setValue(QStringLiteral("gorunum/bolme%1").arg(i + 1), keys.value(i));
}

bool CameraStore::single() const
{
    return ini_.value(QStringLiteral("gorunum/tek"), false).toBool();
}

void CameraStore::setSingle(bool single)
{
    ini_.setValue(QStringLiteral("gorunum/tek"), single);
}

int CameraStore::chosen() const
{
    const int tile = ini_.value(QStringLiteral("gorunum/secili"), 1).toInt();
    return tile >= 1 && tile <= kTiles ? tile - 1 : 0;
}

void CameraStore::setChosen(int tile)
{
    ini_.setValue(QStringLiteral("gorunum/secili"), tile + 1);
}

QString CameraStore::photoFormat() const
{
    const QString f = ini_.value(QStringLiteral("fotograf/bicim")).toString().trimmed().toLower();
    return f == u"jpg" || f == u"jpeg" ? QStringLiteral("jpg") : QStringLiteral("png");
}

QString CameraStore::photoFolder() const
{
    const QString folder = ini_.value(QStringLiteral("fotograf/klasor")).toString().trimmed();
    return folder.isEmpty() ? QDir(home_).filePath(QStringLiteral("kamera")) : folder;
}

int CameraStore::timeoutSeconds() const
{
    const int s = ini_.value(QStringLiteral("baglanti/zamanasimi"), 10).toInt();
    return s >= 1 && s <= 600 ? s : 10;
}

bool CameraStore::save()
{
    ini_.sync();
    QFile::setPermissions(path_, kOwnerOnly);
    return ini_.status() == QSettings::NoError;
}

} // namespace kamera
