/*
 * Finds a zip's end record, lists its members from the central directory, and unpacks one when
 * asked. The constructor fills entries_ with offsets and sizes only; read() follows an offset into
 * the bytes held in file_ and copies or inflates the data. Both report through error_, which is
 * not cleared, so after one failed read ok() stays false although other members can still be read.
 */
#include "pricelist/Zip.h"

#include <QtEndian>
#include <zlib.h>

namespace pricelist {

namespace {

// Neither this nor u32() checks the range; the caller must know that the bytes are there.
quint16 u16(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 u32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

} // namespace

ZipReader::ZipReader(QByteArray file) : file_(std::move(file))
{
    // The end of the central directory: its signature within the last 64 KiB and 22 bytes.
    const qsizetype size = file_.size();
    qsizetype end = -1;
    // Searched backwards because the record is 22 bytes long and may be followed by a comment of
    // up to 65535. A file under 22 bytes never enters the loop and is refused below.
    for (qsizetype at = size - 22; at >= 0 && at >= size - 22 - 65535; --at) {
        if (u32(file_, at) == 0x06054b50) {
            end = at;
            break;
        }
    }
    if (end < 0) {
        error_ = QStringLiteral("zip dosyası değil");
        return;
    }
    const quint16 count = u16(file_, end + 10);
    qsizetype at = u32(file_, end + 16);
    for (int i = 0; i < count; ++i) {
        // The 46 fixed bytes must fit before any field is read; the name after them is checked
        // separately once its length is known.
        if (at + 46 > size || u32(file_, at) != 0x02014b50) {
            error_ = QStringLiteral("zip dosyasının içindekiler listesi bozuk");
            return;
        }
        Entry e;
        e.method = u16(file_, at + 10);
        e.compressed = u32(file_, at + 20);
        e.size = u32(file_, at + 24);
        const quint16 nameLength = u16(file_, at + 28);
        const quint16 extra = u16(file_, at + 30);
        const quint16 comment = u16(file_, at + 32);
        e.offset = u32(file_, at + 42);
        if (at + 46 + nameLength > size) {
            error_ = QStringLiteral("zip dosyasının içindekiler listesi bozuk");
            return;
        }
        entries_.insert(QString::fromUtf8(file_.mid(at + 46, nameLength)), e);
        // For "xl/workbook.xml" (15 bytes) with no extra field or comment, the next entry starts
        // 46 + 15 = 61 bytes on.
        at += 46 + nameLength + extra + comment;
    }
}

QByteArray ZipReader::read(const QString& name)
{
    const auto it = entries_.constFind(name);
    if (it == entries_.cend()) {
        error_ = QStringLiteral("%1 zip dosyasında yok").arg(name);
        return {};
    }
    const Entry e = *it;
    if (qsizetype(e.offset) + 30 > file_.size() || u32(file_, e.offset) != 0x04034b50) {
        error_ = QStringLiteral("%1 okunamadı").arg(name);
        return {};
    }
    // The name and extra lengths come from the local header, whose extra field can differ from the
    // central one. The sizes come from the central directory, as a local header may leave them
    // zero when the file was written as a stream.
    const qsizetype data = qsizetype(e.offset) + 30 + u16(file_, e.offset + 26) + u16(file_, e.offset + 28);
    if (data + qsizetype(e.compressed) > file_.size()) {
        error_ = QStringLiteral("%1 eksik").arg(name);
        return {};
    }
    if (e.method == 0)
        return file_.mid(data, e.compressed);
    if (e.method != 8) {
        error_ = QStringLiteral("%1 bilinmeyen bir yöntemle sıkıştırılmış").arg(name);
        return {};
    }
    QByteArray out(qsizetype(e.size), '\0');
    z_stream z{};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(file_.constData() + data));
    z.avail_in = e.compressed;
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = e.size;
    // Negative window bits tell zlib to expect raw deflate data, which is how zip stores it, with
    // no zlib header or checksum.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
        error_ = QStringLiteral("%1 açılamadı").arg(name);
        return {};
    }
    // The output buffer has the full listed size, so one call must finish the stream; ending early
    // or giving another length counts as damage. inflateEnd() comes before that test so its memory
    // is freed either way.
    const int r = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    if (r != Z_STREAM_END || z.total_out != e.size) {
        error_ = QStringLiteral("%1 bozuk").arg(name);
        return {};
    }
    return out;
}

} // namespace pricelist
