#pragma once
// SATIS, the receipt journal: one row per closed, cancelled or refunded
// receipt. Its only writer.

#include <QDate>
#include <QString>
#include <optional>

namespace fb {
class Connection;
}

namespace books {

struct ReceiptRow {
    qint64 number = 0;          // FIS_NO
    QDate date;                 // TARIH: the working date
    double amount = 0;          // TUTAR
    QString to;                 // KIME
    QString manner;             // SAT_SEKLI: "Pesin", "Kredikarti", "iade", "cari", "iptal", ...
    std::optional<double> vat;  // SATIS_TKDV (none: empty)
    QString cashier;            // KASIYER
};

class Receipts {
public:
    explicit Receipts(fb::Connection& connection) : conn_(connection) {}
    // Appends the row (texts cut to their columns); returns its SATIS_ID.
    qint64 append(const ReceiptRow& row);
    // Deletes every row of every date (a unit of its own, or the caller's);
    // returns how many went.
    int removeAll();

private:
    fb::Connection& conn_;
};

} // namespace books
