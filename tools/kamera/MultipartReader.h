#pragma once
// The pictures of an MJPEG stream over HTTP, as most network cameras send it:
// a response of type "multipart/x-mixed-replace; boundary=..." whose parts are
// one JPEG picture each.
//
//     --frame\r\n
//     Content-Type: image/jpeg\r\n
//     Content-Length: 12635\r\n
//     \r\n
//     <12635 bytes>\r\n
//     --frame\r\n ...
//
// Cameras differ: the boundary may be quoted, may be declared with or without
// its leading "--", lines may end in "\n" alone, a part may carry no
// Content-Length (then it ends at the next boundary) or no headers at all.
// feed() takes the bytes as they arrive, in pieces of any size, and returns
// the parts' bodies that they complete.

#include <QByteArray>
#include <QList>

namespace kamera {

class MultipartReader {
public:
    // The boundary of a Content-Type header value; empty when it names none
    // (the reader then takes the first line that starts with "--").
    static QByteArray boundaryOf(const QByteArray& contentType);

    explicit MultipartReader(const QByteArray& boundary = {});

    QList<QByteArray> feed(const QByteArray& bytes);

    // True once a part grew past the limit (a stream of something else):
    // the reader has then given up.
    bool overflowed() const { return overflowed_; }

    static constexpr qsizetype kPartLimit = 32 * 1024 * 1024;

private:
    enum class State { Boundary, Headers, Body };
    bool step(QList<QByteArray>& parts);

    QByteArray marker_; // the boundary without leading dashes
    QByteArray buffer_;
    State state_ = State::Boundary;
    qsizetype length_ = -1;
    bool overflowed_ = false;
};

} // namespace kamera
