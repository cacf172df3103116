/*
 * Brings pictures from USB, HTTP and RTSP cameras to one pair of signals, picture() and failed().
 * LiveSources picks the source by the address; a real source's start() clears what an earlier run
 * left, and its stop() cuts the connections before it lets go of the Qt objects. Those are
 * released with deleteLater(), because stop() may be running inside one of their signals. An
 * HttpSource learns from the response headers what it is reading and may hand the address to a
 * PlayerSource of its own, passing that one's signals through. Frames travel as Picture and are
 * decoded when image() is called.
 */
#include "Sources.h"

#include "Messages.h"
#include "MultipartReader.h"
#include "RtspProbe.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QVideoSink>

namespace kamera {

namespace {

// A source whose camera cannot even be tried: says why once started.
class BrokenSource : public FrameSource {
public:
    explicit BrokenSource(QString message)
        : message_(std::move(message))
    {
    }
    void start() override
    {
        // From the event loop, so that start() has returned before anyone hears the failure.
        QTimer::singleShot(0, this, [this] { Q_EMIT failed(message_); });
    }
    void stop() override {}

private:
    QString message_;
};

} // namespace

// ---- Picture ---------------------------------------------------------------

struct Picture::Data {
    QImage image;
    QVideoFrame frame;
    QByteArray bytes;
    bool converted = false;
};

Picture::Picture(const QImage& image)
    : d_(std::make_shared<Data>())
{
    d_->image = image;
    // A ready image is passed on in its own format; the RGB32 step in image() is skipped.
    d_->converted = true;
}

Picture::Picture(const QVideoFrame& frame)
    : d_(std::make_shared<Data>())
{
    d_->frame = frame;
}

Picture Picture::encoded(const QByteArray& bytes)
{
    Picture p;
    p.d_ = std::make_shared<Data>();
    p.d_->bytes = bytes;
    return p;
}

// The first call decodes into the Data that copies share, then drops the frame and the bytes to
// free their memory. A failed decode is kept as a null image and not tried again.
QImage Picture::image() const
{
    if (!d_)
        return {};
    if (!d_->converted) {
        if (d_->frame.isValid())
            d_->image = d_->frame.toImage();
        else
            d_->image.loadFromData(d_->bytes);
        if (!d_->image.isNull() && d_->image.format() != QImage::Format_RGB32
            && d_->image.format() != QImage::Format_ARGB32)
            d_->image = d_->image.convertToFormat(QImage::Format_RGB32);
        d_->frame = {};
        d_->bytes = {};
        d_->converted = true;
    }
    return d_->image;
}

// ---- PlayerSource ----------------------------------------------------------

PlayerSource::PlayerSource(const QUrl& url, bool askFirst, QObject* parent)
    : FrameSource(parent)
    , url_(url)
    , askFirst_(askFirst)
{
}

PlayerSource::~PlayerSource()
{
    stop();
}

void PlayerSource::start()
{
    stop();
    failed_ = false;
    if (!askFirst_) {
        play();
        return;
    }
    probe_ = new RtspProbe(url_, this);
    connect(probe_, &RtspProbe::ready, this, [this] {
        // deleteLater(), as the probe is still inside its ready signal; the null pointer keeps a
        // later stop() off it.
        probe_->deleteLater();
        probe_ = nullptr;
        play();
    });
    connect(probe_, &RtspProbe::failed, this, &PlayerSource::fail);
    probe_->start();
}

void PlayerSource::play()
{
    player_ = new QMediaPlayer(this);
    sink_ = new QVideoSink(this);
    if (!player_->isAvailable()) {
        QTimer::singleShot(0, this, [this] { fail(says::noPlayer()); });
        return;
    }
    player_->setVideoSink(sink_);
    connect(sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        if (frame.isValid() && !failed_)
            Q_EMIT picture(Picture(frame));
    });
    // One fault can bring both an error and a media status; fail() keeps the first message and
    // ignores the rest.
    connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString&) {
        switch (error) {
        case QMediaPlayer::NoError:
            return;
        case QMediaPlayer::AccessDeniedError:
            fail(says::authentication(url_));
            return;
        case QMediaPlayer::FormatError:
            fail(says::unreadable(url_));
            return;
        case QMediaPlayer::NetworkError:
            fail(says::unreachable(url_));
            return;
        case QMediaPlayer::ResourceError:
            // The camera answered (asked first, or over HTTP): the stream is what failed.
            fail(askFirst_ ? says::noStream(url_) : says::unreadable(url_));
            return;
        }
    });
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia)
            fail(says::unreadable(url_));
        else if (status == QMediaPlayer::EndOfMedia)
            fail(says::stoppedSending(url_));
    });
    // A video file given as a camera plays round and round; a live stream has no end.
    if (!askFirst_)
        player_->setLoops(QMediaPlayer::Infinite);
    player_->setSource(url_);
    player_->play();
}

