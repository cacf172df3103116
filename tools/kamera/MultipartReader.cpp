#include "MultipartReader.h"

namespace kamera {

namespace {

QByteArray withoutDashes(QByteArray b)
{
    qsizetype i = 0;
    while (i < b.size() && b.at(i) == '-')
        ++i;
    return b.mid(i);
}

} // namespace

QByteArray MultipartReader::boundaryOf(const QByteArray& contentType)
{
    for (const QByteArray& piece : contentType.split(';')) {
        const QByteArray p = piece.trimmed();
        if (!p.toLower().startsWith("boundary="))
            continue;
        QByteArray value = p.mid(9).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

MultipartReader::MultipartReader(const QByteArray& boundary)
    : marker_(withoutDashes(boundary))
{
}

QList<QByteArray> MultipartReader::feed(const QByteArray& bytes)
{
    QList<QByteArray> parts;
    if (overflowed_)
        return parts;
    buffer_.append(bytes);
    while (step(parts)) {
    }
    if (buffer_.size() > kPartLimit) {
        overflowed_ = true;
        buffer_.clear();
    }
    return parts;
}

// One move of the reader; false when it needs more bytes.
bool MultipartReader::step(QList<QByteArray>& parts)
{
    switch (state_) {
    case State::Boundary: {
        // A line "--<boundary>" (or with more dashes); whatever is before it is
        // the preamble or the line end after the previous part.
        qsizetype at = -1;
        if (marker_.isEmpty()) {
            at = buffer_.startsWith("--") ? 0 : buffer_.indexOf("\n--");
            if (at < 0)
                return false;
            if (at > 0)
                ++at;
            const qsizetype end = buffer_.indexOf('\n', at);
            if (end < 0)
                return false;
            marker_ = withoutDashes(buffer_.mid(at, end - at).trimmed());
            if (marker_.isEmpty())
                return false;
        }
        at = buffer_.indexOf("--" + marker_);
        if (at < 0) {
            // Keep what could be the start of a boundary cut in two.
            if (buffer_.size() > marker_.size() + 2)
                buffer_.remove(0, buffer_.size() - marker_.size() - 2);
            return false;
        }
        const qsizetype end = buffer_.indexOf('\n', at);
        if (end < 0)
            return false;
        buffer_.remove(0, end + 1);
        state_ = State::Headers;
        length_ = -1;
        return true;
    }
    case State::Headers: {
        if (buffer_.size() >= 2 && uchar(buffer_.at(0)) == 0xFF && uchar(buffer_.at(1)) == 0xD8) {
            state_ = State::Body; // a picture straight after the boundary, no headers
            return true;
        }
        const qsizetype end = buffer_.indexOf('\n');
        if (end < 0)
            return false;
        const QByteArray line = buffer_.left(end).trimmed();
        buffer_.remove(0, end + 1);
        if (line.isEmpty()) {
            state_ = State::Body;
            return true;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length") {
            bool ok = false;
            const qsizetype n = line.mid(colon + 1).trimmed().toLongLong(&ok);
            length_ = ok && n >= 0 ? n : -1;
        }
        return true;
    }
    case State::Body: {
        if (length_ >= 0) {
            if (buffer_.size() < length_)
                return false;
            parts.append(buffer_.left(length_));
            buffer_.remove(0, length_);
            state_ = State::Boundary;
            return true;
        }
        const qsizetype at = buffer_.indexOf("--" + marker_);
        if (at < 0)
            return false;
        // The part ends before the line break that comes before the boundary.
        qsizetype end = at;
        while (end > 0 && buffer_.at(end - 1) == '-')
            --end;
        if (end > 0 && buffer_.at(end - 1) == '\n')
            --end;
        if (end > 0 && buffer_.at(end - 1) == '\r')
            --end;
        parts.append(buffer_.left(end));
        buffer_.remove(0, at);
        state_ = State::Boundary;
        return true;
    }
    }
    return false;
}

} // namespace kamera
