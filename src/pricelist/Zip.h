#pragma once
// Reads members of a zip file (an .xlsx workbook is one): the central
// directory at the end, each member stored or deflated (zlib). Enough for
// office files; no encryption, no multi-disk archives, no zip64.

#include <QByteArray>
#include <QHash>
#include <QString>

namespace pricelist {

class ZipReader {
public:
    explicit ZipReader(QByteArray file);

    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }
    bool has(const QString& name) const { return entries_.contains(name); }
    // The member's bytes; empty, with error(), when it cannot be read.
    QByteArray read(const QString& name);

private:
    struct Entry {
        quint16 method = 0;
        quint32 compressed = 0;
        quint32 size = 0;
        quint32 offset = 0; // of the local header
    };
    QByteArray file_;
    QHash<QString, Entry> entries_;
    QString error_;
};

} // namespace pricelist