void PlayerSource::fail(const QString& message)
{
    if (failed_)
        return;
    // Set at once, not when the signal goes out, so a second error in the same turn is ignored.
    // start() clears it.
    failed_ = true;
    // Told from the event loop: the player is inside its own signal here,
    // and whoever hears it may stop (and so let go of) the player.
    QTimer::singleShot(0, this, [this, message] { Q_EMIT failed(message); });
}

void PlayerSource::stop()
{
    if (probe_) {
        probe_->disconnect(this);
        probe_->deleteLater();
        probe_ = nullptr;
    }
    if (player_) {
        // Later, not now: stop() may be called from within a player's signal.
        player_->disconnect(this);
        sink_->disconnect(this);
        player_->stop();
        // Without a parent it survives this object: the destructor calls stop(), and QObject's
        // destructor would then delete a child at once instead of later.
        player_->setParent(nullptr);
        player_->deleteLater();
        player_ = nullptr;
        sink_->setParent(nullptr);
        sink_->deleteLater();
        sink_ = nullptr;
    }
}

// ---- HttpSource ------------------------------------------------------------

HttpSource::HttpSource(const QUrl& url, QNetworkAccessManager& network, QObject* parent)
    : FrameSource(parent)
    , url_(url)
    , network_(network)
{
    again_.setSingleShot(true);
    connect(&again_, &QTimer::timeout, this, [this] { request(); });
}

HttpSource::~HttpSource()
{
    stop();
}

void HttpSource::start()
{
    stop();
    running_ = true;
    mode_ = Mode::Unknown;
    request();
}

// Runs for the first request and again for each still picture, so mode_ keeps its value from the
// previous reply until headersArrived() judges the new one.
void HttpSource::request()
{
    QNetworkRequest req(url_);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // A still picture has the same address each time, so a cached copy would show an old moment.
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    req.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Rozezo-Kamera"));
    reply_ = network_.get(req);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &HttpSource::headersArrived);
    connect(reply_, &QNetworkReply::readyRead, this, &HttpSource::bytesArrived);
    connect(reply_, &QNetworkReply::finished, this, &HttpSource::finished);
}

void HttpSource::headersArrived()
{
    // metaDataChanged can come more than once for a reply; a stream keeps its reader and whatever
    // that reader holds.
    if (!reply_ || mode_ == Mode::Stream || mode_ == Mode::Player)
        return;
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status >= 300)
        return; // a redirect followed, or an error that finished() tells
    const QByteArray type = reply_->rawHeader("Content-Type").trimmed();
    const QByteArray lower = type.toLower();
    if (lower.startsWith("multipart/")) {
        mode_ = Mode::Stream;
        // The boundary is case-sensitive, so it is taken from the untouched header, not from the
        // lowered copy.
        reader_ = std::make_unique<MultipartReader>(MultipartReader::boundaryOf(type));
    } else if (lower.startsWith("image/")) {
        mode_ = Mode::Still;
    } else if (lower.startsWith("text/html")) {
        fail(says::webPage(url_));
    } else {
        // A video: the player reads it from the address itself.
        mode_ = Mode::Player;
        // abort() emits finished() at once, so the connections go first; otherwise finished()
        // would report this deliberate end as a failure. A reply without a Content-Type takes this
        // way too.
        QNetworkReply* reply = reply_;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
        reply_ = nullptr;
        player_ = std::make_unique<PlayerSource>(url_, false);
        connect(player_.get(), &FrameSource::picture, this, &FrameSource::picture);
        connect(player_.get(), &FrameSource::failed, this, &FrameSource::failed);
        player_->start();
    }
}

void HttpSource::bytesArrived()
{
    if (!reply_)
        return;
    // Bytes may be seen before the headers were judged. headersArrived() can also end the reply,
    // by fail() or by handing over to the player, hence the second look at reply_.
    if (mode_ == Mode::Unknown)
        headersArrived();
    if (mode_ != Mode::Stream || !reply_)
        return;
    const QList<QByteArray> parts = reader_->feed(reply_->readAll());
    for (const QByteArray& part : parts) {
        Q_EMIT picture(Picture::encoded(part));
        // A listener may have called stop(), which destroys reader_; the loop must leave before
        // reader_ is used again.
        if (!running_)
            return;
    }
    if (reader_->overflowed())
        fail(says::unreadable(url_));
}

