#pragma once
// Where a camera's pictures come from, one source per camera:
//
//   HttpSource    an http(s):// address. The response decides: an MJPEG
//                 stream (multipart/x-mixed-replace) is read here picture by
//                 picture (GStreamer's player waits for it for ever); a
//                 single picture (image/jpeg, a camera's snapshot address) is
//                 fetched again every second; anything else (a video file
//                 or stream) goes to a PlayerSource.
//   PlayerSource  rtsp:// and video over HTTP through QMediaPlayer (the
//                 GStreamer backend) into a QVideoSink: no window is needed.
//                 An rtsp:// camera is asked first (RtspProbe), so that
//                 "nobody there", "no such host", "password wanted" and "no
//                 such stream" are told apart from a stream that cannot be played.
//   UsbSource     a USB camera through QCamera and QMediaCaptureSession into
//                 a QVideoSink.
//
// A source emits picture() for every frame and failed() once, with a Turkish
// message, when it cannot go on; Qt's and GStreamer's own (English) texts are
// never passed on. How long to wait for a first picture is the Feed's
// business, not the source's.

#include "Camera.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QMediaPlayer;
class QNetworkAccessManager;
class QNetworkReply;
class QVideoSink;

namespace kamera {

class MultipartReader;
class RtspProbe;

// One picture as it came: a decoded image, a video frame or JPEG bytes,
// turned into a QImage only when image() is first asked (a tile repaints a
// few times a second, a camera may send thirty frames). Copies share the
// conversion.
class Picture {
public:
    Picture() = default;
    explicit Picture(const QImage& image);
    explicit Picture(const QVideoFrame& frame);
    static Picture encoded(const QByteArray& bytes);

    bool isNull() const { return !d_; }
    // The picture; null when it could not be decoded.
    QImage image() const;

private:
    struct Data;
    std::shared_ptr<Data> d_;
};

class FrameSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start() = 0;
    virtual void stop() = 0;

Q_SIGNALS:
    void picture(const kamera::Picture& picture);
    void failed(const QString& message);
};

class PlayerSource : public FrameSource {
    Q_OBJECT
public:
    // askFirst: ask the RTSP camera to describe its stream first (RtspProbe).
    PlayerSource(const QUrl& url, bool askFirst, QObject* parent = nullptr);
    ~PlayerSource() override;
    void start() override;
    void stop() override;

private:
    void play();
    void fail(const QString& message);

    QUrl url_;
    bool askFirst_;
    RtspProbe* probe_ = nullptr;
    QMediaPlayer* player_ = nullptr;
    QVideoSink* sink_ = nullptr;
    bool failed_ = false;
};

class HttpSource : public FrameSource {
    Q_OBJECT
public:
    HttpSource(const QUrl& url, QNetworkAccessManager& network, QObject* parent = nullptr);
    ~HttpSource() override;
    void start() override;
    void stop() override;

private:
    enum class Mode { Unknown, Stream, Still, Player };
    void request();
    void headersArrived();
    void bytesArrived();
    void finished();
    void fail(const QString& message);

    QUrl url_;
    QNetworkAccessManager& network_;
    QPointer<QNetworkReply> reply_;
    Mode mode_ = Mode::Unknown;
    std::unique_ptr<MultipartReader> reader_;
    std::unique_ptr<PlayerSource> player_;
    QTimer again_;
    bool running_ = false;
};

class UsbSource : public FrameSource {
    Q_OBJECT
public:
    explicit UsbSource(const Camera& camera, QObject* parent = nullptr);
    ~UsbSource() override;
    void start() override;
    void stop() override;

private:
    Camera camera_;
    QCamera* device_ = nullptr;
    QMediaCaptureSession* session_ = nullptr;
    QVideoSink* sink_ = nullptr;
};

// Makes the source of a camera. The viewer's own makes the real ones; a
// test may hand the viewer another. A camera whose address is wrong gets a
// source that fails at once with checkAddress()'s message.
class SourceFactory {
public:
    virtual ~SourceFactory() = default;
    virtual std::unique_ptr<FrameSource> create(const Camera& camera) = 0;
};

class LiveSources : public SourceFactory {
public:
    LiveSources();
    ~LiveSources() override;
    std::unique_ptr<FrameSource> create(const Camera& camera) override;

private:
    std::unique_ptr<QNetworkAccessManager> network_;
};

} // namespace kamera
