#pragma once
// One camera's live pictures for the viewer and for a snapshot: its source,
// the latest picture, and whether the camera answers.
//
// A camera that sends no picture within the timeout, stops sending for that
// long, or sends what cannot be read as a picture, has failed ("Kamera 10
// saniyedir görüntü göndermiyor: ...").
// A failed feed tries again after retryMs when that is set (the window: a
// camera that was switched off comes back by itself), staying Failed with
// its message until a picture comes; a snapshot does not try again.
//
//     Feed feed(camera, sources, {.timeoutMs = 5000});
//     connect(&feed, &Feed::pictureArrived, ...);
//     feed.start();

#include "Camera.h"
#include "Sources.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace kamera {

class Feed : public QObject {
    Q_OBJECT
public:
    enum class State { Stopped, Connecting, Live, Failed };
    struct Options {
        int timeoutMs = 10000;
        int retryMs = 0; // 0: a failed feed stays failed
    };

    Feed(const Camera& camera, SourceFactory& sources, Options options, QObject* parent = nullptr);
    ~Feed() override;

    const Camera& camera() const { return camera_; }
    State state() const { return state_; }
    // "Bağlanıyor...", the failure, or empty while live.
    QString message() const { return message_; }

    // The latest picture, decoded now if it was not yet; null before the
    // first one (or when the latest could not be decoded).
    QImage image();
    // True when a picture came after the last call of image().
    bool hasNewPicture() const { return fresh_; }
    qint64 pictures() const { return count_; }

    void start();
    void stop();

Q_SIGNALS:
    void stateChanged();
    void pictureArrived();

private:
    void check();
    void arrived(const Picture& picture);
    void failed(const QString& message);
    void setState(State state, const QString& message);

    Camera camera_;
    SourceFactory& sources_;
    Options options_;
    std::unique_ptr<FrameSource> source_;
    State state_ = State::Stopped;
    QString message_;
    Picture latest_;
    QImage shown_;
    bool fresh_ = false;
    qint64 count_ = 0;
    qint64 checked_ = 0; // count_ at the last check
    QTimer watchdog_;
    QTimer retry_;
};

} // namespace kamera