void HttpSource::finished()
{
    QNetworkReply* reply = reply_;
    if (!reply)
        return;
    // Cleared before any fail(), so stop() does not abort a reply that has ended. deleteLater()
    // keeps it readable until control is back in the event loop.
    reply_ = nullptr;
    reply->deleteLater();
    if (!running_)
        return;
    const QNetworkReply::NetworkError error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    switch (error) {
    case QNetworkReply::NoError:
        break;
    case QNetworkReply::ConnectionRefusedError:
        fail(says::refused(url_));
        return;
    case QNetworkReply::HostNotFoundError:
        fail(says::hostNotFound(url_));
        return;
    case QNetworkReply::ContentNotFoundError:
        fail(says::notFound(url_));
        return;
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ContentAccessDenied:
        fail(says::authentication(url_));
        return;
    case QNetworkReply::SslHandshakeFailedError:
        fail(says::secureFailed(url_));
        return;
    default:
        // The status speaks first: a 503 gives refusedStatus() with 503. With 200, a broken stream
        // counts as stopped and a broken still picture as unreachable; no answer gives status 0
        // and also unreachable.
        if (status >= 300)
            fail(says::refusedStatus(url_, status));
        else if (mode_ == Mode::Stream)
            fail(says::stoppedSending(url_));
        else
            fail(says::unreachable(url_));
        return;
    }
    if (mode_ == Mode::Still) {
        Q_EMIT picture(Picture::encoded(reply->readAll()));
        // The listener may have stopped the source. The second counts from the end of the reply,
        // so requests to a slow camera do not overlap.
        if (running_)
            again_.start(1000);
    } else if (mode_ == Mode::Stream) {
        fail(says::stoppedSending(url_));
    } else if (mode_ == Mode::Unknown) {
        fail(says::unreadable(url_));
    }
}

void HttpSource::fail(const QString& message)
{
    if (!running_)
        return;
    // Stopped before the signal, so a listener may call start() right away and the new run is not
    // undone here.
    stop();
    Q_EMIT failed(message);
}

// May be called when nothing runs. running_ goes false first: it is how the other methods see that
// they must not go on.
void HttpSource::stop()
{
    running_ = false;
    again_.stop();
    if (reply_) {
        QNetworkReply* reply = reply_;
        reply_ = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (player_) {
        player_->disconnect(this);
        player_.reset();
    }
    reader_.reset();
}

// ---- UsbSource -------------------------------------------------------------

UsbSource::UsbSource(const Camera& camera, QObject* parent)
    : FrameSource(parent)
    , camera_(camera)
{
}

UsbSource::~UsbSource()
{
    stop();
}

void UsbSource::start()
{
    stop();
    QCameraDevice device;
    // For a USB camera the address holds the device id. No match leaves device null.
    for (const QCameraDevice& d : QMediaDevices::videoInputs())
        if (QString::fromUtf8(d.id()) == camera_.address)
            device = d;
    if (device.isNull()) {
        QTimer::singleShot(0, this, [this] {
            Q_EMIT failed(QStringLiteral("USB kamera takılı değil: %1").arg(camera_.name));
        });
        return;
    }
    device_ = new QCamera(device, this);
    session_ = new QMediaCaptureSession(this);
    sink_ = new QVideoSink(this);
    session_->setCamera(device_);
    session_->setVideoSink(sink_);
    connect(sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        if (frame.isValid())
            Q_EMIT picture(Picture(frame));
    });
    connect(device_, &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString&) {
        if (error == QCamera::NoError)
            return;
        const QString message = QStringLiteral("USB kamera açılamadı: %1 (başka bir program kullanıyor olabilir).")
                                    .arg(camera_.name);
        // From the event loop: the camera is inside its own signal here.
        QTimer::singleShot(0, this, [this, message] {
            stop();
            Q_EMIT failed(message);
        });
    });
    device_->start();
}

void UsbSource::stop()
{
    if (device_) {
        device_->disconnect(this);
        sink_->disconnect(this);
        device_->stop();
        // Released later and without a parent, for the same reasons as in PlayerSource::stop().
        // The session is first in line, before the camera and the sink it points to.
        for (QObject* o : {static_cast<QObject*>(session_), static_cast<QObject*>(device_),
                           static_cast<QObject*>(sink_)}) {
            o->setParent(nullptr);
            o->deleteLater();
        }
        session_ = nullptr;
        device_ = nullptr;
        sink_ = nullptr;
    }
}

// ---- factory ---------------------------------------------------------------

LiveSources::LiveSources()
    : network_(std::make_unique<QNetworkAccessManager>())
{
}

// Defined here because the header only forward-declares QNetworkAccessManager, and unique_ptr
// needs the whole type to delete it.
LiveSources::~LiveSources() = default;

std::unique_ptr<FrameSource> LiveSources::create(const Camera& camera)
{
    // Asked first, since a USB address is a device id and not a URL for checkAddress().
    if (camera.isUsb())
        return std::make_unique<UsbSource>(camera);
    const CheckedAddress checked = checkAddress(camera.address);
    switch (checked.kind) {
    case AddressKind::Http:
        // The source keeps a reference to the shared manager, so this factory must outlive it.
        return std::make_unique<HttpSource>(checked.url, *network_);
    case AddressKind::Rtsp:
        return std::make_unique<PlayerSource>(checked.url, true);
    case AddressKind::Invalid:
        break;
    }
    return std::make_unique<BrokenSource>(checked.problem);
}

} // namespace kamera
