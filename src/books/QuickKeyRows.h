#pragma once
// HTUS, the rows of the sales screens' picture keys: TUSNO the key, TUSISMI
// its caption, TBARKOD the product's barcode, VERIYOLU its picture file. Its
// only writer; a key's row is made when it is first written.

#include <QList>
#include <QString>

namespace fb {
class Connection;
}

namespace books {

struct QuickKeyRow {
    int key = 0;     // TUSNO
    QString caption; // TUSISMI
    QString barcode; // TBARKOD
    QString path;    // VERIYOLU
};

class QuickKeyRows {
public:
    explicit QuickKeyRows(fb::Connection& connection) : conn_(connection) {}

    static constexpr int kCaptionWidth = 40; // TUSISMI
    static constexpr int kBarcodeWidth = 30; // TBARKOD
    static constexpr int kPathWidth = 50;    // VERIYOLU

    // The rows of the keys first..last that exist.
    QList<QuickKeyRow> read(int first, int last);
    // Inside a unit: the key's caption and barcode (cut to their columns);
    // no other row changes.
    void setProduct(int key, const QString& caption, const QString& barcode);
    // Inside a unit: the key's picture file.
    void setPicture(int key, const QString& path);

private:
    fb::Connection& conn_;
};

} // namespace books
