/*
 * Runs one camera's source and turns what it sends, or fails to send, into a state, a message and
 * a latest picture. start() makes a new source and arms the watchdog; arrived() stores and counts
 * pictures without decoding them, and check() compares that count once per timeout. Silence, an
 * unreadable picture or the source's own error all end in failed(), which drops the source and may
 * arm the retry timer that calls start() again.
 */
#include "Feed.h"

namespace kamera {

Feed::Feed(const Camera& camera, SourceFactory& sources, Options options, QObject* parent)
    : QObject(parent)
    , camera_(camera)
    , sources_(sources)
    , options_(options)
{
    watchdog_.setSingleShot(true);
    retry_.setSingleShot(true);
    connect(&watchdog_, &QTimer::timeout, this, &Feed::check);
    connect(&retry_, &QTimer::timeout, this, &Feed::start);
}

Feed::~Feed()
{
    stop();
}

void Feed::start()
{
    retry_.stop();
    if (source_)
        source_->stop();
    source_ = sources_.create(camera_);
    connect(source_.get(), &FrameSource::picture, this, &Feed::arrived);
    connect(source_.get(), &FrameSource::failed, this, &Feed::failed);
    // Only pictures counted from here on satisfy the first check; those from before a retry do
    // not.
    checked_ = count_;
    // Trying again, a failed camera keeps saying why until a picture comes.
    if (state_ != State::Failed)
        setState(State::Connecting, QStringLiteral("Bağlanıyor..."));
    watchdog_.start(options_.timeoutMs);
    source_->start();
}

void Feed::stop()
{
    watchdog_.stop();
    retry_.stop();
    if (source_) {
        // Disconnected first, so nothing the source emits while stopping can change the state
        // again.
        source_->disconnect(this);
        source_->stop();
        source_.reset();
    }
    if (state_ != State::Stopped)
        setState(State::Stopped, {});
}

// Once per timeout: did pictures come since the last check, and can the
// latest be read? (A tile hidden by the one-camera view decodes none itself.)
void Feed::check()
{
    const QString where = camera_.isUsb() ? camera_.name : shownAddress(camera_.address);
    // Rounded up to whole seconds for the message: 1500 ms reads as 2.
    const int seconds = (options_.timeoutMs + 999) / 1000;
    if (count_ == checked_) {
        failed(state_ == State::Live
                   ? QStringLiteral("Kamera %1 saniyedir görüntü göndermiyor: %2").arg(seconds).arg(where)
                   : QStringLiteral("Kamera %1 saniyede yanıt vermedi: %2").arg(seconds).arg(where));
        return;
    }
    checked_ = count_;
    if (latest_.image().isNull()) {
        failed(QStringLiteral("Kameranın gönderdiği görüntü okunamadı: %1").arg(where));
        return;
    }
    watchdog_.start(options_.timeoutMs);
}

void Feed::arrived(const Picture& picture)
{
    latest_ = picture;
    fresh_ = true;
    ++count_;
    if (state_ != State::Live)
        setState(State::Live, {});
    Q_EMIT pictureArrived();
}

void Feed::failed(const QString& message)
{
    watchdog_.stop();
    if (source_) {
        // Not deleted here: this may run inside one of its own signals.
        source_->disconnect(this);
        source_->stop();
        source_.release()->deleteLater();
    }
    if (options_.retryMs > 0) {
        retry_.start(options_.retryMs);
        setState(State::Failed, message + QStringLiteral("\rYeniden deneniyor..."));
    } else {
        setState(State::Failed, message);
    }
}

void Feed::setState(State state, const QString& message)
{
    state_ = state;
    message_ = message;
    Q_EMIT stateChanged();
}

QImage Feed::image()
{
    if (fresh_) {
        fresh_ = false;
        // A picture that cannot be decoded leaves the previous good one shown. The flag is already
        // cleared, so later calls do not decode it again.
        const QImage decoded = latest_.image();
        if (!decoded.isNull())
            shown_ = decoded;
    }
    return shown_;
}

} // namespace kamera
