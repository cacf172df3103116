#pragma once
// A receipt to print, as its closing wrote it (collected inside the closing's
// unit of work, printed after the commit), and the receipt printer of the
// shop that prints it: the system's printer or an ESC/POS one.

#include "core/ShopDetails.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace printing {

// One line of the receipt.
struct ReceiptLine {
    QString name;         // GCC_STOKADI
    double quantity = 0;  // GCC_ADEDI: pieces, or grams of a weighed line
    double price = 0;     // GCC_FIYATI
    double amount = 0;    // GCC_TUTARI
    bool weighed = false; // the quantity is grams
};

struct ReceiptToPrint {
    qint64 saleId = 0;        // SATIS_ID
    qint64 number = 0;        // FIS_NO
    QDate date;               // the working date
    QString cashier;
    QString manner;           // SAT_SEKLI
    QString to;               // KIME
    double amount = 0;        // TUTAR
    std::optional<double> vat; // SATIS_TKDV
    QList<ReceiptLine> lines; // the lines closed, in entry order
    std::optional<double> cashPart; // a mixed collection's parts (n and k)
    std::optional<double> cardPart;
    core::ShopDetails shop;   // the own company details at the head, read after the commit
};

class ReceiptPrinter {
public:
    virtual ~ReceiptPrinter() = default;
    virtual void print(const ReceiptToPrint& receipt) = 0;
};

class NoReceiptPrinter : public ReceiptPrinter {
public:
    void print(const ReceiptToPrint&) override {}
};

} // namespace printing
