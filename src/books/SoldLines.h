#pragma once
// GUNLUKSATIS, the sold-line journal: one row per line a sales screen entered
// and per line a return gave back. Its only writer.

#include "core/fb/Value.h"

#include <QDateTime>
#include <QString>

namespace fb {
class Connection;
}

namespace books {

struct SoldLine {
    QDateTime date;       // TARIH: the working date of a line, the moment of a return
    fb::Value receipt;    // SATISNO (null: none)
    QString barcode;      // BARKODNO (a null text is NULL; so below)
    QString name;         // ADI
    double price = 0;     // SATIS_FIYATI
    double amount = 0;    // SATISTUTARI
    QString user;         // GRUBU
    QString direction;    // KASIYER: "cikis", "giris", "cıkıs", " Giris", " M.İade" (none on a list line)
    double quantity = 0;  // SATIS_ADEDI
    fb::Value stock;      // STOKMEVCUTU (null: not known)
    fb::Value vat;        // KDV
    fb::Value net;        // NETF
    QString group;        // STK_GRUBU
    QString kind;         // KAYSE
    fb::Value vatRate;    // KDVORANI: the VAT percent of the line (null: none)
};

class SoldLines {
public:
    explicit SoldLines(fb::Connection& connection) : conn_(connection) {}
    // Appends the row (texts cut to their columns); returns its KAY_IDN.
    qint64 append(const SoldLine& line);
    void remove(qint64 id);
    // Deletes the whole journal (a unit of its own, or the caller's); returns
    // how many rows went.
    int removeAll();

private:
    fb::Connection& conn_;
};

} // namespace books
